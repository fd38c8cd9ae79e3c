// The menu bar and its commands: printer set-up, the printouts, the progress report,
// exit, the three sound options and the about box. Every command that shows a dialog
// repaints the menu buttons after it, as a dialog can disturb the palette at 256
// colours.
#include "course/ProgRpt.h"
#include "course/cwAbout.h"
#include "course/cwMain.h"
#include "course/cwPrint.h"
#include "media/SoundSys.h"
#include "platform/richtext/Printers.h"
#include "platform/vcl/Menus.h"
#ifdef SCOLAR16
#include "media/MssWrap.h"
#include "platform/vcl/Buttons.h"
#endif

namespace {

// Builds the menu bar from short text records and ties its items to member functions of the form.
// CreateMainMenu has to run first: HideUnusedMenus and the option handlers work through the item
// pointers it stores, which are null until then. HideUnusedMenus then takes the credit and test
// menus away and, in a SCOLAR16 build without sound, locks the sound options. At run time a
// command opens a dialog and repaints the menus after it, flips a flag of SoundSystem and rewrites
// its own caption, or closes the window.
struct TItemText {
  const char* Caption;
  // The empty defaults let a heading or a separator be written with its caption alone, as in
  // {"&File"}.
  const char* Hint = "";
  const char* ShortCut = "";
};

}  // namespace

