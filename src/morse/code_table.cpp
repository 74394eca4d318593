/*
 * Turns one-byte characters into dots and dashes, and those into timed tone and silence notes. A
 * lookup goes through a 256-slot table built once from the entry list, except for parentheses,
 * whose code depends on the language. The note builder adds the gaps, so consecutive characters
 * can be joined without further spacing. The start and end signals are given as characters to be
 * passed through the same path.
 */
#include "morse/code_table.h"

#include <array>

#include "morse/language.h"

namespace tambril::morse {
namespace {

// The byte is unsigned so that the katakana codes from 0xA6 up can index the table directly.
struct Entry {
  unsigned char byte;
  const char* code;
};

// Both codes are always active; only the parentheses depend on the language.
constexpr Entry kEntries[] = {
    // Latin letters
    {'A', ".-"}, {'B', "-..."}, {'C', "-.-."}, {'D', "-.."}, {'E', "."}, {'F', "..-."},
    {'G', "--."}, {'H', "...."}, {'I', ".."}, {'J', ".---"}, {'K', "-.-"}, {'L', ".-.."},
    {'M', "--"}, {'N', "-."}, {'O', "---"}, {'P', ".--."}, {'Q', "--.-"}, {'R', ".-."},
    {'S', "..."}, {'T', "-"}, {'U', "..-"}, {'V', "...-"}, {'W', ".--"}, {'X', "-..-"},
    {'Y', "-.--"}, {'Z', "--.."},
    // Digits
    {'1', ".----"}, {'2', "..---"}, {'3', "...--"}, {'4', "....-"}, {'5', "....."},
    {'6', "-...."}, {'7', "--..."}, {'8', "---.."}, {'9', "----."}, {'0', "-----"},
    // Punctuation and the procedure signs
    {'?', "..--.."}, {'+', ".-.-."}, {'-', "-....-"}, {'.', ".-.-.-"}, {',', "--..--"},
    {'/', "-..-."}, {'=', "-...-"}, {'#', "-..---"}, {'$', "...-."},
    // Half-width katakana, in the order of the iroha (0xA8 ｨ stands for ヰ, 0xAA ｪ for ヱ)
    {0xB2, ".-"}, {0xDB, ".-.-"}, {0xCA, "-..."}, {0xC6, "-.-."},
    {0xCE, "-.."}, {0xCD, "."}, {0xC4, "..-.."}, {0xC1, "..-."},
    {0xD8, "--."}, {0xC7, "...."}, {0xD9, "-.--."}, {0xA6, ".---"},
    {0xDC, "-.-"}, {0xB6, ".-.."}, {0xD6, "--"}, {0xC0, "-."},
    {0xDA, "---"}, {0xBF, "---."}, {0xC2, ".--."}, {0xC8, "--.-"},
    {0xC5, ".-."}, {0xD7, "..."}, {0xD1, "-"}, {0xB3, "..-"},
    {0xA8, ".-..-"}, {0xC9, "..--"}, {0xB5, ".-..."}, {0xB8, "...-"},
    {0xD4, ".--"}, {0xCF, "-..-"}, {0xB9, "-.--"}, {0xCC, "--.."},
    {0xBA, "----"}, {0xB4, "-.---"}, {0xC3, ".-.--"}, {0xB1, "--.--"},
    {0xBB, "-.-.-"}, {0xB7, "-.-.."}, {0xD5, "-..--"}, {0xD2, "-...-"},
    {0xD0, "..-.-"}, {0xBC, "--.-."}, {0xAA, ".--.."}, {0xCB, "--..-"},
    {0xD3, "-..-."}, {0xBE, ".---."}, {0xBD, "---.-"}, {0xDD, ".-.-."},
    // Japanese signs: voiced and semi-voiced marks, long vowel, comma, closing bracket
    {0xDE, ".."}, {0xDF, "..--."}, {0xB0, ".--.-"}, {0xA4, ".-.-.-"}, {0xA3, ".-.-.."},
};

// Built on the first call and shared afterwards. Bytes without an entry stay null, which callers
// must check; if a byte were listed twice, the later entry would win.
const std::array<const char*, 256>& codesByByte() {
  static const std::array<const char*, 256> table = [] {
    std::array<const char*, 256> t{};
    for (const Entry& e : kEntries) t[e.byte] = e.code;
    return t;
  }();
  return table;
}

// Expects only a parenthesis: whatever is not '(' is taken as ')'. The same "-.--.-" closes in
// European and opens in Japanese.
const char* parenthesis(char c, Language language) {
  if (language == kEuropean) return c == '(' ? "-.--." : "-.--.-";
  if (language == kJapanese) return c == '(' ? "-.--.-" : ".-..-.";
  return nullptr;
}

// Each element brings one unit of silence, and the last note adds two, making the three-unit
// character gap. For ".-" that is 1+1+3+1+2 = 8 units.
void appendCharacter(std::vector<NoteSpec>& notes, std::string_view elements, int toneNote) {
  for (char e : elements) {
    notes.push_back({toneNote, e == '.' ? 30 : 10});
    notes.push_back({0, 30});
  }
  notes.push_back({0, 15});
}

}  // namespace

std::string elementsOf(std::string_view character, Language language) {
  if (character.size() != 1) return {};
  char c = character[0];
  // Without the cast, a katakana byte would be a negative index where char is signed.
  const char* code = (c == '(' || c == ')') ? parenthesis(c, language)
                                            : codesByByte()[static_cast<unsigned char>(c)];
  return code ? std::string(code) : std::string();
}

std::vector<NoteSpec> notesFor(std::string_view character, Language language, int toneNote) {
  std::vector<NoteSpec> notes;
  if (character == "@") {
    // The preamble HR HR: 2 units between the groups, 6 after, on top of each R's own 3.
    const std::string h = elementsOf("H", language), r = elementsOf("R", language);
    for (int group = 0; group < 2; ++group) {
      appendCharacter(notes, h, toneNote);
      appendCharacter(notes, r, toneNote);
      notes.push_back({0, 15});
    }
    notes.push_back({0, 15});
    notes.push_back({0, 15});
    return notes;
  }
  // Four units, which complete a seven-unit word space after the preceding character's three.
  if (character == " ") return {{0, 15}, {0, 15}};
  std::string elements = elementsOf(character, language);
  // An unknown character must add no gap either: stretchAfter takes an empty result to mean that
  // nothing sounds.
  if (!elements.empty()) appendCharacter(notes, elements, toneNote);
  return notes;
}

std::vector<std::string> startSignal(Language language) {
  return {"@", " ", language == kJapanese ? "#" : "=", " "};
}

// 0xDD is a single katakana byte in the table, keyed ".-.-." just like '+'.
std::string endSignal(Language language) { return language == kJapanese ? "$" : "\xDD"; }

}  // namespace tambril::morse
