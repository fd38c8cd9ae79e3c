#include "startup/IdentityFile.h"

#include <algorithm>

namespace {

constexpr std::size_t SignatureAt = 0, CatalogueAt = 12, TitleAt = 21, LongTitleAt = 71, DiscByteAt = 102,
                      ProgramVersionAt = 103, Marker1At = 106, ContentVersionAt = 107, Marker2At = 110;

template <std::size_t N>
TShortString<N> ReadShort(const TIdentityBytes& bytes, std::size_t at) {
  TShortString<N> s;
  s.Length = bytes[at];
  std::copy_n(bytes.begin() + at + 1, N, s.Chars.begin());
  return s;
}

template <std::size_t N>
void WriteShort(TIdentityBytes& bytes, std::size_t at, const TShortString<N>& s) {
  bytes[at] = s.Length;
  std::copy_n(s.Chars.begin(), N, bytes.begin() + at + 1);
}

TVersion ReadVersion(const TIdentityBytes& bytes, std::size_t at) { return {bytes[at], bytes[at + 1], bytes[at + 2]}; }

void WriteVersion(TIdentityBytes& bytes, std::size_t at, const TVersion& v) {
  bytes[at] = v.Major;
  bytes[at + 1] = v.Minor;
  bytes[at + 2] = v.Release;
}

}  // namespace

TCourseIdentity IdentityFromBytes(const TIdentityBytes& bytes) {
  TCourseIdentity identity;
  std::copy_n(bytes.begin() + SignatureAt, identity.Signature.size(), identity.Signature.begin());
  identity.CatalogueNumber = ReadShort<8>(bytes, CatalogueAt);
  identity.Title = ReadShort<49>(bytes, TitleAt);
  identity.LongTitle = ReadShort<30>(bytes, LongTitleAt);
  identity.DiscByte = bytes[DiscByteAt];
  identity.ProgramVersion = ReadVersion(bytes, ProgramVersionAt);
  identity.Marker1 = bytes[Marker1At];
  identity.ContentVersion = ReadVersion(bytes, ContentVersionAt);
  identity.Marker2 = bytes[Marker2At];
  return identity;
}

TIdentityBytes IdentityToBytes(const TCourseIdentity& identity) {
  TIdentityBytes bytes{};
  std::copy(identity.Signature.begin(), identity.Signature.end(), bytes.begin() + SignatureAt);
  WriteShort(bytes, CatalogueAt, identity.CatalogueNumber);
  WriteShort(bytes, TitleAt, identity.Title);
  WriteShort(bytes, LongTitleAt, identity.LongTitle);
  bytes[DiscByteAt] = identity.DiscByte;
  WriteVersion(bytes, ProgramVersionAt, identity.ProgramVersion);
  bytes[Marker1At] = identity.Marker1;
  WriteVersion(bytes, ContentVersionAt, identity.ContentVersion);
  bytes[Marker2At] = identity.Marker2;
  return bytes;
}
