#include "platform/vcl/MemoryStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vcl {

EFOpenError::EFOpenError(const std::string& fileName)
    : std::runtime_error("Cannot open file \"" + fileName + "\". " + std::strerror(errno)) {}

void TMemoryStream::SetSize(std::int64_t size) {
  bytes_.resize(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
  position_ = std::min(position_, Size());
}

void TMemoryStream::SetPosition(std::int64_t position) { position_ = std::max<std::int64_t>(position, 0); }

void TMemoryStream::Clear() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  errno = 0;
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw EFOpenError(fileName);
  bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  position_ = 0;
}

void TMemoryStream::Write(std::span<const std::uint8_t> data) {
  const auto at = static_cast<std::size_t>(position_);
  if (bytes_.size() < at + data.size()) bytes_.resize(at + data.size());
  std::copy(data.begin(), data.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
  position_ += static_cast<std::int64_t>(data.size());
}

}  // namespace vcl
