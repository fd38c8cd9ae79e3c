#include "controls/HlpCloud.h"

#include <QApplication>
#include <QBitmap>
#include <QRegion>
#include <QMouseEvent>
#include <algorithm>

#include "controls/DrawUtil.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Screen.h"

using namespace gdi;

namespace {

// The margin around the text, and the least balloon width.
constexpr int Margin = 13;
constexpr int MinWidth = 55;

bool IsUpper(THelpCloudCorner corner) { return corner == UpperLeft || corner == UpperRight; }
bool IsLeft(THelpCloudCorner corner) { return corner == UpperLeft || corner == LowerLeft; }

unsigned AlignmentFlag(TTextAlignment alignment) {
  return alignment == taLeft ? DT_LEFT : alignment == taRight ? DT_RIGHT : DT_CENTER;
}

TFont DefaultFont() {
  TFont font;
  font.SetName("MS Sans Serif");
  font.SetSize(8);
  return font;
}

// Removes the hint window class of the application for a while: ShowHint off frees
// the window, ShowHint back on makes one of the class installed then.
template <class Change>
void WithHintsOff(Change change) {
  vcl::TApplication* app = vcl::Application;
  if (!app) return;
  const bool noted = app->ShowHint();
  app->SetShowHint(false);
  change(*app);
  app->SetShowHint(noted);
}

}  // namespace

bool THelpCloudBitmaps::AnyPresent() const {
  return std::any_of(std::begin(bitmaps_), std::end(bitmaps_), [](const TBitmap& b) { return b.HandleAllocated(); });
}

void THelpCloudBitmaps::SetPicture(THelpCloudCorner corner, const TBitmap& value) {
  if (&value == &bitmaps_[corner]) return;
  bitmaps_[corner].Assign(value);
  if (OnChange) OnChange(this);
}

THelpCloud::THelpCloud(QObject* AOwner) : QObject(AOwner), font_(DefaultFont()) {
  WithHintsOff([this](vcl::TApplication& app) {
    savedClass_ = app.HintWindowClass();
    app.SetHintWindowClass(vcl::HintWindowClassOf<TMyHintWindow>());
  });
  font_.OnChange = [this] {
    if (liveWindow_) liveWindow_->SetFont(font_);
  };
}

THelpCloud::~THelpCloud() {
  if (liveWindow_) liveWindow_->cloud_ = nullptr;
  WithHintsOff([this](vcl::TApplication& app) { app.SetHintWindowClass(savedClass_); });
}

void THelpCloud::SetShowhintCloud(bool value) {
  showhintCloud_ = value;
  vcl::TApplication* app = vcl::Application;
  if (!app) return;
  const bool noted = app->ShowHint();
  app->SetShowHint(value);
  if (value) {
    app->SetShowHint(false);
    app->SetHintWindowClass(vcl::HintWindowClassOf<TMyHintWindow>());
  } else {
    app->SetHintWindowClass(savedClass_);
  }
  app->SetShowHint(noted);
}

void THelpCloud::SetColor(TColor value) {
  color_ = value;
  if (liveWindow_) liveWindow_->SetColor(value);
}

void THelpCloud::SetCaptionWidth(int value) {
  captionWidth_ = value;
  if (liveWindow_) liveWindow_->SetCaptionWidth(value);
}

void THelpCloud::SetStyle(THelpCloudStyle value) {
  style_ = value;
  if (liveWindow_) liveWindow_->SetStyle(value);
}

void THelpCloud::SetAlignment(TTextAlignment value) {
  alignment_ = value;
  if (liveWindow_) liveWindow_->SetAlignment(value);
}

void THelpCloud::SetCorner(THelpCloudCorner value) {
  corner_ = value;
  if (liveWindow_) liveWindow_->SetCorner(value);
}

void THelpCloud::SetOnSetWinSize(TSetSizeNotifyEvent value) {
  onSetWinSize_ = value;
  if (liveWindow_) liveWindow_->OnSetWinSize = value;
}

void THelpCloud::SetOnSetHintRect(TSetRectNotifyEvent value) {
  onSetHintRect_ = value;
  if (liveWindow_) liveWindow_->OnSetHintRect = value;
}

