// The video window playing small files of the project's Smacker writer. Time is the
// video layer's test clock: every wait for a frame moves it on, so a video plays at
// once; a button can be pressed, as a user would, in the message pump after the video
// has come to a given frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "media/SmkVideo.h"
#include "media/SoundSys.h"
#include "platform/gdi/Palette.h"
#include "platform/mss/WaveFile.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "startup/ColorDepth.h"
#include "startup/SingleInst.h"
#include "tests/controls/Pixels.h"
#include "tests/soundsupport/SoundTest.h"
#include "tests/support/ControlTable.h"
#include "tools/smkwriter/SmackerWriter.h"

using namespace std::chrono;

namespace {

// Frames of 4 x 4 blocks, each frame's number in its top-left block's colour, on a
// palette of distinct colours.
smkwriter::Movie NumberedMovie(int width, int height, int frames, std::int32_t frameRate) {
  smkwriter::Movie movie;
  movie.width = width;
  movie.height = height;
  movie.frameRate = frameRate;
  for (int f = 0; f < frames; ++f) {
    smkwriter::Frame frame;
    frame.pixels.assign(std::size_t(width * height), 200);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) frame.pixels[std::size_t(y * width + x)] = std::uint8_t(f % 200);
    for (int i = 0; i < 256; ++i) frame.palette[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(i / 2), 100};
    frame.palette[200] = {0, 0, 252};
    movie.frames.push_back(std::move(frame));
  }
  return movie;
}

// The colour frame f shows in its top-left block.
gdi::TColor FrameColour(int f) {
  return gdi::TColor(std::uint32_t(smkwriter::StoredLevel(100)) << 16 | std::uint32_t(smkwriter::StoredLevel(std::uint8_t(f / 2))) << 8 |
                     smkwriter::StoredLevel(std::uint8_t(f)));
}

class VideoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    vcl::Screen().SetFacts({1024, 768, 32, 1, 96, true});
    smacker::SmackUseClock([this] { return now; },
                           [this](microseconds time) {
                             now += time;
                             if (form && form->Smack) OnWait(form->Smack->FrameNum);
                           });
    form = vcl::NewForm<TVideoForm>();
    // At each message pump: a press planned for the frame the video has come to.
    QObject::connect(&pressTimer, &QTimer::timeout, [this] {
      if (!form->Smack || presses.empty() || presses.begin()->first > form->Smack->FrameNum) return;
      QWidget* target = presses.begin()->second;
      presses.erase(presses.begin());
      QTest::mouseClick(target, Qt::LeftButton);
    });
    pressTimer.start(0);
  }
  void TearDown() override {
    delete form;
    form = nullptr;
    smacker::SmackUseClock(nullptr);
    vcl::Screen().ResetFacts();
    SlowerVideo = false;
  }

  std::string Write(const std::string& name, const smkwriter::Movie& movie) {
    const std::filesystem::path file = folder / name;
    smkwriter::WriteSmacker(file, movie);
    return file.string();
  }

  // Each frame waited for once, in order.
  void OnWait(std::uint32_t frame) {
    if (waitedFor.empty() || waitedFor.back() != frame) waitedFor.push_back(frame);
  }

  // What the window shows at the top-left corner of the picture.
  gdi::TColor Shown() {
    const QImage image = Snapshot(*form);
    return At(image, form->FrameX + 1, form->FrameY + 1);
  }

  QTemporaryDir temporary;
  std::filesystem::path folder = temporary.path().toStdString();
  microseconds now{1000000};
  TVideoForm* form = nullptr;
  std::vector<std::uint32_t> waitedFor;
  // Buttons pressed once the video has come to a frame.
  std::map<std::uint32_t, QWidget*> presses;
  QTimer pressTimer;
};

std::vector<std::uint32_t> Frames(std::uint32_t first, std::uint32_t last) {
  std::vector<std::uint32_t> frames;
  for (std::uint32_t f = first; f <= last; ++f) frames.push_back(f);
  return frames;
}

