/*
 * Turns the prefix list into the weighted blocks that calls are drawn from. loadCallsignTable()
 * has loadMaterial() find and convert the file, then parseCallsignTable() splits each line into
 * five fields and checks them. The first line that fails empties the blocks and sets the problem,
 * so a caller never gets half a table.
 */
#include "material/callsign_table.h"

#include <charconv>
#include <sstream>

#include "text/sjis.h"

namespace tambril::material {
namespace {

bool isCallCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// "2-3" or "9": a range of whole numbers within [low, high].
bool parseRange(const std::string& field, int low, int high, int& first, int& last) {
  // Without a dash both ends are the same text, so "9" reads as 9 to 9. A leading dash leaves the
  // first number empty, which is refused.
  const size_t dash = field.find('-');
  const std::string a = field.substr(0, dash), b = dash == std::string::npos ? a : field.substr(dash + 1);
  auto number = [](const std::string& s, int& out) {
    // from_chars() stops at the first character it can't use, so the end is compared too: "3x" is
    // refused.
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size() && !s.empty();
  };
  return number(a, first) && number(b, last) && low <= first && first <= last && last <= high;
}

// "K,W,N,AA-AK": every prefix, or empty when one is malformed.
std::vector<std::string> parsePrefixes(const std::string& field) {
  std::vector<std::string> out;
  std::stringstream items(field);
  for (std::string item; std::getline(items, item, ',');) {
    const size_t dash = item.find('-');
    const std::string from = item.substr(0, dash), to = dash == std::string::npos ? from : item.substr(dash + 1);
    // The two ends may differ in their last character only: "AA-AK" is a range, "AA-BK" is not.
    const bool wellFormed = !from.empty() && from.size() <= 3 && from.size() == to.size() &&
                            from.substr(0, from.size() - 1) == to.substr(0, to.size() - 1) && from.back() <= to.back();
    if (!wellFormed) return {};
    for (char c : from + to)
      if (!isCallCharacter(c)) return {};
    // Steps through the character codes, so the signs between '9' and 'A' are passed over: "8-B"
    // gives 8, 9, A and B.
    for (char last = from.back(); last <= to.back(); ++last) {
      if (!isCallCharacter(last)) continue;
      out.push_back(from.substr(0, from.size() - 1) + last);
    }
  }
  return out;
}

}  // namespace

CallsignTable parseCallsignTable(const MaterialLines& material) {
  CallsignTable table;
  for (const MaterialLine& line : material.lines) {
    std::stringstream fields(line.text);
    std::string weight, prefixes, digits, suffix, kind, extra;
    // A missing field stays empty and fails its check below; a sixth one lands in extra and is
    // refused.
    fields >> weight >> prefixes >> digits >> suffix >> kind >> extra;
    PrefixBlock block;
    int unused = 0;
    // The weight is a single number, so "5-9", which parseRange() would take, is refused for its
    // dash.
    const bool ok = parseRange(weight, 1, 100000, block.weight, unused) && weight.find('-') == std::string::npos &&
                    !(block.prefixes = parsePrefixes(prefixes)).empty() &&
                    parseRange(digits, 0, 9, block.firstDigit, block.lastDigit) &&
                    parseRange(suffix, 1, 4, block.shortestSuffix, block.longestSuffix) &&
                    (kind == "JA" || kind == "DX") && extra.empty();
    if (!ok) {
      table.blocks.clear();
      table.problem = lineProblem(material, line.number,
                                  text::sjis("「重み 接頭辞 数字 サフィックスの長さ 種類」(例: 52 JA-JS 0-9 2-3 JA) "
                                             "の形ではありません。"));
      return table;
    }
    block.kind = kind == "JA" ? CallKind::Japanese : CallKind::Dx;
    table.blocks.push_back(std::move(block));
  }
  return table;
}

CallsignTable loadCallsignTable(const std::vector<std::filesystem::path>& places) {
  LoadedMaterial loaded = loadMaterial(kCallsignTableName, places, std::nullopt);
  if (!loaded.material) return {{}, std::move(loaded.problem)};
  return parseCallsignTable(*loaded.material);
}

}  // namespace tambril::material
