// The practice mode menu: each item records the mode and shows its title.
#include "app/trainer.h"
#include "text/sjis.h"

namespace tambril {
namespace {

struct ModeTitles {
  std::string sentences = text::sjis(" 1:文章 受信"), randomGroups = text::sjis(" 2:ﾗﾝﾀﾞﾑ語 受信"),
              letters = text::sjis(" 3:文字の学習"), keyLearning = text::sjis(" 4:ｷｰによる学習"),
              answering = text::sjis(" 5:ｷｰによる解答"), reinforcement = text::sjis(" 6:強化練習"),
              course = text::sjis(" 7:総合練習"), speedTest = text::sjis(" 0:速度テスト");
};

const ModeTitles& titles() {
  static const ModeTitles t;
  return t;
}

}  // namespace

void Trainer::LTXT_ON() {
  s.practiceMode = 1;
  host.setText("Text1", titles().sentences);
  host.activateMainWindow();
}

void Trainer::LRDM_ON() {
  s.practiceMode = 2;
  host.setText("Text1", titles().randomGroups);
}

void Trainer::LTR_ON() {
  s.practiceMode = 3;
  host.setText("Text1", titles().letters);
}

void Trainer::LBK_ON() {
  s.practiceMode = 4;
  host.setText("Text1", titles().keyLearning);
}

void Trainer::CHK_ON() {
  s.practiceMode = 5;
  host.setText("Text1", titles().answering);
}

void Trainer::KYOUKA_ON() {
  s.practiceMode = 6;
  host.setText("Text1", titles().reinforcement);
}

void Trainer::SOUGOU_ON() {
  s.practiceMode = 7;
  host.setText("Text1", titles().course);
}

void Trainer::TEST_ON() {
  s.practiceMode = 9;
  host.setText("Text1", titles().speedTest);
}

}  // namespace tambril
