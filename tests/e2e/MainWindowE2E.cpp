#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/xserver/XServer.h"
#include "tools/makedisc/CourseContent.h"
#include "tools/makedisc/CoursePictures.h"
#include "tools/makedisc/DiscPalette.h"

namespace {

// The course's pictures as the disc holds them, by record number.
QImage CoursePicture(int number) {
  static const std::vector<makedisc::PictureRecord> records =
      makedisc::CoursePictureRecords(ProgramColourTable());
  for (const makedisc::PictureRecord& record : records) {
    if (record.number == number) return QImage::fromData(record.bmp, "BMP").convertToFormat(QImage::Format_RGB32);
  }
  return {};
}

// The top left of a background picture on the screen, found by its first row.
std::optional<QPoint> OriginOf(const QImage& screen, const QImage& picture, QRect within) {
  const QImage shot = screen.convertToFormat(QImage::Format_RGB32);
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) {
      bool same = true;
      for (int dx = 0; dx < 64 && same; ++dx) same = (shot.pixel(x + dx, y) & 0xFFFFFF) == (picture.pixel(dx, 0) & 0xFFFFFF);
      if (same) return QPoint(x, y);
    }
  }
  return std::nullopt;
}

QPoint Centre(QPoint topLeft, QSize size) { return topLeft + QPoint(size.width() / 2, size.height() / 2); }

struct ScreenClass {
  int Width, Height, Class;
};

void PrintTo(const ScreenClass& s, std::ostream* out) { *out << s.Width << "x" << s.Height; }
class MainWindowE2E : public ::testing::TestWithParam<ScreenClass> {};

// The window fills a screen of its class exactly, frame and all, and the chapter menu
// is drawn: five button pictures in one column, spread evenly over the chapter
// background below the menu bar.
TEST_P(MainWindowE2E, FillsTheScreenOfItsClassWithTheChapterMenu) {
  const ScreenClass screen = GetParam();
  TCourseStart start({screen.Width, screen.Height, 24});
  ASSERT_EQ(start.Failure(), "");
  const TXServer& server = start.Server();
  const unsigned long window = start.MainWindow();

  const QImage button = CoursePicture(201 + 10 * screen.Class + 1);
  const QImage background = CoursePicture(500 + 101 + screen.Class);
  ASSERT_FALSE(button.isNull() || background.isNull());
  const QRect whole(0, 0, screen.Width, screen.Height);
  EXPECT_TRUE(WaitUntil([&] { return server.FrameGeometry(window) == whole; }, 10s))
      << "frame seen at " << server.FrameGeometry(window).width() << "x" << server.FrameGeometry(window).height();
  const QRect client = server.ClientGeometry(window);
  std::optional<QPoint> origin;
  ASSERT_TRUE(WaitUntil([&] { return (origin = OriginOf(server.Screenshot(), background,
                                                         QRect(client.topLeft(), QSize(4, 60)))).has_value(); }, 20s))
      << "chapter background not found";

  // The rows share the room left over: equal gaps between them, the odd pixels of the
  // rest above the first. The menu settles once the window manager has framed the
  // window, so the places are read until they hold.
  std::vector<QPoint> buttons;
  int above = 0, below = 0;
  std::vector<int> gaps;
  const auto spread = [&] {
    buttons = FindPicture(server.Screenshot(), button);
    if (buttons.size() != 5) return false;
    above = buttons.front().y() - origin->y();
    below = client.bottom() + 1 - (buttons.back().y() + button.height());
    gaps.clear();
    for (std::size_t i = 1; i < buttons.size(); ++i) gaps.push_back(buttons[i].y() - buttons[i - 1].y() - button.height());
    return above - below >= 0 && above - below <= 1;
  };
  EXPECT_TRUE(WaitUntil(spread, 20s)) << buttons.size() << " chapter buttons, " << above << " above, " << below
                                      << " below";
  ASSERT_EQ(buttons.size(), 5u);
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    EXPECT_EQ(buttons[i + 1].x(), buttons[0].x());
    EXPECT_EQ(gaps[i], gaps[0]) << i;
  }
  EXPECT_GE(above - gaps[0], 0);
  EXPECT_LE(above - gaps[0], 3);
  EXPECT_GT(buttons[0].x(), origin->x());
  EXPECT_LT(buttons[0].x(), origin->x() + screen.Width / 2);
  if (HasFailure()) server.SaveScreenshot(QString("/tmp/e2e-chapter-menu-%1.png").arg(screen.Width));
}

