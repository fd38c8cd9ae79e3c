#include "controls/cwShapeB.h"

#include <QMouseEvent>
#include <algorithm>

#include "media/SoundSys.h"
#include "platform/vcl/ExtCtrls.h"
#include "startup/MsgPump.h"
#include "startup/ScrnUtil.h"

using namespace gdi;

TKwBitSet::TKwBitSet(std::int32_t bitCount) { SetSize(bitCount); }

std::unique_ptr<TKwBitSet> TKwBitSet::CreateAlias(const TKwBitSet& other) {
  std::unique_ptr<TKwBitSet> alias(new TKwBitSet());
  alias->isAlias_ = true;
  alias->highBit_ = other.highBit_;
  alias->byteCount_ = other.byteCount_;
  alias->bits_ = other.bits_;
  return alias;
}

TKwBitSet::~TKwBitSet() { Clear(); }

void TKwBitSet::SetSize(std::int32_t bitCount) {
  Clear();
  highBit_ = bitCount - 1;
  byteCount_ = bitCount > 0 ? (static_cast<std::uint32_t>(bitCount) + 7) / 8 : 0;
  if (byteCount_ > 0) GetMemChecked(bits_, byteCount_);
  isAlias_ = false;
  ZeroFill();
}

void TKwBitSet::Clear() {
  if (byteCount_ == 0) return;
  if (isAlias_) bits_ = nullptr;
  else FreeMemAndNil(bits_);
  highBit_ = 0;
  byteCount_ = 0;
}

void TKwBitSet::ZeroFill() { std::fill_n(bits_, byteCount_, std::uint8_t{0}); }

void TKwBitSet::SetBit(std::uint32_t i) { bits_[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8)); }

bool TKwBitSet::TestBit(std::uint32_t i) const { return bits_[i / 8] & (1u << (i % 8)); }

std::function<void()> ButtonClickSound = [] {
  if (SoundSystem) SoundSystem->PlayClick();
};

void PlayButtonClick() {
  if (ButtonClickSound) ButtonClickSound();
}

TKwShapeButton::TKwShapeButton(QWidget* owner) : TCustomControl(owner) {
  hide();
  SetControlStyle(vcl::csCaptureMouse | vcl::csClickEvents | vcl::csOpaque);
  resize(0, 0);
}

void TKwShapeButton::BuildMask(const TBitmap& bitmap) {
  hitMask_ = std::make_unique<TKwBitSet>(Width() * Height());
  maskRowWidth_ = bitmap.Width();
  const TColor outside = bitmap.Canvas().Pixel(0, 0);
  // A picture larger than the button sets no bit beyond the mask.
  const std::int64_t bitCount = static_cast<std::int64_t>(hitMask_->HighBit()) + 1;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const std::int64_t bit = x + static_cast<std::int64_t>(y) * bitmap.Width();
      if (bit < bitCount && bitmap.Canvas().Pixel(x, y) != outside) hitMask_->SetBit(static_cast<std::uint32_t>(bit));
    }
  }
}

void TKwShapeButton::CaptureBackground(const TBitmap& picture) {
  int border = 0;
  if (const auto* panel = qobject_cast<const vcl::TPanel*>(parentWidget())) {
    if (panel->BevelOuter() != vcl::bvNone) border = 2 * panel->BevelWidth();
    else if (panel->BevelInner() != vcl::bvNone) border = panel->BevelWidth();
  }
  const int left = Left() - border, top = Top() - border;
  background_.Canvas().SetCopyMode(SRCCOPY);
  background_.Canvas().CopyRect({0, 0, Width(), Height()}, picture.Canvas(),
                                {left, top, left + Width(), top + Height()});
}

void TKwShapeButton::Place(int x, int y, const TBitmap& picture) {
  SetBounds(x, y, upMask_.Width(), upMask_.Height());
  BuildMask(upImage_);
  background_.Assign(upImage_);
  CaptureBackground(picture);
  workBitmap_.Assign(upImage_);
  show();
}

void TKwShapeButton::PlaceLike(int x, int y, const TKwShapeButton& model, const TBitmap& picture) {
  SetBounds(x, y, model.Width(), model.Height());
  hitMask_ = TKwBitSet::CreateAlias(*model.hitMask_);
  maskRowWidth_ = model.maskRowWidth_;
  workBitmap_.Assign(model.workBitmap_);
  upMask_.Assign(model.upMask_);
  downMask_.Assign(model.downMask_);
  upImage_.Assign(model.upImage_);
  downImage_.Assign(model.downImage_);
  background_.Assign(model.background_);
  CaptureBackground(picture);
  show();
}

void TKwShapeButton::MoveTo(int x, int y, const TBitmap& picture) {
  hide();
  SetBounds(x, y, Width(), Height());
  CaptureBackground(picture);
  show();
}

void TKwShapeButton::Flash() {
  if (!CanFocus()) return;
  setFocus(Qt::OtherFocusReason);
  state_ = 1;
  Repaint();
  PumpMessages();
  state_ = 0;
  Repaint();
}

void TKwShapeButton::Paint() {
  const bool down = state_ == 1;
  const TBitmap& mask = down ? downMask_ : upMask_;
  const TBitmap& image = down ? downImage_ : upImage_;
  const int w = Width(), h = Height();
  TCanvas& work = workBitmap_.Canvas();
  work.BitBlt(0, 0, w, h, background_.Canvas(), 0, 0, SRCCOPY);
  work.BitBlt(0, 0, w, h, mask.Canvas(), 0, 0, SRCAND);
  work.BitBlt(0, 0, w, h, image.Canvas(), 0, 0, SRCPAINT);
  Canvas().BitBlt(0, 0, w, h, work, 0, 0, SRCCOPY);
}

bool TKwShapeButton::OnShape(int x, int y) const {
  // The window system delivers presses inside the button only; others miss the shape.
  if (!hitMask_ || x < 0 || y < 0 || x >= maskRowWidth_ || y >= Height()) return false;
  const auto bit = static_cast<std::uint32_t>(y * maskRowWidth_ + x);
  return static_cast<std::int64_t>(bit) <= hitMask_->HighBit() && hitMask_->TestBit(bit);
}

void TKwShapeButton::WMLButtonDown(int x, int y) {
  if (!IsEnabled() || !OnShape(x, y)) return;
  state_ = 1;
  InheritedMouseDown(vcl::mbLeft, x, y);
  Repaint();
  PlayButtonClick();
}

void TKwShapeButton::WMLButtonUp(int x, int y) {
  if (!IsEnabled() || state_ != 1) return;
  state_ = 0;
  Repaint();
  PlayButtonClick();
  InheritedMouseUp(vcl::mbLeft, x, y);
}

void TKwShapeButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return TCustomControl::mousePressEvent(event);
  const QPoint p = event->position().toPoint();
  WMLButtonDown(p.x(), p.y());
}

void TKwShapeButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return TCustomControl::mouseReleaseEvent(event);
  const QPoint p = event->position().toPoint();
  WMLButtonUp(p.x(), p.y());
}
