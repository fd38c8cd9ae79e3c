#pragma once
// The class library's controls over Qt widgets. A control paints through Paint() on a
// canvas (platform/gdi) over an image of its client area, copied to the screen in one
// piece. A control without csOpaque in its style is see-through: its canvas starts
// see-through, and what it leaves unpainted shows its parent and the controls below.
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/gdi/Canvas.h"

namespace vcl {

// Control style flags.
enum : unsigned {
  csCaptureMouse = 0x0001, csClickEvents = 0x0002, csFramed = 0x0010, csOpaque = 0x0040,
  csReplicatable = 0x8000
};

// Component state flags: loading and reading from a form description.
enum : unsigned { csLoading = 0x01, csReading = 0x02, csDesigning = 0x10 };

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TBorderStyle : std::uint8_t { bsNone, bsSingle };
enum TPanelBevel : std::uint8_t { bvNone, bvLowered, bvRaised };

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
using TNotifyEvent = std::function<void(QObject* sender)>;
using TMouseEvent = std::function<void(QObject* sender, TMouseButton button, int x, int y)>;
using TMouseMoveEvent = std::function<void(QObject* sender, int x, int y)>;

class TControl : public QWidget {
  Q_OBJECT
 public:
  explicit TControl(QWidget* parent = nullptr);

  int Left() const { return x(); }
  int Top() const { return y(); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  virtual void SetBounds(int left, int top, int width, int height);
  gdi::TRect ClientRect() const { return {0, 0, width(), height()}; }
  // The part of the client area that aligned children share (inside a panel's bevels).
  virtual gdi::TRect AlignClientRect() const { return ClientRect(); }

  // Aligned controls follow their parent control's client area, again on every
  // resize: the top ones first, then bottom, left, right, and the client ones take
  // what is left; among those of one kind the one nearer its side goes first. Hidden
  // controls take no room. A window that is not shown yet places them when it shows.
  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);

  // The component's tag, as the class library has it: handlers tell controls apart by it.
  int Tag = 0;

  unsigned ControlStyle() const { return controlStyle_; }
  void SetControlStyle(unsigned style);
  unsigned ComponentState() const { return componentState_; }
  // Property settings between these two calls are read from a form description.
  void BeginLoading() { componentState_ |= csLoading | csReading; }
  void EndLoading() { componentState_ &= ~(csLoading | csReading); }

  // The colour: the parent control's while ParentColor is on (a form's is clBtnFace).
  gdi::TColor Color() const;
  void SetColor(gdi::TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);

  // Changing the font raises CMFontChanged and turns ParentFont off. While ParentFont
  // is on the control takes its parent control's font and follows its changes.
  gdi::TFont& Font() { return font_; }
  const gdi::TFont& Font() const { return font_; }
  void SetFont(const gdi::TFont& font) { font_.Assign(font); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);

  // Changing the caption raises CMTextChanged.
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled);
  bool Visible() const { return isVisible(); }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  // Above its siblings; a window also becomes the active one.
  void BringToFront() {
    raise();
    if (isWindow()) activateWindow();
  }
  void Hide() { SetVisible(false); }

  // The hint text is the widget's tool tip; ShowHint decides whether it shows.
  QString Hint() const { return toolTip(); }
  void SetHint(const QString& hint) { setToolTip(hint); }
  bool ShowHint() const;
  void SetShowHint(bool value);
  bool ParentShowHint() const;
  void SetParentShowHint(bool value);

  // The control's canvas. It keeps its pen, brush, font and copy mode between paints
  // and draws on the control's image while Paint runs; at other times it only measures.
  gdi::TCanvas& Canvas() { return canvas_; }
  void Invalidate() { update(); }
  void Repaint() { repaint(); }

  // Whether the control and all its parents are visible and enabled, and it can take
  // the focus.
  bool CanFocus() const;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // The dialog-character message: true when the control took the character.
  virtual bool CMDialogChar(QChar key);

 protected:
  virtual void Paint() {}
  virtual void CMFontChanged() { Invalidate(); }
  virtual void CMTextChanged() { Invalidate(); }
  void CMParentFontChanged();
  // A drawn property's setter: stores a changed value and has the control painted again.
  template <class T>
  void Store(T& field, T value) {
    if (field == value) return;
    field = value;
    Invalidate();
  }
  // The platform's handling of a press and a release: the mouse events, and the click
  // when the release falls inside the control.
  void InheritedMouseDown(TMouseButton button, int x, int y);
  void InheritedMouseUp(TMouseButton button, int x, int y);

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FontChanged();
  void RealignParent();

  unsigned controlStyle_ = csCaptureMouse | csClickEvents;
  unsigned componentState_ = 0;
  gdi::TColor color_ = gdi::clWindow;
  bool parentColor_ = true;
  gdi::TFont font_;
  bool parentFont_ = true;
  QString caption_;
  gdi::TCanvas canvas_;
  bool pressed_ = false;
  TAlign align_ = alNone;
};

// Places the aligned children of a control in its AlignClientRect.
void AlignControls(TControl* parent);

// A control without a window of its own: it cannot take the focus.
class TGraphicControl : public TControl {
  Q_OBJECT
 public:
  explicit TGraphicControl(QWidget* parent = nullptr);
};

// A windowed control with its own canvas; it can take the focus.
class TCustomControl : public TControl {
  Q_OBJECT
 public:
  explicit TCustomControl(QWidget* parent = nullptr);
};

// Whether a widget's hint shows: the nearest ShowHint set on it or a parent decides;
// shown when none is set.
bool ShowsHint(const QWidget* widget);

// Sends a dialog character to the controls of a window until one takes it.
bool BroadcastDialogChar(QWidget* window, QChar key);

// The bits per pixel of a window's device: the screen's.
int ScreenDeviceBits();

}  // namespace vcl
