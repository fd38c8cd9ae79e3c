#pragma once
#include <QString>
#include <cstdint>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

namespace soundtest {

// The samples as the device gets them at the given volume.
std::vector<std::int16_t> Scaled(const std::vector<std::int16_t>& samples, int volume);
// A PCM WAV file image of 16-bit samples.
std::vector<std::uint8_t> WaveImage(std::span<const std::int16_t> samples, int rate = 11025, int channels = 1);
// The same number of 16-bit samples, each of the given value.
std::vector<std::int16_t> Constant(std::size_t count, std::int16_t value);
// count samples rising by step from first.
std::vector<std::int16_t> Ramp(std::size_t count, std::int16_t first, std::int16_t step);

// Sends the sound of every SDL audio device opened while it lives into a file of its
// own (SDL's disk driver, faster than real time), and gives back what reached it
// once the device is closed. On destruction the dummy driver is back.
class DiskCapture {
 public:
  DiskCapture();
  ~DiskCapture();
  DiskCapture(const DiskCapture&) = delete;
  DiskCapture& operator=(const DiskCapture&) = delete;

  // What the last device opened was given, read after it was closed: its bytes, or
  // its 16-bit samples.
  std::vector<std::uint8_t> Bytes() const;
  std::vector<std::int16_t> Samples() const;
  // Forgets what was captured so far.
  void Reset() const;

 private:
  std::filesystem::path file_;
};

// The sounds among the samples: runs apart from each other by at least gap zeros.
std::vector<std::vector<std::int16_t>> Bursts(const std::vector<std::int16_t>& samples, std::size_t gap = 200);

// Waits while the application handles its messages until the device has been given
// that many sounds and silence after the last (at most timeoutMs): a sound played
// next cannot run into them. False when the time ran out.
bool WaitForBursts(const DiskCapture& capture, std::size_t count, int timeoutMs = 10000);

// Closes every message box of the application as soon as it shows and keeps its
// caption and text.
class MessageBoxes {
 public:
  MessageBoxes();
  ~MessageBoxes();
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;

  std::vector<std::pair<QString, QString>> Shown;

 private:
  class Connection;
  Connection* connection_;
};

// Waits for the given time while the application handles its messages.
void Wait(int milliseconds);

}  // namespace soundtest
