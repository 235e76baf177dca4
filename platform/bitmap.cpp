// TBitmap: built-in pictures by name, each with its twin and triple of two and three times the
// density, each read only for a screen that needs it, from the raw form the build stores.
#include "platform/bitmap.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QResource>
#include <algorithm>
#include <cmath>
#include <cstring>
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

// The ratio of the application's screens: that of the densest, which is what a window is
// given before it is shown; 1 without a graphical application.
double ScreensRatio() {
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application ? application->devicePixelRatio() : 1;
}

// The raw form the build makes of each picture (resources/raw_picture.py): "TRAW", width,
// height and QImage::Format as 32-bit numbers, then the rows, 4 bytes a pixel, top row first,
// all little-endian as the machine reads them.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the raw pictures are written little-endian");
struct TRawHeader {
    char Magic[4];
    uint32_t Width;
    uint32_t Height;
    uint32_t Format;
};
constexpr uint32_t LargestSide = 1 << 14;

// The header of raw bytes, all zero where they are no picture of a format the program uses.
TRawHeader HeaderOf(const uchar* bytes, qint64 size) {
    TRawHeader header{};
    if (size < qint64(sizeof header))
        return {};
    std::memcpy(&header, bytes, sizeof header);
    const auto format = QImage::Format(header.Format);
    if (std::memcmp(header.Magic, "TRAW", 4) != 0 || header.Width == 0 || header.Height == 0 ||
        header.Width > LargestSide || header.Height > LargestSide ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32) ||
        size < qint64(sizeof header) + qint64(header.Width) * 4 * header.Height)
        return {};
    return header;
}

// The size in a raw picture's header. Only one stored unpacked has its header at hand without
// unpacking it whole; the ordinary pictures all are.
QSize RawPictureSize(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return QSize();
    const TRawHeader header = HeaderOf(resource.data(), resource.size());
    return QSize(int(header.Width), int(header.Height));
}

void FreeBytes(void* bytes) {
    delete static_cast<QByteArray*>(bytes);
}

} // namespace

QImage RawPicture(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid())
        return QImage();
    // Stored as it is, the picture is wrapped in place, read-only: drawing on it works on a
    // copy. Packed, it is unpacked into bytes of its own, which the image owns and may change.
    const bool inPlace = resource.compressionAlgorithm() == QResource::NoCompression;
    auto* unpacked = inPlace ? nullptr : new QByteArray(resource.uncompressedData());
    const uchar* bytes = inPlace ? resource.data() : reinterpret_cast<uchar*>(unpacked->data());
    const TRawHeader header = HeaderOf(bytes, inPlace ? resource.size() : unpacked->size());
    const uchar* rows = bytes + sizeof header;
    // QImage needs its rows 32-bit aligned, which a resource's place need not leave them.
    if (header.Width == 0 || reinterpret_cast<uintptr_t>(rows) % 4 != 0) {
        const QImage copy = header.Width == 0
                                ? QImage()
                                : QImage(rows, int(header.Width), int(header.Height),
                                         header.Width * 4, QImage::Format(header.Format))
                                      .copy();
        delete unpacked;
        return copy;
    }
    if (unpacked)
        return QImage(const_cast<uchar*>(rows), int(header.Width), int(header.Height),
                      header.Width * 4, QImage::Format(header.Format), FreeBytes, unpacked);
    return QImage(rows, int(header.Width), int(header.Height), header.Width * 4,
                  QImage::Format(header.Format));
}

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
        QStringLiteral(":/bitmaps/%1%2.raw").arg(name.toUpper(), DensitySuffix(density));
    return QResource(path).isValid() ? path : QString();
}

void TBitmap::LoadFromResourceName(const QString& name) {
    // Read at once at the density the screens call for, the one their windows will ask for;
    // another is read when first asked for. The size comes from the ordinary picture's
    // header, which is stored unpacked; a denser one is checked against it. At a ratio between
    // the densities the picture may be drawn for it instead, and none is read unless it is not.
    const QString path = BitmapResourcePath(name);
    const QSize size = path.isEmpty() ? QSize() : RawPictureSize(path);
    if (size.isEmpty())
        throw Missing(name);
    for (QImage& picture : Images)
        picture = QImage();
    Drawn = QImage();
    Logical = {size.width(), size.height()};
    ResourceName = name;
    if (Observer)
        Observer(TEvent::Loaded, *this);
    const double ratio = ScreensRatio();
    if (Drawing && IsBetweenDensities(ratio) && !DrawnPicture(ratio).isNull())
        return;
    Picture(DensityFor(ratio));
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
        const QString path = BitmapResourcePath(ResourceName, density);
        QImage loaded = path.isEmpty() ? QImage() : RawPicture(path);
        if (loaded.isNull())
            throw Missing(name);
        // At density 1 the size is the header's, read from the same file.
        if (loaded.size() != QSize(Logical.Width, Logical.Height) * density)
            throw std::runtime_error("built-in picture \"" + name.toStdString() + "\" is not " +
                                     (density == TwinDensity ? "twice" : "three times") +
                                     " the size of \"" + ResourceName.toStdString() + "\"");
        // The raw form holds 32-bit RGB already: the image is used as it is, not copied.
        if (loaded.format() != QImage::Format_RGB32)
            loaded = loaded.convertToFormat(QImage::Format_RGB32);
        loaded.setDevicePixelRatio(density);
        picture = std::move(loaded);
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
