#include "PROG32/MainBlock.h"

#include "course/AbortMsg.h"
#include "course/cwMain.h"
#include "course/cwPrint.h"
#include "course/cwSplash.h"
#include "media/SmkVideo.h"
#include "media/SoundSys.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ErrorReport.h"
#include "platform/vcl/ExitProcs.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/UpdateWindow.h"
#include "startup/ColorDepth.h"
#include "startup/DiscLocator.h"
#include "startup/MsgPump.h"
#include "startup/ScrnUtil.h"
#include "startup/SingleInst.h"

using vcl::Application;

namespace {

#ifdef SCOLAR16
constexpr int ProgramHintPause = 710;
#else
constexpr int ProgramHintPause = 510;
constexpr int ProgramHintHidePause = 3000;
#endif

// The start-up steps of the program's units, in the order the program depends on.
void RunUnitStartups() {
  ScreenUtilInit();
  SingleInstanceInit();
  DiscLocatorInit();
#ifdef SCOLAR16
  ReadNoSoundSwitch();
#endif
  SoundSystemInit();
  SelectWorkingSize();
}

void ShowMissingFilesWindow() {
  AbortMsgForm = new TAbortMsgForm;
  Application->OwnForm(AbortMsgForm);
  AbortMsgForm->ShowModal();
  Application->Terminate();
}

void ShowSplashWindow() {
  SplashForm = vcl::NewForm<TSplashForm>();
  Application->OwnForm(SplashForm);
  SplashForm->show();
  vcl::UpdateWindow(SplashForm);
  PumpMessages();
  SplashForm->LoadSplashPicture();
}

void SetHintTimes() {
  Application->HintPause = ProgramHintPause;
#ifndef SCOLAR16
  Application->HintHidePause = ProgramHintHidePause;
#endif
}

void RunMainBlock() {
  Application->Initialize();
  if (Application->Terminated()) return;
  if (!AtLeast256Colors()) {
    ShowColorDepthMessage();
    Application->Terminate();
    return;
  }
  if (InstallEntriesMissing) return ShowMissingFilesWindow();
  if (!DiscAccepted) return Application->Terminate();
  if (!StudentFolderFound) return ShowMissingFilesWindow();

  ResolutionClass = GetResolutionClass(vcl::Screen().Width(), 0);
  vcl::Screen().SetCursor(vcl::crHourGlass);
  ShowSplashWindow();
  SetHintTimes();
  MainForm = Application->CreateForm<TMainForm>();
  if (Application->Terminated()) return;
  CwPrintForm = Application->CreateForm<TCwPrintForm>();
  if (Application->Terminated()) return;
  VideoForm = Application->CreateForm<TVideoForm>();
  if (Application->Terminated()) return;
  Application->Run();
}

}  // namespace

void ShowColorDepthMessage() {
  vcl::MessageBeep(vcl::MB_ICONEXCLAMATION);
  Application->MessageBox(
      "This program requires at least 256-color mode.  Please change the number of colors for your video driver "
      "to 256 or higher.",
      "Requires 256 Colors or More!", vcl::MB_OK);
}

int RunProgram(int argc, char** argv, const std::function<void(vcl::TApplication&)>& onApplication) {
  vcl::TApplication application(argc, argv);
  if (onApplication) onApplication(application);
  int status = 0;
  try {
    RunUnitStartups();
    RunMainBlock();
  } catch (...) {
    status = vcl::ReportTopLevelError(std::current_exception());
  }
  vcl::RunExitProcs();
  return status;
}
