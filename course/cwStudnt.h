#pragma once
// The new-student dialog "New Student Info": first name, last name and an optional
// student number, saved into the student record it was handed.
#include "platform/orpheus/OvcPictureField.h"
#include "platform/vcl/Forms.h"

class QLabel;
class QPushButton;
struct TStudentRecord;

class TNewStudentForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TNewStudentForm(QWidget* owner = nullptr);

  void SetStudentRecord(TStudentRecord* record) { record_ = record; }

  QLabel* Label1;
  QLabel* LblFirstName;
  QLabel* LblLastName;
  QLabel* LblStudentNum;
  orpheus::TOvcController* OvcController1;
  orpheus::TOvcPictureField* OvcPfFirstName;
  orpheus::TOvcPictureField* OvcPfLastName;
  orpheus::TOvcPictureField* OvcPfStudentNum;
  QPushButton* BitBtnSave;
  QPushButton* BitBtnCancel;

 private:
  void FormOnCreate();
  void ButtonOnClick(QPushButton* sender);
  void StringFieldChanged(orpheus::TOvcPictureField* field);
  void ButtonOnMouseDown();
  bool eventFilter(QObject* watched, QEvent* event) override;

  TStudentRecord* record_ = nullptr;
};
