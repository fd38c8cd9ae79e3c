#pragma once
// Printed pages read back from PDF files with poppler's tools.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPageCount(const QString& pdf) {
  const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(RunTool("pdfinfo", {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

inline QString PdfText(const QString& pdf) { return RunTool("pdftotext", {"-layout", pdf, "-"}); }

// A prebuilt printout of the sample course, from its first page: "contents", or
// "C<ch>L<ls> <kind>" with the kind its cover page names.
inline QString PrintoutKind(const QString& pdf) {
  const QString text = PdfText(pdf).simplified();
  if (text.contains("Table of Contents")) return "contents";
  const QRegularExpressionMatch m =
      QRegularExpression("Chapter (\\d+):.*?Lesson (\\d+):.*?(Questions with Solutions|Questions|Tutorials)").match(text);
  return m.hasMatch() ? "C" + m.captured(1) + "L" + m.captured(2) + " " + m.captured(3) : "?";
}
