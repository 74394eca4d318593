#include "app/type_along.h"

#include "morse/language.h"
#include "text/characters.h"
#include "text/copy_alignment.h"

namespace tambril {
namespace {

constexpr unsigned char kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27, kBlank = 32, kDelete = 127;

bool romaji(const Core& c) { return c.s.language == morse::kJapanese && c.preferences.romajiKana; }

// The last character of a Shift-JIS text taken off.
void takeBackLast(std::string& sjis) {
  size_t last = 0;
  for (size_t i = 0; i < sjis.size();) {
    last = i;
    text::nextCharacter(sjis, i);
  }
  sjis.erase(last);
}

void showLine(Core& c) { c.host.showCopyLine(c.run.typed + c.run.romaji.pending()); }

}  // namespace

void startTypingAlong(Core& c) {
  c.run.typingAlong = true;
  c.run.typed.clear();
  c.run.romaji = {};
  showLine(c);
}

void takeTypedKeys(Core& c, bool escapeEndsRun) {
  bool changed = false;
  // A copy longer than this would be cut in the copy box anyway.
  const size_t most = text::mostCopyCharacters(c.s.practiceText.size());
  while (c.rt.queuedKeys() > 0 && !(escapeEndsRun && c.rt.nextKeyIs(kEscape))) {
    const unsigned char key = static_cast<unsigned char>(c.rt.pollKey()[0]);
    if (key == kBackspace) {
      if (!c.run.romaji.pending().empty()) c.run.romaji.feed(key);
      else if (!c.run.typed.empty()) takeBackLast(c.run.typed);
    } else if (key == kEscape || (key < kBlank && key != kEnter && key != kTab) || key == kDelete) {
      continue;  // cursor keys and the like have no place in a line typed as it is heard
    } else if (c.run.typed.size() >= most) {
      c.host.beep();
      continue;
    } else {
      // Return and Tab end a group as a blank does.
      const unsigned char typed = key == kEnter || key == kTab ? kBlank : key;
      c.run.typed += romaji(c) ? c.run.romaji.feed(typed) : std::string(1, static_cast<char>(typed));
    }
    changed = true;
  }
  if (changed) showLine(c);
}

void stopTypingAlong(Core& c) {
  if (!c.run.typingAlong) return;
  c.run.typed += c.run.romaji.finish();
  c.run.typingAlong = false;
  c.host.showCopyLine(std::nullopt);
}

}  // namespace tambril
