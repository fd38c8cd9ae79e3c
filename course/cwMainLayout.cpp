// The main window's layout by resolution class: the working size, the snapping of a
// resize to one of the three sizes, and the routines that apply the layout tables.
#include <algorithm>

#include "course/cwMain.h"
#include "course/cwMainLayoutTables.h"
#include "controls/LedText.h"
#include "controls/cwShapeB.h"
#include "controls/kwLabel.h"
#include "course/cwTables.h"
#include "media/SmkVideo.h"
#include "platform/abc/TiledImage.h"
#include "platform/richtext/UdcMWPStandard.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Screen.h"
#include "startup/ColorDepth.h"
#include "startup/ProgPalette.h"
#include "startup/ScrnUtil.h"

// Keeps the window at one of three sizes and places its controls to match. A resize enters at
// MainFormOnResize, SnapToClass picks the class and sets the bounds, and Relayout runs the Layout
// routines with that class as index into the layout tables. A change of the client area alone
// enters at resizeEvent and redoes only the chapter menu and the lessons panel. The two paths are
// kept apart by RememberedWidth and RememberedHeight, laidOutClient_ and snapping_. Backgrounds
// are loaded before the buttons that are placed on them, as buttons take the bitmap and some
// positions come from its size.
int CentredOffset(int screenSize, int windowSize) { return std::max(0, (screenSize - windowSize) / 2); }

// Expects a size that differs from the remembered one. Called with an unchanged 800 x 600 it would
// reach the height branch and answer 768, so MainFormOnResize filters that case out first.
int SnappedClass(int rememberedWidth, int width, int height) {
  const int oldClass = GetResolutionClass(rememberedWidth, 0);
  if (width != rememberedWidth) {
    int snapped = 640;
    switch (oldClass) {
      // From the smallest class a small pull is enough to step up: a width of 641 gives 800, and
      // 801 gives 1024.
      case 0: snapped = width > 800 ? 1024 : width > 640 ? 800 : 640; break;
      // The middle class never snaps back to itself: 790 gives 640 and 810 gives 1024.
      case 1: snapped = width < 800 ? 640 : 1024; break;
      default: snapped = width < 800 ? 640 : 800; break;
    }
    return GetResolutionClass(snapped, 0);
  }
  int snapped = 480;
  switch (oldClass) {
    case 0: snapped = height > 600 ? 768 : height > 480 ? 600 : 480; break;
    case 1: snapped = height < 600 ? 480 : 768; break;
    default: snapped = height < 600 ? 480 : 600; break;
  }
  return GetResolutionClass(0, snapped);
}

// Example with room: a band of 100 and five rows of 10 leave 50 free, so the gap is 8 with a rest
// of 2; the first top is 9, the step 18, and the last row ends at 91, 9 above the bottom. Example
// without room: three rows of 40 in 100 get a step of 60 / 2 = 30 and tops 0, 30 and 60.
std::vector<int> SpreadTops(int bandTop, int bandHeight, int count, int rowHeight) {
  std::vector<int> tops;
  // Returning here also keeps the division by count + 1 away from zero when count is -1.
  if (count <= 0) return tops;
  const int free = bandHeight - count * rowHeight;
  int top = bandTop;
  int step = 0;
  if (free >= 0) {
    const int gap = free / (count + 1);
    const int rest = free % (count + 1);
    top += gap + rest / 2 + rest % 2;
    step = gap + rowHeight;
  } else if (count > 1) {
    // Too low a band: the rows overlap by equal amounts, the last ending at its bottom.
    step = std::max(0, bandHeight - rowHeight) / (count - 1);
  }
  for (int i = 0; i < count; ++i) tops.push_back(top + i * step);
  return tops;
}

// Both halves are cut to whole pixels: an area of 640 with 60 + 10 + 121 gives 320 - 95 = 225. The
// result is negative when the row is wider than the area.
int CentredRowLeft(int areaWidth, int buttonWidth, int gap, int labelWidth) {
  return areaWidth / 2 - (buttonWidth + gap + labelWidth) / 2;
}

