#pragma once
// Open, display and print a text file.

#include <string>

#include "app/core.h"

namespace tambril {

void OP_ON(Core& c);
// Appends a sentence file to the table; a file that cannot be read or used is told in a box and
// leaves the table as it was. True when it was appended.
bool appendSentenceFile(Core& c, const std::string& path);
void DSP_ON(Core& c);
void PRN_ON(Core& c);

}  // namespace tambril
