#include "app/word_practice.h"

#include <algorithm>
#include <memory>

#include "app/typed_practice.h"
#include "material/material_file.h"
#include "morse/language.h"
#include "text/sjis.h"

namespace tambril {
namespace {

struct WordList {
  const char* file;
  int code;
};
// In the order of the dialog's options.
constexpr WordList kLists[] = {{"english_words.txt", morse::kEuropean},
                               {"cw_abbreviations.txt", morse::kEuropean},
                               {"wabun_words.txt", morse::kJapanese}};

}  // namespace

void WORDS_ON(Core& c) {
  static const TypedPractice practice{
      .caption = text::sjis("単語と略語"),
      .status = text::sjis(" 単語と略語 "),
      .unit = text::sjis("語"),
      .key = "words",
      .source = progress::Source::Words,
      .fields = {{.kind = Choice::OneOf,
                  .label = text::sjis("一覧"),
                  .value = 0,
                  .options = {text::sjis("英単語 (よく使う500語)"), text::sjis("CWの略語とQ符号"),
                              text::sjis("和文のQSOの言葉")}}}};
  runTypedPractice(c, practice, [&c](const std::vector<int>& own) {
    const WordList& list = kLists[own.at(0)];
    material::LoadedMaterial loaded =
        material::loadMaterial(list.file, material::materialPlaces(c.options.programDir), list.code);
    if (!loaded.material) return TypedItems{.problem = std::move(loaded.problem)};
    auto words = std::make_shared<std::vector<std::string>>();
    size_t longest = 0;
    for (material::MaterialLine& line : loaded.material->lines) {
      longest = std::max(longest, line.text.size());
      words->push_back(std::move(line.text));
    }
    return TypedItems{.draw = [&c, words] { return (*words)[static_cast<size_t>(c.random.draw(static_cast<int>(words->size())) - 1)]; },
                      .code = list.code,
                      .longest = longest + 8};
  });
}

}  // namespace tambril
