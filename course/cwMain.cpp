#include "course/cwMain.h"

#include "course/cwSplash.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"

std::int32_t WorkingWidth = 0, WorkingHeight = 0;
TMainForm* MainForm = nullptr;

namespace {
void FreeSplashForm() {
  delete SplashForm;
  SplashForm = nullptr;
}
}  // namespace

void SelectWorkingSize() {
  const int width = vcl::Screen().Width();
  if (width < 800) {
    WorkingWidth = 640, WorkingHeight = 480;
  } else if (width < 1024) {
    WorkingWidth = 800, WorkingHeight = 600;
  } else {
    WorkingWidth = 1024, WorkingHeight = 768;
  }
}

TMainForm::TMainForm(QWidget* owner) : TForm(owner) {
  setObjectName("MainForm");
  vcl::Application->Title = "Voltaine, Ferrovane";
  SetCaption(vcl::Application->Title);
  resize(WorkingWidth, WorkingHeight);
  if (vcl::Application->Terminated()) FreeSplashForm();
}

void TMainForm::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  if (firstShowDone_) return;
  firstShowDone_ = true;
  FreeSplashForm();
  vcl::Screen().SetCursor(vcl::crDefault);
}