namespace {

// Chooses between the two colour sets of the pictures; a 256-colour display, being equal to the
// limit, does not count as deep.
bool DeepColor() { return GetColorDepthClass() > PaletteDisplayClass; }

template <class Control>
void SetBoundsOf(Control& control, const layout::TBounds& bounds) {
  control.SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

// A view fills its lowered panel inside the panel's bevel.
void FitViewIn(richtext::TUdcMWPStandard& view, vcl::TPanel& panel) {
  // Read from the panel's current size, so the panel must have its new bounds before this call.
  const int inset = panel.BevelWidth();
  view.setGeometry(inset, inset, panel.Width() - 2 * inset, panel.Height() - 2 * inset);
}

void ApplyFont(vcl::TControl& control, const layout::TFontRecord& record, bool withColor) {
  gdi::TFont& font = control.Font();
  font.SetHeight(record.Height);
  // The style is set for a record that is not bold too, or bold from the previous class would
  // remain.
  font.SetStyle(record.Bold ? gdi::fsBold : gdi::TFontStyles{});
  // Without withColor the control keeps the colour it has, as the answer, Previous and Next
  // buttons do.
  if (withColor) font.SetColor(record.Color);
}

}  // namespace

// Sizes below 640 x 480 are ignored, not snapped. The comparison with the remembered size stops
// the resize that SnapToClass itself causes.
void TMainForm::MainFormOnResize(QObject*) {
  // A creation that ended early laid nothing out (a restore can still come).
  if (laidOutClient_.isEmpty()) return;
  if (vcl::Application->Terminated() || Width() < 640 || Height() < 480) return;
  if (Width() == RememberedWidth && Height() == RememberedHeight) return;
  UnderHourglass([&] { SnapToClass(); });
}

void TMainForm::SnapToClass() {
  if (LessonsMenuOpen) {
    // The selected lesson's label gets its normal colours back before the panel is hidden, so the
    // menu does not reopen with an old selection.
    SetLessonLabelColors(PrevLesson, false);
    PnlLessonsSubMenu->Hide();
    LessonsMenuOpen = false;
  }
  // The caption is saved and put back rather than rebuilt, as it may be a lesson's own.
  const QString caption = Caption();
  SetCaption("Reinitializing...");
  // Must come before RememberedWidth is overwritten, since the old width tells which class the
  // window is leaving.
  const int resolutionClass = SnappedClass(RememberedWidth, Width(), Height());
  const layout::TSize size = layout::WindowSizes[resolutionClass];
  // Remembered first, so that the resize the new bounds cause returns at once.
  RememberedWidth = size.Width;
  RememberedHeight = size.Height;
  const vcl::TScreen& screen = vcl::Screen();
  // Holds resizeEvent back while the bounds change; otherwise it would lay out two parts that
  // Relayout is about to do in full.
  snapping_ = true;
  // The destructor clears the flag on every way out, an exception included. A flag left set would
  // switch resizeEvent's layout off for good.
  struct TSnapped {
    bool& flag;
    ~TSnapped() { flag = false; }
  } snapped{snapping_};
  SetBounds(CentredOffset(screen.Width(), size.Width), CentredOffset(screen.Height(), size.Height), size.Width,
            size.Height);
  Relayout(resolutionClass);
  SetCaption(caption);
  // On a palette display the palette is realized once more after the new pictures are in place.
  if (GetColorDepthClass() == PaletteDisplayClass) {
    RealizeMainPalette();
    FlashChapterButtons();
  }
}

// The order matters: LayoutChapterMenu draws on the chapter background, and LayoutLessonsHeader
// measures the bitmap that LayoutLessonsPanel loads.
void TMainForm::Relayout(int resolutionClass) {
  RealizeMainPalette();
  LoadChapterBackground(resolutionClass);
  LoadPageBackgrounds();
  LayoutChapterMenu(resolutionClass);
  LayoutLessonsPanel(resolutionClass);
  LayoutLessonsHeader(resolutionClass);
  LayoutPages(resolutionClass);
  // The page layout hides the True/False pair; an open lesson shows its question's
  // buttons again.
  if (Notebook1->isVisibleTo(this)) {
    SetupAnswerButtons();
    ColorAnswerButtons();
  }
  // The layout goes on without a video window when there is none.
  if (VideoForm) VideoForm->SizeForResolution(resolutionClass);
  VideoSizePending = false;
}

void TMainForm::LoadChapterBackground(int resolutionClass) {
  // The picture number is the base plus the class, so the pictures of the three sizes must be
  // numbered in a row.
  LoadImageRecord(layout::InColorSet(layout::ChapterBackgroundPicture + resolutionClass, DeepColor()),
                  ImageChapterBackground->Bitmap());
  ImageChapterBackground->Invalidate();
}

void TMainForm::LoadPageBackgrounds() {
  LoadImageRecord(layout::InColorSet(layout::PageTilePicture, DeepColor()), TiledImages[0]->Bitmap());
  // The tile is loaded once and copied to the other two pages. It has no class in its number,
  // since one tile serves all three sizes.
  for (int page = 1; page < 3; ++page) TiledImages[page]->Bitmap().Assign(TiledImages[0]->Bitmap());
  for (abc::TTiledImage* tiles : TiledImages) tiles->Invalidate();
}

void TMainForm::LayoutLessonsPanel(int resolutionClass) {
  const layout::TSize inner = layout::LessonsPanelInnerSizes[resolutionClass];
  // The 8 pixels added to the inner size also count in the centring: a client width of 800 and an
  // inner width of 500 give (800 - 508) / 2 = 146.
  PnlLessonsSubMenu->SetBounds((ClientWidth() - inner.Width - 8) / 2, (ClientHeight() - inner.Height - 8) / 2,
                               inner.Width + 8, inner.Height + 8);
  const int bevels = 2 * PnlLessonsSubMenu->BevelWidth();
  ImageLessonsBackground->SetWidth(PnlLessonsSubMenu->Width() - bevels);
  ImageLessonsBackground->SetHeight(PnlLessonsSubMenu->Height() - bevels);
  LoadImageRecord(layout::InColorSet(layout::LessonsBackgroundPicture + resolutionClass, DeepColor()),
                  ImageLessonsBackground->Bitmap());
  ImageLessonsBackground->Invalidate();
}

void TMainForm::LoadButtonPictures(int resolutionClass, TKwShapeButton& button, int base) {
  // The order must agree with the index k of layout::ButtonPicture: up mask, up image, down mask,
  // down image.
  gdi::TBitmap* const pictures[] = {&button.UpMask(), &button.UpImage(), &button.DownMask(), &button.DownImage()};
  for (int k = 0; k < 4; ++k) {
    // Asked before each load; a stop halfway leaves the remaining pictures as they were.
    if (vcl::Application->Terminated()) return;
    LoadImageRecord(layout::ButtonPicture(base, resolutionClass, k), *pictures[k]);
  }
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  TForm::resizeEvent(event);
  const QSize client(ClientWidth(), ClientHeight());
  // An unchanged client size returns early, which spares reloading the pictures on events that
  // alter nothing.
  if (snapping_ || laidOutClient_.isEmpty() || client == laidOutClient_ || vcl::Application->Terminated()) return;
  const int resolutionClass = ClassOfWidth();
  // Only these two routines read the client size. The pages take fixed bounds from the tables, and
  // the lessons header depends on its background picture.
  LayoutChapterMenu(resolutionClass);
  LayoutLessonsPanel(resolutionClass);
}

void TMainForm::LayoutChapterMenu(int resolutionClass) {
  // Recording the size also ends the state "not laid out yet", in which MainFormOnResize and
  // resizeEvent do nothing.
  laidOutClient_ = QSize(ClientWidth(), ClientHeight());
  const gdi::TBitmap& background = ImageChapterBackground->Bitmap();
  TKwShapeButton& first = *ChapterButtons[0];
  LoadButtonPictures(resolutionClass, first, layout::ChapterButtonPictures);
  const int buttonWidth = first.UpImage().Width(), buttonHeight = first.UpImage().Height();
  int widest = 0;
  for (TKwLabel* label : ChapterLabels) {
    // The font height is set before the width is read, so that widest belongs to the new class.
    label->Font().SetHeight(layout::ChapterLabelFontHeights[resolutionClass]);
    widest = std::max(widest, label->Width());
  }
  const int gap = layout::ChapterButtonLabelGaps[resolutionClass];
  // One left edge, worked out from the widest label, serves all five rows, so that buttons and
  // labels form straight columns.
  const int x = CentredRowLeft(ClientWidth(), buttonWidth, gap, widest);
  const std::vector<int> tops = SpreadTops(0, ClientHeight(), 5, buttonHeight);
  first.Place(x, tops[0], background);
  for (int chapter = 1; chapter <= 5; ++chapter) {
    if (chapter > 1) ChapterButton(chapter)->PlaceLike(x, tops[chapter - 1], first, background);
    // The label is found through the button's Tag, so the tags must hold the chapter numbers
    // before the first layout.
    TKwLabel* label = ChapterLabel(ChapterButton(chapter)->Tag);
    label->SetLeft(x + buttonWidth + gap);
    label->SetTop(tops[chapter - 1]);
  }
  first.MoveTo(x, tops[0], background);
}

void TMainForm::LayoutLessonsHeader(int resolutionClass) {
  const gdi::TBitmap& background = ImageLessonsBackground->Bitmap();
  const layout::TBounds title = layout::ChapterNameLabelRects[resolutionClass];
  ChapterNameLabel->Font().SetHeight(layout::LabelHeight(0, resolutionClass));
  SetBoundsOf(*ChapterNameLabel, title);
  ReturnLabel->Font().SetHeight(layout::ReturnLabelFontHeights[resolutionClass]);

  RealizeMainPalette();
  LoadButtonPictures(resolutionClass, *ReturnButton, layout::ReturnButtonPictures);
  const int spacing = layout::LessonsPanelSpacings[resolutionClass];
  const int gap = layout::LessonsButtonLabelGaps[resolutionClass];
  const int areaTop = title.Height + spacing;
  const int rowBand = ReturnButton->UpImage().Height() + spacing;
  // The Return row is measured up from the bottom of the background picture. With a height of 400,
  // a picture of 50, a spacing of 10 and a margin of 5 it starts at 335.
  const int returnTop = background.Height() - rowBand - layout::LessonsPanelBottomMargins[resolutionClass];
  // Cut at 0 before the cast, because a negative value would wrap in 16 bits: -10 would become
  // 65526.
  LessonAreaTop = static_cast<std::uint16_t>(std::max(0, areaTop));
  LessonAreaHeight = static_cast<std::uint16_t>(std::max(0, background.Height() - areaTop - rowBand));

  const int group = ReturnButton->UpImage().Width() + gap + ReturnLabel->Width();
  ReturnButton->Place(background.Width() / 2 - group / 2, returnTop, background);
  // Button first, label second: the label's place is read back from the button's new position and
  // size.
  ReturnLabel->SetTop(returnTop + (ReturnButton->Height() - ReturnLabel->Height()) / 2);
  ReturnLabel->SetLeft(ReturnButton->Left() + ReturnButton->Width() + gap);

  TKwShapeButton& first = *LessonSlots[0].Button;
  LoadButtonPictures(resolutionClass, first, layout::LessonButtonPictures);
  // All four lesson buttons get the same spot (1, 1); this step gives them their pictures and
  // background, not their rows.
  first.Place(1, 1, background);
  for (std::size_t slot = 1; slot < LessonSlots.size(); ++slot) LessonSlots[slot].Button->PlaceLike(1, 1, first, background);
}

void TMainForm::LayoutPages(int resolutionClass) {
  const int k = resolutionClass;
  SetBoundsOf(*PnlInstructions, layout::InstructionsPanelRects[k]);
  SetBoundsOf(*PnlQstAns, layout::QuestionPanelRects[k]);
  SetBoundsOf(*PnlSolution, layout::TextPageRects[k]);
  SetBoundsOf(*PnlTutorial, layout::TextPageRects[k]);
  // The views follow the panels, as each is fitted to the size its panel has just been given.
  FitViewIn(*MwpInstruct, *PnlInstructions);
  FitViewIn(*MwpQuestion, *PnlQstAns);
  FitViewIn(*MwpSolution, *PnlSolution);
  FitViewIn(*MwpTutorial, *PnlTutorial);
  for (vcl::TPanel* panel : SpdPnls) SetBoundsOf(*panel, layout::PageButtonPanelRects[k]);
  SetBoundsOf(*LedQuestionNum, layout::LedRects[k]);

  const std::array<std::array<vcl::TSpeedButton*, 3>*, 3> pageButtons = {&SpdBtnQuestion, &SpdBtnSolution,
                                                                         &SpdBtnTutorial};
  for (int target = 0; target < 3; ++target) {
    // The same button gets equal bounds on each page, so it does not jump when the page changes.
    for (int page = 0; page < 3; ++page) {
      vcl::TSpeedButton& button = *(*pageButtons[target])[page];
      ApplyFont(button, layout::PageButtonFonts[k], true);
      // Blue marks the button of the page it stands on, such as Solution on page 1. It must follow
      // ApplyFont, which would overwrite it.
      if (target == page) button.Font().SetColor(ColorTable.Blue);
      SetBoundsOf(button, layout::PageButtonRects[target][k]);
    }
  }
  SetBoundsOf(*BtnInstructions, layout::InstructionsButtonRects[k]);
  // The order of the kinds must match the first index of VideoButtonRects.
  const std::array<std::array<vcl::TBitBtn*, 3>*, 3> videoButtons = {&BtnVideoChapter, &BtnVideoLesson,
                                                                     &BtnVideoTutorial};
  for (int kind = 0; kind < 3; ++kind) {
    for (vcl::TBitBtn* button : *videoButtons[kind]) {
      ApplyFont(*button, layout::VideoFonts[k], true);
      SetBoundsOf(*button, layout::VideoButtonRects[kind][k]);
    }
  }
  for (vcl::TBitBtn* button : BtnExitNotebook) {
    ApplyFont(*button, layout::ExitFonts[k], true);
    SetBoundsOf(*button, layout::ExitButtonRects[k]);
  }
  for (int letter = 0; letter < 4; ++letter) {
    ApplyFont(*AnswerButtons[letter], layout::AnswerFonts[k], false);
    SetBoundsOf(*AnswerButtons[letter], layout::AnswerButtonRects[letter][k]);
  }
  const layout::TBounds pair[] = {layout::TrueButtonBounds(k), layout::FalseButtonBounds(k)};
  for (int i = 0; i < 2; ++i) {
    vcl::TBitBtn& button = *AnswerButtons[4 + i];
    ApplyFont(button, layout::TrueFalseFonts[k], false);
    SetBoundsOf(button, pair[i]);
    // The pair starts disabled and hidden, while A to D keep their state; Relayout sets up the
    // buttons again if the notebook is showing.
    button.SetEnabled(false);
    button.Hide();
  }
  ApplyFont(*BtnQstPrev, layout::PrevNextFonts[k], false);
  ApplyFont(*BtnQstNext, layout::PrevNextFonts[k], false);
  SetBoundsOf(*BtnQstPrev, layout::PreviousButtonRects[k]);
  SetBoundsOf(*BtnQstNext, layout::NextButtonRects[k]);

  // The instructions stay at 100 in each class; only the other three views are scaled with the
  // window.
  if (MwpInstruct->Magnification() != 100) MwpInstruct->SetMagnification(100);
  for (richtext::TUdcMWPStandard* view : {MwpQuestion, MwpSolution, MwpTutorial}) SetViewerMagnification(*view, k);
}

void TMainForm::SetViewerMagnification(richtext::TUdcMWPStandard& view, int resolutionClass) {
  const int magnification = MagnificationFor(resolutionClass);
  // Set only when it differs, so that a layout in the same class leaves the view untouched.
  if (view.Magnification() != magnification) view.SetMagnification(magnification);
}
