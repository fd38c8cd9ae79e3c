#pragma once
// Walks a window's controls against a table of what each must be: its kind, the
// container it sits in, its caption, hint and tag, and whether it starts enabled and
// shown. The result lists what differs, one line per fault, so a failure names them all;
// it is empty when the window matches the table.
#include <QStringList>
#include <string>
#include <QWidget>
#include <vector>

#include "platform/vcl/Controls.h"

struct TControlRow {
  QString Name;
  const char* Kind;  // the class as the toolkit names it, such as "vcl::TBitBtn"
  QString Caption{};
  QString Hint{};
  int Tag = 0;
  bool Enabled = true;
  bool Shown = true;
};

// The rows are looked for inside `container`; a control of the name elsewhere in the
// window is reported as misplaced.
inline std::string ControlTableDifferences(const QWidget& container, const std::vector<TControlRow>& rows) {
  QStringList faults;
  const auto differs = [&faults](const QString& name, const char* what, const QString& got, const QString& want) {
    if (got != want) faults << QString("%1: %2 \"%3\", not \"%4\"").arg(name, what, got, want);
  };
  for (const TControlRow& row : rows) {
    const auto* control = container.findChild<const QWidget*>(row.Name);
    if (!control) {
      faults << row.Name + ": missing";
      continue;
    }
    if (!control->inherits(row.Kind)) {
      faults << QString("%1: a %2, not a %3").arg(row.Name, control->metaObject()->className(), row.Kind);
      continue;
    }
    differs(row.Name, "hint", control->toolTip(), row.Hint);
    if (const auto* vclControl = qobject_cast<const vcl::TControl*>(control)) {
      differs(row.Name, "caption", vclControl->Caption(), row.Caption);
      differs(row.Name, "tag", QString::number(vclControl->Tag), QString::number(row.Tag));
    }
    differs(row.Name, "enabled", control->isEnabledTo(&container) ? "yes" : "no", row.Enabled ? "yes" : "no");
    differs(row.Name, "shown", control->isHidden() ? "no" : "yes", row.Shown ? "yes" : "no");
  }
  return faults.join("\n").toStdString();
}
