#include "media/SmkVideo.h"

TVideoForm* VideoForm = nullptr;

TVideoForm::TVideoForm(QWidget* owner) : TForm(owner) {
  setObjectName("VideoForm");
  SetCaption("Video Player");
}
