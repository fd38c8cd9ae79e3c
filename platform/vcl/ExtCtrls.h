#pragma once
// The class library's panel, image, notebook and bevel.
#include <QStringList>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/vcl/Controls.h"

namespace vcl {

// One bevel as panels draw it (nothing for bvNone); rect comes back inset by width.
void DrawPanelBevel(gdi::TCanvas& canvas, gdi::TRect& rect, TPanelBevel bevel, int width);

// A windowed control filled with its colour inside an outer and an inner bevel;
// aligned children share the area inside the bevels.
class TPanel : public TCustomControl {
  Q_OBJECT
 public:
  explicit TPanel(QWidget* parent = nullptr);

  TPanelBevel BevelInner() const { return bevelInner_; }
  void SetBevelInner(TPanelBevel value);
  TPanelBevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TPanelBevel value);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);

  gdi::TRect AlignClientRect() const override;

 protected:
  void Paint() override;

 private:
  void Changed();

  TPanelBevel bevelInner_ = bvNone;
  TPanelBevel bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
};

// A picture control. The picture is drawn at the top left, centred (Center) or
// stretched over the control (Stretch); with Transparent its bottom-left pixel's
// colour shows what lies below, as does the part of the control it leaves.
class TImage : public TGraphicControl {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent = nullptr);

  const gdi::TBitmap& Picture() const { return picture_; }
  // Takes a copy of the bitmap and repaints; AutoSize fits the control to it.
  void SetPicture(const gdi::TBitmap& picture);
  // The picture to draw on or load into in place; the image repaints.
  gdi::TBitmap& Bitmap();

  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

 protected:
  void Paint() override;

 private:
  void FitToPicture();

  gdi::TBitmap picture_;
  bool stretch_ = false;
  bool center_ = false;
  bool autoSize_ = false;
  bool transparent_ = false;
};

// One page of a notebook: a container for controls, named by its caption.
class TPage : public TCustomControl {
  Q_OBJECT
 public:
  explicit TPage(const QString& name, QWidget* parent = nullptr);
};

// A stack of named pages of which one shows; each page fills the notebook.
class TNotebook : public TCustomControl {
  Q_OBJECT
 public:
  // The pages by their names, in order; the first shows. Each page's object name is
  // its name.
  explicit TNotebook(const QStringList& pages, QWidget* parent = nullptr);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TPage* Page(int index) const;
  // The page of that name (case-insensitive, as the class library finds it), or null.
  TPage* Page(const QString& name) const;
  QStringList Pages() const;

  // An index outside the pages changes nothing.
  int PageIndex() const { return pageIndex_; }
  void SetPageIndex(int index);
  QString ActivePage() const;
  void SetActivePage(const QString& name);

  TNotifyEvent OnPageChanged;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<TPage*> pages_;
  int pageIndex_ = 0;
};

enum TBevelShape : std::uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle : std::uint8_t { bsLowered, bsRaised };

// A bevel: a box, an etched frame or one etched line, lowered or raised.
class TBevel : public TGraphicControl {
  Q_OBJECT
 public:
  explicit TBevel(QWidget* parent = nullptr);

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape value);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle value);

 protected:
  void Paint() override;

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

}  // namespace vcl
