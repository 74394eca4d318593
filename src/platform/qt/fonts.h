#pragma once
// Fonts of the layout and of the core's font choices, with stand-ins for the Windows faces so
// that Japanese text always finds its glyphs.

#include <QFont>
#include <QStringList>

#include "app/host.h"
#include "formats/window_layout.h"

namespace tambril::qt {

// The face first, then the faces that stand in for it on this desktop.
QStringList familiesFor(const QString& face, bool fixedPitch);
// The desktop's user-interface font, with Japanese fallbacks.
QFont uiFont();
QFont fontFor(const layout::FontDesc& desc);
QFont fontFor(const FontChoice& choice);
FontChoice choiceOf(const QFont& font);

}  // namespace tambril::qt
