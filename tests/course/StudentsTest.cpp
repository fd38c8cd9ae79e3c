#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/course/CourseDisc.h"
#include "course/cwStdnts.h"
#include "course/cwStudnt.h"
#include "course/cwTables.h"
#include "platform/dates/Dates.h"
#include "platform/xbase/Apollo.h"
#include "platform/xbase/DBTables.h"
#include "platform/xbase/EApolloError.h"
#include "platform/xbase/WorkArea.h"
#include "media/SoundSys.h"
#include "tests/soundsupport/SoundTest.h"
#include "tests/support/ControlTable.h"
#include "tests/support/LabelsHoldText.h"

namespace {

// Acts on the named window as soon as it shows (inside its modal run).
void WhenShown(const QString& name, std::function<void(QWidget*)> act) {
  auto* timer = new QTimer();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == name && window->isVisible()) {
        timer->stop();
        timer->deleteLater();
        act(window);
        return;
      }
    }
  });
  timer->start();
}

template <class Widget>
Widget* Child(QWidget* window, const char* name) {
  Widget* child = window->findChild<Widget*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

void Click(QWidget* window, const char* button) { QTest::mouseClick(Child<vcl::TControl>(window, button), Qt::LeftButton); }

// Types into a field as the user would, letters beyond ASCII included.
void Type(QWidget* window, const char* field, const QString& text) {
  Child<QLineEdit>(window, field)->insert(text);
}

void SaveNewStudent(QWidget* window, const QString& first, const QString& last, const QString& number) {
  Type(window, "OvcPfFirstName", first);
  Type(window, "OvcPfLastName", last);
  if (!number.isEmpty()) {
    Child<QLineEdit>(window, "OvcPfStudentNum")->clear();
    Type(window, "OvcPfStudentNum", number);
  }
  Click(window, "BitBtnSave");
}

class StudentChoice : public ::testing::Test {
 protected:
  void Open() {
    disc.OpenAll();
    recordsBefore = StudentRecordCount();
  }

  TStudentRecord Choose() {
    // A dialog the test failed to close must not hold the suite.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
      ADD_FAILURE() << "a dialog was left open";
      for (QWidget* window : QApplication::topLevelWidgets()) window->close();
    });
    guard.start(10000);
    TStudentInfo info;
    TStudentRecord student;
    info.ChooseStudent(student);
    return student;
  }

  int StudentRecordCount() {
    auto table = OpenForReading(disc.Students(), "STUDENTS.DBF", "INTERNAL");
    return static_cast<int>(table->Area().RecordCount());
  }

  // The internal number of the record a tag finds for a key; -1 when none.
  int32_t FoundBy(const std::string& tag, const std::string& key) {
    auto table = OpenForReading(disc.Students(), "STUDENTS.DBF", tag);
    xbase::TDataSource source;
    source.SetDataSet(table.get());
    xbase::TApollo apollo;
    apollo.SetDataSource(&source);
    return apollo.Seek(key) ? table->FieldByName("I_INTERNAL").AsInteger() : -1;
  }

  // Another course of the family adds a student, as another program would.
  void AddStudentElsewhere(const std::string& first, int32_t internal) {
    xbase::WorkArea students((disc.Students() / "STUDENTS.DBF").string(), xbase::Access::ReadWrite,
                             xbase::Sharing::Shared);
    AddStudent(students, first, "Elsewhere", 0, internal);
  }

  static void AddStudent(xbase::WorkArea& students, const std::string& first, const std::string& last,
                         int32_t number, int32_t internal) {
    xbase::RecordBuffer record = students.BlankBuffer();
    students.SetField(record, students.RequireField("C_FRSTNAME"), xbase::Value::Char(first));
    students.SetField(record, students.RequireField("C_LASTNAME"), xbase::Value::Char(last));
    students.SetField(record, students.RequireField("I_STDNTNUM"), xbase::Value::Number(number));
    students.SetField(record, students.RequireField("I_INTERNAL"), xbase::Value::Number(internal));
    students.Append(record);
  }

  CourseDisc disc;
  int recordsBefore = 0;
};

