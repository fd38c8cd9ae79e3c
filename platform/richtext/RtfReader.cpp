#include "platform/richtext/RtfReader.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/richtext/CodePage.h"
#include "platform/richtext/RtfPicture.h"
#include "platform/richtext/RtfTokenizer.h"
#include "platform/richtext/TabLeaders.h"
#include "platform/richtext/Units.h"

namespace richtext {

namespace {

// Bounds that keep a damaged text from exhausting the machine.
constexpr std::size_t MaxDepth = 200;
constexpr qsizetype MaxPictureBytes = 32 * 1024 * 1024;
constexpr int MaxColumns = 64;
constexpr int MaxTabs = 64;
constexpr int MaxTwips = 31680;    // 22 inches: indents, spacing, tab stops, cells
constexpr int MaxHalfPoints = 3276;
constexpr int MaxBorderTwips = 1440;
// Laying out a paragraph takes time that grows with the square of its longest word, so
// a paragraph longer than any a course holds is continued in a new one.
constexpr int MaxParagraphChars = 4096;

int ClampTwips(int twips) { return std::clamp(twips, -MaxTwips, MaxTwips); }

enum class Dest { Text, FontTable, ColorTable, Picture };

enum class W {
  Unknown, Ansi, AnsiCpg, Mac, Pc, Pca, Deff, DefTab, Uc, U, FontTable, ColorTable, Pict, Skip,
  Plain, F, Fs, B, I, Ul, UlDot, UlDash, UlDashDot, UlDashDotDot, UlWave, UlNone, Strike, Caps,
  SmallCaps, Sub, Super, NoSuperSub, Up, Dn, Cf, Cb, Highlight, Hidden,
  Pard, Par, Line, Tab, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult, Tx, Tqr, Tqc, Tqdec, Leader,
  Keep, PageBB, InTbl, Page, Cell, Row, Trowd, Cellx, TrLeft, TrGaph, CellShading,
  CellBorder, OtherBorder, BorderStyle, BorderWidth, BorderColour,
  RowCentred, RowRight, ParaShading, MergeFirst, Merge, VMergeFirst, VMerge,
  Char, Red, Green, Blue, Charset,
  PngBlip, JpegBlip, DiBitmap, WBitmap, Metafile, PicW, PicH, PicWGoal, PicHGoal, PicScaleX,
  PicScaleY, BitsPixel, Planes, WidthBytes,
};

// The line styles of borders, as the border words give them.
namespace Line {
enum : char16_t { None, Single, Thick, Double, Dotted, Dashed };
}

struct WordInfo {
  W id;
  char16_t ch = 0;  // W::Char: the character the word stands for
};

const std::unordered_map<std::string_view, WordInfo>& Words() {
  static const std::unordered_map<std::string_view, WordInfo> words = {
      {"ansi", {W::Ansi}}, {"ansicpg", {W::AnsiCpg}}, {"mac", {W::Mac}}, {"pc", {W::Pc}},
      {"pca", {W::Pca}}, {"deff", {W::Deff}}, {"deftab", {W::DefTab}}, {"uc", {W::Uc}},
      {"u", {W::U}}, {"fonttbl", {W::FontTable}}, {"colortbl", {W::ColorTable}}, {"pict", {W::Pict}},
      // Destinations whose text is not part of the document.
      {"stylesheet", {W::Skip}}, {"info", {W::Skip}}, {"header", {W::Skip}}, {"headerl", {W::Skip}},
      {"headerr", {W::Skip}}, {"headerf", {W::Skip}}, {"footer", {W::Skip}}, {"footerl", {W::Skip}},
      {"footerr", {W::Skip}}, {"footerf", {W::Skip}}, {"footnote", {W::Skip}}, {"nonshppict", {W::Skip}},
      {"fldinst", {W::Skip}}, {"listtable", {W::Skip}}, {"listoverridetable", {W::Skip}},
      {"revtbl", {W::Skip}}, {"rsidtbl", {W::Skip}}, {"generator", {W::Skip}}, {"filetbl", {W::Skip}},
      {"xe", {W::Skip}}, {"tc", {W::Skip}}, {"objdata", {W::Skip}}, {"annotation", {W::Skip}},
      {"pntxta", {W::Skip}}, {"pntxtb", {W::Skip}}, {"template", {W::Skip}},
      {"plain", {W::Plain}}, {"f", {W::F}}, {"fs", {W::Fs}}, {"b", {W::B}}, {"i", {W::I}},
      {"ul", {W::Ul}}, {"ulw", {W::Ul}}, {"uldb", {W::Ul}}, {"ulth", {W::Ul}}, {"uld", {W::UlDot}},
      {"ulthd", {W::UlDot}}, {"uldash", {W::UlDash}}, {"ulthdash", {W::UlDash}}, {"ulldash", {W::UlDash}},
      {"ulthldash", {W::UlDash}}, {"uldashd", {W::UlDashDot}}, {"ulthdashd", {W::UlDashDot}},
      {"uldashdd", {W::UlDashDotDot}}, {"ulthdashdd", {W::UlDashDotDot}}, {"ulwave", {W::UlWave}},
      {"ulhwave", {W::UlWave}}, {"ululdbwave", {W::UlWave}}, {"ulnone", {W::UlNone}},
      {"strike", {W::Strike}}, {"striked", {W::Strike}}, {"caps", {W::Caps}}, {"scaps", {W::SmallCaps}},
      {"sub", {W::Sub}}, {"super", {W::Super}}, {"nosupersub", {W::NoSuperSub}}, {"up", {W::Up}},
      {"dn", {W::Dn}}, {"cf", {W::Cf}}, {"cb", {W::Cb}}, {"highlight", {W::Highlight}},
      {"chcbpat", {W::Highlight}}, {"v", {W::Hidden}},
      {"pard", {W::Pard}}, {"par", {W::Par}}, {"sect", {W::Par}}, {"line", {W::Line}},
      {"tab", {W::Tab}}, {"ql", {W::Ql}}, {"qc", {W::Qc}}, {"qr", {W::Qr}}, {"qj", {W::Qj}},
      {"qd", {W::Qj}}, {"li", {W::Li}}, {"lin", {W::Li}}, {"ri", {W::Ri}}, {"rin", {W::Ri}},
      {"fi", {W::Fi}}, {"sb", {W::Sb}}, {"sa", {W::Sa}}, {"sl", {W::Sl}}, {"slmult", {W::SlMult}},
      {"tx", {W::Tx}}, {"tb", {W::Tx}}, {"tqr", {W::Tqr}}, {"tqc", {W::Tqc}}, {"tqdec", {W::Tqdec}},
      {"tldot", {W::Leader, '.'}}, {"tlmdot", {W::Leader, 0x00B7}}, {"tlhyph", {W::Leader, '-'}},
      {"tlul", {W::Leader, '_'}}, {"tlth", {W::Leader, '_'}}, {"tleq", {W::Leader, '='}},
      {"keep", {W::Keep}}, {"pagebb", {W::PageBB}}, {"intbl", {W::InTbl}}, {"page", {W::Page}},
      {"cell", {W::Cell}}, {"row", {W::Row}}, {"trowd", {W::Trowd}}, {"cellx", {W::Cellx}},
      {"trleft", {W::TrLeft}}, {"trgaph", {W::TrGaph}},
      {"clcbpat", {W::CellShading}}, {"trqc", {W::RowCentred}}, {"trqr", {W::RowRight}},
      {"cbpat", {W::ParaShading}}, {"clmgf", {W::MergeFirst}}, {"clmrg", {W::Merge}},
      {"clvmgf", {W::VMergeFirst}}, {"clvmrg", {W::VMerge}},
      // A cell's sides (the character is the side), then the borders of rows and
      // paragraphs, which the border words after them do not give to a cell.
      {"clbrdrt", {W::CellBorder, 0}}, {"clbrdrl", {W::CellBorder, 1}}, {"clbrdrb", {W::CellBorder, 2}},
      {"clbrdrr", {W::CellBorder, 3}}, {"trbrdrt", {W::OtherBorder}}, {"trbrdrl", {W::OtherBorder}},
      {"trbrdrb", {W::OtherBorder}}, {"trbrdrr", {W::OtherBorder}}, {"trbrdrh", {W::OtherBorder}},
      {"trbrdrv", {W::OtherBorder}}, {"brdrt", {W::OtherBorder}}, {"brdrl", {W::OtherBorder}},
      {"brdrb", {W::OtherBorder}}, {"brdrr", {W::OtherBorder}}, {"box", {W::OtherBorder}},
      {"brdrbtw", {W::OtherBorder}}, {"brdrbar", {W::OtherBorder}},
      // Border lines (the character is the style).
      {"brdrs", {W::BorderStyle, Line::Single}}, {"brdrsh", {W::BorderStyle, Line::Single}},
      {"brdrhair", {W::BorderStyle, Line::Single}}, {"brdrth", {W::BorderStyle, Line::Thick}},
      {"brdrdb", {W::BorderStyle, Line::Double}}, {"brdrtriple", {W::BorderStyle, Line::Double}},
      {"brdrdot", {W::BorderStyle, Line::Dotted}}, {"brdrdash", {W::BorderStyle, Line::Dashed}},
      {"brdrdashsm", {W::BorderStyle, Line::Dashed}}, {"brdrnone", {W::BorderStyle, Line::None}},
      {"brdrnil", {W::BorderStyle, Line::None}}, {"brdrw", {W::BorderWidth}}, {"brdrcf", {W::BorderColour}},
      {"emdash", {W::Char, 0x2014}}, {"endash", {W::Char, 0x2013}}, {"bullet", {W::Char, 0x2022}},
      {"lquote", {W::Char, 0x2018}}, {"rquote", {W::Char, 0x2019}}, {"ldblquote", {W::Char, 0x201C}},
      {"rdblquote", {W::Char, 0x201D}}, {"emspace", {W::Char, 0x2003}}, {"enspace", {W::Char, 0x2002}},
      {"qmspace", {W::Char, 0x2005}}, {"zwj", {W::Char, 0x200D}}, {"zwnj", {W::Char, 0x200C}},
      {"red", {W::Red}}, {"green", {W::Green}}, {"blue", {W::Blue}}, {"fcharset", {W::Charset}},
      {"pngblip", {W::PngBlip}}, {"jpegblip", {W::JpegBlip}}, {"dibitmap", {W::DiBitmap}},
      {"wbitmap", {W::WBitmap}}, {"wmetafile", {W::Metafile}}, {"emfblip", {W::Metafile}},
      {"macpict", {W::Metafile}}, {"pmmetafile", {W::Metafile}}, {"picw", {W::PicW}},
      {"pich", {W::PicH}}, {"picwgoal", {W::PicWGoal}}, {"pichgoal", {W::PicHGoal}},
      {"picscalex", {W::PicScaleX}}, {"picscaley", {W::PicScaleY}}, {"wbmbitspixel", {W::BitsPixel}},
      {"wbmplanes", {W::Planes}}, {"wbmwidthbytes", {W::WidthBytes}},
  };
  return words;
}

// Starred destinations whose content is read all the same.
bool ReadStarred(std::string_view word) { return word == "shppict"; }

struct CharState {
  int font = -1;  // -1: the document's default font
  int halfPoints = 0;  // 0: the default size
  bool bold = false, italic = false, strike = false, caps = false, smallCaps = false, hidden = false;
  QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
  int vertical = 0;  // 1 superscript, -1 subscript
  int foreground = 0, background = 0;  // colour table entries; 0 automatic
};

struct ParaState {
  Qt::Alignment align = Qt::AlignLeft;
  int li = 0, ri = 0, fi = 0, sl = 0;
  std::optional<int> sb, sa;
  bool slmult = false, keep = false, inTable = false, pageBreakBefore = false;
  int background = 0;  // colour table entry; 0 none
  QList<QTextOption::Tab> tabs;
  QTextOption::TabType nextTab = QTextOption::LeftTab;
  QChar nextLeader = QLatin1Char(' ');
  QString leaders;  // one for each tab stop
};

struct State {
  Dest dest = Dest::Text;
  CharState ch;
  ParaState para;
  int uc = 1;
};

enum class Merge { None, First, Continued };

struct CellMerge {
  Merge across = Merge::None;
  Merge down = Merge::None;
};

struct BorderLine {
  char16_t style = Line::None;
  int twips = 0;  // 0: the thinnest line
  int colour = 0;
};

// A cell's borders by side: top, left, bottom, right.
using CellBorders = std::array<BorderLine, 4>;

struct CellSide {
  void (QTextTableCellFormat::*width)(qreal);
  void (QTextTableCellFormat::*style)(QTextFrameFormat::BorderStyle);
  void (QTextTableCellFormat::*brush)(const QBrush&);
};
constexpr std::array<CellSide, 4> CellSides = {{
    {&QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderStyle,
     &QTextTableCellFormat::setTopBorderBrush},
    {&QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderStyle,
     &QTextTableCellFormat::setLeftBorderBrush},
    {&QTextTableCellFormat::setBottomBorder, &QTextTableCellFormat::setBottomBorderStyle,
     &QTextTableCellFormat::setBottomBorderBrush},
    {&QTextTableCellFormat::setRightBorder, &QTextTableCellFormat::setRightBorderStyle,
     &QTextTableCellFormat::setRightBorderBrush},
}};

struct Font {
  QString name;
  int codePage = 0;
};

class Reader {
 public:
  Reader(const QByteArray& rtf, QTextDocument& document, const RtfDefaults& defaults)
      : tokens_(std::string_view(rtf.constData(), rtf.size())), document_(document), defaults_(defaults),
        cursor_(&document) {
    cursor_.movePosition(QTextCursor::End);
  }

