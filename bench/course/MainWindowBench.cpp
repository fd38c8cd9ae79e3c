// The main window on the sample course: from its creation to its first showing laid
// out (the start of the program, theme fade aside), a Next click to its texts shown,
// and opening a lesson.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "controls/cwShapeB.h"
#include "course/cwMain.h"
#include "course/cwTables.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Screen.h"
#include "startup/DiscLocator.h"
#include "tools/makedisc/MakeDisc.h"

namespace {

void UseSampleDisc() {
  static QTemporaryDir folder;
  static const TDiscLayout disc = [] {
    TDiscOptions options;
    options.Course = true;
    return MakeDisc(folder.path().toStdString(), options);
  }();
  DiscRoot = disc.Disc.string() + "/";
  VideoFolder = DiscRoot + "VIDEO/";
  StudentFolder = disc.Students.string() + "/";
  SelectWorkingSize();
}

TMainForm* ShownMainForm() {
  auto* form = vcl::NewForm<TMainForm>();
  form->show();
  QApplication::processEvents();
  return form;
}

void StartToMainWindowShown(benchmark::State& state) {
  UseSampleDisc();
  for (auto _ : state) {
    TMainForm* form = ShownMainForm();
    state.PauseTiming();
    vcl::FreeForm(form);
    state.ResumeTiming();
  }
}
BENCHMARK(StartToMainWindowShown)->Unit(benchmark::kMillisecond);

// A chosen student and a lesson of several questions open on its Question page.
TMainForm* FormInLesson(int chapter, int lesson) {
  TMainForm* form = ShownMainForm();
  ScoreKeeper->SetStudent(BuiltInStudent());
  form->ClkChaptersButton(form->ChapterButtons[chapter - 1]);
  form->ClkLessonButton(form->LessonSlots[lesson - 1].Button);
  form->NotebookChangePageClick(form->SpdBtnQuestion[2]);
  QApplication::processEvents();
  return form;
}

void NextClickToItsTexts(benchmark::State& state) {
  UseSampleDisc();
  TMainForm* form = FormInLesson(2, 1);
  bool forward = true;
  for (auto _ : state) {
    // Back and forth over the lesson, so that every click moves to another question.
    vcl::TBitBtn* button = forward ? form->BtnQstNext : form->BtnQstPrev;
    form->ChangeQuestionClick(button);
    // The parts that changed are painted, as the message loop paints them.
    QApplication::processEvents();
    if (!button->Enabled()) forward = !forward;
  }
  vcl::FreeForm(form);
}
BENCHMARK(NextClickToItsTexts)->Unit(benchmark::kMillisecond);

void OpeningALesson(benchmark::State& state) {
  UseSampleDisc();
  TMainForm* form = FormInLesson(1, 1);
  form->BtnNotebookExitClick(form->BtnExitNotebook[0]);
  int lesson = 0;
  for (auto _ : state) {
    form->ClkLessonButton(form->LessonSlots[static_cast<std::size_t>(lesson)].Button);
    QApplication::processEvents();
    state.PauseTiming();
    form->BtnNotebookExitClick(form->BtnExitNotebook[0]);
    lesson = 1 - lesson;
    state.ResumeTiming();
  }
  vcl::FreeForm(form);
}
BENCHMARK(OpeningALesson)->Unit(benchmark::kMillisecond);

}  // namespace
