#include "startup/MsgPump.h"

#include "platform/vcl/Application.h"

bool PumpMessages() {
  using vcl::Application;
  if (Application->Terminated()) return false;
  Application->ProcessMessages();
  return !Application->Terminated();
}
