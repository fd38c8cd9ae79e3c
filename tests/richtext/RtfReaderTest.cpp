/*
 * Feeds RTF bytes to the reader and checks the QTextDocument that comes out: its text, formats,
 * tables and pictures, and what is kept of damaged input. Many cases wrap a short body with Rtf,
 * parse it with Read, then look up a paragraph or a piece of text by its wording and compare its
 * properties. The header that Rtf adds fixes what the numbers in the bodies mean, such as font 1
 * or colour 2. RTF gives lengths in twips, 1440 to the inch and 20 to the point, and the expected
 * values go through the same unit functions for comparison.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QTextLayout>
#include <QImage>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <functional>

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/Units.h"
#include "tests/richtext/Support.h"

using namespace richtext;

namespace {

// Returns a pointer because a QTextDocument cannot be copied. If the reader throws, the exception
// goes through to the test and fails it.
std::unique_ptr<QTextDocument> Read(const QByteArray& rtf) {
  auto document = std::make_unique<QTextDocument>();
  ReadRtf(rtf, *document, RtfDefaults{});
  return document;
}

// Font 0 is Times New Roman and the default, font 1 is Arial. The lone semicolon makes colour 0
// the automatic one, so red is 1 and blue is 2. The closing brace is added here, so a body must
// balance its own.
QByteArray Rtf(const QByteArray& body) {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
         "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}" + body + "}";
}

QByteArray PngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The image formats of the document, in order.
std::vector<QTextImageFormat> Images(const QTextDocument& document) {
  // Qt joins neighbouring characters of equal format into one fragment, so adjacent pictures are
  // counted apart only if their formats differ, for instance by name.
  std::vector<QTextImageFormat> images;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) images.push_back(it.fragment().charFormat().toImageFormat());
  return images;
}

// Looks at the direct children of the root frame only, so a table nested in another is not found.
// Callers must check for null before using the result.
QTextTable* FirstTable(const QTextDocument& document) {
  for (QTextFrame* frame : document.rootFrame()->childFrames())
    if (auto* table = qobject_cast<QTextTable*>(frame)) return table;
  return nullptr;
}

}  // namespace

TEST(RtfReader, ReadsParagraphsOfAWordPadText) {
  const auto doc = Read(RtfFixture("simple3.rtf"));
  // The line break in the second paragraph does not start a new block. It is stored as a line
  // separator, which toPlainText also turns into a line break, so the text has four lines but
  // three blocks.
  EXPECT_EQ(doc->blockCount(), 3);
  EXPECT_EQ(doc->toPlainText(),
            QString("This is a simple three paragraph document.\n"
                    "This is the second paragraph with a\nline break and it is centered.\n"
                    "This is the third paragraph."));
  EXPECT_TRUE(BlockWith(*doc, "second").text().contains(QChar::LineSeparator));
  EXPECT_EQ(BlockWith(*doc, "centered").blockFormat().alignment(), Qt::AlignHCenter);
  EXPECT_TRUE(FormatOf(*doc, "simple").font().bold());
  EXPECT_EQ(FormatOf(*doc, "is a").fontPointSize(), 22);
  EXPECT_EQ(FormatOf(*doc, "second").foreground().color(), QColor(0, 77, 187));
  EXPECT_EQ(FormatOf(*doc, "This is the third paragraph.").fontFamilies().toStringList(), QStringList{"Calibri"});
}

TEST(RtfReader, CharacterFormatting) {
  struct Case {
    const char* body;
    std::function<bool(const QTextCharFormat&)> holds;
  };
  const Case cases[] = {
      {"{\\b X}", [](auto& f) { return f.fontWeight() == QFont::Bold; }},
      {"{\\b\\b0 X}", [](auto& f) { return f.fontWeight() == QFont::Normal; }},
      {"{\\i X}", [](auto& f) { return f.fontItalic(); }},
      {"{\\ul X}", [](auto& f) { return f.underlineStyle() == QTextCharFormat::SingleUnderline; }},
      {"{\\uldb X}", [](auto& f) { return f.underlineStyle() == QTextCharFormat::SingleUnderline; }},
      {"{\\ulwave X}", [](auto& f) { return f.underlineStyle() == QTextCharFormat::WaveUnderline; }},
      {"{\\ul\\ulnone X}", [](auto& f) { return f.underlineStyle() == QTextCharFormat::NoUnderline; }},
      {"{\\strike X}", [](auto& f) { return f.fontStrikeOut(); }},
      {"{\\caps X}", [](auto& f) { return f.fontCapitalization() == QFont::AllUppercase; }},
      {"{\\scaps X}", [](auto& f) { return f.fontCapitalization() == QFont::SmallCaps; }},
      {"{\\super X}", [](auto& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
      {"{\\sub X}", [](auto& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
      {"{\\super\\nosupersub X}", [](auto& f) { return f.verticalAlignment() == QTextCharFormat::AlignNormal; }},
      {"{\\f1 X}", [](auto& f) { return f.fontFamilies().toStringList() == QStringList{"Arial"}; }},
      {"{X}", [](auto& f) { return f.fontFamilies().toStringList() == QStringList{"Times New Roman"}; }},
      {"{\\fs36 X}", [](auto& f) { return f.fontPointSize() == 18; }},
      {"{\\cf1 X}", [](auto& f) { return f.foreground().color() == QColor(255, 0, 0); }},
      {"{\\cf0 X}", [](auto& f) { return f.foreground().style() == Qt::NoBrush; }},
      {"{\\highlight2 X}", [](auto& f) { return f.background().color() == QColor(0, 0, 255); }},
      {"{\\cb1 X}", [](auto& f) { return f.background().color() == QColor(255, 0, 0); }},
      {"{\\chcbpat2 X}", [](auto& f) { return f.background().color() == QColor(0, 0, 255); }},
      {"{\\b\\i\\fs40\\f1\\cf1\\plain X}",
       [](auto& f) {
         // \\plain must undo everything set before it in the group, back to the default font at 12
         // points.
         return f.fontWeight() == QFont::Normal && !f.fontItalic() && f.fontPointSize() == 12 &&
                f.fontFamilies().toStringList() == QStringList{"Times New Roman"} && f.foreground().style() == Qt::NoBrush;
       }},
  };
  for (const Case& c : cases) {
    // The surrounding letters make the group start and end in the middle of a paragraph. The text
    // must come out as "A X B", so control words and their delimiting spaces leave nothing behind.
    const auto doc = Read(Rtf(QByteArray("A ") + c.body + " B"));
    EXPECT_EQ(doc->toPlainText(), "A X B") << c.body;
    EXPECT_TRUE(c.holds(FormatOf(*doc, "X"))) << c.body;
    // Closing the group must restore the earlier state, so the B after it has normal weight again.
    EXPECT_EQ(FormatOf(*doc, "B").fontWeight(), QFont::Normal) << c.body << ": the group's format leaks";
  }
}

TEST(RtfReader, ParagraphFormatting) {
  // Paragraph settings stay in force after \\par until \\pard resets them, so each new set begins
  // with \\pard. "Inherited" leaves it out on purpose and must keep the settings of "Tabs".
  const auto doc = Read(Rtf("\\pard\\qc\\li720\\ri360\\fi-360\\sb240\\sa120 Centred\\par"
                            "\\pard\\qr Right\\par\\pard\\qj Justified\\par"
                            "\\pard\\sl360\\slmult1 Proportional\\par\\pard\\sl-480 Exact\\par\\pard\\sl300 AtLeast\\par"
                            "\\pard\\tx1440\\tqr\\tx2880\\tqc\\tx4320\\tqdec\\tx5760\\keep Tabs\\par"
                            " Inherited\\par\\pard Reset\\par"));
  const QTextBlockFormat centred = BlockWith(*doc, "Centred").blockFormat();
  EXPECT_EQ(centred.alignment(), Qt::AlignHCenter);
  // 720 twips are half an inch and 360 a quarter; a negative first-line indent makes a hanging
  // one. Spacing of 240 and 120 twips is 12 and 6 points.
  EXPECT_DOUBLE_EQ(centred.leftMargin(), InchesToUnits(0.5));
  EXPECT_DOUBLE_EQ(centred.rightMargin(), InchesToUnits(0.25));
  EXPECT_DOUBLE_EQ(centred.textIndent(), -InchesToUnits(0.25));
  EXPECT_DOUBLE_EQ(centred.topMargin(), PointsToUnits(12));
  EXPECT_DOUBLE_EQ(centred.bottomMargin(), PointsToUnits(6));
  EXPECT_EQ(BlockWith(*doc, "Right").blockFormat().alignment(), Qt::AlignRight);
  EXPECT_EQ(BlockWith(*doc, "Justified").blockFormat().alignment(), Qt::AlignJustify);

  const QTextBlockFormat proportional = BlockWith(*doc, "Proportional").blockFormat();
  EXPECT_EQ(proportional.lineHeightType(), QTextBlockFormat::ProportionalHeight);
  // With \\slmult1 the spacing is a multiple of a single line, which is 240: 360 / 240 = 1.5, or
  // 150 percent.
  EXPECT_DOUBLE_EQ(proportional.lineHeight(), 150);
  const QTextBlockFormat exact = BlockWith(*doc, "Exact").blockFormat();
  EXPECT_EQ(exact.lineHeightType(), QTextBlockFormat::FixedHeight);
  // A negative \\sl means an exact height: 480 twips are 24 points. A positive one without
  // \\slmult1 is a minimum, as the next check expects.
  EXPECT_DOUBLE_EQ(exact.lineHeight(), PointsToUnits(24));
  EXPECT_EQ(BlockWith(*doc, "AtLeast").blockFormat().lineHeightType(), QTextBlockFormat::MinimumHeight);

  const QList<QTextOption::Tab> tabs = BlockWith(*doc, "Tabs").blockFormat().tabPositions();
  // A kind such as \\tqr applies only to the next \\tx. The first stop has none before it and is a
  // left tab.
  ASSERT_EQ(tabs.size(), 4);
  EXPECT_DOUBLE_EQ(tabs[0].position, InchesToUnits(1));
  EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
  EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
  EXPECT_EQ(tabs[2].type, QTextOption::CenterTab);
  EXPECT_EQ(tabs[3].type, QTextOption::DelimiterTab);
  EXPECT_TRUE(BlockWith(*doc, "Tabs").blockFormat().nonBreakableLines());
  EXPECT_EQ(BlockWith(*doc, "Inherited").blockFormat().tabPositions().size(), 4);
  EXPECT_TRUE(BlockWith(*doc, "Reset").blockFormat().tabPositions().isEmpty());
  EXPECT_EQ(BlockWith(*doc, "Reset").blockFormat().alignment(), Qt::AlignLeft);
}

TEST(RtfReader, TabStopsCountFromTheLeftMargin) {
  const auto doc = Read(Rtf("\\pard\\li720\\fi-360\\tx720\\tx2880 \\bullet\\tab Item\\tab Far\\par"));
  doc->setTextWidth(2000);
  // Asking for the size makes Qt finish the layout; until then the block may have no lines to
  // measure.
  doc->documentLayout()->documentSize();
  const QTextBlock block = doc->begin();
  const QTextLine line = block.layout()->lineAt(0);
  // The first line starts at 720 - 360 = 360 twips, a quarter of an inch.
  EXPECT_NEAR(line.x(), InchesToUnits(0.25), 0.5);
  // The stop at 720 twips is half an inch from the margin. Counted from the paragraph's own indent
  // of 720, it would put "Item" at a full inch.
  EXPECT_NEAR(line.cursorToX(block.text().indexOf("Item")), InchesToUnits(0.5), 0.5);
  EXPECT_NEAR(line.cursorToX(block.text().indexOf("Far")), InchesToUnits(2), 0.5);
}

TEST(RtfReader, SpecialCharactersAndCodePages) {
  struct Case {
    QByteArray rtf;
    QString text;
  };
  const Case cases[] = {
      {Rtf("caf\\'e9 \\'80 \\'93q\\'94"), QString::fromUtf8("café € “q”")},
      {Rtf("\\u8364? \\uc2\\u945\\'3f\\'3fx \\uc0\\u946 y"), QString::fromUtf8("€ αx βy")},
      {Rtf("\\u-10179\\u-9047?"), QString::fromUtf8("💩")},
      {Rtf("a\\~b\\-c\\_d"), QString::fromUtf8("a\u00A0b\u00ADc\u2011d")},
      {Rtf("\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote"), QString::fromUtf8("—–•‘’“”")},
      {Rtf("\\{\\}\\\\ a\\tab b"), QString::fromUtf8("{}\\ a\tb")},
      {"{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", QString::fromUtf8("Аб")},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial Cyr;}}\\f0 \\'c0}", QString::fromUtf8("А")},
      {"{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'82\\'a0\\'8a\\'bf}", QString::fromUtf8("あ漢")},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}{\\f1\\fcharset2 Symbol;}}\\f0 R = 5 {\\f1 W}, {\\f1 p}r\\'b2}",
       QString::fromUtf8("R = 5 Ω, πr²")},
  };
  // toRawText is used because toPlainText would turn the no-break space into an ordinary one and
  // hide a mistake.
  for (const Case& c : cases) EXPECT_EQ(Read(c.rtf)->toRawText(), c.text) << c.rtf.toStdString();
}

TEST(RtfReader, SkipsDestinationsThatAreNotText) {
  // \\* marks a group that a reader may skip if it does not know it, so the unknown one must
  // vanish with its text. Of a field only the result is shown, not the instruction. Headers,
  // footers and footnotes are left out as well.
  const auto doc = Read(Rtf("{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}"
                            "{\\*\\generator W;}{\\*\\unknownthing secret}{\\header head}{\\footer foot}"
                            "{\\*\\bkmkstart b}Shown {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} end"
                            "{\\footnote note}\\par"));
  // The final \\par must not leave an empty paragraph, which would show as a line break at the
  // end.
  EXPECT_EQ(doc->toPlainText(), "Shown link end");
}

TEST(RtfReader, PageBreaksStartTheNextParagraphOnANewPage) {
  // A break may come after \\par or in the middle of a paragraph. The first must not add an empty
  // paragraph; the second must split the text, although no \\par stands there.
  const auto doc = Read(Rtf("One\\par\\page Two\\page Three\\par"));
  EXPECT_EQ(doc->toPlainText(), "One\nTwo\nThree");
  EXPECT_EQ(BlockWith(*doc, "One").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
  EXPECT_EQ(BlockWith(*doc, "Two").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
  EXPECT_EQ(BlockWith(*doc, "Three").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

TEST(RtfReader, TablesKeepTheirRowsCellsAndWidths) {
  // \\cellx gives the right edge of a cell, and \\par inside a cell starts a new paragraph without
  // leaving the cell. The last cell is empty but must still exist.
  const auto doc = Read(Rtf("Before\\par"
                            "\\trowd\\trgaph108\\cellx1440\\cellx4320\\pard\\intbl A1\\cell A2\\par more\\cell\\row"
                            "\\trowd\\cellx1440\\cellx4320\\pard\\intbl B1\\cell\\cell\\row"
                            "\\pard After\\par"));
  QTextTable* table = FirstTable(*doc);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->columns(), 2);
  // Selects from the first to the last position in the cell. The selected text marks paragraph
  // ends with the Unicode paragraph separator, not with a line break.
  const auto cellText = [&](int row, int column) {
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
  };
  EXPECT_EQ(cellText(0, 0), "A1");
  EXPECT_EQ(cellText(0, 1), QString("A2") + QChar::ParagraphSeparator + "more");
  EXPECT_EQ(cellText(1, 0), "B1");
  EXPECT_EQ(cellText(1, 1), "");
  // Each column as wide as its cell, whatever the page.
  const QList<QTextLength> widths = table->format().columnWidthConstraints();
  ASSERT_EQ(widths.size(), 2);
  // Widths are differences between edges: 1440 - 0 and 4320 - 1440 = 2880.
  EXPECT_EQ(widths[0], QTextLength(QTextLength::FixedLength, TwipsToUnits(1440)));
  EXPECT_EQ(widths[1], QTextLength(QTextLength::FixedLength, TwipsToUnits(2880)));
  // The paragraphs around the table must not be drawn into its first or last cell.
  EXPECT_FALSE(QTextCursor(BlockWith(*doc, "After")).currentTable());
  EXPECT_FALSE(QTextCursor(BlockWith(*doc, "Before")).currentTable());
}

TEST(RtfReader, TablesAndParagraphsKeepTheirShadingAndPlace) {
  // \\clcbpat belongs to the cell ended by the next \\cellx only, so the second cell must have no
  // background.
  const auto doc = Read(Rtf("\\trowd\\trqc\\clcbpat1\\cellx1440\\cellx2880\\pard\\intbl A\\cell B\\cell\\row"
                            "\\pard\\cbpat2 Shaded\\par"));
  QTextTable* table = FirstTable(*doc);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->format().alignment(), Qt::AlignHCenter);
  EXPECT_EQ(table->cellAt(0, 0).format().background().color(), QColor(255, 0, 0));
  EXPECT_EQ(table->cellAt(0, 1).format().background().style(), Qt::NoBrush);
  EXPECT_EQ(BlockWith(*doc, "Shaded").blockFormat().background().color(), QColor(0, 0, 255));
}

TEST(RtfReader, EachCellHasTheBordersItsRowDefinitionGives) {
  // The first cell: a thick bottom only; the second none; the third a red double right
  // side. The row's own borders and a paragraph's border belong to no cell.
  const auto doc = Read(Rtf("{\\colortbl;\\red255\\green0\\blue0;}"
                            "\\trowd\\trbrdrt\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw30 \\cellx1000"
                            "\\cellx2000\\clbrdrr\\brdrdb\\brdrw10\\brdrcf1 \\clbrdrt\\brdrnone \\cellx3000"
                            "\\pard\\intbl\\brdrb\\brdrs a\\cell b\\cell c\\cell\\row"));
  QTextTable* table = FirstTable(*doc);
  ASSERT_NE(table, nullptr);
  // The table's own border must be zero, or Qt would draw a frame around it besides the borders of
  // the cells.
  EXPECT_EQ(table->format().border(), 0);
  const auto sides = [&](int column) {
    const QTextTableCellFormat format = table->cellAt(0, column).format().toTableCellFormat();
    return std::vector<double>{format.topBorder(), format.leftBorder(), format.bottomBorder(), format.rightBorder()};
  };
  // The values run top, left, bottom, right. The 30 twips are the bottom border of the first cell
  // alone.
  EXPECT_EQ(sides(0), (std::vector<double>{0, 0, TwipsToUnits(30), 0}));
  EXPECT_EQ(sides(1), (std::vector<double>{0, 0, 0, 0}));
  // The double line has to come out 2 units wide although its \\brdrw10 is only half a point. The
  // top side, set to \\brdrnone, must stay at zero.
  EXPECT_EQ(sides(2), (std::vector<double>{0, 0, 0, 2}));
  const QTextTableCellFormat third = table->cellAt(0, 2).format().toTableCellFormat();
  EXPECT_EQ(third.rightBorderStyle(), QTextFrameFormat::BorderStyle_Double);
  EXPECT_EQ(third.rightBorderBrush().color(), QColor(255, 0, 0));
}

TEST(RtfReader, MergedCellsSpanTheirRowsAndColumns) {
  // \\clmgf and \\clvmgf open a merge across and down; \\clmrg and \\clvmrg mark the cells
  // swallowed by it. Swallowed cells still have their own \\cell in the text, so these empty ones
  // must be read to keep later cells in the right columns.
  const QByteArray row1 = "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\clvmgf\\cellx3000";
  const QByteArray row2 = "\\trowd\\cellx1000\\cellx2000\\clvmrg\\cellx3000";
  const auto doc = Read(Rtf(row1 + "\\pard\\intbl Wide\\cell\\cell Tall\\cell\\row" + row2 +
                            "\\pard\\intbl a\\cell b\\cell\\cell\\row\\pard After\\par"));
  QTextTable* table = FirstTable(*doc);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
  EXPECT_EQ(table->cellAt(0, 2).rowSpan(), 2);
  EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 1);
  // The swallowed cells must not show up as extra tabs: the first row has two texts, not three.
  EXPECT_EQ(PlainTextOf(*doc), "Wide\tTall\na\tb\nAfter");
}

TEST(RtfReader, PicturesGetTheirSizeInEveryForm) {
  const QByteArray png = PngBytes(40, 20);
  QByteArray dib = [] {
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // Dropping the 14-byte file header of the BMP leaves the device-independent bitmap that
    // \\dibitmap expects.
    return bmp.mid(14);
  }();
  const QByteArray ddb = QByteArray::fromHex("ff0000ff");  // 8x2, one bit a pixel, rows of 2 bytes
  // The picture with \\bin holds raw bytes, counted beforehand; a brace or backslash among them
  // must not be taken for RTF. The last two have data that cannot be decoded, but they must still
  // take up their stated size.
  const auto doc = Read(Rtf(
      "{\\pict\\pngblip\\picw40\\pich20\\picwgoal1440\\pichgoal720 " + png.toHex() + "}"
      "{\\pict\\pngblip\\picw40\\pich20\\picscalex50\\picscaley200\\bin" + QByteArray::number(png.size()) + " " + png + "}"
      "{\\pict\\dibitmap0\\picw8\\pich4 " + dib.toHex() + "}"
      "{\\pict\\wbitmap0\\picw8\\pich2\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2 " + ddb.toHex() + "}"
      "{\\pict\\wmetafile8\\picw2540\\pich1270 0100090000}"
      "{\\pict\\jpegblip\\picwgoal720\\pichgoal720 00112233}"));
  const std::vector<QTextImageFormat> images = Images(*doc);
  ASSERT_EQ(images.size(), 6u);
  struct Expected { double widthInches, heightInches; bool decoded; int pixelWidth; };
  // A stated goal size wins: 1440 by 720 twips is 1 by 0.5 inches. Without one, pixels count at 96
  // an inch, and scaling applies: 40 at 50 percent is 20, and 20 at 200 percent is 40. Metafile
  // sizes are in hundredths of a millimetre, so 2540 is one inch.
  const Expected expected[] = {
      {1.0, 0.5, true, 40}, {20 / 96.0, 40 / 96.0, true, 40}, {8 / 96.0, 4 / 96.0, true, 8},
      {8 / 96.0, 2 / 96.0, true, 8}, {1.0, 0.5, false, 0}, {0.5, 0.5, false, 0},
  };
  for (size_t i = 0; i < images.size(); ++i) {
    EXPECT_NEAR(images[i].width(), InchesToUnits(expected[i].widthInches), 1e-6) << i;
    EXPECT_NEAR(images[i].height(), InchesToUnits(expected[i].heightInches), 1e-6) << i;
    const QImage image = doc->resource(QTextDocument::ImageResource, QUrl(images[i].name())).value<QImage>();
    // An image is required for undecodable data too, since the reader puts an empty frame in its
    // place.
    ASSERT_FALSE(image.isNull()) << i;
    if (expected[i].decoded) {
      EXPECT_EQ(image.width(), expected[i].pixelWidth) << i;
    } else {
      // An empty frame: transparent inside.
      EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0) << i;
    }
  }
  const QImage bits = doc->resource(QTextDocument::ImageResource, QUrl(images[3].name())).value<QImage>();
  // The first row is the byte ff, all white, and its second byte is padding. The next row begins
  // with 00, so it is black; read from the bottom up, the two would be swapped.
  EXPECT_EQ(bits.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(bits.pixel(0, 1), qRgb(0, 0, 0));
  const QImage blue = doc->resource(QTextDocument::ImageResource, QUrl(images[2].name())).value<QImage>();
  EXPECT_EQ(blue.pixel(3, 2), qRgb(0, 0, 255));
}

TEST(RtfReader, RaisesOnATextThatIsNotRtf) {
  // The text has to open with a brace followed at once by \\rtf, so the bare control word, another
  // first word and a doubled brace are all refused.
  for (const char* text : {"", "plain words", "{\\par hello}", "\\rtf1 hello", "{{\\rtf1 hello}}"}) {
    QTextDocument doc;
    EXPECT_THROW(ReadRtf(text, doc, RtfDefaults{}), ERichTextError) << text;
  }
}

TEST(RtfReader, DamagedTextsLoadWhatTheyCan) {
  struct Case {
    QByteArray rtf;
    QString text;
  };
  // Groups left open at the end keep their text, and anything after the closing brace of the
  // document is ignored. The very deep nesting must not exhaust the stack, and its braces must
  // still be counted, or " B" would be lost. A \\bin longer than the data simply ends it. A bad
  // hex escape leaves its letters as text. Numbers too large for an integer must not harm the
  // text, and a third \\cell beyond the two defined edges widens the table.
  const Case cases[] = {
      {"{\\rtf1 First\\par Second {\\b bold", "First\nSecond bold"},
      {"{\\rtf1 A}} trailing {junk}", "A"},
      {"{\\rtf1 A" + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + " B}", "A B"},
      {"{\\rtf1 A{\\pict\\pngblip\\bin999999999 xx}", "A"},
      {"{\\rtf1 A\\'zz\\'4", "Azz"},
      {"{\\rtf1 A\\fs999999999999999 B\\li-99999999999 C\\par}", "ABC"},
      {"{\\rtf1 \\trowd\\cellx-5\\cellx-10\\intbl x\\cell\\cell\\cell\\row\\row\\cell y}", "x\t\t\n\ty\t\n"},
  };
  for (const Case& c : cases) {
    const auto doc = Read(c.rtf);
    // Only the first 80 bytes go into the message, since one of the texts is over 200,000 bytes
    // long.
    EXPECT_EQ(PlainTextOf(*doc), c.text) << c.rtf.left(80).toStdString();
  }
}

TEST(RtfReader, FixturesFromWordProcessorsLoad) {
  struct Case { const char* file; const char* phrase; };
  for (const Case& c : {Case{"sample.rtf", "And here we’re on the next page."}, Case{"colors.rtf", "Colored & Highlighted Line"},
                        Case{"hyperlink.rtf", "a hyperlink to this project."}, Case{"HOMEAUDIOMETER.RTF", "Audiometer Main Screen Help"},
                        Case{"japanese-single-double-byte.rtf", "Changing Keyboard language layout"},
                        Case{"implicit-par.rtf", "LINE3 - CLEAN"}, Case{"pile-of-poo.rtf", "Iñtërnâtiônàlizætiøn☃💩"},
                        Case{"wmf.rtf", "Sarnoff JND Vision Model"}}) {
    const auto doc = Read(RtfFixture(c.file));
    // The phrases are UTF-8 in this source and must be converted as such; some have characters
    // outside ASCII.
    EXPECT_TRUE(doc->toPlainText().contains(QString::fromUtf8(c.phrase))) << c.file;
  }
  const auto sample = Read(RtfFixture("sample.rtf"));
  EXPECT_EQ(BlockWith(*sample, "And here we").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
  EXPECT_TRUE(PlainTextOf(*sample).contains("Cell 1\tCell 2 More in cell 2\tCell 3\n"));
  EXPECT_EQ(Images(*Read(RtfFixture("simplepng.rtf"))).size(), 1u);
  EXPECT_EQ(Images(*Read(RtfFixture("simplepngbin.rtf"))).size(), 1u);
  // The three picture files cover data written in hex, data written with \\bin, and several
  // pictures in one text, of which none may be merged or dropped.
  EXPECT_EQ(Images(*Read(RtfFixture("simplepict.rtf"))).size(), 3u);
}

TEST(RtfReader, AnOverlongParagraphContinuesInTheNextWithNothingLost) {
  // One paragraph of 10,000 characters without a space gives the reader no natural place to split
  // it.
  const QByteArray word(10000, 'x');
  const auto doc = Read("{\\rtf1 " + word + "\\par}");
  EXPECT_GT(doc->blockCount(), 1);
  // With the added paragraph ends removed, the text must equal the input, so no character is lost
  // or doubled where it was split.
  EXPECT_EQ(doc->toPlainText().remove('\n'), QString::fromLatin1(word));
}
