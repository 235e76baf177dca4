// Fonts by pixel height in a browser, which lends a page none of its own: the faces built in.
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace tessel {

namespace {

// The windows' texts were broken by hand to fit MS Sans Serif at 11 px, and Liberation Sans
// comes nearest that without going over, as on Linux (fonts_fontconfig.cpp): it is built in,
// plain and bold, and registered the first time a form asks for a face. Qt's own fallback face
// (DejaVu Sans) is wider: Help's lines would wrap in it.
QString BuiltInFace() {
    QString family;
    for (const char* file :
         {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !families.isEmpty())
            family = families.first();
    }
    return family;
}

} // namespace

QFont FontOfHeight(QFont font, int pixels) {
    static const QString face = BuiltInFace();
    if (!face.isEmpty() && face != font.family()) {
        font.setStyleHint(QFont::SansSerif);
        font.setFamilies({face});
    }
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

} // namespace tessel
