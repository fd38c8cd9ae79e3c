#include "tests/soundsupport/SoundTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/vcl/Application.h"

namespace soundtest {

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutId(std::vector<std::uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

}  // namespace

std::vector<std::uint8_t> WaveImage(std::span<const std::int16_t> samples, int rate, int channels) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> image;
  PutId(image, "RIFF");
  Put(image, 36 + dataBytes, 4);
  PutId(image, "WAVE");
  PutId(image, "fmt ");
  Put(image, 16, 4);
  Put(image, 1, 2);
  Put(image, static_cast<std::uint32_t>(channels), 2);
  Put(image, static_cast<std::uint32_t>(rate), 4);
  Put(image, static_cast<std::uint32_t>(rate * channels * 2), 4);
  Put(image, static_cast<std::uint32_t>(channels * 2), 2);
  Put(image, 16, 2);
  PutId(image, "data");
  Put(image, dataBytes, 4);
  for (std::int16_t s : samples) Put(image, static_cast<std::uint16_t>(s), 2);
  return image;
}

std::vector<std::int16_t> Scaled(const std::vector<std::int16_t>& samples, int volume) {
  std::vector<std::int16_t> scaled;
  for (std::int16_t s : samples) scaled.push_back(static_cast<std::int16_t>(s * volume / 127));
  return scaled;
}

std::vector<std::int16_t> Constant(std::size_t count, std::int16_t value) { return std::vector<std::int16_t>(count, value); }

std::vector<std::int16_t> Ramp(std::size_t count, std::int16_t first, std::int16_t step) {
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(first + static_cast<int>(i) * step);
  return samples;
}

DiskCapture::DiskCapture()
    : file_(std::filesystem::temp_directory_path() / ("scolar-sound-" + std::to_string(getpid()) + ".raw")) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  // About nine times faster than real time for the 512-frame buffers of 11025 Hz.
  setenv("SDL_DISKAUDIODELAY", "5", 1);
  Reset();
}

DiskCapture::~DiskCapture() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::error_code ignored;
  std::filesystem::remove(file_, ignored);
}

std::vector<std::uint8_t> DiskCapture::Bytes() const {
  std::ifstream in(file_, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::int16_t> DiskCapture::Samples() const {
  const auto bytes = Bytes();
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return samples;
}

void DiskCapture::Reset() const {
  std::error_code ignored;
  std::filesystem::remove(file_, ignored);
}

std::vector<std::vector<std::int16_t>> Bursts(const std::vector<std::int16_t>& samples, std::size_t gap) {
  std::vector<std::vector<std::int16_t>> bursts;
  std::size_t zeros = gap;
  for (std::int16_t s : samples) {
    if (s == 0) {
      ++zeros;
      if (zeros < gap && !bursts.empty()) bursts.back().push_back(s);
      continue;
    }
    if (zeros >= gap) bursts.emplace_back();
    zeros = 0;
    bursts.back().push_back(s);
  }
  // A burst ends in its last sound, not in the zeros that follow it.
  for (auto& burst : bursts)
    while (!burst.empty() && burst.back() == 0) burst.pop_back();
  return bursts;
}

bool WaitForBursts(const DiskCapture& capture, std::size_t count, int timeoutMs) {
  constexpr std::size_t gap = 200;
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    const std::vector<std::int16_t> samples = capture.Samples();
    const auto sound = std::find_if(samples.rbegin(), samples.rend(), [](std::int16_t s) { return s != 0; });
    const bool quiet = std::size_t(sound - samples.rbegin()) >= gap;
    if (quiet && Bursts(samples, gap).size() >= count) return true;
    if (timer.elapsed() >= timeoutMs) return false;
    Wait(10);
  }
}

class MessageBoxes::Connection : public QObject {
 public:
  explicit Connection(std::vector<std::pair<QString, QString>>& shown) {
    connect(vcl::Application, &vcl::TApplication::messageBoxShown, this,
            [&shown](const QString& caption, const QString& text) {
              shown.emplace_back(caption, text);
              QTimer::singleShot(0, [] {
                if (QWidget* box = QApplication::activeModalWidget()) box->close();
              });
            });
  }
};

MessageBoxes::MessageBoxes() : connection_(new Connection(Shown)) {}
MessageBoxes::~MessageBoxes() { delete connection_; }

void Wait(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents();
  }
}

}  // namespace soundtest
