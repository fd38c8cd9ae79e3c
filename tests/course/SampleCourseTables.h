#pragma once
// The sample course the disc maker writes, made once per suite. SampleCourseDisc puts
// it in the drive for each test; SampleCourseTables also creates and opens its tables as
// the main window opens them, and closes them in reverse order.
#include <gtest/gtest.h>

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "course/cwTables.h"
#include "startup/DiscLocator.h"
#include "tools/makedisc/MakeDisc.h"

class SampleCourseDisc : public ::testing::Test {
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
  }
  void TearDown() override {
    DiscRoot.clear();
    StudentFolder.clear();
  }

  static inline TDiscLayout layout_;

 private:
  static inline QTemporaryDir* folder_ = nullptr;
};

class SampleCourseTables : public SampleCourseDisc {
 protected:
  // With studentTables false only the course tables are opened.
  explicit SampleCourseTables(bool studentTables = true) : studentTables_(studentTables) {}

  void SetUp() override {
    SampleCourseDisc::SetUp();
    owner_ = std::make_unique<QObject>();
    CreateCourseTables(owner_.get());
    OpenCourseTables();
    if (studentTables_) OpenStudentTables();
  }
  void TearDown() override {
    if (studentTables_) CloseProgressTable();
    for (void (*close)() : {CloseImagesTable, CloseAudioTable, CloseInstructTable, CloseSolutionTable,
                            CloseTutorialTable, CloseQuestionTable, CloseLessonsTable}) {
      close();
    }
    owner_.reset();
    SampleCourseDisc::TearDown();
  }

 private:
  bool studentTables_;
  std::unique_ptr<QObject> owner_;
};
