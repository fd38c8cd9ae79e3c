#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>

#include "platform/richtext/UdcMWPStandard.h"
#include "platform/richtext/Units.h"
#include "platform/vcl/Screen.h"
#include "tests/richtext/Support.h"

using namespace richtext;

namespace {

// Four lines of exactly 18 points each: one inch of text at 100 %.
const QByteArray FourFixedLines =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24\\sl-360 one\\par two\\par three\\par four\\par}";

const QByteArray LongParagraph =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 "
    "The quick brown fox jumps over the lazy dog again and again, until the dog wakes up, "
    "looks at the fox, and goes back to sleep under the warm afternoon sun of the long summer.\\par}";

struct View : ::testing::Test {
  View() {
    vcl::Screen().SetFacts(vcl::ScreenFacts{1024, 768, 32, 1, 96, true});
    view.resize(600, 400);
  }
  ~View() override { vcl::Screen().ResetFacts(); }

  QImage Shot() { return view.viewport()->grab().toImage(); }

  TUdcMWPStandard view;
};

bool IsInk(QRgb pixel) { return qGray(pixel) < 128; }

int FirstInkRow(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (IsInk(image.pixel(x, y))) return y;
  return -1;
}

int FirstInkColumn(const QImage& image) {
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (IsInk(image.pixel(x, y))) return x;
  return -1;
}

int LastInkColumn(const QImage& image) {
  for (int x = image.width() - 1; x >= 0; --x)
    for (int y = 0; y < image.height(); ++y)
      if (IsInk(image.pixel(x, y))) return x;
  return -1;
}

}  // namespace

TEST_F(View, LoadsFromAStreamAndAFileAndClears) {
  QByteArray rtf = "{\\rtf1 Hello {\\b world}\\par}";
  QBuffer stream(&rtf);
  stream.open(QIODevice::ReadOnly);
  int changes = 0;
  view.OnChange = [&] { ++changes; };
  view.LoadFromStream(stream);
  EXPECT_EQ(view.PlainText(), "Hello world");
  view.Clear();
  EXPECT_TRUE(view.IsEmpty());
  EXPECT_EQ(changes, 2);
  view.LoadFromFile(SCOLAR_TEST_FIXTURES "/rtf/simple1.rtf");
  EXPECT_EQ(view.PlainText(), "This is a simple one paragraph document.");
  EXPECT_THROW(view.LoadFromFile("/nonexistent/x.rtf"), ERichTextError);
}

TEST_F(View, RaisesOnATextThatIsNotRtfAndStaysEmpty) {
  view.LoadFromBytes(FourFixedLines);
  EXPECT_THROW(view.LoadFromBytes("Hello, not RTF"), ERichTextError);
  EXPECT_TRUE(view.IsEmpty());
}

TEST_F(View, MeasuresTheTextHeightInInchesAtTheMagnification) {
  view.LoadFromBytes(FourFixedLines);
  EXPECT_NEAR(view.TextHeightInches(), 1.0, 1e-6);
  view.SetMagnification(150);
  EXPECT_NEAR(view.TextHeightInches(), 1.5, 1e-6);
  // Margins are not text.
  view.SetTopMargin(0.8);
  view.SetBottomMargin(0.5);
  EXPECT_NEAR(view.TextHeightInches(), 1.5, 1e-6);
  // On a large-fonts screen the lines take more pixels, and as many inches.
  vcl::Screen().SetFacts(vcl::ScreenFacts{1024, 768, 32, 1, 120, true});
  EXPECT_NEAR(view.TextHeightInches(), 1.5, 1e-6);
}

TEST_F(View, LineBreaksFollowTheScaledWidth) {
  view.SetLeftMargin(1);
  view.SetRightMargin(2.6);
  view.LoadFromBytes(LongParagraph);
  const double atHundred = view.TextHeightInches();
  view.SetMagnification(200);
  // Twice as high for the same lines, and more lines in the halved width.
  EXPECT_GT(view.TextHeightInches(), 2 * atHundred + 0.1);
  view.SetWordWrap(false);
  view.SetMagnification(100);
  EXPECT_LT(view.TextHeightInches(), atHundred);
}

