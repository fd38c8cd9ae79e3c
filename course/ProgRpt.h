#pragma once
// The progress report window in its minimal form: a modal dialog that prints nothing.
#include "platform/vcl/Forms.h"

class TProgRptForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TProgRptForm(QWidget* owner = nullptr);
};
