// The practice mode menu: each item records the mode and shows its title.
#include "app/trainer.h"
#include "formats/control_names.h"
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

void selectMode(State& s, Host& host, int16_t mode, const std::string& title) {
  s.practiceMode = mode;
  host.setText(control::kText1, title);
}

}  // namespace

void Trainer::LTXT_ON() {
  selectMode(s, host, 1, titles().sentences);
  host.activateMainWindow();
}

void Trainer::LRDM_ON() { selectMode(s, host, 2, titles().randomGroups); }
void Trainer::LTR_ON() { selectMode(s, host, 3, titles().letters); }
void Trainer::LBK_ON() { selectMode(s, host, 4, titles().keyLearning); }
void Trainer::CHK_ON() { selectMode(s, host, 5, titles().answering); }
void Trainer::KYOUKA_ON() { selectMode(s, host, 6, titles().reinforcement); }
void Trainer::SOUGOU_ON() { selectMode(s, host, 7, titles().course); }
void Trainer::TEST_ON() { selectMode(s, host, 9, titles().speedTest); }

}  // namespace tambril
