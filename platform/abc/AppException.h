#pragma once
// The application-wide error reporter of the ABC pack: every exception that escapes an
// event handler is reported by a beep and a box titled with its title, headed by its
// lines, with the exception's message and its debug details. With Terminate on, the
// application is told to terminate after the box.
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace abc {

class TAppException : public QObject {
  Q_OBJECT
 public:
  // Becomes the application's exception handler for its lifetime.
  explicit TAppException(QObject* owner = nullptr);
  ~TAppException() override;

  bool Terminate = false;
  bool Beep = true;
  bool ShowMessage = true;
  bool ShowDebugDetails = true;
  QString Title;
  QStringList Lines;
  // Runs before the box is shown.
  std::function<void()> OnException;

  void HandleException(const std::exception& e);
  // The box's text for an exception.
  QString ReportText(const std::exception& e) const;

 private:
  std::function<void(const std::exception&)> previous_;
};

}  // namespace abc
