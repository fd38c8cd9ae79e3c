#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/shell/ShellAbout.h"
#include "platform/vcl/Screen.h"

namespace {

QString LabelText(const QWidget& window, const char* name) {
  const auto* label = window.findChild<QLabel*>(name);
  return label ? label->text() : QString("<no %1>").arg(name);
}

QString OsReleasePrettyName() {
  QFile file("/etc/os-release");
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith("PRETTY_NAME=")) return line.mid(12).remove('"');
  }
  return {};
}

struct ScreenOverride {
  explicit ScreenOverride(const vcl::ScreenFacts& facts) { vcl::Screen().SetFacts(facts); }
  ~ScreenOverride() { vcl::Screen().ResetFacts(); }
};

}  // namespace

TEST(ShellAbout, ShowsTheCallersTextsAndIconOverThisComputersFacts) {
  ScreenOverride screen({640, 480, 8, 1, 96, true});
  QPixmap red(48, 48);
  red.fill(Qt::red);
  QWidget owner;
  shell::TShellAboutWindow window(&owner, "System Information", "Useful Tech Support info", QIcon(red));

  EXPECT_EQ(window.parentWidget(), &owner);
  EXPECT_EQ(window.windowTitle(), "System Information");
  EXPECT_EQ(LabelText(window, "AppText"), "System Information");
  EXPECT_EQ(LabelText(window, "OtherStuff"), "Useful Tech Support info");
  const QImage icon = window.findChild<QLabel*>("AppIcon")->pixmap().toImage();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.pixelColor(icon.width() / 2, icon.height() / 2), QColor(Qt::red));

  if (const QString os = OsReleasePrettyName(); !os.isEmpty()) {
    EXPECT_EQ(LabelText(window, "OperatingSystem"), os);
  }
  EXPECT_TRUE(LabelText(window, "SystemVersion").contains(QSysInfo::kernelVersion()));
  const QString processor = LabelText(window, "Processor");
  EXPECT_TRUE(processor.contains(QSysInfo::currentCpuArchitecture()));
  if (QFile::exists("/proc/cpuinfo")) {
    EXPECT_FALSE(processor.startsWith(QSysInfo::currentCpuArchitecture())) << "no model name: " << processor.toStdString();
  }
  EXPECT_TRUE(LabelText(window, "Memory").contains(QRegularExpression("^[1-9][0-9,]* MB \\([0-9,]+ MB available\\)$")))
      << LabelText(window, "Memory").toStdString();
  EXPECT_EQ(LabelText(window, "Screen"), "640 x 480 pixels, 8 bits per pixel (256 colours), 96 pixels per inch");
  // The tests run on SDL's dummy audio driver.
  EXPECT_TRUE(LabelText(window, "SoundDevice").contains("dummy driver")) << LabelText(window, "SoundDevice").toStdString();
}

TEST(ShellAbout, IsModalUntilOkAndFallsBackToTheSystemsIcon) {
  QWidget owner;
  bool sawIcon = false;
  bool wasModal = false;
  QTimer::singleShot(20, [&] {
    auto* window = owner.findChild<shell::TShellAboutWindow*>("ShellAbout");
    ASSERT_NE(window, nullptr);
    wasModal = window->isVisible() && window->isModal();
    sawIcon = !window->findChild<QLabel*>("AppIcon")->pixmap().isNull();
    QTest::mouseClick(window->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
  });
  shell::ShellAbout(&owner, "System Information", "", QIcon());
  EXPECT_TRUE(wasModal);
  EXPECT_TRUE(sawIcon);
  EXPECT_EQ(owner.findChild<shell::TShellAboutWindow*>("ShellAbout"), nullptr);
}
