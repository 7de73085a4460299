// docs/input-file.md annotates the example sections record by record. Each
// annotated part is a code block after the marker
//   <!-- lines of examples/<name>/flamma.dat -->
// whose lines are the file's lines, each after its line number and two
// blanks. Together the blocks of a file must quote all of its lines, in
// order, as they stand: a change to the file or to its quotes that leaves
// the other behind fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kSource = SOURCE_DIR;
const std::string kMarkerHead = "<!-- lines of ";
const std::string kMarkerTail = " -->";

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// One quoted line: its number in the file (0 when the doc's line does not
// read as a number followed by two blanks) and its text.
struct Quoted {
  int number = 0;
  std::string text;
  int doc_line = 0;
};

Quoted parse_quoted(const std::string& line, int doc_line) {
  Quoted q;
  q.doc_line = doc_line;
  std::size_t i = line.find_first_not_of(' ');
  std::size_t digits = i;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  if (i == std::string::npos || digits == i) return q;
  if (digits == line.size()) {  // an empty line of the file
    q.number = std::stoi(line.substr(i));
  } else if (line.compare(digits, 2, "  ") == 0) {
    q.number = std::stoi(line.substr(i, digits - i));
    q.text = line.substr(digits + 2);
  }
  return q;
}

struct Block {
  std::string file;
  int doc_line = 0;  // of the marker
  bool closed = false;
  std::vector<Quoted> lines;
};

std::vector<Block> quoted_blocks() {
  const std::vector<std::string> doc = lines_of(kSource + "/docs/input-file.md");
  std::vector<Block> blocks;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const std::string& m = doc[i];
    if (m.rfind(kMarkerHead, 0) != 0) continue;
    Block b;
    b.doc_line = static_cast<int>(i + 1);
    if (m.size() > kMarkerHead.size() + kMarkerTail.size() &&
        m.compare(m.size() - kMarkerTail.size(), kMarkerTail.size(), kMarkerTail) == 0)
      b.file = m.substr(kMarkerHead.size(), m.size() - kMarkerHead.size() - kMarkerTail.size());
    if (i + 1 < doc.size() && doc[i + 1] == "```text") {
      for (std::size_t j = i + 2; j < doc.size(); ++j) {
        if (doc[j] == "```") {
          b.closed = true;
          break;
        }
        b.lines.push_back(parse_quoted(doc[j], static_cast<int>(j + 1)));
      }
    }
    blocks.push_back(b);
  }
  return blocks;
}

const char* const kExamples[] = {"examples/section/flamma.dat", "examples/hollow/flamma.dat"};

TEST(InputFileDoc, EveryMarkerQuotesAnExampleInAClosedBlock) {
  const std::vector<Block> blocks = quoted_blocks();
  ASSERT_FALSE(blocks.empty());
  for (const Block& b : blocks) {
    SCOPED_TRACE("docs/input-file.md line " + std::to_string(b.doc_line));
    EXPECT_TRUE(b.file == kExamples[0] || b.file == kExamples[1]) << "'" << b.file << "'";
    EXPECT_TRUE(b.closed) << "no ```text block closed after the marker";
    EXPECT_FALSE(b.lines.empty());
  }
}

class AnnotatedExample : public testing::TestWithParam<const char*> {};

TEST_P(AnnotatedExample, QuotesEveryLineOfTheFileInOrder) {
  const std::vector<std::string> file = lines_of(kSource + "/" + GetParam());
  ASSERT_FALSE(file.empty());
  std::size_t next = 1;  // the file's line that the next quote must be
  for (const Block& b : quoted_blocks()) {
    if (b.file != GetParam()) continue;
    for (const Quoted& q : b.lines) {
      SCOPED_TRACE("docs/input-file.md line " + std::to_string(q.doc_line));
      ASSERT_EQ(q.number, static_cast<int>(next)) << "the quotes of a file follow its lines one by one";
      ASSERT_LE(next, file.size());
      EXPECT_EQ(q.text, file[next - 1]);
      ++next;
    }
  }
  EXPECT_EQ(next - 1, file.size()) << "lines of the file not quoted";
}

INSTANTIATE_TEST_SUITE_P(InputFileDoc, AnnotatedExample, testing::ValuesIn(kExamples),
                         [](const testing::TestParamInfo<const char*>& info) {
                           const std::string path = info.param;  // examples/<name>/flamma.dat
                           std::string name = path.substr(9, path.find('/', 9) - 9);
                           name[0] = static_cast<char>(name[0] - 'a' + 'A');
                           return name;
                         });

}  // namespace
