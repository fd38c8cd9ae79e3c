// The rich-text view's printing through a system printer: the private test queue.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/richtext/Printers.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "tests/printing/TestPrinter.h"

using namespace richtext;

namespace {

struct Queue : ::testing::Test {
  void SetUp() override {
    REQUIRE_TEST_PRINTER();
    Printer().SetPdfOnly(false);
    Printer().SetPdfFolder(fallback.path());
  }
  QTemporaryDir fallback;
};

TEST_F(Queue, PrintSetupListsThePrinterAndCancelChangesNothing) {
  ASSERT_TRUE(Printer().HasSystemPrinter());
  const QString before = Printer().Device().printerName();
  QStringList listed;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Print Setup");
    for (QComboBox* box : dialog->findChildren<QComboBox*>())
      for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
    dialog->reject();
  });
  TPrinterSetupDialog setup;
  EXPECT_FALSE(setup.Execute());
  EXPECT_TRUE(listed.contains("ScolarPDF")) << listed.join(", ").toStdString();
  EXPECT_EQ(Printer().Device().printerName(), before);
  EXPECT_EQ(before, "ScolarPDF");
}

TEST_F(Queue, AComposedDocumentPrintsItsPagesOnThePrinter) {
  TTestPrinter printer;
  TUdcMWPStandard view;
  view.SetLeftMargin(1);
  view.SetRightMargin(1);
  view.SetTopMargin(0.5);
  view.SetBottomMargin(0.5);
  view.SetTextFontName("Times New Roman");
  view.SetTextFontSize(14);
  view.InsertText("Resistance opposes the current.");
  view.InsertParagraphEnd();
  view.SetTextStyle(fsBold);
  view.InsertText("Ohm");
  view.InsertTab();
  view.InsertText("law");
  view.InsertPageBreak();
  view.SetTextStyle(0);
  view.InsertText("Second page text");
  ASSERT_TRUE(view.Print("Queue test"));

  const QStringList jobs = printer.NewJobs();
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(PdfPageCount(jobs[0]), 2);
  const QString text = PdfText(jobs[0]).simplified();
  EXPECT_TRUE(QRegularExpression("Resistance opposes the current\\. Ohm +law .*Second page text").match(text).hasMatch())
      << text.toStdString();
  EXPECT_TRUE(QDir(fallback.path()).entryList({"*.pdf"}).isEmpty()) << "nothing goes to the PDF folder";
}

}  // namespace
