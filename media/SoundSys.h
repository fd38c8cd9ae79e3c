#pragma once
// The sound system in its minimal form: the one TSoundSystem of the run, created at
// start-up and freed by its exit routine, and the alert sound as the system's beep.
class TSoundSystem {};

extern TSoundSystem* SoundSystem;

// Start-up: registers SoundSystemDone, then creates SoundSystem unless terminating.
void SoundSystemInit();
void SoundSystemDone();

void PlayAlertSound();
