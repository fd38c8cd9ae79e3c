#pragma once
// The print-options window in its minimal form: created at start-up, hidden.
#include "platform/vcl/Forms.h"

class TCwPrintForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TCwPrintForm(QWidget* owner = nullptr);
};

extern TCwPrintForm* CwPrintForm;
