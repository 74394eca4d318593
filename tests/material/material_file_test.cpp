// The lists of the practices: where they are found and what a broken one says.
#include <gtest/gtest.h>

#include <fstream>

#include "material/material_file.h"
#include "morse/language.h"
#include "text/sjis.h"

namespace tambril::material {
namespace {

namespace fs = std::filesystem;

// Writes small lists into a temporary user folder and a shipped folder, loads them by name and
// checks either the lines or the problem text. The loader searches the folders in the order given,
// so the user's file hides the shipped one. Loaded lines and messages are in Shift JIS while the
// expectations are in UTF-8, so one side is converted before they are compared. The last test
// needs no fixture and loads the real lists from the source tree.
class MaterialFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("material_test_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a crashed run with the same process id may have left; a folder that does not
    // exist is no error.
    fs::remove_all(root_);
    fs::create_directories(user());
    fs::create_directories(shipped());
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path user() const { return root_ / "user"; }
  fs::path shipped() const { return root_ / "shipped"; }
  std::vector<fs::path> places() const { return {user(), shipped()}; }
  // Binary mode keeps the \r\n and the odd bytes of the tests as written. The temporary stream
  // closes at the end of the statement, so the loader sees the whole file.
  static void write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

  fs::path root_;
};

TEST_F(MaterialFileTest, LinesAreReadWithoutCommentsInTheFormTheyArePlayed) {
  write(shipped() / "words.txt", "# a comment\n\nthe\r\n  Of and \n");
  write(shipped() / "kana.txt", "# 和文\nｺﾝﾊﾞﾝﾊ\nコンバンハ\nこんばんは\n");
  const LoadedMaterial words = loadMaterial("words.txt", places(), morse::kEuropean);
  ASSERT_TRUE(words.material) << text::utf8(words.problem);
  ASSERT_EQ(words.material->lines.size(), 2u);
  EXPECT_EQ(words.material->lines[0].text, "THE");
  EXPECT_EQ(words.material->lines[1].text, "OF AND");
  // Numbers count the lines of the file, with the comment and the blank line included, so a
  // message points to the place an editor shows.
  EXPECT_EQ(words.material->lines[1].number, 4);
  const LoadedMaterial kana = loadMaterial("kana.txt", places(), morse::kJapanese);
  ASSERT_TRUE(kana.material) << text::utf8(kana.problem);
  ASSERT_EQ(kana.material->lines.size(), 3u);
  // Half-width katakana, full-width katakana and hiragana all become the same half-width text.
  for (const MaterialLine& line : kana.material->lines) EXPECT_EQ(line.text, text::sjis("ｺﾝﾊﾞﾝﾊ"));
}

TEST_F(MaterialFileTest, TheUsersCopyTakesThePlaceOfTheShippedOneEvenWhenItIsBroken) {
  write(shipped() / "words.txt", "SHIPPED\n");
  write(user() / "words.txt", "MINE\n");
  LoadedMaterial loaded = loadMaterial("words.txt", places(), morse::kEuropean);
  ASSERT_TRUE(loaded.material);
  EXPECT_EQ(loaded.material->lines.at(0).text, "MINE");
  // The exclamation mark cannot be sent, so this copy is refused. The shipped file is still good,
  // and falling back to it would hide the user's mistake.
  write(user() / "words.txt", "MINE!\n");
  loaded = loadMaterial("words.txt", places(), morse::kEuropean);
  EXPECT_FALSE(loaded.material);
  EXPECT_NE(loaded.problem.find(text::sjis((user() / "words.txt").string())), std::string::npos);
}

TEST_F(MaterialFileTest, EachBadFileGivesOneMessageNamingTheFileAndTheLine) {
  // One byte over the limit, next to a file of exactly the limit that must load, pins the
  // comparison down to the byte.
  write(shipped() / "large.txt", std::string(kMaxMaterialBytes + 1, 'E'));
  write(shipped() / "exact.txt", std::string(kMaxMaterialBytes, 'E'));
  // A folder under the list's name is found but cannot be read, which must give a different
  // message from a missing file.
  fs::create_directories(shipped() / "folder.txt");
  write(shipped() / "kanji.txt", "OK\nQTH 東京\n");
  write(shipped() / "bang.txt", "OK\nOK\nWOW!\n");
  write(shipped() / "small_kana.txt", "ﾎﾚ\nｷｬﾝﾌﾟ\n");
  // In UTF-8 the byte E9 opens a sequence of three bytes, and the newline after it cannot continue
  // one.
  write(shipped() / "latin1.txt", "CAF\xE9\n");
  write(shipped() / "empty.txt", "# nothing\n");
  struct Case {
    const char* name;
    morse::Language code;
    const char* says;  // UTF-8, part of the message
  } cases[] = {
      {"missing.txt", morse::kEuropean, "missing.txt が見つかりません"},
      {"large.txt", morse::kEuropean, "4 MB を超えている"},
      {"folder.txt", morse::kEuropean, "を読み込めませんでした"},
      {"kanji.txt", morse::kEuropean, " の 2 行目: 「東」はこの符号で送れない文字です"},
      {"bang.txt", morse::kEuropean, " の 3 行目: 「!」"},
      {"small_kana.txt", morse::kJapanese, " の 2 行目: 「ｬ」"},
      {"latin1.txt", morse::kEuropean, "UTF-8 のテキストではありません"},
      {"empty.txt", morse::kEuropean, "練習に使える行がありません"},
  };
  for (const Case& c : cases) {
    const LoadedMaterial loaded = loadMaterial(c.name, places(), c.code);
    EXPECT_FALSE(loaded.material) << c.name;
    const std::string message = text::utf8(loaded.problem);
    EXPECT_NE(message.find(c.name), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
  EXPECT_TRUE(loadMaterial("exact.txt", places(), morse::kEuropean).material) << "4 MB itself is allowed";
}

TEST(ShippedMaterial, EveryShippedListIsWholeAndSendableInItsCode) {
  const fs::path data = fs::path(TAMBRIL_SOURCE_DIR) / "data" / "material";
  struct Case {
    const char* name;
    morse::Language code;
    // A lower bound rather than an exact count lets the lists grow but catches one that was cut
    // short.
    size_t atLeast;
  } cases[] = {{"english_words.txt", morse::kEuropean, 500},
               {"cw_abbreviations.txt", morse::kEuropean, 100},
               {"wabun_words.txt", morse::kJapanese, 80}};
  for (const Case& c : cases) {
    const LoadedMaterial loaded = loadMaterial(c.name, {data}, c.code);
    ASSERT_TRUE(loaded.material) << text::utf8(loaded.problem);
    EXPECT_GE(loaded.material->lines.size(), c.atLeast) << c.name;
  }
}

}  // namespace
}  // namespace tambril::material
