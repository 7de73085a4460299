// Parsing of format strings into a flat list of items.
//
// Repeat counts are unrolled when the format is built, so that the writer
// only ever steps through the list: "2(I3,1X)" becomes I3,1X,I3,1X and
// "50I5" fifty I5 items; neighbouring literals are joined ("6('*'),' TIME'"
// is one literal). The reversion point is the first item of the last
// top-level parenthesised sublist (all its repeats), or item 0.
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "common/text_records.h"

namespace textrec {

namespace {

// Bounds that keep a mistyped format from allocating without limit; every
// format of the system is far inside them.
constexpr int kMaxNumber = 100000;
constexpr std::size_t kMaxItems = 200000;
constexpr int kMaxDepth = 32;

using Item = Format::Item;

Item make_item(Item::Kind kind) {
  Item it{};
  it.kind = kind;
  return it;
}

struct ParseError {
  std::string text;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  // Parses the whole "(" list ")" into items; sets reversion.
  void parse(std::vector<Item>& items, int& reversion) {
    skip_blanks();
    if (!take('(')) fail("the format does not begin with \"(\"");
    reversion = 0;
    parse_list(items, 0, &reversion);
    skip_blanks();
    if (at_ != s_.size()) fail("text after the closing \")\"");
  }

 private:
  [[noreturn]] void fail(const std::string& why) {
    throw ParseError{why + " at position " + std::to_string(at_ + 1)};
  }

  void skip_blanks() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t')) ++at_;
  }
  char peek() {
    skip_blanks();
    return at_ < s_.size() ? s_[at_] : '\0';
  }
  bool take(char c) {
    if (peek() == c) {
      ++at_;
      return true;
    }
    return false;
  }
  char take_letter() {
    char c = peek();
    if (c == '\0') fail("unexpected end of the format");
    ++at_;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  bool digit_next() { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }

  int number(const char* what) {
    if (!digit_next()) fail(std::string("missing ") + what);
    long v = 0;
    while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
      v = v * 10 + (s_[at_] - '0');
      if (v > kMaxNumber) fail(std::string(what) + " too large");
      ++at_;
      skip_blanks();
    }
    return static_cast<int>(v);
  }

  void append(std::vector<Item>& out, const Item& item) {
    if (out.size() >= kMaxItems) fail("format too long when its repeat counts are expanded");
    out.push_back(item);
  }

  // Items up to and including the ")" that closes the list.
  void parse_list(std::vector<Item>& out, int depth, int* reversion) {
    if (depth >= kMaxDepth) fail("sublists nested too deeply");
    bool after_comma = false;
    bool last_was_slash = false;
    bool first = true;
    for (;;) {
      char c = peek();
      if (c == ')') {
        if (after_comma) fail("an item is missing after \",\"");
        ++at_;
        return;
      }
      if (c == '\0') fail("the format has no closing \")\"");
      if (!first && !after_comma && !last_was_slash && c != '/') fail("\",\" expected");
      last_was_slash = parse_item(out, depth, reversion);
      first = false;
      after_comma = take(',');
    }
  }

