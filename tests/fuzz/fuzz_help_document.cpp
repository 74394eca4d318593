// The help document as the help window gets it: whatever the file holds, at most the grid's
// lines, none with a line end or a NUL in it, each one the display can convert; a missing place
// before it changes nothing, and an unusable file gives way to the next place.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "formats/help_document.h"
#include "fuzz_check.h"
#include "text/sjis.h"

using namespace tambril;
using fuzz::require;

namespace {

namespace fs = std::filesystem;

const fs::path& scratch() {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / ("tambril-fuzz-help-" + std::to_string(::getpid()));
    fs::create_directories(f);
    std::ofstream(f / "next.DOC", std::ios::binary) << "NEXT\r\n";
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path document = scratch() / "TMB.DOC";
  {
    std::ofstream out(document, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    require(static_cast<bool>(out.flush()));
  }
  const std::optional<std::vector<std::string>> lines = readHelpDocument({document});
  if (lines) {
    require(lines->size() <= kHelpGridLines);
    for (const std::string& line : *lines) {
      require(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos);
      require(text::isValidUtf8(text::utf8(line)));
    }
  }
  require(readHelpDocument({scratch() / "missing.DOC", document}) == lines);
  const std::vector<std::string> next{"NEXT"};
  require(readHelpDocument({document, scratch() / "next.DOC"}) == (lines ? *lines : next));
  return 0;
}
