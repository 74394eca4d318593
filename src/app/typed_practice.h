#pragma once
// The practices typed one item at a time into the window (callsigns, words): a dialog of their
// choices, each item played at a speed that follows the copies, judged on Enter and scored, its
// characters kept under the practice's own source, and a table of the best sessions per code.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/core.h"
#include "progress/answer.h"

namespace tambril {

struct TypedPractice {
  std::string caption;  // Shift-JIS: the dialog and the result box
  std::string status;   // Shift-JIS: its name at the head of Text9
  std::string unit;     // Shift-JIS: what an item is called in the result ("コール")
  std::string key;      // the store keeps "<key>.choices" and "<key>.scores.<code>"
  progress::Source source;
  std::vector<Choice> fields;  // of its own, asked before the common ones
};

// What a session draws from, once its own choices are known; a problem (Shift-JIS) ends it
// with a box before anything sounds.
struct TypedItems {
  std::function<std::string()> draw;
  morse::Language code = morse::kEuropean;  // the code its answers and its scores are kept for
  size_t longest = 16;  // characters a copy may have
  std::string problem;
  bool kana = false;    // the items are kana: typed in romaji where the user chose it
  static TypedItems refused(std::string problem) { return TypedItems{{}, morse::kEuropean, 0, std::move(problem)}; }
  // The copy of an item typed in romaji.
  bool romaji(const Core& c) const { return kana && c.preferences.romajiKana; }
};

// The session's own choices are the first values handed to `prepare`.
void runTypedPractice(Core& c, const TypedPractice& practice,
                      const std::function<TypedItems(const std::vector<int>&)>& prepare);

// The values last chosen in a practice's dialog, kept in the store as "<key>.choices" (none
// before the first); applied to `fields` only where the store has them whole and in range.
std::vector<int> keptChoices(const Core& c, const std::string& key);
void applyKeptChoices(const Core& c, const std::string& key, std::vector<Choice>& fields);
void keepChoices(Core& c, const std::string& key, const std::vector<int>& values);

// The sound options over a session of single items: a random tone for each item (a group) or
// one for the whole session; the window's tone is back when it ends. Wider word gaps are
// playItem's.
class ItemSound {
 public:
  explicit ItemSound(Core& c);
  ~ItemSound();
  ItemSound(const ItemSound&) = delete;
  ItemSound& operator=(const ItemSound&) = delete;
  // Before each item.
  void nextItem();

 private:
  Core& c_;
  const int16_t windowTone_;
};

// One item sounded alone, at the current speed, and then `silenceAfter` of silence, with
// `silenceBegins` called as it begins; false when Esc was typed during that silence (other keys
// typed then are dropped).
bool playItem(Core& c, const std::string& item, std::chrono::milliseconds silenceAfter = {},
              const std::function<void()>& silenceBegins = {});
// Each character of the item judged against the copy, kept at the speed it was sent at.
void recordCopy(Core& c, progress::Source source, morse::Language code, const std::string& item,
                const std::string& typed, int tempo);

}  // namespace tambril
