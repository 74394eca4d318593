#include "ui/sentence_encoding.h"

#include <cstdio>
#include <memory>

#include "text/kana.h"
#include "text/sjis.h"

namespace tambril {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Control bytes no text file holds. NUL (dropped by the sentence reader), Tab, LF, CR and the
// old end-of-file mark Ctrl-Z are at home in text.
bool hasForeignControls(std::string_view bytes) {
  for (unsigned char b : bytes) {
    if (b == 0x7F) return true;
    if (b < 0x20 && b != 0x00 && b != '\t' && b != '\n' && b != '\r' && b != 0x1A) return true;
  }
  return false;
}

bool isTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Every lead byte has its trail byte. Lone bytes CP932 leaves unassigned (0x80, 0xA0,
// 0xFD..0xFF) pass: old files hold them and the sentence reader has rules for them.
bool isShiftJisShaped(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (!text::isSjisLeadByte(bytes[i])) continue;
    if (i + 1 >= bytes.size() || !isTrailByte(static_cast<unsigned char>(bytes[i + 1]))) return false;
    ++i;
  }
  return true;
}

// Characters with no half-width form, through CP932; one "?" for each it cannot represent.
void appendThroughCp932(std::string& out, std::string_view run) {
  if (run.empty()) return;
  if (auto converted = text::utf8ToSjis(run)) {
    out += *converted;
    return;
  }
  for (size_t i = 0; i < run.size();) {
    const size_t start = i;
    text::nextCodePoint(run, i);
    out += text::utf8ToSjis(run.substr(start, i - start)).value_or("?");
  }
}

// Valid UTF-8 without its byte-order mark, as Shift-JIS.
std::string utf8ToSjisText(std::string_view utf8, bool halfWidth) {
  std::string out;
  out.reserve(utf8.size());
  size_t runStart = 0;  // start of the pending characters that go through CP932
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    const char32_t c = text::nextCodePoint(utf8, i);
    std::optional<std::string> own;
    if (c == '\n' && (start == 0 || utf8[start - 1] != '\r')) own = "\r";  // a Unix line end
    else if (c < 0x80) own = std::string(1, static_cast<char>(c));
    else if (halfWidth) own = text::halfWidthBytes(c);
    if (!own) continue;
    appendThroughCp932(out, utf8.substr(runStart, start - runStart));
    out += *own;
    runStart = i;
  }
  appendThroughCp932(out, utf8.substr(runStart));
  return out;
}

std::optional<std::string> toSjis(std::string_view bytes, bool halfWidth) {
  switch (detectEncoding(bytes)) {
    case FileEncoding::ShiftJis: return std::string(bytes);
    case FileEncoding::Utf8:
      if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
      return utf8ToSjisText(bytes, halfWidth);
    case FileEncoding::Utf16:
    case FileEncoding::NotText: break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> readFileBytes(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  // stdio tells a read error from the end of the file; a stream iterator would not.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[8192];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) bytes.append(buffer, got);
  if (std::ferror(in.get())) return std::nullopt;
  return bytes;
}

FileEncoding detectEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return FileEncoding::Utf16;
  if (hasForeignControls(bytes)) return FileEncoding::NotText;
  if (bytes.starts_with(kUtf8Bom)) return text::isValidUtf8(bytes) ? FileEncoding::Utf8 : FileEncoding::NotText;
  if (text::isAscii(bytes)) return FileEncoding::ShiftJis;
  if (text::isValidUtf8(bytes)) return FileEncoding::Utf8;
  if (isShiftJisShaped(bytes)) return FileEncoding::ShiftJis;
  return FileEncoding::NotText;
}

std::optional<std::string> sentenceFileToSjis(std::string_view bytes) { return toSjis(bytes, true); }

std::optional<std::string> documentToSjis(std::string_view bytes) { return toSjis(bytes, false); }

}  // namespace tambril
