#pragma once
// The 3-D label: a windowless text label (alignment, automatic sizing, word wrap,
// accelerator character, focus control, transparency) whose caption is drawn flat,
// raised, recessed or stretched (extruded diagonally), with an optional drop shadow.
#include <QPointer>
#include <cstdint>

#include "platform/vcl/Controls.h"

enum TTextStyle : std::uint8_t { tsFlat, tsRaised, tsRecessed, tsStretched };
enum TTextExtrudeDirection : std::uint8_t { tsdDownRight, tsdDownLeft, tsdUpLeft, tsdUpRight };
using TExtrusionDepth = std::uint8_t;

enum TOperation : std::uint8_t { opInsert, opRemove };

class TKwCustomLabel : public vcl::TGraphicControl {
  Q_OBJECT
 public:
  explicit TKwCustomLabel(QWidget* owner = nullptr);

  QWidget* FocusControl() const { return focusControl_; }
  void SetFocusControl(QWidget* value);
  vcl::TAlignment Alignment() const { return alignment_; }
  void SetAlignment(vcl::TAlignment value);
  bool AutoSize() const { return autoSize_; }
  virtual void SetAutoSize(bool Value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  bool Transparent() const { return !(ControlStyle() & vcl::csOpaque); }
  void SetTransparent(bool value);
  TTextStyle clTextStyle() const { return textStyle_; }
  void SetclTextStyle(TTextStyle value);
  TTextExtrudeDirection clStretchDir() const { return stretchDir_; }
  void SetclStretchDir(TTextExtrudeDirection value);
  TExtrusionDepth clTextDepth() const { return textDepth_; }
  void SetclTextDepth(TExtrusionDepth value);
  // One colour under two names.
  gdi::TColor clTextColorUpper() const { return upperColor_; }
  void SetclTextColorUpper(gdi::TColor value);
  gdi::TColor clStretchColor() const { return upperColor_; }
  void SetclStretchColor(gdi::TColor value) { SetclTextColorUpper(value); }
  gdi::TColor clTextColor() const { return textColor_; }
  void SetclTextColor(gdi::TColor value);
  gdi::TColor clTextColorLower() const { return lowerColor_; }
  void SetclTextColorLower(gdi::TColor value);
  bool clShadowed() const { return shadowed_; }
  void SetclShadowed(bool value);
  TExtrusionDepth clShadowDepth() const { return shadowDepth_; }
  void SetclShadowDepth(TExtrusionDepth value);
  gdi::TColor clShadowColor() const { return shadowColor_; }
  void SetclShadowColor(gdi::TColor value);

  void SetCaption(const QString& caption);

  // Raised after an automatic re-size changed the bounds.
  vcl::TNotifyEvent OnBoundsChanged;

  void Notification(QObject* component, TOperation operation);
  bool CMDialogChar(QChar key) override;

  unsigned GetTextFlags() const;
  int GetExtraSize() const;
  gdi::TRect GetTextRect() const;
  void AdjustBounds();

 protected:
  void Paint() override;
  void CMFontChanged() override;
  void CMTextChanged() override;

 private:
  template <class T>
  void StoreRepaintAndResize(T& field, T value) {
    if (field == value) return;
    field = value;
    Invalidate();
    AdjustBounds();
  }
  bool LoadingOrReading() const { return ComponentState() & (vcl::csLoading | vcl::csReading); }
  gdi::TRect MeasureText() const;
  void ExtrudeText(gdi::TCanvas& canvas, const gdi::TRect& rect, TTextExtrudeDirection direction,
                   const QString& text, unsigned flags) const;
  void DrawLayers(gdi::TCanvas& canvas, const QString& text, unsigned flags) const;
  void PaintBuffered(const QString& text, unsigned flags);

  QPointer<QWidget> focusControl_;
  vcl::TAlignment alignment_ = vcl::taLeftJustify;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool showAccelChar_ = false;
  TTextStyle textStyle_ = tsFlat;
  TTextExtrudeDirection stretchDir_ = tsdDownRight;
  TExtrusionDepth textDepth_ = 0;
  gdi::TColor upperColor_ = gdi::clBtnHighlight;
  gdi::TColor textColor_ = gdi::clWindowText;
  gdi::TColor lowerColor_ = gdi::clBtnText;
  bool shadowed_ = false;
  TExtrusionDepth shadowDepth_ = 3;
  gdi::TColor shadowColor_ = gdi::clBtnShadow;
};

class TKwLabel : public TKwCustomLabel {
  Q_OBJECT
 public:
  using TKwCustomLabel::TKwCustomLabel;
};
