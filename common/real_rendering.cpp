// Rendering of integers, logicals and reals into fields.
//
// A real is expanded to 17 significant decimal digits and then rounded half
// up (on those digits) to the digits the field shows, at most 7 for a 32-bit
// real and 16 for a 64-bit one; the positions beyond are written as 0. A
// value that shows no nonzero digit is written without a minus sign.
// Values that are not finite are written "Inf", "-Inf" or "NaN".
#include "common/real_rendering.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace textrec::detail {

namespace {

void fill_stars(char* out, int width) {
  if (width > 0) std::memset(out, '*', static_cast<std::size_t>(width));
}

void fill_blanks(char* out, int n) {
  if (n > 0) std::memset(out, ' ', static_cast<std::size_t>(n));
}

// Places text (length n) right-justified in the field, or asterisks.
void place_right(char* out, int width, const char* text, int n) {
  if (n > width) {
    fill_stars(out, width);
    return;
  }
  fill_blanks(out, width - n);
  if (n > 0) std::memcpy(out + (width - n), text, static_cast<std::size_t>(n));
}

// Writes "Inf", "-Inf" or "NaN"; false for a finite value.
bool render_non_finite(char* out, int width, double value) {
  if (std::isfinite(value)) return false;
  if (std::isnan(value))
    place_right(out, width, "NaN", 3);
  else if (value < 0)
    place_right(out, width, "-Inf", 4);
  else
    place_right(out, width, "Inf", 3);
  return true;
}

bool shows_minus(const Decimal& d) { return d.negative && !d.zero; }

// Characters of the F form with `decimals` digits after the point.
int fixed_length(const Decimal& d, int decimals) {
  int int_digits = d.exponent > 0 ? d.exponent : 0;
  int body = (int_digits == 0 && decimals == 0) ? 2 : int_digits + 1 + decimals;  // "0." when nothing shows
  return (shows_minus(d) ? 1 : 0) + body;
}

// Writes the F form (fixed_length characters) at out.
void write_fixed(char* out, const Decimal& d, int decimals) {
  int int_digits = d.exponent > 0 ? d.exponent : 0;
  if (shows_minus(d)) *out++ = '-';
  if (int_digits == 0 && decimals == 0) {
    out[0] = '0';
    out[1] = '.';
    return;
  }
  // Digit i stands at the place 10^(exponent-1-i).
  for (int i = 0; i < int_digits; ++i) *out++ = d.at(i);
  *out++ = '.';
  for (int k = 1; k <= decimals; ++k) *out++ = d.at(d.exponent - 1 + k);
}

int exponent_length(const Decimal& d, int digits) { return (shows_minus(d) ? 1 : 0) + 1 + digits + 4; }

// ".ddd" then "E+xx", or "+xxx" when the exponent is beyond +-99.
void write_exponent(char* out, const Decimal& d, int digits) {
  if (shows_minus(d)) *out++ = '-';
  *out++ = '.';
  for (int i = 0; i < digits; ++i) *out++ = d.at(i);
  int e = d.exponent;
  char sign = e < 0 ? '-' : '+';
  int a = e < 0 ? -e : e;
  if (a > 99) {
    *out++ = sign;
    *out++ = static_cast<char>('0' + a / 100 % 10);
    *out++ = static_cast<char>('0' + a / 10 % 10);
    *out++ = static_cast<char>('0' + a % 10);
  } else {
    *out++ = 'E';
    *out++ = sign;
    *out++ = static_cast<char>('0' + a / 10);
    *out++ = static_cast<char>('0' + a % 10);
  }
}

// The E form right-justified in the field, or asterisks.
void place_exponent(char* out, int width, const Decimal& d, int digits) {
  int n = exponent_length(d, digits);
  if (n > width) {
    fill_stars(out, width);
    return;
  }
  fill_blanks(out, width - n);
  write_exponent(out + (width - n), d, digits);
}

int min_int(int a, int b) { return a < b ? a : b; }

}  // namespace

Decimal expand(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  double a = std::fabs(value);
  std::memset(d.digit, '0', sizeof d.digit);
  if (a == 0.0) return d;
  // "d.dddddddddddddddde+xx": 17 significant digits, correctly rounded.
  char buf[40];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 16);
  const char* p = buf;
  d.digit[0] = *p++;
  ++p;  // the point
  for (int i = 1; i < 17; ++i) d.digit[i] = *p++;
  ++p;  // 'e'
  int e = 0;
  std::from_chars(*p == '+' ? p + 1 : p, res.ptr, e);
  d.exponent = e + 1;
  d.zero = false;
  return d;
}

