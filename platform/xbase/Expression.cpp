#include "platform/xbase/Expression.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "platform/xbase/EApolloError.h"

namespace xbase {

enum class Op {
  Literal, Field, Negate, Not, And, Or, Add, Subtract, Multiply, Divide,
  Equal, ExactEqual, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains,
  Str, Val, Upper, Lower, RTrim, LTrim, AllTrim, SubStr, Left, Right, PadL, PadR,
  DToS, CToD, Iif, RecNo, Deleted, Empty, Len
};

struct Expression::Node {
  Op op = Op::Literal;
  Value literal;
  const FieldInfo* field = nullptr;
  std::vector<std::unique_ptr<Node>> args;
};

namespace {

using Node = Expression::Node;
using NodePtr = std::unique_ptr<Node>;

struct Function {
  const char* name;
  Op op;
  int minArgs;
  int maxArgs;
};

constexpr Function kFunctions[] = {
    {"STR", Op::Str, 1, 3},       {"VAL", Op::Val, 1, 1},       {"UPPER", Op::Upper, 1, 1},
    {"LOWER", Op::Lower, 1, 1},   {"TRIM", Op::RTrim, 1, 1},    {"RTRIM", Op::RTrim, 1, 1},
    {"LTRIM", Op::LTrim, 1, 1},   {"ALLTRIM", Op::AllTrim, 1, 1}, {"SUBSTR", Op::SubStr, 2, 3},
    {"LEFT", Op::Left, 2, 2},     {"RIGHT", Op::Right, 2, 2},   {"PADL", Op::PadL, 2, 3},
    {"PADR", Op::PadR, 2, 3},     {"DTOS", Op::DToS, 1, 1},     {"CTOD", Op::CToD, 1, 1},
    {"IIF", Op::Iif, 3, 3},       {"IF", Op::Iif, 3, 3},        {"RECNO", Op::RecNo, 0, 0},
    {"DELETED", Op::Deleted, 0, 0}, {"EMPTY", Op::Empty, 1, 1}, {"LEN", Op::Len, 1, 1}};

class Parser {
 public:
  Parser(const std::string& text, const std::vector<FieldInfo>& fields, const std::string& table)
      : text_(text), fields_(fields), table_(table) {}

  NodePtr ParseAll() {
    NodePtr node = ParseOr();
    SkipBlanks();
    if (at_ != text_.size()) Fail("unexpected text");
    return node;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw EApolloError(table_ + ": expression \"" + text_ + "\" does not parse: " + what + " at position " +
                       std::to_string(at_ + 1));
  }

  void SkipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  bool Accept(const char* token) {
    SkipBlanks();
    const std::size_t n = std::char_traits<char>::length(token);
    if (text_.compare(at_, n, token) != 0) return false;
    at_ += n;
    return true;
  }

  // A dotted word such as .AND., in any case.
  bool AcceptDotted(const char* word) {
    SkipBlanks();
    const std::size_t n = std::char_traits<char>::length(word);
    if (at_ + n + 2 > text_.size() || text_[at_] != '.' || text_[at_ + n + 1] != '.') return false;
    if (strncasecmp(text_.c_str() + at_ + 1, word, n) != 0) return false;
    at_ += n + 2;
    return true;
  }

  static NodePtr Make(Op op, std::vector<NodePtr> args) {
    auto node = std::make_unique<Node>();
    node->op = op;
    node->args = std::move(args);
    return node;
  }

  static NodePtr Binary(Op op, NodePtr a, NodePtr b) {
    std::vector<NodePtr> args;
    args.push_back(std::move(a));
    args.push_back(std::move(b));
    return Make(op, std::move(args));
  }

  NodePtr ParseOr() {
    const Nesting nesting(*this);
    NodePtr left = ParseAnd();
    while (AcceptDotted("OR")) left = Binary(Op::Or, std::move(left), ParseAnd());
    return left;
  }

  NodePtr ParseAnd() {
    NodePtr left = ParseNot();
    while (AcceptDotted("AND")) left = Binary(Op::And, std::move(left), ParseNot());
    return left;
  }

