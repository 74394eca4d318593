#pragma once
// QSO texts ("QSO文"): whole generated contacts of the chosen kind, played one after the other as
// a reception run plays its text, each then copied and checked.

#include "app/core.h"

namespace tambril {

void QSO_ON(Core& c);

}  // namespace tambril