// Items appear in the order of the add calls, and a parent has to be added before its children
// because its pointer is their first argument.
void TMainForm::CreateMainMenu() {
  MainMenu1 = new vcl::TMainMenu(this);
  MainMenu1->SetName("MainMenu1");
  // A null parent puts the item on the bar itself. Without a handler, as for headings and
  // separators, OnClick stays unset.
  const auto add = [this](vcl::TMenuItem* parent, const char* name, const TItemText& text,
                          void (TMainForm::*handler)(QObject*) = nullptr) {
    auto* item = new vcl::TMenuItem(MainMenu1);
    item->SetName(name);
    item->SetCaption(text.Caption);
    item->SetHint(text.Hint);
    item->SetShortCut(text.ShortCut);
    // The handler pointer is captured by value, as the closure outlives this call of add.
    if (handler) item->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    (parent ? parent : MainMenu1->Items())->Add(item);
    return item;
  };

  MainMenu_File = add(nullptr, "MainMenu_File", {"&File"});
  FileMenu_PrintSetup = add(MainMenu_File, "FileMenu_PrintSetup",
                            {"P&rint Setup...", "Select or setup a particular printer...", "Ctrl+R"},
                            &TMainForm::ClkFileMenu_PrintSetup);
  FileMenu_PrintContents =
      add(MainMenu_File, "FileMenu_PrintContents",
          {"&Print Contents...", "Print Lessons, Tutorials, or Table of Contents...", "Ctrl+P"},
          &TMainForm::ClkFileMenu_PrintContents);
  FileMenu_PrintProgress = add(MainMenu_File, "FileMenu_PrintProgress",
                               {"Print Progress", "Print your progress report...", "F10"},
                               &TMainForm::ClkFileMenu_PrintProgress);
  FileMenu_PrintProgress->SetEnabled(false);
  // A caption of "-" makes the item a separator line.
  N2 = add(MainMenu_File, "N2", {"-"});
  FileMenu_Exit = add(MainMenu_File, "FileMenu_Exit",
                      {"E&xit", "Close this program and return to Windows...", "Ctrl+X"}, &TMainForm::ClkFileMenu_Exit);

  MainMenu_Credit = add(nullptr, "MainMenu_Credit", {"Credit By Exam"});
  CreditMenu_Video = add(MainMenu_Credit, "CreditMenu_Video", {"&Video Introduction"}, &TMainForm::ClkCreditMenu_Video);
  CreditMenu_Who = add(MainMenu_Credit, "CreditMenu_Who", {"&Who should consider credit by examination?"},
                       &TMainForm::ClkCreditMenu_Who);
  CreditMenu_How = add(MainMenu_Credit, "CreditMenu_How", {"&How to apply for the examination"},
                       &TMainForm::ClkCreditMenu_How);
  CreditMenu_Print = add(MainMenu_Credit, "CreditMenu_Print", {"&Print application for credit by examination"},
                         &TMainForm::ClkCreditMenu_Print);

  MainMenu_Options = add(nullptr, "MainMenu_Options", {"&Options"});
  OptionsMenu_SoundRightAnswer = add(MainMenu_Options, "OptionsMenu_SoundRightAnswer",
                                     {"Turn &Correct Answer Sound Off"}, &TMainForm::ClkOptionsMenu_RightSound);
  OptionsMenu_SoundWrongAnswer = add(MainMenu_Options, "OptionsMenu_SoundWrongAnswer",
                                     {"Turn &Incorrect Answer Sound Off"}, &TMainForm::ClkOptionsMenu_WrongAnswer);
  OptionsMenu_SoundButtonClick = add(MainMenu_Options, "OptionsMenu_SoundButtonClick",
                                     {"Turn &Button Click Sound Off"}, &TMainForm::ClkOptionsMenu_ButtonClick);

  MainMenu_Help = add(nullptr, "MainMenu_Help", {"&Help..."});
  HelpMenu_Contents = add(MainMenu_Help, "HelpMenu_Contents",
                          {"&Contents", "Open Help Window and display a list of main topics..."},
                          &TMainForm::ClkHelpMenu_Contents);
  HelpMenu_Search = add(MainMenu_Help, "HelpMenu_Search",
                        {"&Search for Help On...", "Open Help Window to a specific topic...", "F1"},
                        &TMainForm::ClkHelpMenu_Search);
  HelpMenu_HowToUseHelp = add(MainMenu_Help, "HelpMenu_HowToUseHelp",
                              {"&How to Use Help", "Open Help Window and display instructions for using Help..."},
                              &TMainForm::ClkHelpMenu_HowToUseHelp);
  N3 = add(MainMenu_Help, "N3", {"-"});
  // The separator N3 goes with the three items above it; left visible, it would stand as a stray
  // line above About, the only entry that remains.
  for (vcl::TMenuItem* item : {HelpMenu_Contents, HelpMenu_Search, HelpMenu_HowToUseHelp, N3}) {
    item->SetVisible(false);
    item->SetEnabled(false);
  }
  HelpMenu_About = add(MainMenu_Help, "HelpMenu_About", {"&About...", "Displays program and system information..."},
                       &TMainForm::ClkHelpMenu_About);

  MainMenu_Test = add(nullptr, "MainMenu_Test", {"&Test Version Only..."});
  TestMenu_BuildPrintouts =
      add(MainMenu_Test, "TestMenu_BuildPrintouts", {"&Build Printouts"}, &TMainForm::ClkTestMenu_BuildPrintouts);
  for (vcl::TMenuItem* item : {MainMenu_Test, TestMenu_BuildPrintouts}) {
    item->SetVisible(false);
    item->SetEnabled(false);
  }
  // The bar is attached last, when its items are complete and the unwanted ones are already
  // hidden.
  SetMenu(MainMenu1);
}

// Hides each credit item as well as its heading. Print Progress is treated differently: it stays
// in the File menu, but greyed.
void TMainForm::HideUnusedMenus() {
  for (vcl::TMenuItem* item : {MainMenu_Credit, CreditMenu_Video, CreditMenu_Who, CreditMenu_How, CreditMenu_Print,
                               MainMenu_Test, TestMenu_BuildPrintouts}) {
    item->SetEnabled(false);
    item->SetVisible(false);
  }
  FileMenu_PrintProgress->SetEnabled(false);
  FileMenu_PrintProgress->SetVisible(true);
#ifdef SCOLAR16
  // Disabling the options also keeps ToggleOption from running on a click, which would replace the
  // DISABLED captions with a "Turn ... On" or "Turn ... Off" text. BtnInstructions is locked here
  // too, so the form's buttons must exist before this call.
  if (NoSound) {
    OptionsMenu_SoundRightAnswer->SetCaption("Correct Answer Sound DISABLED");
    OptionsMenu_SoundWrongAnswer->SetCaption("Incorrect Answer Sound DISABLED");
    OptionsMenu_SoundButtonClick->SetCaption("Button Click Sound DISABLED");
    for (vcl::TMenuItem* item : {OptionsMenu_SoundRightAnswer, OptionsMenu_SoundWrongAnswer,
                                 OptionsMenu_SoundButtonClick}) {
      item->SetEnabled(false);
    }
    BtnInstructions->SetEnabled(false);
  }
#endif
}

