// tessel-icons: renders the program's 32x32 icon at the hicolor theme's sizes, scaled by whole
// factors with nearest-neighbour so every rendering stays as sharp as the original.
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tessel-icons ICON.ico OUTDIR\n"
                             "  writes OUTDIR/NxN.png for N = 32, 64, 128 and 256\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || icon.size() != QSize(32, 32)) {
        std::fprintf(stderr, "tessel-icons: %s is not a 32x32 icon\n", argv[1]);
        return 1;
    }
    for (const int size : {32, 64, 128, 256}) {
        const QString path =
            QStringLiteral("%1/%2x%2.png").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        const QImage scaled =
            icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!scaled.save(path, "PNG")) {
            std::fprintf(stderr, "tessel-icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
