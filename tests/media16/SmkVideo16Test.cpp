// The 16-bit build's video window: the "16" file whenever it exists, and the sound
// library's pauses only while the no-sound switch is off.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "media/MssWrap.h"
#include "media/SmkVideo.h"
#include "platform/mss/Mss.h"
#include "tools/smkwriter/SmackerWriter.h"

namespace {

smkwriter::Movie FlatMovie(int width) {
  smkwriter::Movie movie;
  movie.width = width;
  movie.height = 16;
  movie.frames.resize(2);
  for (smkwriter::Frame& frame : movie.frames) frame.pixels.assign(std::size_t(width * 16), 1);
  return movie;
}

TEST(VideoWindow16, PlaysTheSixteenFileWheneverItExistsAndPausesOnlyWithSound) {
  // Waits for frames move the video's clock on at once.
  std::chrono::microseconds now{0};
  smacker::SmackUseClock([&] { return now; }, [&](std::chrono::microseconds time) { now += time; });
  QTemporaryDir folder;
  const std::filesystem::path wanted = folder.path().toStdString() + "/D3C1int.SMK";
  smkwriter::WriteSmacker(wanted, FlatMovie(48));
  std::chrono::microseconds paused{0};
  mss::SetDelayWait([&](std::chrono::microseconds pause) { paused += pause; });
  TVideoForm* form = vcl::NewForm<TVideoForm>();
  struct Case {
    bool noSound;
    bool slowerFile;
    std::uint32_t width;
  };
  for (const Case& c : {Case{true, false, 48}, Case{true, true, 32}, Case{false, true, 32}}) {
    SCOPED_TRACE(testing::Message() << "no sound " << c.noSound << ", 16 file " << c.slowerFile);
    if (c.slowerFile) smkwriter::WriteSmacker(folder.path().toStdString() + "/16C1int.SMK", FlatMovie(32));
    NoSound = c.noSound;
    paused = std::chrono::microseconds(0);
    form->PlayVideo(wanted.string(), 100);
    ASSERT_NE(form->Smack, nullptr);
    EXPECT_EQ(form->Smack->Width, c.width);
    // Four pauses of ten of the library's intervals with sound, none without.
    EXPECT_EQ(paused, (c.noSound ? 0 : 40) * mss::DelayInterval);
    form->Close();
  }
  NoSound = false;
  delete form;
  smacker::SmackUseClock(nullptr);
  mss::SetDelayWait(nullptr);
}

}  // namespace