void TMainForm::ClkFileMenu_PrintSetup(QObject*) {
  PrinterSetupDialog->Execute(this);
  // The repaint comes whether the dialog was confirmed or cancelled, since the result of Execute
  // is not looked at. The argument false leaves the backgrounds out.
  RepaintMenus(false);
}

void TMainForm::ClkFileMenu_PrintContents(QObject*) {
  // Without a print form no dialog opens, but the repaint below still takes place.
  if (CwPrintForm) CwPrintForm->ShowOptions(5);
  RepaintMenus(false);
}

void TMainForm::ClkFileMenu_PrintProgress(QObject*) {
  {
    // The inner block ends the life of the report form before the menus are repainted, so the
    // repaint does not run while that form still exists.
    const vcl::TFormPtr<TProgRptForm> report = vcl::MakeForm<TProgRptForm>(this);
    report->ShowModal();
  }
  RepaintMenus(false);
}

void TMainForm::ClkFileMenu_Exit(QObject*) { Close(); }

namespace {

// Inverts a sound option; the item then offers the opposite.
void ToggleOption(bool& flag, vcl::TMenuItem& item, const QString& sound) {
  // The flag is flipped before the caption is built, so the text names the next action, not the
  // present state. A sound that was on becomes false here and its item then reads "Turn &Correct
  // Answer Sound On".
  flag = !flag;
  item.SetCaption("Turn " + sound + (flag ? " Off" : " On"));
}

}  // namespace

// Without a SoundSystem neither flag nor caption changes, so the two cannot drift apart. The
// sound's name must match the text in CreateMainMenu, or the item would change its wording on the
// first click. The captions set there end in "Off", which fits a flag that starts as true.
void TMainForm::ClkOptionsMenu_RightSound(QObject*) {
  if (SoundSystem) ToggleOption(SoundSystem->RightAnswerSoundOn, *OptionsMenu_SoundRightAnswer, "&Correct Answer Sound");
}

void TMainForm::ClkOptionsMenu_WrongAnswer(QObject*) {
  if (SoundSystem) {
    ToggleOption(SoundSystem->WrongAnswerSoundOn, *OptionsMenu_SoundWrongAnswer, "&Incorrect Answer Sound");
  }
}

void TMainForm::ClkOptionsMenu_ButtonClick(QObject*) {
  if (SoundSystem) ToggleOption(SoundSystem->ClickSoundOn, *OptionsMenu_SoundButtonClick, "&Button Click Sound");
}

void TMainForm::ClkHelpMenu_About(QObject*) {
  {
    const vcl::TFormPtr<TAboutBox> about = vcl::MakeForm<TAboutBox>(this);
    // The callback lets the main window repaint while the modal box is still open. Capturing this
    // is enough, as the box lives only inside this handler's block.
    about->ActivationCallBack = [this] { RepaintAll(); };
    about->ShowModal();
  }
  // Unlike the other dialogs, this one is followed by a repaint that includes the backgrounds.
  RepaintMenus(true);
}

// The items of these handlers are never visible.
void TMainForm::ClkCreditMenu_Video(QObject*) {}
// The empty bodies are needed because CreateMainMenu takes the address of each of these handlers.
void TMainForm::ClkCreditMenu_Who(QObject*) {}
void TMainForm::ClkCreditMenu_How(QObject*) {}
void TMainForm::ClkCreditMenu_Print(QObject*) {}
void TMainForm::ClkHelpMenu_Contents(QObject*) {}
void TMainForm::ClkHelpMenu_Search(QObject*) {}
void TMainForm::ClkHelpMenu_HowToUseHelp(QObject*) {}
void TMainForm::ClkTestMenu_BuildPrintouts(QObject*) {}
