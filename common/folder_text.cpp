// The folder text: 200 16-bit integers from the host, one character each.
#include "common/text_records.h"

namespace textrec {

void FolderText::set(const std::int16_t* folder) {
  for (int i = 0; i < 200; ++i)
    text[i] = folder ? static_cast<char>(static_cast<std::uint16_t>(folder[i]) & 0xFFu) : ' ';
  // Only trailing blanks are cut; the rest stands in front of each file name.
  // A C host often pads with NULs instead: they are padding too, and become
  // the blanks the folder echo shows.
  length = 200;
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\0')) text[--length] = ' ';
}

}  // namespace textrec