INSTANTIATE_TEST_SUITE_P(ThreeClasses, MainWindowE2E,
                         ::testing::Values(ScreenClass{640, 480, 0}, ScreenClass{800, 600, 1},
                                           ScreenClass{1024, 768, 2}),
                         [](const auto& info) { return std::to_string(info.param.Width); });

// Dragged to a width between two classes, the window snaps to the next size, centred.
TEST(MainWindowResizeE2E, SnapsToTheNextClassOnARealWindowManager) {
  TCourseStart start({1280, 1024, 24});
  ASSERT_EQ(start.Failure(), "");
  const TXServer& server = start.Server();
  const unsigned long window = start.MainWindow();
  // The window manager may give the size before it moves the window to its place.
  EXPECT_TRUE(WaitUntil([&] { return server.FrameGeometry(window) == QRect(128, 128, 1024, 768); }, 20s))
      << "seen at " << server.FrameGeometry(window).x() << ", " << server.FrameGeometry(window).y();

  const auto sizeTo = [&](int width, int height) {
    server.Tool("xdotool", {"windowsize", QString::number(window), QString::number(width), QString::number(height)});
  };
  sizeTo(600, 400);
  EXPECT_TRUE(WaitUntil([&] { return server.FrameGeometry(window) == QRect(320, 272, 640, 480); }, 10s))
      << "640 x 480 expected, seen " << server.FrameGeometry(window).width();
  sizeTo(700, server.ClientGeometry(window).height());
  EXPECT_TRUE(WaitUntil([&] { return server.FrameGeometry(window) == QRect(240, 212, 800, 600); }, 10s))
      << "800 x 600 expected, seen " << server.FrameGeometry(window).width();
  // The chapter menu of the new class is drawn.
  const QImage button = CoursePicture(201 + 10 + 1);
  EXPECT_TRUE(WaitUntil([&] { return FindPicture(server.Screenshot(), button).size() == 5; }, 10s));
  if (HasFailure()) server.SaveScreenshot("/tmp/e2e-resize.png");
}

// A window manager held up while the window is first shown frames it late, with no
// extents told beforehand: the window fills the screen of its class all the same.
class MainWindowLateFrameE2E : public ::testing::TestWithParam<ScreenClass> {};

TEST_P(MainWindowLateFrameE2E, FillsTheScreenWhenTheWindowManagerFramesItLate) {
  const ScreenClass screen = GetParam();
  TXServer server({screen.Width, screen.Height, 24});
  ASSERT_TRUE(server.Ready());
  TSampleDisc disc;
  server.PauseWindowManager();
  TProgramRun program(server, disc);
  // The window exists once the program shows it; it maps it without the extents asked for.
  const bool shown = WaitUntil(
      [&] { return !server.Tool("xdotool", {"search", "--name", "^Voltaine, Ferrovane$"}).trimmed().isEmpty(); }, 30s);
  std::this_thread::sleep_for(1500ms);
  server.ResumeWindowManager();
  ASSERT_TRUE(shown) << program.Output().toStdString();
  const auto window = server.WaitForWindow("^Voltaine, Ferrovane$");
  ASSERT_TRUE(window) << program.Output().toStdString();
  const QRect whole(0, 0, screen.Width, screen.Height);
  EXPECT_TRUE(WaitUntil([&] { return server.FrameGeometry(*window) == whole; }, 10s))
      << "frame seen at " << server.FrameGeometry(*window).width() << "x" << server.FrameGeometry(*window).height();
  const QImage button = CoursePicture(201 + 10 * screen.Class + 1);
  EXPECT_TRUE(WaitUntil([&] { return FindPicture(server.Screenshot(), button).size() == 5; }, 10s));
  // Still so once the window manager has long been quiet.
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(server.FrameGeometry(*window), whole);
  if (HasFailure()) server.SaveScreenshot(QString("/tmp/e2e-late-frame-%1.png").arg(screen.Width));
}

INSTANTIATE_TEST_SUITE_P(ThreeClasses, MainWindowLateFrameE2E,
                         ::testing::Values(ScreenClass{640, 480, 0}, ScreenClass{800, 600, 1},
                                           ScreenClass{1024, 768, 2}),
                         [](const auto& info) { return std::to_string(info.param.Width); });

