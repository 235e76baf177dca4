// Fonts by pixel height.
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace tessel {

namespace {

// Asking the font database costs more than the rest of a form's fonts together; a family
// cannot appear or vanish while the program runs.
bool HasFamily(const QString& family) {
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.constEnd())
        return *found;
    return known[family] = QFontDatabase::hasFamily(family);
}

} // namespace

QFont FontOfHeight(QFont font, int pixels) {
    if (!HasFamily(font.family())) {
        font.setStyleHint(QFont::SansSerif);
        const QStringList families = QStringList() << QStringLiteral("DejaVu Sans Condensed")
                                                   << QStringLiteral("DejaVu Sans")
                                                   << QStringLiteral("Sans Serif");
        font.setFamilies(families);
    }
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

} // namespace tessel