// The buttons with their captions, hints and the tags the handlers tell them apart by;
// Play answers Enter, Exit Esc.
TEST_F(VideoWindow, HoldsItsButtonsWithTheirTextsAndTags) {
  EXPECT_EQ(form->Caption(), "Video Player");
  EXPECT_EQ(ControlTableDifferences(*form, {{"BtnPlay", "vcl::TBitBtn", "Play", "Play", 1},
                                            {"BtnPause", "vcl::TBitBtn", "Pause", "Pause", 2},
                                            {"BtnStop", "vcl::TBitBtn", "Stop", "Stop", 4},
                                            {"BtnRewind", "vcl::TBitBtn", "Rewind", "Rewind", 3},
                                            {"BtnExit", "vcl::TBitBtn", "E&xit", "Return to the previous screen...", 5},
                                            {"SmkProgBar", "raize::TRzProgressBar"}}),
            "");
  EXPECT_TRUE(form->BtnPlay->Default());
  EXPECT_TRUE(form->BtnExit->Cancel());
  for (const char* kind : {"Play", "Pause", "Stop", "Rewind", "Exit"}) {
    const auto* button = form->findChild<vcl::TBitBtn*>(QString("Btn") + kind);
    EXPECT_EQ(button->Font().Name(), "Arial") << kind;
    EXPECT_EQ(button->Font().Color(), gdi::clBlack) << kind;
  }
}

TEST_F(VideoWindow, IsSizedAndLaidOutForEachResolutionClass) {
  struct Case {
    int resolutionClass, width, height;
  };
  for (const Case& c : {Case{0, 640, 480}, Case{1, 800, 600}, Case{2, 1024, 768}}) {
    SCOPED_TRACE(c.resolutionClass);
    form->SizeForResolution(c.resolutionClass);
    EXPECT_EQ(form->Width(), c.width);
    EXPECT_EQ(form->Height(), c.height);
    EXPECT_EQ(form->Left(), (1024 - c.width) / 2);
    EXPECT_EQ(form->Top(), (768 - c.height) / 2);
    const int x0 = (form->ClientWidth() - 583) / 2, y0 = (form->ClientHeight() - 435) / 2;
    EXPECT_EQ(form->OriginX, x0);
    EXPECT_EQ(form->OriginY, y0);

    // A full-size frame fills the picture area: its border starts at the bar's left.
    form->LayoutForFrame(480, 360);
    EXPECT_EQ(form->SmkProgBar->geometry(), QRect(x0 + 70, y0 + 402, 515, 36));
    EXPECT_EQ(form->VideoBorder->geometry(), QRect(x0 + 70, y0, 515, 395));
    EXPECT_EQ(form->FrameX, x0 + 87);
    EXPECT_EQ(form->FrameY, y0 + 17);
    EXPECT_EQ(form->BtnPlay->pos(), QPoint(x0 + 2, y0 + 103));
    EXPECT_EQ(form->BtnPause->pos(), QPoint(x0 + 2, y0 + 151));
    EXPECT_EQ(form->BtnStop->pos(), QPoint(x0 + 2, y0 + 199));
    EXPECT_EQ(form->BtnRewind->pos(), QPoint(x0 + 2, y0 + 247));
    EXPECT_EQ(form->BtnExit->pos(), QPoint(x0, y0 + 401));
    // A small one is centred in it.
    form->LayoutForFrame(160, 120);
    EXPECT_EQ(form->VideoBorder->geometry(), QRect(x0 + 70 + 160, y0 + 120, 195, 155));
  }
  // Larger than the area: centred on it, but its border stays inside the window.
  form->SizeForResolution(0);
  form->LayoutForFrame(1024, 768);
  EXPECT_EQ(form->VideoBorder->pos(), QPoint(0, 0));
  form->LayoutForFrame(640, 400);
  EXPECT_EQ(form->VideoBorder->pos(), QPoint(form->OriginX + 70 - 80, form->OriginY - 20));
}

