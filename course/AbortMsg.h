#pragma once
// The missing-files window: shown modally when the installation entries or the student
// tables are missing; its OK ends it with the modal result abort.
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TAbortMsgForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TAbortMsgForm(QWidget* owner = nullptr);

  vcl::TBevel* Bevel1;
  vcl::TLabel* Label1;
  vcl::TLabel* Label2;
  vcl::TLabel* Label3;
  vcl::TLabel* Label4;
  vcl::TButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void AbortMsgFormOnCreate();
  void FormShow();
};

extern TAbortMsgForm* AbortMsgForm;