// The user drags the frame's corner with the mouse and holds it there a moment: the
// window manager leaves the program's own size undone while the button is down, yet
// once it is let go the window has the snapped size, centred, with its menu drawn.
TEST(MainWindowResizeE2E, SnapsWhenTheUserLetsGoOfTheFrame) {
  TCourseStart start({1024, 768, 24});
  ASSERT_EQ(start.Failure(), "");
  const TXServer& server = start.Server();
  const unsigned long window = start.MainWindow();
  ASSERT_TRUE(WaitUntil([&] { return server.FrameGeometry(window) == QRect(0, 0, 1024, 768); }, 20s));
  const QImage button = CoursePicture(222);
  ASSERT_TRUE(WaitUntil([&] { return FindPicture(server.Screenshot(), button).size() == 5; }, 20s));

  const auto mouse = [&](const QStringList& arguments) { server.Tool("xdotool", arguments); };
  const QRect frame = server.FrameGeometry(window);
  mouse({"mousemove", QString::number(frame.right() - 1), QString::number(frame.bottom() - 1)});
  std::this_thread::sleep_for(300ms);
  mouse({"mousedown", "1"});
  for (const QPoint to : {QPoint(1000, 750), QPoint(950, 720), QPoint(900, 700)}) {
    std::this_thread::sleep_for(250ms);
    mouse({"mousemove", QString::number(to.x()), QString::number(to.y())});
  }
  std::this_thread::sleep_for(700ms);
  mouse({"mouseup", "1"});

  EXPECT_TRUE(WaitUntil([&] { return server.FrameGeometry(window) == QRect(112, 84, 800, 600); }, 10s))
      << "800 x 600 centred expected, seen " << server.FrameGeometry(window).width() << " x "
      << server.FrameGeometry(window).height();
  const QImage smaller = CoursePicture(212);
  EXPECT_TRUE(WaitUntil([&] { return FindPicture(server.Screenshot(), smaller).size() == 5; }, 10s));
  if (HasFailure()) server.SaveScreenshot("/tmp/e2e-drag.png");
}

// Days from 1 January 1600, which is day 0.
long long DayNumberToday() {
  using namespace std::chrono;
  const sys_days today = floor<days>(system_clock::now());
  return (today - sys_days(year(1600) / January / 1)).count();
}

