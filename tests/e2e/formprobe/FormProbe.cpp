// A window of the class library's forms on a real server, for the end-to-end checks of
// outer bounds: "formprobe KIND", KIND one of
//   sizeable   a sizeable form given 640 x 480 at (0, 0)
//   dialog     two dialog-border forms of 551 x 373 centred on the screen, one after
//              the other (the second is framed with extents already seen)
//   splash     a borderless, top-most, maximized form given the screen's size at (0, 0)
//   limited    a sizeable form whose size limits keep it between 320 x 240 and
//              640 x 480 and place it at (30, 40) when maximized; it maximizes itself
//              when it has been shown for a moment
//   maximized  a sizeable form given 400 x 300 at (100, 100), centred on the screen when
//              shown, and maximized before it is shown
//   front      two forms, "Probe front A" (teal) at (100, 100) and "Probe front B"
//              (maroon) at (200, 150) over it, both 400 x 300; a moment later A is
//              shown again
//   menu       a form with a main menu (File: Print Setup Ctrl+R with a hint, a line,
//              Exit Ctrl+X; a hidden Test menu with Build Ctrl+B); a click on an item
//              puts its name in the caption
// Each form's caption names it; the program ends when its last form is closed.
#include <QApplication>
#include <QTimer>
#include <cstring>
#include <utility>

#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Screen.h"

using namespace vcl;

namespace {

class TLimitedForm : public TForm {
 protected:
  void WMGetMinMaxInfo(TMinMaxInfo& info) override {
    info.ptMaxSize = {1024, 768};
    info.ptMaxPosition = {30, 40};
    info.ptMinTrackSize = {320, 240};
    info.ptMaxTrackSize = {640, 480};
  }
};

TForm* Show(TForm* form, const QString& caption) {
  form->SetCaption(caption);
  form->show();
  return form;
}

}  // namespace

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  const QString kind = application.ParamStr(1);
  if (kind == "sizeable") {
    auto* form = Application->CreateForm<TForm>();
    form->SetBounds(0, 0, 640, 480);
    Show(form, "Probe sizeable");
  } else if (kind == "dialog") {
    for (const char* caption : {"Probe dialog 1", "Probe dialog 2"}) {
      auto* form = Application->CreateForm<TForm>();
      form->SetBorderStyle(bsDialog);
      form->SetPosition(poScreenCenter);
      form->SetBounds(0, 0, 551, 373);
      QTimer::singleShot(caption[13] == '1' ? 0 : 1500, form, [form, caption] { Show(form, caption); });
    }
  } else if (kind == "splash") {
    auto* form = Application->CreateForm<TForm>();
    form->SetBorderStyle(bsNone);
    form->SetBorderIcons(0);
    form->SetFormStyle(fsStayOnTop);
    form->SetWindowState(wsMaximized);
    form->SetPosition(poScreenCenter);
    form->SetColor(gdi::clTeal);
    form->SetBounds(0, 0, Screen().Width(), Screen().Height());
    Show(form, "Probe splash");
  } else if (kind == "maximized") {
    auto* form = Application->CreateForm<TForm>();
    form->SetPosition(poScreenCenter);
    form->SetBounds(100, 100, 400, 300);
    form->SetWindowState(wsMaximized);
    Show(form, "Probe maximized");
  } else if (kind == "front") {
    TForm* forms[2];
    const std::pair<QPoint, gdi::TColor> places[2] = {{{100, 100}, gdi::clTeal}, {{200, 150}, gdi::clMaroon}};
    for (int i = 0; i < 2; ++i) {
      forms[i] = Application->CreateForm<TForm>();
      forms[i]->SetColor(places[i].second);
      forms[i]->SetBounds(places[i].first.x(), places[i].first.y(), 400, 300);
    }
    Show(forms[0], "Probe front A");
    QTimer::singleShot(500, forms[1], [b = forms[1]] { Show(b, "Probe front B"); });
    QTimer::singleShot(2500, forms[0], [a = forms[0]] { a->Show(); });
  } else if (kind == "menu") {
    auto* form = Application->CreateForm<TForm>();
    auto* menu = new TMainMenu(form);
    auto add = [form](TMenuItem* parent, const char* name, const char* caption, const char* shortCut,
                      const char* hint) {
      auto* item = new TMenuItem(form);
      item->SetName(name);
      item->SetCaption(caption);
      item->SetShortCut(shortCut);
      item->SetHint(hint);
      item->OnClick = [form, name](QObject*) { form->SetCaption(QString("Probe menu: ") + name); };
      parent->Add(item);
      return item;
    };
    TMenuItem* file = add(menu->Items(), "MainMenu_File", "&File", "", "");
    add(file, "FileMenu_PrintSetup", "P&rint Setup...", "Ctrl+R", "Select or setup a particular printer...");
    add(file, "N2", "-", "", "");
    add(file, "FileMenu_Exit", "E&xit", "Ctrl+X", "");
    TMenuItem* test = add(menu->Items(), "MainMenu_Test", "&Test Version Only...", "", "");
    add(test, "TestMenu_BuildPrintouts", "&Build Printouts", "Ctrl+B", "");
    test->SetVisible(false);
    form->SetMenu(menu);
    form->SetBounds(100, 100, 400, 300);
    Show(form, "Probe menu");
  } else if (kind == "limited") {
    auto* form = Application->CreateForm<TLimitedForm>();
    form->SetBounds(100, 100, 400, 300);
    Show(form, "Probe limited");
    QTimer::singleShot(1500, form, [form] { form->SetWindowState(wsMaximized); });
  } else {
    return 2;
  }
  Application->Run();
  return 0;
}
