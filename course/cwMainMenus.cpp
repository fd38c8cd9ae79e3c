// The chapter menu and the lessons menu of a chapter: built once, opened and closed,
// the chosen chapter and lesson marked by their labels' colours, and the student asked
// for at the first lesson of a run.
#include <algorithm>

#include "controls/cwShapeB.h"
#include "controls/kwLabel.h"
#include "course/ChapterTables.h"
#include "course/cwMain.h"
#include "course/cwMainLayoutTables.h"
#include "course/cwTables.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/xbase/Apollo.h"
#include "startup/ColorDepth.h"
#include "startup/MsgPump.h"
#include "startup/ScrnUtil.h"

namespace {

// The text and stretch colours are copied into the label, so a later change to the tables reaches
// it only through another call such as SetColors.
void StyleMenuLabel(TKwLabel& label, int fontHeight, const layout::TLabelColors& colors) {
  label.Font().SetName("Arial");
  label.Font().SetStyle(gdi::fsBold);
  label.Font().SetHeight(fontHeight);
  label.SetTransparent(true);
  label.SetclTextStyle(tsStretched);
  label.SetclTextDepth(3);
  label.SetclTextColor(colors.Text);
  label.SetclStretchColor(colors.Stretch);
}

void SetColors(TKwLabel& label, const layout::TLabelColors& colors) {
  label.SetclTextColor(colors.Text);
  label.SetclStretchColor(colors.Stretch);
}

}  // namespace

// Chapters count from 1 and the array from 0. Out-of-range numbers are clamped: 0 gives the first
// label and 9 the fifth.
TKwLabel* TMainForm::ChapterLabel(int chapter) const {
  return ChapterLabels[static_cast<std::size_t>(std::clamp(chapter, 1, 5) - 1)];
}

TKwShapeButton* TMainForm::ChapterButton(int chapter) const {
  return ChapterButtons[static_cast<std::size_t>(std::clamp(chapter, 1, 5) - 1)];
}

// Returns the slot itself, not a copy: BuildMenus and ListLessons fill the slots through it.
// Lessons 1 to 4 map to entries 0 to 3, and other numbers go to the nearest end.
TLessonSlot& TMainForm::LessonSlot(int lesson) {
  return LessonSlots[static_cast<std::size_t>(std::clamp(lesson, 1, 4) - 1)];
}

// Reads the colour table at the time of the call, so colours refreshed for a 256-colour display
// are picked up the next time a label is marked.
void TMainForm::SetChapterLabelColors(int chapter, bool selected) {
  SetColors(*ChapterLabel(chapter), selected ? layout::ChapterLabelSelected : layout::ChapterLabelNormal);
}

void TMainForm::SetLessonLabelColors(int lesson, bool selected) {
  SetColors(*LessonSlot(lesson).Label, selected ? layout::LessonLabelSelected : layout::LessonLabelNormal);
}

// Creates the controls of both menus and keeps pointers to them, which the other menu methods use
// without creating anything. The layout calls stand at the end, when all the controls exist.
void TMainForm::BuildMenus(int resolutionClass) {
  for (int n = 1; n <= 5; ++n) {
    const QString number = QString::number(n);
    auto* label = new TKwLabel(MainPanel);
    label->setObjectName("ChapterLabel" + number);
    StyleMenuLabel(*label, layout::ChapterLabelFontHeights[resolutionClass], layout::ChapterLabelNormal);
    label->Tag = n;
    label->SetCaption(QString::fromUtf8(ChapterTitles[static_cast<std::size_t>(n - 1)]));
    label->SetHint("Click the button on the left to open this Chapter");
    ChapterLabels[static_cast<std::size_t>(n - 1)] = label;

    auto* button = new TKwShapeButton(MainPanel);
    button->setObjectName("ChapterButton" + number);
    button->SetHint("Click here to select Chapter " + number);
    button->OnClick = [this](QObject* sender) { ClkChaptersButton(sender); };
    // ClkChaptersButton learns the chapter from this tag, so it must match the button's place in
    // the array.
    button->Tag = n;
    ChapterButtons[static_cast<std::size_t>(n - 1)] = button;
  }

  // For the lesson labels this height is provisional: ListLessons sets the one for the chosen
  // chapter.
  const int creationHeight = layout::MenuLabelCreationHeights[resolutionClass];
  ChapterNameLabel = new TKwLabel(PnlLessonsSubMenu);
  ChapterNameLabel->setObjectName("ChapterNameLabel");
  StyleMenuLabel(*ChapterNameLabel, creationHeight, layout::ChapterNameLabelColors);
  // With automatic sizing off, the title keeps the width given below, and centring works for short
  // and long chapter names alike.
  ChapterNameLabel->SetAutoSize(false);
  const layout::TBounds title = layout::ChapterNameLabelRects[resolutionClass];
  ChapterNameLabel->SetBounds(title.Left, title.Top, title.Width, title.Height);
  ChapterNameLabel->SetAlignment(vcl::taCenter);
  ChapterNameLabel->SetHint("Current Chapter Name");

  ReturnLabel = new TKwLabel(PnlLessonsSubMenu);
  ReturnLabel->setObjectName("ReturnLabel");
  StyleMenuLabel(*ReturnLabel, creationHeight, layout::ReturnLabelColors);
  // The copied font carries the title's colour, which is the label's text colour.
  ReturnLabel->SetFont(ChapterNameLabel->Font());
  SetColors(*ReturnLabel, layout::ReturnLabelColors);
  ReturnLabel->SetCaption("Return to Chapter Menu");
  ReturnLabel->SetHint("Click the button on the left to return to the Chapter Menu");

  ReturnButton = new TKwShapeButton(PnlLessonsSubMenu);
  ReturnButton->setObjectName("ReturnButton");
  ReturnButton->SetHint("Click here to return to the Chapter Menu");
  ReturnButton->OnClick = [this](QObject*) { ClkLessonReturnButton(); };

  for (int n = 1; n <= 4; ++n) {
    const QString number = QString::number(n);
    TLessonSlot& slot = LessonSlot(n);
    slot.Button = new TKwShapeButton(PnlLessonsSubMenu);
    slot.Button->setObjectName("LessonButton" + number);
    slot.Button->SetHint("Click here to select Lesson " + number);
    slot.Button->OnClick = [this](QObject* sender) { ClkLessonButton(sender); };
    slot.Button->Tag = n;
    slot.Label = new TKwLabel(PnlLessonsSubMenu);
    slot.Label->setObjectName("LessonLabel" + number);
    StyleMenuLabel(*slot.Label, creationHeight, layout::LessonLabelNormal);
    slot.Label->Tag = n;
    slot.Label->SetHint("Click the button on the left to open this Lesson");
    // Hidden until ShowLessonButtons finds that the chapter uses this slot.
    slot.Label->Hide();
  }

  LayoutChapterMenu(resolutionClass);
  LayoutLessonsHeader(resolutionClass);
  LayoutPages(resolutionClass);
}

