/*
 * Plays a chosen number of generated contacts, each judged after it has sounded. QSO_ON loads the
 * callsign table, asks for kind and count and keeps them for the next dialog. For each contact it
 * then puts a mode, language and text of its own into the shared state for playJudgedRun, and puts
 * mode and language back afterwards. keptQsoKind reads the same kept choices, so it agrees with
 * what the dialog will offer.
 */
#include "app/qso_practice.h"

#include "app/copy_check.h"
#include "app/playback.h"
#include "app/typed_practice.h"
#include "formats/control_names.h"
#include "material/qso_generator.h"
#include "app/practice_mode.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {

namespace {

constexpr const char* kKey = "qso";

// Kind and count, with the values last chosen.
std::vector<Choice> fieldsOf(const Core& c) {
  // The chosen value is cast straight to QsoKind, so these names must stay in the order of that
  // enum.
  static const std::vector<std::string> kinds{text::sjis("英文のラグチュー"), text::sjis("CQ WW コンテスト"),
                                              text::sjis("ALL JA コンテスト"), text::sjis("JIDX コンテスト"),
                                              text::sjis("和文のラグチュー")};
  // Position matters: field 0 is read as the kind and field 1 as the count.
  std::vector<Choice> fields{Choice::oneOf(text::sjis("種類"), 0, kinds), Choice::number(text::sjis("QSOの数"), 1, 1, 10)};
  applyKeptChoices(c, kKey, fields);
  return fields;
}

}  // namespace

material::QsoKind keptQsoKind(const Core& c) { return static_cast<material::QsoKind>(fieldsOf(c)[0].value); }

void QSO_ON(Core& c) {
  static const std::string caption = text::sjis("QSO文"), status = text::sjis(" QSO文 "),
                           accuracy = text::sjis("正解率"), percent = text::sjis("％");
  const material::CallsignTable table = material::loadCallsignTable(material::materialPlaces(c.options.programDir));
  // A problem with the table ends the command before anything is asked, kept or played.
  if (!table.problem.empty()) {
    c.rt.messageBox(caption, table.problem, ButtonSet::Ok, BoxIcon::Exclamation);
    return;
  }
  const std::optional<std::vector<int>> values = c.rt.askChoices(caption, fieldsOf(c));
  if (!values) return;
  keepChoices(c, kKey, *values);

  const material::CallsignGenerator calls(table.blocks);
  const auto kind = static_cast<material::QsoKind>((*values)[0]);
  // Copied once before the loop, since each contact overwrites both in the shared state.
  const Mode mode = c.s.practiceMode;
  const morse::Language language = c.s.language;
  c.host.setFocus(control::kMainForm);
  for (int n = 1; n <= (*values)[1]; ++n) {
    c.host.setText(control::kText9, status + std::to_string(n) + "/" + std::to_string((*values)[1]));
    // A seed of its own from the one generator: the same start repeats the same contacts.
    const std::string sent = material::makeQso(kind, calls, static_cast<uint64_t>(c.random.rnd() * 4294967296.0));
    c.s.practiceMode = Mode::MaterialSession;
    c.s.language = material::qsoCode(kind);
    c.s.practiceText = sent;
    // Judged on what sounded, with the text hidden until the result.
    const std::optional<text::CopyCheck> check = playJudgedRun(c, progress::Source::Qso);
    // Put back before the result is looked at, so leaving the loop early cannot leave the material
    // mode set. The practice text is not put back here.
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
