#include "tests/xserver/XServer.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace fs = std::filesystem;

namespace {

constexpr int ToolTimeoutMs = 15000;

// Runs a program to its end; its standard output, empty when it failed to start.
QString RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForStarted(ToolTimeoutMs)) return {};
  if (!process.waitForFinished(ToolTimeoutMs)) {
    process.kill();
    process.waitForFinished();
  }
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The process is killed when the test ends, however it ends: a test killed on its
// timeout leaves no server, window manager or program behind.
void EndWithTheTest(QProcess& process) {
  const pid_t test = getpid();
  process.setChildProcessModifier([test] {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != test) _exit(1);
  });
}

void Stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(3000)) {
    process.kill();
    process.waitForFinished(3000);
  }
}

// "  Label:  VALUE" lines of `xwininfo`.
int InfoValue(const QString& text, const QString& label) {
  const QRegularExpression pattern("^\\s*" + label + ":\\s*(-?\\d+)$", QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = pattern.match(text);
  return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The picture of an X window dump (the xwd format: a header of big-endian 32-bit
// fields, the window's name, the colour map, then the rows of pixels). The dumps of
// these true-colour servers hold each pixel in 4 bytes (or 3), blue first.
QImage ImageOfDump(const QByteArray& dump) {
  const auto field = [&](int index) -> quint32 {
    const auto at = static_cast<qsizetype>(index) * 4;
    if (dump.size() < at + 4) return 0;
    const auto* b = reinterpret_cast<const uchar*>(dump.constData() + at);
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
  };
  const quint32 headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
  const quint32 bytesPerLine = field(12), colours = field(19);
  const quint32 bytesPerPixel = field(11) / 8;
  const qsizetype pixels = qsizetype(headerSize) + qsizetype(colours) * 12;
  if (field(1) != 7 || byteOrder != 0 || (bytesPerPixel != 3 && bytesPerPixel != 4) || bytesPerLine < width * bytesPerPixel ||
      dump.size() < pixels + qsizetype(bytesPerLine) * height)
    return {};
  QImage image(int(width), int(height), QImage::Format_RGB32);
  for (quint32 y = 0; y < height; ++y) {
    const auto* from = reinterpret_cast<const uchar*>(dump.constData() + pixels + qsizetype(bytesPerLine) * y);
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
    for (quint32 x = 0; x < width; ++x, from += bytesPerPixel) to[x] = qRgb(from[2], from[1], from[0]);
  }
  return image;
}

std::atomic<int> runCount{0};

}  // namespace

fs::path BuiltFile(const std::string& relative) { return fs::path(SCOLAR_BINARY_DIR) / relative; }

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QThread::msleep(50);
  }
  return true;
}

TXServer::TXServer(TScreenSize size) : size_(size) {
  // Xvfb finds a free display itself and writes its number to the file on descriptor 3.
  const QString displayFile = dir_.filePath("display");
  server_ = std::make_unique<QProcess>();
  server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  EndWithTheTest(*server_);
  server_->start("sh", {"-c", QString("exec Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 %1x%2x%3 3>'%4'")
                                  .arg(size.Width).arg(size.Height).arg(size.Depth).arg(displayFile)});
  if (!server_->waitForStarted(ToolTimeoutMs)) return;
  const bool numbered = WaitUntil(
      [&] {
        QFile file(displayFile);
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QByteArray text = file.readAll().trimmed();
        if (text.isEmpty()) return false;
        display_ = ":" + QString::fromLatin1(text);
        return true;
      },
      20s);
  if (!numbered) return;
  // The first synthetic key moves the server's keyboard over to the test device, which
  // tells every client that the keyboard map has changed; the window manager then drops
  // and takes again all its key bindings, and a key that comes meanwhile escapes them.
  // Pressed before the window manager starts, that key reaches no one.
  Tool("xdotool", {"key", "shift"});

  windowManager_ = std::make_unique<QProcess>();
  windowManager_->setProcessEnvironment(Environment());
  windowManager_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  EndWithTheTest(*windowManager_);
  windowManager_->start("openbox", {"--sm-disable"});
  if (!windowManager_->waitForStarted(ToolTimeoutMs)) return;
  ready_ = WaitUntil(
      [&] { return Tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); }, 20s);
}

TXServer::~TXServer() {
  ResumeWindowManager();
  if (windowManager_) Stop(*windowManager_);
  if (server_) Stop(*server_);
}

QProcessEnvironment TXServer::Environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", display_);
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.remove("WAYLAND_DISPLAY");
  return environment;
}

