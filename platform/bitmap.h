// TBitmap: a picture built into the program, loaded by name from Qt's resource system.
#pragma once

#include "platform/types.h"

#include <QImage>
#include <QString>
#include <functional>

namespace tessel {

// The densities a picture comes in: 1, its twin of twice the density (NAME@2x) and its triple
// of three times the density (NAME@3x), each drawn finer for screens of that density.
inline constexpr int32_t TwinDensity = 2;
inline constexpr int32_t TripleDensity = 3;
bool IsDensity(int32_t density);
// A ratio from 1 to 3 that is none of the densities, at which pictures may be drawn for it.
bool IsBetweenDensities(double ratio);

// The density of pictures to show on a screen of that device pixel ratio: the smallest that is
// at least as dense as the screen, scaled down smoothly where it is denser, since a picture
// enlarged looks blurred. Below 1.25 the ordinary pictures all the same: enlarged by less than
// a quarter they still look sharp, and they cost a quarter of the twins' memory. Screens denser
// than the triples get those enlarged.
int32_t DensityFor(double devicePixelRatio);

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Loads the built-in bitmap of that name, read at the density the application's screens call
    // for (DensityFor); names match without regard to case. A name that is not built in
    // throws std::runtime_error naming it.
    void LoadFromResourceName(const QString& name);
    // Takes the image as the picture at density 1, 2 or 3; its sides must be multiples of it.
    void LoadFromImage(const QImage& image, int32_t density = 1);

    // In logical pixels, each as wide as `density` pixels of the picture at that density.
    int32_t Width() const { return Logical.Width; }
    int32_t Height() const { return Logical.Height; }
    TSize Size() const { return Logical; }
    const QString& Name() const { return ResourceName; }

    // The picture at density 1, 2 or 3, with that device pixel ratio, kept as 32-bit RGB so that
    // drawing it is a plain copy or OR of pixels. A built-in picture is read at another
    // density than its screens' the first time that density is asked for, so on most systems
    // only the density the screen needs ever is (a packed one unpacked). A density the bitmap has
    // no picture for throws std::invalid_argument; a twin or triple that is missing or not twice or
    // three times the size throws std::runtime_error.
    const QImage& Picture(int32_t density = 1) const;
    // The picture at a screen's ratio between the densities, from 1 to 3 but none of them, drawn
    // for it by Drawing when first asked for and kept while the ratio stays; null where the
    // picture is not drawn at any ratio. A picture made from an image is drawn at none.
    const QImage& DrawnPicture(double ratio) const;

    // Draws the built-in picture of that name, its name upper-cased, at a ratio from 1 to 3, as
    // a 32-bit RGB image of its logical size times the ratio, each side rounded to whole device
    // pixels; a null image for a picture it does not draw. Whoever links a drawing of the
    // pictures sets it; without one, pictures come at their densities alone.
    using TDrawing = QImage (*)(const QString& name, double ratio);
    static TDrawing Drawing;

    // Tests watch creation, loading and destruction of pictures through this; a built-in
    // picture's reading at density 1, 2 and 3 is OrdinaryLoaded, TwinLoaded and TripleLoaded.
    // DrawnPicture's drawing of a picture is Drawn.
    enum class TEvent {
        Created,
        Loaded,
        OrdinaryLoaded,
        TwinLoaded,
        TripleLoaded,
        Drawn,
        Destroyed
    };
    static std::function<void(TEvent, const TBitmap&)> Observer;

private:
    void Take(const QImage& image, int32_t density);

    // At densities 1 to 3; those of a built-in picture are filled in when first asked for.
    mutable QImage Images[TripleDensity];
    mutable QImage Drawn;
    TSize Logical;
    QString ResourceName;
};

// Where the built-in bitmap of that name and density lives in the resources, or an empty
// string.
QString BitmapResourcePath(const QString& name, int32_t density = 1);

// A picture the build stored in the resources in raw form (the rows as QImage holds them), as
// an image with no decoding: over the resource's own bytes where it is stored unpacked. A null
// image where the path holds no such picture.
QImage RawPicture(const QString& path);

} // namespace tessel
