#include "app/qso_practice.h"

#include "app/copy_check.h"
#include "app/playback.h"
#include "formats/control_names.h"
#include "material/qso_generator.h"
#include "app/practice_mode.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {

void QSO_ON(Core& c) {
  static const std::string caption = text::sjis("QSO文"), kindLabel = text::sjis("種類"),
                           countLabel = text::sjis("QSOの数"), status = text::sjis(" QSO文 "),
                           accuracy = text::sjis("正解率"), percent = text::sjis("％");
  static const std::vector<std::string> kinds{text::sjis("英文のラグチュー"), text::sjis("CQ WW コンテスト"),
                                              text::sjis("ALL JA コンテスト"), text::sjis("JIDX コンテスト"),
                                              text::sjis("和文のラグチュー")};
  const material::CallsignTable table = material::loadCallsignTable(material::materialPlaces(c.options.programDir));
  if (!table.problem.empty()) {
    c.rt.messageBox(caption, table.problem, ButtonSet::Ok, BoxIcon::Exclamation);
    return;
  }
  std::vector<Choice> fields{Choice::oneOf(kindLabel, 0, kinds),
                             Choice::number(countLabel, 1, 1, 10)};
  if (const std::optional<std::string> kept = c.progress.value("qso.choices")) {
    int kind = 0, count = 0;
    if (std::sscanf(kept->c_str(), "%d %d", &kind, &count) == 2 && kind >= 0 && kind < material::kQsoKinds &&
        count >= 1 && count <= 10)
      fields[0].value = kind, fields[1].value = count;
  }
  const std::optional<std::vector<int>> values = c.rt.askChoices(caption, fields);
  if (!values) return;
  c.progress.setValue("qso.choices", std::to_string((*values)[0]) + " " + std::to_string((*values)[1]));

  const material::CallsignGenerator calls(table.blocks);
  const auto kind = static_cast<material::QsoKind>((*values)[0]);
  const Mode mode = c.s.practiceMode;
  const morse::Language language = c.s.language;
  c.host.setFocus(control::kMainForm);
  for (int n = 1; n <= (*values)[1]; ++n) {
    c.host.setText(control::kText9, status + std::to_string(n) + "/" + std::to_string((*values)[1]));
    // A seed of its own from the one generator: the same start repeats the same contacts.
    const std::string sent = material::makeQso(kind, calls, static_cast<uint64_t>(c.random.rnd() * 4294967296.0));
    c.s.practiceMode = Mode::MaterialSession;
    c.s.language = static_cast<morse::Language>(material::qsoCode(kind));
    c.s.practiceText = sent;
    // Judged on what sounded, with the text hidden until the result.
    const std::optional<text::CopyCheck> check = playJudgedRun(c, progress::Source::Qso);
    c.s.practiceMode = mode;
    c.s.language = language;
    if (!check) break;
    c.host.setText(control::kText9, status + std::to_string(n) + "/" + std::to_string((*values)[1]) + "  " +
                                        accuracy + text::numberText(check->percent()) + percent);
  }
  c.s.practiceMode = mode;
  c.s.language = language;
}

}  // namespace tambril
