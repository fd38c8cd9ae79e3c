#pragma once
// The rich-text view of the memo writer pack: an RTF document shown read-only in a
// window, measured, composed and printed.
//
// The document is laid out in document units (the toolkit's default logical pixels);
// the view draws it scaled by the screen's logical pixels per inch and Magnification,
// and wraps it at the view's width divided by that scale, less the margins. Line
// spacing, paragraph spacing and the font are the defaults for text loaded or composed
// after they are set; text already in the view keeps the layout its author gave it.
// The default tab stop is the document's: it applies at once, and a text that names
// its own (\deftab) keeps that one until the setting is made again. Pages have no
// header or footer.
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/richtext/PagePrinter.h"
#include "platform/richtext/RtfReader.h"

class QIODevice;

namespace richtext {

enum TLineSpacing { lsSingle, lsOneAndHalf, lsDouble };
enum TAlignment { taLeftJustify, taRightJustify, taCenter, taJustify };
enum TScrollStyle { ssNone, ssVertical };

// Font styles as a set of bits.
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

class TUdcMWPStandard : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TUdcMWPStandard(QWidget* owner = nullptr);
  ~TUdcMWPStandard() override;

  // What a form loader runs once the stored properties are in.
  void Loaded();

  // The component's tag, as the class library has it.
  int Tag = 0;

  // Called whenever the text or its layout changes (load, clear, composing, settings).
  std::function<void()> OnChange;

  // --- The text
  void Clear();
  // Reads RTF from the stream's position to its end. A text that cannot be read at all
  // raises ERichTextError and leaves the view cleared; a damaged one loads what it can.
  void LoadFromStream(QIODevice& stream);
  void LoadFromBytes(const QByteArray& rtf);
  void LoadFromFile(const QString& fileName);
  bool IsEmpty() const;
  // Paragraphs as lines, table cells separated by tabs.
  QString PlainText() const;
  const QTextDocument& Document() const { return *document_; }

  // --- Display
  int Magnification() const { return magnification_; }
  void SetMagnification(int percent);

  // Margins in inches around the text, on screen and on paper.
  double TopMargin() const { return margins_.top; }
  double BottomMargin() const { return margins_.bottom; }
  double LeftMargin() const { return margins_.left; }
  double RightMargin() const { return margins_.right; }
  void SetTopMargin(double inches);
  void SetBottomMargin(double inches);
  void SetLeftMargin(double inches);
  void SetRightMargin(double inches);

