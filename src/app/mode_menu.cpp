// The practice mode menu: each item records the mode and shows its title.
#include "app/mode_menu.h"
#include "formats/control_names.h"
#include "text/sjis.h"

namespace tambril {
namespace {

// The number in a title is only text: nothing here reads it, and the handler alone decides the
// mode.
struct ModeTitles {
  std::string sentences = text::sjis(" 1:文章 受信"), randomGroups = text::sjis(" 2:ﾗﾝﾀﾞﾑ語 受信"),
              letters = text::sjis(" 3:文字の学習"), keyLearning = text::sjis(" 4:ｷｰによる学習"),
              answering = text::sjis(" 5:ｷｰによる解答"), reinforcement = text::sjis(" 6:強化練習"),
              course = text::sjis(" 7:総合練習"), speedTest = text::sjis(" 0:速度テスト");
};

// Built at the first selection rather than during static initialisation, when statics of other
// files may not be ready, and reused from then on.
const ModeTitles& titles() {
  static const ModeTitles t;
  return t;
}

// The shared step of all the handlers. It starts and stops no run itself; it leaves the mode in
// the state for later code to read.
void selectMode(State& s, Host& host, Mode mode, const std::string& title) {
  s.practiceMode = mode;
  host.setText(control::kText1, title);
}

}  // namespace

// Unlike the other items, this one also activates the main window, once mode and title are set.
void LTXT_ON(Core& c) {
  selectMode(c.s, c.host, Mode::Sentences, titles().sentences);
  c.host.activateMainWindow();
}

void LRDM_ON(Core& c) { selectMode(c.s, c.host, Mode::RandomGroups, titles().randomGroups); }
void LTR_ON(Core& c) { selectMode(c.s, c.host, Mode::Letters, titles().letters); }
void LBK_ON(Core& c) { selectMode(c.s, c.host, Mode::KeyLearning, titles().keyLearning); }
void CHK_ON(Core& c) { selectMode(c.s, c.host, Mode::Answering, titles().answering); }
void KYOUKA_ON(Core& c) { selectMode(c.s, c.host, Mode::Reinforcement, titles().reinforcement); }
void SOUGOU_ON(Core& c) { selectMode(c.s, c.host, Mode::Course, titles().course); }
void TEST_ON(Core& c) { selectMode(c.s, c.host, Mode::SpeedTest, titles().speedTest); }

}  // namespace tambril
