#pragma once
// The course and student tables: their objects, opening and closing, and the table
// operations the rest of the program calls.
#include <cstdint>

#include "platform/vcl/MemoryStream.h"

// Spoken waves of the Audio table.
int32_t AudioCurrentWaveNum();
void AudioSeekWave(int32_t number);
// Sizes the stream to the current record's wave and copies the wave into it; the
// stream's position is left as it was.
void AudioReadWave(vcl::TMemoryStream& stream);
void LoadAudioWave(int32_t number, vcl::TMemoryStream& stream);
