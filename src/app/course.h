#pragma once
// The comprehensive course.

#include <cstdint>
#include <string>

#include "app/core.h"

namespace tambril {

void course(Core& c);
// The speed para.ini keeps: the user's own while the course plays at its fixed speed.
int16_t speedToSave(const Core& c);
// The course's learning order of a language (1 European, 2 Japanese).
const std::string& learningOrder(morse::Language language);

}  // namespace tambril
