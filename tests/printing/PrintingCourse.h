#pragma once
// The sample course's tables for the printing suites, with the printer the private
// queue (or, when asked, PDF files in a folder), and every message box and reported
// error recorded and closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <string>

#include "course/cwTables.h"
#include "platform/abc/AbcErrors.h"
#include "platform/richtext/Printers.h"
#include "platform/vcl/Application.h"
#include "startup/DiscLocator.h"
#include "tests/course/SampleCourseTables.h"
#include "tests/printing/TestPrinter.h"

class PrintingCourse : public SampleCourseTables {
 protected:
  void SetUp() override {
    SampleCourseTables::SetUp();
    StudentFolderShort = StudentFolder;
    richtext::Printer().SetPdfOnly(false);
    richtext::Printer().SetPdfFolder(pdfFolder_.path());
    richtext::Printer().SetPdfNoticeShown(false);
    QObject::connect(vcl::Application, &vcl::TApplication::messageBoxShown, &guard_,
                     [this](const QString& caption, const QString& text) {
                       boxes_ << caption + ": " + text;
                       QTimer::singleShot(0, [] {
                         if (QWidget* box = QApplication::activeModalWidget()) box->close();
                       });
                     });
    QObject::connect(vcl::Application, &vcl::TApplication::beeped, &guard_, [this](unsigned type) { beeps_ << type; });
    // The message, then what the error reporter shows under it.
    vcl::Application->OnException = [this](const std::exception& e) {
      QString text = QString::fromUtf8(e.what());
      if (const auto* replaced = dynamic_cast<const abc::EOverrideSysError*>(&e))
        text += "\n" + QString::fromStdString(replaced->CaughtMessage());
      errors_ << text;
    };
  }

  void TearDown() override {
    vcl::Application->OnException = nullptr;
    SampleCourseTables::TearDown();
    StudentFolderShort.clear();
  }

  // Printouts go to PDF files in a folder, as on a computer without a printer.
  void PrintToPdfFiles() { richtext::Printer().SetPdfOnly(true); }
  QStringList PdfFiles() const {
    QStringList files;
    const QDir folder(pdfFolder_.path());
    for (const QString& name : folder.entryList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed))
      files << folder.filePath(name);
    return files;
  }

  QTemporaryDir pdfFolder_;
  QObject guard_;
  QStringList boxes_;
  QList<unsigned> beeps_;
  QStringList errors_;
};
