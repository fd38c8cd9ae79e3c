#pragma once
// The student list "Choose Your Name": the Students table in a read-only grid in one
// of three sort orders, from which the student picks a row, asks for a new entry or
// takes the built-in student.
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class QTableView;
struct TStudentRecord;

class TFormPickStudent : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TFormPickStudent(QWidget* owner = nullptr);
  ~TFormPickStudent() override;

  void SetStudentRecord(TStudentRecord* record) { record_ = record; }

  vcl::TLabel* Label1;
  vcl::TGroupBox* GroupBoxSortOrder;
  vcl::TSpeedButton* SpdBtnSortFirstLast;
  vcl::TSpeedButton* SpdBtnSortLastFirst;
  vcl::TSpeedButton* SpdBtnSortStudentNum;
  QTableView* DBGrid1;
  vcl::TButton* BtnSelectCurrent;
  vcl::TButton* BtnAddNew;
  vcl::TButton* BtnCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class TStudentsGridModel;

  void PickOnCreate();
  void PickOnDestroy();
  void FormOnActivate();
  void ClkSortOrder(QObject* sender);
  void ClkSelectCurrent();
  void ClkAddNew();
  void ClkCancel();
  void ButtonOnMouseDown();

  TStudentRecord* record_ = nullptr;
  TStudentsGridModel* gridModel_ = nullptr;
};