  void Run() {
    ReadHeader();
    states_.push_back(State{});
    while (!documentClosed_) {
      const RtfToken token = tokens_.Next();
      switch (token.kind) {
        case RtfToken::End: Finish(); return;
        case RtfToken::GroupOpen: OpenGroup(); break;
        case RtfToken::GroupClose: Flush(); CloseGroup(); break;
        case RtfToken::Word: OnWord(token); break;
        case RtfToken::Symbol: OnSymbol(token); break;
        case RtfToken::Byte: OnByte(token.ch); break;
      }
    }
    Finish();
  }

 private:
  // --- Groups and destinations

  void ReadHeader() {
    RtfToken token = tokens_.Next();
    while (token.kind == RtfToken::Byte && std::string_view(" \t\r\n").find(token.ch) != std::string_view::npos)
      token = tokens_.Next();
    if (token.kind != RtfToken::GroupOpen) throw ERichTextError("the text is not RTF");
    token = tokens_.Next();
    if (token.kind != RtfToken::Word || token.word != "rtf") throw ERichTextError("the text is not RTF");
  }

  void OpenGroup() {
    Flush();
    ucSkip_ = 0;
    if (states_.size() >= MaxDepth) {
      SkipGroup();
      return;
    }
    states_.push_back(states_.back());
  }

