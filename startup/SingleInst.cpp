#include "startup/SingleInst.h"

#include <QString>

#include "platform/vcl/Application.h"
#include "platform/vcl/ExitProcs.h"
#include "startup/DiscLocator.h"

bool ProofReadMode = false;

#ifndef SCOLAR16
bool SlowerVideo = false;
const std::string InstanceMutexName = CourseIdentity.Title.Text() + CatalogueNumbers[0];
std::unique_ptr<instance::TNamedMutex> InstanceMutex;
#endif

namespace {
// Capitals of the letters a to z only; every other character stays as it is.
QString UpperAscii(QString s) {
  for (QChar& c : s) {
    if (c >= 'a' && c <= 'z') c = QChar(c.unicode() - 'a' + 'A');
  }
  return s;
}
}  // namespace

void ParseSwitches() {
  using vcl::Application;
  for (int i = 1; i <= Application->ParamCount(); ++i) {
    const QString param = UpperAscii(Application->ParamStr(i));
    if (param == "PROOFREAD") ProofReadMode = true;
#ifndef SCOLAR16
    if (param == "SLOWER") SlowerVideo = true;
#endif
  }
}

#ifndef SCOLAR16

namespace {
// A copy that waited in vain ends silently; one that cannot even look for another
// copy says why, or it would vanish with nothing to tell the user.
void ShowLockFailure(const std::string& reason) {
  vcl::Application->MessageBox(
      QString::fromStdString("The program cannot check whether it is already running, so it will close.\n\n" +
                             reason),
      "Unable to Start", vcl::MB_OK);
}
}  // namespace

void SingleInstanceInit() {
  vcl::AddExitProc(SingleInstanceExit);
  if (vcl::Application->Terminated()) return;
  std::string whyNot;
  InstanceMutex = instance::TNamedMutex::Create(InstanceMutexName, &whyNot);
  const auto waited = InstanceMutex ? InstanceMutex->WaitFor(InstanceWaitMs) : instance::TWaitResult::Failed;
  if (waited == instance::TWaitResult::Signaled) return ParseSwitches();
  if (!InstanceMutex) ShowLockFailure(whyNot);
  else if (waited == instance::TWaitResult::Failed)
    ShowLockFailure(instance::TNamedMutex::LockFileName(InstanceMutexName).string() + ": the system refused the lock");
  vcl::Application->Terminate();
}

void SingleInstanceExit() {
  InstanceMutex.reset();
  DiscRoot.clear();
  ImagesFolder.clear();
  VideoFolder.clear();
  StudentFolder.clear();
}

#else

void SingleInstanceInit() {
  if (!vcl::Application->Terminated()) ParseSwitches();
}

#endif
