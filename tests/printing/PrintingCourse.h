#pragma once
// The sample course for the printing suites: the maker's disc made once per suite, its
// tables opened for each test as the main window opens them, the printer the private
// queue (or, when asked, PDF files in a folder), and every message box and reported
// error recorded and closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>

#include "course/cwTables.h"
#include "platform/abc/AbcErrors.h"
#include "platform/richtext/Printers.h"
#include "platform/vcl/Application.h"
#include "startup/DiscLocator.h"
#include "tests/printing/TestPrinter.h"
#include "tools/makedisc/MakeDisc.h"

class PrintingCourse : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    TDiscOptions options;
    options.Course = true;
    layout_ = MakeDisc(folder_->path().toStdString(), options);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  // A disc of its own for a test that changes the tables.
  static void MakeFreshDisc() {
    TearDownTestSuite();
    SetUpTestSuite();
  }

  void SetUp() override {
    DiscRoot = layout_.Disc.string() + "/";
    StudentFolder = layout_.Students.string() + "/";
    StudentFolderShort = StudentFolder;
    owner_ = std::make_unique<QObject>();
    CreateCourseTables(owner_.get());
    OpenCourseTables();
    OpenStudentTables();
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
    for (void (*close)() : {CloseProgressTable, CloseImagesTable, CloseAudioTable, CloseInstructTable,
                            CloseSolutionTable, CloseTutorialTable, CloseQuestionTable, CloseLessonsTable})
      close();
    owner_.reset();
    DiscRoot.clear();
    StudentFolder.clear();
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

  static inline QTemporaryDir* folder_ = nullptr;
  static inline TDiscLayout layout_;
  std::unique_ptr<QObject> owner_;
  QTemporaryDir pdfFolder_;
  QObject guard_;
  QStringList boxes_;
  QList<unsigned> beeps_;
  QStringList errors_;
};
