/*
 * Loads the call signs first and, unless they report a problem, hands them to the shared typed
 * practice with its captions and progress source.
 */
#include "app/callsign_training.h"

#include "app/material_items.h"
#include "app/typed_practice.h"
#include "text/sjis.h"

namespace tambril {

void CALLSIGN_ON(Core& c) {
  static const TypedPractice practice{.caption = text::sjis("コールサイン練習"),
                                      .status = text::sjis(" ｺｰﾙｻｲﾝ練習 "),
                                      .unit = text::sjis("コール"),
                                      .key = "callsign",
                                      .source = progress::Source::Callsign,
                                      .fields = {}};
  // A table that cannot be read stops the practice before its dialog.
  TypedItems calls = materialItems(c, kCallsMaterial);
  if (!calls.problem.empty()) {
    c.rt.messageBox(practice.caption, calls.problem, ButtonSet::Ok, BoxIcon::Exclamation);
    return;
  }
  // The practice has no fields, so the chosen values are ignored. The lambda refers to the local
  // `calls`, which lives until runTypedPractice returns.
  runTypedPractice(c, practice, [&calls](const std::vector<int>&) { return calls; });
}

}  // namespace tambril
