#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <map>

#include "tests/xserver/XServer.h"

namespace {

// The processes whose parent is the given one, by name.
std::map<QString, qint64> ChildrenOf(qint64 parent) {
  std::map<QString, qint64> children;
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    bool number = false;
    const qint64 pid = entry.toLongLong(&number);
    if (!number) continue;
    QFile stat("/proc/" + entry + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // pid (name) state ppid ...
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    if (fields.size() < 2 || fields[1].toLongLong() != parent) continue;
    children[QString::fromLatin1(text.mid(text.indexOf('(') + 1, close - text.indexOf('(') - 1))] = pid;
  }
  return children;
}

// Alive: there, and not a zombie waiting for its parent.
bool Alive(qint64 pid) {
  QFile stat(QString("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = stat.readAll();
  return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

// A case killed outright, as CTest kills one on its timeout, leaves no X server, window
// manager or program of its own running.
TEST(HarnessE2E, ACaseKilledOutrightLeavesNothingRunning) {
  QProcess test;
  test.start(QCoreApplication::applicationFilePath(),
             {"--gtest_filter=BothPrograms/StudentRunE2E.AStudentsWholeRun/SCOLAR32_BuiltIn"});
  ASSERT_TRUE(test.waitForStarted());
  std::map<QString, qint64> started;
  const bool up = WaitUntil(
      [&] {
        started = ChildrenOf(test.processId());
        return started.count("Xvfb") && started.count("openbox") && started.count("SCOLAR32");
      },
      60s);
  ASSERT_TRUE(up) << "the case did not start its server, window manager and program";
  ::kill(pid_t(test.processId()), SIGKILL);
  test.waitForFinished();
  for (const char* name : {"Xvfb", "openbox", "SCOLAR32"}) {
    const qint64 pid = started[name];
    EXPECT_TRUE(WaitUntil([pid] { return !Alive(pid); }, 10s)) << name << " still runs";
  }
}

}  // namespace
