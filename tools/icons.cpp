// tessel-icons: saves the icons the picture generator draws as the hicolor theme's PNGs, each
// named after its size.
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tessel-icons OUTDIR ICON...\n"
                             "  writes OUTDIR/NxN.png for every square ICON of N pixels\n");
        return 2;
    }
    // Stops at the first icon that fails; PNGs already written stay in place.
    for (int i = 2; i < argc; ++i) {
        const QImage icon(QString::fromLocal8Bit(argv[i]));
        // An unreadable file gives a null image of 0 by 0, which would pass the square test by
        // itself.
        if (icon.isNull() || icon.width() != icon.height()) {
            std::fprintf(stderr, "tessel-icons: %s is not a square icon\n", argv[i]);
            return 1;
        }
        // The width fills both places of %2, so 48 gives 48x48.png; a later icon of the same size
        // replaces the earlier one.
        const QString path =
            QStringLiteral("%1/%2x%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(icon.width());
        if (!icon.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
            std::fprintf(stderr, "tessel-icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
