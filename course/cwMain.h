#pragma once
// The main window in its minimal form: it takes the application's title, frees the
// splash window when first shown and ends the program when closed. The working size
// for the screen is chosen by the unit's start-up code.
#include <cstdint>

#include "platform/vcl/Forms.h"

namespace richtext {
class TUdcMWPStandard;
}

extern std::int32_t WorkingWidth, WorkingHeight;

// The unit's start-up code: 640 x 480 below 800 pixels of screen width, 800 x 600
// below 1024, else 1024 x 768.
void SelectWorkingSize();

class TMainForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* owner = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool firstShowDone_ = false;
};

extern TMainForm* MainForm;

// The display set-up of a rich-text view: spacing, margins (the right one by the view's
// tag), tab stop, font, and for a view that is not editable read-only with selection
// forbidden. True when a setting changed.
bool PrepareViewer(richtext::TUdcMWPStandard& viewer, bool editable);
