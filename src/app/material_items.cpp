/*
 * Turns a material option into TypedItems whose function draws one call or word at random. The
 * table or list is read once and held by a shared pointer inside that function, so it lives as
 * long as any copy of the items. The generator is captured by reference instead and must outlive
 * them. A failed read comes back as refused items that carry the problem.
 */
#include "app/material_items.h"

#include <algorithm>
#include <memory>

#include "material/callsign_generator.h"
#include "material/material_file.h"
#include "morse/language.h"
#include "text/sjis.h"

namespace tambril {
namespace {

struct WordList {
  const char* file;
  morse::Language code;
};
// Options 1 to 3.
constexpr WordList kLists[] = {{"english_words.txt", morse::kEuropean},
                               {"cw_abbreviations.txt", morse::kEuropean},
                               {"wabun_words.txt", morse::kJapanese}};

}  // namespace

const std::vector<std::string>& materialNames() {
  // The order must stay that of kCallsMaterial followed by kLists, as one option number selects
  // from both.
  static const std::vector<std::string> names{text::sjis("コールサイン"), text::sjis("英単語 (よく使う500語)"),
                                              text::sjis("CWの略語とQ符号"), text::sjis("和文のQSOの言葉")};
  return names;
}

TypedItems materialItems(const std::string& programDir, morse::Language language, morse::Random& random, int option) {
  const std::vector<std::filesystem::path> places = material::materialPlaces(programDir);
  if (option == kCallsMaterial) {
    const material::CallsignTable table = material::loadCallsignTable(places);
    if (!table.problem.empty()) return TypedItems::refused(table.problem);
    auto calls = std::make_shared<material::CallsignGenerator>(table.blocks);
    return TypedItems{[&random, calls] { return calls->draw(random).call; }, language, 16, {}};
  }
  // Other options are clamped to the nearest list: 7 reads the third and -1 the first.
  const WordList& list = kLists[std::clamp(option, 1, 3) - 1];
  material::LoadedMaterial loaded = material::loadMaterial(list.file, places, list.code);
  if (!loaded.material) return TypedItems::refused(std::move(loaded.problem));
  auto words = std::make_shared<std::vector<std::string>>();
  size_t longest = 0;
  for (material::MaterialLine& line : loaded.material->lines) {
    // The length is taken before the text is moved away.
    longest = std::max(longest, line.text.size());
    words->push_back(std::move(line.text));
  }
  return TypedItems{
      [&random, words] { return (*words)[static_cast<size_t>(random.draw(static_cast<int>(words->size())) - 1)]; },
      list.code, longest + 8, {}, list.code == morse::kJapanese};
}

}  // namespace tambril
