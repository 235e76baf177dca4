// Fonts by pixel height.
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace tessel {

QFont FontOfHeight(QFont font, int pixels) {
    if (!QFontDatabase::hasFamily(font.family())) {
        font.setStyleHint(QFont::SansSerif);
        const QStringList families =
            QStringList() << font.family() << QStringLiteral("DejaVu Sans Condensed")
                          << QStringLiteral("DejaVu Sans") << QStringLiteral("Sans Serif");
        font.setFamilies(families);
    }
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

} // namespace tessel
