/*
 * Sounds one drawn item at a time, leaves a pause for recall, then shows the item or reads a typed
 * line and judges it. The dialog's fields are known by position only, so fieldsOf,
 * keptHeadCopyChoices and HEADCOPY_ON must agree on their order. A run that is stopped leaves the
 * loop by break, so ONBTN still follows OFBTN.
 */
#include "app/head_copy.h"

#include "app/material_items.h"
#include "app/practice_keys.h"
#include "app/run_control.h"
#include "app/typed_practice.h"
#include "formats/control_names.h"
#include "text/copy_alignment.h"
#include "text/sjis.h"

namespace tambril {
namespace {

struct HeadCopyTexts {
  std::string caption = text::sjis("ヘッドコピー"), materialLabel = text::sjis("素材"),
              pause = text::sjis("思い出す間 (秒)"), typed = text::sjis("入力して判定する"),
              count = text::sjis("個数"), status = text::sjis(" ﾍｯﾄﾞｺﾋﾟｰ "), right = text::sjis("○ "),
              wrong = text::sjis("× "), shown = text::sjis("→ "), typedWas = text::sjis("  入力: "),
              among = text::sjis("個中"), copied = text::sjis("正解"), prompt = text::sjis("  ");
};

// Keeping and reading back the choices must use this same key, or the dialog would not find what
// was stored.
constexpr const char* kKey = "headcopy";

// Material, pause, typed, count, with the values last chosen.
std::vector<Choice> fieldsOf(const Core& c) {
  static const HeadCopyTexts t;
  // Index 0 is the material, 1 the pause, 2 the toggle, 3 the count; a field inserted before the
  // end shifts the indexes used below and the meaning of values already kept.
  std::vector<Choice> fields{Choice::oneOf(t.materialLabel, 1, materialNames()), Choice::number(t.pause, 3, 1, 10),
                             Choice::toggle(t.typed, 0), Choice::number(t.count, 20, 1, 200)};
  applyKeptChoices(c, kKey, fields);
  return fields;
}

}  // namespace

HeadCopyChoices keptHeadCopyChoices(const Core& c) {
  const std::vector<Choice> fields = fieldsOf(c);
  return {fields[0].value, fields[1].value};
}

void HEADCOPY_ON(Core& c) {
  static const HeadCopyTexts t;
  const std::optional<std::vector<int>> values = c.rt.askChoices(t.caption, fieldsOf(c));
  if (!values) return;
  // Kept before the material is checked, so a choice refused below is still offered the next time.
  keepChoices(c, kKey, *values);
  const int pauseSeconds = (*values)[1], count = (*values)[3];
  const bool typed = (*values)[2] != 0;
  TypedItems items = materialItems(c, (*values)[0]);
  if (!items.problem.empty()) {
    c.rt.messageBox(t.caption, items.problem, ButtonSet::Ok, BoxIcon::Exclamation);
    return;
  }

  ItemSound sound(c);
  OFBTN(c);
  c.host.setFocus(control::kMainForm);
  int right = 0, done = 0;
  // A break skips the increment, so done counts finished items only: stopped during the fifth of
  // 20, it stays 4 and no score is shown.
  for (; done < count; ++done) {
    const std::string item = items.draw();
    sound.nextItem();
    c.host.setText(control::kText9, t.status + std::to_string(done + 1) + "/" + std::to_string(count));
    // The last word or verdict stays while the next word sounds, and goes as its recall begins.
    if (!playItem(c, item, std::chrono::seconds(pauseSeconds), [&c] { c.host.setText(control::kText10, " "); })) break;
    if (!typed) {
      c.host.setText(control::kText10, t.shown + item);
      continue;
    }
    const std::optional<std::string> copy = readTypedLine(c, t.prompt, items.longest, items.romaji(c));
    if (!copy) break;
    const text::CopyCheck check = text::alignCopy(item, *copy);
    // The item is right only as a whole: with five characters judged and four right it counts as
    // wrong. recordCopy gets both texts either way.
    const bool isRight = check.judged() == check.right;
    right += isRight;
    recordCopy(c, progress::Source::HeadCopy, items.code, item, *copy, c.s.speedTempo);
    c.host.setText(control::kText10, (isRight ? t.right + item : t.wrong + item + t.typedWas + *copy));
  }
  ONBTN(c);
  // Without typing nothing was judged, and a run cut short has no score out of count.
  if (typed && done == count)
    c.rt.messageBox(t.caption, std::to_string(count) + t.among + std::to_string(right) + t.copied, ButtonSet::Ok,
                    BoxIcon::Information);
  c.host.setText(control::kText9, " ");
}

}  // namespace tambril