// Ignored while a lessons menu is open, so the student must return to the chapter menu before
// choosing another chapter.
void TMainForm::ClkChaptersButton(QObject* sender) {
  if (LessonsMenuOpen) return;
  UnderHourglass([&] {
    CurChapter = std::clamp(TagOf(sender), 1, 5);
    ChapterNameLabel->SetCaption(ChapterLabel(CurChapter)->Caption());
    // The old mark is removed before the new one is set. If chapter 2 is chosen twice running, its
    // label goes to normal and then to selected; the other order would leave it unmarked.
    SetChapterLabelColors(PrevChapter, false);
    SetChapterLabelColors(CurChapter, true);
    PrevChapter = static_cast<std::uint16_t>(CurChapter);
    // The slots are filled and placed while the panel is still hidden, and LessonsMenuOpen is set
    // before RepaintMenus, which skips the lessons menu without it.
    ListLessons();
    LessonsMenuOpen = true;
    PnlLessonsSubMenu->Show();
    if (GetColorDepthClass() == PaletteDisplayClass) {
      PumpMessages();
      FlashLessonButtons();
      RepaintMenus(false);
    }
  });
}

// Fills the slots from the lesson records, one Skip per slot, starting where the table stands
// after LessonCount. The first loop finds the widest label, which the second needs before it can
// place anything.
void TMainForm::ListLessons() {
  // Clears all four names, so a slot this chapter does not use keeps no video from the chapter
  // before.
  for (TLessonSlot& slot : LessonSlots) slot.VideoName.clear();
  // The menu has four slots; further lessons of a chapter are not listed.
  MenuLessonCount = static_cast<std::uint16_t>(std::clamp(LessonCount(CurChapter), 0, 4));
  const int resolutionClass = ClassOfWidth();
  // Chapters 1 to 5 are used directly as rows, since row 0 is the title. Chapter 3 in class 1
  // reads entry 10, which is -23.
  const int labelHeight = layout::LabelHeight(CurChapter, resolutionClass);
  xbase::TApollo& lessons = *LessonsTable.Apollo;
  int widest = 0;
  for (int i = 1; i <= MenuLessonCount; ++i) {
    TLessonSlot& slot = LessonSlot(i);
    slot.Label->Font().SetHeight(labelHeight);
    slot.Label->SetCaption(QString::fromStdString(lessons.GetTrimString("C_SUBNAME")));
    // Measured only after the height and caption are set, since both affect the width.
    widest = std::max(widest, slot.Label->Width());
    slot.VideoName = FirstChars(lessons.GetTrimString("C_INTROAVI"), 8);
    lessons.Skip(1);
  }

  const gdi::TBitmap& background = ImageLessonsBackground->Bitmap();
  const TKwShapeButton& first = *LessonSlots[0].Button;
  const std::vector<int> tops = SpreadTops(LessonAreaTop, LessonAreaHeight, MenuLessonCount, first.Height());
  const int gap = layout::LessonsButtonLabelGaps[resolutionClass];
  // The row is centred for the widest label, so all buttons share one left edge and all labels
  // another. The first button's size stands for all four.
  const int buttonsLeft = CentredRowLeft(ImageLessonsBackground->Width(), first.Width(), gap, widest);
  const int labelsLeft = buttonsLeft + first.Width() + gap;
  // The position does not change; the call is made to hand the button the current background
  // bitmap.
  ReturnButton->MoveTo(ReturnButton->Left(), ReturnButton->Top(), background);
  for (int i = 1; i <= MenuLessonCount; ++i) {
    TLessonSlot& slot = LessonSlot(i);
    const int top = tops[static_cast<std::size_t>(i - 1)];
    slot.Label->SetLeft(labelsLeft);
    slot.Label->SetTop(top);
    slot.Button->MoveTo(buttonsLeft, top, background);
  }
  ShowLessonButtons();
}

