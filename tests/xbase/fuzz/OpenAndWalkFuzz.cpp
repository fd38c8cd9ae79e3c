// Fuzzes opening and walking a table: the input is split into a DBF, an NSX and an
// SMT file, opened read-only, and every tag is walked, counted, sought and its memos read.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/xbase/EApolloError.h"
#include "platform/xbase/WorkArea.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "xbfuzz-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
  return folder;
}

void Write(const char* name, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(Folder() / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Input: u32 DBF size, u32 NSX size, then DBF bytes, NSX bytes, and the rest for the SMT.
void Split(const std::uint8_t* data, std::size_t size) {
  auto take = [&](std::size_t& at) {
    std::uint32_t n = 0;
    for (int i = 0; i < 4 && at < size; ++i) n |= static_cast<std::uint32_t>(data[at++]) << (8 * i);
    return n;
  };
  std::size_t at = 0;
  const std::size_t dbfWanted = take(at);
  const std::size_t nsxWanted = take(at);
  const std::size_t dbf = std::min(dbfWanted, size - at);
  const std::size_t nsx = std::min(nsxWanted, size - at - dbf);
  Write("T.DBF", data + at, dbf);
  Write("T.NSX", data + at + dbf, nsx);
  Write("T.SMT", data + at + dbf + nsx, size - at - dbf - nsx);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Split(data, size);
  try {
    xbase::WorkArea table((Folder() / "T.DBF").string(), xbase::Access::ReadOnly, xbase::Sharing::Shared);
    for (int order = 0; order <= table.TagCount(); ++order) {
      table.SetOrder(order);
      table.Count();
      int steps = 0;
      for (table.GoTop(); !table.Eof() && steps < 5000; ++steps) {
        for (std::size_t f = 0; f < table.Fields().size(); ++f) {
          if (table.Fields()[f].Type == 'M') table.Memo(static_cast<int>(f));
          else table.FieldValue(static_cast<int>(f));
        }
        if (table.Skip(1) == 0) break;
      }
      table.GoBottom();
      table.Skip(-3);
      if (order > 0) {
        table.Seek("1", false);
        table.Seek("A", true);
      }
    }
  } catch (const xbase::EApolloError&) {
  }
  return 0;
}
