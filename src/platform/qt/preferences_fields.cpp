/*
 * Builds the table that ties settings in Preferences to their rows in the settings dialog. Small
 * factory functions fill a PreferenceField with plain function pointers that read and write one
 * setting, converting between the stored unit and the shown one. makeFields lines the rows up, and
 * preferenceFields hands out the finished list. The order carries meaning: a switch stands before
 * the numbers that name it in switchKey, because turning it on creates the value their setters
 * then fill in, and the setters here do nothing while it is off.
 */
#include "platform/qt/preferences_fields.h"

#include <cmath>
#include <type_traits>
#include <vector>

#include "morse/effective_speed.h"
#include "morse/timing.h"
#include "morse/tone_shape.h"
#include "platform/qt/preferences_sound_fields.h"

namespace tambril::qt {
namespace {

using Field = PreferenceField;
using Band = morse::BandSettings;

constexpr const char* kSpeed = "速度";
constexpr const char* kSound = kSoundGroup;
constexpr const char* kBand = "受信状態";
constexpr const char* kCopy = "照合";
constexpr const char* kInput = "入力";
constexpr const char* kBehaviour = "動作";
constexpr const char* kKoch = "Koch法";

// The speeds the speed box takes, in 字/分.
constexpr double kSlowestCpm = morse::kTypedCpmAbove + 1, kFastestCpm = morse::kTypedCpmBelow - 1;
// What a setting gets when it is turned on without a value of its own yet.
constexpr int kEffectiveTempoWhenOn = 84;  // 60 字/分
constexpr double kSnrWhenOn = 10;

// The member is a template argument so that the lambdas capture nothing; only then do they convert
// to the plain function pointers a field stores.
template <bool Preferences::*member>
Field flag(const char* key, const char* caption, const char* group) {
  return {.kind = Field::Kind::Switch, .key = key, .caption = caption, .group = group,
          .isOn = [](const Preferences& p) { return p.*member; },
          .turn = [](Preferences& p, bool on) { p.*member = on; }};
}

// For switches whose state is not a bool directly in Preferences: it may sit in a nested struct,
// or follow from a tempo above 0 or an optional that has a value.
Field onOff(const char* key, const char* caption, const char* group, bool (*isOn)(const Preferences&),
            void (*turn)(Preferences&, bool)) {
  return {.kind = Field::Kind::Switch, .key = key, .caption = caption, .group = group, .isOn = isOn, .turn = turn};
}

Field number(const char* key, const char* caption, const char* group, double minimum, double maximum, int decimals,
             double (*value)(const Preferences&), void (*setValue)(Preferences&, double),
             const char* switchKey = nullptr) {
  return {.kind = Field::Kind::Number, .key = key, .caption = caption, .group = group, .minimum = minimum,
          .maximum = maximum, .decimals = decimals, .value = value, .setValue = setValue, .switchKey = switchKey};
}

// A value of one of the band's optional conditions: shown with the condition's defaults while it
// is off, and kept only while it is on.
template <auto condition, auto member>
Field bandValue(const char* key, const char* caption, double minimum, double maximum, int decimals,
                const char* switchKey) {
  using Condition = typename std::remove_reference_t<decltype(Band{}.*condition)>::value_type;
  return number(
      key, caption, kBand, minimum, maximum, decimals,
      [](const Preferences& p) { return (p.band.*condition).value_or(Condition{}).*member; },
      [](Preferences& p, double v) {
        // After the switch row has run, an empty optional means the condition is off. The value is
        // then dropped; creating the condition here would let a greyed box turn it on again.
        if (auto& on = p.band.*condition) (*on).*member = v;
      },
      switchKey);
}

// The speed goes through a tempo first because a tempo is what gets stored, so the note gives the
// WPM of the stored setting rather than of the typed number.
QString wordsPerMinuteNote(double cpm) {
  return QStringLiteral("約 %1 WPM").arg(morse::wordsPerMinute(morse::tempoForCpm(cpm)), 0, 'f', 1);
}

// A speed of the course: its minimum stands for tempo 0, "as elsewhere".
template <int KochSettings::*member>
Field kochSpeed(const char* key, const char* caption, const char* minimumText) {
  // The range starts one below the slowest real speed to make room for tempo 0. The getter shows 0
  // at that place, and the setter turns anything below kSlowestCpm back into 0, so opening the
  // dialog and pressing OK keeps a 0.
  Field f = number(
      key, caption, kKoch, kSlowestCpm - 1, kFastestCpm, 0,
      [](const Preferences& p) {
        const int tempo = p.koch.*member;
        return tempo > 0 ? static_cast<double>(morse::speedCpmFor(tempo)) : kSlowestCpm - 1;
      },
      [](Preferences& p, double cpm) { p.koch.*member = cpm < kSlowestCpm ? 0 : morse::tempoForCpm(cpm); });
  f.minimumText = minimumText;
  // At the minimum the box shows words instead of a speed, so there is no WPM figure to give.
  f.note = [](double cpm) { return cpm < kSlowestCpm ? QString() : wordsPerMinuteNote(cpm); };
  return f;
}

void addKochFields(std::vector<Field>& fields) {
  fields.push_back(number(
      "kochGroups", "1回の組数(&6)", kKoch, 1, 500, 0, [](const Preferences& p) { return double(p.koch.groups); },
      [](Preferences& p, double v) { p.koch.groups = static_cast<int>(v); }));
  Field minutes = number(
      "kochMinutes", "1回の長さ (分)(&Y)", kKoch, 0, 60, 0, [](const Preferences& p) { return double(p.koch.minutes); },
      [](Preferences& p, double v) { p.koch.minutes = static_cast<int>(v); });
  // Stored as a plain 0, this means that the number of groups decides the length. The group length
  // below uses 0 in the same way, for random lengths from 2 to 7.
  minutes.minimumText = "組数で決める";
  fields.push_back(minutes);
  Field length = number(
      "kochGroupLength", "組の文字数(&Z)", kKoch, 0, 9, 0,
      [](const Preferences& p) { return double(p.koch.groupLength); },
      [](Preferences& p, double v) { p.koch.groupLength = static_cast<int>(v); });
  length.minimumText = "ランダム (2～7)";
  fields.push_back(length);
  fields.push_back(kochSpeed<&KochSettings::tempo>("kochCpm", "文字の速度 約(字/分)(&1)", "いつもの速度"));
  fields.push_back(kochSpeed<&KochSettings::effectiveTempo>("kochEffectiveCpm", "実効速度 約(字/分)(&2)", "設定の実効速度"));
  fields.push_back(onOff(
      "kochProsigns", "欧文に略符号 = AR KN SK (= + ( $) を加える(&3)", kKoch,
      [](const Preferences& p) { return p.koch.prosigns; }, [](Preferences& p, bool on) { p.koch.prosigns = on; }));
}

std::vector<Field> makeFields() {
  std::vector<Field> fields;
  // There is no separate bool: a tempo above 0 means on. Turning it on keeps such a tempo and
  // otherwise stores 84; turning it off stores 0, so the former tempo is not kept in Preferences.
  fields.push_back(onOff(
      "effectiveSpeed", "実効速度で文字と語の間を広げる(&F)", kSpeed,
      [](const Preferences& p) { return p.effectiveTempo > 0; },
      [](Preferences& p, bool on) { p.effectiveTempo = on ? (p.effectiveTempo > 0 ? p.effectiveTempo : kEffectiveTempoWhenOn) : 0; }));
  Field effective = number(
      "effectiveCpm", "実効速度 約(字/分)(&E)", kSpeed, kSlowestCpm, kFastestCpm, 0,
      [](const Preferences& p) {
        // While the switch is off, the greyed box shows the speed of the tempo that turning it on
        // would store.
        return static_cast<double>(morse::speedCpmFor(p.effectiveTempo > 0 ? p.effectiveTempo : kEffectiveTempoWhenOn));
      },
      [](Preferences& p, double cpm) {
        // Without this check the greyed box's speed would be stored as well and would switch the
        // effective speed back on.
        if (p.effectiveTempo > 0) p.effectiveTempo = morse::tempoForCpm(cpm);
      },
      "effectiveSpeed");
  effective.note = wordsPerMinuteNote;
  fields.push_back(effective);

  fields.push_back(flag<&Preferences::speedInWpm>("speedInWpm", "速度の欄を WPM (PARIS) で表示する(&4)", kSpeed));
  fields.push_back(flag<&Preferences::wideSpeedRange>("wideSpeedRange", "速度の範囲を 5～60 WPM に広げる(&5)", kSpeed));

  // The tone stores an amplitude, while the box shows loudness: 80 in the box is stored as
  // amplitudeForLoudness(0.8). Reading converts back and rounds to a whole per cent, the box's
  // precision.
  fields.push_back(number(
      "volumePercent", "音量 (%)(&V)", kSound, 0, 100, 0,
      [](const Preferences& p) { return std::round(morse::loudnessForAmplitude(p.tone.volume) * 100); },
      [](Preferences& p, double percent) { p.tone.volume = morse::amplitudeForLoudness(percent / 100); }));
  // Stored in seconds and shown in ms to one decimal: 0.0052 s becomes 52 after the multiplication
  // and rounding, then 5.2, and 5.2 / 1000 is stored again. The limits are in seconds too, hence
  // their factor of 1000.
  fields.push_back(number(
      "riseMs", "立ち上がり時間 (ms)(&R)", kSound, morse::ToneShape::kShortestRise * 1000,
      morse::ToneShape::kLongestRise * 1000, 1,
      [](const Preferences& p) { return std::round(p.tone.riseSeconds * 10000) / 10; },
      [](Preferences& p, double ms) { p.tone.riseSeconds = ms / 1000; }));

  fields.push_back(flag<&Preferences::copyCheck>("copyCheck", "受信後に照合(&K)", kCopy));
  fields.push_back(flag<&Preferences::typeAlong>("typeAlong", "受信中に打った文字を写しにする(&T)", kCopy));
  fields.push_back(flag<&Preferences::hideTextWhilePlaying>("hideTextWhilePlaying", "再生中は文字を隠す(&H)", kCopy));
  fields.push_back(flag<&Preferences::keepTextAfterRun>("keepTextAfterRun", "再生後も文字を残す(&X)", kCopy));

  fields.push_back(flag<&Preferences::romajiKana>("romajiKana", "かなをローマ字でも入力できる(&J)", kInput));

  fields.push_back(flag<&Preferences::saveParametersOnClose>(
      "saveParametersOnClose", "閉じるボタンでウィンドウを閉じるときも para.ini に保存する(&S)", kBehaviour));
  fields.push_back(flag<&Preferences::rememberSession>(
      "rememberSession", "言語・モード・比率・間隔・フォント・文章ファイルを次回も使う(&U)", kBehaviour));
  fields.push_back(flag<&Preferences::escapeStopsRun>("escapeStopsRun", "Esc キーで実行を止める(&C)", kBehaviour));
  fields.push_back(flag<&Preferences::speedTestRates>(
      "speedTestRates", "速度テストの結果に WPM と字/分を添える(&W)", kBehaviour));
  addKochFields(fields);
  // The noise is on when a ratio is present. If it was off and the user ticks it and enters 15,
  // this row first stores 10, then the next row finds a value and replaces it with 15.
  fields.push_back(onOff(
      "noise", "雑音(&N)", kBand, [](const Preferences& p) { return p.band.snrDb.has_value(); },
      [](Preferences& p, bool on) { p.band.snrDb = on ? p.band.snrDb.value_or(kSnrWhenOn) : std::optional<double>(); }));
  fields.push_back(number(
      "snrDb", "S/N 比 (dB)(&B)", kBand, -20, 40, 1,
      [](const Preferences& p) { return p.band.snrDb.value_or(kSnrWhenOn); },
      [](Preferences& p, double db) {
        if (p.band.snrDb) p.band.snrDb = db;
      },
      "noise"));

  fields.push_back(onOff(
      "fading", "フェージング (QSB)(&Q)", kBand, [](const Preferences& p) { return p.band.fading.has_value(); },
      [](Preferences& p, bool on) {
        // A fading already set passes through value_or unchanged; only an absent one starts from
        // the defaults of Band::Fading.
        p.band.fading = on ? p.band.fading.value_or(Band::Fading{}) : std::optional<Band::Fading>();
      }));
  fields.push_back(bandValue<&Band::fading, &Band::Fading::depthPercent>(
      "fadingDepthPercent", "フェージングの深さ (%)(&D)", 0, 100, 0, "fading"));
  fields.push_back(bandValue<&Band::fading, &Band::Fading::rateHz>(
      "fadingRateHz", "フェージングの速さ (回/秒)(&A)", 0.01, 5, 2, "fading"));

  fields.push_back(onOff(
      "secondStation", "混信 (QRM)(&M)", kBand, [](const Preferences& p) { return p.band.secondStation.has_value(); },
      [](Preferences& p, bool on) {
        p.band.secondStation =
            on ? p.band.secondStation.value_or(Band::SecondStation{}) : std::optional<Band::SecondStation>();
      }));
  fields.push_back(bandValue<&Band::secondStation, &Band::SecondStation::offsetHz>(
      "secondStationOffsetHz", "混信局の音の高さの差 (Hz)(&O)", -1000, 1000, 0, "secondStation"));
  // The minimum stands for "the practice's own speed" (tempo 0).
  Field qrmSpeed = number(
      "secondStationCpm", "混信局の速度 約(字/分)(&P)", kBand, kSlowestCpm - 1, kFastestCpm, 0,
      [](const Preferences& p) {
        const int tempo = p.band.secondStation.value_or(Band::SecondStation{}).tempo;
        return tempo > 0 ? static_cast<double>(morse::speedCpmFor(tempo)) : kSlowestCpm - 1;
      },
      [](Preferences& p, double cpm) {
        // A box left at its minimum holds kSlowestCpm - 1, which is below kSlowestCpm and so
        // becomes tempo 0. With no second station nothing is written.
        if (p.band.secondStation) p.band.secondStation->tempo = cpm < kSlowestCpm ? 0 : morse::tempoForCpm(cpm);
      },
      "secondStation");
  qrmSpeed.minimumText = "練習と同じ";
  fields.push_back(qrmSpeed);
  fields.push_back(bandValue<&Band::secondStation, &Band::SecondStation::levelDb>(
      "secondStationLevelDb", "混信局の強さ (dB)(&L)", -30, 10, 0, "secondStation"));

  fields.push_back(onOff(
      "staticCrashes", "空電 (QRN)(&I)", kBand, [](const Preferences& p) { return p.band.staticCrashes; },
      [](Preferences& p, bool on) { p.band.staticCrashes = on; }));
  // The limit is 2^31 - 1. A double holds whole numbers of that size exactly, so a seed within the
  // range passes through the box unchanged.
  fields.push_back(number(
      "seed", "受信状態の乱数の種(&G)", kBand, 0, 2147483647, 0,
      [](const Preferences& p) { return static_cast<double>(p.band.seed); },
      [](Preferences& p, double v) { p.band.seed = static_cast<uint64_t>(v); }));

  appendSoundFields(fields);
  return fields;
}

}  // namespace

std::span<const PreferenceField> preferenceFields() {
  // Built on the first call and kept until the program ends, so the returned span stays valid and
  // later calls see the same rows in the same order, which lets callers match rows by index.
  static const std::vector<Field> fields = makeFields();
  return fields;
}

}  // namespace tambril::qt
