// Fonts by character height in pixels, falling back to a sans-serif face with Cyrillic.
#pragma once

#include <QFont>

namespace tessel {

// The font with its size given as a character height in pixels. Faces this system lacks
// ("MS Sans Serif") are replaced by Microsoft Sans Serif where that exists (Windows), then by
// Liberation Sans, the Debian face nearest to them in width that still fits the windows' texts,
// then by the next nearest faces, then by any sans-serif.
QFont FontOfHeight(QFont font, int pixels);

} // namespace tessel
