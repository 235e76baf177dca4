// TBitmap: built-in pictures by name, each with its twin of twice the density.
#include "platform/bitmap.h"

#include <QFile>
#include <algorithm>
#include <stdexcept>

namespace tessel {

namespace {

bool IsDensity(int32_t density) {
    return density == 1 || density == TwinDensity;
}

QImage AtDensity(const QImage& image, int32_t density) {
    QImage converted = image.convertToFormat(QImage::Format_RGB32);
    converted.setDevicePixelRatio(density);
    return converted;
}

std::runtime_error Missing(const QString& what) {
    return std::runtime_error("built-in picture \"" + what.toStdString() + "\" is missing");
}

} // namespace

std::function<void(TBitmap::TEvent, const TBitmap&)> TBitmap::Observer;

int32_t DensityFor(double devicePixelRatio) {
    return devicePixelRatio >= 1.25 ? TwinDensity : 1;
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
    // Stored upper-case, so any spelling of a name finds it; a twin is named as Qt names
    // pictures for screens of twice the density.
    const QString suffix = density == 1 ? QString() : QStringLiteral("@%1x").arg(density);
    const QString path = QStringLiteral(":/bitmaps/%1%2.bmp").arg(name.toUpper(), suffix);
    return QFile::exists(path) ? path : QString();
}

void TBitmap::LoadFromResourceName(const QString& name) {
    const QString path = BitmapResourcePath(name);
    QImage loaded(path);
    if (path.isEmpty() || loaded.isNull())
        throw Missing(name);
    Take(loaded, 1);
    ResourceName = name;
    if (Observer)
        Observer(TEvent::Loaded, *this);
}

void TBitmap::LoadFromImage(const QImage& image, int32_t density) {
    if (!IsDensity(density) || image.width() % density != 0 || image.height() % density != 0)
        throw std::invalid_argument("a picture comes at density 1 or 2, in whole logical pixels");
    Take(image, density);
    if (Observer)
        Observer(TEvent::Loaded, *this);
}

void TBitmap::Take(const QImage& image, int32_t density) {
    for (QImage& picture : Images)
        picture = QImage();
    Images[density - 1] = AtDensity(image, density);
    Logical = {image.width() / density, image.height() / density};
    ResourceName.clear();
}

const QImage& TBitmap::Picture(int32_t density) const {
    if (!IsDensity(density))
        throw std::invalid_argument("pictures come at density 1 or 2");
    QImage& picture = Images[density - 1];
    if (picture.isNull() && !ResourceName.isEmpty() && density == TwinDensity) {
        const QImage loaded(BitmapResourcePath(ResourceName, density));
        if (loaded.isNull())
            throw Missing(ResourceName + "@2x");
        if (loaded.size() != Images[0].size() * TwinDensity)
            throw std::runtime_error("built-in picture \"" + ResourceName.toStdString() +
                                     "@2x\" is not twice the size of \"" +
                                     ResourceName.toStdString() + "\"");
        picture = AtDensity(loaded, density);
        if (Observer)
            Observer(TEvent::TwinLoaded, *this);
    }
    if (picture.isNull() && (!Images[0].isNull() || !Images[1].isNull()))
        throw std::invalid_argument("the picture was given at another density");
    return picture;
}

} // namespace tessel