TEST_F(VideoWindow, AClientAreaThatChangesOnceTheFrameIsKnownIsLaidOutAgain) {
  form->PlayVideo(Write("one.smk", NumberedMovie(48, 32, 1, -6667)), 100);
  const std::int16_t x0 = form->OriginX, y0 = form->OriginY;
  const QPoint border = form->VideoBorder->pos();
  EXPECT_EQ(border, QPoint(x0 + 70 + 216, y0 + 164));
  // The client area turns out 20 pixels lower than thought (the window system's
  // frame, once known, is higher).
  form->SetBounds(form->Left(), form->Top(), form->Width(), form->Height() - 20);
  QApplication::processEvents();
  EXPECT_EQ(form->OriginX, x0);
  EXPECT_EQ(form->OriginY, y0 - 10);
  EXPECT_EQ(form->VideoBorder->pos(), border - QPoint(0, 10));
  EXPECT_EQ(form->BtnExit->pos(), QPoint(x0, y0 - 10 + 401));
  EXPECT_EQ(Shown(), FrameColour(0)) << "the picture drawn again in its new place";
}

TEST_F(VideoWindow, OneFrameVideoShowsItsPictureInTheBorderWithTheCaptionOfItsKind) {
  const std::string file = Write("one.smk", NumberedMovie(48, 32, 1, -6667));
  const std::map<int, QString> captions = {{100, "Chapter Introduction Video"},
                                           {101, "Lesson Introduction Video"},
                                           {102, "Tutorial Video"},
                                           {103, "Credit By Exam:  Introduction Video"},
                                           {99, "Video Presentation"},
                                           {104, "Video Presentation"}};
  for (const auto& [kind, caption] : captions) {
    SCOPED_TRACE(kind);
    form->PlayVideo(file, kind);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), caption);
    EXPECT_EQ(form->LastFrame, 0);
    EXPECT_FALSE(form->MoreFrames);
    EXPECT_EQ(form->SmkProgBar->PartsComplete(), 0);
    EXPECT_FALSE(form->BtnPlay->Enabled()) << "stopped at the end with Play still disabled";
    EXPECT_EQ(Shown(), FrameColour(0));
    // Inside the border's inner frame, around the picture: the window's colour.
    const QImage image = Snapshot(*form);
    EXPECT_EQ(At(image, form->FrameX - 1, form->FrameY + 5), Rgb(gdi::clSilver));
    EXPECT_EQ(At(image, form->FrameX - 3, form->FrameY + 5), Rgb(gdi::clSilver));
    EXPECT_EQ(At(image, form->VideoBorder->x() + 5, form->VideoBorder->y() + 5), Rgb(gdi::clSilver));
    form->Close();
  }
}

TEST_F(VideoWindow, ThePositionBarMovesEveryHalfSecondOfFramesAndEndsAtTheLastFrame) {
  struct Case {
    std::int32_t frameRate, interval;
  };
  // 15 and 10 frames a second; 0 plays as 10 a second; a positive field (milliseconds)
  // divides as the encoder's unit does.
  for (const Case& c : {Case{-6667, 7}, Case{-10000, 5}, Case{0, 5}, Case{100, 500}}) {
    SCOPED_TRACE(c.frameRate);
    std::vector<int> bar;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      const int parts = form->SmkProgBar->PartsComplete();
      if (form->Smack && (bar.empty() || bar.back() != parts)) bar.push_back(parts);
    });
    watch.start(0);
    form->PlayVideo(Write("bar.smk", NumberedMovie(16, 16, 30, c.frameRate)), 100);
    watch.stop();
    EXPECT_EQ(form->BarInterval, c.interval);
    EXPECT_EQ(form->SmkProgBar->TotalParts(), 29);
    EXPECT_EQ(form->SmkProgBar->PartsComplete(), 29);
    std::vector<int> steps = {0};
    for (int at = c.interval; at < 29; at += c.interval) steps.push_back(at);
    steps.push_back(29);
    EXPECT_EQ(bar, steps);
    form->Close();
  }
}

