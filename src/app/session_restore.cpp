#include "app/session_restore.h"

#include <cstdio>


#include "app/file_commands.h"
#include "app/settings_handlers.h"
#include "text/sjis.h"

namespace tambril {
namespace {

bool within(int16_t value, int16_t lowest, int16_t highest) { return value >= lowest && value <= highest; }

}  // namespace

Session currentSession(const Core& c) {
  return {.language = c.s.language,
          .runMode = c.s.runMode,
          .letterRatio = c.s.letterRatio,
          .digitRatio = c.s.digitRatio,
          .symbolRatio = c.s.symbolRatio,
          .spacing = static_cast<int16_t>(c.savedSpacing.value_or(c.s.spacing)),
          .font = c.chosenFont,
          .sentenceFile = c.lastSentenceFile};
}

void restoreSession(Core& c) {
  if (!c.preferences.rememberSession || !c.options.sessionKeeper) return;
  const SessionKeeper::Loaded loaded = c.options.sessionKeeper->load();
  if (!loaded.problem.empty())
    c.rt.messageBox(c.s.appTitle, text::sjis(loaded.problem), ButtonSet::Ok, BoxIcon::Exclamation);
  if (!loaded.session) return;
  const Session& kept = *loaded.session;
  // A value out of its range keeps the start's own.
  if (kept.language == morse::kJapanese) JAP_ON(c);
  if (kept.runMode == kStopAfterEachText) MAN_ON(c);
  if (within(kept.letterRatio, 0, 10)) LEX_ON(c, kept.letterRatio);
  if (within(kept.digitRatio, 0, 10)) NUX_ON(c, kept.digitRatio);
  if (within(kept.symbolRatio, 0, 10)) SYX_ON(c, kept.symbolRatio);
  if (within(kept.spacing, 0, 10)) SP_ON(c, kept.spacing);
  if (kept.font && !kept.font->face.empty() && kept.font->pointSize > 0) {
    c.host.setBigTextFont(*kept.font);
    c.chosenFont = kept.font;
  }
  if (!kept.sentenceFile.empty()) appendSentenceFile(c, kept.sentenceFile);
}

void keepSession(Core& c) {
  if (!c.preferences.rememberSession || !c.options.sessionKeeper) return;
  if (c.options.sessionKeeper->save(currentSession(c))) return;
  std::fputs("tambril: the session could not be kept\n", stderr);
  // Told in the window while it is there (a quit); once it is closed the host shows no box.
  c.host.messageBox(c.s.appTitle, text::sjis("今回の状態を保存できませんでした。次の起動では今回の状態に戻りません。"),
                    ButtonSet::Ok, BoxIcon::Exclamation);
}

}  // namespace tambril
