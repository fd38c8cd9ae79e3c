// How fast videos are written and played: a frame of the video window's largest
// picture (480 x 360) must be shown well within a frame time of 66 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <filesystem>

#include "platform/gdi/Canvas.h"
#include "platform/smacker/Smacker.h"
#include "tools/smkwriter/SmackerWriter.h"

namespace {

constexpr int kWidth = 480, kHeight = 360, kFrames = 30;

// A gradient background with a band of noise that moves down the picture.
smkwriter::Movie BenchMovie() {
  smkwriter::Movie movie;
  movie.width = kWidth;
  movie.height = kHeight;
  movie.frameRate = -6667;
  std::uint32_t seed = 1;
  for (int f = 0; f < kFrames; ++f) {
    smkwriter::Frame frame;
    frame.pixels.resize(std::size_t(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const bool band = y >= f * 8 && y < f * 8 + 40;
        frame.pixels[std::size_t(y * kWidth + x)] =
            band ? std::uint8_t(seed >> 24) : std::uint8_t(y * 255 / kHeight);
      }
    for (int i = 0; i < 256; ++i)
      frame.palette[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(i / 2), std::uint8_t(255 - i)};
    movie.frames.push_back(std::move(frame));
  }
  return movie;
}

void EncodeMovie(benchmark::State& state) {
  const smkwriter::Movie movie = BenchMovie();
  for (auto _ : state) benchmark::DoNotOptimize(smkwriter::EncodeSmacker(movie));
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(EncodeMovie)->Unit(benchmark::kMillisecond);

// Decoding, the changed rectangles and their blits, as the frame loop does them.
void PlayFrame(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "bench-smacker.smk";
  smkwriter::WriteSmacker(file, BenchMovie());
  smacker::Smack* smk = smacker::SmackOpen(file.string(), 0xFE100, -1);
  smacker::SmackBuf* buffer = smacker::SmackBufferOpen(nullptr, 0, kWidth, kHeight, 0, 0);
  smacker::SmackToBuffer(smk, 0, 0, buffer->Pitch, buffer->Height, buffer->Buffer, 0);
  smacker::SmackBufferNewPalette(buffer, smk->Palette, smk->PalType);
  QImage screen(640, 480, QImage::Format_RGB32);
  gdi::TCanvas canvas(&screen);
  for (auto _ : state) {
    smacker::SmackDoFrame(smk);
    while (smacker::SmackToBufferRect(smk, buffer->SurfaceType)) {
      const smacker::SmackRect& r = smk->LastRect;
      smacker::SmackBufferBlit(buffer, &canvas, 80, 60, r.x, r.y, r.w, r.h);
    }
    if (smk->FrameNum + 1 < smk->Frames)
      smacker::SmackNextFrame(smk);
    else
      smacker::SmackGoto(smk, 0);
  }
  state.SetItemsProcessed(state.iterations());
  smacker::SmackBufferClose(buffer);
  smacker::SmackClose(smk);
  std::filesystem::remove(file);
}
BENCHMARK(PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
