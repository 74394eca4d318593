/*
 * Passes on the current tone and band before opening the sound.
 */
#include "app/run_sound.h"

namespace tambril {

void openRunSound(Core& c) {
  c.sound.setRunSound({c.preferences.tone, c.preferences.band});
  c.sound.openSound();
}

}  // namespace tambril
