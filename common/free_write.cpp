// Free-form write statements.
//
// Every record starts with one blank and holds at most 79 characters after
// it. Integers take 11 characters, reals 15, logicals 1; every number or
// logical after the first one of the statement has one separating blank in
// front. A number goes on the current record only when its field (with the
// separating blank) is shorter than the room left; otherwise it starts the
// next record, directly after that record's leading blank. Texts are written
// as they stand and split over records when they do not fit.
#include <cstring>
#include <exception>

#include "common/real_rendering.h"
#include "common/text_records.h"

namespace textrec {

namespace {
constexpr int kFreeRecord = 80;  // leading blank + 79 characters
constexpr int kFreeIntWidth = 11;
}  // namespace

FreeStatement::FreeStatement(FileTable& files, Role role)
    : files_(files), role_(role), uncaught_(std::uncaught_exceptions()) {
  files_.check_role(role_, "write");
  record_[0] = ' ';
  length_ = 1;
}

FreeStatement::~FreeStatement() noexcept(false) {
  if (!finished_ && std::uncaught_exceptions() == uncaught_) finish();
}

void FreeStatement::end_record() {
  record_[length_] = '\r';
  record_[length_ + 1] = '\n';
  files_.put_line(role_, record_, length_ + 2);
  record_[0] = ' ';
  length_ = 1;
}

void FreeStatement::put_field(const char* text, int width) {
  if (finished_)
    files_.fail(kErrFormat, "write", role_, "value given after the end of the statement");
  const int separator = any_number_ ? 1 : 0;
  if (separator + width < kFreeRecord - length_) {
    if (separator) record_[length_++] = ' ';
  } else {
    end_record();
  }
  std::memcpy(record_ + length_, text, static_cast<std::size_t>(width));
  length_ += width;
  any_number_ = true;
}

FreeStatement& FreeStatement::put(std::int32_t v) {
  char buf[kFreeIntWidth];
  detail::render_integer(buf, kFreeIntWidth, v);
  put_field(buf, kFreeIntWidth);
  return *this;
}

FreeStatement& FreeStatement::put(float v) {
  char buf[detail::kFreeRealWidth];
  detail::render_free_real(buf, v);
  put_field(buf, detail::kFreeRealWidth);
  return *this;
}

FreeStatement& FreeStatement::put(bool v) {
  const char c = v ? 'T' : 'F';
  put_field(&c, 1);
  return *this;
}

FreeStatement& FreeStatement::put(std::string_view v) {
  if (finished_)
    files_.fail(kErrFormat, "write", role_, "value given after the end of the statement");
  // A text that fills the room exactly leaves the record full; it is ended
  // only when something follows, so no empty record is written after it.
  while (!v.empty()) {
    int room = kFreeRecord - length_;
    if (room == 0) {
      end_record();
      room = kFreeRecord - length_;
    }
    const std::size_t take = v.size() < static_cast<std::size_t>(room) ? v.size() : static_cast<std::size_t>(room);
    std::memcpy(record_ + length_, v.data(), take);
    length_ += static_cast<int>(take);
    v.remove_prefix(take);
  }
  return *this;
}

FreeStatement& FreeStatement::put(std::span<const float> v) {
  for (float x : v) put(x);
  return *this;
}

FreeStatement& FreeStatement::put(std::span<const std::int32_t> v) {
  for (std::int32_t x : v) put(x);
  return *this;
}

FreeStatement& FreeStatement::put(std::span<const std::int16_t> v) {
  for (std::int16_t x : v) put(static_cast<std::int32_t>(x));
  return *this;
}

void FreeStatement::finish() {
  if (finished_) return;
  finished_ = true;
  end_record();
}

}  // namespace textrec
