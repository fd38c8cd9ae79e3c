#pragma once
// The program: the start-up steps of the units in their order, the main block's
// checks and windows, the message loop and the exit routines. SCOLAR32 and SCOLAR16
// are this same block, the second built with SCOLAR16 defined.
#include <functional>

namespace vcl {
class TApplication;
}

// Runs the whole program and gives its exit status. When given, onApplication sees the
// application object as soon as it exists, before any start-up step.
int RunProgram(int argc, char** argv, const std::function<void(vcl::TApplication&)>& onApplication = {});

// The refusal of displays with fewer than 256 colours: warning beep and box.
void ShowColorDepthMessage();
