#pragma once
// The system's about window: the caller's application text, its further text and its
// icon, over the facts about this computer that support staff ask for.
#include <QIcon>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/vcl/Forms.h"

namespace shell {

struct TSystemFact {
  const char* Name;  // the object name of the fact's value in the window
  QString Caption;
  QString Value;
};

// Operating system, its version, processor, memory, screen and sound device, read
// from the running system when asked.
std::vector<TSystemFact> SystemFacts();

class TShellAboutWindow : public vcl::TForm {
  Q_OBJECT
 public:
  TShellAboutWindow(QWidget* owner, const QString& app, const QString& otherStuff, const QIcon& icon);
};

// Shows the window modally, owned by owner; without an icon it shows the system's own.
void ShellAbout(QWidget* owner, const QString& app, const QString& otherStuff, const QIcon& icon);

}  // namespace shell