TEST_F(VideoWindow, StopPauseAndRewindThenPlayGoOnFromWhereTheyShould) {
  const std::string file = Write("buttons.smk", NumberedMovie(48, 32, 20, -6667));
  // Stop at frame 6, then Play: on from frame 6.
  presses = {{6, form->BtnStop}};
  form->PlayVideo(file, 101);
  EXPECT_FALSE(form->Playing);
  EXPECT_TRUE(form->BtnPlay->Enabled());
  EXPECT_EQ(Shown(), FrameColour(5));
  QTest::mouseClick(form->BtnPlay, Qt::LeftButton);
  EXPECT_EQ(waitedFor, Frames(1, 19));
  EXPECT_EQ(Shown(), FrameColour(19));
  EXPECT_FALSE(form->BtnPlay->Enabled());

  // Rewind shows the first frame; Play plays from the start.
  waitedFor.clear();
  QTest::mouseClick(form->BtnRewind, Qt::LeftButton);
  EXPECT_EQ(Shown(), FrameColour(0));
  EXPECT_EQ(form->SmkProgBar->PartsComplete(), 0);
  EXPECT_TRUE(form->BtnPlay->Enabled());
  QTest::mouseClick(form->BtnPlay, Qt::LeftButton);
  EXPECT_EQ(waitedFor, Frames(1, 19));

  // Pause at frame 4, Pause again: on from frame 4, to the end.
  waitedFor.clear();
  presses = {{4, form->BtnPause}};
  form->PlayVideo(file, 101);
  EXPECT_TRUE(form->PauseToggle);
  EXPECT_EQ(Shown(), FrameColour(3));
  QTest::mouseClick(form->BtnPause, Qt::LeftButton);
  EXPECT_FALSE(form->PauseToggle);
  EXPECT_EQ(waitedFor, Frames(1, 19));
  EXPECT_EQ(Shown(), FrameColour(19));
}

TEST_F(VideoWindow, ExitEscAndTheCloseBoxCloseTheVideoForGood) {
  const std::string file = Write("close.smk", NumberedMovie(48, 32, 20, -6667));
  struct Case {
    const char* what;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"Exit", [this] { QTest::mouseClick(form->BtnExit, Qt::LeftButton); }},
      {"Esc", [this] { QTest::keyClick(form, Qt::Key_Escape); }},
      {"close box", [this] { form->Close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    waitedFor.clear();
    smacker::SmackUseClock([this] { return now; },
                           [this, &c](microseconds time) {
                             now += time;
                             if (form->Smack && form->Smack->FrameNum == 8) QTimer::singleShot(0, form, c.close);
                           });
    form->PlayVideo(file, 102);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Smack, nullptr);
    EXPECT_EQ(form->SmackBuffer, nullptr);
    EXPECT_FALSE(form->Playing);
    // Play and Pause with nothing open touch no video.
    form->BtnPlay->Click();
    form->BtnPause->Click();
    form->BtnRewind->Click();
  }
  // The next video opens the window again and plays to its end.
  smacker::SmackUseClock([this] { return now; }, [this](microseconds time) { now += time; });
  form->PlayVideo(file, 102);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->Smack->FrameNum, 19u);
}

TEST_F(VideoWindow, AVideoClosedWhileTheWindowPumpsIsNotUsedAgain) {
  const std::string file = Write("pumps.smk", NumberedMovie(48, 32, 5, -6667));
  // Closed at the first, second, ... message pump of opening and rewinding.
  for (int pump = 1; pump <= 4; ++pump) {
    SCOPED_TRACE(pump);
    auto countdown = std::make_shared<std::function<void(int)>>();
    *countdown = [this, countdown](int left) {
      if (left == 1) form->Close();
      else QTimer::singleShot(0, form, [countdown, left] { (*countdown)(left - 1); });
    };
    QTimer::singleShot(0, form, [countdown, pump] { (*countdown)(pump); });
    form->PlayVideo(file, 100);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Smack, nullptr);
  }
}

TEST_F(VideoWindow, AMissingVideoBeepsAndSaysSoAndChangesNothingElse) {
  soundtest::MessageBoxes boxes;
  std::vector<unsigned> beeps;
  QObject::connect(vcl::Application, &vcl::TApplication::beeped, form, [&](unsigned type) { beeps.push_back(type); });
  const std::string missing = (folder / "NOWHERE.SMK").string();
  form->PlayVideo(missing, 100);
  EXPECT_EQ(beeps, std::vector<unsigned>{vcl::MB_ICONASTERISK});
  ASSERT_EQ(boxes.Shown.size(), 1u);
  EXPECT_EQ(boxes.Shown[0].first, "Video File Not Found");
  EXPECT_EQ(boxes.Shown[0].second, QString::fromStdString("Requested video not found:  " + missing));
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Video Player");
}