// The rows of the grid whose indicator shows: its black pixels beside each row.
std::vector<int> IndicatedRows(QTableView* grid) {
  const QImage image = grid->grab().toImage();
  const QHeaderView* indicator = grid->verticalHeader();
  std::vector<int> rows;
  for (int row = 0; row < grid->model()->rowCount(); ++row) {
    const int top = indicator->geometry().top() + indicator->sectionViewportPosition(row);
    int black = 0;
    for (int y = top; y < top + indicator->sectionSize(row) && y < image.height(); ++y)
      for (int x = indicator->geometry().left(); x < indicator->geometry().right(); ++x)
        black += qGray(image.pixel(x, y)) < 64;
    if (black > 4) rows.push_back(row);
  }
  return rows;
}

TEST_F(StudentChoice, EmptyTableGoesStraightToTheNewStudentAndNumbersItOne) {
  disc.EmptyStudents();
  Open();
  bool listShown = false;
  WhenShown("FormPickStudent", [&](QWidget*) { listShown = true; });
  WhenShown("NewStudentForm", [](QWidget* window) { SaveNewStudent(window, "Ada", "Lovelace", "4321"); });
  const TStudentRecord student = Choose();
  EXPECT_FALSE(listShown);
  EXPECT_EQ(student.State, ssNewSaved);
  EXPECT_EQ(student.FirstName, "Ada");
  EXPECT_EQ(student.LastName, "Lovelace");
  EXPECT_EQ(student.StudentNumber, 4321);
  EXPECT_EQ(student.InternalNumber, 1);
  EXPECT_EQ(FoundBy("FIRSTLAST", "ADA"), 1);
  EXPECT_EQ(FoundBy("LASTFIRST", "LOVELACE"), 1);
  EXPECT_EQ(FoundBy("STDNTNUM", "4321"), 1);
  EXPECT_EQ(FoundBy("INTERNAL", "1"), 1);
}

TEST_F(StudentChoice, ANewStudentAfterSevenIsEight) {
  Open();
  WhenShown("FormPickStudent", [](QWidget* window) {
    WhenShown("NewStudentForm", [](QWidget* form) { SaveNewStudent(form, "Zoë", "Müller", ""); });
    Click(window, "BtnAddNew");
  });
  const TStudentRecord student = Choose();
  EXPECT_EQ(student.InternalNumber, 8);
  EXPECT_EQ(student.StudentNumber, 0);
  EXPECT_EQ(StudentRecordCount(), recordsBefore + 1);
  EXPECT_EQ(FoundBy("INTERNAL", "8"), 8);
  EXPECT_EQ(FoundBy("FIRSTLAST", "ZO"), 8);
  EXPECT_EQ(FoundBy("LASTFIRST", "M"), 8);
  auto table = OpenForReading(disc.Students(), "STUDENTS.DBF", "INTERNAL");
  table->Last();
  EXPECT_EQ(table->FieldByName("C_FRSTNAME").AsString().substr(0, 4), "Zoë");
  EXPECT_EQ(table->FieldByName("C_LASTNAME").AsString().substr(0, 7), "Müller");
  EXPECT_EQ(FoundBy("STDNTNUM", "0"), 3);  // the first of the zeros stays first
}

TEST_F(StudentChoice, CancelOrEscGivesTheUnknownStudentAndWritesNothing) {
  Open();
  const std::vector<std::function<void(QWidget*)>> ways = {
      [](QWidget* window) { Click(window, "BtnCancel"); },
      [](QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); },
      [](QWidget* window) {
        WhenShown("NewStudentForm", [](QWidget* form) {
          Type(form, "OvcPfFirstName", "Nobody");
          Click(form, "BitBtnCancel");
        });
        Click(window, "BtnAddNew");
      },
      [](QWidget* window) {
        WhenShown("NewStudentForm", [](QWidget* form) { QTest::keyClick(form, Qt::Key_Escape); });
        Click(window, "BtnAddNew");
      },
  };
  for (size_t i = 0; i < ways.size(); ++i) {
    WhenShown("FormPickStudent", ways[i]);
    const TStudentRecord student = Choose();
    EXPECT_EQ(student.State, ssCancelled) << i;
    EXPECT_EQ(student.FirstName, "unknown") << i;
    EXPECT_EQ(student.LastName, "unknown") << i;
    EXPECT_EQ(student.StudentNumber, 0) << i;
    EXPECT_EQ(student.InternalNumber, 0) << i;
  }
  EXPECT_EQ(StudentRecordCount(), recordsBefore);
}