TEST_F(View, BeforeSpacingMovesTheFirstLineDown) {
  view.LoadFromBytes(FourFixedLines);
  const int top = FirstInkRow(Shot());
  ASSERT_GE(top, 0);
  view.CaretToStart();
  view.SetReadOnly(true);
  view.SetBeforeSpacing(3);  // refused: read-only
  EXPECT_EQ(FirstInkRow(Shot()), top);
  view.SetReadOnly(false);
  view.SetBeforeSpacing(3);
  view.SetReadOnly(true);
  EXPECT_EQ(view.BeforeSpacing(), 3);
  EXPECT_EQ(FirstInkRow(Shot()), top + 48);  // 36 points at 96 pixels an inch
  // Only the paragraph at the caret moves.
  EXPECT_EQ(view.Document().begin().next().blockFormat().topMargin(), 0);
}

TEST_F(View, ShowsTheTextFromTheLeftBufferAndTheTopNotTheMargins) {
  view.LoadFromBytes("{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 IIII\\par}");
  const int left = FirstInkColumn(Shot());
  const int top = FirstInkRow(Shot());
  view.SetLeftBufferWidth(10);
  view.SetLeftMargin(1);
  view.SetTopMargin(0.5);
  const QImage shot = Shot();
  EXPECT_EQ(FirstInkColumn(shot), left + 10);
  EXPECT_EQ(FirstInkRow(shot), top);
  view.SetMagnification(200);
  EXPECT_NEAR(FirstInkColumn(Shot()), 10 + 2 * left, 1);
}

TEST_F(View, WrapsInThePapersColumnOrInTheViewWhereThatIsNarrower) {
  view.resize(1000, 400);
  view.SetLeftMargin(1);
  view.LoadFromBytes(LongParagraph);
  // Letter paper, 8.5 inches: a right margin of 5.5 leaves a two-inch column.
  view.SetRightMargin(5.5);
  int right = LastInkColumn(Shot());
  EXPECT_LE(right, 2 * 96);
  EXPECT_GT(right, 96);
  view.SetRightMargin(1);
  right = LastInkColumn(Shot());
  EXPECT_LE(right, 6.5 * 96);
  EXPECT_GT(right, 5 * 96);
  view.resize(300, 400);
  EXPECT_LE(LastInkColumn(Shot()), 300 - 2);
}

TEST_F(View, KeepsItsPictureWhileUpdateDisplayIsOff) {
  view.LoadFromBytes(FourFixedLines);
  const QImage before = Shot();
  view.SetUpdateDisplay(false);
  view.Clear();
  EXPECT_EQ(Shot(), before);
  view.SetUpdateDisplay(true);
  EXPECT_EQ(FirstInkRow(Shot()), -1);
}

TEST_F(View, VerticalScrollBarReachesTheEnd) {
  QByteArray rtf = "{\\rtf1 ";
  for (int i = 0; i < 60; ++i) rtf += "line\\par ";
  view.LoadFromBytes(rtf + "last\\par}");
  view.SetScrollBars(ssVertical);
  view.show();
  EXPECT_TRUE(view.verticalScrollBar()->isVisibleTo(&view));
  EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  EXPECT_GE(FirstInkRow(Shot()), 0);
}

