#pragma once
// The video window in its minimal form: created at start-up, hidden, plays nothing.
#include "platform/vcl/Forms.h"

class TVideoForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TVideoForm(QWidget* owner = nullptr);
};

extern TVideoForm* VideoForm;
