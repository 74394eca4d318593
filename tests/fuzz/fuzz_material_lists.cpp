// The practices' lists as a user may write them: any bytes are either refused with a message
// naming the file, or read into lines that sound in their code; a prefix table read whole draws
// only calls of its blocks' characters.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "material/callsign_generator.h"
#include "material/material_file.h"
#include "morse/language.h"

using namespace tambril;
using fuzz::require;

namespace {

const std::filesystem::path& scratchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("tambril-fuzz-material-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(scratchDir() / "list.txt", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    require(static_cast<bool>(out.flush()));
  }
  for (std::optional<morse::Language> code : {std::optional<morse::Language>{}, std::optional{morse::kEuropean}, std::optional{morse::kJapanese}}) {
    const material::LoadedMaterial loaded = material::loadMaterial("list.txt", {scratchDir()}, code);
    require(loaded.material.has_value() != !loaded.problem.empty());
    if (!loaded.material) {
      require(loaded.problem.find("list.txt") != std::string::npos);
      continue;
    }
    for (const material::MaterialLine& line : loaded.material->lines) {
      require(!line.text.empty() && line.number >= 1);
      if (code) require(material::sendable(line.text, *code));
    }
    if (code) continue;
    const material::CallsignTable table = material::parseCallsignTable(*loaded.material);
    require(table.blocks.empty() != table.problem.empty());
    if (table.blocks.empty()) continue;
    const material::CallsignGenerator calls(table.blocks);
    morse::Random random(size);
    for (int n = 0; n < 20; ++n) require(material::sendable(calls.draw(random).call, morse::kEuropean));
  }
  return 0;
}