  NodePtr ParseNot() {
    const Nesting nesting(*this);
    SkipBlanks();
    if (AcceptDotted("NOT") || (text_.compare(at_, 1, "!") == 0 && text_.compare(at_, 2, "!=") != 0 && Accept("!"))) {
      std::vector<NodePtr> args;
      args.push_back(ParseNot());
      return Make(Op::Not, std::move(args));
    }
    return ParseComparison();
  }

  NodePtr ParseComparison() {
    NodePtr left = ParseAdditive();
    static const std::pair<const char*, Op> kComparisons[] = {
        {"==", Op::ExactEqual}, {"!=", Op::NotEqual}, {"<>", Op::NotEqual}, {"<=", Op::LessEqual},
        {">=", Op::GreaterEqual}, {"=", Op::Equal}, {"#", Op::NotEqual}, {"<", Op::Less},
        {">", Op::Greater}, {"$", Op::Contains}};
    for (const auto& [token, op] : kComparisons) {
      if (Accept(token)) return Binary(op, std::move(left), ParseAdditive());
    }
    return left;
  }

  NodePtr ParseAdditive() {
    NodePtr left = ParseMultiplicative();
    for (;;) {
      if (Accept("+")) left = Binary(Op::Add, std::move(left), ParseMultiplicative());
      else if (Accept("-")) left = Binary(Op::Subtract, std::move(left), ParseMultiplicative());
      else return left;
    }
  }

  NodePtr ParseMultiplicative() {
    NodePtr left = ParseUnary();
    for (;;) {
      if (Accept("*")) left = Binary(Op::Multiply, std::move(left), ParseUnary());
      else if (Accept("/")) left = Binary(Op::Divide, std::move(left), ParseUnary());
      else return left;
    }
  }

  NodePtr ParseUnary() {
    const Nesting nesting(*this);
    if (Accept("-")) {
      std::vector<NodePtr> args;
      args.push_back(ParseUnary());
      return Make(Op::Negate, std::move(args));
    }
    if (Accept("+")) return ParseUnary();
    return ParsePrimary();
  }

  NodePtr Literal(Value value) {
    auto node = std::make_unique<Node>();
    node->literal = std::move(value);
    return node;
  }

  NodePtr ParsePrimary() {
    SkipBlanks();
    if (at_ >= text_.size()) Fail("the expression ends too early");
    const char c = text_[at_];
    if (c == '(') {
      ++at_;
      NodePtr inner = ParseOr();
      if (!Accept(")")) Fail("a ')' is missing");
      return inner;
    }
    if (c == '"' || c == '\'' || c == '[') return ParseString(c == '[' ? ']' : c);
    for (const char* word : {"T", "Y"})
      if (AcceptDotted(word)) return Literal(Value::Logical(true));
    for (const char* word : {"F", "N"})
      if (AcceptDotted(word)) return Literal(Value::Logical(false));
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return ParseNumber();
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return ParseName();
    Fail(std::string("unexpected '") + c + "'");
  }

  NodePtr ParseString(char close) {
    const std::size_t start = ++at_;
    const std::size_t end = text_.find(close, start);
    if (end == std::string::npos) Fail("a string is not closed");
    at_ = end + 1;
    return Literal(Value::Char(text_.substr(start, end - start)));
  }

  NodePtr ParseNumber() {
    const char* begin = text_.c_str() + at_;
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    if (end == begin) Fail("a number is expected");
    at_ += static_cast<std::size_t>(end - begin);
    return Literal(Value::Number(number));
  }

  NodePtr ParseName() {
    const std::size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
    const std::string name = text_.substr(start, at_ - start);
    if (Accept("(")) return ParseCall(name);
    if (Accept("->")) return ParseName();  // an alias names this table's own field
    for (const FieldInfo& field : fields_) {
      if (strcasecmp(field.Name.c_str(), name.c_str()) == 0) {
        auto node = std::make_unique<Node>();
        node->op = Op::Field;
        node->field = &field;
        return node;
      }
    }
    at_ = start;
    Fail("no field is named " + name);
  }