TEST_F(StudentChoice, AChosenRowKeepsItsNumbersAndItsNameIsCut) {
  Open();
  QString shown;
  WhenShown("FormPickStudent", [&shown](QWidget* window) {
    auto* grid = Child<QTableView>(window, "DBGrid1");
    // First-last order: Annabelle-Josephine- comes first.
    shown = grid->model()->index(0, 0).data().toString();
    QTest::keyClick(window, Qt::Key_Return);
  });
  const TStudentRecord student = Choose();
  EXPECT_EQ(shown, "Annabelle-Josephine-");
  EXPECT_EQ(student.State, ssChosenFromList);
  EXPECT_EQ(student.FirstName, "Annabelle-Josep");
  EXPECT_EQ(student.LastName, "Pkryzmf");
  EXPECT_EQ(student.StudentNumber, 0);
  EXPECT_EQ(student.InternalNumber, 3);
  EXPECT_EQ(StudentRecordCount(), recordsBefore);
}

TEST_F(StudentChoice, TheGridShowsThreeTitledColumnsInTheChosenOrder) {
  Open();
  QStringList titles;
  QString firstByLastName, firstByNumber;
  TStudentRecord picked;
  WhenShown("FormPickStudent", [&](QWidget* window) {
    auto* grid = Child<QTableView>(window, "DBGrid1");
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
      if (!grid->isColumnHidden(column)) titles << grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    Click(window, "SpdBtnSortLastFirst");
    firstByLastName = grid->model()->index(0, 1).data().toString().trimmed();
    Click(window, "SpdBtnSortStudentNum");
    EXPECT_TRUE(Child<vcl::TSpeedButton>(window, "SpdBtnSortStudentNum")->Down());
    EXPECT_FALSE(Child<vcl::TSpeedButton>(window, "SpdBtnSortFirstLast")->Down());
    const QPoint row = grid->visualRect(grid->model()->index(2, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row);
  });
  picked = Choose();
  EXPECT_EQ(titles, (QStringList{"First Name", "Last Name", "Student #"}));
  EXPECT_EQ(firstByLastName, "Azaoiify");
  EXPECT_EQ(picked.State, ssChosenFromList);
  EXPECT_EQ(picked.InternalNumber, 4);  // student numbers 0, 0, 1300, ...
  EXPECT_EQ(picked.StudentNumber, 1300);
}

TEST_F(StudentChoice, NumbersWithDecimalsAreChosenAsWholeNumbers) {
  // A table another program made, its number fields with two decimals.
  disc.EmptyStudents(2);
  {
    xbase::WorkArea students((disc.Students() / "STUDENTS.DBF").string(), xbase::Access::ReadWrite,
                             xbase::Sharing::Shared);
    AddStudent(students, "Ada", "Lovelace", 1300, 5);
    AddStudent(students, "Bob", "Brown", 0, 6);
  }
  Open();
  WhenShown("FormPickStudent", [](QWidget* window) { QTest::keyClick(window, Qt::Key_Return); });
  const TStudentRecord ada = Choose();
  EXPECT_EQ(ada.FirstName, "Ada");
  EXPECT_EQ(ada.StudentNumber, 1300);
  EXPECT_EQ(ada.InternalNumber, 5);
  WhenShown("FormPickStudent", [](QWidget* window) {
    WhenShown("NewStudentForm", [](QWidget* form) { SaveNewStudent(form, "Cy", "Clark", ""); });
    Click(window, "BtnAddNew");
  });
  EXPECT_EQ(Choose().InternalNumber, 7);
}

TEST_F(StudentChoice, AStudentAddedMeanwhileByAnotherCourseIsNotNumberedTwice) {
  Open();
  WhenShown("FormPickStudent", [this](QWidget* window) {
    WhenShown("NewStudentForm", [this](QWidget* form) {
      AddStudentElsewhere("Other", 8);  // the highest was 7 when the choice began
      SaveNewStudent(form, "Ada", "Lovelace", "");
    });
    Click(window, "BtnAddNew");
  });
  const TStudentRecord student = Choose();
  EXPECT_EQ(student.InternalNumber, 9);
  EXPECT_EQ(StudentRecordCount(), recordsBefore + 2);
  EXPECT_EQ(FoundBy("FIRSTLAST", "ADA"), 9);
  EXPECT_EQ(FoundBy("FIRSTLAST", "OTHER"), 8);
}

TEST_F(StudentChoice, TheKeyboardStartsInTheListAndItsStudentStaysCurrentInEveryOrder) {
  Open();
  QString focused;
  std::vector<int> indicatedFirst, indicatedAfterDown, indicatedAfterSort;
  QString highlighted, current;
  WhenShown("FormPickStudent", [&](QWidget* window) {
    auto* grid = Child<QTableView>(window, "DBGrid1");
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    focused = keys->objectName();
    indicatedFirst = IndicatedRows(grid);
    QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Down);
    indicatedAfterDown = IndicatedRows(grid);
    highlighted = grid->model()->index(grid->currentIndex().row(), 0).data().toString();
    Click(window, "SpdBtnSortStudentNum");
    indicatedAfterSort = IndicatedRows(grid);
    current = grid->model()->index(grid->currentIndex().row(), 0).data().toString();
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
    QTest::keyClick(keys, Qt::Key_Return);
  });
  const TStudentRecord student = Choose();
  EXPECT_EQ(focused, "DBGrid1");
  EXPECT_EQ(indicatedFirst, std::vector<int>{0});
  EXPECT_EQ(indicatedAfterDown, std::vector<int>{2});
  EXPECT_EQ(current, highlighted) << "the highlight stays on the student";
  EXPECT_EQ(indicatedAfterSort, std::vector<int>{6}) << "the student's row in number order";
  EXPECT_EQ(QString::fromStdString(student.FirstName), highlighted.trimmed().left(15));
}

