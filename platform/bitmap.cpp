// TBitmap: built-in pictures by name.
#include "platform/bitmap.h"

#include <QFile>
#include <algorithm>
#include <stdexcept>

namespace tessel {

std::function<void(TBitmap::TEvent, const TBitmap&)> TBitmap::Observer;

TBitmap::TBitmap() {
    if (Observer)
        Observer(TEvent::Created, *this);
}

TBitmap::~TBitmap() {
    if (Observer)
        Observer(TEvent::Destroyed, *this);
}

QString BitmapResourcePath(const QString& name) {
    // A name is letters and digits only: it can never reach outside the pictures.
    const auto plain = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    };
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), plain))
        return QString();
    // Stored upper-case, so any spelling of a name finds it.
    const QString path = QStringLiteral(":/bitmaps/%1.bmp").arg(name.toUpper());
    return QFile::exists(path) ? path : QString();
}

void TBitmap::LoadFromResourceName(const QString& name) {
    const QString path = BitmapResourcePath(name);
    QImage loaded(path);
    if (path.isEmpty() || loaded.isNull())
        throw std::runtime_error("built-in picture \"" + name.toStdString() + "\" is missing");
    ResourceName = name;
    LoadFromImage(loaded);
}

void TBitmap::LoadFromImage(const QImage& image) {
    Image = image.convertToFormat(QImage::Format_RGB32);
    if (Observer)
        Observer(TEvent::Loaded, *this);
}

} // namespace tessel
