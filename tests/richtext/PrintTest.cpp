/*
 * Prints small RTF texts to PDF, either through the view in this process or through the rtfprint
 * program, and examines the results with pdfinfo, pdftotext and pdftoppm. Page counts, text and
 * word boxes are picked out of the tools' output with regular expressions. Ruled lines are looked
 * for in a raster of the page at 72 dots an inch, where one pixel is one point, so word boxes
 * serve directly as pixel positions. The Printing fixture aims the shared printer object at a
 * fresh folder and closes message boxes as they appear, since a modal box would hold up the test.
 * The cancelling cases act on the status dialog from a timer that fires while Print is still
 * running.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <vector>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/richtext/Printers.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/vcl/Application.h"
#include "tests/richtext/Support.h"

using namespace richtext;

namespace {

// Blocks for up to a minute and returns standard output alone, read as UTF-8; error output is not
// part of the result.
QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(60000);
  // A crash has no exit code of its own, so it becomes -1, which differs from the 0, 1 and 2 the
  // callers expect.
  if (exitCode) *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives 0 when pdfinfo prints no page count, so a missing or broken PDF fails the comparison in
// the caller.
int PageCount(const QString& pdf) {
  const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(RunTool("pdfinfo", {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The -layout option keeps horizontal gaps as runs of spaces, which the tab test relies on. Each
// page ends with a form feed, so the text can be split into pages.
QString PdfText(const QString& pdf) { return RunTool("pdftotext", {"-layout", pdf, "-"}); }

// The left and top edges, in points, of the first word on the first page.
QPointF FirstWordCorner(const QString& pdf) {
  // With -bbox the tool writes one element per word, with coordinates in points counted from the
  // top left corner of the page.
  const QString html = RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
  const QRegularExpressionMatch m = QRegularExpression("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"").match(html);
  // Without a word the corner is (-1, -1), which is far from any position expected here.
  return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
}

// A word left at its defaults, with page 0 and an empty box, stands for one that was not found.
struct PrintedWord {
  QString text;
  int page = 0;  // from 1
  QRectF box;    // in points
};

// The printed words with their pages and boxes, in reading order.
std::vector<PrintedWord> Words(const QString& pdf) {
  const QString html = RunTool("pdftotext", {"-bbox", pdf, "-"});
  // The text is captured as it stands in the markup, so a word with an ampersand would come back
  // with its entity. Matches follow the order of the tool's output.
  static const QRegularExpression word(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
  std::vector<PrintedWord> words;
  // The first piece is the head of the markup before any page, so the loop starts at 1 and the
  // index of a piece is also its page number.
  const QStringList pages = html.split("<page ");
  for (int page = 1; page < pages.size(); ++page) {
    for (auto m = word.globalMatch(pages[page]); m.hasNext();) {
      const auto found = m.next();
      words.push_back({found.captured(5), page,
                       QRectF(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()),
                              QPointF(found.captured(3).toDouble(), found.captured(4).toDouble()))});
    }
  }
  return words;
}

// Occurrences count from 0, and the counter goes down only on a word that matches: with 1, the
// first match is passed over and the second returned. A missing word marks the test as failed but
// lets it go on with an empty word.
PrintedWord Word(const std::vector<PrintedWord>& words, const QString& text, int occurrence = 0) {
  for (const PrintedWord& word : words)
    if (word.text == text && occurrence-- == 0) return word;
  ADD_FAILURE() << "the pages do not show " << text.toStdString();
  return {};
}

QRectF WordBox(const std::vector<PrintedWord>& words, const QString& text, int occurrence = 0) {
  return Word(words, text, occurrence).box;
}

// The word that starts the line the given word is on.
PrintedWord FirstOfLine(const std::vector<PrintedWord>& words, const PrintedWord& on) {
  // Starting from the given word means there is always a result, even if nothing stands to its
  // left. Tops less than a point apart count as the same line.
  PrintedWord first = on;
  for (const PrintedWord& word : words)
    if (word.page == on.page && qAbs(word.box.top() - on.box.top()) < 1 && word.box.left() < first.box.left())
      first = word;
  return first;
}

// The first page as printed at one pixel a point, without smoothing.
QImage PrintedPage(const QString& pdf) {
  QTemporaryDir folder;
  // At 72 dots an inch a pixel is a point. Smoothing is off so that thin rules come out dark
  // instead of as pale grey that would miss the threshold of 128. The tool adds the page number
  // and the .pgm suffix to the name it is given.
  RunTool("pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-gray", "-aa", "no", "-aaVector", "no", pdf,
                       folder.filePath("page")});
  return QImage(folder.filePath("page-1.pgm"));
}

// Whether a line of ink runs down the column x (a point either side) through the band.
bool VerticalLine(const QImage& page, double x, double top, double bottom) {
  // A row counts once if any of its three pixels is dark, and nine rows in ten must count. Of 12
  // rows, 11 are enough (110 against 108) and 10 are not (100). An empty band gives false.
  int inked = 0, rows = 0;
  for (int y = int(top); y <= int(bottom); ++y, ++rows) {
    bool dark = false;
    // Adding 0.5 rounds to the nearest column: a boundary at 66.6 becomes 67, so columns 66 to 68
    // are looked at. The neighbours allow for rounding in the drawing.
    for (int dx = -1; dx <= 1; ++dx) dark = dark || qGray(page.pixel(int(x + 0.5) + dx, y)) < 128;
    inked += dark;
  }
  return rows > 0 && inked * 10 >= rows * 9;
}

// Whether a line of ink runs from left to right on some row between top and bottom.
bool HorizontalLine(const QImage& page, double top, double bottom, double left, double right) {
  // Each row is judged by itself, so ink scattered over several rows, as in text, does not add up
  // to a line. From 68.6 to 142 there are 75 columns, of which 68 must be dark.
  for (int y = int(top); y <= int(bottom); ++y) {
    int inked = 0, columns = 0;
    for (int x = int(left); x <= int(right); ++x, ++columns) inked += qGray(page.pixel(x, y)) < 128;
    if (columns > 0 && inked * 10 >= columns * 9) return true;
  }
  return false;
}

// Returns the path it was given so that the call can stand inside another. A failed run is
// recorded without stopping the test.
QString PrintWithTool(const QString& rtf, const QString& pdf, const QString& margins) {
  int code = -1;
  RunTool(SCOLAR_BINARY_DIR "/tools/rtfprint/rtfprint", {rtf, pdf, "--margins", margins}, &code);
  EXPECT_EQ(code, 0) << rtf.toStdString();
  return pdf;
}

// Each test has its own folder and view, but the printer object outlives them, so the constructor
// sets again what an earlier test may have changed: the folder, and whether the notice about PDFs
// was already shown.
struct Printing : ::testing::Test {
  Printing() {
    Printer().SetPdfOnly(true);
    Printer().SetPdfFolder(folder.path());
    Printer().SetPdfNoticeShown(false);
    // Every message box is recorded and closed at once.
    QObject::connect(vcl::Application, &vcl::TApplication::messageBoxShown, &guard,
                     [this](const QString& caption, const QString& text) {
                       boxes << caption + ": " + text;
                       // Closing is put off to the next turn of the event loop, which the modal
                       // box itself runs; by then the box is the active modal widget.
                       QTimer::singleShot(0, [] {
                         if (QWidget* box = QApplication::activeModalWidget()) box->close();
                       });
                     });
    // Margins are in inches: a left margin of 2 puts the text at 144 points.
    view.SetLeftMargin(1);
    view.SetRightMargin(1);
    view.SetTopMargin(0.75);
    view.SetBottomMargin(0.75);
  }

  // Reads the folder afresh at each call, so calls before and after a print can be compared.
  QStringList Pdfs() const {
    QStringList files;
    for (const QString& name : QDir(folder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name))
      files << QDir(folder.path()).filePath(name);
    return files;
  }

  QTemporaryDir folder;
  // As the context of the connection, this object ends it when the fixture goes, so the lambda
  // that holds the fixture is not called for boxes of later tests.
  QObject guard;
  QStringList boxes;
  TUdcMWPStandard view;
};

}  // namespace

TEST_F(Printing, WithoutAPrinterWritesAPdfAndTellsItsNameOnce) {
  view.LoadFromBytes("{\\rtf1 Alpha beta\\par\\page Gamma\\par\\page Delta\\par}");
  ASSERT_TRUE(view.Print("Lesson 1"));
  ASSERT_EQ(Pdfs().size(), 1);
  const QString pdf = Pdfs()[0];
  EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith("Lesson 1 "));
  EXPECT_EQ(PageCount(pdf), 3);
  // The form feed after the last page may leave an empty fourth piece, so at least three are asked
  // for, not exactly three.
  const QStringList pages = PdfText(pdf).split('\f');
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains("Alpha beta"));
  EXPECT_TRUE(pages[1].contains("Gamma"));
  EXPECT_TRUE(pages[2].contains("Delta"));
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(pdf)));

  // Printing again under the same title must add a second file rather than replace the first, and
  // the notice must not appear again.
  ASSERT_TRUE(view.Print("Lesson 1"));
  EXPECT_EQ(Pdfs().size(), 2);
  EXPECT_EQ(boxes.size(), 1);
}

TEST_F(Printing, PlacesTheTextInsideTheMarginsOfALetterPage) {
  view.SetLeftMargin(2);
  view.SetTopMargin(1);
  view.LoadFromBytes("{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 Margins\\par}");
  ASSERT_TRUE(view.Print());
  ASSERT_EQ(Pdfs().size(), 1);
  // Letter paper is 8.5 by 11 inches, which at 72 points an inch is 612 by 792.
  EXPECT_TRUE(RunTool("pdfinfo", {Pdfs()[0]}).contains("612 x 792 pts (letter)"));
  const QPointF corner = FirstWordCorner(Pdfs()[0]);
  // Two inches are 144 points across and one inch is 72 points down. The top of a word's box also
  // depends on the font, hence the wider tolerance below.
  EXPECT_NEAR(corner.x(), 144, 2);
  EXPECT_NEAR(corner.y(), 72, 4);
}

TEST_F(Printing, FullPagesFlowOntoTheNextWithNothingLost) {
  QByteArray rtf = "{\\rtf1 ";
  for (int i = 1; i <= 120; ++i) rtf += "Line " + QByteArray::number(i) + "\\par ";
  view.LoadFromBytes(rtf + "}");
  ASSERT_TRUE(view.Print());
  ASSERT_EQ(Pdfs().size(), 1);
  EXPECT_GE(PageCount(Pdfs()[0]), 2);
  const QString text = PdfText(Pdfs()[0]);
  int last = -1;
  for (int i = 1; i <= 120; ++i) {
    const int at = text.indexOf(QRegularExpression(QString("\\bLine %1\\b").arg(i)));
    // Positions must rise, which proves the order as well as the presence; a lost line gives -1,
    // which is never above the last position.
    ASSERT_GT(at, last) << "line " << i;
    last = at;
  }
}

TEST_F(Printing, TabLeadersFillTheGapBeforeTheirStop) {
  // The stop at 9000 twips is right aligned with a dot leader. The second paragraph starts with
  // \\pard, which drops that stop, so its gap must hold spaces only.
  view.LoadFromBytes("{\\rtf1\\pard\\li1440\\tqr\\tldot\\tx9000 Lesson 1\\tab 5\\par"
                     "\\pard\\tx4000 Plain\\tab 7\\par}");
  ASSERT_TRUE(view.Print());
  ASSERT_EQ(Pdfs().size(), 1);
  const QString text = PdfText(Pdfs()[0]);
  EXPECT_TRUE(text.contains(QRegularExpression("Lesson 1 \\.{20,} 5"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("Plain +7"))) << text.toStdString();
}

TEST_F(Printing, CancelStopsAfterThePageBeingPrinted) {
  // The Cancel button, the Esc key and the close box all cancel.
  const std::vector<std::function<void(QWidget*)>> cancels = {
      [](QWidget* dialog) { dialog->findChild<QPushButton*>("CancelButton")->click(); },
      [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
      [](QWidget* dialog) { dialog->close(); }};
  view.LoadFromBytes("{\\rtf1 One\\page Two\\page Three\\par}");
  for (size_t i = 0; i < cancels.size(); ++i) {
    // Each way of cancelling prints to a subfolder of its own, which does not exist beforehand, so
    // exactly one PDF is expected in it.
    Printer().SetPdfFolder(QDir(folder.path()).filePath(QString::number(i)));
    bool sawDialog = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != "PrintStatusDialog" || !top->isVisible()) continue;
        sawDialog = top->windowTitle() == "Printing status";
        // Cancelling while the label shows the second page leaves a PDF that holds the first page
        // only.
        if (top->findChild<QLabel*>("PageLabel")->text() == "Page 2 of 3") cancels[i](top);
      }
    });
    // The watcher has to start before Print, which does not return until printing ends; its
    // timeouts are delivered while Print handles events.
    watcher.start(0);
    EXPECT_FALSE(view.Print()) << i;
    EXPECT_TRUE(sawDialog) << i;
    const QStringList pdfs = QDir(Printer().PdfFolder()).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << i;
    const QString pdf = QDir(Printer().PdfFolder()).filePath(pdfs[0]);
    EXPECT_EQ(PageCount(pdf), 1) << i;
    EXPECT_TRUE(PdfText(pdf).contains("One")) << i;
  }
}

TEST_F(Printing, CancelBeforeTheFirstPageLeavesNoFile) {
  view.LoadFromBytes("{\\rtf1 One\\page Two\\par}");
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "PrintStatusDialog" && top->isVisible()) top->close();
  });
  // The dialog is closed at the first timeout that finds it visible, before any page is done. No
  // file may remain, and a cancelled print shows neither a notice nor an error.
  watcher.start(0);
  EXPECT_FALSE(view.Print());
  EXPECT_TRUE(Pdfs().isEmpty());
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Printing, AFolderThatCannotBeWrittenIsReportedNotPrinted) {
  // The proc file system does not let folders be created, whoever runs the test.
  Printer().SetPdfFolder("/proc/no-such-folder");
  view.LoadFromBytes("{\\rtf1 Text\\par}");
  EXPECT_FALSE(view.Print());
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith("Printing Failed!"));
}

TEST_F(Printing, SetUpWithoutAPrinterSaysWherePrintoutsGo) {
  TPrinterSetupDialog dialog;
  // With the printer object set to PDF only there is nothing to choose, so Execute returns false
  // and the box names the folder instead.
  EXPECT_FALSE(dialog.Execute());
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith("No Printer Installed: "));
  EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(folder.path())));
}

TEST(RtfPrintTool, PrintsToPdfAndWritesPlainText) {
  const QString tool = SCOLAR_BINARY_DIR "/tools/rtfprint/rtfprint";
  QTemporaryDir folder;
  const QString pdf = folder.filePath("sample.pdf");
  int code = -1;
  RunTool(tool, {SCOLAR_TEST_FIXTURES "/rtf/sample.rtf", pdf, "--margins", "1,1,0.5,0.5"}, &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(PageCount(pdf), 2);
  EXPECT_TRUE(PdfText(pdf).contains("And here we’re on the next page."));

  // In plain text, cells are separated by tabs and rows end with a line break.
  const QString text = RunTool(tool, {"--text", SCOLAR_TEST_FIXTURES "/rtf/sample.rtf"}, &code);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(text.contains("Cell 1\tCell 2 More in cell 2\tCell 3\nNext row\tNext row \tNext row\n"));

  // Code 2 answers wrong arguments, here a missing file name and then two margins in place of
  // four; code 1 answers an input that cannot be read as RTF.
  RunTool(tool, {"--text"}, &code);
  EXPECT_EQ(code, 2);
  RunTool(tool, {"in.rtf", "out.pdf", "--margins", "1,1"}, &code);
  EXPECT_EQ(code, 2);
  RunTool(tool, {"--text", SCOLAR_TEST_FIXTURES "/rtf/LICENSE.rtf-samples"}, &code);
  EXPECT_EQ(code, 1);
}

TEST(PrintedTables, ColumnsAreAsWideAsTheirCellBoundariesWhateverThePage) {
  // A cell's text starts at its left boundary and the row's gap; the first boundary is
  // the row's left edge (\\trleft), the others the \\cellx before. Points are twips / 20.
  QTemporaryDir folder;
  // The second cell's first word, and how far its text starts from the first cell's.
  struct Case { const char* file; const char* second; int occurrence; double apart; };
  // Distances are the difference of two boundaries; the gap inside the cells is the same for both
  // and cancels out. For the first file, 2844 - (-108) = 2952 twips, or 147.6 points. Occurrence 1
  // is the second "Cell" on the page.
  for (const Case& c : {Case{"sample.rtf", "Cell", 1, (2844 + 108) / 20.0},  // Word 2003
                        Case{"HOMEAUDIOMETER.RTF", "Chooses", 0, (2155 + 105 + 1) / 20.0}}) {
    // Wider margins leave less room for the table, yet the distance must not change, as it would
    // if columns were fitted to the page.
    for (const QString margins : {"1,1,0.5,0.5", "2,2,0.5,0.5"}) {
      const QString pdf = PrintWithTool(SCOLAR_TEST_FIXTURES "/rtf/" + QString(c.file),
                                        folder.filePath("table.pdf"), margins);
      const auto words = Words(pdf);
      const PrintedWord second = Word(words, c.second, c.occurrence);
      const PrintedWord first = FirstOfLine(words, second);
      EXPECT_NEAR(second.box.left() - first.box.left(), c.apart, 1.0) << c.file << " at margins " << margins.toStdString();
    }
  }
}

TEST(PrintedTables, BordersAreDrawnWhereTheCellsHaveThemAndNowhereElse) {
  QTemporaryDir folder;
  // Word 2003: every side of every cell, so the boundaries of the cells are ruled.
  const QString word = PrintWithTool(SCOLAR_TEST_FIXTURES "/rtf/sample.rtf", folder.filePath("word.pdf"), "1,1,0.5,0.5");
  const QImage wordPage = PrintedPage(word);
  const QRectF cell = WordBox(Words(word), "Cell");
  // The left margin is at 72 points, so the boundaries fall at 66.6, 214.2, 361.8 and 509.4.
  for (const int boundary : {-108, 2844, 5796, 8748})
    EXPECT_TRUE(VerticalLine(wordPage, 72 + boundary / 20.0, cell.top(), cell.bottom())) << boundary;
  // At 142 points the column lies well inside the first cell, which shows that the check does not
  // find lines everywhere.
  EXPECT_FALSE(VerticalLine(wordPage, 72 + 1400 / 20.0, cell.top(), cell.bottom())) << "inside a cell";

  // A two-inch table whose first cell has a bottom border only, and a boxed row.
  QFile rtf(folder.filePath("two-inch.rtf"));
  ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
  rtf.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Before\\par"
            "\\trowd\\trgaph108\\trleft-108\\clbrdrb\\brdrs\\brdrw10 \\cellx1440\\cellx2880"
            "\\pard\\intbl Left\\cell Right\\cell\\row"
            "\\trowd\\trgaph108\\trleft-108\\cellx1440\\cellx2880\\pard\\intbl Lower\\cell Row\\cell\\row"
            "\\pard After\\par}");
  // Closing writes out the buffered bytes; the tool is another process and would otherwise find
  // the file empty or cut short.
  rtf.close();
  const QString pdf = PrintWithTool(rtf.fileName(), folder.filePath("two-inch.pdf"), "1,1,1,1");
  const QImage page = PrintedPage(pdf);
  const auto words = Words(pdf);
  const QRectF left = WordBox(words, "Left"), right = WordBox(words, "Right");
  EXPECT_NEAR(right.left() - left.left(), (1440 + 108) / 20.0, 1.0) << "the table is two inches wide";
  // The strip between the words of the two rows holds the border but no letters that could pass
  // for it.
  const double between = left.bottom(), lower = WordBox(words, "Lower").top();
  // Both ranges stop two points short of the boundaries at 66.6, 144 and 216, so the end of one
  // cell's border is not counted for its neighbour.
  EXPECT_TRUE(HorizontalLine(page, between, lower, 72 - 5.4 + 2, 72 + 72 - 2)) << "under the first cell";
  EXPECT_FALSE(HorizontalLine(page, between, lower, 72 + 72 + 2, 72 + 144 - 2)) << "under the second cell";
  for (const int boundary : {-108, 1440, 2880})
    EXPECT_FALSE(VerticalLine(page, 72 + boundary / 20.0, left.top(), left.bottom())) << boundary;
}
