#pragma once
// The video library's calls: open a Smacker file, pace its frames by the file's
// frame rate, decode them into an off-screen 8-bit buffer, tell which rectangles
// changed, copy the buffer onto a canvas, and play the file's sound.
//
// Frames are numbered from 0. SmackOpen reads frame 0; SmackDoFrame shows the current
// frame (into the buffer named by SmackToBuffer, and its sound to the voice), and
// SmackNextFrame reads the next one, so the new-palette flag and palette of a frame
// are known before it is shown. When a frame cannot be read (a file cut short or
// damaged) the video jumps to its last frame number and shows nothing more: players
// that stop at the last frame stop early.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Palette.h"
#include "platform/mss/Mss.h"

namespace gdi {
class TCanvas;
}

namespace smacker {

// SmackOpen flags: the sound tracks to play (only the first one present plays) and
// the request to read the whole file into memory at open.
constexpr std::uint32_t SmackTrack(int track) { return 0x2000u << track; }
constexpr std::uint32_t SmackAllTracks = 0xFE000;
constexpr std::uint32_t SmackLoadExtra = 0x100;
// Palette type of every palette here: 256 entries of red, green, blue, 8 bits each.
constexpr std::uint32_t SmackPalRGB = 0;

using SmackPalette = std::array<std::uint8_t, 768>;

struct SmackRect {
  std::int32_t x = 0, y = 0, w = 0, h = 0;
};

class SmackPlayer;

// An open video. Only the fields are for the caller; the rest is the library's.
struct Smack {
  std::uint32_t Width = 0, Height = 0;
  std::uint32_t Frames = 0;
  // As the file holds it: > 0 milliseconds per frame, < 0 units of 10 us, 0 means
  // 10 frames a second.
  std::int32_t FrameRate = 0;
  std::uint32_t FrameNum = 0;
  // Non-zero when the current frame brings a palette other than the last one.
  std::uint32_t NewPalette = 0;
  SmackPalette Palette{};
  std::uint32_t PalType = SmackPalRGB;
  // The rectangle SmackToBufferRect gave last, in buffer coordinates.
  SmackRect LastRect;

  std::unique_ptr<SmackPlayer> player;
  ~Smack();
};

// An off-screen buffer of 8-bit pixels with its palette, top row first.
struct SmackBuf {
  std::uint32_t Width = 0, Height = 0;
  std::uint32_t Pitch = 0;
  std::uint8_t* Buffer = nullptr;
  std::uint32_t Reversed = 0;     // rows bottom first; never for buffers made here
  std::uint32_t SurfaceType = 0;  // 8-bit indexed
  SmackPalette Palette{};
  std::uint32_t PalType = SmackPalRGB;
  std::uint32_t PalColorCount = 256;  // entries in Palette
  std::uint32_t PalColorsInUse = 0;   // entries the video may use; 0 until it has a palette
  // The palette as a logical palette to select and realise; none until it has one.
  gdi::HPALETTE PalHandle = nullptr;

  std::unique_ptr<gdi::TLogicalPalette> logicalPalette;

  std::vector<std::uint8_t> memory;
};

// Opens a Smacker file; nullptr when it is missing, not a Smacker file, its frames
// are wider or higher than 1024, or its first frame cannot be read. Frames counts
// the frames to show (a ring frame is not one of them); the height is the picture's
// as shown, twice the stored rows of a Y-doubled or Y-interlaced file. extraBuffer
// is the size of the read-ahead (-1 automatic).
Smack* SmackOpen(const std::string& fileName, std::uint32_t flags, std::int32_t extraBuffer);
void SmackClose(Smack* smk);

// Non-zero while the current frame's time has not come yet; the call then gives the
// processor back for a moment (at most a few milliseconds) before it returns. While
// the video's sound plays, its play position decides when a frame is due, so a
// picture held up catches up with the sound; otherwise the frame rate from the last
// frame shown does, counted afresh after a long pause.
std::uint32_t SmackWait(Smack* smk);
// Shows the current frame: pixels into the buffer, changed rectangles listed, sound
// queued. Returns 0, or non-zero when there was no frame to show.
std::uint32_t SmackDoFrame(Smack* smk);
void SmackNextFrame(Smack* smk);
// Makes `frame` the current frame; its showing reports the whole picture as changed.
void SmackGoto(Smack* smk, std::uint32_t frame);

// Where SmackDoFrame puts the picture: at (left, top) of `height` rows of `pitch`
// bytes; with `reversed` the first row in memory is the bottom one.
void SmackToBuffer(Smack* smk, std::uint32_t left, std::uint32_t top, std::uint32_t pitch,
                   std::uint32_t height, std::uint8_t* memory, std::uint32_t reversed);
// The next rectangle that the last SmackDoFrame changed, into LastRect: non-zero while
// there is one, then 0. `surfaceType` is the buffer's.
std::uint32_t SmackToBufferRect(Smack* smk, std::uint32_t surfaceType);

// A buffer for frames of width x height. Blit type 0 and no zoom (0, 0) are the
// only kinds; others give nullptr, as does an empty size or a side over 1024.
SmackBuf* SmackBufferOpen(gdi::TCanvas* canvas, std::uint32_t blitType, std::uint32_t width,
                          std::uint32_t height, std::uint32_t zoomWidth,
                          std::uint32_t zoomHeight);
void SmackBufferClose(SmackBuf* buffer);
// Copies the part (sx, sy, w, h) of the buffer, through its palette, to the canvas's
// surface with the buffer's top left corner at (x, y); the part is clipped to the
// buffer. 0 when copied; non-zero when the canvas has no surface to paint on.
std::uint32_t SmackBufferBlit(SmackBuf* buffer, gdi::TCanvas* canvas, std::int32_t x,
                              std::int32_t y, std::int32_t sx, std::int32_t sy, std::int32_t w,
                              std::int32_t h);
// The buffer takes the palette for its next blits and as its logical palette.
void SmackBufferNewPalette(SmackBuf* buffer, const SmackPalette& palette,
                           std::uint32_t palType);
// From now on frames reach the buffer as indices into the first `count` entries
// (red, green, blue) of `palette`: each colour of the video becomes the nearest one.
void SmackColorRemap(Smack* smk, const std::uint8_t* palette, std::uint32_t count,
                     std::uint32_t palType);

// The sound library's driver that videos opened from now on play their sound
// through, on a streaming voice of their own; 0 for none.
void SmackSoundUseMSS(mss::HDIGDRIVER driver);
// Switches the video's sound on (non-zero) or off; what is queued waits.
void SmackSoundOnOff(Smack* smk, std::uint32_t on);

// The clock that paces frames without sound: the steady clock, unless a test sets
// its own; `sleep` then stands for the waits (none when not given).
void SmackUseClock(std::function<std::chrono::microseconds()> now,
                   std::function<void(std::chrono::microseconds)> sleep = nullptr);

}  // namespace smacker
