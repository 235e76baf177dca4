// TBitmap: built-in pictures by name, each with its twin and triple of two and three times the
// density, each decoded only for a screen that needs it.
#include "platform/bitmap.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace tessel {

namespace {

QImage AtDensity(const QImage& image, int32_t density) {
    QImage converted = image.convertToFormat(QImage::Format_RGB32);
    converted.setDevicePixelRatio(density);
    return converted;
}

std::runtime_error Missing(const QString& what) {
    return std::runtime_error("built-in picture \"" + what.toStdString() + "\" is missing");
}

// NAME@2x, NAME@3x: as Qt names pictures for screens of that density.
QString DensitySuffix(int32_t density) {
    return density == 1 ? QString() : QStringLiteral("@%1x").arg(density);
}

// The ratio of the application's screens: that of the densest, which is what a window is
// given before it is shown; 1 without a graphical application.
double ScreensRatio() {
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application ? application->devicePixelRatio() : 1;
}

} // namespace

std::function<void(TBitmap::TEvent, const TBitmap&)> TBitmap::Observer;
TBitmap::TDrawing TBitmap::Drawing = nullptr;

bool IsDensity(int32_t density) {
    return density >= 1 && density <= TripleDensity;
}

bool IsBetweenDensities(double ratio) {
    return ratio > 1 && ratio < TripleDensity && ratio != TwinDensity;
}

int32_t DensityFor(double devicePixelRatio) {
    if (devicePixelRatio < 1.25)
        return 1;
    return devicePixelRatio <= TwinDensity ? TwinDensity : TripleDensity;
}

TBitmap::TBitmap() {
    if (Observer)
        Observer(TEvent::Created, *this);
}

TBitmap::~TBitmap() {
    if (Observer)
        Observer(TEvent::Destroyed, *this);
}

QString BitmapResourcePath(const QString& name, int32_t density) {
    // A name is letters and digits only: it can never reach outside the pictures.
    const auto plain = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    };
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), plain) || !IsDensity(density))
        return QString();
    // Stored upper-case, so any spelling of a name finds it.
    const QString path =
        QStringLiteral(":/bitmaps/%1%2.bmp").arg(name.toUpper(), DensitySuffix(density));
    return QFile::exists(path) ? path : QString();
}

void TBitmap::LoadFromResourceName(const QString& name) {
    // Decoded at once at the density the screens call for, the one their windows will ask for;
    // another is decoded when first asked for. Each read of a picture unpacks it whole from the
    // resources, so the size alone costs as much as the picture: at density 1 the picture gives
    // it, at another the ordinary picture's header, which the denser one is checked against.
    // At a ratio between the densities the picture may be drawn for it instead, so nothing
    // more than its header is read until it is known not to be.
    const QString path = BitmapResourcePath(name);
    const double ratio = ScreensRatio();
    const int32_t density = DensityFor(ratio);
    const bool mayBeDrawn = Drawing && IsBetweenDensities(ratio);
    QImage ordinary;
    QSize size;
    if (!path.isEmpty() && density == 1 && !mayBeDrawn) {
        ordinary = QImage(path);
        size = ordinary.size();
    } else if (!path.isEmpty()) {
        size = QImageReader(path).size();
    }
    if (size.isEmpty())
        throw Missing(name);
    for (QImage& picture : Images)
        picture = QImage();
    Drawn = QImage();
    Logical = {size.width(), size.height()};
    ResourceName = name;
    if (Observer)
        Observer(TEvent::Loaded, *this);
    if (ordinary.isNull()) {
        if (!mayBeDrawn || DrawnPicture(ratio).isNull())
            Picture(density);
        return;
    }
    Images[0] = AtDensity(ordinary, 1);
    if (Observer)
        Observer(TEvent::OrdinaryLoaded, *this);
}

void TBitmap::LoadFromImage(const QImage& image, int32_t density) {
    if (!IsDensity(density) || image.width() % density != 0 || image.height() % density != 0)
        throw std::invalid_argument(
            "a picture comes at density 1, 2 or 3, in whole logical pixels");
    Take(image, density);
    if (Observer)
        Observer(TEvent::Loaded, *this);
}

void TBitmap::Take(const QImage& image, int32_t density) {
    for (QImage& picture : Images)
        picture = QImage();
    Images[density - 1] = AtDensity(image, density);
    Drawn = QImage();
    Logical = {image.width() / density, image.height() / density};
    ResourceName.clear();
}

const QImage& TBitmap::Picture(int32_t density) const {
    if (!IsDensity(density))
        throw std::invalid_argument("pictures come at density 1, 2 or 3");
    QImage& picture = Images[density - 1];
    if (picture.isNull() && !ResourceName.isEmpty()) {
        const QString name = ResourceName + DensitySuffix(density);
        const QImage loaded(BitmapResourcePath(ResourceName, density));
        if (loaded.isNull())
            throw Missing(name);
        // At density 1 the size is the header's, read from the same file.
        if (loaded.size() != QSize(Logical.Width, Logical.Height) * density)
            throw std::runtime_error("built-in picture \"" + name.toStdString() + "\" is not " +
                                     (density == TwinDensity ? "twice" : "three times") +
                                     " the size of \"" + ResourceName.toStdString() + "\"");
        picture = AtDensity(loaded, density);
        if (Observer)
            Observer(density == 1             ? TEvent::OrdinaryLoaded
                     : density == TwinDensity ? TEvent::TwinLoaded
                                              : TEvent::TripleLoaded,
                     *this);
    }
    if (picture.isNull() && std::any_of(std::begin(Images), std::end(Images),
                                        [](const QImage& image) { return !image.isNull(); }))
        throw std::invalid_argument("the picture was given at another density");
    return picture;
}

const QImage& TBitmap::DrawnPicture(double ratio) const {
    if (!IsBetweenDensities(ratio))
        throw std::invalid_argument("pictures are drawn at ratios between the densities");
    if (Drawn.devicePixelRatio() == ratio && !Drawn.isNull())
        return Drawn;
    Drawn = QImage();
    if (!Drawing || ResourceName.isEmpty())
        return Drawn;
    QImage drawn = Drawing(ResourceName.toUpper(), ratio);
    if (drawn.isNull())
        return Drawn;
    const QSize size(static_cast<int>(std::lround(Logical.Width * ratio)),
                     static_cast<int>(std::lround(Logical.Height * ratio)));
    if (drawn.size() != size || drawn.format() != QImage::Format_RGB32)
        throw std::runtime_error("the drawing of \"" + ResourceName.toStdString() +
                                 "\" is not its size at that ratio in 32-bit RGB");
    drawn.setDevicePixelRatio(ratio);
    Drawn = drawn;
    if (Observer)
        Observer(TEvent::Drawn, *this);
    return Drawn;
}

} // namespace tessel