TEST_F(StudentChoice, EveryLabelOfBothDialogsHoldsItsText) {
  Open();
  TFormPickStudent list;
  EXPECT_EQ(LabelsCuttingTheirText(list), QStringList());
  TNewStudentForm form;
  EXPECT_EQ(LabelsCuttingTheirText(form), QStringList());
}

TEST_F(StudentChoice, AFailedAppendReachesTheCallerAndWritesNothing) {
  Open();
  StudentsTable.Table->Close();
  StudentsTable.Table->SetReadOnly(true);
  StudentsTable.Table->Open();
  WhenShown("FormPickStudent", [](QWidget* window) {
    WhenShown("NewStudentForm", [](QWidget* form) { SaveNewStudent(form, "Ada", "Lovelace", ""); });
    Click(window, "BtnAddNew");
  });
  EXPECT_THROW(Choose(), xbase::EApolloError);
  EXPECT_EQ(StudentRecordCount(), recordsBefore);
}

TEST_F(StudentChoice, TheCloseBoxLeavesTheClearedRecord) {
  Open();
  WhenShown("FormPickStudent", [](QWidget* window) { window->close(); });
  const TStudentRecord student = Choose();
  EXPECT_EQ(student.State, ssNothingChosen);
  EXPECT_EQ(student.FirstName, "");
  EXPECT_EQ(student.InternalNumber, 0);
  EXPECT_EQ(StudentRecordCount(), recordsBefore);
}

