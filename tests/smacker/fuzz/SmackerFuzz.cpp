// Opens any bytes as a video and plays them to the end twice, as the video window
// does: open, buffer, every frame with its changed rectangles, rewind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/smacker/Smacker.h"

using namespace smacker;

namespace {

void PlayThrough(Smack* smk) {
  for (;;) {
    SmackDoFrame(smk);
    while (SmackToBufferRect(smk, 0)) {
    }
    if (smk->FrameNum + 1 >= smk->Frames) return;
    SmackNextFrame(smk);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("smacker-fuzz-" + std::to_string(getpid()));
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  for (std::uint32_t flags : {SmackAllTracks | SmackLoadExtra, SmackTrack(0)}) {
    Smack* smk = SmackOpen(file.string(), flags, -1);
    if (!smk) continue;
    SmackBuf* buffer = SmackBufferOpen(nullptr, 0, smk->Width, smk->Height, 0, 0);
    SmackToBuffer(smk, 0, 0, buffer->Pitch, buffer->Height, buffer->Buffer, 0);
    PlayThrough(smk);
    SmackGoto(smk, 0);
    PlayThrough(smk);
    SmackBufferClose(buffer);
    SmackClose(smk);
  }
  return 0;
}
