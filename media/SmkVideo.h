#pragma once
// The video window in its minimal form: created at start-up, hidden, plays nothing.
#include <string>

#include "platform/vcl/Forms.h"

class TVideoForm : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TVideoForm(QWidget* owner = nullptr);

  // Plays a video file; kind 100 chapter, 101 lesson, 102 tutorial introduction.
  void PlayVideo(const std::string& fileName, int kind);
  void SizeForResolution(int resolutionClass);
};

extern TVideoForm* VideoForm;
