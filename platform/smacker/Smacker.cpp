#include "platform/smacker/Smacker.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <thread>

#include "platform/gdi/Canvas.h"
#include "platform/mss/StreamVoice.h"
#include "platform/smacker/SmackDecoder.h"
#include "platform/smacker/SmackFormat.h"

namespace smacker {
namespace {

using Microseconds = std::chrono::microseconds;

constexpr int kBlock = format::BlockSide;
constexpr std::uint32_t kTrackShift = 13;

mss::HDIGDRIVER& SoundDriver() {
  static mss::HDIGDRIVER driver = 0;
  return driver;
}

// While a frame is not due, waiting gives the processor back in slices this short,
// so that the caller handles window messages in between without a delay anyone sees.
constexpr Microseconds kWaitSlice{2000};

struct TestClock {
  std::function<Microseconds()> now;
  std::function<void(Microseconds)> sleep;
};

TestClock& Clock() {
  static TestClock clock;
  return clock;
}

Microseconds Now() {
  if (Clock().now) return Clock().now();
  return std::chrono::duration_cast<Microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

void Sleep(Microseconds time) {
  if (Clock().sleep)
    Clock().sleep(time);
  else if (!Clock().now)
    std::this_thread::sleep_for(time);
}

Microseconds FramePeriod(std::int32_t frameRate) {
  if (frameRate > 0) return Microseconds(std::int64_t(frameRate) * 1000);
  if (frameRate < 0) return Microseconds(-std::int64_t(frameRate) * 10);
  return Microseconds(100000);
}

int Distance(const std::uint8_t* a, const std::uint8_t* b) {
  const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
  return dr * dr + dg * dg + db * db;
}

// The 4x4 blocks that differ, gathered into rectangles: runs along a row of blocks,
// joined with the same run of the row above.
std::vector<SmackRect> ChangedRects(const std::vector<std::uint8_t>& before,
                                    const std::vector<std::uint8_t>& after, int width,
                                    int height) {
  auto blockChanged = [&](int bx, int by) {
    for (int y = by * kBlock; y < std::min(height, (by + 1) * kBlock); ++y)
      for (int x = bx * kBlock; x < std::min(width, (bx + 1) * kBlock); ++x)
        if (before[std::size_t(y * width + x)] != after[std::size_t(y * width + x)])
          return true;
    return false;
  };
  std::vector<SmackRect> rects;
  const int bw = (width + kBlock - 1) / kBlock, bh = (height + kBlock - 1) / kBlock;
  for (int by = 0; by < bh; ++by) {
    for (int bx = 0; bx < bw;) {
      if (!blockChanged(bx, by)) {
        ++bx;
        continue;
      }
      int end = bx + 1;
      while (end < bw && blockChanged(end, by)) ++end;
      const int x = bx * kBlock, y = by * kBlock;
      const int w = std::min(width, end * kBlock) - x, h = std::min(height, y + kBlock) - y;
      auto above = std::find_if(rects.begin(), rects.end(), [&](const SmackRect& r) {
        return r.x == x && r.w == w && r.y + r.h == y;
      });
      if (above != rects.end())
        above->h += h;
      else
        rects.push_back({x, y, w, h});
      bx = end;
    }
  }
  return rects;
}

}  // namespace

// What an open video keeps between the calls.
class SmackPlayer {
 public:
  struct Destination {
    std::uint32_t left = 0, top = 0, pitch = 0, height = 0;
    std::uint8_t* memory = nullptr;
    bool reversed = false;
  };

  std::unique_ptr<SmackDecoder> decoder;
  std::unique_ptr<mss::TStreamVoice> sound;
  Microseconds period{};

  SmackFrameData current;  // the frame FrameNum names
  bool currentValid = false;
  bool soundQueued = false;
  bool forcePalette = true;
  SmackPalette lastReadPalette{};

  std::vector<std::uint8_t> shown;  // the pixels of the frame shown last
  SmackPalette shownPalette{};
  bool wholePicture = true;
  std::vector<SmackRect> rects;
  std::size_t nextRect = 0;

