// The outcome of one call of an exported routine, as bytes that can be
// written to a file and compared: every output array of the host, every file
// in the call's folder, what the call wrote on the console and the progress
// messages it sent. Two outcomes are compared part by part; the first
// difference is told by part and element (or record).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/thermal/flamma_host.h"

namespace state_test {

// One named piece of an outcome, with its values kept as raw bytes so that a comparison is exact.
struct Part {
  std::string name;
  char type = 't';        // 't' text, 'f' 32-bit reals, 'd' 64-bit reals, 'h' 16-bit, 'i' 32-bit integers
  std::vector<int> dims;  // shape of an array, first index fastest (empty: one index)
  std::string bytes;
};

// An element type outside these four fails to compile, so an array part cannot get a code that
// element_size does not know.
template <class T>
constexpr char type_code() {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::int16_t> ||
                std::is_same_v<T, std::int32_t>);
  if constexpr (std::is_same_v<T, float>) return 'f';
  else if constexpr (std::is_same_v<T, double>) return 'd';
  else if constexpr (std::is_same_v<T, std::int16_t>) return 'h';
  else return 'i';
}

// Parts keep the order in which they were added. Names should be unique, since differences() pairs
// the parts of two outcomes by name and takes the first match.
class Outcome {
 public:
  template <class T>
  void array(const std::string& name, const T* data, std::size_t count, std::vector<int> dims = {}) {
    // The bytes are copied here, so the host may reuse its arrays for the next call. count is in
    // elements, not bytes.
    parts_.push_back({name, type_code<T>(), std::move(dims),
                      std::string(reinterpret_cast<const char*>(data), count * sizeof(T))});
  }
  template <class T>
  void array(const std::string& name, const std::vector<T>& v, std::vector<int> dims = {}) {
    array(name, v.data(), v.size(), std::move(dims));
  }
  template <class T>
  void value(const std::string& name, const T& v) {
    array(name, &v, 1);
  }
  void text(const std::string& name, const std::string& content) { parts_.push_back({name, 't', {}, content}); }

  // Every file in folder, in the order of their names, as "file <name>".
  void files(const std::string& folder) {
    // The order of a directory_iterator is unspecified; sorting makes the parts come out alike in
    // each process. folder must end with a separator, because the name is appended directly.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& name : names) text("file " + name, flamma_test::file_text(folder + name));
  }

  const std::vector<Part>& parts() const { return parts_; }

  // Each part is four lines (name, type, shape, byte count) and then the raw bytes. A single float
  // named AXTF gives "AXTF", "f", an empty line, "4" and four bytes. The count lets the bytes
  // contain line feeds, but a name must not. The result has to be stored in binary mode, or the
  // counts may no longer fit.
  std::string serialize() const {
    std::string out;
    for (const Part& p : parts_) {
      out += p.name + '\n' + p.type + '\n';
      for (int d : p.dims) out += std::to_string(d) + ' ';
      out += '\n' + std::to_string(p.bytes.size()) + '\n' + p.bytes;
    }
    return out;
  }
  // The outcome that serialize() wrote; parsed stops at the first part that
  // does not read.
  static Outcome parse(const std::string& s, bool* parsed = nullptr) {
    Outcome o;
    std::size_t at = 0;
    // Reads up to the next line feed and moves at past it; without one it fails and leaves at
    // where it was.
    auto line = [&](std::string& out) {
      const std::size_t end = s.find('\n', at);
      if (end == std::string::npos) return false;
      out = s.substr(at, end - at);
      at = end + 1;
      return true;
    };
    bool ok = true;
    while (at < s.size()) {
      Part p;
      std::string type, dims, size;
      // The four reads run from left to right in the order in which serialize() writes the lines.
      if (!line(p.name) || !line(type) || !line(dims) || !line(size) || type.size() != 1) {
        ok = false;
        break;
      }
      p.type = type[0];
      std::istringstream ds(dims);
      for (int d; ds >> d;) p.dims.push_back(d);
      const std::size_t n = std::stoul(size);
      // A part whose bytes are cut short is dropped, while the parts read before it stay in the
      // result. Only parsed tells a shortened outcome from a complete one; an empty string parses
      // as an outcome without parts.
      if (at + n > s.size()) {
        ok = false;
        break;
      }
      p.bytes = s.substr(at, n);
      at += n;
      o.parts_.push_back(std::move(p));
    }
    if (parsed != nullptr) *parsed = ok;
    return o;
  }

 private:
  std::vector<Part> parts_;
};