TEST_F(VideoWindow, SlowerPlaysTheSixteenFileWhereItExists) {
  const std::string wanted = Write("D3C1int.SMK", NumberedMovie(48, 32, 3, -6667));
  EXPECT_EQ(TVideoForm::SlowerFileName(wanted), (folder / "16C1int.SMK").string());
  EXPECT_EQ(TVideoForm::SlowerFileName("D3C1int.SMK"), "16C1int.SMK");
  SlowerVideo = true;
  form->PlayVideo(wanted, 100);
  EXPECT_EQ(form->Smack->Width, 48u) << "no 16 file: the file asked for";
  Write("16C1int.SMK", NumberedMovie(32, 16, 3, -20000));
  form->PlayVideo(wanted, 100);
  EXPECT_EQ(form->Smack->Width, 32u);
  SlowerVideo = false;
  form->PlayVideo(wanted, 100);
  EXPECT_EQ(form->Smack->Width, 48u);
}

TEST_F(VideoWindow, At256ColoursTheVideosPaletteIsRealized) {
  const smkwriter::Movie movie = NumberedMovie(48, 32, 3, -6667);
  const std::string file = Write("palette.smk", movie);
  auto inSystemPalette = [](smkwriter::Colour c) {
    const gdi::TPaletteEntry wanted{smkwriter::StoredLevel(c.r), smkwriter::StoredLevel(c.g), smkwriter::StoredLevel(c.b), 0};
    for (int i = 0; i < gdi::SystemPaletteSize; ++i)
      if (gdi::SystemPalette().Entry(i).peRed == wanted.peRed && gdi::SystemPalette().Entry(i).peGreen == wanted.peGreen &&
          gdi::SystemPalette().Entry(i).peBlue == wanted.peBlue)
        return true;
    return false;
  };
  // True colour: the window gives no palette and the system palette stays as it was.
  gdi::SystemPalette().Reset();
  form->PlayVideo(file, 100);
  EXPECT_EQ(form->GetPalette(), nullptr);
  EXPECT_FALSE(inSystemPalette(movie.frames[0].palette[50]));

  delete form;
  vcl::Screen().SetFacts({1024, 768, 8, 1, 96, true});
  ColorDepthClass = 0;
  form = vcl::NewForm<TVideoForm>();
  form->PlayVideo(file, 100);
  ASSERT_NE(form->SmackBuffer, nullptr);
  EXPECT_TRUE(form->VideoPalette);
  EXPECT_EQ(form->GetPalette(), form->SmackBuffer->PalHandle);
  for (int index : {50, 120, 200}) EXPECT_TRUE(inSystemPalette(movie.frames[0].palette[std::size_t(index)])) << index;
  // Closing forgets the palette.
  form->Close();
  EXPECT_FALSE(form->VideoPalette);
  EXPECT_EQ(form->GetPalette(), nullptr);
  ColorDepthClass = 0;
  gdi::SystemPalette().Reset();
}

TEST_F(VideoWindow, ADamagedFilePlaysWhatItCanAndStops) {
  const std::vector<std::uint8_t> whole = smkwriter::EncodeSmacker(NumberedMovie(48, 32, 20, -6667));
  for (const std::size_t cut : {whole.size() / 2, whole.size() - 5, std::size_t(120)}) {
    SCOPED_TRACE(cut);
    const std::filesystem::path file = folder / "cut.smk";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(whole.data()), std::streamsize(cut));
    form->PlayVideo(file.string(), 100);
    EXPECT_TRUE(form->isVisible()) << "shown, empty when the file cannot be opened";
    EXPECT_FALSE(form->Playing && form->MoreFrames);
    form->BtnPlay->Click();
    form->BtnRewind->Click();
    form->Close();
  }
}