// Both dialogs' controls as they open: the class library's kind, caption, hint and tag;
// the default and cancel buttons answer Enter and Esc.
TEST(StudentDialogs, HoldTheirControlsWithTheirTexts) {
  CourseDisc disc;
  disc.OpenAll();
  TFormPickStudent list;
  EXPECT_EQ(list.Caption(), "Choose Your Name");
  EXPECT_EQ(ControlTableDifferences(
                list, {{"Label1", "vcl::TLabel",
                        "Please choose your entry from the list below .   Select by highlighting or clicking on your "
                        "entry, then \"Select Current\""},
                       {"GroupBoxSortOrder", "vcl::TGroupBox", "Sort Order:"},
                       {"SpdBtnSortFirstLast", "vcl::TSpeedButton", "First-Last",
                        "Show the names in First-Last name order", 401},
                       {"SpdBtnSortLastFirst", "vcl::TSpeedButton", "Last-First",
                        "Show the list in Last-First name order", 402},
                       {"SpdBtnSortStudentNum", "vcl::TSpeedButton", "Student Number",
                        "Show the list in Student Number order", 403},
                       {"DBGrid1", "QTableView"},
                       {"BtnSelectCurrent", "vcl::TButton", "Select Current",
                        "Selects the currently highlighted information"},
                       {"BtnAddNew", "vcl::TButton", "Add New Student", "Add new student information"},
                       {"BtnCancel", "vcl::TButton", "Cancel", "Click here to use the \"unknown\" student records"}}),
            "");
  EXPECT_TRUE(list.SpdBtnSortFirstLast->Down());
  EXPECT_FALSE(list.SpdBtnSortLastFirst->Down() || list.SpdBtnSortStudentNum->Down());
  EXPECT_TRUE(list.BtnSelectCurrent->Default());
  EXPECT_TRUE(list.BtnCancel->Cancel());

  TNewStudentForm form;
  EXPECT_EQ(form.Caption(), "New Student Info");
  const QString first = "Your first name, 15 characters max", last = "Your last name, 25 characters max",
                number = "Numeric digits only, for classroom use (optional)";
  EXPECT_EQ(ControlTableDifferences(
                form, {{"Label1", "vcl::TLabel",
                        "The information below will be used to help keep track of your progress.  The Student Number "
                        "is optional but is useful in classrooms where more than one person uses this program."},
                       {"LblFirstName", "vcl::TLabel", "First Name:", first},
                       {"LblLastName", "vcl::TLabel", "Last Name:", last},
                       {"LblStudentNum", "vcl::TLabel", "Student Number:", number},
                       {"OvcPfFirstName", "orpheus::TOvcPictureField", "", first},
                       {"OvcPfLastName", "orpheus::TOvcPictureField", "", last},
                       {"OvcPfStudentNum", "orpheus::TOvcPictureField", "", number},
                       {"BitBtnSave", "vcl::TBitBtn", "Save", "Click here to save your information for future use", 301},
                       {"BitBtnCancel", "vcl::TBitBtn", "Cancel",
                        "Click here to leave the student information as \"unknown\"", 302}}),
            "");
  EXPECT_TRUE(form.BitBtnSave->Default());
  EXPECT_TRUE(form.BitBtnCancel->Cancel());
}

TEST(NewStudentForm, FieldsKeepToTheirPictures) {
  TNewStudentForm form;
  EXPECT_EQ(form.windowTitle(), "New Student Info");
  EXPECT_EQ(form.BitBtnSave->Tag, 301);
  EXPECT_EQ(form.BitBtnCancel->Tag, 302);
  EXPECT_EQ(form.OvcPfStudentNum->text(), "0");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.OvcPfStudentNum->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  QTest::keyClicks(form.OvcPfStudentNum, "12ab345678901");
  EXPECT_EQ(form.OvcPfStudentNum->text(), "123456789");
  QTest::keyClicks(form.OvcPfFirstName, "Bartholomew-Maximilian");
  EXPECT_EQ(form.OvcPfFirstName->text(), "Bartholomew-Max");
  EXPECT_TRUE(form.OvcPfFirstName->AutoSelect);
  EXPECT_TRUE(form.OvcPfFirstName->CaretToEnd);
  EXPECT_FALSE(form.OvcPfLastName->AutoSelect);
  TStudentRecord record;
  form.SetStudentRecord(&record);
  QTest::mouseClick(form.BitBtnSave, Qt::LeftButton);
  EXPECT_EQ(record.State, ssNewSaved);
  EXPECT_EQ(record.FirstName, "Bartholomew-Max");
  EXPECT_EQ(record.LastName, "");
  EXPECT_EQ(record.StudentNumber, 123456789);
}

