#include "progress/answers_csv.h"

#include <ctime>

#include "morse/language.h"
#include "morse/timing.h"
#include "text/sjis.h"

namespace tambril::progress {
namespace {

// RFC 4180: a field with a comma, quote or line break is quoted, its quotes doubled.
std::string field(const std::string& v) {
  if (v.find_first_of(",\"\r\n") == std::string::npos) return v;
  std::string out = "\"";
  for (char ch : v) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return out + "\"";
}

std::string localTime(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

const char* sourceName(Source s) {
  switch (s) {
    case Source::Answering: return "answering";
    case Source::CopyCheck: return "copy";
    case Source::Koch: return "koch";
    case Source::Callsign: return "callsign";
    case Source::Words: return "words";
    case Source::Qso: return "qso";
    case Source::HeadCopy: return "headcopy";
    case Source::Instant: return "instant";
  }
  return "?";
}

const char* verdictName(Verdict v) {
  switch (v) {
    case Verdict::Right: return "right";
    case Verdict::Wrong: return "wrong";
    case Verdict::Missed: return "missed";
    case Verdict::Extra: return "extra";
  }
  return "?";
}

// One decimal, a point whatever the locale: a tempo is tenths of a WPM.
std::string wpm(int tempo) { return std::to_string(tempo / 10) + "." + std::to_string(tempo % 10); }

// The speed box's 字/分 and the PARIS WPM of the characters, and the WPM the gaps made of the
// whole (the same without an effective speed).
std::string speeds(const Answer& a) {
  const int effective = a.effectiveTempo > 0 && a.effectiveTempo < a.speedTempo ? a.effectiveTempo : a.speedTempo;
  return std::to_string(morse::speedCpmFor(a.speedTempo)) + ',' + wpm(a.speedTempo) + ',' + wpm(effective);
}

}  // namespace

// The byte-order mark lets a spreadsheet read the kana as UTF-8.
std::string answersCsvHeader() {
  return "\xEF\xBB\xBFtime,code,speed_cpm,speed_wpm,effective_wpm,source,sent,answered,verdict\r\n";
}

void appendCsvLine(std::string& out, const Answer& a) {
  out += localTime(a.time) + ',' + (a.code == morse::kJapanese ? "wabun" : "international") + ',' +
         speeds(a) + ',' + sourceName(a.source) + ',' + field(text::utf8(a.sent)) + ',' +
         field(text::utf8(a.answered)) + ',' + verdictName(a.verdict) + "\r\n";
}

std::string answersCsv(const std::vector<Answer>& answers) {
  std::string out = answersCsvHeader();
  for (const Answer& a : answers) appendCsvLine(out, a);
  return out;
}

}  // namespace tambril::progress
