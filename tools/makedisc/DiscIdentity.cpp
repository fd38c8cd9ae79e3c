#include "tools/makedisc/DiscIdentity.h"

#include <fstream>
#include <stdexcept>

#include "startup/DiscLocator.h"

TIdentityOptions CourseIdentityOptions() {
  return {TIdentityKind::Good, CourseIdentity.ProgramVersion, CourseIdentity.ContentVersion};
}

TCourseIdentity DiscIdentity(const TIdentityOptions& options) {
  TCourseIdentity identity = CourseIdentity;
  identity.ProgramVersion = options.ProgramVersion;
  identity.ContentVersion = options.ContentVersion;
  if (options.Kind == TIdentityKind::WrongSignature) identity.Signature[0] ^= 0xFF;
  if (options.Kind == TIdentityKind::WrongTitle) identity.Title = TShortString<49>::From("Quellar");
  return identity;
}

void WriteIdentityFile(const std::filesystem::path& discRoot, const TIdentityOptions& options) {
  if (options.Kind == TIdentityKind::Missing) return;
  const TIdentityBytes bytes = IdentityToBytes(DiscIdentity(options));
  const std::size_t size = options.Kind == TIdentityKind::Short ? bytes.size() - 1 : bytes.size();
  std::ofstream file(discRoot / IdentityFileName, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!file) throw std::runtime_error("cannot write " + (discRoot / IdentityFileName).string());
}
