#pragma once
// End-to-end runs as a user meets the program: a private X server (Xvfb) of a chosen
// size on a free display, with openbox as its window manager and no compositor, as
// many desktops are; the program started on a fresh sample disc; clicks and keys
// through xdotool; window geometry; screenshots of the whole screen.
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

struct TScreenSize {
  int Width = 1024;
  int Height = 768;
  int Depth = 24;
};

// A file of the build tree (SCOLAR_BINARY_DIR), such as "PROG32/SCOLAR32".
std::filesystem::path BuiltFile(const std::string& relative);

// Waits until the condition holds, checking every 50 ms; false on timeout.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

class TXServer {
 public:
  explicit TXServer(TScreenSize size = {});
  ~TXServer();
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;

  // The server and its window manager are up.
  bool Ready() const { return ready_; }
  QString Display() const { return display_; }
  TScreenSize Size() const { return size_; }
  // The environment of a program shown on this server: the display, Qt's X11
  // platform, and the rest of the test's environment.
  QProcessEnvironment Environment() const;

  // Runs an X tool (xdotool, xprop, ...) on this display; its standard output.
  QString Tool(const QString& program, const QStringList& arguments) const;

  // The visible windows whose title matches the regular expression.
  std::vector<unsigned long> Windows(const QString& titlePattern) const;
  std::optional<unsigned long> WaitForWindow(const QString& titlePattern,
                                             std::chrono::milliseconds timeout = 30s) const;
  // The same once the window manager has made it the active window, the one a user's
  // keys go to.
  std::optional<unsigned long> WaitForActiveWindow(const QString& titlePattern,
                                                   std::chrono::milliseconds timeout = 30s) const;
  bool WaitForNoWindow(const QString& titlePattern, std::chrono::milliseconds timeout = 30s) const;
  QString WindowTitle(unsigned long window) const;
  // The client area and the outer frame (decorations included) in screen coordinates.
  QRect ClientGeometry(unsigned long window) const;
  QRect FrameGeometry(unsigned long window) const;
  unsigned long ActiveWindow() const;

  // The mouse and the keyboard, in screen coordinates or a window's client coordinates.
  void MoveMouse(int x, int y) const;
  void Click(int x, int y, int button = 1) const;
  void ClickInWindow(unsigned long window, int x, int y, int button = 1) const;
  // xdotool key names: "Return", "Escape", "alt+f", "ctrl+p".
  void Key(const QString& keys) const;
  void Type(const QString& text) const;

  // Stops the window manager (as a loaded machine may hold it up) and lets it go on:
  // what clients ask of it meanwhile waits for it.
  void PauseWindowManager() const;
  void ResumeWindowManager() const;

  // The whole screen as it is shown now.
  QImage Screenshot() const;
  // The same read from the server's own dump: quick enough to catch a window that
  // shows for a fraction of a second, but windows of another depth than the screen's
  // (translucent ones) come out black.
  QImage QuickScreenshot() const;
  // Saves a screenshot for a person to look at when a check fails.
  void SaveScreenshot(const QString& path) const;

 private:
  void SignalWindowManager(int signal) const;

  TScreenSize size_;
  QTemporaryDir dir_;
  QString display_;
  std::unique_ptr<QProcess> server_;
  std::unique_ptr<QProcess> windowManager_;
  bool ready_ = false;
};

// The sample course made afresh by the maker, with its student folder and profile.
class TSampleDisc {
 public:
  // Extra arguments go to the maker after the output folder (a variant name).
  explicit TSampleDisc(const QStringList& makerArguments = {});
  bool Made() const { return made_; }
  std::filesystem::path Root() const { return root_; }
  std::filesystem::path Disc() const { return root_ / "CDROM"; }
  std::filesystem::path Students() const { return root_ / "STUDENTS"; }
  std::filesystem::path Profile() const { return root_ / "PROFILE"; }

 private:
  QTemporaryDir dir_;
  std::filesystem::path root_;
  bool made_ = false;
};

// One run of a program of the build on the server's server and a disc: its own
// runtime, cache and configuration folders, printouts saved under the disc's folder,
// sound through SDL's disk driver into a file. Killed when it outlives its object.
class TProgramRun {
 public:
  TProgramRun(const TXServer& server, const TSampleDisc& disc,
              const std::string& program = "PROG32/SCOLAR32", const QStringList& arguments = {},
              const QProcessEnvironment& extra = {});
  ~TProgramRun();
  TProgramRun(const TProgramRun&) = delete;
  TProgramRun& operator=(const TProgramRun&) = delete;

  bool Started() const;
  bool Running() const;
  // False when it is still running after the timeout.
  bool WaitForExit(std::chrono::milliseconds timeout = 30s);
  int ExitCode() const;
  // What it wrote to standard output and standard error so far.
  QString Output();
  // The raw samples that reached the sound device (the driver's format: 16-bit mono at
  // the rate the program opened).
  std::filesystem::path SoundCapture() const { return sound_; }
  std::filesystem::path PrintFolder() const { return print_; }
  // Its runtime folder, where the single-instance lock lies; a second run given the
  // same folder (XDG_RUNTIME_DIR) is a second copy of the same user.
  std::filesystem::path RuntimeFolder() const { return runtime_; }
  qint64 ProcessId() const { return process_.processId(); }

 private:
  QProcess process_;
  QString output_;
  std::filesystem::path sound_;
  std::filesystem::path print_;
  std::filesystem::path runtime_;
};

// The start most cases share: a server of the size, a fresh sample disc and a program
// on it, up to the course's main window shown and active.
class TCourseStart {
 public:
  explicit TCourseStart(TScreenSize size = {}, const std::string& program = "PROG32/SCOLAR32",
                        const QProcessEnvironment& extra = {});
  // Empty when the main window came up, else the step that failed.
  std::string Failure();
  TXServer& Server() { return server_; }
  TSampleDisc& Disc() { return disc_; }
  TProgramRun& Program() { return *program_; }
  unsigned long MainWindow() const { return *window_; }

 private:
  TXServer server_;
  TSampleDisc disc_;
  std::unique_ptr<TProgramRun> program_;
  std::optional<unsigned long> window_;
};

// The top left corners of the places where a picture shows on the screen: where the
// square of side pixels at the picture's centre matches exactly (so that shaped
// pictures are found over any background).
std::vector<QPoint> FindPicture(const QImage& screen, const QImage& picture, int side = 8);
