#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <vector>
#include <QDir>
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

QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(60000);
  if (exitCode) *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
  const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(RunTool("pdfinfo", {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString PdfText(const QString& pdf) { return RunTool("pdftotext", {"-layout", pdf, "-"}); }

// The left and top edges, in points, of the first word on the first page.
QPointF FirstWordCorner(const QString& pdf) {
  const QString html = RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
  const QRegularExpressionMatch m = QRegularExpression("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"").match(html);
  return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
}

struct Printing : ::testing::Test {
  Printing() {
    Printer().SetPdfOnly(true);
    Printer().SetPdfFolder(folder.path());
    Printer().SetPdfNoticeShown(false);
    // Every message box is recorded and closed at once.
    QObject::connect(vcl::Application, &vcl::TApplication::messageBoxShown, &guard,
                     [this](const QString& caption, const QString& text) {
                       boxes << caption + ": " + text;
                       QTimer::singleShot(0, [] {
                         if (QWidget* box = QApplication::activeModalWidget()) box->close();
                       });
                     });
    view.SetLeftMargin(1);
    view.SetRightMargin(1);
    view.SetTopMargin(0.75);
    view.SetBottomMargin(0.75);
  }

  QStringList Pdfs() const {
    QStringList files;
    for (const QString& name : QDir(folder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name))
      files << QDir(folder.path()).filePath(name);
    return files;
  }

  QTemporaryDir folder;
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
  const QStringList pages = PdfText(pdf).split('\f');
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains("Alpha beta"));
  EXPECT_TRUE(pages[1].contains("Gamma"));
  EXPECT_TRUE(pages[2].contains("Delta"));
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(pdf)));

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
  EXPECT_TRUE(RunTool("pdfinfo", {Pdfs()[0]}).contains("612 x 792 pts (letter)"));
  const QPointF corner = FirstWordCorner(Pdfs()[0]);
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
    ASSERT_GT(at, last) << "line " << i;
    last = at;
  }
}

TEST_F(Printing, TabLeadersFillTheGapBeforeTheirStop) {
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
    Printer().SetPdfFolder(QDir(folder.path()).filePath(QString::number(i)));
    bool sawDialog = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != "PrintStatusDialog" || !top->isVisible()) continue;
        sawDialog = top->windowTitle() == "Printing status";
        if (top->findChild<QLabel*>("PageLabel")->text() == "Page 2 of 3") cancels[i](top);
      }
    });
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
  watcher.start(0);
  EXPECT_FALSE(view.Print());
  EXPECT_TRUE(Pdfs().isEmpty());
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Printing, AFolderThatCannotBeWrittenIsReportedNotPrinted) {
  Printer().SetPdfFolder("/proc/no-such-folder");
  view.LoadFromBytes("{\\rtf1 Text\\par}");
  EXPECT_FALSE(view.Print());
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith("Printing Failed!"));
}

TEST_F(Printing, SetUpWithoutAPrinterSaysWherePrintoutsGo) {
  TPrinterSetupDialog dialog;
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

  const QString text = RunTool(tool, {"--text", SCOLAR_TEST_FIXTURES "/rtf/sample.rtf"}, &code);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(text.contains("Cell 1\tCell 2 More in cell 2\tCell 3\nNext row\tNext row \tNext row\n"));

  RunTool(tool, {"--text"}, &code);
  EXPECT_EQ(code, 2);
  RunTool(tool, {"in.rtf", "out.pdf", "--margins", "1,1"}, &code);
  EXPECT_EQ(code, 2);
  RunTool(tool, {"--text", SCOLAR_TEST_FIXTURES "/rtf/LICENSE.rtf-samples"}, &code);
  EXPECT_EQ(code, 1);
}
