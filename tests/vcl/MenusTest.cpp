/*
 * Sends real key events, clicks and hint moves to the main menu of a form and checks what its
 * items do. Each test builds its own form, whose items all count their clicks in one map under
 * their names, so a test acts on the window and then reads the map. Tests that send keys show and
 * activate the form first, since Qt delivers shortcuts to the active window. The Application
 * object is shared by the tests and outlives them, so a handler set on it has to be taken off
 * again.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <map>

#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

using namespace vcl;

namespace {

// A form with a main menu like the course's: File (three commands, a line and Exit)
// and Help; every click is counted by the item's name.
class TMenuForm : public TForm {
 public:
  TMenuForm() {
    Menu1 = new TMainMenu(this);
    Menu1->SetName("MainMenu1");
    // The returned item is the parent of the commands added next, so each top-level menu is made
    // before its entries.
    File = AddItem(Menu1->Items(), "MainMenu_File", "&File");
    AddItem(File, "FileMenu_PrintSetup", "P&rint Setup...", "Ctrl+R", "Select or setup a particular printer...");
    AddItem(File, "FileMenu_PrintContents", "&Print Contents...", "Ctrl+P");
    AddItem(File, "FileMenu_PrintProgress", "Print Progress", "F10");
    AddItem(File, "N2", "-");
    AddItem(File, "FileMenu_Exit", "E&xit", "Ctrl+X");
    Help = AddItem(Menu1->Items(), "MainMenu_Help", "&Help...");
    AddItem(Help, "HelpMenu_Search", "&Search for Help On...", "F1");
    SetMenu(Menu1);
    SetClientSize(400, 300);
  }

  TMenuItem* AddItem(TMenuItem* parent, const char* name, const char* caption, const char* shortCut = "",
                     const char* hint = "") {
    auto* item = new TMenuItem(this);
    item->SetName(name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    item->SetHint(hint);
    // The count goes by the sender's name, so the cast holds only while the menu item itself is
    // passed as the sender. A name not yet in the map starts at 0, and its first click makes it 1.
    item->OnClick = [this](QObject* sender) { ++Clicks[static_cast<TMenuItem*>(sender)->Name().toStdString()]; };
    parent->Add(item);
    return item;
  }
  TMenuItem* Item(const char* name) const { return Menu1->FindItem(name); }

  TMainMenu* Menu1;
  TMenuItem* File;
  TMenuItem* Help;
  std::map<std::string, int> Clicks;
};

// A failed assertion leaves this helper only; the calling test goes on with the failure recorded.
void ShowActive(QWidget& form) {
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

}  // namespace

TEST(MainMenu, ShortcutsGivenAsTextRunTheirItems) {
  TMenuForm form;
  ShowActive(form);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* item;
  };
  for (const Case& c : {Case{Qt::Key_R, Qt::ControlModifier, "FileMenu_PrintSetup"},
                        Case{Qt::Key_P, Qt::ControlModifier, "FileMenu_PrintContents"},
                        Case{Qt::Key_F10, Qt::NoModifier, "FileMenu_PrintProgress"},
                        Case{Qt::Key_X, Qt::ControlModifier, "FileMenu_Exit"},
                        Case{Qt::Key_F1, Qt::NoModifier, "HelpMenu_Search"}}) {
    // Emptied for each key, so that the map compared below holds this key's effect alone.
    form.Clicks.clear();
    QTest::keyClick(&form, c.key, c.modifiers);
    // The whole map is compared, not one count: a key that also ran a second item would add an
    // entry and fail.
    EXPECT_EQ(form.Clicks, (std::map<std::string, int>{{c.item, 1}})) << c.item;
  }
  EXPECT_EQ(form.Item("FileMenu_PrintSetup")->ShortCut(), "Ctrl+R");
  // This item got the caption "-" and nothing else to mark it as a line.
  EXPECT_TRUE(form.Item("N2")->Action()->isSeparator());
}

TEST(MainMenu, HiddenAndDisabledItemsAndTheItemsOfAHiddenMenuTakeNoKey) {
  TMenuForm form;
  ShowActive(form);
  struct Case {
    const char* name;
    // Called with false and then with true, so one function switches the item or menu off and
    // restores it for the next case.
    std::function<void(TMenuForm&, bool)> set;
  };
  for (const Case& c : {Case{"hidden item", [](TMenuForm& f, bool on) { f.Item("FileMenu_PrintSetup")->SetVisible(on); }},
                        Case{"disabled item", [](TMenuForm& f, bool on) { f.Item("FileMenu_PrintSetup")->SetEnabled(on); }},
                        Case{"hidden menu", [](TMenuForm& f, bool on) { f.File->SetVisible(on); }},
                        Case{"disabled menu", [](TMenuForm& f, bool on) { f.File->SetEnabled(on); }}}) {
    form.Clicks.clear();
    c.set(form, false);
    QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
    // Reading a name that was never counted gives 0, the value wanted here.
    EXPECT_EQ(form.Clicks["FileMenu_PrintSetup"], 0) << c.name;
    EXPECT_FALSE(form.Item("FileMenu_PrintSetup")->TakesKeys()) << c.name;
    c.set(form, true);
    // The same key works once the state is restored, which shows that the 0 above came from the
    // state and not from a key that never arrived.
    QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(form.Clicks["FileMenu_PrintSetup"], 1) << c.name;
  }
  // A hidden menu leaves the bar.
  form.File->SetVisible(false);
  EXPECT_FALSE(form.File->Action()->isVisible());
}

TEST(MainMenu, AcceleratorsOpenTheMenuAndRunTheItem) {
  TMenuForm form;
  ShowActive(form);
  // The drop-down is found by the name of the item that it belongs to.
  QMenu* file = form.findChild<QMenu*>("MainMenu_File");
  ASSERT_NE(file, nullptr);
  form.File->SetVisible(false);
  QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
  // The expected result is a timeout, so this line takes the full 200 ms when the test passes.
  EXPECT_FALSE(QTest::qWaitFor([&] { return file->isVisible(); }, 200));
  form.File->SetVisible(true);
  QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 1000));
  // The key goes to the open drop-down without Ctrl, so it is the x of "E&xit" that acts and not
  // the item's shortcut.
  QTest::keyClick(file, Qt::Key_X);
  EXPECT_EQ(form.Clicks["FileMenu_Exit"], 1);
  EXPECT_FALSE(file->isVisible());
}

TEST(MainMenu, CaptionsAndCheckedMarksAreTheProgramsToSet) {
  TMenuForm form;
  TMenuItem* item = form.Item("FileMenu_PrintSetup");
  item->SetCaption("Turn &Correct Answer Sound On");
  EXPECT_EQ(item->Action()->text(), "Turn &Correct Answer Sound On");
  item->SetChecked(true);
  // The action is triggered directly, so this test needs no shown form.
  item->Action()->trigger();
  // A click does not toggle the mark; the program decides it.
  EXPECT_TRUE(item->Action()->isChecked());
  EXPECT_TRUE(item->Checked());
  EXPECT_EQ(form.Clicks["FileMenu_PrintSetup"], 1);
}

TEST(MainMenu, AnItemsHintShowsInTheApplicationsHintWindow) {
  // The short pause brings the hint soon after the mouse rests, and the long hide time keeps its
  // window up while the checks run.
  Application->HintPause = 5;
  Application->HintHidePause = 5000;
  QString shown;
  Application->OnShowHint = [&](QString& hint, bool&, THintInfo&) { shown = hint; };
  TMenuForm form;
  ShowActive(form);
  QMenu* file = form.findChild<QMenu*>("MainMenu_File");
  // popup() returns at once, where exec() would block the test until the menu closed.
  file->popup(form.mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  const QRect item = file->actionGeometry(form.Item("FileMenu_PrintSetup")->Action());
  QTest::mouseMove(file, item.center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 5000));
  EXPECT_EQ(shown, "Select or setup a particular printer...");
  ASSERT_NE(Application->HintWindow(), nullptr);
  EXPECT_TRUE(Application->HintWindow()->isVisible());
  file->hide();
  // The handler writes to a string local to this test, so it is removed before that string goes
  // out of scope.
  Application->OnShowHint = nullptr;
  Application->CancelHint();
}
