#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <thread>

#include "tests/printing/PdfText.h"
#include "tests/xserver/XServer.h"

namespace {

QStringList PrintedFiles(const std::filesystem::path& folder) {
  QStringList files;
  const QDir dir(QString::fromStdString(folder.string()));
  for (const QString& name : dir.entryList({"*.pdf"}, QDir::Files)) files << dir.filePath(name);
  return files;
}

// A computer without a printer.
QProcessEnvironment NoPrinter() {
  QProcessEnvironment environment;
  environment.insert("CUPS_SERVER", "/nonexistent/cups.sock");
  return environment;
}

// The client area once the window manager has placed the window and it stays put.
QRect SettledClient(const TXServer& server, unsigned long window) {
  QRect client;
  WaitUntil([&] {
    const QRect before = server.ClientGeometry(window);
    std::this_thread::sleep_for(300ms);
    client = server.ClientGeometry(window);
    return client == before && client.width() > 0 && client.topLeft() != QPoint(0, 0);
  }, 10s);
  return client;
}

// On a computer without a printer, the user prints one lesson of one chapter from the
// File menu: its tutorial and its questions with solutions become PDF files, and the
// first one says where they went.
TEST(PrintingE2E, OneLessonOfOneChapterFromTheFileMenu) {
  TCourseStart start({}, "PROG32/SCOLAR32", NoPrinter());
  ASSERT_EQ(start.Failure(), "");
  const TXServer& server = start.Server();
  TProgramRun& program = start.Program();

  server.Key("ctrl+p");
  const auto options = server.WaitForActiveWindow("^Print Options$", 20s);
  ASSERT_TRUE(options) << program.Output().toStdString();
  // Clicks go where the window has settled.
  const QRect client = SettledClient(server, *options);
  auto click = [&](int x, int y) { server.Click(client.x() + x, client.y() + y); };
  EXPECT_EQ(server.FrameGeometry(*options).size(), QSize(548, 488));
  // The dialog's silver face around the group boxes.
  EXPECT_EQ(server.Screenshot().pixelColor(client.left() + 6, client.top() + 200), QColor(192, 192, 192));

  // Each radio button moves the focus to its number field, whose text is selected.
  click(42, 80);  // Print One Chapter Only
  server.Type("3");
  click(42, 188);  // Print One Lesson Only
  server.Type("2");
  click(40, 234);  // Include Table of Contents off
  click(177, 418);  // OK

  const auto saved = server.WaitForActiveWindow("^Printout Saved as PDF$", 30s);
  ASSERT_TRUE(saved) << program.Output().toStdString();
  server.Key("Return");
  ASSERT_TRUE(server.WaitForNoWindow("^Print Options$", 30s));
  ASSERT_TRUE(WaitUntil([&] { return PrintedFiles(program.PrintFolder()).size() == 2; }, 30s))
      << PrintedFiles(program.PrintFolder()).join(", ").toStdString() << program.Output().toStdString();
  QStringList kinds;
  for (const QString& file : PrintedFiles(program.PrintFolder())) kinds << PrintoutKind(file);
  kinds.sort();
  EXPECT_EQ(kinds, QStringList({"C3L2 Questions with Solutions", "C3L2 Tutorials"}));

  ASSERT_TRUE(server.WaitForActiveWindow("^Voltaine, Ferrovane$"));
  server.Key("alt+F4");
  EXPECT_TRUE(program.WaitForExit(20s));
  EXPECT_EQ(program.ExitCode(), 0) << program.Output().toStdString();
}

// A student answers one question of the first lesson, then prints the progress report
// from the File menu: the title block, the header and the visit's row reach the page.
TEST(PrintingE2E, TheProgressReportOfAStudentAfterALesson) {
  TCourseStart start({}, "PROG32/SCOLAR32", NoPrinter());
  ASSERT_EQ(start.Failure(), "");
  const TXServer& server = start.Server();
  TProgramRun& program = start.Program();
  const QPoint client = SettledClient(server, start.MainWindow()).topLeft();
  auto clickAt = [&](QPoint at) {
    server.Click(at.x(), at.y());
    std::this_thread::sleep_for(700ms);
  };
  auto click = [&](int x, int y) { clickAt(client + QPoint(x, y)); };

  click(121, 117);  // the first chapter's button
  click(283, 307);  // its first lesson
  const auto student = server.WaitForActiveWindow("^New Student Info$", 20s);
  ASSERT_TRUE(student);
  const QPoint form = SettledClient(server, *student).topLeft();
  server.Type("Ada");
  server.Click(form.x() + 300, form.y() + 190);  // Last Name
  server.Type("Lovelace");
  server.Click(form.x() + 190, form.y() + 340);  // Save
  ASSERT_TRUE(server.WaitForWindow("Chapter 1, Lesson 1", 20s)) << program.Output().toStdString();
  // The lesson's page starts below the menu bar's silver and its darker bottom line.
  QPoint page;
  ASSERT_TRUE(WaitUntil([&] {
    const QImage shot = server.Screenshot();
    int y = client.y();
    while (y < shot.height() && shot.pixelColor(client.x() + 10, y) == QColor(192, 192, 192)) ++y;
    while (y < shot.height() && shot.pixelColor(client.x() + 10, y).lightness() < 192) ++y;
    page = QPoint(client.x(), y);
    return y > client.y() && y < client.y() + 60;
  }, 10s));
  // Question, then True (the right answer): the question page shows its number on the
  // LED display's navy.
  clickAt(page + QPoint(337, 77));
  ASSERT_TRUE(WaitUntil([&] {
    const QPoint led = page + QPoint(800, 75);
    return server.Screenshot().pixelColor(led.x(), led.y()) == QColor(0, 0, 128);
  }, 10s));
  clickAt(page + QPoint(252, 670));
  clickAt(page + QPoint(910, 568));  // Exit: the visit is recorded
  ASSERT_TRUE(server.WaitForActiveWindow("^Voltaine, Ferrovane$"));
  server.Key("F10");
  const auto report = server.WaitForActiveWindow("^Student Progress Report$", 20s);
  ASSERT_TRUE(report) << program.Output().toStdString();
  const QPoint at = SettledClient(server, *report).topLeft();
  server.Click(at.x() + 161, at.y() + 218);  // Print
  ASSERT_TRUE(server.WaitForActiveWindow("^Printout Saved as PDF$", 30s)) << program.Output().toStdString();
  server.Key("Return");
  ASSERT_TRUE(WaitUntil([&] { return PrintedFiles(program.PrintFolder()).size() == 1; }, 30s));
  const QString text = PdfText(PrintedFiles(program.PrintFolder())[0]).simplified();
  EXPECT_TRUE(QRegularExpression("^Voltaine Student Progress Report Student Name: Ada Lovelace Student Number: 0 "
                                 "Printed On: .* CD Chapter Lesson .* Worked 3 1 1 1 1 1 100% 100% \\d\\d/\\d\\d/\\d{4}$")
                  .match(text)
                  .hasMatch())
      << text.toStdString();

  ASSERT_TRUE(server.WaitForActiveWindow("^Student Progress Report$"));
  server.Key("Escape");  // Exit
  ASSERT_TRUE(server.WaitForNoWindow("^Student Progress Report$", 20s));
  ASSERT_TRUE(server.WaitForActiveWindow("^Voltaine, Ferrovane$"));
  server.Key("alt+F4");
  EXPECT_TRUE(program.WaitForExit(20s));
}

}  // namespace
