#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/StdCtrls.h"

namespace vcl {

using namespace gdi;

void DrawPanelBevel(TCanvas& canvas, TRect& rect, TPanelBevel bevel, int width) {
  if (bevel == bvNone) return;
  const bool raised = bevel == bvRaised;
  canvas.Frame3D(rect, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, width);
}

// --- TPanel

TPanel::TPanel(QWidget* parent) : TCustomControl(parent) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetColor(clBtnFace);
  setFocusPolicy(Qt::NoFocus);
}

void TPanel::Changed() {
  Invalidate();
  AlignControls(this);
}

void TPanel::SetBevelInner(TPanelBevel value) {
  bevelInner_ = value;
  Changed();
}

void TPanel::SetBevelOuter(TPanelBevel value) {
  bevelOuter_ = value;
  Changed();
}

void TPanel::SetBevelWidth(int value) {
  bevelWidth_ = value;
  Changed();
}

TRect TPanel::AlignClientRect() const {
  TRect r = ClientRect();
  const int border = ((bevelOuter_ != bvNone) + (bevelInner_ != bvNone)) * bevelWidth_;
  InflateRect(r, -border, -border);
  return r;
}

void TPanel::Paint() {
  TRect r = ClientRect();
  Canvas().SetBrush({Color(), bsSolid});
  Canvas().FillRect(r);
  DrawPanelBevel(Canvas(), r, bevelOuter_, bevelWidth_);
  DrawPanelBevel(Canvas(), r, bevelInner_, bevelWidth_);
}

// --- TImage

TImage::TImage(QWidget* parent) : TGraphicControl(parent) { resize(105, 105); }

void TImage::SetPicture(const TBitmap& picture) {
  picture_.Assign(picture);
  FitToPicture();
  Invalidate();
}

TBitmap& TImage::Bitmap() {
  Invalidate();
  return picture_;
}

void TImage::FitToPicture() {
  if (autoSize_ && !picture_.Empty()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void TImage::SetStretch(bool value) {
  if (value == stretch_) return;
  stretch_ = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  if (value == center_) return;
  center_ = value;
  Invalidate();
}

void TImage::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  FitToPicture();
}

void TImage::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Invalidate();
}

void TImage::Paint() {
  if (picture_.Empty()) return;
  TRect dest = Bounds(0, 0, picture_.Width(), picture_.Height());
  if (stretch_) dest = ClientRect();
  else if (center_) OffsetRect(dest, (Width() - picture_.Width()) / 2, (Height() - picture_.Height()) / 2);
  const TRect source = Bounds(0, 0, picture_.Width(), picture_.Height());
  if (!transparent_) {
    Canvas().StretchBlt(dest, picture_.Canvas(), source, SRCCOPY);
    return;
  }
  // The picture at its drawn size, then every pixel but the transparent colour's.
  const TColor clear = picture_.Canvas().Pixel(0, picture_.Height() - 1);
  TBitmap drawn(dest.Width(), dest.Height());
  drawn.Canvas().StretchBlt({0, 0, dest.Width(), dest.Height()}, picture_.Canvas(), source, SRCCOPY);
  for (int y = 0; y < drawn.Height(); ++y)
    for (int x = 0; x < drawn.Width(); ++x) {
      const TColor pixel = drawn.Canvas().Pixel(x, y);
      if (pixel != clear) Canvas().SetPixel(dest.Left + x, dest.Top + y, pixel);
    }
}

// --- TNotebook

TPage::TPage(const QString& name, QWidget* parent) : TCustomControl(parent) {
  setObjectName(name);
  SetCaption(name);
  setFocusPolicy(Qt::NoFocus);
}

TNotebook::TNotebook(const QStringList& pages, QWidget* parent) : TCustomControl(parent) {
  setFocusPolicy(Qt::NoFocus);
  resize(150, 150);
  for (const QString& name : pages) {
    auto* page = new TPage(name, this);
    page->setGeometry(rect());
    page->setVisible(pages_.empty());
    pages_.push_back(page);
  }
}

TPage* TNotebook::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

TPage* TNotebook::Page(const QString& name) const {
  for (TPage* page : pages_)
    if (page->Caption().compare(name, Qt::CaseInsensitive) == 0) return page;
  return nullptr;
}

QStringList TNotebook::Pages() const {
  QStringList names;
  for (const TPage* page : pages_) names << page->Caption();
  return names;
}

void TNotebook::SetPageIndex(int index) {
  if (index == pageIndex_ || !Page(index)) return;
  Page(index)->setVisible(true);
  Page(pageIndex_)->setVisible(false);
  pageIndex_ = index;
  if (OnPageChanged) OnPageChanged(this);
}

QString TNotebook::ActivePage() const {
  const TPage* page = Page(pageIndex_);
  return page ? page->Caption() : QString();
}

void TNotebook::SetActivePage(const QString& name) {
  for (int i = 0; i < PageCount(); ++i)
    if (pages_[static_cast<std::size_t>(i)] == Page(name)) SetPageIndex(i);
}

void TNotebook::resizeEvent(QResizeEvent* event) {
  TCustomControl::resizeEvent(event);
  for (TPage* page : pages_) {
    page->setGeometry(rect());
    // A hidden page gets its resize event only when shown; its controls follow now.
    if (!page->isVisible()) AlignControls(page);
  }
}

// --- TBevel

TBevel::TBevel(QWidget* parent) : TGraphicControl(parent) { resize(50, 50); }

void TBevel::SetShape(TBevelShape value) {
  if (value == shape_) return;
  shape_ = value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
  if (value == style_) return;
  style_ = value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas& canvas = Canvas();
  const bool raised = style_ == bsRaised;
  const TColor first = raised ? clBtnHighlight : clBtnShadow, second = raised ? clBtnShadow : clBtnHighlight;
  const int w = Width(), h = Height();
  auto line = [&](TColor colour, int x0, int y0, int x1, int y1) {
    canvas.SetPen({colour, 1, psSolid});
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
  };
  switch (shape_) {
    case bsBox: {
      TRect r = ClientRect();
      canvas.Frame3D(r, first, second, 1);
      break;
    }
    case bsFrame: DrawEtchedFrame(canvas, ClientRect(), raised); break;
    case bsTopLine: line(first, 0, 0, w, 0), line(second, 0, 1, w, 1); break;
    case bsBottomLine: line(first, 0, h - 2, w, h - 2), line(second, 0, h - 1, w, h - 1); break;
    case bsLeftLine: line(first, 0, 0, 0, h), line(second, 1, 0, 1, h); break;
    case bsRightLine: line(first, w - 2, 0, w - 2, h), line(second, w - 1, 0, w - 1, h); break;
    case bsSpacer: break;
  }
}

}  // namespace vcl
