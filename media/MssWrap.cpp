#include "media/MssWrap.h"

#include <QString>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/vcl/Application.h"
#include "startup/MsgPump.h"
#ifdef SCOLAR16
#include "platform/profile/IniFiles.h"
#endif

namespace {

constexpr std::uint32_t OutputRate = 11025;
constexpr int OutputBits = 16;
constexpr int OutputChannels = 1;
constexpr int FullVolume = 127;
constexpr std::uint32_t DriverPreference = 15;
constexpr char BusyDevice[] = "WAVEOUTOPEN() FAILED";
#ifdef SCOLAR16
constexpr int StartTries = 75000;
#else
constexpr int StartTries = 100000;
constexpr auto RestartPause = std::chrono::milliseconds(990);
#endif

// The library's error text in capitals, changed in its own buffer.
const char* LastErrorInCapitals() {
  char* text = mss::AIL_last_error();
  for (char* c = text; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  return text;
}

bool DeviceBusy() { return std::strncmp(LastErrorInCapitals(), BusyDevice, sizeof BusyDevice - 1) == 0; }

void ShowLibraryError(const char* title) {
  if (vcl::Application) vcl::Application->MessageBox(QString::fromLocal8Bit(mss::AIL_last_error()), title);
}

}  // namespace

#ifdef SCOLAR16
bool NoSound = false;

// A Boolean of the profile as Windows reads it: an integer, true when not 0.
void ReadNoSoundSwitch() {
  const profile::TIniFile profile("KvrFixer.INI", 256);
  const std::string value = profile.ReadString("Quellar132", "QuellarNoSound", "0");
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  NoSound = error == std::errc() && end == value.data() + value.size() && number != 0;
}
#endif

TMssWrapper::TMssWrapper() {
#ifdef SCOLAR16
  if (NoSound) return;
#else
  mss::AIL_startup();
  mss::AIL_set_preference(DriverPreference, 1);
#endif
  if (Start()) {
    started_ = true;
    restartState_ = 1;
    return;
  }
  ShowLibraryError("Unable to Initialize Sound System");
  if (vcl::Application) vcl::Application->Terminate();
}

TMssWrapper::~TMssWrapper() {
  restartState_ = 0;
  if (!started_) return;
  started_ = false;
  mss::AIL_quick_shutdown();
  mss::AIL_shutdown();
}

mss::HDIGDRIVER TMssWrapper::DriverHandle() const {
  if (!started_) return 0;
  mss::HDIGDRIVER driver = 0;
  mss::AIL_quick_handles(&driver, nullptr);
  return driver;
}

bool TMssWrapper::Start() {
  bool running = false;
  for (int tries = 0; tries < StartTries;) {
    ++tries;
    running = mss::AIL_quick_startup(1, 0, OutputRate, OutputBits, OutputChannels) != 0;
    if (running || !DeviceBusy()) break;
    PumpMessages();
  }
  return running;
}

#ifndef SCOLAR16
void TMssWrapper::Restart() {
  if (!started_ || restartState_ != 1) return;
  restartState_ = 0;
  started_ = false;
  mss::AIL_quick_shutdown();
  mss::AIL_shutdown();
  std::this_thread::sleep_for(RestartPause);
  mss::AIL_startup();
  mss::AIL_set_preference(DriverPreference, 0);
  if (Start()) {
    started_ = true;
    restartState_ = 2;
  } else {
    ShowRestartError();
  }
}

void TMssWrapper::ShowRestartError() { ShowLibraryError("Sound System Error"); }
#endif

TSoundSample::TSoundSample(std::uint8_t id, TMssWrapper* wrapper, TSampleDoneEvent onDone)
    : id_(id), onDone_(std::move(onDone)), wrapper_(wrapper) {
  AllocateHandle();
}

TSoundSample::~TSoundSample() {
  ReleaseHandle();
  if (onDone_) {
    const TSampleDoneEvent done = std::move(onDone_);
    onDone_ = nullptr;
    done(id_);
  }
  wrapper_ = nullptr;
}

void TSoundSample::AllocateHandle() {
  if (!wrapper_ || !wrapper_->Started()) return;
  const mss::HSAMPLE handle = mss::AIL_allocate_sample_handle(wrapper_->DriverHandle());
  if (handle == 0) return;
  handle_ = handle;
  mss::AIL_init_sample(handle_);
  mss::AIL_set_sample_volume(handle_, FullVolume);
}

void TSoundSample::ReleaseHandle() {
  if (handle_ == 0) return;
  mss::AIL_release_sample_handle(handle_);
  handle_ = 0;
  loaded_ = false;
}

void TSoundSample::MarkLoaded() {
  mss::AIL_set_sample_volume(handle_, FullVolume);
  loaded_ = true;
}

void TSoundSample::Start() {
  if (loaded_) mss::AIL_start_sample(handle_);
}

void TSoundSample::Stop() {
  if (loaded_) mss::AIL_end_sample(handle_);
}

int TSoundSample::GetVolume() const { return handle_ == 0 ? 0 : mss::AIL_sample_volume(handle_); }

void TSoundSample::SetVolume(int volume) {
  if (handle_ != 0) mss::AIL_set_sample_volume(handle_, volume);
}

void TSoundSample::SetLoopCount(int count) {
  if (handle_ != 0) mss::AIL_set_sample_loop_count(handle_, count);
}

TMemorySample::~TMemorySample() {
  ReleaseHandle();
  image_ = {};
}

void TMemorySample::SetImage(std::span<const std::uint8_t> image) {
  image_ = image;
  Load();
}

void TMemorySample::Load() {
  if (!image_.empty() && mss::AIL_set_sample_file(Handle(), image_, 0) != 0) MarkLoaded();
}

TMemStreamSample::TMemStreamSample(std::uint8_t id, TMssWrapper* wrapper, TSampleDoneEvent onDone)
    : TSoundSample(id, wrapper, std::move(onDone)), stream_(std::make_unique<vcl::TMemoryStream>()) {}

TMemStreamSample::~TMemStreamSample() {
  ReleaseHandle();
  stream_.reset();
}

void TMemStreamSample::Load() {
  if (!stream_ || stream_->Size() <= 0) return;
  Rewind();
  if (mss::AIL_set_sample_file(Handle(), stream_->Bytes(), 0) != 0) MarkLoaded();
}

void TMemStreamSample::Rewind() { stream_->SetPosition(0); }
