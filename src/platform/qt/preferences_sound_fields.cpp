/*
 * Adds the speed ramp, random tone and extra word space to a table of fields, each with functions
 * that read and write a Preferences. The switches have no flag of their own: a step or gap of 0,
 * or the tone Off, is the off state. A switch therefore comes before the fields that depend on it,
 * so that values applied in this order find it already set.
 */
#include "platform/qt/preferences_sound_fields.h"

namespace tambril::qt {
namespace {

using Field = PreferenceField;
using Tone = morse::SoundOptions::RandomTone;

constexpr const char* kGroup = "練習の音";
// Turning a switch off stores 0 and forgets the number, so turning it on again starts from these:
// a step of 5 switched off and later on comes back as 2.
constexpr int kRampStepWhenOn = 2, kExtraUnitsWhenOn = 7;

Field onOff(const char* key, const char* caption, bool (*isOn)(const Preferences&), void (*turn)(Preferences&, bool)) {
  return {.kind = Field::Kind::Switch, .key = key, .caption = caption, .group = kGroup, .isOn = isOn, .turn = turn};
}

Field number(const char* key, const char* caption, double minimum, double maximum, double (*value)(const Preferences&),
             void (*setValue)(Preferences&, double), const char* switchKey) {
  return {.kind = Field::Kind::Number, .key = key, .caption = caption, .group = kGroup, .minimum = minimum,
          .maximum = maximum, .decimals = 0, .value = value, .setValue = setValue, .switchKey = switchKey};
}

bool toneVaries(const Preferences& p) { return p.sound.randomTone != Tone::Off; }

}  // namespace

void appendSoundFields(std::vector<PreferenceField>& fields) {
  // Turning on what is already on keeps the step: 5 stays 5, while 0 becomes 2.
  fields.push_back(onOff(
      "speedRamp", "練習中に速度を上げていく(&T)", [](const Preferences& p) { return p.sound.rampStepWpm > 0; },
      [](Preferences& p, bool on) { p.sound.rampStepWpm = on ? (p.sound.rampStepWpm > 0 ? p.sound.rampStepWpm : kRampStepWhenOn) : 0; }));
  // While the ramp is off this shows 2 instead of the stored 0, which lies below the field's
  // minimum of 1.
  fields.push_back(number(
      "speedRampStepWpm", "上げる速度 (WPM)(&Y)", 1, 10,
      [](const Preferences& p) { return static_cast<double>(p.sound.rampStepWpm > 0 ? p.sound.rampStepWpm : kRampStepWhenOn); },
      [](Preferences& p, double v) {
        // A step above 0 is what makes the ramp on, so storing one while it is off would switch it
        // on.
        if (p.sound.rampStepWpm > 0) p.sound.rampStepWpm = static_cast<int>(v);
      },
      "speedRamp"));
  // The interval says nothing about on or off, so it is stored either way and outlives switching
  // the ramp off.
  fields.push_back(number(
      "speedRampEveryWords", "上げる間隔 (語)(&Z)", 1, 50,
      [](const Preferences& p) { return static_cast<double>(p.sound.rampEveryWords); },
      [](Preferences& p, double v) { p.sound.rampEveryWords = static_cast<int>(v); }, "speedRamp"));

  fields.push_back(onOff("randomTone", "音の高さを変える(&1)", toneVaries, [](Preferences& p, bool on) {
    p.sound.randomTone = on ? (toneVaries(p) ? p.sound.randomTone : Tone::PerGroup) : Tone::Off;
  }));
  fields.push_back(onOff(
      "randomToneOncePerRun", "音の高さは実行ごとに変える (オフ: グループごと)(&2)",
      [](const Preferences& p) { return p.sound.randomTone == Tone::PerRun; },
      [](Preferences& p, bool on) {
        // Ignored while the tone is Off, or this field would turn it on. With both switches on,
        // the first gives PerGroup and this one then makes it PerRun.
        if (toneVaries(p)) p.sound.randomTone = on ? Tone::PerRun : Tone::PerGroup;
      }));
  fields.push_back(number(
      "randomToneLowHz", "音の高さの下限 (Hz)(&3)", 200, 1500,
      [](const Preferences& p) { return static_cast<double>(p.sound.toneLowHz); },
      [](Preferences& p, double v) { p.sound.toneLowHz = static_cast<int>(v); }, "randomTone"));
  fields.push_back(number(
      "randomToneHighHz", "音の高さの上限 (Hz)(&4)", 200, 1500,
      [](const Preferences& p) { return static_cast<double>(p.sound.toneHighHz); },
      [](Preferences& p, double v) { p.sound.toneHighHz = static_cast<int>(v); }, "randomTone"));

  fields.push_back(onOff(
      "extraWordSpace", "語の間だけを広げる(&5)", [](const Preferences& p) { return p.sound.extraWordUnits > 0; },
      [](Preferences& p, bool on) {
        p.sound.extraWordUnits = on ? (p.sound.extraWordUnits > 0 ? p.sound.extraWordUnits : kExtraUnitsWhenOn) : 0;
      }));
  fields.push_back(number(
      "extraWordUnits", "語の間に足す長さ (短点の数)(&6)", 1, 50,
      [](const Preferences& p) { return static_cast<double>(p.sound.extraWordUnits > 0 ? p.sound.extraWordUnits : kExtraUnitsWhenOn); },
      [](Preferences& p, double v) {
        // As with the ramp step, a length is dropped while the switch is off, since any length
        // above 0 means on.
        if (p.sound.extraWordUnits > 0) p.sound.extraWordUnits = static_cast<int>(v);
      },
      "extraWordSpace"));
}

}  // namespace tambril::qt
