#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <thread>

#include "tests/printing/PdfText.h"
#include "tests/xsession/XSession.h"

namespace {

QStringList PrintedFiles(const std::filesystem::path& folder) {
  QStringList files;
  const QDir dir(QString::fromStdString(folder.string()));
  for (const QString& name : dir.entryList({"*.pdf"}, QDir::Files)) files << dir.filePath(name);
  return files;
}

// The window's client area on the screen as the X server reports it (xdotool's
// geometry counts the frame's top once more under openbox).
QRect ClientOnScreen(const TXSession& session, unsigned long window) {
  const QString info = session.Tool("xwininfo", {"-id", QString::number(window)});
  auto value = [&](const char* key) {
    const QRegularExpressionMatch m = QRegularExpression(QString(key) + ":\\s+(-?\\d+)").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
  };
  return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")};
}

// On a computer without a printer, the user prints one lesson of one chapter from the
// File menu: its tutorial and its questions with solutions become PDF files, and the
// first one says where they went.
TEST(PrintingE2E, OneLessonOfOneChapterFromTheFileMenu) {
  TXSession session;
  ASSERT_TRUE(session.Ready());
  TSampleDisc disc;
  ASSERT_TRUE(disc.Made());
  QProcessEnvironment noPrinter;
  noPrinter.insert("CUPS_SERVER", "/nonexistent/cups.sock");
  TProgramRun program(session, disc, "PROG32/SCOLAR32", {}, noPrinter);
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(session.WaitForWindow("^Voltaine, Ferrovane$")) << program.Output().toStdString();

  session.Key("ctrl+p");
  const auto options = session.WaitForWindow("^Print Options$", 20s);
  ASSERT_TRUE(options) << program.Output().toStdString();
  // Clicks go where the window has settled, once the window manager has placed it.
  QRect client;
  ASSERT_TRUE(WaitUntil([&] {
    const QRect before = ClientOnScreen(session, *options);
    std::this_thread::sleep_for(300ms);
    client = ClientOnScreen(session, *options);
    return client == before && client.width() > 0;
  }, 10s));
  auto click = [&](int x, int y) { session.Click(client.x() + x, client.y() + y); };
  // The dialog's silver face around the group boxes.
  EXPECT_EQ(session.Screenshot().pixelColor(client.left() + 6, client.top() + 200), QColor(192, 192, 192));

  // Each radio button moves the focus to its number field, whose text is selected.
  click(42, 80);  // Print One Chapter Only
  session.Type("3");
  click(42, 188);  // Print One Lesson Only
  session.Type("2");
  click(40, 234);  // Include Table of Contents off
  click(177, 418);  // OK

  const auto saved = session.WaitForWindow("^Printout Saved as PDF$", 30s);
  ASSERT_TRUE(saved) << program.Output().toStdString();
  session.Key("Return");
  ASSERT_TRUE(session.WaitForNoWindow("^Print Options$", 30s));
  ASSERT_TRUE(WaitUntil([&] { return PrintedFiles(program.PrintFolder()).size() == 2; }, 30s))
      << PrintedFiles(program.PrintFolder()).join(", ").toStdString() << program.Output().toStdString();
  QStringList kinds;
  for (const QString& file : PrintedFiles(program.PrintFolder())) kinds << PrintoutKind(file);
  kinds.sort();
  EXPECT_EQ(kinds, QStringList({"C3L2 Questions with Solutions", "C3L2 Tutorials"}));

  session.Key("alt+F4");
  EXPECT_TRUE(program.WaitForExit(20s));
  EXPECT_EQ(program.ExitCode(), 0) << program.Output().toStdString();
}

}  // namespace
