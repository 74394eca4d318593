/*
 * Cuts bytes into lines and hands them to a sink as runs, so that a text gives the same lines
 * however it is split into pieces. What has to outlast a piece is whether it ended in a CR and
 * whether a last Ctrl-Z is held back.
 */
#include "text/lines.h"

namespace tambril::text {

constexpr char kCtrlZ = 26;

void LineSplitter::feed(std::string_view bytes) {
  // An empty piece brings no further byte, so a held Ctrl-Z stays held.
  if (bytes.empty()) return;
  if (heldCtrlZ_) sink_.text(std::string_view(&kCtrlZ, 1));
  heldCtrlZ_ = bytes.back() == kCtrlZ;
  if (heldCtrlZ_) bytes.remove_suffix(1);

  size_t runStart = 0;  // the bytes of the current line not yet handed on
  auto flush = [&](size_t end) {
    if (end > runStart) sink_.text(bytes.substr(runStart, end - runStart));
    runStart = end + 1;
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    const bool secondHalfOfCrLf = c == '\n' && afterCr_;
    afterCr_ = c == '\r';
    if (c == '\r' || c == '\n') {
      flush(i);
      if (!secondHalfOfCrLf) sink_.lineEnd();
    } else if (c == '\0') {
      flush(i);
    }
  }
  flush(bytes.size());
  // The held Ctrl-Z came after the CR, so an LF opening the next piece ends a line of its own.
  if (heldCtrlZ_) afterCr_ = false;
}

std::vector<std::string> splitLines(std::string_view bytes) {
  struct Collect : LineSplitter::Sink {
    std::vector<std::string> lines;
    std::string line;
    void text(std::string_view b) override { line += b; }
    void lineEnd() override { lines.push_back(std::move(line)), line.clear(); }
  } collect;
  LineSplitter splitter(collect);
  splitter.feed(bytes);
  splitter.finish();
  if (!collect.line.empty()) collect.lines.push_back(std::move(collect.line));
  return collect.lines;
}

}  // namespace tambril::text
