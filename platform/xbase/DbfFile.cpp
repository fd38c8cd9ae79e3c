#include "platform/xbase/DbfFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <strings.h>

#include "platform/xbase/Bytes.h"
#include "platform/xbase/EApolloError.h"
#include "platform/xbase/Expression.h"

namespace xbase {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFieldSize = 32;
constexpr std::uint8_t kFieldsEnd = 0x0D;
constexpr std::uint8_t kFileEnd = 0x1A;
constexpr std::uint8_t kVersionPlain = 0x03;
constexpr std::uint8_t kVersionSmt = 0xE5;
constexpr std::size_t kMaxFields = 1024;

bool KnownVersion(std::uint8_t version) { return version == kVersionPlain || version == kVersionSmt; }

std::optional<HeaderDate>& FixedHeaderDate() {
  static std::optional<HeaderDate> date;
  return date;
}

HeaderDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void PutDate(std::span<std::uint8_t> header) {
  const HeaderDate date = FixedHeaderDate().value_or(Today());
  header[1] = static_cast<std::uint8_t>((date.Year - 1900) % 256);
  header[2] = static_cast<std::uint8_t>(date.Month);
  header[3] = static_cast<std::uint8_t>(date.Day);
}

}  // namespace

void SetHeaderDate(std::optional<HeaderDate> date) { FixedHeaderDate() = date; }

DbfFile::DbfFile(const std::string& path, Access access, Sharing sharing)
    : file_(path, access, sharing), shared_(sharing == Sharing::Shared) {
  ReadHeader();
  if (shared_) recordCount_ = CountFromSize();
}

// In shared mode a record counts once its bytes are in the file, as the other shared
// programs of the format count: a writer extends the file before it raises the count.
std::uint32_t DbfFile::CountFromSize() const {
  const std::uint64_t size = file_.Size();
  if (size <= headerSize_) return 0;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>((size - headerSize_) / recordSize_, 0xFFFFFFFFull));
}

void DbfFile::ReadHeader() {
  std::vector<std::uint8_t> head(kHeaderSize);
  file_.ReadAt(0, head, "table header");
  ByteView header(head, file_.Path(), "table header");
  const std::uint8_t version = header.U8(0);
  if (!KnownVersion(version)) header.Fail("has a version byte of a table kind this engine does not read");
  recordCount_ = header.U32(4);
  headerSize_ = header.U16(8);
  recordSize_ = header.U16(10);
  productionIndex_ = header.U8(28) & 1;
  if (headerSize_ < kHeaderSize + kFieldSize + 1) header.Fail("is too short for any field");

  std::vector<std::uint8_t> all(headerSize_);
  file_.ReadAt(0, all, "field list");
  ByteView list(all, file_.Path(), "field list");
  std::size_t offset = 0;
  for (std::size_t at = kHeaderSize;; at += kFieldSize) {
    if (list.U8(at) == kFieldsEnd) break;
    if (fields_.size() == kMaxFields) list.Fail("has too many fields");
    FieldInfo field;
    field.Name = list.Text(at, 11);
    field.Type = static_cast<char>(std::toupper(list.U8(at + 11)));
    field.Length = list.U8(at + 16);
    field.Decimals = list.U8(at + 17);
    field.Offset = static_cast<int>(offset);
    if (field.Name.empty()) list.Fail("has a field without a name");
    if (std::string("CNDLM").find(field.Type) == std::string::npos)
      list.Fail("has field " + field.Name + " of unsupported type " + std::string(1, field.Type));
    if (field.Length == 0) list.Fail("has field " + field.Name + " of length 0");
    if (field.Type == 'M' && field.Length != 10)
      list.Fail("has memo field " + field.Name + " that is not an SMT memo reference");
    offset += static_cast<std::size_t>(field.Length);
    fields_.push_back(field);
  }
  if (offset + 1 != recordSize_) header.Fail("gives a record size that the fields do not fill");
  if (HasMemoFields() && version != kVersionSmt) header.Fail("has memo fields but no SMT memo file");
  const std::uint64_t need = headerSize_ + static_cast<std::uint64_t>(recordCount_) * recordSize_;
  if (file_.Size() < need) header.Fail("counts more records than the file holds");
}

void DbfFile::RefreshCount() {
  if (shared_) {
    recordCount_ = CountFromSize();
    return;
  }
  std::uint8_t count[4];
  file_.ReadAt(4, count, "table header");
  const std::uint32_t value = ByteView(count, file_.Path(), "table header").U32(0);
  if (value == recordCount_) return;
  const std::uint64_t need = headerSize_ + static_cast<std::uint64_t>(value) * recordSize_;
  if (file_.Size() < need) throw EApolloError(file_.Path() + ": table header counts more records than the file holds");
  recordCount_ = value;
}

int DbfFile::FieldIndex(const std::string& name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (strcasecmp(fields_[i].Name.c_str(), name.c_str()) == 0) return static_cast<int>(i);
  return -1;
}

bool DbfFile::HasMemoFields() const {
  return std::any_of(fields_.begin(), fields_.end(), [](const FieldInfo& f) { return f.Type == 'M'; });
}

void DbfFile::ReadRecord(std::uint32_t recNo, std::vector<std::uint8_t>& into) const {
  if (recNo == 0 || recNo > recordCount_)
    throw EApolloError(file_.Path() + ": record " + std::to_string(recNo) + " does not exist");
  into.resize(recordSize_);
  file_.ReadAt(headerSize_ + static_cast<std::uint64_t>(recNo - 1) * recordSize_, into, "record area");
}