  Destination destination;
  std::vector<std::uint8_t> remapTarget;  // red, green, blue per entry
  std::array<std::uint8_t, 256> remap{};
  SmackPalette remapFrom{};
  bool remapReady = false;

  // The video's time line runs from its first frame, frame n due at n periods. While
  // the sound plays, its play position is the time; otherwise the clock runs on from
  // the last time known (clockStart at clockFrom).
  Microseconds clockStart{}, clockFrom{};
  // Where on the time line the sound pushed since the last jump begins, and the
  // samples of the frames before the current one and of the current one.
  Microseconds soundOrigin{};
  std::uint64_t samplesBefore = 0, samplesOfCurrent = 0;

  Microseconds DueTime(std::uint32_t frame) const { return period * std::int64_t(frame); }

  void Anchor(std::uint32_t frame) {
    clockStart = Now();
    clockFrom = DueTime(frame);
  }

  std::optional<Microseconds> SoundTime() const {
    if (!sound) return std::nullopt;
    const std::optional<Microseconds> played = sound->PlayedTime();
    if (!played) return std::nullopt;
    return soundOrigin + *played;
  }

  Microseconds TimeNow() {
    if (const std::optional<Microseconds> heard = SoundTime()) {
      clockStart = Now();
      clockFrom = *heard;
      return *heard;
    }
    return clockFrom + (Now() - clockStart);
  }

  Microseconds SamplesTime(std::uint64_t samples) const {
    const auto perSecond = std::uint64_t(decoder->SoundRate()) * std::uint64_t(decoder->SoundChannels());
    return perSecond ? Microseconds(std::int64_t(samples * 1000000 / perSecond)) : Microseconds(0);
  }

  void FlushSound() {
    if (sound) sound->Flush();
  }

  // Damaged or cut short: on to the last frame number, with nothing more to show and
  // no wait for it; the sound read so far plays to its end.
  void StopShowing(Smack& smk) {
    currentValid = false;
    smk.FrameNum = smk.Frames - 1;
    smk.NewPalette = 0;
    Anchor(smk.FrameNum);
    FlushSound();
  }

  // Reads the frame that FrameNum now names.
  void ReadCurrent(Smack& smk) {
    soundQueued = false;
    samplesBefore += samplesOfCurrent;
    currentValid = decoder->ReadFrame(current);
    samplesOfCurrent = currentValid ? current.sound.size() : 0;
    if (!currentValid) {
      StopShowing(smk);
      return;
    }
    smk.Palette = current.palette;
    smk.NewPalette = forcePalette || current.palette != lastReadPalette;
    lastReadPalette = current.palette;
    forcePalette = false;
  }

  std::uint8_t Mapped(std::uint8_t pixel) const {
    return remapTarget.empty() ? pixel : remap[pixel];
  }

  void UpdateRemap() {
    if (remapTarget.empty() || (remapReady && remapFrom == current.palette)) return;
    const std::size_t count = remapTarget.size() / 3;
    for (int i = 0; i < 256; ++i) {
      const std::uint8_t* colour = &current.palette[std::size_t(3 * i)];
      std::size_t best = 0;
      for (std::size_t j = 1; j < count; ++j)
        if (Distance(colour, &remapTarget[3 * j]) < Distance(colour, &remapTarget[3 * best]))
          best = j;
      remap[std::size_t(i)] = std::uint8_t(best);
    }
    remapFrom = current.palette;
    remapReady = true;
    wholePicture = true;
  }

  void CopyToDestination(const Smack& smk) {
    const Destination& d = destination;
    if (!d.memory) return;
    for (std::uint32_t y = 0; y < smk.Height && d.top + y < d.height; ++y) {
      const std::uint32_t row = d.reversed ? d.height - 1 - (d.top + y) : d.top + y;
      std::uint8_t* out = d.memory + std::size_t(row) * d.pitch;
      const std::uint8_t* in = current.pixels.data() + std::size_t(y) * smk.Width;
      for (std::uint32_t x = 0; x < smk.Width && d.left + x < d.pitch; ++x)
        out[d.left + x] = Mapped(in[x]);
    }
  }

