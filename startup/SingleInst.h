#pragma once
// Command-line switches and, in SCOLAR32, the single instance: only the copy that
// obtained the named mutex reads the switches; its exit routine releases the mutex
// and empties the path strings.
#include <memory>
#include <string>

#ifndef SCOLAR16
#include "platform/instance/NamedMutex.h"
#endif

// "PROOFREAD": the caption's prefix and solutions viewable before answering.
extern bool ProofReadMode;

#ifndef SCOLAR16
// "SLOWER": the video window plays the alternative file where one exists.
extern bool SlowerVideo;
// The course title followed by the family's first catalogue number: "Voltaine40716-1".
extern const std::string InstanceMutexName;
// How long a second copy waits for the first to end.
constexpr int InstanceWaitMs = 6000;
extern std::unique_ptr<instance::TNamedMutex> InstanceMutex;
#endif

// The unit's start-up step.
void SingleInstanceInit();
void ParseSwitches();
#ifndef SCOLAR16
// The exit routine.
void SingleInstanceExit();
#endif