TEST_F(VideoWindow, EveryButtonClicksWhenPressed) {
  soundtest::DiskCapture capture;
  SoundSystem = new TSoundSystem;
  // The theme ended and the driver restarted, as the first video brings about; the
  // capture holds what follows.
  SoundSystem->StopTheme();
  const std::vector<std::uint8_t> bytes = mss::ReadWaveImage(ClickWave)->Samples;
  std::vector<std::int16_t> clickSamples;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) clickSamples.push_back(std::int16_t(bytes[i] | bytes[i + 1] << 8));
  const auto click = soundtest::Bursts(clickSamples);
  form->show();
  int presses = 0;
  for (vcl::TBitBtn* button : {form->BtnPlay, form->BtnPause, form->BtnStop, form->BtnRewind, form->BtnExit}) {
    QTest::mousePress(button, Qt::LeftButton);
    soundtest::Wait(150);
    QTest::mouseRelease(button, Qt::LeftButton);
    ++presses;
  }
  delete SoundSystem;
  SoundSystem = nullptr;
  const auto bursts = soundtest::Bursts(capture.Samples());
  ASSERT_EQ(int(bursts.size()), presses) << "one click on each press, none on the release";
  for (const auto& burst : bursts) EXPECT_EQ(burst, click[0]);
}

TEST_F(VideoWindow, TheSoundPlaysWithThePictureAndPausesWithIt) {
  soundtest::DiskCapture capture;
  // The capture at the pace of a real device (46 ms for each 512 samples), so that
  // the sound keeps its lead over the picture as it would.
  setenv("SDL_DISKAUDIODELAY", "46", 1);
  SoundSystem = new TSoundSystem;
  SoundSystem->ClickSoundOn = false;
  smkwriter::Movie movie = NumberedMovie(16, 16, 20, -10000);
  movie.sound = smkwriter::Sound{};
  for (int i = 0; i < 11025 * 2; ++i) {
    const auto v = std::int16_t(1000 + (i % 400) * 20);
    movie.sound->data.push_back(std::uint8_t(v & 0xFF));
    movie.sound->data.push_back(std::uint8_t(v >> 8));
  }
  const std::string file = Write("sound.smk", movie);
  // Paused at frame 5 for half a second, then on to the end.
  presses = {{5, form->BtnPause}};
  form->PlayVideo(file, 101);
  soundtest::Wait(500);
  QTest::mouseClick(form->BtnPause, Qt::LeftButton);
  soundtest::Wait(400);
  form->Close();
  delete SoundSystem;
  SoundSystem = nullptr;

  std::vector<std::int16_t> expected;
  for (std::size_t i = 0; i < movie.sound->data.size(); i += 2)
    expected.push_back(std::int16_t(movie.sound->data[i] | movie.sound->data[i + 1] << 8));
  const std::vector<std::int16_t> samples = capture.Samples();
  const auto bursts = soundtest::Bursts(samples);
  ASSERT_GE(bursts.size(), 2u) << "silence around the pause";
  std::vector<std::int16_t> heard;
  for (const auto& burst : bursts) heard.insert(heard.end(), burst.begin(), burst.end());
  EXPECT_EQ(heard, expected) << "the whole track once, in order";
  // The pause: a silence of most of its half second between the parts of the track.
  const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; });
  const auto last = std::find_if(samples.rbegin(), samples.rend(), [](std::int16_t v) { return v != 0; }).base();
  std::size_t longest = 0, run = 0;
  for (auto it = first; it < last; ++it) longest = std::max(longest, run = *it == 0 ? run + 1 : 0);
  EXPECT_GT(longest, 11025u * 3 / 10);
}

}  // namespace

// Each button's glyph and caption sit inside its face: the rows of the bevel at its
// bottom keep their own colours, with no ink of the caption (the underlined x of
// "Exit" included) running into them.
TEST_F(VideoWindow, ButtonCaptionsStayInsideTheirFaces) {
  form->show();
  for (vcl::TBitBtn* button : {form->BtnPlay, form->BtnPause, form->BtnStop, form->BtnRewind, form->BtnExit}) {
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int shadowRow = image.height() - 2;
    int ink = 0;
    for (int x = 2; x < image.width() - 2; ++x)
      if ((image.pixel(x, shadowRow) & 0xFFFFFF) != (image.pixel(image.width() / 2 - 20, shadowRow) & 0xFFFFFF)) ++ink;
    EXPECT_EQ(ink, 0) << button->objectName().toStdString();
  }
}
