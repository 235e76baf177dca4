// Fonts by pixel height from fontconfig's faces: a missing face is stood in for by one installed
// face, the nearest in width; an installed one is kept.
#include "platform/fonts.h"

#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

using namespace tessel;

// Pins the stand-in given as a list of families (for every face it loads Qt would then look up
// each family's fallbacks through fontconfig, dearer than loading the face) and a stand-in other
// than Liberation Sans, in which the windows' texts fit as designed, where that is installed.
TEST(Fonts, AMissingFaceIsStoodInForByTheNearestInstalledFaceAlone) {
    for (const bool bold : {false, true}) {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setBold(bold);
        const QFont standIn = FontOfHeight(font, 13);
        EXPECT_EQ(standIn.families(), QStringList{QStringLiteral("Liberation Sans")}) << bold;
        EXPECT_EQ(QFontInfo(standIn).family(), QStringLiteral("Liberation Sans")) << bold;
        EXPECT_EQ(standIn.pixelSize(), 13);
        EXPECT_EQ(standIn.bold(), bold);
    }
}

// Pins an installed face replaced all the same, and a size changed when none is given.
TEST(Fonts, AnInstalledFaceIsKept) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    const QFont kept = FontOfHeight(font, 0);
    EXPECT_EQ(kept.families(), QStringList{QStringLiteral("DejaVu Sans")});
    EXPECT_EQ(QFontInfo(kept).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(kept.pixelSize(), 20);
}