  TLineSpacing LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(TLineSpacing spacing);
  // Paragraph spacing in points.
  double SpaceBefore() const { return spaceBefore_; }
  double SpaceAfter() const { return spaceAfter_; }
  void SetSpaceBefore(double points);
  void SetSpaceAfter(double points);
  double DefaultTabStop() const { return defaultTab_; }
  void SetDefaultTabStop(double inches);
  // The strip in pixels left of the left margin.
  int LeftBufferWidth() const { return leftBuffer_; }
  void SetLeftBufferWidth(int pixels);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on);
  // Automatic page breaks and styles are kept as settings; paper always breaks pages
  // where a page is full, and the view applies no style sheet of its own.
  bool AutoPageBreaks() const { return autoPageBreaks_; }
  void SetAutoPageBreaks(bool on) { autoPageBreaks_ = on; }
  bool Styles() const { return styles_; }
  void SetStyles(bool on) { styles_ = on; }
  // The end-of-document line and the frame of the margins (for an editable view).
  bool ShowEndOfDocument() const { return showEnd_; }
  void SetShowEndOfDocument(bool on);
  bool ShowMargins() const { return showMargins_; }
  void SetShowMargins(bool on);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle style);

  // The view's font: the default for text that names none.
  void SetFont(const QString& name, double points, const QColor& color, TFontStyles styles);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on);
  // The view offers no selection of its own, so this is kept as a setting only.
  bool ForbidSelection() const { return forbidSelection_; }
  void SetForbidSelection(bool on) { forbidSelection_ = on; }

  // While off the view keeps showing what it showed when it was switched off.
  bool UpdateDisplay() const { return updateDisplay_; }
  void SetUpdateDisplay(bool on);

  void CaretToStart();
  // Space before the paragraph at the caret, in lines of 12 points. Ignored while
  // ReadOnly, like every edit.
  int BeforeSpacing() const;
  void SetBeforeSpacing(int lines);

  // Height of the whole laid-out text in inches at the current Magnification and
  // width: the pixel heights of its lines on this screen over its pixels per inch.
  double TextHeightInches() const;

  // --- Page set-up for printing
  TPaperType PaperType() const { return paper_; }
  void SetPaperType(TPaperType paper) { paper_ = paper; }
  // Headers and footers: pages print none, so these are kept as settings only.
  double HeaderMargin() const { return headerMargin_; }
  void SetHeaderMargin(double inches) { headerMargin_ = std::max(0.0, inches); }
  double FooterMargin() const { return footerMargin_; }
  void SetFooterMargin(double inches) { footerMargin_ = std::max(0.0, inches); }
  bool HasHeader() const { return hasHeader_; }
  void SetHasHeader(bool on) { hasHeader_ = on; }
  bool HasFooter() const { return hasFooter_; }
  void SetHasFooter(bool on) { hasFooter_ = on; }
  bool HeaderFooterOnFirstPage() const { return headerFooterOnFirstPage_; }
  void SetHeaderFooterOnFirstPage(bool on) { headerFooterOnFirstPage_ = on; }

  // --- Composing: the format for following text, then the insertions. Ignored while
  // ReadOnly.
  void SetTextFontName(const QString& name);
  void SetTextFontSize(double points);
  void SetTextColor(const QColor& color);
  void SetTextStyle(TFontStyles styles);
  void SetParagraphAlignment(TAlignment alignment);
  void InsertText(const QString& text);
  void InsertParagraphEnd();
  void InsertTab();
  void InsertPageBreak();

  // Prints the whole document on the program's printer (see Printers.h) with the
  // page set-up and margins, showing the "Printing status" dialog. False when the user
  // cancelled it or the printer failed.
  bool Print(const QString& title = QString());

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct Margins {
    double top = 0, bottom = 0, left = 0, right = 0;
  };

  double Scale() const;
  int ContentWidth() const;
  void EnsureLayout() const;
  // Where the screen's top left corner lies in the document: the text column's left
  // edge and the top margin's end.
  QPointF ScreenOrigin() const;
  void UpdateScrollRange();
  void Changed();
  // A new, empty text: the view's defaults, then its settings.
  void StartDocument();
  void ApplyDocumentSettings();
  RtfDefaults Defaults() const;
  void RenderTo(QPainter& painter, const QSize& size) const;
  bool Composing();

  std::unique_ptr<QTextDocument> document_;
  QTextCursor caret_;
  QTextCursor composer_;
  QTextCharFormat composeFormat_;
  int magnification_ = 100;
  Margins margins_;
  TLineSpacing lineSpacing_ = lsSingle;
  double spaceBefore_ = 0;
  double spaceAfter_ = 0;
  double defaultTab_ = 0.5;
  int leftBuffer_ = 0;
  bool wordWrap_ = true;
  bool autoPageBreaks_ = true;
  bool styles_ = false;
  bool showEnd_ = false;
  bool showMargins_ = false;
  TScrollStyle scrollBars_ = ssNone;
  bool readOnly_ = false;
  bool forbidSelection_ = false;
  bool updateDisplay_ = true;
  TPaperType paper_ = ptLetter;
  double headerMargin_ = 0.5;
  double footerMargin_ = 0.5;
  bool hasHeader_ = false;
  bool hasFooter_ = false;
  bool headerFooterOnFirstPage_ = false;
  QFont font_;
  QColor fontColor_ = Qt::black;
  QPixmap frozen_;
};

}  // namespace richtext