TMyHintWindow::TMyHintWindow(QObject* AOwner) : THintWindow(AOwner), font_(DefaultFont()) {
  // The background is never erased: what the balloon does not cover shows the screen.
  SetControlStyle(ControlStyle() & ~vcl::csOpaque);
  setAttribute(Qt::WA_TranslucentBackground);
  if (auto* app = qobject_cast<vcl::TApplication*>(Owner())) {
    // The hook outlives the window in the application; it then does nothing.
    app->OnShowHint = [self = QPointer<TMyHintWindow>(this)](QString& HintStr, bool& CanShow,
                                                             vcl::THintInfo& HintInfo) {
      if (self) self->ShowHintHook(HintStr, CanShow, HintInfo);
    };
  }
  Canvas().SetFont(font_);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!qobject_cast<vcl::TForm*>(window)) continue;
    for (THelpCloud* cloud : window->findChildren<THelpCloud*>(Qt::FindDirectChildrenOnly)) TakeSettingsOf(*cloud);
  }
}

TMyHintWindow::~TMyHintWindow() {
  if (cloud_ && cloud_->liveWindow_ == this) cloud_->liveWindow_ = nullptr;
}

void TMyHintWindow::TakeSettingsOf(THelpCloud& cloud) {
  cloud.liveWindow_ = this;
  captionWidth_ = cloud.captionWidth_;
  color_ = cloud.color_;
  style_ = cloud.style_;
  corner_ = cloud.corner_;
  alignment_ = cloud.alignment_;
  OnSetWinSize = cloud.onSetWinSize_;
  OnSetHintRect = cloud.onSetHintRect_;
  SetFont(cloud.font_);
  cloud_ = &cloud;
}

void TMyHintWindow::SetFont(const TFont& value) {
  font_.Assign(value);
  Canvas().SetFont(value);
}

void TMyHintWindow::ShowHintHook(QString&, bool&, vcl::THintInfo& HintInfo) {
  HintInfo.HintMaxWidth = captionWidth_;
  hintInfo_ = HintInfo;
  hintControl_ = HintInfo.HintControl;
}

QPoint TMyHintWindow::CursorOnScreen() const {
  return hintControl_ ? hintControl_->mapToGlobal(hintInfo_.CursorPos) : hintInfo_.CursorPos;
}

void TMyHintWindow::FinalSize(int& width, int& height) {
  width = std::max(MinWidth, width);
  if (!OnSetWinSize) return;
  OnSetWinSize(this, Canvas(), width, height, caption_, drawCorner_);
  width = std::max(MinWidth, width);
}

void TMyHintWindow::ActivateHint(const TRect& Rect, const QString& AHint) {
  caption_ = AHint;
  TRect r = Rect;
  if (OnSetHintRect) OnSetHintRect(this, Canvas(), r, caption_, drawCorner_);
  InflateRect(r, Margin, Margin);
  const QPoint p = CursorOnScreen();
  OffsetRect(r, p.x() - r.Left, p.y() - r.Top);
  int w = r.Width(), h = r.Height();
  FinalSize(w, h);
  drawCorner_ = corner_;
  const int right = p.x() + 1, left = p.x() - w - 1, below = p.y(), above = p.y() - h;
  int x = IsLeft(drawCorner_) ? left : right;
  int y = IsUpper(drawCorner_) ? above : below;
  if (y < 0) {
    y = below;
    drawCorner_ = drawCorner_ == UpperRight ? LowerRight : drawCorner_ == UpperLeft ? LowerLeft : drawCorner_;
  }
  if (y + h > vcl::Screen().Height()) {
    y = above;
    drawCorner_ = drawCorner_ == LowerRight ? UpperRight : drawCorner_ == LowerLeft ? UpperLeft : drawCorner_;
  }
  if (x + w > vcl::Screen().Width()) {
    x = left;
    drawCorner_ = drawCorner_ == LowerRight ? LowerLeft : drawCorner_ == UpperRight ? UpperLeft : drawCorner_;
  }
  if (x < 0) {
    x = right;
    drawCorner_ = drawCorner_ == LowerLeft ? LowerRight : drawCorner_ == UpperLeft ? UpperRight : drawCorner_;
  }
  setGeometry(x, y, w, h);
  TakeShapeOf(Drawing());
  show();
  raise();
  Invalidate();
  shown_ = true;
}

