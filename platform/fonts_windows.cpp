// Fonts by pixel height from Windows' faces.
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <map>

namespace tessel {

namespace {

// Asking the font database costs more than the rest of a form's fonts together; a family
// cannot appear or vanish while the program runs. The forms ask about a family or two: a
// std::map holds them as well as a hash would (GCC 12's link-time optimiser also takes
// QHash's growth for an allocation of SIZE_MAX bytes and warns).
bool HasFamily(const QString& family) {
    static std::map<QString, bool> known;
    const auto found = known.find(family);
    if (found != known.end())
        return found->second;
    return known.emplace(family, QFontDatabase::hasFamily(family)).first->second;
}

} // namespace

QFont FontOfHeight(QFont font, int pixels) {
    if (!HasFamily(font.family())) {
        // The windows' texts were broken by hand to fit MS Sans Serif at 11 px. First comes
        // Windows' own scalable twin of it, for Windows' font databases that leave bitmap faces
        // out (DirectWrite); then the faces nearest it in width, as on Linux
        // (fonts_fontconfig.cpp). Where a line or label does not fit, the memo wraps it and the
        // form shrinks the label.
        font.setStyleHint(QFont::SansSerif);
        font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("PT Sans"), QStringLiteral("Nimbus Sans"),
                          QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("Sans Serif")});
    }
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

} // namespace tessel
