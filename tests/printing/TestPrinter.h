#pragma once
// The private printer of the test command (scripts/test-printer.sh): a CUPS queue whose
// jobs become PDF files in a folder, read back here with poppler's tools.
#include <gtest/gtest.h>

#include "tests/printing/PdfText.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>

// The suite's printing reaches the private scheduler: the printing libraries read the
// variable when they are first used, after this.
inline const bool TestPrinterServerSet = [] {
  setenv("CUPS_SERVER", SCOLAR_TEST_PRINTER_DIR "/cups.sock", 1);
  return true;
}();

// Skips the test where the test command could not start the printer (not root).
#define REQUIRE_TEST_PRINTER()                                                          \
  do {                                                                                  \
    if (!TTestPrinter::Available()) GTEST_SKIP() << "no private test printer running"; \
  } while (false)

class TTestPrinter {
 public:
  TTestPrinter() : before_(Jobs()) {}

  static bool Available() { return QFileInfo(SCOLAR_TEST_PRINTER_DIR "/cups.sock").exists(); }
  static QString OutFolder() { return SCOLAR_TEST_PRINTER_DIR "/out"; }

  // The PDF files of the jobs printed since this object was made, in the order the
  // queue took them, once the queue is idle; fewer when it did not get idle in time.
  QStringList NewJobs(std::chrono::seconds timeout = std::chrono::seconds(60)) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end && !RunTool("lpstat", {"-o"}).trimmed().isEmpty())
      QThread::msleep(100);
    QStringList fresh;
    for (const QString& job : Jobs())
      if (!before_.contains(job)) fresh << job;
    std::sort(fresh.begin(), fresh.end(), [](const QString& a, const QString& b) { return JobNumber(a) < JobNumber(b); });
    return fresh;
  }

 private:
  static int JobNumber(const QString& file) {
    const QRegularExpressionMatch m = QRegularExpression("job_(\\d+)\\.pdf$").match(file);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
  }
  static QStringList Jobs() {
    QStringList files;
    const QDir out(OutFolder());
    for (const QString& name : out.entryList({"*.pdf"}, QDir::Files)) files << out.filePath(name);
    return files;
  }

  QStringList before_;
};
