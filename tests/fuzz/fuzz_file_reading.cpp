// The file-reading layer on real files: the size cap, the whole file or nothing, the pieces that
// add up to the file, and the trainer's loading of a sentence file and of para.ini.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "formats/parameter_storage.h"
#include "formats/sentence_encoding.h"
#include "fuzz_check.h"
#include "text/file_bytes.h"

using namespace tambril;
using fuzz::require;

namespace {

const std::filesystem::path& scratchFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tambril-fuzz-" + std::to_string(::getpid()) + ".txt");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path& file = scratchFile();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    require(static_cast<bool>(out.flush()));
  }
  // A limit below, at and above the file's size.
  const size_t limit = size ? data[0] % (size + 2) : 0;
  const text::FileBytes read = text::readFileBytes(file, limit);
  if (size > limit) {
    require(read.failure == text::FileBytes::Failure::TooLarge && read.bytes.empty());
  } else {
    require(read.failure == text::FileBytes::Failure::None && read.bytes == bytes);
  }

  std::string pieces;
  require(text::readPieces(file, [&](std::string_view p) { pieces += p; }) == 0);
  require(pieces == bytes);

  const LoadedText loaded = loadTextFile(file, text::TextUse::Sounded, limit);
  require(!loaded.unreadable);
  require(loaded.sjis.has_value() != !loaded.refusal.empty());
  if (size > limit) require(!loaded.sjis);

  const StoredParameters stored = readStoredParameters(file);
  require(stored.outcome == StoredParameters::Read);
  require(stored.bytes == (size <= kParameterFileLimit ? bytes : std::string_view()));
  return 0;
}
