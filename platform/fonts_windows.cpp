// Fonts by pixel height from Windows' faces that can write Russian.
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <map>

namespace tessel {

namespace {

// Whether the system has the family with Cyrillic letters: a face without them (Wine's own MS
// Sans Serif, that of a Windows for another script) would draw every Russian text in whatever
// face the font engine falls back to, a letter at a time. Asking the font database costs more
// than the rest of a form's fonts together; a family cannot appear or vanish while the program
// runs. The forms ask about a few families: a std::map holds them as well as a hash would
// (GCC 12's link-time optimiser also takes QHash's growth for an allocation of SIZE_MAX bytes
// and warns).
bool WritesRussian(const QString& family) {
    static std::map<QString, bool> known;
    const auto found = known.find(family);
    if (found != known.end())
        return found->second;
    const bool writes = QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic);
    return known.emplace(family, writes).first->second;
}

} // namespace

QFont FontOfHeight(QFont font, int pixels) {
    if (!WritesRussian(font.family())) {
        // The windows' texts were broken by hand to fit MS Sans Serif at 11 px. First comes
        // Windows' own scalable twin of it, for Windows' font databases that leave bitmap faces
        // out (DirectWrite); then the faces nearest it in width, as on Linux
        // (fonts_fontconfig.cpp): those of them here that write Russian. Where a line or label
        // does not fit, the memo wraps it and the form shrinks the label.
        //
        // Windows' scroll bar is wider than Linux's: Help's memo holds 404 pixels of a line
        // there, and its widest line is 405 in Liberation Sans (made to Arial's widths) and
        // Nimbus Sans, 437 in Tahoma; the faces narrower still that write Russian are condensed
        // or serif ones. The letters are set 1 % closer: 402 pixels in the first two, and the
        // line fits, at the cost of a pixel less between two letters here and there, where the
        // glyphs' places are rounded to whole pixels.
        static const QStringList standIns = [] {
            QStringList found;
            for (const char* family :
                 {"Microsoft Sans Serif", "Liberation Sans", "PT Sans", "Nimbus Sans", "Tahoma",
                  "DejaVu Sans Condensed", "DejaVu Sans", "Arial"}) {
                if (WritesRussian(QString::fromLatin1(family)))
                    found.append(QString::fromLatin1(family));
            }
            return found;
        }();
        font.setStyleHint(QFont::SansSerif);
        font.setFamilies(standIns);
        font.setLetterSpacing(QFont::PercentageSpacing, 99);
    }
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

} // namespace tessel