  void ListChangedRects(const Smack& smk) {
    const int width = int(smk.Width), height = int(smk.Height);
    if (wholePicture || shown.size() != current.pixels.size() ||
        shownPalette != current.palette)
      rects = {SmackRect{0, 0, width, height}};
    else
      rects = ChangedRects(shown, current.pixels, width, height);
    nextRect = 0;
    wholePicture = false;
    shown = current.pixels;
    shownPalette = current.palette;
  }

  void KeepPace(std::uint32_t frame) {
    // A late picture catches up with the sound; without sound, far behind (after a
    // pause) the frames count from now, without racing.
    if (SoundTime()) return;
    if (TimeNow() > DueTime(frame) + period) Anchor(frame);
  }
};

Smack::~Smack() = default;

Smack* SmackOpen(const std::string& fileName, std::uint32_t flags, std::int32_t) {
  auto decoder = SmackDecoder::Open(fileName, (flags >> kTrackShift) & 0x7F,
                                    (flags & SmackLoadExtra) != 0);
  if (!decoder) return nullptr;
  auto smk = std::make_unique<Smack>();
  const SmackFileHeader& header = decoder->Header();
  smk->Width = header.width;
  smk->Height = header.height;
  smk->Frames = header.frames;
  smk->FrameRate = header.frameRate;
  smk->player = std::make_unique<SmackPlayer>();
  SmackPlayer& player = *smk->player;
  player.period = FramePeriod(header.frameRate);
  player.decoder = std::move(decoder);
  player.ReadCurrent(*smk);
  if (!player.currentValid) return nullptr;
  if (player.decoder->SoundRate() > 0 && SoundDriver()) {
    player.sound = std::make_unique<mss::TStreamVoice>(
        SoundDriver(), player.decoder->SoundRate(), player.decoder->SoundChannels());
    if (!player.sound->Opened()) player.sound.reset();
  }
  player.Anchor(0);
  return smk.release();
}

void SmackClose(Smack* smk) { delete smk; }

std::uint32_t SmackWait(Smack* smk) {
  SmackPlayer& player = *smk->player;
  const Microseconds early = player.DueTime(smk->FrameNum) - player.TimeNow();
  if (early <= Microseconds(0)) return 0;
  Sleep(std::min(early, kWaitSlice));
  return player.TimeNow() < player.DueTime(smk->FrameNum) ? 1 : 0;
}

std::uint32_t SmackDoFrame(Smack* smk) {
  SmackPlayer& player = *smk->player;
  player.rects.clear();
  player.nextRect = 0;
  if (!player.currentValid) return 1;
  player.KeepPace(smk->FrameNum);
  player.UpdateRemap();
  player.CopyToDestination(*smk);
  player.ListChangedRects(*smk);
  if (player.sound && !player.soundQueued) {
    player.sound->Push(player.current.sound);
    if (smk->FrameNum + 1 >= smk->Frames) player.FlushSound();
  }
  player.soundQueued = true;
  smk->NewPalette = 0;
  return 0;
}

void SmackNextFrame(Smack* smk) {
  if (smk->FrameNum + 1 >= smk->Frames) return;
  ++smk->FrameNum;
  smk->player->ReadCurrent(*smk);
}

void SmackGoto(Smack* smk, std::uint32_t frame) {
  SmackPlayer& player = *smk->player;
  if (player.sound) player.sound->Clear();
  player.wholePicture = true;
  smk->FrameNum = 0;
  player.samplesBefore = player.samplesOfCurrent = 0;
  if (!player.decoder->Rewind()) {
    player.StopShowing(*smk);
    return;
  }
  player.ReadCurrent(*smk);
  while (player.currentValid && smk->FrameNum < frame && smk->FrameNum + 1 < smk->Frames) {
    ++smk->FrameNum;
    player.ReadCurrent(*smk);
  }
  if (player.currentValid) {
    smk->NewPalette = 1;
    player.Anchor(smk->FrameNum);
    player.soundOrigin = player.SamplesTime(player.samplesBefore);
  }
}

void SmackToBuffer(Smack* smk, std::uint32_t left, std::uint32_t top, std::uint32_t pitch,
                   std::uint32_t height, std::uint8_t* memory, std::uint32_t reversed) {
  smk->player->destination = {left, top, pitch, height, memory, reversed != 0};
  smk->player->wholePicture = true;
}

std::uint32_t SmackToBufferRect(Smack* smk, std::uint32_t) {
  SmackPlayer& player = *smk->player;
  if (player.nextRect >= player.rects.size()) return 0;
  SmackRect rect = player.rects[player.nextRect++];
  rect.x += std::int32_t(player.destination.left);
  rect.y += std::int32_t(player.destination.top);
  smk->LastRect = rect;
  return 1;
}

SmackBuf* SmackBufferOpen(gdi::TCanvas*, std::uint32_t blitType, std::uint32_t width,
                          std::uint32_t height, std::uint32_t zoomWidth,
                          std::uint32_t zoomHeight) {
  if (blitType != 0 || zoomWidth || zoomHeight || width == 0 || height == 0 ||
      width > SmackLargestSide || height > SmackLargestSide)
    return nullptr;
  auto* buffer = new SmackBuf;
  buffer->Width = width;
  buffer->Height = height;
  buffer->Pitch = (width + 3) / 4 * 4;
  buffer->memory.assign(std::size_t(buffer->Pitch) * height, 0);
  buffer->Buffer = buffer->memory.data();
  return buffer;
}

void SmackBufferClose(SmackBuf* buffer) { delete buffer; }

std::uint32_t SmackBufferBlit(SmackBuf* buffer, gdi::TCanvas* canvas, std::int32_t x,
                              std::int32_t y, std::int32_t sx, std::int32_t sy, std::int32_t w,
                              std::int32_t h) {
  QImage picture(buffer->Buffer, int(buffer->Width), int(buffer->Height), int(buffer->Pitch),
                 QImage::Format_Indexed8);
  QList<QRgb> colours(256);
  for (int i = 0; i < 256; ++i)
    colours[i] = qRgb(buffer->Palette[std::size_t(3 * i)], buffer->Palette[std::size_t(3 * i + 1)],
                      buffer->Palette[std::size_t(3 * i + 2)]);
  picture.setColorTable(colours);
  const QRect part = QRect(sx, sy, w, h).intersected(picture.rect());
  QPainter painter;
  if (!canvas || !canvas->Surface() || !painter.begin(canvas->Surface())) return 1;
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(x + part.x(), y + part.y()), picture, part);
  return 0;
}

void SmackBufferNewPalette(SmackBuf* buffer, const SmackPalette& palette,
                           std::uint32_t palType) {
  buffer->Palette = palette;
  buffer->PalType = palType;
  buffer->PalColorsInUse = 256;
  gdi::TLogPalette description;
  for (std::size_t i = 0; i < 256; ++i)
    description.palPalEntry.push_back({palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], 0});
  buffer->logicalPalette = gdi::CreatePalette(description);
  buffer->PalHandle = buffer->logicalPalette.get();
}

void SmackColorRemap(Smack* smk, const std::uint8_t* palette, std::uint32_t count,
                     std::uint32_t) {
  SmackPlayer& player = *smk->player;
  count = std::min<std::uint32_t>(count, 256);
  player.remapTarget.assign(palette, palette + 3 * std::size_t(palette ? count : 0));
  player.remapReady = false;
  player.wholePicture = true;
}

void SmackSoundOnOff(Smack* smk, std::uint32_t on) {
  if (smk->player->sound) smk->player->sound->SetPlaying(on != 0);
}

void SmackSoundUseMSS(mss::HDIGDRIVER driver) { SoundDriver() = driver; }

void SmackUseClock(std::function<Microseconds()> now, std::function<void(Microseconds)> sleep) {
  Clock() = {std::move(now), std::move(sleep)};
}

}  // namespace smacker
