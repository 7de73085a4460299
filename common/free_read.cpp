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

// An optional sign and digits only.
bool parse_integer(std::string_view s, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  std::int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return false;
    v = v * 10 + (s[i] - '0');
    if (v > hi + 1) return false;  // beyond every range asked for
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// An integer, a number with a point, each with an optional exponent
// introduced by E or D.
bool parse_real(std::string_view s, float& out) {
  std::size_t i = 0;
  char buf[96];
  std::size_t n = 0;
  if (s.size() >= sizeof buf - 2) return false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') buf[n++] = '-';
    ++i;
  }
  std::size_t mantissa_digits = 0;
  while (i < s.size() && is_digit(s[i])) {
    buf[n++] = s[i++];
    ++mantissa_digits;
  }
  if (i < s.size() && s[i] == '.') {
    buf[n++] = s[i++];
    while (i < s.size() && is_digit(s[i])) {
      buf[n++] = s[i++];
      ++mantissa_digits;
    }
  }
  if (mantissa_digits == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    buf[n++] = 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) buf[n++] = s[i++];
    std::size_t exponent_digits = 0;
    while (i < s.size() && is_digit(s[i])) {
      buf[n++] = s[i++];
      ++exponent_digits;
    }
    if (exponent_digits == 0) return false;
  }
  if (i != s.size()) return false;
  float f = 0.0f;
  auto res = std::from_chars(buf, buf + n, f, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large is an error; too small becomes the nearest 32-bit value.
    double d = 0.0;
    std::from_chars(buf, buf + n, d, std::chars_format::general);
    if (!(std::fabs(d) < 1.0)) return false;
    f = static_cast<float>(d);
  } else if (res.ec != std::errc() || res.ptr != buf + n) {
    return false;
  }
  out = f;
  return true;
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

}  // namespace

FreeReader::FreeReader(FileTable& files, Role role) : files_(files), role_(role) { files_.check_role(role_, "read"); }

bool FreeReader::fetch_record() {
  if (!files_.next_record(role_, record_)) return false;
  have_record_ = true;
  at_ = 0;
  return true;
}

void FreeReader::value_error(std::string_view value, const char* kind) {
  std::string shown(value.substr(0, 80));
  run_time_error(kErrValue, "read", files_.name(role_), "'" + shown + "' cannot be read as " + kind);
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
      if (!fetch_record())
        run_time_error(kErrEndOfFile, "read", files_.name(role_), "end of file");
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
    // A value, up to the next separator; a quoted text may hold separators.
    const std::size_t start = at_;
    while (at_ < record_.size()) {
      const char d = record_[at_];
      if (d == '\'' || d == '"') {
        ++at_;
        while (at_ < record_.size()) {
          if (record_[at_] == d) {
            if (at_ + 1 < record_.size() && record_[at_ + 1] == d) {
              at_ += 2;
              continue;
            }
            break;
          }
          ++at_;
        }
        if (at_ < record_.size()) ++at_;  // the closing quote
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
      if (!parse_integer(token.substr(0, k), 1, 1000000000, r)) value_error(token, "a repeat count");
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
  if (!parse_integer(s, INT32_MIN, INT32_MAX, x)) value_error(s, "an integer");
  v = static_cast<std::int32_t>(x);
  return *this;
}

FreeReader& FreeReader::get(std::int16_t& v) {
  if (finished_ || ended_by_slash_) return *this;
  std::string_view s;
  if (next(s) != Next::Value) return *this;
  std::int64_t x = 0;
  if (!parse_integer(s, INT16_MIN, INT16_MAX, x)) value_error(s, "a 16-bit integer");
  v = static_cast<std::int16_t>(x);
  return *this;
}

FreeReader& FreeReader::get(float& v) {
  if (finished_ || ended_by_slash_) return *this;
  std::string_view s;
  if (next(s) != Next::Value) return *this;
  float x = 0.0f;
  if (!parse_real(s, x)) value_error(s, "a real");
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

FreeReader& FreeReader::get(std::span<float> v) {
  for (float& x : v) get(x);
  return *this;
}

FreeReader& FreeReader::get(std::span<std::int32_t> v) {
  for (std::int32_t& x : v) get(x);
  return *this;
}

FreeReader& FreeReader::get(std::span<std::int16_t> v) {
  for (std::int16_t& x : v) get(x);
  return *this;
}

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
  if (next(s) == Next::Value && parse_integer(s, INT32_MIN, INT32_MAX, x)) {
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
  if (!have_record_ && !ended_by_slash_ && !fetch_record())
    run_time_error(kErrEndOfFile, "read", files_.name(role_), "end of file");
  // The rest of the current record is skipped: the next statement starts
  // with the record after it.
  repeat_left_ = 0;
}

void FileTable::read_text(Role role, char* dest, int width) {
  check_role(role, "read");
  std::string record;
  if (!next_record(role, record)) run_time_error(kErrEndOfFile, "read", name(role), "end of file");
  if (width <= 0 || dest == nullptr) return;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t n = record.size() < w ? record.size() : w;
  std::memcpy(dest, record.data(), n);
  std::memset(dest + n, ' ', w - n);
}

}  // namespace textrec