QString TXServer::Tool(const QString& program, const QStringList& arguments) const {
  return RunTool(program, arguments, Environment());
}

std::vector<unsigned long> TXServer::Windows(const QString& titlePattern) const {
  std::vector<unsigned long> windows;
  const QString found = Tool("xdotool", {"search", "--onlyvisible", "--name", titlePattern});
  for (const QString& line : found.split('\n', Qt::SkipEmptyParts)) windows.push_back(line.toULong());
  return windows;
}

std::optional<unsigned long> TXServer::WaitForWindow(const QString& titlePattern,
                                                      std::chrono::milliseconds timeout) const {
  std::optional<unsigned long> window;
  WaitUntil(
      [&] {
        const auto windows = Windows(titlePattern);
        if (!windows.empty()) window = windows.front();
        return window.has_value();
      },
      timeout);
  return window;
}

std::optional<unsigned long> TXServer::WaitForActiveWindow(const QString& titlePattern,
                                                            std::chrono::milliseconds timeout) const {
  std::optional<unsigned long> window;
  WaitUntil(
      [&] {
        const unsigned long active = ActiveWindow();
        for (const unsigned long candidate : Windows(titlePattern))
          if (candidate == active) window = active;
        return window.has_value();
      },
      timeout);
  return window;
}

bool TXServer::WaitForNoWindow(const QString& titlePattern, std::chrono::milliseconds timeout) const {
  return WaitUntil([&] { return Windows(titlePattern).empty(); }, timeout);
}

QString TXServer::WindowTitle(unsigned long window) const {
  return Tool("xdotool", {"getwindowname", QString::number(window)}).trimmed();
}

QRect TXServer::ClientGeometry(unsigned long window) const {
  // xdotool's getwindowgeometry adds the frame's offset twice under a reparenting
  // window manager; xwininfo's absolute corner is the client's own.
  const QString info = Tool("xwininfo", {"-id", QString::number(window)});
  return {InfoValue(info, "Absolute upper-left X"), InfoValue(info, "Absolute upper-left Y"), InfoValue(info, "Width"),
          InfoValue(info, "Height")};
}

QRect TXServer::FrameGeometry(unsigned long window) const {
  // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
  const QString extents = Tool("xprop", {"-id", QString::number(window), "_NET_FRAME_EXTENTS"});
  const QRegularExpressionMatch match =
      QRegularExpression("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)").match(extents);
  const QRect client = ClientGeometry(window);
  if (!match.hasMatch()) return client;
  return client.adjusted(-match.captured(1).toInt(), -match.captured(3).toInt(), match.captured(2).toInt(),
                         match.captured(4).toInt());
}

// Signals the window manager alone (a process id of 0 would reach the test's own group).
void TXServer::SignalWindowManager(int signal) const {
  if (windowManager_ && windowManager_->processId() > 0) ::kill(static_cast<pid_t>(windowManager_->processId()), signal);
}

void TXServer::PauseWindowManager() const { SignalWindowManager(SIGSTOP); }

void TXServer::ResumeWindowManager() const { SignalWindowManager(SIGCONT); }

unsigned long TXServer::ActiveWindow() const { return Tool("xdotool", {"getactivewindow"}).trimmed().toULong(); }

void TXServer::MoveMouse(int x, int y) const {
  Tool("xdotool", {"mousemove", "--sync", QString::number(x), QString::number(y)});
}

void TXServer::Click(int x, int y, int button) const {
  MoveMouse(x, y);
  Tool("xdotool", {"click", QString::number(button)});
}

void TXServer::ClickInWindow(unsigned long window, int x, int y, int button) const {
  const QRect client = ClientGeometry(window);
  Click(client.x() + x, client.y() + y, button);
}

void TXServer::Key(const QString& keys) const { Tool("xdotool", {"key", "--delay", "60", keys}); }

void TXServer::Type(const QString& text) const { Tool("xdotool", {"type", "--delay", "40", text}); }

