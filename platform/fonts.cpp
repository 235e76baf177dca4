// Fonts by pixel height.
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
        // The windows' texts were broken by hand to fit MS Sans Serif at 11 px: the widest Help
        // line just fits the memo's 407 px, the longest About label the window. Measured at
        // 11 px, Liberation Sans comes nearest that without going over: the widest Help line
        // 404-405 px, the About labels up to 486 of 487 px. PT Sans fits both with room to
        // spare (382, 470); Nimbus Sans fits Help (405) but not About (488); the DejaVu faces
        // fit neither (Condensed: 418, 495). Where a line or label does not fit, the memo wraps
        // it and the form shrinks the label. First of all comes Windows' own scalable twin of
        // MS Sans Serif, for Windows' font databases that leave bitmap faces out (DirectWrite).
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
