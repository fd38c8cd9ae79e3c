#pragma once
// The program's printer: the one the printer set-up dialog chose, or the system's
// default. When the system has no printer at all, printouts become PDF files in a
// folder (SCOLAR_PRINT_DIR, else the user's documents folder, or SetPdfFolder), and
// the first one of the run tells the user where they go.
#include <QObject>
#include <QString>
#include <memory>

#include "platform/richtext/PagePrinter.h"

class QPrinter;
class QTextDocument;
class QWidget;

namespace richtext {

class TPrinter {
 public:
  TPrinter();
  ~TPrinter();

  // False when the system has no printer, or SetPdfOnly(true) was called.
  bool HasSystemPrinter() const;
  void SetPdfOnly(bool on) { pdfOnly_ = on; }
  QPrinter& Device();

  QString PdfFolder() const { return pdfFolder_; }
  void SetPdfFolder(const QString& folder) { pdfFolder_ = folder; }
  // A file of the PDF folder named after the printout that does not exist yet.
  QString NewPdfFileName(const QString& title) const;

  bool PdfNoticeShown() const { return pdfNoticeShown_; }
  void SetPdfNoticeShown(bool shown) { pdfNoticeShown_ = shown; }

 private:
  std::unique_ptr<QPrinter> device_;
  QString pdfFolder_;
  bool pdfOnly_ = false;
  bool pdfNoticeShown_ = false;
};

TPrinter& Printer();

// The printer set-up dialog: Execute lets the user choose the program's printer and
// its settings; true when the user confirmed.
class TPrinterSetupDialog : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool Execute(QWidget* parent = nullptr);
};

// Prints the document on the program's printer, with the "Printing status" dialog.
// False when cancelled or when the printout could not be written.
bool PrintDocument(const QTextDocument& document, TPaperType paper, const QString& title, QWidget* parent);

}  // namespace richtext
