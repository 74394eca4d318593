#pragma once
// QSO texts ("QSO文"): whole generated contacts of the chosen kind, played one after the other as
// a reception run plays its text, each then copied and checked.

#include "app/core.h"
#include "material/qso_generator.h"

namespace tambril {

void QSO_ON(Core& c);

// The kind last chosen in its dialog.
material::QsoKind keptQsoKind(const Core& c);

}  // namespace tambril
