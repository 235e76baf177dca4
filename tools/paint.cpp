// tessel-paint: paints a field the way the main window does and writes the picture to a PNG.
#include "core/deal.h"
#include "view/painting.h"

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <exception>

using namespace tessel;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool sizeOk = true, seedOk = true, layerOk = true;
    const int32_t size = args.size() > 2 ? args[2].toInt(&sizeOk) : 4;
    const uint32_t seed = args.size() > 3 ? args[3].toUInt(&seedOk) : 0;
    const int32_t layer = args.size() > 4 ? args[4].toInt(&layerOk) : 0;
    if (args.size() < 2 || args.size() > 5 || !sizeOk || !seedOk || !layerOk ||
        !IsValidFieldSize(size) || (layer != 0 && layer != 1)) {
        std::fprintf(stderr, "usage: tessel-paint OUT.png [SIZE [SEED [LAYER]]]\n"
                             "  SIZE 3 to 6 (4); SEED 0 shows the solved field, any other\n"
                             "  deals with it (0); LAYER 0 or 1 (0)\n");
        return 2;
    }
    try {
        TBitmap background;
        background.LoadFromResourceName("Background");
        QImage bitmap = background.Picture();
        TCanvas canvas(bitmap);
        TField field;
        TPictures pictures;
        LoadPictures(pictures);
        ResetField(field, size);
        if (seed != 0)
            DealFieldFromSeed(field, seed);
        field.Layer = layer;
        DrawField({canvas, field, pictures, {}}); // the layer number is not in the picture
        if (!bitmap.save(args[1], "PNG")) {
            std::fprintf(stderr, "tessel-paint: cannot write %s\n", qPrintable(args[1]));
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tessel-paint: %s\n", error.what());
        return 1;
    }
    return 0;
}
