#include "course/cwSplash.h"

#include "platform/vcl/Screen.h"

TSplashForm* SplashForm = nullptr;
bool SplashShowing = false;

TSplashForm::TSplashForm(QWidget* owner) : TForm(owner) {
  setObjectName("SplashForm");
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setStyleSheet("background-color: #008080;");
  setGeometry(0, 0, vcl::Screen().Width(), vcl::Screen().Height());
}

// The minimal splash window has no picture to load.
void TSplashForm::LoadSplashPicture() {}

void TSplashForm::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  SplashShowing = true;
}

void TSplashForm::hideEvent(QHideEvent* event) {
  TForm::hideEvent(event);
  SplashShowing = false;
}
