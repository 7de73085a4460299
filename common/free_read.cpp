// Free-form read statements and the formatted text read "(Aw)".
//
// Values are separated by blanks, tabs, a comma (with blanks around it) or
// the end of a record; empty records are skipped. "r*value" stands for r
// equal values, "r*" and an empty place between commas for null values,
// which leave a number unchanged and make a logical true. "/" ends the
// statement. After the last variable the rest of the record is skipped.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "common/text_records.h"

namespace textrec {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

// Longest number a real value may be written with; a longer one that is
// written correctly is reported as too long.
constexpr std::size_t kMaxRealText = 100;

enum class Parsed { Ok, Bad, Range, TooLong };

// An optional sign and digits only, of any length.
Parsed parse_integer(std::string_view s, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return Parsed::Bad;
  std::int64_t v = 0;
  bool beyond = false;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return Parsed::Bad;
    if (!beyond) v = v * 10 + (s[i] - '0');
    if (v > hi + 1) beyond = true;  // beyond every range asked for; the rest is still checked
  }
  if (beyond) return Parsed::Range;
  if (negative) v = -v;
  if (v < lo || v > hi) return Parsed::Range;
  out = v;
  return Parsed::Ok;
}

// An integer, a number with a point, each with an optional exponent
// introduced by E or D. A value beyond the 32-bit range is refused; one too
// small for it becomes the nearest 32-bit value (a denormal or a signed 0).
Parsed parse_real(std::string_view s, float& out) {
  // The syntax first, so that a long but correct number is told apart.
  std::size_t i = 0;
  const bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissa_digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++mantissa_digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++mantissa_digits;
  }
  if (mantissa_digits == 0) return Parsed::Bad;
  const std::size_t mantissa_end = i;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return Parsed::Bad;
  }
  if (i != s.size()) return Parsed::Bad;
  if (s.size() > kMaxRealText) return Parsed::TooLong;

  // from_chars takes no "+" and no "D".
  char buf[kMaxRealText + 1];
  std::size_t n = 0;
  for (char c : s) {
    if (c == '+' && n == 0) continue;
    buf[n++] = (c == 'D' || c == 'd') ? 'e' : c;
  }
  float f = 0.0f;
  const auto res = std::from_chars(buf, buf + n, f, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Out of range is either below the smallest denormal or beyond the
    // largest value; the value is 0.d... times 10^(order + exponent), where
    // order counts the integer digits from the first nonzero one (negative:
    // the zeros after the point in front of it).
    long integer_digits = 0, first_nonzero = -1, position = 0;
    for (std::size_t k = (s[0] == '+' || s[0] == '-') ? 1 : 0; k < mantissa_end; ++k) {
      if (s[k] == '.') {
        integer_digits = position;
        continue;
      }
      if (first_nonzero < 0 && s[k] != '0') first_nonzero = position;
      ++position;
    }
    if (s.substr(0, mantissa_end).find('.') == std::string_view::npos) integer_digits = position;
    long exponent = 0;
    if (mantissa_end < s.size()) {
      std::size_t k = mantissa_end + 1;
      const bool minus = s[k] == '-';
      if (s[k] == '+' || s[k] == '-') ++k;
      for (; k < s.size(); ++k) exponent = exponent < 1000000 ? exponent * 10 + (s[k] - '0') : exponent;
      if (minus) exponent = -exponent;
    }
    if (first_nonzero >= 0 && integer_digits - first_nonzero + exponent > 0) return Parsed::Range;
    f = negative ? -0.0f : 0.0f;
  } else if (res.ec != std::errc() || res.ptr != buf + n) {
    return Parsed::Bad;
  }
  out = f;
  return Parsed::Ok;
}

// An optional "." followed by T or F; the rest of the value is ignored.
bool parse_logical(std::string_view s, bool& out) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '.') ++i;
  if (i >= s.size()) return false;
  char c = s[i];
  if (c == 'T' || c == 't') {
    out = true;
    return true;
  }
  if (c == 'F' || c == 'f') {
    out = false;
    return true;
  }
  return false;
}

