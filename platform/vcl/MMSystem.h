#pragma once
// The system's own sound call: plays a WAV file image on a device of its own, apart
// from the sound library's driver. Does nothing when there is no sound device.
#include <cstdint>
#include <span>

namespace vcl {

enum : unsigned { SND_ASYNC = 0x1, SND_NODEFAULT = 0x2, SND_MEMORY = 0x4, SND_NOSTOP = 0x10 };

// The image is always in memory (SND_MEMORY) and played without waiting; with
// SND_NOSTOP nothing plays while a sound started here is still playing, otherwise
// that sound is cut off. True when the sound started.
bool sndPlaySound(std::span<const std::uint8_t> image, unsigned flags);

}  // namespace vcl
