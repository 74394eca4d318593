#include "app/word_practice.h"

#include "app/material_items.h"
#include "app/typed_practice.h"
#include "text/sjis.h"

namespace tambril {

void WORDS_ON(Core& c) {
  static const TypedPractice practice{
      .caption = text::sjis("単語と略語"),
      .status = text::sjis(" 単語と略語 "),
      .unit = text::sjis("語"),
      .key = "words",
      .source = progress::Source::Words,
      .fields = {Choice::oneOf(text::sjis("一覧"), 0, {materialNames().begin() + 1, materialNames().end()})}};
  runTypedPractice(c, practice, [&c](const std::vector<int>& own) { return materialItems(c, own.at(0) + 1); });
}

}  // namespace tambril
