/*
 * Builds the text of a whole contact by filling fixed phrases with two calls and details picked at
 * random. makeQso() seeds its own random source, draws the calls and hands both to the builder of
 * the wanted kind. The word lists are constant and the source is local, so no state passes from
 * one contact to the next. The English texts are plain ASCII and go out as built, while the Wabun
 * one is put together in UTF-8 and converted at the end.
 */
#include "material/qso_generator.h"

#include <array>
#include <string_view>
#include <vector>

#include "morse/language.h"
#include "morse/random.h"
#include "text/sjis.h"

namespace tambril::material {
namespace {

template <size_t N>
std::string pick(const std::array<const char*, N>& items, morse::Random& random) {
  // draw(N) counts from 1, so one is taken off to get an index: with 8 items, 1 to 8 become 0 to
  // 7.
  return items[static_cast<size_t>(random.draw(static_cast<int>(N)) - 1)];
}

// The size of each list must match its items: a size too large would leave null pointers at the
// end, and pick() would build a string from one.
const std::array<const char*, 16> kNames{"JOHN", "BOB", "MIKE", "TOM", "DAVE", "JIM", "BILL", "KEN",
                                         "HIRO", "TAKA", "YUKI", "MASA", "PAUL", "HANS", "IVAN", "LEE"};
const std::array<const char*, 16> kCities{"TOKYO", "OSAKA", "NAGOYA", "SAPPORO", "FUKUOKA", "SENDAI",
                                          "BOSTON", "DALLAS", "SEATTLE", "BERLIN", "LONDON", "PARIS",
                                          "SYDNEY", "SEOUL", "TAIPEI", "MANILA"};
const std::array<const char*, 8> kRigs{"IC-7300", "IC-7610", "FT-991A", "FT-DX10", "TS-590", "K3", "KX2", "FT-817"};
const std::array<const char*, 8> kAntennas{"DIPOLE", "YAGI", "VERTICAL", "LOOP", "WINDOM", "INV V", "GP", "LONG WIRE"};
const std::array<const char*, 6> kWeather{"SUNNY", "FINE", "CLOUDY", "RAIN", "SNOW", "WINDY"};
const std::array<const char*, 6> kReports{"599", "579", "589", "569", "559", "449"};
const std::array<const char*, 4> kPower{"H", "M", "L", "P"};

// Wabun, in the old orthography Wabun sends (UTF-8 here, Shift-JIS in the text).
const std::array<const char*, 10> kWabunNames{"ﾀﾅｶ", "ｽｽﾞｷ", "ｻﾄｳ", "ﾀｶﾊｼ", "ﾜﾀﾅﾍﾞ",
                                              "ｲﾄｳ", "ﾔﾏﾓﾄ", "ﾅｶﾑﾗ", "ｺﾊﾞﾔｼ", "ｶﾄｳ"};
const std::array<const char*, 12> kPrefectures{"ﾎﾂｶｲﾄﾞｳ", "ﾐﾔｷﾞｹﾝ", "ﾄｳｷﾖｳﾄ", "ｶﾅｶﾞﾜｹﾝ", "ｱｲﾁｹﾝ", "ｵｵｻｶﾌ",
                                               "ｷﾖｳﾄﾌ", "ﾋﾛｼﾏｹﾝ", "ｴﾋﾒｹﾝ", "ﾌｸｵｶｹﾝ", "ﾅｶﾞﾉｹﾝ", "ｵｷﾅﾜｹﾝ"};
const std::array<const char*, 3> kGreetings{"ｵﾊﾖｳｺﾞｻﾞｲﾏｽ", "ｺﾝﾆﾁﾊ", "ｺﾝﾊﾞﾝﾊ"};
const std::array<const char*, 5> kWabunWeather{"ﾊﾚ", "ｸﾓﾘ", "ｱﾒ", "ﾕｷ", "ｶｾﾞｶﾞﾂﾖｲ"};

// Pads to two digits, as zones and prefecture numbers are sent: 7 gives "07", 14 stays "14".
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Two calls, not the same.
std::pair<std::string, std::string> twoCalls(const CallsignGenerator& calls, morse::Random& random) {
  // The second call is drawn again until it differs, so the generator must be able to make at
  // least two different calls.
  std::string a = calls.draw(random).call, b = calls.draw(random).call;
  while (b == a) b = calls.draw(random).call;
  return {a, b};
}

std::string ragChew(const std::string& a, const std::string& b, morse::Random& r) {
  // Names and reports are drawn ahead of the text because a name comes up in the overs of both
  // stations: b thanks a by nameA, and a closes with nameB. A report is named after the station
  // that receives it, so rstB is the one a sends.
  const std::string nameA = pick(kNames, r), nameB = pick(kNames, r), rstA = pick(kReports, r),
                    rstB = pick(kReports, r);
  return "CQ CQ CQ DE " + a + " " + a + " K " +                                            //
         a + " DE " + b + " " + b + " K " +                                                //
         b + " DE " + a + " GE OM TNX FER CALL UR RST " + rstB + " " + rstB + " NAME " + nameA + " " + nameA +
         " QTH " + pick(kCities, r) + " HW? " + b + " DE " + a + " K " +                   //
         a + " DE " + b + " R TNX " + nameA + " UR RST " + rstA + " NAME " + nameB + " QTH " + pick(kCities, r) +
         " RIG " + pick(kRigs, r) + " ANT " + pick(kAntennas, r) + " WX " + pick(kWeather, r) + " TEMP " +
         std::to_string(r.draw(30)) + "C " + a + " DE " + b + " K " +                      //
         b + " DE " + a + " FB " + nameB + " TNX FER QSO 73 ES GL " + b + " DE " + a + " SK";
}

// Each station sends its own zone, from 01 to 40: a gives zoneA after b has called, and b answers
// with zoneB.
std::string cqWw(const std::string& a, const std::string& b, morse::Random& r) {
  const std::string zoneA = two(r.draw(40)), zoneB = two(r.draw(40));
  return "CQ TEST " + a + " " + a + " " + b + " " + b + " 5NN " + zoneA + " TU 5NN " + zoneB + " TU " + a + " TEST";
}

// One number in ten is a three-digit one: a draw of 14 gives 100 + 14 = 114. Otherwise a draw of 1
// to 46 is moved up by one, so 1 gives "02" and 46 gives "47". The lambda is called once per
// station, so the two numbers are independent and may be equal.
std::string allJa(const std::string& a, const std::string& b, morse::Random& r) {
  // The prefecture codes of the contest: 101 to 114 for Hokkaido's districts, 02 to 47 for the rest.
  auto code = [&r] { return r.draw(10) == 1 ? std::to_string(100 + r.draw(14)) : two(1 + r.draw(46)); };
  return "CQ TEST DE " + a + " " + a + " TEST " + b + " " + b + " 599 " + code() + pick(kPower, r) + " R 599 " +
         code() + pick(kPower, r) + " TU " + a + " TEST";
}

std::string jidx(const std::string& ja, const std::string& dx, morse::Random& r) {
  // A Japanese station sends its prefecture's number, the other its CQ zone.
  return "CQ JA " + dx + " " + dx + " " + ja + " " + ja + " 5NN " + two(r.draw(40)) + " TU 5NN " + two(r.draw(50)) +
         " TU " + dx;
}

std::string wabunRagChew(const std::string& a, const std::string& b, morse::Random& r) {
  // Picked once and used in both overs, so the two stations greet each other for the same time of
  // day.
  const std::string greeting = pick(kGreetings, r);
  const std::string text =
      "CQ CQ CQ DE " + a + " " + a + " K " + a + " DE " + b + " " + b + " K " +          //
      b + " DE " + a + " ﾎﾚ " + greeting + " ｺｰﾙｱﾘｶﾞﾄｳ ｼｸﾞﾅﾙ " + pick(kReports, r) + " ﾜﾀｸｼﾉﾅﾏｴﾊ " +
      pick(kWabunNames, r) + " QTHﾊ " + pick(kPrefectures, r) + " ﾃﾝｷﾊ " + pick(kWabunWeather, r) +
      " ﾖﾛｼｸ ﾗﾀ " + b + " DE " + a + " K " +                                               //
      a + " DE " + b + " ﾎﾚ " + greeting + " ｼｸﾞﾅﾙ " + pick(kReports, r) + " ﾅﾏｴﾊ " + pick(kWabunNames, r) +
      " QTHﾊ " + pick(kPrefectures, r) + " ﾏﾀﾄﾞｳｿﾞ ﾗﾀ " + a + " DE " + b + " K " +        //
      b + " DE " + a + " ﾎﾚ ｱﾘｶﾞﾄｳ ﾏﾀｵｱｲｼﾏｼﾖｳ ｻﾖｳﾅﾗ ﾗﾀ 73 " + b + " DE " + a + " SK";
  // Converted in one go: the kana lists and phrases are all UTF-8 up to here, and a piece
  // converted earlier would be converted twice.
  return text::sjis(text);
}

}  // namespace

morse::Language qsoCode(QsoKind kind) { return kind == QsoKind::WabunRagChew ? morse::kJapanese : morse::kEuropean; }

std::string makeQso(QsoKind kind, const CallsignGenerator& calls, uint64_t seed) {
  morse::Random random(seed);
  // Drawn before the kind is looked at, so with the same generator one seed gives the same two
  // calls for every kind.
  const auto [a, b] = twoCalls(calls, random);
  switch (kind) {
    case QsoKind::RagChew: return ragChew(a, b, random);
    case QsoKind::CqWw: return cqWw(a, b, random);
    case QsoKind::AllJa: return allJa(a, b, random);
    case QsoKind::Jidx: return jidx(a, b, random);
    case QsoKind::WabunRagChew: return wabunRagChew(a, b, random);
  }
  // Reached only by a number that is no QsoKind, such as one cast from a stored value; the text is
  // then empty.
  return {};
}

}  // namespace tambril::material
