#include "platform/richtext/Printers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/richtext/PrintStatusDialog.h"
#include "platform/vcl/Application.h"

namespace richtext {

namespace {

void Tell(const QString& text, const QString& caption) {
  if (vcl::Application) vcl::Application->MessageBox(text, caption, vcl::MB_ICONASTERISK);
}

QString DefaultPdfFolder() {
  QString folder = qEnvironmentVariable("SCOLAR_PRINT_DIR");
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return folder;
}

}  // namespace

TPrinter::TPrinter() : pdfFolder_(DefaultPdfFolder()) {}

TPrinter::~TPrinter() = default;

bool TPrinter::HasSystemPrinter() const { return !pdfOnly_ && !QPrinterInfo::availablePrinterNames().isEmpty(); }

QPrinter& TPrinter::Device() {
  if (!device_) device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *device_;
}

QString TPrinter::NewPdfFileName(const QString& title) const {
  QString base = title;
  base.replace(QRegularExpression(QStringLiteral("[^\\w\\- ]")), QStringLiteral("_"));
  base = base.trimmed();
  if (base.isEmpty()) base = QStringLiteral("Printout");
  const QString stem = base + QLatin1Char(' ') + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
  const QDir folder(pdfFolder_);
  QString name = folder.filePath(stem + QStringLiteral(".pdf"));
  for (int n = 2; QFileInfo::exists(name); ++n) name = folder.filePath(stem + QStringLiteral(" (%1).pdf").arg(n));
  return name;
}

TPrinter& Printer() {
  static TPrinter printer;
  return printer;
}

bool TPrinterSetupDialog::Execute(QWidget* parent) {
  TPrinter& printer = Printer();
  if (!printer.HasSystemPrinter()) {
    Tell(QStringLiteral("There is no printer on this computer. Printouts are saved as PDF files in:\n%1")
             .arg(QDir::toNativeSeparators(printer.PdfFolder())),
         QStringLiteral("No Printer Installed"));
    return false;
  }
  QPrintDialog dialog(&printer.Device(), parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  // It chooses the printer for later printouts and prints nothing itself.
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  return dialog.exec() == QDialog::Accepted;
}

bool PrintDocument(const QTextDocument& document, TPaperType paper, const QString& title, QWidget* parent) {
  TPrinter& printer = Printer();
  TPrintStatusDialog status(title, parent ? parent->window() : nullptr);
  status.show();
  const PageDone pageDone = [&status](int page, int pages) {
    status.ShowPage(page, pages);
    QCoreApplication::processEvents();
    return !status.Cancelled();
  };

  int printed = 0;
  QString pdfFile;
  if (printer.HasSystemPrinter()) {
    QPrinter& device = printer.Device();
    device.setDocName(title);
    device.setFullPage(true);
    printed = PrintPages(document, paper, device, pageDone);
  } else {
    pdfFile = printer.NewPdfFileName(title);
    QDir().mkpath(printer.PdfFolder());
    QPdfWriter writer(pdfFile);
    writer.setTitle(title);
    printed = PrintPages(document, paper, writer, pageDone);
  }
  // A printout cancelled before its first page leaves no blank file behind.
  if (printed == 0 && !pdfFile.isEmpty()) QFile::remove(pdfFile);
  status.hide();

  if (printed == 0 && !status.Cancelled()) {
    Tell(pdfFile.isEmpty() ? QStringLiteral("The printer could not be opened.")
                           : QStringLiteral("The printout could not be written to:\n%1").arg(QDir::toNativeSeparators(pdfFile)),
         QStringLiteral("Printing Failed!"));
    return false;
  }
  if (!pdfFile.isEmpty() && printed > 0 && !printer.PdfNoticeShown()) {
    printer.SetPdfNoticeShown(true);
    Tell(QStringLiteral("There is no printer on this computer, so the printout was saved as:\n%1\n"
                        "Later printouts are saved in the same folder.")
             .arg(QDir::toNativeSeparators(pdfFile)),
         QStringLiteral("Printout Saved as PDF"));
  }
  return !status.Cancelled();
}

}  // namespace richtext
