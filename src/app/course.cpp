// The comprehensive course: a fixed learning order played level by level, each level cut into
// parts of 3 x level characters, always at the speed 140.
#include <cmath>

#include "app/trainer.h"
#include "formats/control_names.h"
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
              japaneseOrder = text::sjis("ﾑﾆﾙﾎﾘﾜｸﾃｺ5ﾒｼﾐﾝﾋｰﾌﾕﾈ4ﾛｱ8ｵｻﾉﾞ7ｴﾓﾇﾟｹﾁ､ﾄ2ｳｲﾊｭｮｦｽ1ﾗｾｶ9ｷｿ｣ﾀｨﾂ0ﾔﾏﾅ3ｪﾖﾍ6ﾚ?");
};

const CourseTexts& courseTexts() {
  static const CourseTexts texts;
  return texts;
}

}  // namespace

const std::string& Trainer::learningOrder(int16_t language) {
  return language == morse::kEuropean ? courseTexts().europeanOrder : courseTexts().japaneseOrder;
}

int16_t Trainer::speedToSave() const { return savedSpeedTempo.value_or(s.speedTempo); }

void Trainer::course() {
  const CourseTexts& texts = courseTexts();
  // The question is asked only when `asked`; its answer stays in dialogAnswer (0 when not asked).
  auto goOn = [this, &texts](bool asked, const std::string& question) {
    int answer = 0;
    if (asked) answer = rt.messageBox(texts.boxTitle, question, ButtonSet::YesNo, BoxIcon::Question);
    s.dialogAnswer = static_cast<float>(answer);
    return answer != kAnswerNo;
  };

  int courseStartLevel = 0;
  for (;;) {
    OFBTN();
    const std::string typedKey = rt.inputDialog(texts.levelTitle, texts.levelPrompt, texts.levelDefault);
    if (typedKey == "\x1b") {
      LTXT_ON();
      ONBTN();
      return;
    }
    const double typed = text::leadingNumber(typedKey);
    host.setText(control::kText9, typedKey + text::valueText(typed));
    // Only whole levels: a fraction would make parts and groups of fractional size.
    if (typed >= 1 && typed <= 7 && typed == std::floor(typed)) {
      courseStartLevel = static_cast<int>(typed);
      break;
    }
    host.beep();
  }
  if (courseStartLevel == kJapaneseTop && s.language == morse::kEuropean) courseStartLevel = kEuropeanTop;

  // Fixed for the whole course, whatever the menu changes meanwhile.
  const std::string& courseOrder = learningOrder(s.language);
  const int courseTopLevel = s.language == morse::kEuropean ? kEuropeanTop : kJapaneseTop;
  savedSpeedTempo = s.speedTempo;
  s.speedTempo = kCourseTempo;
  SPEED();
  const float savedSpacing = s.spacing;

  const int orderLength = static_cast<int>(courseOrder.size());
  for (int courseLevel = courseStartLevel; courseLevel <= courseTopLevel; ++courseLevel) {
    const int partSize = 3 * courseLevel;
    s.spacing = static_cast<float>(partSize);
    const int parts = (orderLength + partSize - 1) / partSize;
    for (int partStart = 1; partStart <= orderLength; partStart += partSize) {
      const int part = partStart / partSize + 1;
      host.setText(control::kText9, texts.level + text::numberText(courseLevel) + "/" +
                                        text::numberText(courseTopLevel) + texts.part + text::numberText(part) +
                                        "/" + text::numberText(parts));
      const std::string workText = courseOrder.substr(partStart - 1, partSize);
      s.practiceText = workText;
      CWMAKE();
      CWSOUND();
      if (!goOn(s.runMode == kStopAfterEachText, texts.nextPart)) break;
    }
    if (!goOn(courseLevel < courseTopLevel, texts.nextLevel)) break;
  }

  s.speedTempo = *savedSpeedTempo;
  savedSpeedTempo.reset();
  SPEED();
  s.spacing = savedSpacing;
  LTXT_ON();
  ONBTN();
}

}  // namespace tambril
