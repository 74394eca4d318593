/*
 * Describes the word practice to the shared typed-practice runner and translates between its
 * dialog's list index and the material number.
 */
#include "app/word_practice.h"

#include "app/material_items.h"
#include "app/typed_practice.h"
#include "text/sjis.h"

namespace tambril {

namespace {

const TypedPractice& wordPractice() {
  static const TypedPractice practice{
      .caption = text::sjis("単語と略語"),
      .status = text::sjis(" 単語と略語 "),
      .unit = text::sjis("語"),
      .key = "words",
      .source = progress::Source::Words,
      .fields = {Choice::oneOf(text::sjis("一覧"), 0, {materialNames().begin() + 1, materialNames().end()})}};
  return practice;
}

}  // namespace

// The dialog leaves out the first material name, so index 0 means material 1; a missing, negative
// or too large stored index falls back to the field's default, 0, and gives 1.
int keptWordMaterial(const Core& c) {
  const std::vector<int> kept = keptChoices(c, wordPractice().key);
  const Choice& list = wordPractice().fields[0];
  return (kept.empty() || kept[0] < 0 || kept[0] >= static_cast<int>(list.options.size()) ? list.value : kept[0]) + 1;
}

void WORDS_ON(Core& c) {
  runTypedPractice(c, wordPractice(), [&c](const std::vector<int>& own) { return materialItems(c, own.at(0) + 1); });
}

}  // namespace tambril
