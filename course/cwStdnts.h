#pragma once
// The student list "Choose Your Name": the Students table in a read-only grid in one
// of three sort orders, from which the student picks a row, asks for a new entry or
// takes the built-in student.
#include "platform/vcl/Forms.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
struct TStudentRecord;

class TFormPickStudent : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TFormPickStudent(QWidget* owner = nullptr);
  ~TFormPickStudent() override;

  void SetStudentRecord(TStudentRecord* record) { record_ = record; }

  QLabel* Label1;
  QGroupBox* GroupBoxSortOrder;
  QToolButton* SpdBtnSortFirstLast;
  QToolButton* SpdBtnSortLastFirst;
  QToolButton* SpdBtnSortStudentNum;
  QTableView* DBGrid1;
  QPushButton* BtnSelectCurrent;
  QPushButton* BtnAddNew;
  QPushButton* BtnCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class TStudentsGridModel;

  void PickOnCreate();
  void PickOnDestroy();
  void FormOnActivate();
  void ClkSortOrder(QToolButton* sender);
  void ClkSelectCurrent();
  void ClkAddNew();
  void ClkCancel();
  void ButtonOnMouseDown();
  bool eventFilter(QObject* watched, QEvent* event) override;

  TStudentRecord* record_ = nullptr;
  TStudentsGridModel* gridModel_ = nullptr;
};
