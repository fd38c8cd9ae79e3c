#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>
#include <cstdint>

namespace richtext {

namespace {

// Longer names or numbers than these are not RTF; their excess is read and dropped.
constexpr std::size_t MaxWordLetters = 32;
constexpr int MaxParamDigits = 10;
constexpr std::int64_t ParamLimit = 1'000'000'000;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

RtfToken RtfTokenizer::Next() {
  RtfToken token;
  if (AtEnd()) return token;
  const char c = text_[pos_++];
  switch (c) {
    case '{': token.kind = RtfToken::GroupOpen; return token;
    case '}': token.kind = RtfToken::GroupClose; return token;
    case '\\': break;
    default: token.kind = RtfToken::Byte; token.ch = c; return token;
  }
  if (AtEnd()) return token;
  if (IsLetter(text_[pos_])) return ControlWord();
  token.kind = RtfToken::Symbol;
  token.ch = text_[pos_++];
  if (token.ch == '\r') token.ch = '\n';
  if (token.ch == '\'') return HexByte();
  return token;
}

RtfToken RtfTokenizer::ControlWord() {
  RtfToken token;
  token.kind = RtfToken::Word;
  const std::size_t start = pos_;
  while (!AtEnd() && IsLetter(text_[pos_])) ++pos_;
  token.word = text_.substr(start, std::min(pos_ - start, MaxWordLetters));
  bool negative = false;
  if (!AtEnd() && text_[pos_] == '-' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1])) {
    negative = true;
    ++pos_;
  }
  std::int64_t value = 0;
  int digits = 0;
  while (!AtEnd() && IsDigit(text_[pos_])) {
    if (digits++ < MaxParamDigits) value = value * 10 + (text_[pos_] - '0');
    ++pos_;
  }
  if (digits > 0) {
    token.hasParam = true;
    value = std::min(value, ParamLimit);
    token.param = static_cast<int>(negative ? -value : value);
  }
  if (!AtEnd() && text_[pos_] == ' ') ++pos_;
  return token;
}

RtfToken RtfTokenizer::HexByte() {
  RtfToken token;
  token.kind = RtfToken::Symbol;
  token.ch = '\'';
  token.param = -1;
  if (pos_ + 2 > text_.size()) {
    pos_ = text_.size();
    return token;
  }
  const int high = HexValue(text_[pos_]);
  const int low = HexValue(text_[pos_ + 1]);
  if (high >= 0 && low >= 0) {
    token.param = high * 16 + low;
    pos_ += 2;
  }
  return token;
}

std::string_view RtfTokenizer::TakeBinary(std::size_t count) {
  const std::size_t n = std::min(count, text_.size() - pos_);
  std::string_view bytes = text_.substr(pos_, n);
  pos_ += n;
  return bytes;
}

}  // namespace richtext