QImage TMyHintWindow::Drawing() {
  QImage image(size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  TCanvas& canvas = Canvas();
  QImage* const surface = canvas.Surface();
  canvas.SetSurface(&image);
  canvas.SetDeviceBitsPerPixel(vcl::ScreenDeviceBits());
  canvas.SelectClipRgn(nullptr);
  Paint();
  canvas.SetSurface(surface);
  return image;
}

void TMyHintWindow::TakeShapeOf(const QImage& drawing) {
  const QRegion shape(QBitmap::fromImage(drawing.createAlphaMask()));
  if (shape != mask()) setMask(shape);
}

void TMyHintWindow::CMTextChanged() {
  THintWindow::CMTextChanged();
  TRect r{0, 0, captionWidth_, 0};
  Canvas().DrawText(caption_, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  if (OnSetHintRect) OnSetHintRect(this, Canvas(), r, caption_, drawCorner_);
  InflateRect(r, Margin, Margin);
  int w = r.Width(), h = r.Height();
  FinalSize(w, h);
  resize(w, h);
}

bool TMyHintWindow::IsHintMsg(const vcl::TMessage& Msg) {
  const unsigned m = Msg.Msg;
  return (m >= vcl::WM_KEYFIRST && m <= vcl::WM_KEYLAST) || m == vcl::CM_ACTIVATE || m == vcl::CM_DEACTIVATE ||
         m == vcl::CM_APPKEYDOWN || m == vcl::CM_APPSYSCOMMAND || m == vcl::WM_COMMAND ||
         (m >= vcl::WM_LBUTTONDOWN && m <= vcl::WM_MBUTTONDBLCLK);
}

void TMyHintWindow::PassToHintControl(const vcl::TMessage& message) {
  if (!hintControl_) return;
  const QPoint local(vcl::MouseX(message.LParam), vcl::MouseY(message.LParam));
  const QPoint global = mapToGlobal(local);
  const QPoint target = hintControl_->mapFromGlobal(global);
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButton button = Qt::NoButton;
  if (message.Msg != vcl::WM_MOUSEMOVE) {
    const unsigned offset = (message.Msg - vcl::WM_LBUTTONDOWN) % 3;
    const unsigned which = (message.Msg - vcl::WM_LBUTTONDOWN) / 3;
    type = offset == 0 ? QEvent::MouseButtonPress : offset == 1 ? QEvent::MouseButtonRelease : QEvent::MouseButtonDblClick;
    button = which == 0 ? Qt::LeftButton : which == 1 ? Qt::RightButton : Qt::MiddleButton;
  }
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(target), QPointF(global), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(hintControl_, &event);
}

void TMyHintWindow::WndProc(vcl::TMessage& Message) {
  if (Message.Msg == vcl::WM_SETFOCUS) {
    if (auto* lost = reinterpret_cast<QWidget*>(Message.WParam); lost && lost != this) lost->setFocus();
    Message.Handled = true;
  } else if (Message.Msg == vcl::WM_MOUSEMOVE) {
    if (shown_ && hintControl_) {
      const QPoint c = hintInfo_.CursorPos;
      const QPoint topLeft = mapFromGlobal(hintControl_->mapToGlobal(c - QPoint(2, 2)));
      const QPoint bottomRight = mapFromGlobal(hintControl_->mapToGlobal(c + QPoint(2, 2)));
      const TRect square{topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
      if (!PtInRect(square, {vcl::MouseX(Message.LParam), vcl::MouseY(Message.LParam)})) {
        shown_ = false;
        if (vcl::Application) vcl::Application->CancelHint();
      }
    }
    PassToHintControl(Message);
    Message.Handled = true;
  } else if (Message.Msg >= vcl::WM_LBUTTONDOWN && Message.Msg <= vcl::WM_MBUTTONDBLCLK) {
    PassToHintControl(Message);
    Message.Handled = true;
  } else {
    THintWindow::WndProc(Message);
  }
}

TRect TMyHintWindow::BodyRect() const {
  const TRect c = ClientRect();
  const int w = c.Width() - 2 * (Margin - 5), h = c.Height() - 2 * (Margin - 5);
  const int left = IsLeft(drawCorner_) ? c.Left : c.Right - w;
  const int top = IsUpper(drawCorner_) ? c.Top : c.Bottom - h;
  return {left, top, left + w, top + h};
}

void TMyHintWindow::DrawPicture(TCanvas& canvas) {
  const THelpCloudBitmaps& pictures = cloud_->Bitmaps();
  const TBitmap* picture = &pictures.Picture(drawCorner_);
  TRect source{0, 0, picture->Width(), picture->Height()};
  if (!picture->HandleAllocated()) {
    for (const THelpCloudCorner corner : {UpperRight, UpperLeft, LowerRight, LowerLeft}) {
      if (!pictures.Picture(corner).HandleAllocated()) continue;
      picture = &pictures.Picture(corner);
      const int wb = picture->Width(), hb = picture->Height();
      const bool sameRow = IsUpper(corner) == IsUpper(drawCorner_);
      const bool sameColumn = IsLeft(corner) == IsLeft(drawCorner_);
      if (sameRow) source = {wb - 1, 0, 0, hb};
      else if (sameColumn) source = {0, hb - 1, wb, 0};
      else source = {wb - 1, hb - 1, 0, 0};
      break;
    }
  }
  canvas.SetCopyMode(SRCCOPY);
  canvas.SetBkMode(OPAQUE);
  canvas.SetBkColor(clWhite);
  TransparentStretchDraw(canvas, *picture, ClientRect(), source, pictures.TransparentColor());
}

void TMyHintWindow::DrawTail(TCanvas& canvas, const TRect& c, const TRect& b) {
  if (style_ == Standard) {
    std::array<TPoint, 3> tail;
    TRect seam;
    switch (drawCorner_) {
      case LowerRight:
        tail = {{{c.Left + 2, c.Top + 2}, {b.Left + 4, b.Top + 1}, {b.Left + 28, b.Top + 1}}};
        seam = {b.Left + 5, b.Top + 1, b.Left + 29, b.Top + 2};
        break;
      case LowerLeft:
        tail = {{{c.Right - 2, c.Top + 2}, {b.Right - 4, b.Top + 1}, {b.Right - 28, b.Top + 1}}};
        seam = {b.Right - 28, b.Top + 1, b.Right - 5, b.Top + 2};
        break;
      case UpperLeft:
        tail = {{{c.Right - 2, c.Bottom - 2}, {b.Right - 5, b.Bottom - 2}, {b.Right - 28, b.Bottom - 2}}};
        seam = {b.Right - 28, b.Bottom - 3, b.Right - 5, b.Bottom - 1};
        break;
      case UpperRight:
        tail = {{{c.Left + 2, c.Bottom - 2}, {b.Left + 5, b.Bottom - 2}, {b.Left + 28, b.Bottom - 2}}};
        seam = {b.Left + 6, b.Bottom - 3, b.Left + 29, b.Bottom - 1};
        break;
    }
    canvas.Polygon(tail);
    canvas.FillRect(seam);
    return;
  }
  TRect small, large;
  switch (drawCorner_) {
    case LowerRight:
      small = {c.Left, c.Top, c.Left + 8, c.Top + 8};
      large = {c.Left + 6, c.Top + 7, c.Left + 22, b.Top + 3};
      break;
    case LowerLeft:
      small = {c.Right - 8, c.Top, c.Right, c.Top + 8};
      large = {c.Right - 22, c.Top + 7, c.Right - 6, b.Top + 3};
      break;
    case UpperLeft:
      small = {c.Right - 8, c.Bottom - 8, c.Right, c.Bottom};
      large = {c.Right - 22, b.Bottom - 3, c.Right - 6, c.Bottom - 7};
      break;
    case UpperRight:
      small = {c.Left, c.Bottom - 8, c.Left + 8, c.Bottom};
      large = {c.Left + 6, b.Bottom - 3, c.Left + 22, c.Bottom - 7};
      break;
  }
  canvas.Ellipse(small.Left, small.Top, small.Right, small.Bottom);
  canvas.Ellipse(large.Left, large.Top, large.Right, large.Bottom);
}

void TMyHintWindow::Paint() {
  const TRect client = ClientRect();
  TCanvas& canvas = Canvas();
  canvas.SetBrush({color_, bsSolid});
  canvas.SetPen({clBlack, 1, psSolid});
  canvas.SetFont(font_);
  TRect body = BodyRect();
  if (OnSetHintRect) OnSetHintRect(this, canvas, body, caption_, drawCorner_);
  if (cloud_ && cloud_->Bitmaps().AnyPresent()) {
    DrawPicture(canvas);
  } else {
    canvas.RoundRect(body.Left, body.Top, body.Right, body.Bottom, 20, 20);
    DrawTail(canvas, client, body);
  }
  TRect text = body;
  InflateRect(text, -5, -5);
  const TBkMode previous = canvas.SetBkMode(TRANSPARENT);
  canvas.DrawText(caption_, text, DT_WORDBREAK | DT_NOPREFIX | AlignmentFlag(alignment_));
  canvas.SetBkMode(previous);
  // A setting changed while the balloon shows may change its shape too; the shape
  // cannot change inside a paint, so it follows straight after.
  if (const QImage* drawn = canvas.Surface(); drawn && drawn->size() == size()) {
    QMetaObject::invokeMethod(this, [self = QPointer<TMyHintWindow>(this), drawing = drawn->copy()] {
      if (self) self->TakeShapeOf(drawing);
    }, Qt::QueuedConnection);
  }
}
