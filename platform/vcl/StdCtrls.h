#pragma once
// The class library's standard controls: labels, push buttons, check boxes, radio
// buttons and group boxes, drawn by their own Paint in the classic Windows look so
// that they show the same pixels on every desktop.
//
// A caption's "&" marks the accelerator (underlined; Alt+key acts on the control) and
// "&&" gives "&". Setting Checked or State raises OnClick, as clicking does.
#include <QMetaObject>

#include "platform/vcl/Controls.h"

namespace vcl {

enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };
enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };

// The classic button frames, inside rect, which comes back inset by the frame.
// Raised: highlight and light at the top left, dark shadow and shadow at the bottom
// right; sunken the other way round.
void DrawButtonFrame(gdi::TCanvas& canvas, gdi::TRect& rect, bool sunken);
// The etched outline of rect: a shadow one with a highlight one a pixel down and
// right (raised: the other way round).
void DrawEtchedFrame(gdi::TCanvas& canvas, const gdi::TRect& rect, bool raised);
// The dotted focus rectangle: every other pixel of its edge inverted.
void DrawFocusRect(gdi::TCanvas& canvas, const gdi::TRect& rect);
// A caption in rect by the DT_ flags: in the canvas's font colour, or, disabled,
// embossed (highlight one pixel down and right, shadow over it).
void DrawCaption(gdi::TCanvas& canvas, const QString& caption, gdi::TRect rect, unsigned flags, bool enabled);
// Whether the key is the caption's accelerator (the character after a single "&").
bool IsAccel(QChar key, const QString& caption);

class TLabel : public TGraphicControl {
  Q_OBJECT
 public:
  explicit TLabel(QWidget* parent = nullptr);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  // AutoSize (on by default) fits the bounds to the text after every change; a
  // right-justified label keeps its right edge. With WordWrap only the height follows.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  // A transparent label paints only its text, over whatever lies below it.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  // Off: "&" is shown as it stands.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);

 protected:
  void Paint() override;
  void CMFontChanged() override;
  void CMTextChanged() override;

 private:
  unsigned TextFlags() const;
  void AdjustBounds();

  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  bool showAccelChar_ = true;
};

// What buttons, check boxes and radio buttons share: they take the focus by click and
// Tab, show it, and raise OnClick by their own rules rather than on every release.
class TButtonControl : public TCustomControl {
  Q_OBJECT
 public:
  explicit TButtonControl(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// A push button. A click (mouse release inside, Space, Enter while it is the active
// button, its accelerator) sets ModalResult, when not mrNone, on the form it lies on,
// then raises OnClick. Enter anywhere on the form clicks the Default button unless
// another button has the focus; Esc clicks the Cancel button. The active button (the
// focused one, else the Default one) has a black frame around it.
class TButton : public TButtonControl {
  Q_OBJECT
 public:
  explicit TButton(QWidget* parent = nullptr);
  ~TButton() override;

  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int value) { modalResult_ = value; }

  // What a click does, as the user's click does it.
  void Click();
  // Drawn pushed in: held down by the mouse or the Space key.
  bool Pressed() const { return pressed_; }
  // The focused button, or the Default one while no button has the focus.
  bool Active() const;

  bool CMDialogChar(QChar key) override;

 protected:
  void Paint() override;
  // The face in the control's area (frames over it come first): the caption
  // centred; a pushed face is one pixel down and right.
  virtual void PaintFace(gdi::TRect rect);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetPressed(bool value);
  void WatchWindowKeys();
  bool TakesWindowKey(int key) const;

  bool default_ = false;
  bool cancel_ = false;
  int modalResult_ = 0;
  bool pressed_ = false;
  bool mouseDown_ = false;
  QWidget* watchedWindow_ = nullptr;
  QMetaObject::Connection focusWatch_;
};

// What check boxes and radio buttons share: a click inside, Space, or the accelerator
// (which also gives the focus) chooses the control, each kind in its own way.
class TChoiceButton : public TButtonControl {
  Q_OBJECT
 public:
  using TButtonControl::TButtonControl;

  bool CMDialogChar(QChar key) override;

 protected:
  virtual void Choose() = 0;

  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// A check box: the 13 x 13 sunken box left of the caption. Choosing it checks an
// unchecked box and clears a checked or grayed one.
class TCheckBox : public TChoiceButton {
  Q_OBJECT
 public:
  explicit TCheckBox(QWidget* parent = nullptr);

  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState value);

 protected:
  void Choose() override;
  void Paint() override;

 private:
  TCheckBoxState state_ = cbUnchecked;
};

// A radio button: checking one unchecks the other radio buttons of the same parent.
// OnClick is raised when it becomes checked.
class TRadioButton : public TChoiceButton {
  Q_OBJECT
 public:
  explicit TRadioButton(QWidget* parent = nullptr);

  bool Checked() const { return checked_; }
  void SetChecked(bool value);

 protected:
  void Choose() override { SetChecked(true); }
  void Paint() override;

 private:
  bool checked_ = false;
};

// A group box: a container with the etched frame and its caption in the top edge.
class TGroupBox : public TCustomControl {
  Q_OBJECT
 public:
  explicit TGroupBox(QWidget* parent = nullptr);

  gdi::TRect AlignClientRect() const override;

 protected:
  void Paint() override;
};

}  // namespace vcl
