/*
 * Draws the items of one further practice into a PracticeExport: the texts, the gap between them,
 * the render settings and a generator state for each text. One generator serves the items first,
 * then the session's single tone, then the tones of each text, so a given seed repeats the whole
 * export and a changed order of draws changes it. Material that fails to load returns early with
 * its problem, before `saveable` is set.
 */
#include "app/material_export.h"

#include <algorithm>
#include <random>

#include "app/head_copy.h"
#include "app/instant_recognition.h"
#include "app/material_items.h"
#include "app/practice_mode.h"
#include "app/qso_practice.h"
#include "app/word_practice.h"
#include "material/qso_generator.h"
#include "material/recognition_timer.h"
#include "morse/sound_options.h"

namespace tambril {

PracticeExport makeMaterialExport(const Core& c, MaterialPractice practice, int count, std::optional<uint64_t> seed,
                                  int sampleRate) {
  State copy = c.s;
  // The caller's seed wins over the one in the options; a random one is taken when neither is
  // given.
  morse::Random random(seed ? *seed : c.options.seed ? *c.options.seed : std::random_device{}());
  // Each item alone, as the practices play theirs: no signals, no pause inside.
  copy.practiceMode = Mode::MaterialSession;
  PracticeExport out;
  out.practiceMode = copy.practiceMode;
  const int items = std::clamp(count, 0, kMostExportedTexts);
  switch (practice) {
    case MaterialPractice::Callsigns:
    case MaterialPractice::Words:
    case MaterialPractice::HeadCopy: {
      const int material = practice == MaterialPractice::Callsigns ? kCallsMaterial
                           : practice == MaterialPractice::Words   ? keptWordMaterial(c)
                                                                   : keptHeadCopyChoices(c).material;
      // The items hold a reference to `random`, so each draw here advances the generator used
      // further down.
      TypedItems drawn = materialItems(c.options.programDir, copy.language, random, material);
      if (!drawn.problem.empty()) {
        out.problem = std::move(drawn.problem);
        return out;
      }
      for (int n = 0; n < items; ++n) out.texts.push_back(drawn.draw());
      if (practice == MaterialPractice::HeadCopy) out.between = std::chrono::seconds(keptHeadCopyChoices(c).pauseSeconds);
      break;
    }
    case MaterialPractice::Qso: {
      const material::CallsignTable table =
          material::loadCallsignTable(material::materialPlaces(c.options.programDir));
      if (!table.problem.empty()) {
        out.problem = table.problem;
        return out;
      }
      const material::CallsignGenerator calls(table.blocks);
      const material::QsoKind kind = keptQsoKind(c);
      // The kind of contact decides the code, whatever the state had. It must be set before the
      // render settings are made from the copy.
      copy.language = material::qsoCode(kind);
      for (int n = 0; n < items; ++n)
        out.texts.push_back(material::makeQso(kind, calls, static_cast<uint64_t>(random.rnd() * 4294967296.0)));
      break;
    }
    case MaterialPractice::Instant: {
      const std::string set = recognitionCharacters(copy);
      // The draw counts from 1, so with 5 characters a draw of 5 takes `set[4]`.
      for (int n = 0; n < items; ++n)
        out.texts.emplace_back(1, set[static_cast<size_t>(random.draw(static_cast<int>(set.size())) - 1)]);
      out.between = material::RecognitionTimer::kStart;
      break;
    }
  }
  out.saveable = true;
  out.settings = renderSettingsOf(c.preferences, copy, sampleRate);
  // A practice of single items keeps one drawn tone for the session; a QSO is one run.
  morse::SoundOptions& sound = out.settings.sound;
  // The tone is settled once here and PerRun switched off, since each text is rendered as a run of
  // its own and would otherwise draw a new tone.
  if (practice != MaterialPractice::Qso && sound.randomTone == morse::SoundOptions::RandomTone::PerRun) {
    out.settings.toneNote = morse::randomToneNote(sound, random);
    sound.randomTone = morse::SoundOptions::RandomTone::Off;
  }
  for (const std::string& text : out.texts) {
    out.draws.push_back(random);
    drawTones(out.settings, text, random);
  }
  return out;
}

}  // namespace tambril
