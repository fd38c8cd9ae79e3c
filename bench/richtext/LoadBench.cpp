// Loading and laying out course texts in the read-only view, as a lesson page does:
// a question (about 2 KB of RTF) and a tutorial (about 50 KB).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>

#include "platform/richtext/UdcMWPStandard.h"

namespace {

// An authoring tool's text: header tables, formatted runs, accented letters, tabs,
// and a table every few paragraphs, until it holds at least the given bytes.
QByteArray CourseText(int bytes) {
  QByteArray rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
      "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\froman\\fcharset2 Symbol;}}"
      "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"
      "{\\stylesheet{\\s0 Normal;}}\\viewkind4\\uc1\\pard\\plain\\f0\\fs24 ";
  for (int n = 1; rtf.size() < bytes; ++n) {
    rtf += "\\pard\\sb120\\sa120\\li360\\fi-360\\tx360 " + QByteArray::number(n) +
           ".\\tab {\\b Ohm\\rquote s law} says that the current {\\i I} through a conductor is "
           "proportional to the voltage {\\i V} across it: {\\f2 W} is the unit of resistance, and "
           "{\\cf2 caf\\'e9 r\\'e9sistance} is measured in ohms. A 10 {\\f2 W} resistor at 5 V "
           "draws 0.5 A.\\par ";
    if (n % 6 == 0)
      rtf += "\\trowd\\trgaph108\\cellx2880\\cellx5760\\pard\\intbl Voltage\\cell Current\\cell\\row"
             "\\trowd\\trgaph108\\cellx2880\\cellx5760\\pard\\intbl 5 V\\cell 0.5 A\\cell\\row\\pard ";
  }
  return rtf + "}";
}

void LoadAndLayOut(benchmark::State& state) {
  const QByteArray rtf = CourseText(static_cast<int>(state.range(0)));
  richtext::TUdcMWPStandard view;
  view.resize(600, 400);
  view.SetMagnification(125);
  view.SetLeftMargin(1);
  view.SetRightMargin(2.6);
  view.SetTopMargin(0.8);
  view.SetBottomMargin(0.5);
  for (auto _ : state) {
    view.LoadFromBytes(rtf);
    benchmark::DoNotOptimize(view.TextHeightInches());
  }
  state.SetBytesProcessed(state.iterations() * rtf.size());
}

// The reader alone, into a document that is never laid out.
void ReadOnly(benchmark::State& state) {
  const QByteArray rtf = CourseText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QTextDocument document;
    richtext::ReadRtf(rtf, document, richtext::RtfDefaults{});
    benchmark::DoNotOptimize(document.characterCount());
  }
  state.SetBytesProcessed(state.iterations() * rtf.size());
}

}  // namespace

BENCHMARK(ReadOnly)->Arg(2 * 1024)->Arg(50 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAndLayOut)->Arg(2 * 1024)->Arg(50 * 1024)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
