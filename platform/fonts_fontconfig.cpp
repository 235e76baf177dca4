// Fonts by pixel height from the faces fontconfig knows (Linux and the other Unix systems).
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <map>

namespace tessel {

namespace {

// The windows' texts were broken by hand to fit MS Sans Serif at 11 px. Liberation Sans comes
// nearest that without going over, PT Sans fits with room to spare, Nimbus Sans fits Help but
// not the widest About label, and the DejaVu faces fit neither: a Help line that does not fit
// wraps, a label that does not fit is shrunk by its form.
const char* const StandIns[] = {"Liberation Sans", "PT Sans", "Nimbus Sans",
                                "DejaVu Sans Condensed", "DejaVu Sans"};

// The family itself where it is installed, else the first stand-in installed, else none. One
// family, not a list of them: for every face it loads Qt would look up the fallbacks of each
// family in a list, through fontconfig, which costs more than loading the face. A character
// the face lacks still comes from fontconfig's fallbacks. Families cannot appear or vanish
// while the program runs; the forms ask about a family or two.
QString FaceFor(const QString& family) {
    static std::map<QString, QString> known;
    if (const auto found = known.find(family); found != known.end())
        return found->second;
    // The names as installed: the font database's list, not a fontconfig query per name.
    static const QStringList installed = QFontDatabase::families();
    QString face;
    if (installed.contains(family, Qt::CaseInsensitive))
        face = family;
    for (const char* standIn : StandIns)
        if (face.isEmpty() && installed.contains(QLatin1String(standIn)))
            face = QLatin1String(standIn);
    return known.emplace(family, face).first->second;
}

} // namespace

QFont FontOfHeight(QFont font, int pixels) {
    const QString face = FaceFor(font.family());
    if (face != font.family()) {
        font.setStyleHint(QFont::SansSerif);
        font.setFamilies({face.isEmpty() ? QStringLiteral("Sans Serif") : face});
    }
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

} // namespace tessel