// Marks the lesson, makes sure a student is known, then opens the pages. The student is asked for
// only while the score keeper has none, and is set before ShowLesson starts the lesson there.
void TMainForm::ClkLessonButton(QObject* sender) {
  CurLesson = std::clamp(TagOf(sender), 1, 4);
  const QString lessonText = "Chapter " + QString::number(CurChapter) + ", Lesson " + QString::number(CurLesson) + ".";
  SetLessonLabelColors(PrevLesson, false);
  SetLessonLabelColors(CurLesson, true);
  PrevLesson = static_cast<std::uint16_t>(CurLesson);
  if (!ScoreKeeper->HasStudent()) {
    TStudentRecord student;
    {
      // The inner block ends the dialog object's life before the menus are repainted below.
      TStudentInfo info;
      info.ChooseStudent(student);
    }
    ScoreKeeper->SetStudent(student);
    FileMenu_PrintProgress->SetEnabled(true);
    // Together these two lines cover all colour depths: RepaintMenus returns at once above 256
    // colours, and at lower depths it pumps the messages itself.
    if (GetColorDepthClass() > PaletteDisplayClass) PumpMessages();
    RepaintMenus(false);
  }
  UnderHourglass([&] {
    if (GetColorDepthClass() > PaletteDisplayClass) ImageChapterBackground->Repaint();
    ShowLesson(lessonText);
  });
}

// Only the lesson loses its mark; the chapter label stays highlighted until another chapter is
// chosen. Clearing LessonsMenuOpen makes the chapter buttons respond again and keeps the closed
// panel out of the repaint that follows.
void TMainForm::ClkLessonReturnButton() {
  SetLessonLabelColors(PrevLesson, false);
  PnlLessonsSubMenu->Hide();
  HideLessonButtons();
  LessonsMenuOpen = false;
  RepaintMenus(true);
}

void TMainForm::HideLessonButtons() {
  for (TLessonSlot& slot : LessonSlots) {
    slot.Button->Hide();
    slot.Label->Hide();
  }
}

// Depends on the count set by ListLessons: with 2 lessons, slots 1 and 2 are shown and 3 and 4
// hidden.
void TMainForm::ShowLessonButtons() {
  for (int i = 1; i <= 4; ++i) {
    const bool listed = i <= MenuLessonCount;
    LessonSlot(i).Button->SetVisible(listed);
    LessonSlot(i).Label->SetVisible(listed);
  }
}

void TMainForm::FlashChapterButtons() {
  // None before the menus are built: a creation that ended early leaves none.
  for (TKwShapeButton* button : ChapterButtons) {
    if (button) button->Flash();
  }
}

// Unlike FlashChapterButtons this has no null test, so it may run only after BuildMenus.
void TMainForm::FlashLessonButtons() {
  ReturnButton->Flash();
  for (TLessonSlot& slot : LessonSlots) {
    if (slot.Button->Visible()) slot.Button->Flash();
  }
}

// Does nothing above 256 colours. Backgrounds are painted before the buttons that lie on them,
// since the other order would cover the buttons; with false, only the buttons are repainted.
// Pending messages are handled first and again at the end.
void TMainForm::RepaintMenus(bool withBackgrounds) {
  if (GetColorDepthClass() > PaletteDisplayClass) return;
  PumpMessages();
  if (LessonsMenuOpen) {
    if (withBackgrounds) ImageLessonsBackground->Repaint();
    for (TLessonSlot& slot : LessonSlots) {
      if (slot.Button->Visible()) slot.Button->Repaint();
    }
    ReturnButton->Repaint();
  }
  if (withBackgrounds) ImageChapterBackground->Repaint();
  for (TKwShapeButton* button : ChapterButtons) button->Repaint();
  PumpMessages();
}

void TMainForm::RepaintAll() { RepaintMenus(true); }

// ShowLesson hides the three menus and BtnNotebookExitClick restores them, so they are out of
// reach while a lesson is open.
void TMainForm::ShowMainMenus(bool visible) {
  for (vcl::TMenuItem* menu : {MainMenu_File, MainMenu_Options, MainMenu_Help}) menu->SetVisible(visible);
}
