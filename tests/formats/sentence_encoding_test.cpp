// Loading the text files the user hands the trainer, and the reasons given for those refused.
#include "formats/sentence_encoding.h"

#include <gtest/gtest.h>

#include <fstream>

#include "scoped_current_dir.h"
#include "text/sjis.h"

namespace tambril::testing::sentence_encoding_test {
namespace {

using namespace std::string_literals;

std::string sj(std::string_view utf8) { return text::sjis(utf8); }

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// test loads it; binary mode keeps "\r\n" and zero bytes as given.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(LoadTextFileTest, UsableFilesComeBackAsShiftJisAndTheOthersSayWhy) {
  ScopedCurrentDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> sjis;
    std::string refusal;  // how the refusal begins
  };
  // The s suffix on the UTF-16 and UTF-32 rows keeps their zero bytes; a plain literal would end
  // at the first one, leaving just "C" for the UTF-16 row. The big row is plain ASCII one byte
  // over the limit, so its size alone is the reason to refuse it.
  const Case cases[] = {
      {"utf8.DAT", "でんわ\nCQ\n", sj("ﾃﾞﾝﾜ\nCQ\n"), ""},
      {"sjis.DAT", "\xC8\xBA \xC9\xBA\r\n", "\xC8\xBA \xC9\xBA\r\n", ""},
      {"big.DAT", std::string(kMaxSentenceFileBytes + 1, 'A'), std::nullopt, "ファイルが大きすぎます（16 MB まで）"},
      {"utf16.DAT", "C\0Q\0\r\0\n\0"s, std::nullopt, "UTF-16 のファイルは読めません"},
      {"utf32.DAT", "\xFF\xFE\0\0C\0\0\0"s, std::nullopt, "UTF-32 のファイルは読めません"},
      {"mixed.DAT", "アイウ\r\n" + sj("ﾃﾞﾝﾜ\r\n"), std::nullopt, "UTF-8 の行とシフトJISの行が混じっています"},
      {"neither.DAT", "A\x81\r\n", std::nullopt, "UTF-8 としてもシフトJISとしても読めない"},
      {"binary.DAT", std::string(200, '\x01'), std::nullopt, "文章ファイル（テキスト）ではありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.name, c.bytes);
    const LoadedText loaded = loadTextFile(c.name, text::TextUse::Sounded, kMaxSentenceFileBytes);
    EXPECT_EQ(loaded.sjis, c.sjis);
    EXPECT_FALSE(loaded.unreadable);
    // Every string starts with an empty one, so this passes for any refusal on the accepted rows;
    // the next check makes theirs empty.
    EXPECT_TRUE(loaded.refusal.starts_with(sj(c.refusal))) << text::utf8(loaded.refusal);
    EXPECT_EQ(loaded.refusal.empty(), c.refusal.empty());
  }
}

TEST(LoadTextFileTest, WhatCannotBeReadIsToldApartFromWhatIsRefused) {
  ScopedCurrentDir dir;
  // A folder exists under its name yet has no text to read, unlike the missing file.
  std::filesystem::create_directory("folder.DAT");
  for (const char* name : {"missing.DAT", "folder.DAT"}) {
    const LoadedText loaded = loadTextFile(name, text::TextUse::Sounded, kMaxSentenceFileBytes);
    EXPECT_TRUE(loaded.unreadable) << name;
    // This tests for the presence of a value, so even an empty text would fail.
    EXPECT_FALSE(loaded.sjis) << name;
  }
}

}  // namespace
}  // namespace tambril::testing
