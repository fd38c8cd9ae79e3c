#pragma once
// The print-options window in its minimal form: created at start-up, hidden, and shown
// modally by ShowOptions without printing anything.
#include <cstdint>

#include "platform/vcl/Forms.h"

class TCwPrintForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TCwPrintForm(QWidget* owner = nullptr);

  void ShowOptions(std::uint16_t chapterCount);
};

extern TCwPrintForm* CwPrintForm;
