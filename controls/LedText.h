#pragma once
// The LED text display: a short text as a row of 18-segment character cells, lit
// segments in one colour on a background, unlit strokes of the outline and the middle
// bar optionally in a dim colour, inside an optional black border and two bevels.
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/vcl/Controls.h"

using TDrawSegNotifyEvent = std::function<void(QObject* Sender, gdi::TCanvas& memCanvas, gdi::TRect& rect,
                                               int segment, bool SegOn, QChar character, bool& canDraw)>;

class TLedText : public vcl::TCustomControl {
  Q_OBJECT
 public:
  explicit TLedText(QWidget* owner = nullptr);

  // Published, never raised by the control.
  TDrawSegNotifyEvent OnDrawSegment;

  vcl::TPanelBevel BevelInner() const { return bevelInner_; }
  void SetBevelInner(vcl::TPanelBevel value) { StoreAndRepaint(bevelInner_, value); }
  vcl::TPanelBevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(vcl::TPanelBevel value) { StoreAndRepaint(bevelOuter_, value); }
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value) { StoreAndRepaint(bevelWidth_, value); }
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value) { StoreAndRepaint(borderWidth_, value); }
  vcl::TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(vcl::TBorderStyle value) { StoreAndRepaint(borderStyle_, value); }
  gdi::TColor ForeColor() const { return foreColor_; }
  void SetForeColor(gdi::TColor value) { StoreAndRepaint(foreColor_, value); }
  gdi::TColor BackColor() const { return backColor_; }
  void SetBackColor(gdi::TColor value) { StoreAndRepaint(backColor_, value); }
  gdi::TColor SegOffColor() const { return segOffColor_; }
  void SetSegOffColor(gdi::TColor value) { StoreAndRepaint(segOffColor_, value); }
  std::uint8_t SegSpacing() const { return segSpacing_; }
  void SetSegSpacing(std::uint8_t value) { StoreAndRepaint(segSpacing_, value); }
  std::uint8_t NumSegments() const { return numSegments_; }
  void SetNumSegments(std::uint8_t value) { StoreAndRepaint(numSegments_, value); }
  QString Text() const { return text_; }
  void SetText(const QString& value);

 protected:
  void Paint() override;

 private:
  // The display shows every change at once, not at the next paint.
  template <class T>
  void StoreAndRepaint(T& field, T value) {
    if (field == value) return;
    field = value;
    Repaint();
  }
  void DrawBevels(gdi::TCanvas& canvas, gdi::TRect& rect) const;
  std::uint32_t PatternOfCell(int index) const;
  void DrawCell(gdi::TCanvas& canvas, const gdi::TRect& cell, std::uint32_t pattern) const;

  vcl::TPanelBevel bevelInner_ = vcl::bvNone;
  vcl::TPanelBevel bevelOuter_ = vcl::bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  vcl::TBorderStyle borderStyle_ = vcl::bsNone;
  gdi::TColor foreColor_ = gdi::clBlue;
  gdi::TColor backColor_ = gdi::clBlack;
  gdi::TColor segOffColor_ = gdi::clBlack;
  std::uint8_t segSpacing_ = 3;
  std::uint8_t numSegments_ = 1;
  QString text_;
  std::uint32_t blankPattern_ = 0;
};