  void CloseGroup() {
    ucSkip_ = 0;
    const State& state = states_.back();
    const bool outermostPicture = state.dest == Dest::Picture &&
                                  (states_.size() < 2 || states_[states_.size() - 2].dest != Dest::Picture);
    if (outermostPicture) InsertPicture();
    if (state.dest == Dest::FontTable) CommitFont();
    // The document's own group stays for the last paragraph's format.
    if (states_.size() == 1) documentClosed_ = true;
    else states_.pop_back();
  }

  // Reads to the end of the group just opened, minding \bin data.
  void SkipGroup() {
    int depth = 1;
    while (depth > 0) {
      const RtfToken token = tokens_.Next();
      if (token.kind == RtfToken::End) return;
      if (token.kind == RtfToken::GroupOpen) ++depth;
      if (token.kind == RtfToken::GroupClose) --depth;
      if (token.kind == RtfToken::Word && token.word == "bin" && token.param > 0) tokens_.TakeBinary(token.param);
    }
  }

  void SkipRestOfGroup() {
    if (states_.size() < 2) return;  // never the document itself
    Flush();
    SkipGroup();
    states_.pop_back();
  }

  // --- Tokens

  void OnWord(const RtfToken& token) {
    if (token.word == "bin") {
      const std::string_view bytes = tokens_.TakeBinary(std::max(token.param, 0));
      if (states_.back().dest == Dest::Picture) AppendPictureBytes(bytes);
      return;
    }
    // A \u ends the fallback of the one before it: pairs of \u make one character.
    if (ucSkip_ > 0 && token.word != "u") {
      --ucSkip_;
      return;
    }
    if (std::exchange(starred_, false) && !ReadStarred(token.word)) {
      SkipRestOfGroup();
      return;
    }
    const auto found = Words().find(token.word);
    const WordInfo info = found == Words().end() ? WordInfo{W::Unknown} : found->second;
    switch (states_.back().dest) {
      case Dest::FontTable: return FontTableWord(info.id, token);
      case Dest::ColorTable: return ColorTableWord(info.id, token);
      case Dest::Picture: return PictureWord(info.id, token);
      case Dest::Text: return TextWord(info, token);
    }
  }