// A text between apostrophes, a doubled apostrophe standing for one; cut or
// blank-filled to the variable's length. The closing apostrophe ends the
// value.
bool parse_text(std::string_view s, TextVar v, const char** why) {
  if (s.empty() || s[0] != '\'') {
    *why = "a text stands between apostrophes";
    return false;
  }
  std::size_t close = 1;
  for (;; ++close) {
    if (close >= s.size()) {
      *why = "the closing apostrophe is missing";
      return false;
    }
    if (s[close] == '\'') {
      if (close + 1 < s.size() && s[close + 1] == '\'') {
        ++close;
        continue;
      }
      break;
    }
  }
  if (close + 1 != s.size()) {
    *why = "something follows the closing apostrophe";
    return false;
  }
  int n = 0;
  for (std::size_t i = 1; i < close; ++i) {
    if (s[i] == '\'') ++i;  // the first of a doubled apostrophe
    if (n < v.length) v.data[n++] = s[i];
  }
  for (; n < v.length; ++n) v.data[n] = ' ';
  return true;
}

}  // namespace

FreeReader::FreeReader(FileTable& files, Role role) : files_(files), role_(role) { files_.check_role(role_, "read"); }

bool FreeReader::fetch_record() {
  if (!files_.next_record(role_, record_)) return false;
  have_record_ = true;
  at_ = 0;
  return true;
}

std::string FreeReader::variable() const {
  if (name_.empty()) return {};
  std::string v(name_);
  if (number_ > 0) {
    v += '(';
    v += std::to_string(number_);
    v += ')';
  }
  return v;
}

void FreeReader::value_error(std::string_view value, const char* kind, std::string_view why) {
  std::string text = "'" + shown(value) + "' cannot be read as " + kind;
  if (!why.empty()) {
    text += ": ";
    text.append(why);
  }
  files_.fail(kErrValue, "read", role_, text, variable());
}

void FreeReader::end_of_file() { files_.end_of_file(role_, variable()); }

void FileTable::end_of_file(Role role, std::string_view variable) {
  const long n = records(role);
  std::string text = "end of file";
  if (role != Role::Console) text += n > 0 ? " after record " + std::to_string(n) : std::string(": the file is empty");
  fail(kErrEndOfFile, "read", role, text, variable);
}

FreeReader::Next FreeReader::next(std::string_view& value) {
  if (repeat_left_ > 0) {
    --repeat_left_;
    if (repeat_null_) return Next::Null;
    value = repeat_value_;
    return Next::Value;
  }
  for (;;) {
    if (!have_record_ || at_ >= record_.size()) {
      // The end of a record separates values like a blank.
      if (!fetch_record()) end_of_file();
      continue;
    }
    const char c = record_[at_];
    if (c == ' ' || c == '\t') {
      ++at_;
      continue;
    }
    if (c == ',') {
      ++at_;
      if (expect_value_) return Next::Null;  // nothing between two commas
      expect_value_ = true;
      continue;
    }
    if (c == '/') {
      ++at_;
      ended_by_slash_ = true;
      return Next::Slash;
    }
    // A value, up to the next separator; a text between apostrophes may
    // hold separators (a doubled apostrophe stands for one).
    const std::size_t start = at_;
    while (at_ < record_.size()) {
      const char d = record_[at_];
      if (d == '\'') {
        ++at_;
        while (at_ < record_.size()) {
          if (record_[at_] == '\'') {
            if (at_ + 1 < record_.size() && record_[at_ + 1] == '\'') {
              at_ += 2;
              continue;
            }
            break;
          }
          ++at_;
        }
        if (at_ < record_.size()) ++at_;  // the closing apostrophe
        continue;
      }
      if (is_separator(d)) break;
      ++at_;
    }
    expect_value_ = false;
    std::string_view token(record_.data() + start, at_ - start);
    // r*value and r*
    std::size_t k = 0;
    while (k < token.size() && is_digit(token[k])) ++k;
    if (k > 0 && k < token.size() && token[k] == '*') {
      std::int64_t r = 0;
      const Parsed p = parse_integer(token.substr(0, k), 1, 1000000000, r);
      if (p != Parsed::Ok)
        value_error(token, "a repeat count", p == Parsed::Range ? "1 to 1000000000 repeats" : "");
      std::string_view rest = token.substr(k + 1);
      repeat_left_ = static_cast<int>(r - 1);
      repeat_null_ = rest.empty();
      if (repeat_null_) return Next::Null;
      repeat_value_.assign(rest);
      value = repeat_value_;
      return Next::Value;
    }
    value = token;
    return Next::Value;
  }
}

FreeReader& FreeReader::get(std::int32_t& v) {
  if (finished_ || ended_by_slash_) return *this;
  std::string_view s;
  if (next(s) != Next::Value) return *this;
  std::int64_t x = 0;
  const Parsed p = parse_integer(s, INT32_MIN, INT32_MAX, x);
  if (p != Parsed::Ok) value_error(s, "an integer", p == Parsed::Range ? "beyond the 32-bit range" : "");
  v = static_cast<std::int32_t>(x);
  return *this;
}

