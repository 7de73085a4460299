// libFuzzer target: the free-form reader alone. The first byte gives the
// number n (1 to 16) of kind bytes after it; the rest of the input is the
// file. Statements of those n variables are read until the file fails;
// every value read must be one a variable of its kind can hold (a real is
// finite), and nothing but a run-time error may end a statement.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "common/text_records.h"
#include "fuzz_folder.h"

using textrec::Role;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t n = 1 + data[0] % 16;
  if (size < 1 + n) return 0;
  const std::uint8_t* kinds = data + 1;
  const std::string path = fuzz::folder() + "in.dat";
  fuzz::write_file(path, data + 1 + n, size - 1 - n);

  textrec::FileTable files;
  try {
    files.open(Role::Input, path);
    for (int statement = 0; statement < 64; ++statement) {
      const textrec::Reading reading(files, "statement");
      if (kinds[0] % 8 == 7) {  // a formatted text read "(A24)"
        char name[24];
        files.read_text(Role::Input, name, 24);
        continue;
      }
      auto r = files.read_free(Role::Input);
      for (std::size_t k = 0; k < n; ++k) {
        switch (kinds[k] % 7) {
          case 0: {
            std::int32_t v = 0;
            r.get(textrec::named("I", v));
            break;
          }
          case 1: {
            std::int16_t v = 0;
            r.get(v);
            break;
          }
          case 2: {
            float v = 0.0f;
            r.get(textrec::named("R", v, static_cast<int>(k)));
            if (!std::isfinite(v)) std::abort();
            break;
          }
          case 3: {
            bool v = false;
            r.get(v);
            break;
          }
          case 4: {
            char text[40];
            const int length = kinds[k] / 7 % 40;
            r.get(textrec::text(text, length));
            break;
          }
          case 5: {
            float v[3] = {};
            r.get(textrec::named("XL", std::span<float>(v, 3)));
            for (float x : v)
              if (!std::isfinite(x)) std::abort();
            break;
          }
          default: {
            std::int32_t v[2] = {};
            r.get(std::span<std::int32_t>(v, 2));
            break;
          }
        }
      }
      r.finish();
    }
  } catch (const textrec::RunTimeError&) {
    // The expected end: the file ends or a value cannot be read.
  }
  files.close_all();
  return 0;
}