  void OnSymbol(const RtfToken& token) {
    if (token.ch == '*') {
      starred_ = true;
      return;
    }
    if (ucSkip_ > 0) {
      --ucSkip_;
      return;
    }
    State& state = states_.back();
    switch (token.ch) {
      case '\'':
        if (token.param >= 0) AppendByte(char(token.param));
        return;
      case '{': case '}': case '\\': return AppendByte(token.ch);
      case '~': return AppendChar(0x00A0);
      case '-': return AppendChar(0x00AD);
      case '_': return AppendChar(0x2011);
      case '\n':
        if (state.dest == Dest::Text) EndParagraph();
        return;
      default: return;
    }
  }

  void OnByte(char c) {
    if (c == '\r' || c == '\n') return;
    const Dest dest = states_.back().dest;
    if (dest == Dest::Picture) return AppendHexDigit(c);
    if (ucSkip_ > 0) {
      --ucSkip_;
      return;
    }
    if (dest == Dest::FontTable && c == ';') return CommitFont();
    if (dest == Dest::ColorTable) {
      if (c == ';') CommitColor();
      return;
    }
    if (c != '\0') AppendByte(c);
  }

  // --- The header tables

  void FontTableWord(W id, const RtfToken& token) {
    if (id == W::F) {
      CommitFont();
      pendingFont_ = token.param;
    } else if (id == W::Charset) {
      pendingCharset_ = token.param;
    } else if (id == W::Skip) {
      SkipRestOfGroup();
    }
  }

  void CommitFont() {
    if (!pendingFont_) {
      pendingName_.clear();
      return;
    }
    int codePage = CodePageOfCharset(pendingCharset_);
    QString name = decoder_.Decode(pendingName_, codePage == SymbolCodePage || !codePage ? docCodePage_ : codePage).trimmed();
    if (codePage == SymbolCodePage) {
      // The Symbol font's letters become Unicode ones, which the text's own font draws;
      // other symbol fonts (Wingdings and the like) have pictures, not letters.
      if (name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0) name.clear();
      else codePage = 1252;
    }
    fonts_[*pendingFont_] = Font{name, codePage};
    pendingFont_.reset();
    pendingName_.clear();
    pendingCharset_ = 1;
  }

  void ColorTableWord(W id, const RtfToken& token) {
    const int value = std::clamp(token.param, 0, 255);
    if (id == W::Red) red_ = value;
    if (id == W::Green) green_ = value;
    if (id == W::Blue) blue_ = value;
    if (id == W::Red || id == W::Green || id == W::Blue) colorGiven_ = true;
  }

