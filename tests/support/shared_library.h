// A shared library opened by its path (dlopen on Linux, LoadLibrary on
// Windows), its symbols by name, and the names its file exports.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <elf.h>
#endif

namespace test_support {

// Opens the library in the constructor and keeps its handle until the destructor. A failed load
// throws nothing: the reason is kept as text, symbol() then gives nullptr and the name lists come
// back empty, so a caller asks loaded() first. Exported names come from two sources: on Windows
// from the image mapped at the handle, elsewhere from the ELF file read again from the stored
// path, because a dlopen handle offers no portable list of symbols.
class SharedLibrary {
 public:
  explicit SharedLibrary(const std::string& path) : path_(path) {
#if defined(_WIN32)
    handle_ = ::LoadLibraryA(path.c_str());
    if (handle_ == nullptr) error_ = "LoadLibrary failed, error " + std::to_string(::GetLastError());
#else
    // RTLD_NOW resolves undefined functions at once, so a missing one fails here and not at its
    // first call. RTLD_LOCAL keeps these symbols from satisfying references of libraries loaded
    // later.
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) error_ = ::dlerror();
#endif
  }
  ~SharedLibrary() {
    if (handle_ == nullptr) return;
#if defined(_WIN32)
    ::FreeLibrary(static_cast<HMODULE>(handle_));
#else
    ::dlclose(handle_);
#endif
  }
  // A copy would release the same handle a second time.
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  // Why it did not load.
  const std::string& error() const { return error_; }

  // The address of an exported symbol, nullptr if there is none.
  void* symbol(const char* name) const {
    if (handle_ == nullptr) return nullptr;
#if defined(_WIN32)
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
    return ::dlsym(handle_, name);
#endif
  }

  // The names of everything the library exports, sorted (on Windows the
  // name table of its export directory, "#n" for an entry exported by
  // ordinal n only).
  std::vector<std::string> exported_names() const {
    std::vector<std::string> names;
    if (handle_ == nullptr) return names;
#if defined(_WIN32)
    // A module handle is the address the DLL is mapped at, so adding a relative address from its
    // headers gives a usable pointer.
    const auto* base = static_cast<const unsigned char*>(handle_);
    const auto* exports = static_cast<const IMAGE_EXPORT_DIRECTORY*>(
        directory(IMAGE_DIRECTORY_ENTRY_EXPORT));
    if (exports == nullptr) return names;
    const auto* name_rvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    const auto* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
    // Indexed like the function table, by ordinal minus Base. With Base 1, three functions and
    // names for indices 0 and 2, index 1 stays false and is listed as "#2".
    std::vector<bool> named(exports->NumberOfFunctions, false);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
      names.emplace_back(reinterpret_cast<const char*>(base + name_rvas[i]));
      if (ordinals[i] < named.size()) named[ordinals[i]] = true;
    }
    const auto* functions = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions);
    for (DWORD i = 0; i < exports->NumberOfFunctions; ++i) {
      // A zero address is a gap in the ordinal range, not an export.
      if (!named[i] && functions[i] != 0) names.push_back("#" + std::to_string(exports->Base + i));
    }
#else
    std::ifstream in(path_, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The class byte decides which structure layouts fit. An image too short to hold it takes the
    // 64-bit branch, whose size check returns an empty list.
    if (image.size() > EI_CLASS && image[EI_CLASS] == ELFCLASS32) {
      names = elf_symbols<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym>(image);
    } else {
      names = elf_symbols<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym>(image);
    }
#endif
    std::sort(names.begin(), names.end());
    return names;
  }

#if defined(_WIN32)
  // The DLLs the library imports from, as its import directory names them.
  std::vector<std::string> imported_modules() const {
    std::vector<std::string> names;
    if (handle_ == nullptr) return names;
    const auto* base = static_cast<const unsigned char*>(handle_);
    const auto* entry = static_cast<const IMAGE_IMPORT_DESCRIPTOR*>(
        directory(IMAGE_DIRECTORY_ENTRY_IMPORT));
    // The import table has no count; a descriptor with a zero Name ends it.
    for (; entry != nullptr && entry->Name != 0; ++entry) {
      names.emplace_back(reinterpret_cast<const char*>(base + entry->Name));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
#endif

 private:
#if defined(_WIN32)
  const void* directory(int which) const {
    const auto* base = static_cast<const unsigned char*>(handle_);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& d = nt->OptionalHeader.DataDirectory[which];
    if (d.VirtualAddress == 0 || d.Size == 0) return nullptr;
    return base + d.VirtualAddress;
  }
#else
  // Defined, global (or weak), visible entries of the dynamic symbol table.
  template <class Ehdr, class Shdr, class Sym>
  static std::vector<std::string> elf_symbols(const std::string& image) {
    std::vector<std::string> names;
    if (image.size() < sizeof(Ehdr)) return names;
    Ehdr eh;
    // Headers are copied out, since their offsets in the image need not be aligned for the
    // structures.
    std::memcpy(&eh, image.data(), sizeof eh);
    auto section = [&](std::size_t i, Shdr& sh) {
      // Steps by the entry size the file states; false means the header would reach past the end
      // of the image.
      const std::size_t at = eh.e_shoff + i * eh.e_shentsize;
      if (at + sizeof(Shdr) > image.size()) return false;
      std::memcpy(&sh, image.data() + at, sizeof sh);
      return true;
    };
    for (std::size_t i = 0; i < eh.e_shnum; ++i) {
      Shdr sh, strings;
      // For a dynamic symbol table, sh_link is the index of the section holding its names.
      if (!section(i, sh) || sh.sh_type != SHT_DYNSYM || !section(sh.sh_link, strings)) continue;
      for (std::size_t at = sh.sh_offset; at + sizeof(Sym) <= sh.sh_offset + sh.sh_size; at += sizeof(Sym)) {
        if (at + sizeof(Sym) > image.size()) break;
        Sym s;
        std::memcpy(&s, image.data() + at, sizeof s);
        // Binding is the high half of st_info: 0x12 gives 1, STB_GLOBAL.
        const int bind = s.st_info >> 4;
        const int visibility = s.st_other & 0x3;
        // An undefined entry is an import, not an export.
        if (s.st_shndx == SHN_UNDEF || s.st_name == 0) continue;
        if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
        if (visibility != STV_DEFAULT && visibility != STV_PROTECTED) continue;
        const std::size_t name_at = strings.sh_offset + s.st_name;
        if (name_at >= image.size()) continue;
        names.emplace_back(image.c_str() + name_at);
      }
    }
    return names;
  }
#endif

  std::string path_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace test_support
