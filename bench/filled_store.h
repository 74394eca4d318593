/*
 * Generates a store of made-up answers the first time a size is asked for, and gives back the same
 * path for that size for the rest of the process. Benchmarks asking for one size therefore share
 * one file, and an answer that one of them records stays there for the others. The folder is a
 * function static, so it lasts until the program exits normally.
 */
#pragma once
// Temporary store files holding many answers in both codes, for the statistics benchmarks.

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "morse/language.h"
#include "morse/random.h"
#include "progress/store.h"
#include "text/sjis.h"

namespace tambril::bench {

namespace fs = std::filesystem;
using progress::Answer;
using progress::Store;
using progress::Verdict;

inline constexpr int kAnswers = 100000;

// A temporary folder removed at exit.
struct Scratch {
  fs::path path;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "tambril-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Scratch() { fs::remove_all(path); }
};

// A temporary file holding `answers` answers, one every 173 s, in both codes; made once per size.
inline const std::string& filledFile(int answers = kAnswers) {
  static const Scratch scratch;
  static std::map<int, std::string> made;
  if (const auto found = made.find(answers); found != made.end()) return found->second;
  const std::string path = [answers] {
    const std::string file = (scratch.path / ("progress-" + std::to_string(answers) + ".sqlite")).string();
    auto store = Store::open(file).store;
    const std::string latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Half-width kana take one byte each in Shift-JIS, so the one-byte substr in pick is a whole
    // character in either set.
    const std::string kana = tambril::text::sjis("ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼﾋﾓｾｽﾝ");
    tambril::morse::Random random(1);
    std::vector<Answer> batch;
    for (int i = 0; i < answers; ++i) {
      const bool japanese = i % 2 == 1;
      const std::string& set = japanese ? kana : latin;
      const auto pick = [&] { return set.substr(static_cast<size_t>(random.draw(static_cast<int>(set.size())) - 1), 1); };
      // About one answer in five is picked afresh and can still hit the character sent, so the
      // verdict below compares the two strings.
      const std::string sent = pick(), answered = random.draw(10) <= 8 ? sent : pick();
      // The time is summed in int: the last of 1,000,000 answers falls at 1,872,999,827, still
      // within 32 bits.
      batch.push_back({1700000000 + i * 173, japanese ? tambril::morse::kJapanese : tambril::morse::kEuropean,
                       80 + random.draw(100), tambril::progress::Source::Answering, sent, answered,
                       sent == answered ? Verdict::Right : Verdict::Wrong});
      if (batch.size() == 1000) {
        store->record(batch);
        batch.clear();
      }
    }
    store->record(batch);
    return file;
  }();
  return made.emplace(answers, path).first->second;
}

}  // namespace tambril::bench