void round_to(Decimal& d, int n) {
  if (d.zero || n >= 17) return;
  if (n < 0) {
    std::memset(d.digit, '0', sizeof d.digit);
    d.zero = true;
    d.exponent = 0;
    return;
  }
  bool up = d.digit[n] >= '5';
  for (int i = n; i < 17; ++i) d.digit[i] = '0';
  if (up) {
    int i = n - 1;
    while (i >= 0 && d.digit[i] == '9') d.digit[i--] = '0';
    if (i >= 0) {
      ++d.digit[i];
    } else {
      d.digit[0] = '1';  // carry into a new leading digit
      ++d.exponent;
    }
    return;
  }
  // Nothing shown is nonzero: the exponent stays (E8.0 of 20.0 is ".E+02").
  for (int i = 0; i < n; ++i)
    if (d.digit[i] != '0') return;
  d.zero = true;
}

void render_integer(char* out, int width, std::int64_t value) {
  // Digits from the right straight into the field.
  const bool negative = value < 0;
  std::uint64_t a = negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + a % 10);
    a /= 10;
  } while (a != 0);
  if (negative) *--p = '-';
  const int n = static_cast<int>(end - p);
  if (n > width) {
    fill_stars(out, width);
    return;
  }
  char* q = out;
  for (int i = width - n; i > 0; --i) *q++ = ' ';
  for (int i = 0; i < n; ++i) q[i] = p[i];
}

void render_logical(char* out, int width, bool value) {
  char c = value ? 'T' : 'F';
  place_right(out, width, &c, 1);
}

void render_fixed(char* out, int width, int digits, double value, int cap) {
  if (render_non_finite(out, width, value)) return;
  Decimal d = expand(value);
  if (!d.zero) round_to(d, min_int(d.exponent + digits, cap));
  int n = fixed_length(d, digits);
  if (n > width) {
    fill_stars(out, width);
    return;
  }
  fill_blanks(out, width - n);
  write_fixed(out + (width - n), d, digits);
}

void render_exponent(char* out, int width, int digits, double value, int cap) {
  if (render_non_finite(out, width, value)) return;
  Decimal d = expand(value);
  round_to(d, min_int(digits, cap));
  place_exponent(out, width, d, digits);
}

void render_general(char* out, int width, int digits, double value, int cap) {
  if (render_non_finite(out, width, value)) return;
  Decimal d = expand(value);
  const bool nonzero = !d.zero;
  // The form is chosen on the value rounded to d significant digits, so a
  // value that rounds up into a new digit is judged by its rounded exponent.
  // With d = 0 a nonzero value shows no digit in the F form: it takes the E
  // form.
  round_to(d, min_int(digits, cap));
  int e = d.exponent;
  if (nonzero && (e < 0 || e > digits || digits == 0)) {
    place_exponent(out, width, d, digits);
    return;
  }
  // F form with d - e decimals: it shows d significant digits, already
  // rounded above; then four blanks.
  int decimals = digits - e;
  int n = fixed_length(d, decimals) + 4;
  if (n > width) {
    fill_stars(out, width);
    return;
  }
  fill_blanks(out, width - n);
  write_fixed(out + (width - n), d, decimals);
  fill_blanks(out + (width - 4), 4);
}

void render_free_real(char* out, float value) {
  constexpr int w = kFreeRealWidth;
  double v = static_cast<double>(value);
  if (render_non_finite(out, w, v)) return;
  Decimal d = expand(v);
  round_to(d, kFloatDigits);  // the form is decided on the rounded value
  int e = d.exponent;
  char buf[w];
  int n = 0;
  if (!d.zero && e >= 1 && e <= 7) {
    n = fixed_length(d, 6);
    write_fixed(buf, d, 6);
  } else {
    // d.ddddddE+xx: the exponent of the one-digit mantissa is e - 1.
    char* p = buf;
    if (shows_minus(d)) *p++ = '-';
    *p++ = d.at(0);
    *p++ = '.';
    for (int i = 1; i <= 6; ++i) *p++ = d.at(i);
    int x = d.zero ? 0 : e - 1;
    *p++ = 'E';
    *p++ = x < 0 ? '-' : '+';
    int a = x < 0 ? -x : x;
    *p++ = static_cast<char>('0' + a / 10);
    *p++ = static_cast<char>('0' + a % 10);
    n = static_cast<int>(p - buf);
  }
  place_right(out, w, buf, n);
}

}  // namespace textrec::detail