  NodePtr ParseCall(const std::string& name) {
    const Function* function = nullptr;
    for (const Function& f : kFunctions)
      if (strcasecmp(f.name, name.c_str()) == 0) function = &f;
    if (!function) Fail("unknown function " + name);
    std::vector<NodePtr> args;
    if (!Accept(")")) {
      do args.push_back(ParseOr());
      while (Accept(","));
      if (!Accept(")")) Fail("a ')' is missing after the arguments of " + name);
    }
    const int count = static_cast<int>(args.size());
    if (count < function->minArgs || count > function->maxArgs) Fail("wrong number of arguments to " + name);
    return Make(function->op, std::move(args));
  }

  const std::string& text_;
  const std::vector<FieldInfo>& fields_;
  const std::string& table_;
  std::size_t at_ = 0;
  // Nesting is bounded so that no text can exhaust the stack.
  struct Nesting {
    explicit Nesting(Parser& p) : parser(p) {
      if (++parser.depth_ > kMaxDepth) parser.Fail("the expression nests too deeply");
    }
    ~Nesting() { --parser.depth_; }
    Parser& parser;
  };
  int depth_ = 0;
  static constexpr int kMaxDepth = 600;
};

class Evaluator {
 public:
  Evaluator(const EvalContext& context, const std::string& text, const std::string& table)
      : context_(context), text_(text), table_(table) {}

  Value Eval(const Node& node) const;

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw EApolloError(table_ + ": expression \"" + text_ + "\": " + what);
  }
  const Value& Need(const Value& value, Value::Kind kind, const char* what) const {
    if (value.kind != kind) Fail(std::string(what) + " is of the wrong type");
    return value;
  }
  std::string Text(const Node& node) const { return Need(Eval(node), Value::Kind::Char, "an argument").text; }
  double Number(const Node& node) const { return Need(Eval(node), Value::Kind::Number, "an argument").number; }
  bool Logical(const Node& node) const { return Need(Eval(node), Value::Kind::Logical, "a condition").logical; }
  Value Compare(Op op, const Value& a, const Value& b) const;
  Value Arithmetic(Op op, const Value& a, const Value& b) const;

  const EvalContext& context_;
  const std::string& text_;
  const std::string& table_;
};

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string RTrim(const std::string& s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string LTrim(const std::string& s) {
  const auto start = s.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : s.substr(start);
}

std::size_t Count(double n) { return n <= 0 ? 0 : n > 65535 ? 65535 : static_cast<std::size_t>(n); }

// Dates as CTOD reads them: MM/DD/YY or MM/DD/YYYY (two-digit years in 1900-1999).
std::int32_t ParseAmericanDate(const std::string& text) {
  int month = 0, day = 0, year = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), " %d/%d/%d%c", &month, &day, &year, &tail) != 3) return 0;
  if (year < 100) year += 1900;
  return JulianFromYmd(year, month, day);
}

