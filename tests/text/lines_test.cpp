// Lines of text files and the characters of a practice text.
#include <gtest/gtest.h>

#include "text/characters.h"
#include "text/lines.h"
#include "text/sjis.h"

namespace tambril::text {
namespace {

using Lines = std::vector<std::string>;

TEST(LinesTest, EveryKindOfLineEndEndsALine) {
  struct Case {
    const char* what;
    // The NUL row passes the length 8 to the constructor, as the bytes would otherwise stop after
    // the A.
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"LF", "ONE\nTWO\n", {"ONE", "TWO"}},
      {"CR LF", "ONE\r\nTWO\r\n", {"ONE", "TWO"}},
      {"CR", "ONE\rTWO", {"ONE", "TWO"}},
      {"mixed, empty lines kept", "A\r\n\nB\r\rC\n\r\nD", {"A", "", "B", "", "C", "", "D"}},
      {"LF CR is two ends", "A\n\rB", {"A", "", "B"}},
      {"NUL bytes dropped", std::string("A\0B\r\n\0\r\n", 8), {"AB", ""}},
      {"Ctrl-Z only at the very end", "ONE\x1A\r\nTWO\x1A", {"ONE\x1A", "TWO"}},
      {"Ctrl-Z alone", "\x1A", {}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One byte at a time puts CR and LF in separate feeds, so the splitter has to remember the CR
    // to count one line end. A Ctrl-Z likewise can only be judged at finish.
    EXPECT_EQ(splitLines(c.bytes), c.lines);
    // The same, byte by byte.
    struct Collect : LineSplitter::Sink {
      // Starts with one empty line because text() appends to back(), which needs an element.
      Lines lines{""};
      void text(std::string_view b) override { lines.back() += b; }
      void lineEnd() override { lines.emplace_back(); }
    } collect;
    LineSplitter splitter(collect);
    for (char b : c.bytes) splitter.feed(std::string_view(&b, 1));
    splitter.finish();
    // A line end opens a new line, so "ONE\nTWO\n" leaves ONE, TWO and an empty one, dropped here.
    // Empty input likewise goes from one empty line to none.
    if (collect.lines.back().empty()) collect.lines.pop_back();
    EXPECT_EQ(collect.lines, c.lines);
  }
}

TEST(CharactersTest, ADoubleByteCharacterIsOneCharacterInWholeOrInPieces) {
  const std::string text = "e" + sjis("漢ｿ") + "E\x81";  // 漢 is 8A BF, BF alone would be ｿ
  const Lines expected = {"E", "\x8A\xBF", "\xBF", "E", "\x81"};
  Lines whole;
  // nextCharacter moves i on itself, hence no increment.
  for (size_t i = 0; i < text.size();) whole.push_back(nextCharacter(text, i));
  EXPECT_EQ(whole, expected);
  // Sizes 1 and 2 part 8A from its trail BF.
  for (size_t size : {1, 2, 3}) {
    CharacterSplitter splitter;
    Lines pieces;
    auto emit = [&](std::string c) { pieces.push_back(std::move(c)); };
    for (size_t at = 0; at < text.size(); at += size) splitter.feed(std::string_view(text).substr(at, size), emit);
    splitter.finish(emit);
    EXPECT_EQ(pieces, expected) << size;
  }
}

}  // namespace
}  // namespace tambril::text
