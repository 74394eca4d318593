#pragma once
// The table of prefix blocks calls are drawn from (data/material/callsign_prefixes.txt):
// one block a line, "weight prefixes digits suffix kind", such as "52 JA-JS 0-9 2-3 JA".

#include <string>
#include <vector>

#include "material/material_file.h"

namespace tambril::material {

enum class CallKind { Japanese, Dx };

struct PrefixBlock {
  int weight = 0;
  std::vector<std::string> prefixes;  // "JA-JS" spelled out: JA, JB, ..., JS
  int firstDigit = 0, lastDigit = 9;  // the call areas
  int shortestSuffix = 1, longestSuffix = 3;
  CallKind kind = CallKind::Dx;
};

struct CallsignTable {
  std::vector<PrefixBlock> blocks;
  std::string problem;  // Shift-JIS, naming the file and the line; empty when the table is whole
};

inline constexpr const char* kCallsignTableName = "callsign_prefixes.txt";

CallsignTable parseCallsignTable(const MaterialLines& material);
// The table from the first place that holds it (see loadMaterial).
CallsignTable loadCallsignTable(const std::vector<std::filesystem::path>& places);

}  // namespace tambril::material
