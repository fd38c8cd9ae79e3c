#include "platform/richtext/UdcMWPStandard.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QIODevice>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>

#include <algorithm>
#include <cmath>

#include "platform/richtext/PlainText.h"
#include "platform/richtext/Printers.h"
#include "platform/richtext/TabLeaders.h"
#include "platform/richtext/Units.h"
#include "platform/vcl/Screen.h"

namespace richtext {

namespace {

// Narrowest text column, so that margins wider than the view still leave a readable
// (and quickly laid-out) text.
constexpr double MinimumTextWidthInches = 0.5;

QTextCharFormat FormatOfFont(const QFont& font, const QColor& color) {
  QTextCharFormat format;
  format.setFontFamilies({font.family()});
  format.setFontPointSize(font.pointSizeF());
  format.setFontWeight(font.weight());
  format.setFontItalic(font.italic());
  format.setFontUnderline(font.underline());
  format.setFontStrikeOut(font.strikeOut());
  format.setForeground(color);
  return format;
}

}  // namespace

TUdcMWPStandard::TUdcMWPStandard(QWidget* owner)
    : QAbstractScrollArea(owner), document_(std::make_unique<QTextDocument>()) {
  setFrameStyle(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  font_ = QFont(QStringLiteral("Times New Roman"));
  font_.setPointSizeF(12);
  StartDocument();
  caret_ = QTextCursor(document_.get());
  composeFormat_ = FormatOfFont(font_, fontColor_);
}

TUdcMWPStandard::~TUdcMWPStandard() = default;

void TUdcMWPStandard::Loaded() { ApplyDocumentSettings(); }

// --- The text

void TUdcMWPStandard::Clear() {
  document_->clear();
  StartDocument();
  caret_ = QTextCursor(document_.get());
  composeFormat_ = FormatOfFont(font_, fontColor_);
  Changed();
}

void TUdcMWPStandard::LoadFromStream(QIODevice& stream) { LoadFromBytes(stream.readAll()); }

void TUdcMWPStandard::LoadFromFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) throw ERichTextError("cannot open " + fileName.toStdString());
  LoadFromStream(file);
}

void TUdcMWPStandard::LoadFromBytes(const QByteArray& rtf) {
  // Read into a document that has no layout yet, so that nothing is laid out before
  // the whole text is in.
  auto loaded = std::make_unique<QTextDocument>();
  std::swap(document_, loaded);
  StartDocument();
  try {
    ReadRtf(rtf, *document_, Defaults());
    ApplyDocumentSettings();
  } catch (...) {
    document_->clear();
    StartDocument();
    caret_ = QTextCursor(document_.get());
    Changed();
    throw;
  }
  caret_ = QTextCursor(document_.get());
  Changed();
}

bool TUdcMWPStandard::IsEmpty() const { return document_->isEmpty(); }

QString TUdcMWPStandard::PlainText() const { return richtext::PlainText(*document_); }

// --- Display

void TUdcMWPStandard::SetMagnification(int percent) {
  percent = std::clamp(percent, 10, 1000);
  if (percent == magnification_) return;
  magnification_ = percent;
  Changed();
}

void TUdcMWPStandard::SetTopMargin(double inches) { margins_.top = std::max(0.0, inches); ApplyDocumentSettings(); Changed(); }
void TUdcMWPStandard::SetBottomMargin(double inches) { margins_.bottom = std::max(0.0, inches); ApplyDocumentSettings(); Changed(); }
void TUdcMWPStandard::SetLeftMargin(double inches) { margins_.left = std::max(0.0, inches); ApplyDocumentSettings(); Changed(); }
void TUdcMWPStandard::SetRightMargin(double inches) { margins_.right = std::max(0.0, inches); ApplyDocumentSettings(); Changed(); }

void TUdcMWPStandard::SetLineSpacing(TLineSpacing spacing) { lineSpacing_ = spacing; }
void TUdcMWPStandard::SetSpaceBefore(double points) { spaceBefore_ = std::max(0.0, points); }
void TUdcMWPStandard::SetSpaceAfter(double points) { spaceAfter_ = std::max(0.0, points); }

void TUdcMWPStandard::SetDefaultTabStop(double inches) {
  defaultTab_ = std::max(0.01, inches);
  QTextOption option = document_->defaultTextOption();
  option.setTabStopDistance(InchesToUnits(defaultTab_));
  document_->setDefaultTextOption(option);
  Changed();
}

void TUdcMWPStandard::SetLeftBufferWidth(int pixels) {
  leftBuffer_ = std::max(0, pixels);
  Changed();
}

void TUdcMWPStandard::SetWordWrap(bool on) {
  wordWrap_ = on;
  ApplyDocumentSettings();
  Changed();
}

void TUdcMWPStandard::SetShowEndOfDocument(bool on) {
  showEnd_ = on;
  viewport()->update();
}

void TUdcMWPStandard::SetShowMargins(bool on) {
  showMargins_ = on;
  viewport()->update();
}

