#pragma once
// The missing-files window: shown modally when the installation entries or the student
// tables are missing; its OK ends it with the modal result abort.
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/vcl/Forms.h"

class TAbortMsgForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TAbortMsgForm(QWidget* owner = nullptr);

  QFrame* Bevel1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QPushButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void AbortMsgFormOnCreate();
  void FormShow();
};

extern TAbortMsgForm* AbortMsgForm;
