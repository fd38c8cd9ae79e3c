#pragma once
// The class library's main menu and its items over Qt's menu bar, menus and actions.
// An item's caption marks its accelerator with "&"; the caption "-" makes a separator.
// A shortcut is given as its text ("Ctrl+R", "F10"). Only an item that is visible and
// enabled, in menus that are all visible and enabled, takes its shortcut. An item's
// hint (up to a "|") shows in the application's hint window while the mouse rests on
// the item, as a control's hint does.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

#include "platform/vcl/Controls.h"

namespace vcl {

class TForm;

class TMenuItem : public QObject {
  Q_OBJECT
 public:
  explicit TMenuItem(QObject* owner = nullptr);
  ~TMenuItem() override;

  QString Name() const { return objectName(); }
  void SetName(const QString& name);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  bool IsLine() const { return caption_ == "-"; }
  // The shortcut's text as given ("Ctrl+P"), empty for none.
  QString ShortCut() const { return shortCut_.toString(); }
  void SetShortCut(const QString& text);
  QString Hint() const { return hint_; }
  void SetHint(const QString& hint);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

  // Sub-items; Add takes ownership.
  void Add(TMenuItem* item);
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(index); }
  TMenuItem* Parent() const { return parent_; }

  // What a click, the accelerator or the shortcut does. Click() does it in code.
  TNotifyEvent OnClick;
  void Click();

  // Whether the item takes its shortcut now (see the header comment).
  bool TakesKeys() const;

  QAction* Action() const { return action_; }

 private:
  friend class TMainMenu;
  void Attach(TMenuItem* parent);
  // Where the sub-items' actions go: the bar for the main menu's items, else this
  // item's drop-down menu.
  QWidget* Container();
  void Detach(TMenuItem* item);
  void UpdateAction();
  void UpdateKeys();

  QAction* action_;
  QPointer<QMenu> menu_;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
  QString caption_;
  QKeySequence shortCut_;
  QString hint_;
  bool visible_ = true;
  bool enabled_ = true;
  bool checked_ = false;
};

// The menu bar of a form (TForm::SetMenu); its items are the bar's menus.
class TMainMenu : public QObject {
  Q_OBJECT
 public:
  explicit TMainMenu(QObject* owner = nullptr);
  ~TMainMenu() override;

  QString Name() const { return objectName(); }
  void SetName(const QString& name);

  TMenuItem* Items() const { return root_; }
  QMenuBar* Bar() const { return bar_; }

  // The item of that name anywhere in the menu, or none.
  TMenuItem* FindItem(const QString& name) const;

 private:
  TMenuItem* root_;
  QPointer<QMenuBar> bar_;
};

}  // namespace vcl
