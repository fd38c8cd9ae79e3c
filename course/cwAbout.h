#pragma once
// The about box in its minimal form: a modal dialog with the program's caption that
// calls its activation call-back when activated.
#include <functional>

#include "platform/vcl/Forms.h"

class TAboutBox : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* owner = nullptr);

  // Set by the main window to repaint what lies behind the box.
  std::function<void()> ActivationCallBack;

 protected:
  bool event(QEvent* event) override;
};
