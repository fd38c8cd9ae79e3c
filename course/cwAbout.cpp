#include "course/cwAbout.h"

#include <QEvent>

TAboutBox::TAboutBox(QWidget* owner) : TForm(owner) {
  setObjectName("AboutBox");
#ifdef SCOLAR16
  SetCaption("About 16-Bit Voltaine");
#else
  SetCaption("About 32-Bit Voltaine");
#endif
}

bool TAboutBox::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && ActivationCallBack) ActivationCallBack();
  return TForm::event(event);
}
