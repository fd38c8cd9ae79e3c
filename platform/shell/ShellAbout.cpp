#include "platform/shell/ShellAbout.h"

#include <SDL.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QSysInfo>
#include <QThread>

#include "platform/vcl/Screen.h"

namespace shell {

namespace {

constexpr int IconSize = 48;

// The value of the first "key : value" line of a /proc file, empty when there is none.
QString ProcValue(const char* fileName, const QByteArray& key) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  // Files under /proc report no size, so they are read to their end, not by their size.
  for (const QByteArray& line : file.readAll().split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed() == key) return QString::fromUtf8(line.mid(colon + 1).trimmed());
  }
  return {};
}

QString Megabytes(qint64 bytes) { return QLocale(QLocale::English).toString(bytes / (1024 * 1024)) + " MB"; }

QString Processor() {
  QString model = ProcValue("/proc/cpuinfo", "model name");
  if (model.isEmpty()) model = QSysInfo::currentCpuArchitecture();
  const int count = QThread::idealThreadCount();
  return QString("%1, %2 logical processor%3 (%4)")
      .arg(model)
      .arg(count)
      .arg(count == 1 ? "" : "s")
      .arg(QSysInfo::currentCpuArchitecture());
}

QString Memory() {
  const qint64 total = qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
  QString text = Megabytes(total);
  // MemAvailable counts what can be had without swapping, in kB.
  const QString available = ProcValue("/proc/meminfo", "MemAvailable").section(' ', 0, 0);
  if (!available.isEmpty()) text += " (" + Megabytes(available.toLongLong() * 1024) + " available)";
  return text;
}

QString ScreenText() {
  const vcl::ScreenFacts& facts = vcl::Screen().Facts();
  const int bits = facts.BitsPerPixel * facts.Planes;
  const QString colours =
      bits > 16 ? QString("true colour") : QLocale(QLocale::English).toString(1LL << bits) + " colours";
  return QString("%1 x %2 pixels, %3 bits per pixel (%4), %5 pixels per inch")
      .arg(facts.Width)
      .arg(facts.Height)
      .arg(bits)
      .arg(colours)
      .arg(facts.PixelsPerInchY);
}

QString SoundDevice() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return QString("none (%1)").arg(SDL_GetError());
  const QString driver = QString::fromUtf8(SDL_GetCurrentAudioDriver()) + " driver";
  QString device;
  char* name = nullptr;
  SDL_AudioSpec format{};
  if (SDL_GetDefaultAudioInfo(&name, &format, 0) == 0 && name) {
    device = QString::fromUtf8(name);
    SDL_free(name);
  } else if (SDL_GetNumAudioDevices(0) > 0) {
    device = QString::fromUtf8(SDL_GetAudioDeviceName(0, 0));
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return device.isEmpty() ? driver : device + " (" + driver + ")";
}

QLabel* AddLabel(QGridLayout* grid, const char* name, const QString& text, int row, int column, int columnSpan = 1) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(label, row, column, 1, columnSpan);
  return label;
}

}  // namespace

std::vector<TSystemFact> SystemFacts() {
  return {
      {"OperatingSystem", "Operating system:", QSysInfo::prettyProductName()},
      {"SystemVersion", "Version:", QSysInfo::kernelType() + " " + QSysInfo::kernelVersion()},
      {"Processor", "Processor:", Processor()},
      {"Memory", "Memory:", Memory()},
      {"Screen", "Screen:", ScreenText()},
      {"SoundDevice", "Sound device:", SoundDevice()},
  };
}

TShellAboutWindow::TShellAboutWindow(QWidget* owner, const QString& app, const QString& otherStuff,
                                     const QIcon& icon)
    : TForm(owner) {
  setObjectName("ShellAbout");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  SetCaption(app);

  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  auto* iconLabel = new QLabel;
  iconLabel->setObjectName("AppIcon");
  const QIcon shown = icon.isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : icon;
  iconLabel->setPixmap(shown.pixmap(IconSize, IconSize));
  grid->addWidget(iconLabel, 0, 0, 2, 1, Qt::AlignTop);
  QLabel* appLabel = AddLabel(grid, "AppText", app, 0, 1, 2);
  QFont bold = appLabel->font();
  bold.setBold(true);
  appLabel->setFont(bold);
  AddLabel(grid, "OtherStuff", otherStuff, 1, 1, 2);

  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(line, 2, 0, 1, 3);

  int row = 3;
  for (const TSystemFact& fact : SystemFacts()) {
    AddLabel(grid, "", fact.Caption, row, 1);
    AddLabel(grid, fact.Name, fact.Value, row, 2)->setMinimumWidth(320);
    ++row;
  }

  auto* ok = new QPushButton("OK");
  ok->setObjectName("OkButton");
  ok->setDefault(true);
  grid->addWidget(ok, row, 2, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(vcl::mrOk); });
  SetDefaultButton(ok);
  SetCancelButton(ok);
}

void ShellAbout(QWidget* owner, const QString& app, const QString& otherStuff, const QIcon& icon) {
  TShellAboutWindow window(owner, app, otherStuff, icon);
  window.ShowModal();
}

}  // namespace shell
