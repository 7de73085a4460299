// Formatted write statements: the walk of the format and the record.
//
// A value advances the walk to the next data descriptor; literals, moves and
// "/" met on the way are carried out. Reaching the final ")" with a value in
// hand ends the record and resumes at the reversion point. finish() walks on
// to the next data descriptor or the final ")" and ends the record.
#include <cstring>
#include <exception>
#include <string>

#include "common/real_rendering.h"
#include "common/text_records.h"

namespace textrec {

namespace {

std::string descriptor_text(const Format::Item& item) {
  std::string s;
  switch (item.kind) {
    case Format::Item::Int: s = "I"; break;
    case Format::Item::Fixed: s = "F"; break;
    case Format::Item::Exp: s = "E"; break;
    case Format::Item::General: s = "G"; break;
    case Format::Item::Logical: s = "L"; break;
    case Format::Item::Text: s = "A"; break;
    default: return "?";
  }
  if (item.kind != Format::Item::Text || item.width > 0) s += std::to_string(item.width);
  if (item.kind == Format::Item::Fixed || item.kind == Format::Item::Exp || item.kind == Format::Item::General)
    s += "." + std::to_string(item.digits);
  return s;
}

}  // namespace

FormattedStatement::FormattedStatement(FileTable& files, Role role, const Format& format)
    : files_(files), role_(role), format_(format), uncaught_(std::uncaught_exceptions()) {
  files_.check_role(role_, "write");
  if (!format_.error().empty())
    files_.fail(kErrFormat, "write", role_, "format " + format_.text() + ": " + format_.error());
}

FormattedStatement::~FormattedStatement() noexcept(false) {
  if (!finished_ && std::uncaught_exceptions() == uncaught_) finish();
}

void FormattedStatement::end_record() {
  record_[length_] = '\r';
  record_[length_ + 1] = '\n';
  files_.put_line(role_, record_, length_ + 2);
  column_ = 0;
  length_ = 0;
}

char* FormattedStatement::field(int width) {
  if (width > kMaxRecord - column_)
    files_.fail(kErrRecordLength, "write", role_,
                   "record longer than " + std::to_string(kMaxRecord) + " characters");
  // Columns skipped by a move become blanks now that text follows them.
  if (column_ > length_ && width > 0) std::memset(record_ + length_, ' ', static_cast<std::size_t>(column_ - length_));
  char* p = record_ + column_;
  column_ += width;
  if (column_ > length_ && width > 0) length_ = column_;
  return p;
}

void FormattedStatement::walk_item(const Format::Item& item) {
  switch (item.kind) {
    case Format::Item::Literal: {
      int n = static_cast<int>(item.literal.size());
      if (n > 0) std::memcpy(field(n), item.literal.data(), static_cast<std::size_t>(n));
      break;
    }
    case Format::Item::Slash:
      end_record();
      break;
    case Format::Item::Skip:
      // Kept within one column past the record so that repeated moves
      // cannot overflow; text placed there is a record-length error.
      column_ = item.width > kMaxRecord + 1 - column_ ? kMaxRecord + 1 : column_ + item.width;
      break;
    case Format::Item::TabTo:
      column_ = item.width - 1 > kMaxRecord ? kMaxRecord + 1 : item.width - 1;
      break;
    case Format::Item::TabLeft:
      column_ = item.width > column_ ? 0 : column_ - item.width;
      break;
    default:
      break;
  }
}

const Format::Item& FormattedStatement::next_data() {
  if (finished_)
    files_.fail(kErrFormat, "write", role_, "value given after the end of the statement");
  const std::vector<Format::Item>& items = format_.items();
  const int n = static_cast<int>(items.size());
  for (;;) {
    while (pos_ < n) {
      const Format::Item& item = items[static_cast<std::size_t>(pos_)];
      ++pos_;
      if (item.is_data()) return item;
      walk_item(item);
    }
    // The final ")" with a value in hand: the record ends and the walk
    // resumes at the reversion point, which must hold a data descriptor.
    if (!format_.has_data() || !format_.reversion_has_data())
      files_.fail(kErrFormat, "write", role_,
                     "format " + format_.text() + " has no data descriptor for the value");
    end_record();
    pos_ = format_.reversion();
  }
}

void FormattedStatement::kind_error(const char* kind, const Format::Item& item) {
  files_.fail(kErrKind, "write", role_,
                 std::string(kind) + " value for the descriptor " + descriptor_text(item) + " of format " + format_.text());
}

FormattedStatement& FormattedStatement::put(std::int32_t v) {
  const Format::Item& item = next_data();
  if (item.kind != Format::Item::Int) kind_error("integer", item);
  detail::render_integer(field(item.width), item.width, v);
  return *this;
}

void FormattedStatement::put_real(double v, int digits_cap) {
  const Format::Item& item = next_data();
  switch (item.kind) {
    case Format::Item::Fixed:
      detail::render_fixed(field(item.width), item.width, item.digits, v, digits_cap);
      break;
    case Format::Item::Exp:
      detail::render_exponent(field(item.width), item.width, item.digits, v, digits_cap);
      break;
    case Format::Item::General:
      detail::render_general(field(item.width), item.width, item.digits, v, digits_cap);
      break;
    default:
      kind_error("real", item);
  }
}

FormattedStatement& FormattedStatement::put(float v) {
  put_real(static_cast<double>(v), detail::kFloatDigits);
  return *this;
}

FormattedStatement& FormattedStatement::put(double v) {
  put_real(v, detail::kDoubleDigits);
  return *this;
}

FormattedStatement& FormattedStatement::put(bool v) {
  const Format::Item& item = next_data();
  if (item.kind != Format::Item::Logical) kind_error("logical", item);
  detail::render_logical(field(item.width), item.width, v);
  return *this;
}

FormattedStatement& FormattedStatement::put(std::string_view v) {
  const Format::Item& item = next_data();
  if (item.kind != Format::Item::Text) kind_error("text", item);
  const int len = v.size() > static_cast<std::size_t>(kMaxRecord) + 1 ? kMaxRecord + 1 : static_cast<int>(v.size());
  if (item.width == 0) {
    if (len > 0) std::memcpy(field(len), v.data(), static_cast<std::size_t>(len));
  } else if (item.width <= len) {
    std::memcpy(field(item.width), v.data(), static_cast<std::size_t>(item.width));
  } else {
    char* p = field(item.width);
    const int pad = item.width - len;
    std::memset(p, ' ', static_cast<std::size_t>(pad));
    if (len > 0) std::memcpy(p + pad, v.data(), static_cast<std::size_t>(len));
  }
  return *this;
}

FormattedStatement& FormattedStatement::put(std::span<const float> v) {
  for (float x : v) put(x);
  return *this;
}

FormattedStatement& FormattedStatement::put(std::span<const std::int32_t> v) {
  for (std::int32_t x : v) put(x);
  return *this;
}

FormattedStatement& FormattedStatement::put(std::span<const std::int16_t> v) {
  for (std::int16_t x : v) put(static_cast<std::int32_t>(x));
  return *this;
}

void FormattedStatement::finish() {
  if (finished_) return;
  finished_ = true;
  const std::vector<Format::Item>& items = format_.items();
  const int n = static_cast<int>(items.size());
  while (pos_ < n) {
    const Format::Item& item = items[static_cast<std::size_t>(pos_)];
    if (item.is_data()) break;
    ++pos_;
    walk_item(item);
  }
  end_record();
}

}  // namespace textrec
