#pragma once
// The engine's expression language, as index keys, FOR conditions and filters use it:
// field names, numeric, string, date and logical literals, + - * /, string + and -,
// = == != <> # < <= > >= $, .AND. .OR. .NOT. (any case), parentheses, and the common
// functions (STR, VAL, UPPER, LOWER, TRIM, RTRIM, LTRIM, ALLTRIM, SUBSTR, LEFT, RIGHT,
// PADL, PADR, DTOS, CTOD, IIF, RECNO, DELETED, EMPTY, LEN).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/xbase/DbfFile.h"
#include "platform/xbase/Value.h"

namespace xbase {

struct EvalContext {
  std::span<const std::uint8_t> record;  // deletion flag first
  std::uint32_t recNo = 0;
};

class Expression {
 public:
  // Parses the text against the table's fields; text that does not parse raises an
  // engine error naming the expression and the table.
  Expression(const std::string& text, const std::vector<FieldInfo>& fields, const std::string& table);
  ~Expression();
  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;

  const std::string& Text() const { return text_; }
  Value Evaluate(const EvalContext& context) const;
  // Evaluates a condition: a result that is not logical is an engine error.
  bool Holds(const EvalContext& context) const;

  struct Node;

 private:
  std::string text_;
  std::string table_;
  std::unique_ptr<Node> root_;
};

// The text STR() gives: right-justified in `width`, `decimals` places, '*' on overflow.
std::string FormatNumber(double value, int width, int decimals);

}  // namespace xbase
