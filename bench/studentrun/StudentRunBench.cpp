// The program as a student meets it, on the sample course (Qt's offscreen screen of
// 1024 x 768, no sound device):
//   StartToMainWindowShown  a fresh process until the main window's first paint has
//                           been handed to the screen, less the pauses of the theme's
//                           fade-in (goal 0.5 s); whole_ms counts them in;
//   OpenLesson              a lesson button clicked until the lesson's pages are
//                           painted (goal 100 ms);
//   NextQuestion            Next clicked until the next question's texts are painted
//                           (goal 20 ms);
//                           for both, /1 paints the whole window again on top, the
//                           most a click can cost;
//   WholeRun            every lesson of the course opened and walked to its end,
//                           its solution and tutorial pages shown, left by Exit: the
//                           resident memory at its peak (goal under 150 MB).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "PROG32/MainBlock.h"
#include "controls/cwShapeB.h"
#include "course/cwMain.h"
#include "course/cwTables.h"
#include "platform/mss/Mss.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "tools/makedisc/CourseContent.h"
#include "tools/makedisc/MakeDisc.h"

namespace {

constexpr const char* ChildFlag = "--start-child";
std::string SelfPath;

// The peak resident memory of this process so far, in megabytes.
double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

// Lets the queued window work run: the layout and the paints of what changed, as the
// screen would show them.
void ShowNow() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

void ClickLesson(int chapter, int lesson) {
  MainForm->ClkChaptersButton(MainForm->ChapterButtons[std::size_t(chapter - 1)]);
  MainForm->ClkLessonButton(MainForm->LessonSlots[std::size_t(lesson - 1)].Button);
}

void LeaveLesson() {
  MainForm->BtnNotebookExitClick(MainForm->BtnExitNotebook[0]);
  MainForm->ClkLessonReturnButton();
  ShowNow();
}

void StartToMainWindowShown(benchmark::State& state) {
  double whole = 0;
  for (auto _ : state) {
    // A user of its own, so that the running program's single-instance lock is not met.
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    child.start(QString::fromStdString(SelfPath), {ChildFlag});
    child.waitForReadyRead(30000);
    const double elapsed = double(clock.nsecsElapsed()) / 1e9;
    const double paused = child.readLine().trimmed().toDouble();
    state.SetIterationTime(elapsed - paused);
    whole += elapsed;
    child.waitForFinished(30000);
  }
  state.counters["whole_ms"] = whole * 1000 / double(state.iterations());
}
BENCHMARK(StartToMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void OpenLesson(benchmark::State& state) {
  for (auto _ : state) {
    ClickLesson(2, 2);
    ShowNow();
    if (state.range(0)) MainForm->repaint();
    state.PauseTiming();
    LeaveLesson();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenLesson)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 1: the whole window painted again after each click, the most a click can cost.
void NextQuestion(benchmark::State& state) {
  ClickLesson(4, 3);
  ShowNow();
  for (auto _ : state) {
    MainForm->ChangeQuestionClick(MainForm->BtnQstNext);
    ShowNow();
    if (state.range(0)) MainForm->repaint();
    state.PauseTiming();
    MainForm->ChangeQuestionClick(MainForm->BtnQstPrev);
    ShowNow();
    state.ResumeTiming();
  }
  LeaveLesson();
}
BENCHMARK(NextQuestion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void WholeRun(benchmark::State& state) {
  for (auto _ : state) {
    makedisc::ForEachLesson([](int chapter, int number, const makedisc::Lesson& lesson) {
      ClickLesson(chapter, number);
      ShowNow();
      for (std::size_t q = 0; q < lesson.questions.size(); ++q) {
        ScoreKeeper->JudgeAnswer(lesson.questions[q].rightAnswer);  // the solution opens once tried
        for (vcl::TControl* page : {static_cast<vcl::TControl*>(MainForm->SpdBtnSolution[0]),
                                    static_cast<vcl::TControl*>(MainForm->SpdBtnTutorial[0]),
                                    static_cast<vcl::TControl*>(MainForm->SpdBtnQuestion[2])}) {
          MainForm->NotebookChangePageClick(page);
          ShowNow();
        }
        MainForm->ChangeQuestionClick(MainForm->BtnQstNext);
        ShowNow();
      }
      LeaveLesson();
    });
  }
  state.counters["peak_resident_MB"] = PeakResidentMegabytes();
}
BENCHMARK(WholeRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// Makes the sample course and points the program (and the children it starts) at it.
void MakeSampleCourse(const QTemporaryDir& folder) {
  TDiscOptions options;
  options.Course = true;
  const TDiscLayout layout = MakeDisc(folder.path().toStdString(), options);
  qputenv("SCOLAR_PROFILE_DIR", QByteArray::fromStdString(layout.Profile.string()));
  qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
}

// Runs the program; prepare runs once the application object exists, hook once the
// main window has been painted, in its message loop.
int RunUntilShown(int argc, char** argv, const std::function<void()>& prepare, const std::function<void()>& hook) {
  return RunProgram(argc, argv, [&](vcl::TApplication& application) {
    if (prepare) prepare();
    struct TFirstPaint : QObject {
      std::function<void()> Hook;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == MainForm && Hook) {
          QTimer::singleShot(0, MainForm, [hook = std::exchange(Hook, nullptr)] { hook(); });
        }
        return false;
      }
    };
    auto* watcher = new TFirstPaint;
    watcher->Hook = hook;
    QCoreApplication::instance()->installEventFilter(watcher);
    (void)application;
  });
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SCOLAR_SCREEN", "1024x768");
  qputenv("SDL_AUDIODRIVER", "dummy");
  if (argc > 1 && std::string(argv[1]) == ChildFlag) {
    // The theme fades in by the library's pauses: they are slept and counted, so that
    // the start can be told apart from them.
    static std::chrono::microseconds paused{0};
    mss::SetDelayWait([](std::chrono::microseconds pause) {
      std::this_thread::sleep_for(pause);
      paused += pause;
    });
    return RunUntilShown(1, argv, {}, [] {
      std::printf("%.6f\n", std::chrono::duration<double>(paused).count());
      std::fflush(stdout);
      vcl::Application->Terminate();
    });
  }
  SelfPath = argv[0];
  QTemporaryDir course;
  benchmark::Initialize(&argc, argv);
  return RunUntilShown(1, argv, [&] { MakeSampleCourse(course); }, [] {
    ScoreKeeper->SetStudent(BuiltInStudent());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vcl::Application->Terminate();
  });
}
