#include "app/callsign_training.h"

#include "app/typed_practice.h"
#include "material/callsign_generator.h"
#include "text/sjis.h"

namespace tambril {

void CALLSIGN_ON(Core& c) {
  static const TypedPractice practice{.caption = text::sjis("コールサイン練習"),
                                      .status = text::sjis(" ｺｰﾙｻｲﾝ練習 "),
                                      .unit = text::sjis("コール"),
                                      .key = "callsign",
                                      .source = progress::Source::Callsign,
                                      .fields = {}};
  const material::CallsignTable table = material::loadCallsignTable(material::materialPlaces(c.options.programDir));
  if (!table.problem.empty()) {
    c.rt.messageBox(practice.caption, table.problem, ButtonSet::Ok, BoxIcon::Exclamation);
    return;
  }
  const material::CallsignGenerator generator(table.blocks);
  runTypedPractice(c, practice, [&c, &generator](const std::vector<int>&) {
    return TypedItems{.draw = [&c, &generator] { return generator.draw(c.random).call; }, .code = c.s.language};
  });
}

}  // namespace tambril