TEST_F(View, ComposesWithTheFormatForFollowingText) {
  view.SetFont("Times New Roman", 12, Qt::black, 0);
  view.SetTextFontName("Arial");
  view.SetTextFontSize(18);
  view.SetTextStyle(fsBold);
  view.SetParagraphAlignment(taCenter);
  view.InsertText("Title");
  view.InsertParagraphEnd();
  view.SetParagraphAlignment(taLeftJustify);
  view.SetTextStyle(0);
  view.SetTextFontSize(14);
  view.SetTextColor(Qt::blue);
  view.InsertText("Name:");
  view.InsertTab();
  view.InsertText("Ann");
  view.InsertPageBreak();
  view.InsertText("Page two");
  view.InsertParagraphEnd();
  view.InsertText("Still two");

  const QTextDocument& doc = view.Document();
  EXPECT_EQ(view.PlainText(), "Title\nName:\tAnn\nPage two\nStill two");
  EXPECT_EQ(BlockWith(doc, "Title").blockFormat().alignment(), Qt::AlignHCenter);
  EXPECT_EQ(BlockWith(doc, "Name").blockFormat().alignment(), Qt::AlignLeft);
  EXPECT_EQ(FormatOf(doc, "Title").fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_EQ(FormatOf(doc, "Title").fontPointSize(), 18);
  EXPECT_EQ(FormatOf(doc, "Title").fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatOf(doc, "Ann").fontWeight(), QFont::Normal);
  EXPECT_EQ(FormatOf(doc, "Ann").fontPointSize(), 14);
  EXPECT_EQ(FormatOf(doc, "Ann").foreground().color(), QColor(Qt::blue));
  EXPECT_EQ(BlockWith(doc, "Page two").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
  EXPECT_EQ(BlockWith(doc, "Still two").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);

  view.SetReadOnly(true);
  view.InsertText("refused");
  EXPECT_FALSE(view.PlainText().contains("refused"));
}

TEST_F(View, ParagraphDefaultsApplyToTextLoadedAfterThem) {
  const QByteArray rtf = "{\\rtf1 Plain\\par\\pard\\sa240 Own\\par}";
  view.LoadFromBytes(rtf);
  view.SetSpaceAfter(6);
  view.SetLineSpacing(lsDouble);
  EXPECT_EQ(BlockWith(view.Document(), "Plain").blockFormat().bottomMargin(), 0);
  view.LoadFromBytes(rtf);
  const QTextBlockFormat plain = BlockWith(view.Document(), "Plain").blockFormat();
  EXPECT_DOUBLE_EQ(plain.bottomMargin(), PointsToUnits(6));
  EXPECT_EQ(plain.lineHeightType(), QTextBlockFormat::ProportionalHeight);
  EXPECT_DOUBLE_EQ(plain.lineHeight(), 200);
  EXPECT_DOUBLE_EQ(BlockWith(view.Document(), "Own").blockFormat().bottomMargin(), PointsToUnits(12));

  view.LoadFromBytes("{\\rtf1\\deftab1440 A\\tab B\\par}");
  EXPECT_DOUBLE_EQ(view.Document().defaultTextOption().tabStopDistance(), InchesToUnits(1));
  view.SetDefaultTabStop(0.3);
  EXPECT_DOUBLE_EQ(view.Document().defaultTextOption().tabStopDistance(), InchesToUnits(0.3));
  view.SetLeftMargin(1);
  EXPECT_DOUBLE_EQ(view.Document().defaultTextOption().tabStopDistance(), InchesToUnits(0.3));
}

TEST_F(View, SpaceBeforeTheFirstParagraphOfATextIsKeptOnce) {
  view.LoadFromBytes("{\\rtf1 First\\par Second\\par}");
  const int top = FirstInkRow(Shot());
  view.LoadFromBytes("{\\rtf1\\sb720 First\\par Second\\par}");
  EXPECT_EQ(FirstInkRow(Shot()), top + 48);
}

TEST_F(View, DrawsTheEndOfDocumentLineOnlyWhenAskedTo) {
  view.LoadFromBytes(FourFixedLines);
  // A row dark across most of the width marks the end of the text.
  const auto hasRule = [&](const QImage& shot) {
    for (int y = 0; y < shot.height(); ++y) {
      int dark = 0;
      for (int x = 0; x < shot.width(); ++x) dark += IsInk(shot.pixel(x, y));
      if (dark > shot.width() * 9 / 10) return true;
    }
    return false;
  };
  EXPECT_FALSE(hasRule(Shot()));
  view.SetShowEndOfDocument(true);
  EXPECT_TRUE(hasRule(Shot()));
}