void DbfFile::ReadRecords(std::uint32_t first, std::uint32_t count, std::vector<std::uint8_t>& into) const {
  if (first == 0 || count == 0 || first - 1 + static_cast<std::uint64_t>(count) > recordCount_)
    throw EApolloError(file_.Path() + ": records " + std::to_string(first) + " to " + std::to_string(first + count - 1) +
                       " do not exist");
  into.resize(count * recordSize_);
  file_.ReadAt(headerSize_ + static_cast<std::uint64_t>(first - 1) * recordSize_, into, "record area");
}

void DbfFile::WriteRecord(std::uint32_t recNo, std::span<const std::uint8_t> record) {
  file_.WriteAt(headerSize_ + static_cast<std::uint64_t>(recNo - 1) * recordSize_, record);
}

std::uint32_t DbfFile::AppendRecord(std::span<const std::uint8_t> record) {
  const std::uint32_t recNo = recordCount_ + 1;
  std::vector<std::uint8_t> tail(record.begin(), record.end());
  tail.push_back(kFileEnd);
  file_.WriteAt(headerSize_ + static_cast<std::uint64_t>(recordCount_) * recordSize_, tail);
  std::uint8_t head[8] = {};
  PutDate(head);
  PutU32(head, 4, recNo);
  file_.WriteAt(1, std::span(head).subspan(1));  // date and count; the version stays
  recordCount_ = recNo;
  return recNo;
}

std::vector<std::uint8_t> DbfFile::BlankRecord() const {
  return std::vector<std::uint8_t>(recordSize_, ' ');
}

void DbfFile::Create(const std::string& path, const std::vector<FieldDef>& fields, bool withMemo,
                     bool withIndex) {
  if (fields.empty() || fields.size() > kMaxFields)
    throw EApolloError(path + ": a table needs between 1 and 1024 fields");
  const std::size_t headerSize = kHeaderSize + kFieldSize * fields.size() + 1;
  std::vector<std::uint8_t> header(headerSize, 0);
  header[0] = withMemo ? kVersionSmt : kVersionPlain;
  PutDate(header);
  std::size_t recordSize = 1;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldDef& field = fields[i];
    const int length = field.Type == 'M' ? 10 : field.Type == 'D' ? 8 : field.Type == 'L' ? 1 : field.Length;
    if (field.Name.empty() || field.Name.size() > 10 || length <= 0 || length > 255 ||
        std::string("CNDLM").find(field.Type) == std::string::npos)
      throw EApolloError(path + ": field " + field.Name + " cannot be created");
    std::uint8_t* at = header.data() + kHeaderSize + kFieldSize * i;
    for (std::size_t c = 0; c < field.Name.size(); ++c)
      at[c] = static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(field.Name[c])));
    at[11] = static_cast<std::uint8_t>(field.Type);
    at[16] = static_cast<std::uint8_t>(length);
    at[17] = static_cast<std::uint8_t>(field.Type == 'N' ? field.Decimals : 0);
    recordSize += static_cast<std::size_t>(length);
  }
  PutU16(header, 8, static_cast<std::uint16_t>(headerSize));
  PutU16(header, 10, static_cast<std::uint16_t>(recordSize));
  header[28] = withIndex ? 1 : 0;
  header[headerSize - 1] = kFieldsEnd;
  header.push_back(kFileEnd);
  DiskFile::Create(path).WriteAt(0, header);
}

}  // namespace xbase

namespace xbase {

Value DecodeField(const FieldInfo& field, std::span<const std::uint8_t> record) {
  const auto raw = record.subspan(1 + static_cast<std::size_t>(field.Offset), static_cast<std::size_t>(field.Length));
  const std::string text(raw.begin(), raw.end());
  switch (field.Type) {
    case 'N': {
      const auto first = text.find_first_not_of(' ');
      return Value::Number(first == std::string::npos ? 0.0 : std::strtod(text.c_str() + first, nullptr));
    }
    case 'D':
      return Value::Date(JulianFromDbfText(text));
    case 'L':
      return Value::Logical(std::string("TtYy").find(text[0]) != std::string::npos);
    case 'M':
      return Value::Char({});
    default:
      return Value::Char(text);
  }
}

void EncodeField(const FieldInfo& field, const Value& value, std::span<std::uint8_t> record,
                 const std::string& table) {
  const auto out = record.subspan(1 + static_cast<std::size_t>(field.Offset), static_cast<std::size_t>(field.Length));
  auto wrongKind = [&] { throw EApolloError(table + ": field " + field.Name + " cannot take that kind of value"); };
  std::string text;
  switch (field.Type) {
    case 'C':
      if (value.kind != Value::Kind::Char) wrongKind();
      text = value.text.substr(0, out.size());
      text.resize(out.size(), ' ');
      break;
    case 'N':
      if (value.kind != Value::Kind::Number) wrongKind();
      text = FormatNumber(value.number, field.Length, field.Decimals);
      if (text.find('*') != std::string::npos)
        throw EApolloError(table + ": value does not fit numeric field " + field.Name);
      break;
    case 'D':
      if (value.kind != Value::Kind::Date) wrongKind();
      text = DbfTextFromJulian(value.day);
      break;
    case 'L':
      if (value.kind != Value::Kind::Logical) wrongKind();
      text = value.logical ? "T" : "F";
      break;
    default:
      throw EApolloError(table + ": memo field " + field.Name + " takes a memo, not a value");
  }
  std::copy(text.begin(), text.end(), out.begin());
}

}  // namespace xbase
