// Fonts by character height in pixels, falling back to a sans-serif face with Cyrillic.
#pragma once

#include <QFont>

namespace tessel {

// The font with its size given as a character height in pixels. A face this system lacks
// ("MS Sans Serif") is replaced by the nearest in width that still fits the windows' texts:
// on Windows its scalable twin Microsoft Sans Serif, elsewhere Liberation Sans, then the next
// nearest faces installed, then any sans-serif.
QFont FontOfHeight(QFont font, int pixels);

} // namespace tessel
