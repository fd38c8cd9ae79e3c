#include "media/SmkVideo.h"

TVideoForm* VideoForm = nullptr;

TVideoForm::TVideoForm(QWidget* owner) : TForm(owner) {
  setObjectName("VideoForm");
  SetCaption("Video Player");
}

void TVideoForm::PlayVideo(const std::string&, int) {}

void TVideoForm::SizeForResolution(int) {}
