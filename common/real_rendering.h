// Rendering of numbers into fields of given width (internal to the layer).
//
// Every renderer writes exactly `width` characters at `out`: the value
// right-justified, or `width` asterisks when it does not fit.
#pragma once

#include <cstdint>

namespace textrec::detail {

// Significant digits a real is rounded to at most: 32-bit and 64-bit reals.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 16;

// A finite real as 0.d1d2...d17 times 10^exponent (17 significant digits).
struct Decimal {
  char digit[17];
  int exponent = 0;
  bool negative = false;
  bool zero = true;  // every digit is 0: exponent 0 for the value 0; a value
                     // rounded to show no digit keeps its exponent
  char at(int i) const { return i >= 0 && i < 17 ? digit[i] : '0'; }
};

Decimal expand(double value);
// Rounds half up to n significant digits (n may be 0 or negative); every
// digit beyond is 0; a carry into a new leading digit raises the exponent,
// which otherwise stays as it is.
void round_to(Decimal& d, int n);

void render_integer(char* out, int width, std::int64_t value);
void render_logical(char* out, int width, bool value);
void render_fixed(char* out, int width, int digits, double value, int cap);    // Fw.d
void render_exponent(char* out, int width, int digits, double value, int cap); // Ew.d
void render_general(char* out, int width, int digits, double value, int cap);  // Gw.d

// Free-form real: 15 characters, F form with 6 decimals for a decimal
// exponent of 1 to 7, otherwise d.ddddddE+xx.
constexpr int kFreeRealWidth = 15;
void render_free_real(char* out, float value);

}  // namespace textrec::detail