void TUdcMWPStandard::SetScrollBars(TScrollStyle style) {
  scrollBars_ = style;
  setVerticalScrollBarPolicy(style == ssVertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  Changed();
}

void TUdcMWPStandard::SetFont(const QString& name, double points, const QColor& color, TFontStyles styles) {
  font_ = QFont(name);
  font_.setPointSizeF(points > 0 ? points : 12);
  font_.setBold(styles & fsBold);
  font_.setItalic(styles & fsItalic);
  font_.setUnderline(styles & fsUnderline);
  font_.setStrikeOut(styles & fsStrikeOut);
  fontColor_ = color;
  composeFormat_ = FormatOfFont(font_, fontColor_);
  ApplyDocumentSettings();
}

void TUdcMWPStandard::SetReadOnly(bool on) { readOnly_ = on; }

void TUdcMWPStandard::SetUpdateDisplay(bool on) {
  if (on == updateDisplay_) return;
  if (!on) {
    frozen_ = QPixmap(viewport()->size());
    QPainter painter(&frozen_);
    RenderTo(painter, frozen_.size());
  } else {
    frozen_ = QPixmap();
  }
  updateDisplay_ = on;
  if (on) Changed();
}

void TUdcMWPStandard::CaretToStart() { caret_.movePosition(QTextCursor::Start); }

int TUdcMWPStandard::BeforeSpacing() const {
  return static_cast<int>(std::lround(caret_.blockFormat().topMargin() / PointsToUnits(12)));
}

void TUdcMWPStandard::SetBeforeSpacing(int lines) {
  if (readOnly_) return;
  QTextBlockFormat format = caret_.blockFormat();
  format.setTopMargin(PointsToUnits(12.0 * std::max(0, lines)));
  caret_.setBlockFormat(format);
  ApplyDocumentSettings();
  Changed();
}

double TUdcMWPStandard::TextHeightInches() const {
  EnsureLayout();
  const QTextFrameFormat frame = document_->rootFrame()->frameFormat();
  const double units = document_->size().height() - frame.topMargin() - frame.bottomMargin();
  const double pixels = units * Scale();
  return pixels / vcl::Screen().PixelsPerInch();
}

// --- Composing

bool TUdcMWPStandard::Composing() {
  if (readOnly_) return false;
  composer_ = QTextCursor(document_.get());
  composer_.movePosition(QTextCursor::End);
  return true;
}

void TUdcMWPStandard::SetTextFontName(const QString& name) { composeFormat_.setFontFamilies({name}); }
void TUdcMWPStandard::SetTextFontSize(double points) { if (points > 0) composeFormat_.setFontPointSize(points); }
void TUdcMWPStandard::SetTextColor(const QColor& color) { composeFormat_.setForeground(color); }

void TUdcMWPStandard::SetTextStyle(TFontStyles styles) {
  composeFormat_.setFontWeight(styles & fsBold ? QFont::Bold : QFont::Normal);
  composeFormat_.setFontItalic(styles & fsItalic);
  composeFormat_.setFontUnderline(styles & fsUnderline);
  composeFormat_.setFontStrikeOut(styles & fsStrikeOut);
}

void TUdcMWPStandard::SetParagraphAlignment(TAlignment alignment) {
  if (!Composing()) return;
  static constexpr Qt::Alignment ByKind[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
  QTextBlockFormat format = composer_.blockFormat();
  format.setAlignment(ByKind[alignment]);
  composer_.setBlockFormat(format);
}

void TUdcMWPStandard::InsertText(const QString& text) {
  if (!Composing()) return;
  QString plain = text;
  plain.replace(QChar('\n'), QChar::LineSeparator);
  composer_.insertText(plain, composeFormat_);
  Changed();
}

void TUdcMWPStandard::InsertParagraphEnd() {
  if (!Composing()) return;
  composer_.setBlockCharFormat(composeFormat_);
  QTextBlockFormat next = composer_.blockFormat();
  next.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
  composer_.insertBlock(next, composeFormat_);
  Changed();
}

void TUdcMWPStandard::InsertTab() { InsertText(QStringLiteral("\t")); }

void TUdcMWPStandard::InsertPageBreak() {
  if (!Composing()) return;
  if (!composer_.atBlockStart()) composer_.insertBlock(composer_.blockFormat(), composeFormat_);
  QTextBlockFormat format = composer_.blockFormat();
  format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  composer_.setBlockFormat(format);
  Changed();
}

// --- Printing

bool TUdcMWPStandard::Print(const QString& title) { return PrintDocument(*document_, paper_, title, this); }

// --- Layout and drawing

double TUdcMWPStandard::Scale() const {
  return vcl::Screen().PixelsPerInch() / DocumentDpi() * magnification_ / 100.0;
}

int TUdcMWPStandard::ContentWidth() const {
  int width = QAbstractScrollArea::width() - 2 * frameWidth();
  if (scrollBars_ == ssVertical) width -= verticalScrollBar()->sizeHint().width();
  return std::max(0, width);
}

// On screen the text runs in the paper's column between its margins, narrowed to the
// view where the view is narrower; the margins are paper, so the screen shows the column
// from the left buffer and the top.
void TUdcMWPStandard::EnsureLayout() const {
  const double margins = InchesToUnits(margins_.left + margins_.right);
  const double paperColumn = InchesToUnits(PaperInches(paper_).width()) - margins;
  const double viewColumn = (ContentWidth() - leftBuffer_) / Scale();
  const double column = std::max(InchesToUnits(MinimumTextWidthInches), std::min(paperColumn, viewColumn));
  if (document_->textWidth() != column + margins) document_->setTextWidth(column + margins);
}

QPointF TUdcMWPStandard::ScreenOrigin() const {
  return {document_->rootFrame()->frameFormat().leftMargin(), std::round(InchesToUnits(margins_.top))};
}

void TUdcMWPStandard::UpdateScrollRange() {
  EnsureLayout();
  const double shown = document_->size().height() - ScreenOrigin().y() - InchesToUnits(margins_.bottom);
  const int total = static_cast<int>(std::ceil(shown * Scale()));
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, std::max(0, total - viewport()->height()));
  bar->setPageStep(std::max(1, viewport()->height()));
  bar->setSingleStep(std::max(1, static_cast<int>(PointsToUnits(12) * Scale())));
}

void TUdcMWPStandard::Changed() {
  // A hidden view (a printout being composed) is laid out when shown or printed, not
  // after every insertion.
  if (updateDisplay_ && isVisible()) {
    UpdateScrollRange();
    viewport()->update();
  }
  if (OnChange) OnChange();
}

void TUdcMWPStandard::StartDocument() {
  document_->setDocumentMargin(0);
  QTextOption option = document_->defaultTextOption();
  option.setTabStopDistance(InchesToUnits(defaultTab_));
  document_->setDefaultTextOption(option);
  QTextCursor(document_.get()).setBlockFormat(Defaults().block);
  ApplyDocumentSettings();
}

void TUdcMWPStandard::ApplyDocumentSettings() {
  QTextFrameFormat frame = document_->rootFrame()->frameFormat();
  // Whole units, because the layout rounds the document's height up to one; and the
  // layout drops the space before the first paragraph, so the page keeps it above.
  frame.setTopMargin(std::round(InchesToUnits(margins_.top) + document_->firstBlock().blockFormat().topMargin()));
  frame.setBottomMargin(std::round(InchesToUnits(margins_.bottom)));
  frame.setLeftMargin(std::round(InchesToUnits(margins_.left)));
  frame.setRightMargin(std::round(InchesToUnits(margins_.right)));
  document_->rootFrame()->setFrameFormat(frame);
  document_->setDefaultFont(font_);
  QTextOption option = document_->defaultTextOption();
  option.setWrapMode(wordWrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  document_->setDefaultTextOption(option);
}

RtfDefaults TUdcMWPStandard::Defaults() const {
  RtfDefaults defaults;
  defaults.character = FormatOfFont(font_, fontColor_);
  if (lineSpacing_ != lsSingle)
    defaults.block.setLineHeight(lineSpacing_ == lsDouble ? 200 : 150, QTextBlockFormat::ProportionalHeight);
  defaults.block.setTopMargin(PointsToUnits(spaceBefore_));
  defaults.block.setBottomMargin(PointsToUnits(spaceAfter_));
  return defaults;
}

void TUdcMWPStandard::RenderTo(QPainter& painter, const QSize& size) const {
  EnsureLayout();
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  const double scale = Scale();
  painter.save();
  const QPointF origin = ScreenOrigin();
  painter.translate(leftBuffer_, -verticalScrollBar()->value());
  painter.scale(scale, scale);
  painter.translate(-origin);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = QRectF(origin.x(), origin.y() + verticalScrollBar()->value() / scale, size.width() / scale,
                        size.height() / scale);
  context.palette.setColor(QPalette::Text, fontColor_);
  document_->documentLayout()->draw(&painter, context);
  DrawTabLeaders(painter, *document_, context.clip);
  const QTextFrameFormat frame = document_->rootFrame()->frameFormat();
  const QSizeF whole = document_->size();
  if (showMargins_) {
    painter.setPen(QPen(Qt::gray, 0, Qt::DotLine));
    painter.drawRect(QRectF(frame.leftMargin(), frame.topMargin(), whole.width() - frame.leftMargin() - frame.rightMargin(),
                            whole.height() - frame.topMargin() - frame.bottomMargin()));
  }
  if (showEnd_) {
    painter.setPen(QPen(Qt::black, 0));
    const double y = whole.height() - frame.bottomMargin();
    painter.drawLine(QPointF(frame.leftMargin(), y), QPointF(whole.width() - frame.rightMargin(), y));
  }
  painter.restore();
}

void TUdcMWPStandard::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  if (!updateDisplay_ && !frozen_.isNull()) {
    painter.drawPixmap(0, 0, frozen_);
    return;
  }
  RenderTo(painter, viewport()->size());
}

void TUdcMWPStandard::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (updateDisplay_) UpdateScrollRange();
}

void TUdcMWPStandard::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (updateDisplay_) UpdateScrollRange();
}

void TUdcMWPStandard::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace richtext
