#pragma once
// The splash window in its minimal form: a borderless teal window over the whole
// screen, without a picture or theme music.
#include "platform/vcl/Forms.h"

class TSplashForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TSplashForm(QWidget* owner = nullptr);
  void LoadSplashPicture();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

extern TSplashForm* SplashForm;
// True while the splash window is on the screen.
extern bool SplashShowing;
