#include "platform/vcl/Classes.h"

#include <algorithm>
#include <cstring>

namespace vcl {

void TMemoryStream::SetSize(size_t size) {
  data_.resize(size);
  position_ = std::min(position_, size);
}

size_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t base = origin == TSeekOrigin::soBeginning ? 0
                       : origin == TSeekOrigin::soCurrent ? static_cast<int64_t>(position_)
                                                          : static_cast<int64_t>(data_.size());
  position_ = static_cast<size_t>(std::clamp<int64_t>(base + offset, 0, static_cast<int64_t>(data_.size())));
  return position_;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  const size_t available = std::min(count, data_.size() - position_);
  if (available > 0) std::memcpy(buffer, data_.data() + position_, available);
  position_ += available;
  return available;
}

void TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return;
  if (position_ + count > data_.size()) data_.resize(position_ + count);
  std::memcpy(data_.data() + position_, buffer, count);
  position_ += count;
}

void TMemoryStream::Clear() {
  data_.clear();
  position_ = 0;
}

}  // namespace vcl
