// TBitmap: built-in pictures by name, each with its twin and triple of two and three times the
// density.
#include "platform/bitmap.h"

#include <QFile>
#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace tessel {

namespace {

// Keeps a picture in up to three slots, one per density, and finds the resource files that fill
// them. Both loading methods go through Take, which empties every slot and fills the one for the
// given density. Picture fills the twin or triple slot later, and only while ResourceName is set.
// Each image stored passes through AtDensity, so the slots share one pixel format and carry their
// density as device pixel ratio.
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

} // namespace

std::function<void(TBitmap::TEvent, const TBitmap&)> TBitmap::Observer;

bool IsDensity(int32_t density) {
    return density >= 1 && density <= TripleDensity;
}

int32_t DensityFor(double devicePixelRatio) {
    if (devicePixelRatio < 1.25)
        return 1;
    // A ratio of 1.25 or 1.5 gives 2, while 2.25 gives 3, and so does 4.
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
    const QString path = BitmapResourcePath(name);
    QImage loaded(path);
    // Checked before Take, so a failed load leaves the earlier picture and name in place.
    if (path.isEmpty() || loaded.isNull())
        throw Missing(name);
    Take(loaded, 1);
    // Set after Take, which clears the name; without it Picture would not look for the twin and
    // triple.
    ResourceName = name;
    if (Observer)
        Observer(TEvent::Loaded, *this);
}

void TBitmap::LoadFromImage(const QImage& image, int32_t density) {
    // IsDensity comes first, so a density of 0 never reaches the remainder. A width of 50 at
    // density 3 is refused, since 2 pixels are left over.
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
    // An image of 96 by 64 at density 2 goes into slot 1 and measures 48 by 32 logical pixels.
    Logical = {image.width() / density, image.height() / density};
    ResourceName.clear();
}

const QImage& TBitmap::Picture(int32_t density) const {
    if (!IsDensity(density))
        throw std::invalid_argument("pictures come at density 1, 2 or 3");
    QImage& picture = Images[density - 1];
    if (picture.isNull() && !ResourceName.isEmpty() && density > 1) {
        const QString name = ResourceName + DensitySuffix(density);
        const QImage loaded(BitmapResourcePath(ResourceName, density));
        if (loaded.isNull())
            throw Missing(name);
        // Compared in real pixels: a 40 by 40 picture needs an 80 by 80 twin. The slot is filled
        // only after this check, so a failure is met again on the next call.
        if (loaded.size() != Images[0].size() * density)
            throw std::runtime_error("built-in picture \"" + name.toStdString() + "\" is not " +
                                     (density == TwinDensity ? "twice" : "three times") +
                                     " the size of \"" + ResourceName.toStdString() + "\"");
        picture = AtDensity(loaded, density);
        if (Observer)
            Observer(density == TwinDensity ? TEvent::TwinLoaded : TEvent::TripleLoaded, *this);
    }
    // A bitmap with nothing loaded passes this test and returns a null image.
    if (picture.isNull() && std::any_of(std::begin(Images), std::end(Images),
                                        [](const QImage& image) { return !image.isNull(); }))
        throw std::invalid_argument("the picture was given at another density");
    return picture;
}

} // namespace tessel
