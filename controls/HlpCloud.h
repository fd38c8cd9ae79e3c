#pragma once
// The balloon hint: every hint of the application shows as a rounded body in its own
// colour and font at one of the four corners of the cursor, joined to it by a tail or
// two bubbles, or drawn from pictures of the whole balloon. THelpCloud installs the
// balloon window class and holds the settings every balloon window copies.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>

#include "platform/gdi/Bitmap.h"
#include "platform/vcl/Hints.h"

enum THelpCloudCorner : std::uint8_t { LowerRight, LowerLeft, UpperLeft, UpperRight };
enum THelpCloudStyle : std::uint8_t { Standard, Bubble };
enum TTextAlignment : std::uint8_t { taLeft, taCenter, taRight };

using TSetSizeNotifyEvent = std::function<void(QObject* Sender, gdi::TCanvas& memCanvas, int& Width, int& Height,
                                               const QString& Hint, THelpCloudCorner drawCorner)>;
using TSetRectNotifyEvent = std::function<void(QObject* Sender, gdi::TCanvas& memCanvas, gdi::TRect& Rect,
                                               const QString& Hint, THelpCloudCorner drawCorner)>;

class THelpCloudBitmaps {
 public:
  gdi::TColor TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(gdi::TColor value) { transparentColor_ = value; }
  const gdi::TBitmap& LowerRight() const { return bitmaps_[::LowerRight]; }
  const gdi::TBitmap& LowerLeft() const { return bitmaps_[::LowerLeft]; }
  const gdi::TBitmap& UpperLeft() const { return bitmaps_[::UpperLeft]; }
  const gdi::TBitmap& UpperRight() const { return bitmaps_[::UpperRight]; }
  void SetLowerRight(const gdi::TBitmap& value) { SetPicture(::LowerRight, value); }
  void SetLowerLeft(const gdi::TBitmap& value) { SetPicture(::LowerLeft, value); }
  void SetUpperLeft(const gdi::TBitmap& value) { SetPicture(::UpperLeft, value); }
  void SetUpperRight(const gdi::TBitmap& value) { SetPicture(::UpperRight, value); }
  const gdi::TBitmap& Picture(THelpCloudCorner corner) const { return bitmaps_[corner]; }
  bool AnyPresent() const;

  std::function<void(THelpCloudBitmaps* Sender)> OnChange;

 private:
  void SetPicture(THelpCloudCorner corner, const gdi::TBitmap& value);

  gdi::TColor transparentColor_ = gdi::clOlive;
  gdi::TBitmap bitmaps_[4];
};

class TMyHintWindow;

class THelpCloud : public QObject {
  Q_OBJECT
 public:
  explicit THelpCloud(QObject* AOwner);
  ~THelpCloud() override;

  THelpCloudBitmaps& Bitmaps() { return bitmaps_; }
  gdi::TColor Color() const { return color_; }
  void SetColor(gdi::TColor value);
  int CaptionWidth() const { return captionWidth_; }
  void SetCaptionWidth(int value);
  THelpCloudStyle Style() const { return style_; }
  void SetStyle(THelpCloudStyle value);
  gdi::TFont& Font() { return font_; }
  void SetFont(const gdi::TFont& value) { font_.Assign(value); }
  TTextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TTextAlignment value);
  THelpCloudCorner Corner() const { return corner_; }
  void SetCorner(THelpCloudCorner value);
  bool ShowhintCloud() const { return showhintCloud_; }
  void SetShowhintCloud(bool value);
  const TSetSizeNotifyEvent& OnSetWinSize() const { return onSetWinSize_; }
  void SetOnSetWinSize(TSetSizeNotifyEvent value);
  const TSetRectNotifyEvent& OnSetHintRect() const { return onSetHintRect_; }
  void SetOnSetHintRect(TSetRectNotifyEvent value);

  // The balloon window that uses this cloud's settings, or none.
  TMyHintWindow* LiveWindow() const { return liveWindow_; }

 private:
  friend class TMyHintWindow;

  THelpCloudBitmaps bitmaps_;
  gdi::TColor color_ = gdi::clYellow;
  int captionWidth_ = 100;
  THelpCloudStyle style_ = Standard;
  gdi::TFont font_;
  TTextAlignment alignment_ = taCenter;
  THelpCloudCorner corner_ = UpperRight;
  bool showhintCloud_ = false;
  TSetSizeNotifyEvent onSetWinSize_;
  TSetRectNotifyEvent onSetHintRect_;
  vcl::THintWindowClass savedClass_;
  QPointer<TMyHintWindow> liveWindow_;
};

class TMyHintWindow : public vcl::THintWindow {
  Q_OBJECT
 public:
  explicit TMyHintWindow(QObject* AOwner);
  ~TMyHintWindow() override;

  gdi::TColor Color() const { return color_; }
  void SetColor(gdi::TColor value) { color_ = value; }
  THelpCloudStyle Style() const { return style_; }
  void SetStyle(THelpCloudStyle value) { style_ = value; }
  int CaptionWidth() const { return captionWidth_; }
  void SetCaptionWidth(int value) { captionWidth_ = value; }
  QString Caption() const { return caption_; }
  void SetCaption(const QString& value) { caption_ = value; }
  gdi::TFont& Font() { return font_; }
  void SetFont(const gdi::TFont& value);
  TTextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TTextAlignment value) { alignment_ = value; }
  THelpCloudCorner Corner() const { return corner_; }
  void SetCorner(THelpCloudCorner value) { corner_ = value; }
  TSetSizeNotifyEvent OnSetWinSize;
  TSetRectNotifyEvent OnSetHintRect;

  THelpCloudCorner DrawCorner() const { return drawCorner_; }
  bool Shown() const { return shown_; }
  THelpCloud* Cloud() const { return cloud_; }

  void ActivateHint(const gdi::TRect& Rect, const QString& AHint) override;
  bool IsHintMsg(const vcl::TMessage& Msg) override;

 protected:
  void WndProc(vcl::TMessage& Message) override;
  void Paint() override;
  void CMTextChanged() override;

 private:
  friend class THelpCloud;

  void TakeSettingsOf(THelpCloud& cloud);
  void ShowHintHook(QString& HintStr, bool& CanShow, vcl::THintInfo& HintInfo);
  QPoint CursorOnScreen() const;
  void PassToHintControl(const vcl::TMessage& message);
  gdi::TRect BodyRect() const;
  void DrawPicture(gdi::TCanvas& canvas);
  void DrawTail(gdi::TCanvas& canvas, const gdi::TRect& client, const gdi::TRect& body);
  // Widens to the least balloon width, letting OnSetWinSize change the size first.
  void FinalSize(int& width, int& height);
  // What Paint draws at the window's size, off the screen.
  QImage Drawing();
  // The window takes the shape of its drawing: only a compositing window manager
  // shows see-through pixels, and without one they would show black.
  void TakeShapeOf(const QImage& drawing);

  gdi::TColor color_ = gdi::clYellow;
  THelpCloudStyle style_ = Standard;
  int captionWidth_ = 100;
  QString caption_;
  gdi::TFont font_;
  TTextAlignment alignment_ = taCenter;
  THelpCloudCorner corner_ = UpperRight;
  bool shown_ = false;
  QPointer<THelpCloud> cloud_;
  vcl::THintInfo hintInfo_;
  QPointer<QWidget> hintControl_;
  THelpCloudCorner drawCorner_ = LowerRight;
};
