// rtfprint: prints an RTF document to a PDF file through the rich-text layer, as the
// program prints its printouts, or writes the document's plain text.
//
//   rtfprint IN.RTF OUT.PDF [--margins L,R,T,B]    margins in inches (1,1,0.75,0.75)
//   rtfprint --text IN.RTF
#include <QApplication>
#include <QPdfWriter>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <optional>

#include "platform/richtext/PagePrinter.h"
#include "platform/richtext/UdcMWPStandard.h"

namespace {

int Usage() {
  std::fputs("usage: rtfprint IN.RTF OUT.PDF [--margins L,R,T,B]\n"
             "       rtfprint --text IN.RTF\n",
             stderr);
  return 2;
}

std::optional<QList<double>> ParseMargins(const QString& text) {
  QList<double> margins;
  for (const QString& part : text.split(QLatin1Char(','))) {
    bool ok = false;
    const double value = part.toDouble(&ok);
    if (!ok || value < 0 || value > 4) return std::nullopt;
    margins << value;
  }
  if (margins.size() != 4) return std::nullopt;
  return margins;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);

  const bool textOnly = args.size() == 2 && args[0] == QLatin1String("--text");
  QList<double> margins = {1, 1, 0.75, 0.75};
  if (!textOnly) {
    if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--margins"))) return Usage();
    if (args.size() == 4) {
      const auto parsed = ParseMargins(args[3]);
      if (!parsed) return Usage();
      margins = *parsed;
    }
  }
  const QString input = textOnly ? args[1] : args[0];

  richtext::TUdcMWPStandard view;
  view.SetLeftMargin(margins[0]);
  view.SetRightMargin(margins[1]);
  view.SetTopMargin(margins[2]);
  view.SetBottomMargin(margins[3]);
  try {
    view.LoadFromFile(input);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rtfprint: %s: %s\n", qPrintable(input), e.what());
    return 1;
  }
  if (textOnly) {
    std::fputs(view.PlainText().toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    return 0;
  }
  QPdfWriter writer(args[1]);
  writer.setTitle(input);
  const int pages = richtext::PrintPages(view.Document(), view.PaperType(), writer);
  if (pages == 0) {
    std::fprintf(stderr, "rtfprint: cannot write %s\n", qPrintable(args[1]));
    return 1;
  }
  return 0;
}