namespace detail {

inline std::size_t element_size(char type) {
  switch (type) {
    case 'f': return 4;
    case 'd': return 8;
    case 'h': return 2;
    case 'i': return 4;
  }
  return 1;
}

inline std::string element_text(const Part& p, std::size_t k) {
  // k counts elements from 0. The values are copied out with memcpy because their place in the
  // string need not be aligned for the type.
  const char* at = p.bytes.data() + k * element_size(p.type);
  char buf[64];
  switch (p.type) {
    case 'f': {
      float v;
      std::memcpy(&v, at, sizeof v);
      // Nine significant digits for a float, and 17 for a double below, are enough to tell any two
      // different finite values apart.
      std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
      break;
    }
    case 'd': {
      double v;
      std::memcpy(&v, at, sizeof v);
      std::snprintf(buf, sizeof buf, "%.17g", v);
      break;
    }
    case 'h': {
      std::int16_t v;
      std::memcpy(&v, at, sizeof v);
      std::snprintf(buf, sizeof buf, "%d", static_cast<int>(v));
      break;
    }
    default: {
      std::int32_t v;
      std::memcpy(&v, at, sizeof v);
      std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(v));
    }
  }
  return buf;
}

// Element k (from 0) as its 1-based indices in the part's shape.
inline std::string element_place(const Part& p, std::size_t k) {
  if (p.dims.empty()) return "element " + std::to_string(k + 1);
  std::string s = "(";
  // Takes the indices off from the fastest to the slowest. For shape (3, 4) and k = 7 the first is
  // 7 % 3 + 1 = 2, k becomes 7 / 3 = 2, and the result is (2, 3). The last index is not reduced by
  // its extent.
  for (std::size_t d = 0; d < p.dims.size(); ++d) {
    const std::size_t extent = static_cast<std::size_t>(p.dims[d]);
    s += (d ? ", " : "") + std::to_string(d + 1 < p.dims.size() ? k % extent + 1 : k + 1);
    k /= extent;
  }
  return s + ")";
}

// Splits at LF and drops one CR before it, so CR LF and LF texts give the same lines. A final line
// end adds no empty line.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    if (!out.back().empty() && out.back().back() == '\r') out.back().pop_back();
    at = end + 1;
  }
  return out;
}

inline std::string text_difference(const Part& a, const Part& b) {
  const auto la = lines(a.bytes), lb = lines(b.bytes);
  std::size_t first = 0;
  while (first < la.size() && first < lb.size() && la[first] == lb[first]) ++first;
  // Lines are compared by position, so one inserted line can make every later one count as
  // differing.
  std::size_t differing = 0;
  for (std::size_t i = 0; i < std::min(la.size(), lb.size()); ++i) differing += la[i] != lb[i];
  std::ostringstream s;
  s << a.name << ": " << la.size() << " lines in the sequence, " << lb.size() << " in a fresh process, "
    << differing << " of the common ones differ; first at line " << first + 1 << ":\n"
    << "  in the sequence:    '" << (first < la.size() ? la[first] : "<none>") << "'\n"
    << "  in a fresh process: '" << (first < lb.size() ? lb[first] : "<none>") << "'";
  // All lines agree although the bytes do not, so only the line ends, which lines() removes, can
  // be the cause.
  if (first == std::min(la.size(), lb.size()) && la.size() == lb.size()) s << " (the line ends differ)";
  return s.str();
}

inline std::string array_difference(const Part& a, const Part& b) {
  const std::size_t size = element_size(a.type);
  const std::size_t na = a.bytes.size() / size, nb = b.bytes.size() / size;
  std::ostringstream s;
  if (na != nb) {
    s << a.name << ": " << na << " elements in the sequence, " << nb << " in a fresh process";
    return s.str();
  }
  // first = na means that no difference has been found yet.
  std::size_t first = na, differing = 0;
  for (std::size_t k = 0; k < na; ++k) {
    // Comparing bytes makes identical NaNs equal and 0 and -0 different, unlike a comparison of
    // the values.
    if (std::memcmp(a.bytes.data() + k * size, b.bytes.data() + k * size, size) == 0) continue;
    if (first == na) first = k;
    ++differing;
  }
  s << a.name << ": " << differing << " of " << na << " elements differ; first at " << element_place(a, first)
    << ": " << element_text(a, first) << " in the sequence, " << element_text(b, first) << " in a fresh process";
  return s.str();
}

}  // namespace detail

// "" when the two outcomes are the same byte for byte; otherwise every part
// that differs, one paragraph each.
inline std::string differences(const Outcome& in_sequence, const Outcome& fresh) {
  std::string out;
  auto note = [&](const std::string& s) { out += (out.empty() ? "" : "\n") + s; };
  const auto& pa = in_sequence.parts();
  const auto& pb = fresh.parts();
  for (const Part& a : pa) {
    const auto b = std::find_if(pb.begin(), pb.end(), [&](const Part& p) { return p.name == a.name; });
    if (b == pb.end()) {
      note(a.name + ": only in the sequence");
    } else if (a.type != b->type || a.dims != b->dims) {
      note(a.name + ": of another type or shape in a fresh process");
    } else if (a.bytes != b->bytes) {
      note(a.type == 't' ? detail::text_difference(a, *b) : detail::array_difference(a, *b));
    }
  }
  for (const Part& b : pb)
    if (std::none_of(pa.begin(), pa.end(), [&](const Part& p) { return p.name == b.name; }))
      note(b.name + ": only in a fresh process");
  return out;
}

}  // namespace state_test
