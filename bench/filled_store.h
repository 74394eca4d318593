#pragma once
// A temporary store file holding 100,000 answers in both codes, for the statistics benchmarks.

#include <unistd.h>

#include <filesystem>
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

// A temporary file holding 100,000 answers over 200 days in both codes, made once.
inline const std::string& filledFile() {
  static const Scratch scratch;
  static const std::string path = [] {
    const std::string file = (scratch.path / "progress.sqlite").string();
    auto store = Store::open(file).store;
    const std::string latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::string kana = tambril::text::sjis("ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼﾋﾓｾｽﾝ");
    tambril::morse::Random random(1);
    std::vector<Answer> batch;
    for (int i = 0; i < kAnswers; ++i) {
      const bool japanese = i % 2 == 1;
      const std::string& set = japanese ? kana : latin;
      const auto pick = [&] { return set.substr(static_cast<size_t>(random.draw(static_cast<int>(set.size())) - 1), 1); };
      const std::string sent = pick(), answered = random.draw(10) <= 8 ? sent : pick();
      batch.push_back({1700000000 + i * 173, japanese ? tambril::morse::kJapanese : tambril::morse::kEuropean,
                       80 + random.draw(100), tambril::progress::Source::Answering, sent, answered,
                       sent == answered ? Verdict::Right : Verdict::Wrong});
      if (batch.size() == 1000) {
        store->record(batch);
        batch.clear();
      }
    }
    return file;
  }();
  return path;
}

}  // namespace tambril::bench