// A student works through the first lesson by mouse: the chapter, the lesson, the
// name, the spoken instruction and the chapter video, every question answered right
// after one wrong try at the first, the solution, and back. The progress table then holds the one record of the visit.
TEST(LessonWalkE2E, AnswersEveryQuestionAndWritesOneProgressRecord) {
  TCourseStart start({1024, 768, 24});
  ASSERT_EQ(start.Failure(), "");
  const TXServer& server = start.Server();
  TProgramRun& program = start.Program();
  const unsigned long window = start.MainWindow();

  const QImage chapterButton = CoursePicture(222);
  std::vector<QPoint> chapters;
  ASSERT_TRUE(WaitUntil([&] { return (chapters = FindPicture(server.Screenshot(), chapterButton)).size() == 5; }, 20s));
  const QRect client = server.ClientGeometry(window);
  const auto origin = OriginOf(server.Screenshot(), CoursePicture(603), QRect(client.topLeft(), QSize(4, 60)));
  ASSERT_TRUE(origin);
  const auto clickPage = [&](QRect bounds) {
    const QPoint centre = *origin + bounds.center();
    server.Click(centre.x(), centre.y());
  };

  const QPoint first = Centre(chapters[0], chapterButton.size());
  server.Click(first.x(), first.y());
  const QImage lessonButton = CoursePicture(252);
  std::vector<QPoint> lessons;
  const auto& lesson = makedisc::CourseChapters()[0].lessons[0];
  ASSERT_TRUE(WaitUntil([&] { return (lessons = FindPicture(server.Screenshot(), lessonButton)).size() == 2; }, 10s))
      << lessons.size() << " lesson buttons seen";
  const QPoint lessonCentre = Centre(lessons[0], lessonButton.size());
  server.Click(lessonCentre.x(), lessonCentre.y());

  ASSERT_TRUE(server.WaitForActiveWindow("^New Student Info$", 10s));
  server.Type("Ada");
  server.Key("Tab");
  server.Type("Lovelace");
  server.Key("Return");
  ASSERT_TRUE(server.WaitForWindow("^Ferrovane,  Chapter 1, Lesson 1\\.$", 10s));

  // The page buttons of the Tutorial page, then the question page's controls.
  const QRect pagePanel(282, 57, 319, 40);
  clickPage(QRect(pagePanel.topLeft() + QPoint(7, 7), QSize(97, 26)));
  const std::array<QRect, 4> letters = {QRect(204, 648, 46, 44), QRect(256, 648, 46, 44), QRect(308, 648, 46, 44),
                                        QRect(360, 648, 46, 44)};
  const std::array<QRect, 2> trueFalse = {QRect(208, 648, 90, 44), QRect(312, 648, 90, 44)};
  const QRect next(580, 648, 99, 44);
  // Whether anything but silence reached the sound device after the given point of
  // its capture (from the start when the driver was opened again since).
  const auto captured = [&]() -> std::uintmax_t {
    return std::filesystem::exists(program.SoundCapture()) ? std::filesystem::file_size(program.SoundCapture()) : 0;
  };
  const auto soundSince = [&](std::uintmax_t offset) {
    std::ifstream capture(program.SoundCapture(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(capture), {}};
    const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(offset <= bytes.size() ? offset : 0);
    return std::any_of(from, bytes.end(), [](char b) { return b != 0; });
  };
  // Silence first (the theme has faded, the page button's click is over), so that
  // what follows is the instruction's sound.
  const auto quiet = [&] {
    const std::uintmax_t from = captured();
    std::this_thread::sleep_for(400ms);
    return captured() > from && !soundSince(from);
  };
  ASSERT_TRUE(WaitUntil(quiet, 20s)) << "the device never fell silent";
  // The spoken instruction, and the chapter's video in the video window.
  const std::uintmax_t beforeInstruction = captured();
  clickPage(QRect(875, 154, 71, 49));
  EXPECT_TRUE(WaitUntil([&] { return soundSince(beforeInstruction); }, 5s)) << "no instruction heard";
  clickPage(QRect(875, 228, 71, 69));
  EXPECT_TRUE(server.WaitForActiveWindow("^Chapter Introduction Video$", 10s));
  server.Key("alt+F4");
  EXPECT_TRUE(server.WaitForNoWindow("^Chapter Introduction Video$", 10s));

  bool answerHeard = false;
  for (std::size_t q = 0; q < lesson.questions.size(); ++q) {
    const makedisc::Question& question = lesson.questions[q];
    QRect right, wrong;
    if (question.choices == 0) {
      const bool firstIsRight = question.rightAnswer == 'T' || question.rightAnswer == 'Y';
      right = trueFalse[firstIsRight ? 0 : 1];
      wrong = trueFalse[firstIsRight ? 1 : 0];
    } else {
      const int index = question.rightAnswer - 'A';
      right = letters[static_cast<std::size_t>(index)];
      wrong = letters[static_cast<std::size_t>(index == 0 ? 1 : 0)];
    }
    std::this_thread::sleep_for(300ms);
    if (q == 0) {
      ASSERT_TRUE(WaitUntil(quiet, 20s)) << "the device never fell silent";
    }
    const std::uintmax_t before = captured();
    if (q == 0) {
      clickPage(wrong);
      std::this_thread::sleep_for(300ms);
    }
    clickPage(right);
    if (q == 0) answerHeard = WaitUntil([&] { return soundSince(before); }, 3s);
    std::this_thread::sleep_for(300ms);
    if (q + 1 < lesson.questions.size()) clickPage(next);
  }
  // The solution of the last question, then Exit back to the lessons menu.
  clickPage(QRect(pagePanel.topLeft() + QPoint(111, 7), QSize(97, 26)));
  std::this_thread::sleep_for(500ms);
  clickPage(QRect(875, 534, 71, 69));
  ASSERT_TRUE(server.WaitForActiveWindow("^Voltaine, Ferrovane$", 10s));
  server.Key("alt+F4");
  ASSERT_TRUE(program.WaitForExit(20s));
  if (HasFailure()) server.SaveScreenshot("/tmp/e2e-lesson-walk.png");

  // The answers' sounds reached the sound device.
  EXPECT_TRUE(answerHeard);

  QProcess dump;
  dump.start(QString::fromStdString(BuiltFile("tools/xbdump/xbdump").string()),
             {QString::fromStdString((start.Disc().Students() / "PROGRESS.DBF").string())});
  ASSERT_TRUE(dump.waitForFinished(20000));
  const QString records = QString::fromUtf8(dump.readAllStandardOutput());
  const qsizetype count = lesson.questions.size();
  const QRegularExpression record(
      QString(R"(record PROGRESS 1 \| I_INTERNAL= +1 \| I_CDNUM= +3 \| I_STDATE= +%1 \| I_CHAPNUM= +1 \| )"
              R"(I_SUBNUM= +1 \| I_ANSWERED= +%2 \| I_NUMRIGHT= +%2 \| I_FIRSTTRY= +%3)")
          .arg(DayNumberToday())
          .arg(count)
          .arg(count - 1));
  EXPECT_TRUE(record.match(records).hasMatch()) << records.toStdString();
  EXPECT_FALSE(records.contains("record PROGRESS 2")) << records.toStdString();
}

}  // namespace
