/*
 * Finds a practice list in the first folder that holds it and turns its lines into upper-case
 * one-byte text. loadMaterial() runs each line through trimmed() and toPlayable() and, when a code
 * is given, sendable(). The first line that fails gives up the whole file, so a result holds
 * either at least one line or a problem to show, not both.
 */
#include "material/material_file.h"

#include <cstdlib>
#include <system_error>

#include "morse/code_table.h"
#include "text/file_bytes.h"
#include "text/kana.h"
#include "text/lines.h"
#include "text/sjis.h"

namespace tambril::material {
namespace {

namespace fs = std::filesystem;

// One line of UTF-8 as the one-byte characters the trainer plays; nullopt with the character
// that has no half-width form.
std::optional<std::string> toPlayable(std::string_view utf8, std::string& refused) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    // nextCodePoint() moves i on, so the start is kept to cut out the whole character if it is
    // refused.
    const size_t start = i;
    const char32_t c = text::nextCodePoint(utf8, i);
    // A tab becomes a blank, so fields set apart by tabs still split.
    std::optional<std::string> bytes = c == U'\t' ? std::optional<std::string>(" ") : text::halfWidthBytes(c);
    if (!bytes) {
      refused = std::string(utf8.substr(start, i - start));
      return std::nullopt;
    }
    // Half-width kana bytes lie from 0xA1 to 0xDF, outside a to z, so they pass unchanged.
    for (char& b : *bytes)
      if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    out += *bytes;
  }
  return out;
}

std::string trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return std::string(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
}

}  // namespace

fs::path userMaterialDir() {
  // An empty variable counts as unset. With HOME missing too, the folder is taken relative to the
  // current directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "tambril";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".local" / "share" / "tambril";
}

std::vector<fs::path> materialPlaces(const std::string& programDir) {
  std::vector<fs::path> places{userMaterialDir()};
  // An empty programDir is left out, as joining a name to an empty path would search the current
  // directory.
  if (!programDir.empty()) {
    places.push_back(programDir);
    places.push_back(fs::path(programDir) / ".." / "share" / "tambril");
  }
  return places;
}

// Looks up each byte by itself. Blanks are let through without a lookup, and an empty text counts
// as sendable.
bool sendable(std::string_view sjis, morse::Language code) {
  for (char c : sjis)
    if (c != ' ' && morse::elementsOf(std::string_view(&c, 1), code).empty()) return false;
  return true;
}

// `why` is appended as it stands, so it must already be Shift-JIS, while the path is converted
// here from UTF-8.
std::string lineProblem(const MaterialLines& material, int line, std::string_view why) {
  return text::sjis(material.path) + text::sjis(" の ") + std::to_string(line) + text::sjis(" 行目: ") + std::string(why);
}

LoadedMaterial loadMaterial(std::string_view name, const std::vector<fs::path>& places,
                            std::optional<morse::Language> code) {
  fs::path found;
  for (const fs::path& place : places) {
    // With an error code exists() doesn't throw on a folder it can't look into; the search goes on
    // to the next place.
    std::error_code error;
    if (fs::exists(place / name, error)) {
      found = place / name;
      break;
    }
  }
  const std::string shownName = text::sjis(name);
  if (found.empty())
    return {std::nullopt, text::sjis("練習用の一覧 ") + shownName + text::sjis(" が見つかりません。") + "\r" +
                              text::sjis(userMaterialDir().string()) + text::sjis(" に置くこともできます。")};

  MaterialLines material{found.lexically_normal().string(), {}};
  const text::FileBytes file = text::readFileBytes(found, kMaxMaterialBytes);
  const std::string shownPath = text::sjis(material.path);
  switch (file.failure) {
    case text::FileBytes::Failure::None: break;
    case text::FileBytes::Failure::TooLarge:
      // The size is written out in the message, so it has to change together with
      // kMaxMaterialBytes.
      return {std::nullopt, shownPath + text::sjis(" は 4 MB を超えているため読み込みません。")};
    default: return {std::nullopt, shownPath + text::sjis(" を読み込めませんでした。")};
  }
  if (!text::isValidUtf8(file.bytes))
    return {std::nullopt, shownPath + text::sjis(" は UTF-8 のテキストではありません。")};

  const std::vector<std::string> lines = text::splitLines(file.bytes);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string line = trimmed(lines[n]);
    if (line.empty() || line[0] == '#') continue;
    // Counts the comments and empty lines too, so a message names the line as an editor shows it.
    const int number = static_cast<int>(n) + 1;
    std::string refused;
    std::optional<std::string> playable = toPlayable(line, refused);
    if (playable && code && !sendable(*playable, *code)) {
      // sendable() only answers yes or no, so the first character that doesn't sound is looked for
      // again. It is put back into UTF-8 because the message below converts `refused` to
      // Shift-JIS, as it does for one from toPlayable().
      for (char c : *playable)
        if (c != ' ' && morse::elementsOf(std::string_view(&c, 1), *code).empty()) {
          refused = text::utf8(std::string(1, c));
          break;
        }
      playable.reset();
    }
    if (!playable)
      return {std::nullopt, lineProblem(material, number, text::sjis("「") + text::sjis(refused) +
                                                              text::sjis("」はこの符号で送れない文字です。"))};
    material.lines.push_back({number, std::move(*playable)});
  }
  if (material.lines.empty()) return {std::nullopt, shownPath + text::sjis(" には練習に使える行がありません。")};
  return {std::move(material), {}};
}

}  // namespace tambril::material
