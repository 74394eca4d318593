#pragma once
// The lines of a text file. A line ends at CR LF, CR or LF, whatever system wrote the file;
// NUL bytes are dropped; a Ctrl-Z as the very last byte is the old end-of-file mark, no text.

#include <string>
#include <string_view>
#include <vector>

namespace tambril::text {

// For a text that arrives in pieces: `text` gets the bytes of the current line (a line may come
// in several calls), `lineEnd` each line end.
class LineSplitter {
 public:
  struct Sink {
    virtual ~Sink() = default;
    virtual void text(std::string_view bytes) = 0;
    virtual void lineEnd() = 0;
  };

  explicit LineSplitter(Sink& sink) : sink_(sink) {}
  void feed(std::string_view bytes);
  // The text has ended.
  void finish() { heldCtrlZ_ = false; }

 private:
  Sink& sink_;
  bool afterCr_ = false;    // an LF right now belongs to the CR before it
  bool heldCtrlZ_ = false;  // a Ctrl-Z is text only if more bytes follow it
};

// The lines of a whole text; a last line without a line end counts when it is not empty.
std::vector<std::string> splitLines(std::string_view bytes);

}  // namespace tambril::text
