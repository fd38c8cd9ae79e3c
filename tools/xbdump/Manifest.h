#pragma once
// A table written out in the manifest format of the course-table fixtures: one
// `order` line per tag, `record` or `blob` lines, and `seek`/`softseek` lines.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/xbase/WorkArea.h"

namespace xbdump {

// The table's name in the lines: its file name without extension, in capitals.
std::string TableLabel(const std::string& path);

void WriteOrders(std::ostream& out, xbase::WorkArea& table, const std::string& label);
// Records in record order, the first `limit` of them when given.
void WriteRecords(std::ostream& out, xbase::WorkArea& table, const std::string& label,
                  std::optional<std::uint32_t> limit);
// The memos of every record, in the order of the first tag (record order without tags).
void WriteBlobs(std::ostream& out, xbase::WorkArea& table, const std::string& label);
// Each tag against the records, one `check` line a tag and a last one, `sound` or
// `damaged`: every record the tag's FOR condition takes is there once under its own
// key, no key names another record or none, and the keys are in order. True if sound.
bool WriteCheck(std::ostream& out, xbase::WorkArea& table, const std::string& label);
void WriteSeek(std::ostream& out, xbase::WorkArea& table, const std::string& label, const std::string& tag,
               const std::string& value, bool soft);

}  // namespace xbdump