int ThreeWay(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

Value Evaluator::Compare(Op op, const Value& a, const Value& b) const {
  if (a.kind != b.kind) Fail("compares values of different types");
  int order = 0;
  bool equal = false;
  switch (a.kind) {
    case Value::Kind::Char:
      if (op == Op::Contains) return Value::Logical(b.text.find(a.text) != std::string::npos);
      if (op == Op::ExactEqual) {
        equal = a.text == b.text;
      } else {
        // With EXACT off a text equals another that it starts with.
        const std::string left = op == Op::Equal || op == Op::NotEqual ? a.text.substr(0, b.text.size()) : a.text;
        order = left.compare(b.text);
        order = order < 0 ? -1 : order > 0 ? 1 : 0;
        equal = order == 0;
      }
      break;
    case Value::Kind::Number:
      order = ThreeWay(a.number, b.number);
      equal = order == 0;
      break;
    case Value::Kind::Date:
      order = ThreeWay(a.day, b.day);
      equal = order == 0;
      break;
    case Value::Kind::Logical:
      order = ThreeWay(a.logical, b.logical);
      equal = order == 0;
      break;
    case Value::Kind::Nil:
      Fail("compares nothing");
  }
  switch (op) {
    case Op::Equal:
    case Op::ExactEqual: return Value::Logical(equal);
    case Op::NotEqual: return Value::Logical(!equal);
    case Op::Less: return Value::Logical(order < 0);
    case Op::LessEqual: return Value::Logical(order <= 0);
    case Op::Greater: return Value::Logical(order > 0);
    case Op::GreaterEqual: return Value::Logical(order >= 0);
    default: Fail("'$' needs two texts");
  }
}

Value Evaluator::Arithmetic(Op op, const Value& a, const Value& b) const {
  using K = Value::Kind;
  if (a.kind == K::Char && b.kind == K::Char) {
    if (op == Op::Add) return Value::Char(a.text + b.text);
    if (op == Op::Subtract) {
      // The blanks that end the left text move to the end of the result.
      const std::string trimmed = RTrim(a.text);
      std::string joined = trimmed + b.text;
      joined.resize(a.text.size() + b.text.size(), ' ');
      return Value::Char(joined);
    }
  }
  if (a.kind == K::Number && b.kind == K::Number) {
    switch (op) {
      case Op::Add: return Value::Number(a.number + b.number);
      case Op::Subtract: return Value::Number(a.number - b.number);
      case Op::Multiply: return Value::Number(a.number * b.number);
      default:
        if (b.number == 0) Fail("divides by zero");
        return Value::Number(a.number / b.number);
    }
  }
  if (a.kind == K::Date && b.kind == K::Number && (op == Op::Add || op == Op::Subtract))
    return Value::Date(a.day + static_cast<std::int32_t>(op == Op::Add ? b.number : -b.number));
  if (a.kind == K::Number && b.kind == K::Date && op == Op::Add)
    return Value::Date(b.day + static_cast<std::int32_t>(a.number));
  if (a.kind == K::Date && b.kind == K::Date && op == Op::Subtract) return Value::Number(a.day - b.day);
  Fail("does arithmetic on values of the wrong types");
}

Value Evaluator::Eval(const Node& node) const {
  const auto& args = node.args;
  switch (node.op) {
    case Op::Literal: return node.literal;
    case Op::Field: return DecodeField(*node.field, context_.record);
    case Op::Negate: return Value::Number(-Number(*args[0]));
    case Op::Not: return Value::Logical(!Logical(*args[0]));
    case Op::And: return Value::Logical(Logical(*args[0]) && Logical(*args[1]));
    case Op::Or: return Value::Logical(Logical(*args[0]) || Logical(*args[1]));
    case Op::Add:
    case Op::Subtract:
    case Op::Multiply:
    case Op::Divide: return Arithmetic(node.op, Eval(*args[0]), Eval(*args[1]));
    case Op::Equal:
    case Op::ExactEqual:
    case Op::NotEqual:
    case Op::Less:
    case Op::LessEqual:
    case Op::Greater:
    case Op::GreaterEqual:
    case Op::Contains: return Compare(node.op, Eval(*args[0]), Eval(*args[1]));
    case Op::Str: {
      const double n = Number(*args[0]);
      const int width = args.size() > 1 ? static_cast<int>(Count(Number(*args[1]))) : 10;
      const int decimals = args.size() > 2 ? static_cast<int>(Count(Number(*args[2]))) : 0;
      return Value::Char(FormatNumber(n, width, decimals));
    }
    case Op::Val: return Value::Number(std::strtod(Text(*args[0]).c_str(), nullptr));
    case Op::Upper: return Value::Char(UpperAscii(Text(*args[0])));
    case Op::Lower: return Value::Char(LowerAscii(Text(*args[0])));
    case Op::RTrim: return Value::Char(RTrim(Text(*args[0])));
    case Op::LTrim: return Value::Char(LTrim(Text(*args[0])));
    case Op::AllTrim: return Value::Char(LTrim(RTrim(Text(*args[0]))));
    case Op::SubStr: {
      const std::string s = Text(*args[0]);
      double start = Number(*args[1]);
      if (start < 0) start = static_cast<double>(s.size()) + start + 1;
      const std::size_t from = start < 1 ? 0 : Count(start) - 1;
      if (from >= s.size()) return Value::Char({});
      const std::size_t length = args.size() > 2 ? Count(Number(*args[2])) : s.size();
      return Value::Char(s.substr(from, length));
    }
    case Op::Left: return Value::Char(Text(*args[0]).substr(0, Count(Number(*args[1]))));
    case Op::Right: {
      const std::string s = Text(*args[0]);
      const std::size_t n = std::min(Count(Number(*args[1])), s.size());
      return Value::Char(s.substr(s.size() - n));
    }
    case Op::PadL:
    case Op::PadR: {
      const Value v = Eval(*args[0]);
      std::string s = v.kind == Value::Kind::Number ? LTrim(FormatNumber(v.number, 20, 0))
                      : v.kind == Value::Kind::Date ? DbfTextFromJulian(v.day)
                                                    : Need(v, Value::Kind::Char, "an argument").text;
      const std::size_t n = Count(Number(*args[1]));
      const std::string fill = args.size() > 2 ? Text(*args[2]) : " ";
      const char pad = fill.empty() ? ' ' : fill[0];
      if (s.size() >= n) return Value::Char(node.op == Op::PadL ? s.substr(s.size() - n) : s.substr(0, n));
      return Value::Char(node.op == Op::PadL ? std::string(n - s.size(), pad) + s : s + std::string(n - s.size(), pad));
    }
    case Op::DToS: {
      const std::int32_t day = Need(Eval(*args[0]), Value::Kind::Date, "an argument").day;
      return Value::Char(DbfTextFromJulian(day));
    }
    case Op::CToD: return Value::Date(ParseAmericanDate(Text(*args[0])));
    case Op::Iif: return Logical(*args[0]) ? Eval(*args[1]) : Eval(*args[2]);
    case Op::RecNo: return Value::Number(context_.recNo);
    case Op::Deleted: return Value::Logical(!context_.record.empty() && context_.record[0] == '*');
    case Op::Empty: {
      const Value v = Eval(*args[0]);
      switch (v.kind) {
        case Value::Kind::Char: return Value::Logical(v.text.find_first_not_of(" \t\r\n") == std::string::npos);
        case Value::Kind::Number: return Value::Logical(v.number == 0);
        case Value::Kind::Date: return Value::Logical(v.day == 0);
        case Value::Kind::Logical: return Value::Logical(!v.logical);
        case Value::Kind::Nil: return Value::Logical(true);
      }
      return Value::Logical(true);
    }
    case Op::Len: return Value::Number(static_cast<double>(Text(*args[0]).size()));
  }
  Fail("cannot be evaluated");
}

}  // namespace

std::string FormatNumber(double value, int width, int decimals) {
  if (width <= 0) return {};
  if (decimals > 0 && decimals > width - 2) decimals = std::max(0, width - 2);
  char buffer[400];
  if (!std::isfinite(value) || std::fabs(value) >= 1e300) return std::string(static_cast<std::size_t>(width), '*');
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  std::string text = buffer;
  if (text == std::string(text.size() - 2, ' ') + "-0") text.back() = '0';
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return text;
}

Expression::Expression(const std::string& text, const std::vector<FieldInfo>& fields, const std::string& table)
    : text_(text), table_(table) {
  root_ = Parser(text_, fields, table_).ParseAll();
}

Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

Value Expression::Evaluate(const EvalContext& context) const { return Evaluator(context, text_, table_).Eval(*root_); }

bool Expression::Holds(const EvalContext& context) const {
  const Value v = Evaluate(context);
  if (v.kind != Value::Kind::Logical)
    throw EApolloError(table_ + ": expression \"" + text_ + "\" is not a condition");
  return v.logical;
}

}  // namespace xbase
