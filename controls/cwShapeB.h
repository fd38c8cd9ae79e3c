#pragma once
// The shaped picture button: a released or pressed picture drawn through an AND mask
// and an OR image over a copy of the background behind it, so that it looks
// transparent outside its shape; it reacts to the mouse only on the pixels of its
// shape, which a bit mask records.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/gdi/Bitmap.h"
#include "platform/vcl/Controls.h"

// A set of bits in one buffer, owned or shared with another set (an alias).
class TKwBitSet {
 public:
  explicit TKwBitSet(std::int32_t bitCount);
  // Shares other's buffer; other must outlive the alias.
  static std::unique_ptr<TKwBitSet> CreateAlias(const TKwBitSet& other);
  ~TKwBitSet();
  TKwBitSet(const TKwBitSet&) = delete;
  TKwBitSet& operator=(const TKwBitSet&) = delete;

  void SetSize(std::int32_t bitCount);
  void Clear();
  void ZeroFill();
  void SetBit(std::uint32_t i);
  bool TestBit(std::uint32_t i) const;

  bool IsAlias() const { return isAlias_; }
  std::int32_t HighBit() const { return highBit_; }
  std::uint32_t ByteCount() const { return byteCount_; }
  const std::uint8_t* Bits() const { return bits_; }

 private:
  TKwBitSet() = default;

  bool isAlias_ = false;
  std::int32_t highBit_ = 0;
  std::uint32_t byteCount_ = 0;
  std::uint8_t* bits_ = nullptr;
};

// Plays the click of a press and of a release.
void PlayButtonClick();
// Where the click goes: the sound system's click unless replaced.
extern std::function<void()> ButtonClickSound;

class TKwShapeButton : public vcl::TCustomControl {
  Q_OBJECT
 public:
  explicit TKwShapeButton(QWidget* owner);

  // 0 up, 1 down, 2 disabled (the mouse is ignored).
  std::uint8_t State() const { return state_; }
  bool IsEnabled() const { return state_ != 2; }
  const TKwBitSet* HitMask() const { return hitMask_.get(); }
  std::int32_t MaskRowWidth() const { return maskRowWidth_; }

  gdi::TBitmap& WorkBitmap() { return workBitmap_; }
  gdi::TBitmap& UpMask() { return upMask_; }
  gdi::TBitmap& DownMask() { return downMask_; }
  gdi::TBitmap& UpImage() { return upImage_; }
  gdi::TBitmap& DownImage() { return downImage_; }
  gdi::TBitmap& Background() { return background_; }

  // The picture argument is the bitmap the owner panel shows behind its buttons.
  void Place(int x, int y, const gdi::TBitmap& picture);
  void PlaceLike(int x, int y, const TKwShapeButton& model, const gdi::TBitmap& picture);
  void MoveTo(int x, int y, const gdi::TBitmap& picture);
  void Flash();

 protected:
  void Paint() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void BuildMask(const gdi::TBitmap& bitmap);
  void CaptureBackground(const gdi::TBitmap& picture);
  void WMLButtonDown(int x, int y);
  void WMLButtonUp(int x, int y);
  bool OnShape(int x, int y) const;

  std::uint8_t state_ = 0;
  std::unique_ptr<TKwBitSet> hitMask_;
  std::int32_t maskRowWidth_ = 0;
  gdi::TBitmap workBitmap_, upMask_, downMask_, upImage_, downImage_, background_;
};
