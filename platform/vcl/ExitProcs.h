#pragma once
// Exit routines of the run-time library: registered by the units' start-up steps and
// by the message loop, run once at the end in the reverse order of registration.
#include <functional>

namespace vcl {

void AddExitProc(std::function<void()> proc);
// Runs every registered routine, last registered first, and forgets them.
void RunExitProcs();

}  // namespace vcl