QImage TXServer::Screenshot() const {
  QProcess process;
  process.setProcessEnvironment(Environment());
  process.start("import", {"-window", "root", "png:-"});
  if (!process.waitForFinished(ToolTimeoutMs)) return {};
  return QImage::fromData(process.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

QImage TXServer::QuickScreenshot() const {
  QProcess process;
  process.setProcessEnvironment(Environment());
  process.start("xwd", {"-root", "-silent"});
  if (!process.waitForFinished(ToolTimeoutMs)) return {};
  return ImageOfDump(process.readAllStandardOutput());
}

void TXServer::SaveScreenshot(const QString& path) const { Screenshot().save(path); }

TSampleDisc::TSampleDisc(const QStringList& makerArguments) : root_(dir_.path().toStdString()) {
  root_ /= "sample";
  QProcess maker;
  maker.setProcessChannelMode(QProcess::ForwardedChannels);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  maker.setProcessEnvironment(environment);
  maker.start(QString::fromStdString(BuiltFile("tools/makedisc/makedisc").string()),
              QStringList{QString::fromStdString(root_.string())} + makerArguments);
  made_ = maker.waitForFinished(120000) && maker.exitStatus() == QProcess::NormalExit && maker.exitCode() == 0;
}

TProgramRun::TProgramRun(const TXServer& server, const TSampleDisc& disc, const std::string& program,
                         const QStringList& arguments, const QProcessEnvironment& extra) {
  const fs::path run = disc.Root().parent_path() / ("run" + std::to_string(runCount++));
  runtime_ = run / "runtime";
  const fs::path& runtime = runtime_;
  print_ = run / "print";
  sound_ = run / "sound.raw";
  fs::create_directories(runtime);
  fs::create_directories(print_);
  fs::create_directories(run / "cache");
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);

  QProcessEnvironment environment = server.Environment();
  environment.insert("SCOLAR_PROFILE_DIR", QString::fromStdString(disc.Profile().string()));
  environment.insert("SCOLAR_PRINT_DIR", QString::fromStdString(print_.string()));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
  environment.insert("XDG_CACHE_HOME", QString::fromStdString((run / "cache").string()));
  environment.insert("SDL_AUDIODRIVER", "disk");
  environment.insert("SDL_DISKAUDIOFILE", QString::fromStdString(sound_.string()));
  for (const QString& key : extra.keys()) environment.insert(key, extra.value(key));
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::MergedChannels);
  EndWithTheTest(process_);
  process_.start(QString::fromStdString(BuiltFile(program).string()), arguments);
  process_.waitForStarted(ToolTimeoutMs);
}

TProgramRun::~TProgramRun() { Stop(process_); }

bool TProgramRun::Started() const { return process_.processId() != 0; }

bool TProgramRun::Running() const { return process_.state() != QProcess::NotRunning; }

bool TProgramRun::WaitForExit(std::chrono::milliseconds timeout) {
  return process_.state() == QProcess::NotRunning || process_.waitForFinished(static_cast<int>(timeout.count()));
}

int TProgramRun::ExitCode() const {
  return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

QString TProgramRun::Output() {
  output_ += QString::fromLocal8Bit(process_.readAll());
  return output_;
}

TCourseStart::TCourseStart(TScreenSize size, const std::string& program, const QProcessEnvironment& extra)
    : server_(size) {
  if (!server_.Ready() || !disc_.Made()) return;
  program_ = std::make_unique<TProgramRun>(server_, disc_, program, QStringList{}, extra);
  if (program_->Started()) window_ = server_.WaitForActiveWindow("^Voltaine, Ferrovane$");
}

std::string TCourseStart::Failure() {
  if (!server_.Ready()) return "the X server or its window manager did not start";
  if (!disc_.Made()) return "the sample disc was not made";
  if (!program_->Started()) return "the program did not start";
  if (!window_) return "no active main window; the program wrote:\n" + program_->Output().toStdString();
  return {};
}

std::vector<QPoint> FindPicture(const QImage& screen, const QImage& picture, int side) {
  const QImage shot = screen.convertToFormat(QImage::Format_RGB32);
  const QImage wanted = picture.convertToFormat(QImage::Format_RGB32);
  const QPoint from(wanted.width() / 2 - side / 2, wanted.height() / 2 - side / 2);
  std::vector<QPoint> places;
  if (from.x() < 0 || from.y() < 0) return places;
  const auto matchesAt = [&](int x, int y) {
    for (int dy = 0; dy < side; ++dy) {
      const auto* have = reinterpret_cast<const QRgb*>(shot.constScanLine(y + dy)) + x;
      const auto* want = reinterpret_cast<const QRgb*>(wanted.constScanLine(from.y() + dy)) + from.x();
      for (int dx = 0; dx < side; ++dx)
        if ((have[dx] ^ want[dx]) & 0xFFFFFF) return false;
    }
    return true;
  };
  for (int y = 0; y + side <= shot.height(); ++y)
    for (int x = 0; x + side <= shot.width(); ++x)
      if (matchesAt(x, y)) places.push_back(QPoint(x, y) - from);
  return places;
}