FreeReader& FreeReader::get(std::int16_t& v) {
  if (finished_ || ended_by_slash_) return *this;
  std::string_view s;
  if (next(s) != Next::Value) return *this;
  std::int64_t x = 0;
  const Parsed p = parse_integer(s, INT16_MIN, INT16_MAX, x);
  if (p != Parsed::Ok) value_error(s, "a 16-bit integer", p == Parsed::Range ? "beyond -32768 to 32767" : "");
  v = static_cast<std::int16_t>(x);
  return *this;
}

FreeReader& FreeReader::get(float& v) {
  if (finished_ || ended_by_slash_) return *this;
  std::string_view s;
  if (next(s) != Next::Value) return *this;
  float x = 0.0f;
  switch (parse_real(s, x)) {
    case Parsed::Ok: break;
    case Parsed::Bad: value_error(s, "a real");
    case Parsed::Range: value_error(s, "a real", "beyond the range of a 32-bit real");
    case Parsed::TooLong:
      value_error(s, "a real", "longer than the " + std::to_string(kMaxRealText) + " characters a number may have");
  }
  v = x;
  return *this;
}

FreeReader& FreeReader::get(bool& v) {
  if (finished_) return *this;
  // A null value and a "/" before the variable make a logical true.
  if (ended_by_slash_) {
    v = true;
    return *this;
  }
  std::string_view s;
  if (next(s) != Next::Value) {
    v = true;
    return *this;
  }
  bool x = false;
  if (!parse_logical(s, x)) value_error(s, "a logical");
  v = x;
  return *this;
}

FreeReader& FreeReader::get(TextVar v) {
  if (finished_ || ended_by_slash_) return *this;
  std::string_view s;
  if (next(s) != Next::Value) return *this;
  const char* why = "";
  if (!parse_text(s, v, &why)) value_error(s, "a text", why);
  return *this;
}

// The elements in order; a named span names each element by its number.
template <class T>
FreeReader& FreeReader::get_each(std::span<T> v) {
  const bool numbered = !name_.empty() && number_ == 0;
  int i = 0;
  for (T& x : v) {
    if (numbered) number_ = ++i;
    get(x);
  }
  if (numbered) number_ = 0;
  return *this;
}

FreeReader& FreeReader::get(std::span<float> v) { return get_each(v); }
FreeReader& FreeReader::get(std::span<std::int32_t> v) { return get_each(v); }
FreeReader& FreeReader::get(std::span<std::int16_t> v) { return get_each(v); }

bool FreeReader::get_if_on_record(std::int32_t& v) {
  if (finished_ || ended_by_slash_) return false;
  if (repeat_left_ == 0) {
    // Only values of this record count: the end of the record or a "/" first
    // means there is none.
    std::size_t at = at_;
    while (have_record_ && at < record_.size() && (record_[at] == ' ' || record_[at] == '\t' || record_[at] == ','))
      ++at;
    if (!have_record_ || at >= record_.size() || record_[at] == '/') return false;
  }
  const std::size_t at = at_;
  const bool expect_value = expect_value_;
  const int repeat_left = repeat_left_;
  const bool repeat_null = repeat_null_;
  const std::string repeat_value = repeat_value_;
  std::string_view s;
  std::int64_t x = 0;
  if (next(s) == Next::Value && parse_integer(s, INT32_MIN, INT32_MAX, x) == Parsed::Ok) {
    v = static_cast<std::int32_t>(x);
    return true;
  }
  at_ = at;
  expect_value_ = expect_value;
  repeat_left_ = repeat_left;
  repeat_null_ = repeat_null;
  repeat_value_ = repeat_value;
  return false;
}

void FreeReader::finish() {
  if (finished_) return;
  finished_ = true;
  // A statement without variables still reads one record.
  if (!have_record_ && !ended_by_slash_ && !fetch_record()) end_of_file();
  // The rest of the current record is skipped: the next statement starts
  // with the record after it.
  repeat_left_ = 0;
}

void FileTable::read_text(Role role, char* dest, int width) {
  check_role(role, "read");
  std::string record;
  if (!next_record(role, record)) end_of_file(role, {});
  if (width <= 0 || dest == nullptr) return;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t n = record.size() < w ? record.size() : w;
  std::memcpy(dest, record.data(), n);
  std::memset(dest + n, ' ', w - n);
}

}  // namespace textrec
