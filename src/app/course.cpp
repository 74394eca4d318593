// The comprehensive course: a fixed learning order played level by level, each level cut into
// parts of 3 x level characters, always at the speed 140.
#include <cmath>

#include "app/course.h"
#include "app/mode_menu.h"
#include "app/playback.h"
#include "app/run_control.h"
#include "app/speed_tone.h"
#include "app/text_setup.h"
#include "formats/control_names.h"
#include "morse/koch.h"
#include "morse/language.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
namespace {

constexpr int16_t kCourseTempo = 140;
constexpr int kEuropeanTop = 6, kJapaneseTop = 7;

struct CourseTexts {
  std::string levelTitle = text::sjis("練習レベル"),
              levelPrompt = text::sjis("始める練習レベル(1～7)を入力してください"), levelDefault = "1",
              boxTitle = text::sjis("総合練習"), nextPart = text::sjis("次のパートに進みますか？"),
              nextLevel = text::sjis("次のレベルに進みますか？"), level = text::sjis(" レベル :"),
              part = text::sjis("    パート :");
  std::string europeanOrder = "ETA2IMNS8OD1RCU9KP5BGW4LQ0H6FY7ZV3XJ?/,",
              japaneseOrder = std::string(morse::kWabunLearningOrder);
};

const CourseTexts& courseTexts() {
  static const CourseTexts texts;
  return texts;
}

}  // namespace

// The reference points into a function static, so it stays good for the rest of the run; course
// holds on to it throughout.
const std::string& learningOrder(morse::Language language) {
  return language == morse::kEuropean ? courseTexts().europeanOrder : courseTexts().japaneseOrder;
}

// While the course plays, s.speedTempo is the course's 140, so the user's own speed comes from
// savedSpeedTempo; otherwise that is empty and the current speed is the user's.
int16_t speedToSave(const Core& c) { return c.savedSpeedTempo.value_or(c.s.speedTempo); }

void course(Core& c) {
  const CourseTexts& texts = courseTexts();
  // The question is asked only when `asked`; its answer stays in dialogAnswer (0 when not asked).
  auto goOn = [&c, &texts](bool asked, const std::string& question) {
    int answer = 0;
    if (asked) answer = c.rt.messageBox(texts.boxTitle, question, ButtonSet::YesNo, BoxIcon::Question);
    c.s.dialogAnswer = static_cast<float>(answer);
    return answer != kAnswerNo;
  };

  int courseStartLevel = 0;
  for (;;) {
    OFBTN(c);
    const std::string typedKey = c.rt.inputDialog(texts.levelTitle, texts.levelPrompt, texts.levelDefault);
    // Leaving here needs no restoring, as speed and spacing are not changed until a level is
    // accepted.
    if (typedKey == "\x1b") {
      LTXT_ON(c);
      ONBTN(c);
      return;
    }
    const double typed = text::leadingNumber(typedKey);
    c.host.setText(control::kText9, typedKey + text::valueText(typed));
    // Only whole levels: a fraction would make parts and groups of fractional size.
    if (typed >= 1 && typed <= 7 && typed == std::floor(typed)) {
      courseStartLevel = static_cast<int>(typed);
      break;
    }
    c.host.beep();
  }
  // European code has one level fewer: a typed 7 starts at 6, where the level loop would otherwise
  // not run at all.
  if (courseStartLevel == kJapaneseTop && c.s.language == morse::kEuropean) courseStartLevel = kEuropeanTop;

  // Fixed for the whole course, whatever the menu changes meanwhile.
  const std::string& courseOrder = learningOrder(c.s.language);
  const int courseTopLevel = c.s.language == morse::kEuropean ? kEuropeanTop : kJapaneseTop;
  // Saved before the course tempo overwrites it; SPEED comes after the change so that it works
  // from the new value.
  c.savedSpeedTempo = c.s.speedTempo;
  c.s.speedTempo = kCourseTempo;
  SPEED(c);
  c.savedSpacing = c.s.spacing;

  const int orderLength = static_cast<int>(courseOrder.size());
  for (int courseLevel = courseStartLevel; courseLevel <= courseTopLevel; ++courseLevel) {
    const int partSize = 3 * courseLevel;
    // The spacing follows the part size, so it changes with each level and the user's value has to
    // be saved above.
    c.s.spacing = static_cast<float>(partSize);
    // Rounds up so that a short last part counts. The European order has 39 characters: at level 4
    // a part has 12, giving (39 + 11) / 12 = 4 parts, the last with 3 characters.
    const int parts = (orderLength + partSize - 1) / partSize;
    for (int partStart = 1; partStart <= orderLength; partStart += partSize) {
      // partStart counts from 1, and whole division drops that 1: at level 4 the starts 1, 13, 25
      // and 37 give parts 1 to 4.
      const int part = partStart / partSize + 1;
      c.host.setText(control::kText9, texts.level + text::numberText(courseLevel) + "/" +
                                          text::numberText(courseTopLevel) + texts.part + text::numberText(part) + "/" +
                                          text::numberText(parts));
      const std::string workText = courseOrder.substr(partStart - 1, partSize);
      c.s.practiceText = workText;
      CWMAKE(c);
      CWSOUND(c);
      // No skips only the rest of this level; the question about the next level still follows.
      if (!goOn(c.s.runMode == kStopAfterEachText, texts.nextPart)) break;
    }
    // After the top level nothing is asked, and the loop ends by its own condition.
    if (!goOn(courseLevel < courseTopLevel, texts.nextLevel)) break;
  }

  // Both ways out of the level loop, No or the last level done, come through here. The saved
  // values are emptied once restored, so speedToSave reads the current speed again.
  c.s.speedTempo = *c.savedSpeedTempo;
  c.savedSpeedTempo.reset();
  SPEED(c);
  c.s.spacing = *c.savedSpacing;
  c.savedSpacing.reset();
  LTXT_ON(c);
  ONBTN(c);
}

}  // namespace tambril
