// TBitmap: a picture built into the program, loaded by name from Qt's resource system.
#pragma once

#include "platform/types.h"

#include <QImage>
#include <QString>
#include <functional>

namespace tessel {

// The densities a picture comes in: 1, and its twin of twice the density (NAME@2x), drawn
// finer for high-density screens.
inline constexpr int32_t TwinDensity = 2;

// The density of pictures to show on a screen of that device pixel ratio: the twins from 1.25
// up, since the ordinary pictures enlarged by a quarter or more look coarse and blurred, and
// below that the ordinary ones.
int32_t DensityFor(double devicePixelRatio);

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Loads the built-in bitmap of that name; names match without regard to case. A name
    // that is not built in throws std::runtime_error naming it.
    void LoadFromResourceName(const QString& name);
    // Takes the image as the picture at density 1 or 2; at 2 its sides must be even.
    void LoadFromImage(const QImage& image, int32_t density = 1);

    // In logical pixels, each as wide as `density` pixels of the picture at that density.
    int32_t Width() const { return Logical.Width; }
    int32_t Height() const { return Logical.Height; }
    TSize Size() const { return Logical; }
    const QString& Name() const { return ResourceName; }

    // The picture at density 1 or 2, with that device pixel ratio, kept as 32-bit RGB so that
    // drawing it is a plain copy or OR of pixels. A built-in picture's twin is loaded the first
    // time it is asked for, so on ordinary screens it never is. A density the bitmap has no
    // picture for throws std::invalid_argument; a twin that is missing or not twice the size
    // throws std::runtime_error.
    const QImage& Picture(int32_t density = 1) const;

    // Tests watch creation, loading and destruction of pictures through this.
    enum class TEvent { Created, Loaded, TwinLoaded, Destroyed };
    static std::function<void(TEvent, const TBitmap&)> Observer;

private:
    void Take(const QImage& image, int32_t density);

    // At density 1 and 2. The twin of a built-in picture is filled in when first asked for.
    mutable QImage Images[TwinDensity];
    TSize Logical;
    QString ResourceName;
};

// Where the built-in bitmap of that name and density lives in the resources, or an empty
// string.
QString BitmapResourcePath(const QString& name, int32_t density = 1);

} // namespace tessel
