#pragma once
// The new-student dialog "New Student Info": first name, last name and an optional
// student number, saved into the student record it was handed.
#include "platform/orpheus/OvcPictureField.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

struct TStudentRecord;

class TNewStudentForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TNewStudentForm(QWidget* owner = nullptr);

  void SetStudentRecord(TStudentRecord* record) { record_ = record; }

  vcl::TLabel* Label1;
  vcl::TLabel* LblFirstName;
  vcl::TLabel* LblLastName;
  vcl::TLabel* LblStudentNum;
  orpheus::TOvcController* OvcController1;
  orpheus::TOvcPictureField* OvcPfFirstName;
  orpheus::TOvcPictureField* OvcPfLastName;
  orpheus::TOvcPictureField* OvcPfStudentNum;
  vcl::TBitBtn* BitBtnSave;
  vcl::TBitBtn* BitBtnCancel;

 private:
  void FormOnCreate();
  void ButtonOnClick(QObject* sender);
  void StringFieldChanged(orpheus::TOvcPictureField* field);
  void ButtonOnMouseDown();

  TStudentRecord* record_ = nullptr;
};