  // One item, unrolled into out. Returns true when the item was "/" (which
  // needs no comma around it).
  bool parse_item(std::vector<Item>& out, int depth, int* reversion) {
    char c = peek();
    if (c == '\'' || c == '"') {
      Item it = make_item(Item::Literal);
      it.literal = quoted(c);
      append(out, it);
      return false;
    }
    int repeat = 1;
    bool has_repeat = false;
    if (digit_next()) {
      repeat = number("repeat count");
      has_repeat = true;
      if (repeat < 1) fail("a repeat count must be at least 1");
      c = peek();
    }
    if (c == '(') {
      ++at_;
      std::vector<Item> sub;
      parse_list(sub, depth + 1, nullptr);
      std::size_t start = out.size();
      if (sub.size() * static_cast<std::size_t>(repeat) > kMaxItems) fail("format too long when its repeat counts are expanded");
      for (int r = 0; r < repeat; ++r)
        for (const Item& it : sub) append(out, it);
      if (reversion) *reversion = static_cast<int>(start);  // the last top-level sublist seen so far
      return false;
    }
    if (c == '/') {
      ++at_;
      for (int r = 0; r < repeat; ++r) append(out, make_item(Item::Slash));
      return true;
    }
    char letter = take_letter();
    if (letter == 'X') {
      // nX: the number in front is the move, not a repeat count.
      Item it = make_item(Item::Skip);
      it.width = has_repeat ? repeat : 1;
      append(out, it);
      return false;
    }
    if (letter == 'T') {
      if (has_repeat) fail("a repeat count in front of T");
      Item it = make_item(Item::TabTo);
      char next = static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
      if (next == 'R' || next == 'L') {
        ++at_;
        it.kind = next == 'R' ? Item::Skip : Item::TabLeft;
        it.width = number("column count of TR or TL");
      } else {
        it.width = number("column of T");
        if (it.width < 1) fail("T needs a column from 1");
      }
      append(out, it);
      return false;
    }
    Item it = make_item(Item::Int);
    switch (letter) {
      case 'I':
        it.kind = Item::Int;
        it.width = width();
        break;
      case 'F':
      case 'E':
      case 'G':
        it.kind = letter == 'F' ? Item::Fixed : letter == 'E' ? Item::Exp : Item::General;
        it.width = width();
        if (!take('.')) fail(std::string("\".\" and the digits expected after ") + letter);
        it.digits = number("digits after the point");
        break;
      case 'L':
        it.kind = Item::Logical;
        it.width = width();
        break;
      case 'A':
        it.kind = Item::Text;
        it.width = digit_next() ? width() : 0;
        break;
      default:
        --at_;
        fail(std::string("descriptor \"") + letter + "\" is not supported");
    }
    // No minimum digits, exponent widths or other modifiers.
    char after = peek();
    if (after == '.' || std::isalnum(static_cast<unsigned char>(after))) fail("unexpected text after a descriptor");
    for (int r = 0; r < repeat; ++r) append(out, it);
    return false;
  }

  int width() {
    int w = number("field width");
    if (w < 1) fail("a field width must be at least 1");
    return w;
  }

  // A literal between quotes; a doubled quote stands for one.
  std::string quoted(char q) {
    ++at_;
    std::string text;
    for (;;) {
      if (at_ >= s_.size()) fail("literal without its closing quote");
      char c = s_[at_++];
      if (c == q) {
        if (at_ < s_.size() && s_[at_] == q) {
          text.push_back(q);
          ++at_;
          continue;
        }
        return text;
      }
      text.push_back(c);
    }
  }

  std::string_view s_;
  std::size_t at_ = 0;
};

}  // namespace

Format::Format(std::string_view text) : text_(text) {
  try {
    Parser(text_).parse(items_, reversion_);
  } catch (const ParseError& e) {
    items_.clear();
    reversion_ = 0;
    error_ = e.text.empty() ? "unusable format" : e.text;
    return;
  } catch (...) {
    items_.clear();
    reversion_ = 0;
    error_ = "format could not be built";
    return;
  }
  // Neighbouring literals are written at neighbouring columns: join them,
  // but never across the reversion point.
  std::vector<Item> joined;
  joined.reserve(items_.size());
  int new_reversion = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (static_cast<int>(i) == reversion_) new_reversion = static_cast<int>(joined.size());
    Item& it = items_[i];
    if (it.kind == Item::Literal && !joined.empty() && joined.back().kind == Item::Literal &&
        static_cast<int>(i) != reversion_) {
      joined.back().literal += it.literal;
      continue;
    }
    joined.push_back(std::move(it));
  }
  if (reversion_ >= static_cast<int>(items_.size())) new_reversion = static_cast<int>(joined.size());
  items_ = std::move(joined);
  reversion_ = new_reversion;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i].is_data()) continue;
    has_data_ = true;
    if (static_cast<int>(i) >= reversion_) reversion_has_data_ = true;
  }
}

}  // namespace textrec
