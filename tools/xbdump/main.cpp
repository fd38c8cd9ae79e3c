// xbdump: prints a course table, its tags and memos in the manifest format, seeks a
// key, checks the tags against the records, or appends one record as the player does.
//
//   xbdump [--records N] [--blobs] TABLE
//   xbdump (--seek|--softseek) TAG VALUE [...] TABLE
//   xbdump --check TABLE            (exit status 1 when a tag does not match the records)
//   xbdump --append TABLE FIELD=VALUE...
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/xbase/CodePage1252.h"
#include "platform/xbase/EApolloError.h"
#include "tools/xbdump/Manifest.h"

namespace {

int Usage() {
  std::cerr << "usage: xbdump [--records N] [--blobs] TABLE\n"
               "       xbdump (--seek|--softseek) TAG VALUE [...] TABLE\n"
               "       xbdump --check TABLE\n"
               "       xbdump --append TABLE FIELD=VALUE...\n";
  // Status 2 marks a wrong command line, apart from 1 for a table error or a damaged tag.
  return 2;
}

struct Seek {
  std::string tag, value;
  bool soft;
};

// Fills a blank record from the assignments and appends it in one step at the end, so a malformed
// assignment returns before anything is added. Fields not named keep their blank values.
int Append(const std::string& path, const std::vector<std::string>& assignments) {
  xbase::WorkArea table(path, xbase::Access::ReadWrite, xbase::Sharing::Shared);
  xbase::RecordBuffer record = table.BlankBuffer();
  for (const std::string& assignment : assignments) {
    // Splits at the first equals sign, so "NAME=a=b" sets NAME to "a=b".
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) return Usage();
    const int field = table.RequireField(assignment.substr(0, equals));
    const std::string text = assignment.substr(equals + 1);
    switch (table.Fields()[static_cast<std::size_t>(field)].Type) {
      case 'N': table.SetField(record, field, xbase::Value::Number(std::strtod(text.c_str(), nullptr))); break;
      case 'D': table.SetField(record, field, xbase::Value::Date(xbase::JulianFromDbfText(text))); break;
      case 'L': table.SetField(record, field, xbase::Value::Logical(text == "T" || text == "t")); break;
      // Memo bytes are stored as given, whereas character fields are converted from UTF-8 to the
      // ANSI code page.
      case 'M': record.memos[field] = std::vector<std::uint8_t>(text.begin(), text.end()); break;
      default: table.SetField(record, field, xbase::Value::Char(xbase::Utf8ToAnsi(text)));
    }
  }
  table.Append(record);
  std::cout << table.RecNo() << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (!args.empty() && args[0] == "--append") {
      if (args.size() < 2) return Usage();
      // Without assignments the range is empty and a blank record is appended.
      return Append(args[1], {args.begin() + 2, args.end()});
    }
    if (args.size() == 2 && args[0] == "--check") {
      xbase::WorkArea table(args[1], xbase::Access::ReadOnly, xbase::Sharing::Shared);
      return xbdump::WriteCheck(std::cout, table, xbdump::TableLabel(args[1])) ? 0 : 1;
    }
    std::optional<std::uint32_t> limit;
    bool blobs = false;
    std::vector<Seek> seeks;
    std::string path;
    // The table name may stand before, between or after the options. A second name, an unknown
    // option or one lacking its operands ends in the usage text.
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--records" && i + 1 < args.size()) {
        limit = static_cast<std::uint32_t>(std::strtoul(args[++i].c_str(), nullptr, 10));
      } else if (args[i] == "--blobs") {
        blobs = true;
      } else if ((args[i] == "--seek" || args[i] == "--softseek") && i + 2 < args.size()) {
        seeks.push_back({args[i + 1], args[i + 2], args[i] == "--softseek"});
        // Steps over the tag and the value; the loop's own increment steps over the option.
        i += 2;
      } else if (path.empty() && args[i].rfind("--", 0) != 0) {
        path = args[i];
      } else {
        return Usage();
      }
    }
    // Also reached by "--seek TAG TABLE": TABLE is taken as the value, which leaves no path.
    if (path.empty()) return Usage();
    xbase::WorkArea table(path, xbase::Access::ReadOnly, xbase::Sharing::Shared);
    const std::string label = xbdump::TableLabel(path);
    // Seeks replace the listing, so --records and --blobs have no effect beside them. A key that
    // is not found still gives status 0.
    if (!seeks.empty()) {
      for (const Seek& seek : seeks) xbdump::WriteSeek(std::cout, table, label, seek.tag, seek.value, seek.soft);
      return 0;
    }
    xbdump::WriteOrders(std::cout, table, label);
    // The limit applies to record lines only; memo lines ignore it.
    if (blobs) xbdump::WriteBlobs(std::cout, table, label);
    else xbdump::WriteRecords(std::cout, table, label, limit);
  } catch (const xbase::EApolloError& error) {
    // Lines written before the error remain on standard output; the message goes to standard
    // error.
    std::cerr << "xbdump: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
