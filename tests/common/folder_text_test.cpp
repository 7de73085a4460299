// The folder text from the host's 200 16-bit integers.
#include <cstdint>
#include <string>

#include "test_support.h"

namespace {

void fill(std::int16_t (&folder)[200], const std::string& text) {
  for (int i = 0; i < 200; ++i) folder[i] = i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ';
}

TEST(FolderText, OnlyTrailingBlanksAreCut) {
  std::int16_t folder[200];
  fill(folder, "  C:\\my work\\");
  textrec::FolderText f;
  f.set(folder);
  EXPECT_EQ(f.trimmed(), "  C:\\my work\\");
  EXPECT_EQ(f.length, 13);
  EXPECT_EQ(f.full().size(), 200u);
  EXPECT_EQ(f.full().substr(13), std::string(187, ' '));
  EXPECT_EQ(f.path("flamma.dat"), "  C:\\my work\\flamma.dat");
}

TEST(FolderText, LowByteOfEachIntegerAndAllBlanks) {
  std::int16_t folder[200];
  fill(folder, "");
  folder[0] = 0x4141;                          // 'A' in the low byte
  folder[1] = static_cast<std::int16_t>(0x7F2F);  // '/'
  textrec::FolderText f;
  f.set(folder);
  EXPECT_EQ(f.trimmed(), "A/");
  fill(folder, "");
  f.set(folder);
  EXPECT_EQ(f.length, 0);
  EXPECT_EQ(f.path("mixta.res"), "mixta.res");
}

TEST(FolderText, TrailingNulsArePaddingLikeBlanks) {
  std::int16_t folder[200] = {};  // a C host's zero fill
  fill(folder, "dir/");
  for (int i = 4; i < 200; ++i) folder[i] = i % 3 == 0 ? ' ' : 0;
  textrec::FolderText f;
  f.set(folder);
  EXPECT_EQ(f.trimmed(), "dir/");
  EXPECT_EQ(f.full(), "dir/" + std::string(196, ' '));  // the echo shows blanks

  // A NUL inside the text stays: the open refuses such a name.
  fill(folder, "a");
  folder[1] = 0;
  folder[2] = '/';
  f.set(folder);
  EXPECT_EQ(f.trimmed(), std::string("a\0/", 3));
}

}  // namespace
