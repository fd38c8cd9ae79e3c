// smkplay FILE [KIND]: plays FILE in the player's video window, as a lesson page does
// (KIND 100 chapter, 101 lesson, 102 tutorial introduction; 100 when not given), in
// the window of the screen's resolution class. The window stays open when the video
// ends; closing it ends the program.
#include <QApplication>
#include <cstdio>
#include <string>

#include "media/SmkVideo.h"
#include "media/SoundSys.h"
#include "platform/vcl/Application.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: smkplay FILE [KIND]\n");
    return 2;
  }
  vcl::TApplication application(argc, argv);
  SoundSystem = new TSoundSystem;
  VideoForm = application.CreateForm<TVideoForm>();
  VideoForm->PlayVideo(argv[1], argc == 3 ? std::stoi(argv[2]) : 100);
  if (VideoForm->isVisible()) application.Run();
  delete SoundSystem;
  SoundSystem = nullptr;
  return 0;
}