  void CommitColor() {
    colors_.push_back(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    colorGiven_ = false;
  }

  // --- Pictures

  void PictureWord(W id, const RtfToken& token) {
    const int value = token.param;
    switch (id) {
      case W::PngBlip: picture_.format = RtfPicture::Png; break;
      case W::JpegBlip: picture_.format = RtfPicture::Jpeg; break;
      case W::DiBitmap: picture_.format = RtfPicture::Dib; break;
      case W::WBitmap: picture_.format = RtfPicture::Ddb; break;
      case W::Metafile: picture_.format = RtfPicture::Metafile; break;
      case W::PicW: picture_.picw = value; break;
      case W::PicH: picture_.pich = value; break;
      case W::PicWGoal: picture_.goalw = value; break;
      case W::PicHGoal: picture_.goalh = value; break;
      case W::PicScaleX: picture_.scalex = value; break;
      case W::PicScaleY: picture_.scaley = value; break;
      case W::BitsPixel: picture_.bitsPixel = value; break;
      case W::Planes: picture_.planes = value; break;
      case W::WidthBytes: picture_.widthBytes = value; break;
      default: break;
    }
  }

  void AppendHexDigit(char c) {
    int nibble = -1;
    if (c >= '0' && c <= '9') nibble = c - '0';
    else if (c >= 'a' && c <= 'f') nibble = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') nibble = c - 'A' + 10;
    if (nibble < 0) return;
    if (highNibble_ < 0) {
      highNibble_ = nibble;
      return;
    }
    const char byte = char(highNibble_ * 16 + nibble);
    highNibble_ = -1;
    AppendPictureBytes(std::string_view(&byte, 1));
  }

  void AppendPictureBytes(std::string_view bytes) {
    if (picture_.data.size() + qsizetype(bytes.size()) > MaxPictureBytes) {
      pictureTooLarge_ = true;
      return;
    }
    picture_.data.append(bytes.data(), qsizetype(bytes.size()));
  }

  void InsertPicture() {
    if (pictureTooLarge_) picture_.data.clear();
    const RtfPictureImage decoded = DecodePicture(picture_);
    picture_ = RtfPicture{};
    pictureTooLarge_ = false;
    highNibble_ = -1;
    const State& state = states_.back();
    if (state.ch.hidden) return;
    EnsureTextPosition(state.para);
    const QString name = QStringLiteral("rtfpict:%1").arg(++pictureCount_);
    document_.addResource(QTextDocument::ImageResource, QUrl(name), decoded.image);
    QTextImageFormat format;
    format.merge(CharFormat(state.ch));
    format.setName(name);
    format.setWidth(decoded.size.width());
    format.setHeight(decoded.size.height());
    cursor_.insertImage(format);
    endedWithParagraph_ = false;
  }

  // --- Text

  void TextWord(const WordInfo& info, const RtfToken& token) {
    State& state = states_.back();
    const int value = token.param;
    const bool on = !token.hasParam || value != 0;
    if (info.id == W::U) {
      AppendChar(char16_t(value < 0 ? value + 65536 : value));
      ucSkip_ = state.uc;
      return;
    }
    if (info.id == W::Char) return AppendChar(info.ch);
    if (info.id == W::Tab) return AppendChar('\t');
    if (info.id == W::Line) return AppendChar(QChar::LineSeparator);
    Flush();
    CharState& ch = state.ch;
    ParaState& para = state.para;
    switch (info.id) {
      case W::Ansi: docCodePage_ = 1252; break;
      case W::AnsiCpg: if (value > 0) docCodePage_ = value; break;
      case W::Mac: docCodePage_ = 10000; break;
      case W::Pc: docCodePage_ = 437; break;
      case W::Pca: docCodePage_ = 850; break;
      case W::Deff: defaultFont_ = value; break;
      case W::DefTab: SetDefaultTab(value); break;
      case W::Uc: state.uc = std::clamp(value, 0, 10); break;
      case W::FontTable: if (states_.size() > 1) state.dest = Dest::FontTable; break;
      case W::ColorTable: if (states_.size() > 1) state.dest = Dest::ColorTable; break;
      case W::Pict: if (states_.size() > 1) state.dest = Dest::Picture; break;
      case W::Skip: SkipRestOfGroup(); break;
      case W::Plain: ch = CharState{}; break;
      case W::F: ch.font = value; break;
      case W::Fs: ch.halfPoints = token.hasParam ? std::clamp(value, 1, MaxHalfPoints) : 0; break;
      case W::B: ch.bold = on; break;
      case W::I: ch.italic = on; break;
      case W::Ul: ch.underline = on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline; break;
      case W::UlDot: ch.underline = QTextCharFormat::DotLine; break;
      case W::UlDash: ch.underline = QTextCharFormat::DashUnderline; break;
      case W::UlDashDot: ch.underline = QTextCharFormat::DashDotLine; break;
      case W::UlDashDotDot: ch.underline = QTextCharFormat::DashDotDotLine; break;
      case W::UlWave: ch.underline = QTextCharFormat::WaveUnderline; break;
      case W::UlNone: ch.underline = QTextCharFormat::NoUnderline; break;
      case W::Strike: ch.strike = on; break;
      case W::Caps: ch.caps = on; break;
      case W::SmallCaps: ch.smallCaps = on; break;
      case W::Sub: ch.vertical = on ? -1 : 0; break;
      case W::Super: ch.vertical = on ? 1 : 0; break;
      case W::NoSuperSub: ch.vertical = 0; break;
      case W::Up: ch.vertical = value != 0 ? 1 : 0; break;
      case W::Dn: ch.vertical = value != 0 ? -1 : 0; break;
      case W::Cf: ch.foreground = value; break;
      case W::Cb: case W::Highlight: ch.background = value; break;
      case W::Hidden: ch.hidden = on; break;
      case W::Pard: para = ParaState{}; break;
      case W::Par: EndParagraph(); break;
      case W::Ql: para.align = Qt::AlignLeft; break;
      case W::Qc: para.align = Qt::AlignHCenter; break;
      case W::Qr: para.align = Qt::AlignRight; break;
      case W::Qj: para.align = Qt::AlignJustify; break;
      case W::Li: para.li = ClampTwips(value); break;
      case W::Ri: para.ri = ClampTwips(value); break;
      case W::Fi: para.fi = ClampTwips(value); break;
      case W::Sb: para.sb = std::clamp(value, 0, MaxTwips); break;
      case W::Sa: para.sa = std::clamp(value, 0, MaxTwips); break;
      case W::Sl: para.sl = ClampTwips(value); break;
      case W::SlMult: para.slmult = on; break;
      case W::Tqr: para.nextTab = QTextOption::RightTab; break;
      case W::Tqc: para.nextTab = QTextOption::CenterTab; break;
      case W::Tqdec: para.nextTab = QTextOption::DelimiterTab; break;
      case W::Leader: para.nextLeader = QChar(info.ch); break;
      case W::Tx: AddTabStop(para, value); break;
      case W::Keep: para.keep = on; break;
      case W::PageBB: para.pageBreakBefore = on; break;
      case W::InTbl: para.inTable = on; break;
      case W::Page: PageBreak(); break;
      case W::Cell: EndCell(); break;
      case W::Row: EndRow(); break;
      case W::Trowd: StartRowDefinition(); break;
      case W::Cellx: AddCell(value); break;
      case W::CellShading: nextShading_ = value; break;
      case W::MergeFirst: nextMerge_.across = Merge::First; break;
      case W::Merge: nextMerge_.across = Merge::Continued; break;
      case W::VMergeFirst: nextMerge_.down = Merge::First; break;
      case W::VMerge: nextMerge_.down = Merge::Continued; break;
      case W::RowCentred: rowAlignment_ = Qt::AlignHCenter; break;
      case W::RowRight: rowAlignment_ = Qt::AlignRight; break;
      case W::ParaShading: para.background = value; break;
      case W::TrLeft: rowLeft_ = ClampTwips(value); break;
      case W::TrGaph: rowGap_ = std::clamp(value, 0, MaxTwips); break;
      case W::CellBorder: borderLine_ = &nextBorders_[info.ch]; break;
      case W::OtherBorder: borderLine_ = nullptr; break;
      case W::BorderStyle: if (borderLine_) borderLine_->style = info.ch; break;
      case W::BorderWidth: if (borderLine_) borderLine_->twips = std::clamp(value, 0, MaxBorderTwips); break;
      case W::BorderColour: if (borderLine_) borderLine_->colour = value; break;
      default: break;
    }
  }

  void AddTabStop(ParaState& para, int twips) {
    if (para.tabs.size() >= MaxTabs) return;
    const QChar delimiter = para.nextTab == QTextOption::DelimiterTab ? QChar('.') : QChar();
    para.tabs.append(QTextOption::Tab(TwipsToUnits(std::clamp(twips, 0, MaxTwips)), para.nextTab, delimiter));
    para.leaders.append(para.nextLeader);
    para.nextTab = QTextOption::LeftTab;
    para.nextLeader = QLatin1Char(' ');
  }

  void SetDefaultTab(int twips) {
    if (twips <= 0) return;
    QTextOption option = document_.defaultTextOption();
    option.setTabStopDistance(TwipsToUnits(std::min(twips, MaxTwips)));
    document_.setDefaultTextOption(option);
  }

  void AppendByte(char byte) {
    if (states_.back().dest == Dest::FontTable) {
      pendingName_.append(byte);
      return;
    }
    if (states_.back().dest == Dest::Text) runBytes_.append(byte);
  }

  void AppendChar(char16_t c) {
    if (states_.back().dest != Dest::Text) return;
    DecodeBytes();
    runText_.append(QChar(c));
  }

  int CodePageOf(const CharState& ch) const {
    const auto font = fonts_.find(ch.font >= 0 ? ch.font : defaultFont_);
    if (font != fonts_.end() && font->second.codePage != 0) return font->second.codePage;
    return docCodePage_;
  }

  void DecodeBytes() {
    if (runBytes_.isEmpty()) return;
    runText_.append(decoder_.Decode(runBytes_, CodePageOf(states_.back().ch)));
    runBytes_.clear();
  }

  // Puts the text gathered so far into the document in the current format.
  void Flush() {
    DecodeBytes();
    if (runText_.isEmpty()) return;
    const QString text = std::exchange(runText_, QString());
    const State& state = states_.back();
    if (state.ch.hidden) return;
    EnsureTextPosition(state.para);
    const QTextCharFormat format = CharFormat(state.ch);
    for (QStringView rest(text); !rest.isEmpty();) {
      const qsizetype room = MaxParagraphChars - (cursor_.block().length() - 1);
      if (room <= 0) {
        ApplyBlockFormat();
        cursor_.insertBlock();
        continue;
      }
      cursor_.insertText(rest.left(room).toString(), format);
      rest = rest.mid(std::min(room, rest.size()));
    }
    endedWithParagraph_ = false;
  }

  QTextCharFormat CharFormat(const CharState& ch) const {
    QTextCharFormat format = defaults_.character;
    const auto font = fonts_.find(ch.font >= 0 ? ch.font : defaultFont_);
    if (font != fonts_.end() && !font->second.name.isEmpty()) format.setFontFamilies({font->second.name});
    if (ch.halfPoints > 0) format.setFontPointSize(ch.halfPoints / 2.0);
    else if (!format.hasProperty(QTextFormat::FontPointSize)) format.setFontPointSize(12);
    format.setFontWeight(ch.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(ch.italic);
    format.setUnderlineStyle(ch.underline);
    format.setFontStrikeOut(ch.strike);
    if (ch.caps) format.setFontCapitalization(QFont::AllUppercase);
    else if (ch.smallCaps) format.setFontCapitalization(QFont::SmallCaps);
    if (ch.vertical > 0) format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (ch.vertical < 0) format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (const QColor c = Color(ch.foreground); c.isValid()) format.setForeground(c);
    if (const QColor c = Color(ch.background); c.isValid()) format.setBackground(c);
    return format;
  }

  QColor Color(int index) const {
    if (index <= 0 || index >= int(colors_.size())) return {};
    return colors_[index];
  }

  QTextBlockFormat BlockFormat(const ParaState& para) const {
    QTextBlockFormat format = defaults_.block;
    format.setAlignment(para.align);
    format.setLeftMargin(TwipsToUnits(para.li));
    format.setRightMargin(TwipsToUnits(para.ri));
    format.setTextIndent(TwipsToUnits(para.fi));
    if (para.sb) format.setTopMargin(TwipsToUnits(*para.sb));
    if (para.sa) format.setBottomMargin(TwipsToUnits(*para.sa));
    if (para.sl != 0 && para.slmult)
      format.setLineHeight(std::abs(para.sl) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (para.sl > 0)
      format.setLineHeight(TwipsToUnits(para.sl), QTextBlockFormat::MinimumHeight);
    else if (para.sl < 0)
      format.setLineHeight(TwipsToUnits(-para.sl), QTextBlockFormat::FixedHeight);
    if (const QColor c = Color(para.background); c.isValid()) format.setBackground(c);
    if (!para.tabs.isEmpty()) format.setTabPositions(TabsFromLineStart(para));
    if (!para.leaders.trimmed().isEmpty()) format.setProperty(TabLeadersProperty, LeadersFromLineStart(para));
    format.setNonBreakableLines(para.keep);
    if (para.pageBreakBefore || pendingPageBreak_) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
  }

  // RTF measures tab stops from the left margin, the layout from where the line starts;
  // the first line's start is taken, as hanging bullets and numbers need.
  static QList<QTextOption::Tab> TabsFromLineStart(const ParaState& para) {
    const double start = TwipsToUnits(para.li + para.fi);
    QList<QTextOption::Tab> tabs;
    for (QTextOption::Tab tab : para.tabs) {
      tab.position -= start;
      if (tab.position > 0) tabs.append(tab);
    }
    return tabs;
  }

  // The leaders of the stops TabsFromLineStart keeps.
  static QString LeadersFromLineStart(const ParaState& para) {
    const double start = TwipsToUnits(para.li + para.fi);
    QString leaders;
    for (qsizetype i = 0; i < para.tabs.size(); ++i)
      if (para.tabs[i].position - start > 0) leaders.append(para.leaders[i]);
    return leaders;
  }

  // Gives the paragraph that ends here its format and that of its mark.
  void ApplyBlockFormat() {
    const State& state = states_.back();
    cursor_.setBlockFormat(BlockFormat(state.para));
    cursor_.setBlockCharFormat(CharFormat(state.ch));
    pendingPageBreak_ = false;
  }

  void EndParagraph() {
    Flush();
    EnsureTextPosition(states_.back().para);
    ApplyBlockFormat();
    cursor_.insertBlock();
    endedWithParagraph_ = true;
  }

  void PageBreak() {
    if (table_) return;
    if (!cursor_.atBlockStart()) EndParagraph();
    pendingPageBreak_ = true;
  }

  // --- Tables: a table opens with the first paragraph marked \intbl and closes at the
  // first paragraph that is not.

  void EnsureTextPosition(const ParaState& para) {
    if (para.inTable) {
      if (!table_) StartTable();
      else if (rowEnded_) NextRow();
      else if (cellEnded_) NextCell();
    } else if (table_) {
      LeaveTable();
    }
  }

  void StartTable() {
    if (!cursor_.atBlockStart()) {
      ApplyBlockFormat();
      cursor_.insertBlock();
    }
    const int columns = std::max<int>(1, int(cellBounds_.size()));
    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setCellPadding(TwipsToUnits(rowGap_));
    // The cells draw their own borders; the table has none of its own.
    format.setBorderCollapse(true);
    format.setBorder(0);
    format.setColumnWidthConstraints(ColumnWidths());
    // The first cell's left edge, as the row gives it from the left margin.
    format.setLeftMargin(TwipsToUnits(rowLeft_));
    format.setAlignment(rowAlignment_);
    table_ = cursor_.insertTable(1, columns, format);
    CollapseBlockBefore(*table_);
    mergeStartRows_.clear();
    row_ = cell_ = 0;
    rowEnded_ = cellEnded_ = false;
    cursor_ = table_->cellAt(0, 0).firstCursorPosition();
  }

  // The document keeps an empty paragraph in front of a table; in RTF the table follows
  // the paragraph before it directly, so that one takes no room.
  static void CollapseBlockBefore(const QTextTable& table) {
    QTextCursor before = table.firstCursorPosition();
    before.movePosition(QTextCursor::PreviousBlock);
    QTextBlockFormat format;
    format.setLineHeight(0, QTextBlockFormat::FixedHeight);
    before.setBlockFormat(format);
  }

  // Each column as wide as its cell: from the boundary before it (the row's left edge
  // for the first) to its own, gap included, as the author made it.
  QList<QTextLength> ColumnWidths() const {
    QList<QTextLength> widths;
    int left = rowLeft_;
    for (int bound : cellBounds_) {
      const int width = bound - left;
      left = bound;
      if (width <= 0) return {};
      widths.append(QTextLength(QTextLength::FixedLength, TwipsToUnits(width)));
    }
    return widths;
  }

  void NextRow() {
    table_->appendRows(1);
    ++row_;
    cell_ = 0;
    rowEnded_ = cellEnded_ = false;
    const int wanted = std::min<int>(MaxColumns, int(cellBounds_.size()));
    if (wanted > table_->columns()) table_->appendColumns(wanted - table_->columns());
    cursor_ = table_->cellAt(row_, 0).firstCursorPosition();
  }

  void StartRowDefinition() {
    cellBounds_.clear();
    cellShading_.clear();
    cellMerges_.clear();
    cellBorders_.clear();
    nextShading_ = 0;
    nextMerge_ = {};
    nextBorders_ = {};
    borderLine_ = nullptr;
    rowLeft_ = rowGap_ = 0;
    rowAlignment_ = Qt::AlignLeft;
  }

  void AddCell(int twips) {
    if (cellBounds_.size() >= MaxColumns) return;
    cellBounds_.push_back(ClampTwips(twips));
    cellShading_.push_back(std::exchange(nextShading_, 0));
    cellMerges_.push_back(std::exchange(nextMerge_, {}));
    cellBorders_.push_back(std::exchange(nextBorders_, {}));
    borderLine_ = nullptr;
  }

  // Cells the row definition merges with the one before them (\clmrg) or with the one
  // above (\clvmrg), once the row is written.
  void MergeRow() {
    const int cells = std::min<int>(table_->columns(), int(cellMerges_.size()));
    if (int(mergeStartRows_.size()) < table_->columns()) mergeStartRows_.resize(table_->columns(), -1);
    for (int column = 0; column < cells; ++column) {
      const CellMerge merge = cellMerges_[column];
      if (merge.down == Merge::First) mergeStartRows_[column] = row_;
      if (merge.down == Merge::Continued && mergeStartRows_[column] >= 0) {
        const int top = mergeStartRows_[column];
        table_->mergeCells(top, column, row_ - top + 1, 1);
      }
      if (merge.down == Merge::None) mergeStartRows_[column] = -1;
    }
    for (int first = 0; first < cells; ++first) {
      if (cellMerges_[first].across != Merge::First) continue;
      int last = first;
      while (last + 1 < cells && cellMerges_[last + 1].across == Merge::Continued) ++last;
      if (last > first) table_->mergeCells(row_, first, 1, last - first + 1);
    }
  }

  // The backgrounds the row definition gives its cells, once the row is written: a
  // cell's format is that of its first paragraph's mark, which each paragraph end sets.
  void ShadeRow() {
    const int cells = std::min<int>(table_->columns(), int(cellShading_.size()));
    for (int column = 0; column < cells; ++column) {
      const QColor color = Color(cellShading_[column]);
      if (!color.isValid()) continue;
      QTextTableCell cell = table_->cellAt(row_, column);
      QTextTableCellFormat format = cell.format().toTableCellFormat();
      format.setBackground(color);
      cell.setFormat(format);
    }
  }

  // The borders the row definition gives each of its cells, side by side; a side it
  // does not name has none.
  void FrameRow() {
    const int cells = std::min<int>(table_->columns(), int(cellBorders_.size()));
    for (int column = 0; column < cells; ++column) {
      QTextTableCell cell = table_->cellAt(row_, column);
      QTextTableCellFormat format = cell.format().toTableCellFormat();
      const CellBorders& borders = cellBorders_[column];
      for (std::size_t side = 0; side < borders.size(); ++side) {
        (format.*CellSides[side].width)(BorderWidth(borders[side]));
        (format.*CellSides[side].style)(BorderStyle(borders[side]));
        (format.*CellSides[side].brush)(BorderColour(borders[side]));
      }
      cell.setFormat(format);
    }
  }

  // At least one unit, so that a hairline shows on the screen as on paper.
  static double BorderWidth(const BorderLine& line) {
    if (line.style == Line::None) return 0;
    const double width = std::max(TwipsToUnits(line.twips), 1.0);
    return line.style == Line::Thick || line.style == Line::Double ? 2 * width : width;
  }

  static QTextFrameFormat::BorderStyle BorderStyle(const BorderLine& line) {
    switch (line.style) {
      case Line::Single: case Line::Thick: return QTextFrameFormat::BorderStyle_Solid;
      case Line::Double: return QTextFrameFormat::BorderStyle_Double;
      case Line::Dotted: return QTextFrameFormat::BorderStyle_Dotted;
      case Line::Dashed: return QTextFrameFormat::BorderStyle_Dashed;
      default: return QTextFrameFormat::BorderStyle_None;
    }
  }

  QBrush BorderColour(const BorderLine& line) const {
    const QColor colour = Color(line.colour);
    return colour.isValid() ? colour : QColor(Qt::black);
  }

  void NextCell() {
    cellEnded_ = false;
    if (cell_ + 1 >= table_->columns()) {
      if (table_->columns() >= MaxColumns) return;
      table_->appendColumns(1);
    }
    ++cell_;
    cursor_ = table_->cellAt(row_, cell_).firstCursorPosition();
  }

  void LeaveTable() {
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
  }

  void EndCell() {
    Flush();
    ParaState para = states_.back().para;
    para.inTable = true;
    EnsureTextPosition(para);
    ApplyBlockFormat();
    cellEnded_ = true;
    endedWithParagraph_ = false;
  }

  void EndRow() {
    if (!table_) return;
    Flush();
    ShadeRow();
    FrameRow();
    MergeRow();
    cellEnded_ = false;
    rowEnded_ = true;
  }

  // --- The end

  void Finish() {
    Flush();
    if (!table_) {
      ApplyBlockFormat();
      DropTrailingEmptyParagraph();
    }
  }

  // The last \par ends the last paragraph; it does not open an empty one.
  void DropTrailingEmptyParagraph() {
    if (!endedWithParagraph_ || !cursor_.atBlockStart() || cursor_.block().length() != 1) return;
    const QTextBlock previous = cursor_.block().previous();
    if (!previous.isValid() || QTextCursor(previous).currentTable()) return;
    cursor_.deletePreviousChar();
  }

  RtfTokenizer tokens_;
  TCodePageDecoder decoder_;
  QTextDocument& document_;
  const RtfDefaults& defaults_;
  QTextCursor cursor_;
  std::vector<State> states_;
  bool documentClosed_ = false;
  bool starred_ = false;
  int ucSkip_ = 0;
  int docCodePage_ = 1252;
  int defaultFont_ = -1;
  std::map<int, Font> fonts_;
  std::optional<int> pendingFont_;
  int pendingCharset_ = 1;
  QByteArray pendingName_;
  std::vector<QColor> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorGiven_ = false;
  RtfPicture picture_;
  bool pictureTooLarge_ = false;
  int highNibble_ = -1;
  int pictureCount_ = 0;
  QByteArray runBytes_;
  QString runText_;
  bool endedWithParagraph_ = false;
  bool pendingPageBreak_ = false;
  QTextTable* table_ = nullptr;
  int row_ = 0, cell_ = 0;
  bool rowEnded_ = false, cellEnded_ = false;
  std::vector<int> cellBounds_;
  std::vector<int> cellShading_;
  int nextShading_ = 0;
  std::vector<CellMerge> cellMerges_;
  CellMerge nextMerge_;
  std::vector<CellBorders> cellBorders_;
  CellBorders nextBorders_;
  BorderLine* borderLine_ = nullptr;  // the side the border words describe, if a cell's
  std::vector<int> mergeStartRows_;  // for each column, the row its vertical merge began in
  Qt::Alignment rowAlignment_ = Qt::AlignLeft;
  int rowLeft_ = 0, rowGap_ = 0;
};

}  // namespace

void ReadRtf(const QByteArray& rtf, QTextDocument& document, const RtfDefaults& defaults) {
  // A loaded text is never undone piece by piece, and nobody needs to hear of each piece.
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  // The edit block belongs to the document; no cursor is kept for it, since every
  // insertion moves every cursor.
  QTextCursor(&document).beginEditBlock();
  const auto finish = [&] {
    QTextCursor(&document).endEditBlock();
    document.setUndoRedoEnabled(undo);
  };
  try {
    Reader(rtf, document, defaults).Run();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace richtext
