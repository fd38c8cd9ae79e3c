#include "platform/vcl/Menus.h"

namespace vcl {

TMenuItem::TMenuItem(QObject* owner) : QObject(owner), action_(new QAction(this)) {
  connect(action_, &QAction::triggered, this, [this] {
    UpdateAction();  // a checkable action toggles itself; Checked is the program's
    Click();
  });
}

TMenuItem::~TMenuItem() {
  for (TMenuItem* item : items_) item->parent_ = nullptr;
  if (parent_) parent_->Detach(this);
  delete menu_.data();
}

void TMenuItem::SetName(const QString& name) {
  setObjectName(name);
  action_->setObjectName(name);
  if (menu_) menu_->setObjectName(name);
}

void TMenuItem::SetCaption(const QString& caption) {
  caption_ = caption;
  UpdateAction();
}

void TMenuItem::SetShortCut(const QString& text) {
  shortCut_ = QKeySequence::fromString(text, QKeySequence::PortableText);
  UpdateKeys();
}

void TMenuItem::SetHint(const QString& hint) {
  hint_ = hint;
  action_->setStatusTip(hint);
}

void TMenuItem::SetVisible(bool visible) {
  visible_ = visible;
  UpdateAction();
  UpdateKeys();
}

void TMenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  UpdateAction();
  UpdateKeys();
}

void TMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  UpdateAction();
}

void TMenuItem::UpdateAction() {
  action_->setSeparator(IsLine());
  action_->setText(IsLine() ? QString() : caption_);
  action_->setVisible(visible_);
  action_->setEnabled(enabled_);
  action_->setCheckable(checked_);
  action_->setChecked(checked_);
}

bool TMenuItem::TakesKeys() const {
  for (const TMenuItem* item = this; item; item = item->parent_)
    if (!item->visible_ || !item->enabled_) return false;
  return true;
}

// A disabled item keeps its shortcut's text (Qt ignores its keys); a hidden one, and
// every item of a hidden or disabled menu, loses the shortcut.
void TMenuItem::UpdateKeys() {
  bool reachable = visible_;
  for (const TMenuItem* item = parent_; item && reachable; item = item->parent_)
    reachable = item->visible_ && item->enabled_;
  action_->setShortcut(reachable ? shortCut_ : QKeySequence());
  for (TMenuItem* item : items_) item->UpdateKeys();
}

void TMenuItem::Add(TMenuItem* item) {
  if (item->parent_) item->parent_->Detach(item);
  item->setParent(this);
  item->Attach(this);
}

void TMenuItem::Attach(TMenuItem* parent) {
  parent_ = parent;
  parent->items_.push_back(this);
  parent->Container()->addAction(action_);
  UpdateAction();
  UpdateKeys();
}

QWidget* TMenuItem::Container() {
  if (auto* mainMenu = qobject_cast<TMainMenu*>(parent())) return mainMenu->Bar();
  if (!menu_) {
    // Parented to the bar or the menu above, so that the form finds it by name.
    menu_ = new QMenu(parent_ ? parent_->Container() : nullptr);
    menu_->setObjectName(objectName());
    action_->setMenu(menu_.data());
  }
  return menu_;
}

void TMenuItem::Detach(TMenuItem* item) {
  std::erase(items_, item);
  if (menu_) menu_->removeAction(item->action_);
  if (auto* mainMenu = qobject_cast<TMainMenu*>(parent()); mainMenu && mainMenu->Bar())
    mainMenu->Bar()->removeAction(item->action_);
  item->parent_ = nullptr;
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

TMainMenu::TMainMenu(QObject* owner) : QObject(owner), root_(new TMenuItem(this)), bar_(new QMenuBar) {}

TMainMenu::~TMainMenu() {
  delete root_;
  delete bar_.data();
}

void TMainMenu::SetName(const QString& name) {
  setObjectName(name);
  if (bar_) bar_->setObjectName(name);
}

TMenuItem* TMainMenu::FindItem(const QString& name) const { return root_->findChild<TMenuItem*>(name); }

}  // namespace vcl
