// How long one paint of each display control takes, as the screen gets it (one
// off-screen composition copied in one piece).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "controls/LedText.h"
#include "controls/ProgBar.h"
#include "controls/cwShapeB.h"
#include "controls/kwLabel.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"

using namespace gdi;

namespace {

void PaintOnce(benchmark::State& state, QWidget& widget) {
  widget.show();
  for (auto _ : state) benchmark::DoNotOptimize(widget.grab());
}

void BM_StretchedLabel(benchmark::State& state) {
  TKwLabel label;
  label.SetCaption("Chapter Three: Measuring");
  label.SetclTextStyle(tsStretched);
  label.SetclTextDepth(static_cast<TExtrusionDepth>(state.range(0)));
  label.SetclShadowed(true);
  PaintOnce(state, label);
}
BENCHMARK(BM_StretchedLabel)->Arg(3)->Arg(8);

void BM_QuestionCounter(benchmark::State& state) {
  TLedText led;
  led.resize(193, 40);
  led.SetBevelInner(vcl::bvLowered);
  led.SetBackColor(clNavy);
  led.SetForeColor(clLime);
  led.SetNumSegments(8);
  led.SetText("3 OF 12");
  PaintOnce(state, led);
}
BENCHMARK(BM_QuestionCounter);

void BM_ChapterButton(benchmark::State& state) {
  vcl::TPanel panel;
  panel.resize(400, 300);
  auto* button = new TKwShapeButton(&panel);
  for (TBitmap* b : {&button->UpMask(), &button->UpImage(), &button->DownMask(), &button->DownImage()}) {
    b->SetSize(160, 120);
    b->Canvas().SetBrushColor(b == &button->UpMask() || b == &button->DownMask() ? clWhite : clBlack);
    b->Canvas().FillRect({0, 0, 160, 120});
  }
  button->UpImage().Canvas().SetBrushColor(clRed);
  button->UpImage().Canvas().Ellipse(0, 0, 160, 120);
  TBitmap background(400, 300);
  button->Place(20, 20, background);
  PaintOnce(state, *button);
}
BENCHMARK(BM_ChapterButton);

void BM_ReportBar(benchmark::State& state) {
  TProgBar bar;
  bar.resize(300, 24);
  bar.SetValue(66);
  PaintOnce(state, bar);
}
BENCHMARK(BM_ReportBar);

}  // namespace
