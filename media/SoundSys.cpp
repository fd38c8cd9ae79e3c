#include "media/SoundSys.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/ExitProcs.h"

TSoundSystem* SoundSystem = nullptr;

void SoundSystemInit() {
  vcl::AddExitProc(SoundSystemDone);
  if (!vcl::Application->Terminated()) SoundSystem = new TSoundSystem;
}

void SoundSystemDone() {
  delete SoundSystem;
  SoundSystem = nullptr;
}

void PlayAlertSound() { vcl::MessageBeep(vcl::MB_OK); }
