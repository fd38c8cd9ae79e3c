#pragma once
// The course disc's identity file PROGRAM.IDF: one record in its first 111 bytes (a
// longer file is allowed; the rest is not read).
//
//   offset size  field
//        0   12  signature: three 32-bit words (IdentitySignature)
//       12    9  catalogue number: length byte + 8 characters
//       21   50  course title: length byte + 49 characters
//       71   31  long title: length byte + 30 characters
//      102    1  one byte (3 in this course's identity)
//      103    3  program version: major, minor, release
//      106    1  marker byte (IdentityMarker1)
//      107    3  content version: major, minor, release
//      110    1  marker byte (IdentityMarker2)
//
// Text fields are single-byte characters; bytes after a text's length are not
// looked at. The signature and the markers are this program's own choice, shared by
// the player and the disc maker.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::size_t IdentityRecordSize = 111;
using TIdentityBytes = std::array<std::uint8_t, IdentityRecordSize>;

// "SCOL", "ARID" and the record size, as little-endian 32-bit words.
constexpr std::array<std::uint8_t, 12> IdentitySignature = {'S', 'C', 'O', 'L', 'A', 'R', 'I', 'D', 111, 0, 0, 0};
constexpr std::uint8_t IdentityMarker1 = 0xA5;
constexpr std::uint8_t IdentityMarker2 = 0x5A;

struct TVersion {
  std::uint8_t Major = 0, Minor = 0, Release = 0;
  bool operator==(const TVersion&) const = default;
};

// A text of at most N characters behind a length byte. The length byte is kept as
// read (it may exceed N on a damaged disc); Text() never reads past N characters.
template <std::size_t N>
struct TShortString {
  std::uint8_t Length = 0;
  std::array<char, N> Chars{};

  static constexpr TShortString From(std::string_view text) {
    TShortString s;
    s.Length = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
    for (std::size_t i = 0; i < s.Length; ++i) s.Chars[i] = text[i];
    return s;
  }
  std::string Text() const { return std::string(Chars.data(), Length < N ? Length : N); }
  // Equal length bytes and equal characters up to that length.
  bool SameText(const TShortString& other) const {
    return Length == other.Length && Text() == other.Text();
  }
};

struct TCourseIdentity {
  std::array<std::uint8_t, 12> Signature = IdentitySignature;
  TShortString<8> CatalogueNumber;
  TShortString<49> Title;
  TShortString<30> LongTitle;
  std::uint8_t DiscByte = 0;
  TVersion ProgramVersion;
  std::uint8_t Marker1 = IdentityMarker1;
  TVersion ContentVersion;
  std::uint8_t Marker2 = IdentityMarker2;
};

TCourseIdentity IdentityFromBytes(const TIdentityBytes& bytes);
TIdentityBytes IdentityToBytes(const TCourseIdentity& identity);
