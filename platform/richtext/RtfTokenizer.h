#pragma once
// The lexical layer of RTF: groups, control words with their parameter, control
// symbols (\'hh among them) and the bytes of plain text.
#include <cstddef>
#include <string_view>

namespace richtext {

struct RtfToken {
  enum Kind { GroupOpen, GroupClose, Word, Symbol, Byte, End };
  Kind kind = End;
  std::string_view word;  // Word: the control word's letters
  bool hasParam = false;  // Word: a numeric parameter follows
  int param = 0;          // Word: the parameter; Symbol '\'': the byte, or -1
  char ch = 0;            // Symbol: the character after the backslash; Byte: the byte
};

class RtfTokenizer {
 public:
  explicit RtfTokenizer(std::string_view text) : text_(text) {}

  RtfToken Next();
  // The raw bytes after \binN: at most count, fewer when the text ends first.
  std::string_view TakeBinary(std::size_t count);
  bool AtEnd() const { return pos_ >= text_.size(); }

 private:
  RtfToken ControlWord();
  RtfToken HexByte();

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace richtext
