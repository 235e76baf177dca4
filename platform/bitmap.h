// TBitmap: a picture built into the program, loaded by name from Qt's resource system.
#pragma once

#include "platform/types.h"

#include <QImage>
#include <QString>
#include <functional>

namespace tessel {

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Loads the built-in bitmap of that name; names match without regard to case. A name
    // that is not built in throws std::runtime_error naming it.
    void LoadFromResourceName(const QString& name);
    void LoadFromImage(const QImage& image);

    int32_t Width() const { return static_cast<int32_t>(Image.width()); }
    int32_t Height() const { return static_cast<int32_t>(Image.height()); }
    TSize Size() const { return {Width(), Height()}; }
    const QString& Name() const { return ResourceName; }

    // Kept as 32-bit RGB so that drawing it is a plain copy or OR of pixels.
    const QImage& Picture() const { return Image; }

    // Tests watch creation, loading and destruction of pictures through this.
    enum class TEvent { Created, Loaded, Destroyed };
    static std::function<void(TEvent, const TBitmap&)> Observer;

private:
    QImage Image;
    QString ResourceName;
};

// Where the built-in bitmap of that name lives in the resources, or an empty string.
QString BitmapResourcePath(const QString& name);

} // namespace tessel
