// The practice mode menu: each item records the mode and shows its title.
#include "app/mode_menu.h"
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

void LTXT_ON(Core& c) {
  selectMode(c.s, c.host, 1, titles().sentences);
  c.host.activateMainWindow();
}

void LRDM_ON(Core& c) { selectMode(c.s, c.host, 2, titles().randomGroups); }
void LTR_ON(Core& c) { selectMode(c.s, c.host, 3, titles().letters); }
void LBK_ON(Core& c) { selectMode(c.s, c.host, 4, titles().keyLearning); }
void CHK_ON(Core& c) { selectMode(c.s, c.host, 5, titles().answering); }
void KYOUKA_ON(Core& c) { selectMode(c.s, c.host, 6, titles().reinforcement); }
void SOUGOU_ON(Core& c) { selectMode(c.s, c.host, 7, titles().course); }
void TEST_ON(Core& c) { selectMode(c.s, c.host, 9, titles().speedTest); }

}  // namespace tambril