class ProgressRecords : public ::testing::Test {
 protected:
  void SetUp() override { disc.OpenAll(); }

  uint32_t RecordCount() {
    return OpenForReading(disc.Students(), "PROGRESS.DBF", "STUDENT")->Area().RecordCount();
  }

  CourseDisc disc;
};

TEST_F(ProgressRecords, AVisitWithAnswersWritesOneRecordEveryTagFinds) {
  const uint32_t before = RecordCount();
  TScoreKeeper keeper;
  keeper.SetStudent({"Ada", "Lovelace", ssChosenFromList, 4321, 42});
  keeper.StartLesson(2, 3, 3, 'B');
  keeper.JudgeAnswer('A');
  keeper.JudgeAnswer('B');
  keeper.SetQuestion(2, 'C');
  keeper.JudgeAnswer('C');
  keeper.WriteProgress();
  ASSERT_EQ(RecordCount(), before + 1);

  const dates::TStDate today = dates::CurrentDate();
  auto byDate = OpenForReading(disc.Students(), "PROGRESS.DBF", "DATECHAP");
  xbase::TDataSource source;
  source.SetDataSet(byDate.get());
  xbase::TApollo apollo;
  apollo.SetDataSource(&source);
  char key[32];
  std::snprintf(key, sizeof key, "%8d%3d%3d", today, 2, 3);
  ASSERT_TRUE(apollo.Seek(key));
  const std::vector<std::pair<const char*, int32_t>> expected = {
      {"I_INTERNAL", 42}, {"I_CDNUM", 3},    {"I_STDATE", today},  {"I_CHAPNUM", 2},
      {"I_SUBNUM", 3},    {"I_ANSWERED", 2}, {"I_NUMRIGHT", 2}, {"I_FIRSTTRY", 1}};
  for (const auto& [field, value] : expected) EXPECT_EQ(byDate->FieldByName(field).AsInteger(), value) << field;
  apollo.SetOrder(1);
  ASSERT_TRUE(apollo.Seek("42"));
  EXPECT_EQ(byDate->FieldByName("I_STDATE").AsInteger(), today);
}

TEST_F(ProgressRecords, AVisitWithoutAnswersWritesNothing) {
  const uint32_t before = RecordCount();
  TScoreKeeper keeper;
  keeper.SetStudent(BuiltInStudent());
  keeper.StartLesson(1, 1, 4, 'A');
  keeper.WriteProgress();
  EXPECT_EQ(RecordCount(), before);
}

}  // namespace

namespace {

// Presses the mouse on each button and lets go off it, so nothing is clicked; each
// press is heard before the next.
void PressAll(QWidget* form, const std::vector<const char*>& buttons, const soundtest::DiskCapture& capture,
              int& presses) {
  for (const char* name : buttons) {
    auto* button = Child<vcl::TControl>(form, name);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(soundtest::WaitForBursts(capture, static_cast<std::size_t>(++presses))) << name;
  }
}

TEST(StudentDialogs, PressingTheirButtonsPlaysTheClick) {
  CourseDisc disc;
  disc.OpenAll();
  soundtest::DiskCapture capture;
  SoundSystem = new TSoundSystem();
  SoundSystem->StopTheme();  // the driver's restart opens the device the capture keeps
  int presses = 0;
  {
    TFormPickStudent list;
    list.show();
    PressAll(&list, {"BtnSelectCurrent", "BtnAddNew", "BtnCancel", "SpdBtnSortFirstLast", "SpdBtnSortLastFirst",
                     "SpdBtnSortStudentNum"},
             capture, presses);
    TNewStudentForm form;
    form.show();
    PressAll(&form, {"BitBtnSave", "BitBtnCancel"}, capture, presses);
    QTest::mouseClick(form.OvcPfFirstName, Qt::LeftButton);
    soundtest::Wait(60);
  }
  delete SoundSystem;
  SoundSystem = nullptr;
  const auto heard = soundtest::Bursts(capture.Samples());
  ASSERT_EQ(static_cast<int>(heard.size()), presses);
  for (const auto& burst : heard) EXPECT_EQ(burst, heard.front());
}

}  // namespace
