// Loading and releasing the field's pictures.
#include "view/pictures.h"

#include "view/drawing.h"

namespace tessel {

namespace {

// Wherever the field is shown, its pictures are drawn for a screen between the densities: from
// the program's start, before the first window takes its picture.
const bool DrawingGiven = (TBitmap::Drawing = DrawPictureAt, true);

void Load(std::unique_ptr<TBitmap>& reference, const QString& name) {
    // Assigning destroys a bitmap the reference already held, so loading again does not leak.
    reference = std::make_unique<TBitmap>();
    reference->LoadFromResourceName(name);
}

} // namespace

// A single null pointer gives false, and painting and hit tests then throw.
bool TPictures::Loaded() const {
    for (const auto& digit : DigitBitmaps)
        if (!digit)
            return false;
    return UpBitmap && DownBitmap && TileBitmap;
}

void LoadPictures(TPictures& pictures) {
    Load(pictures.UpBitmap, QStringLiteral("Up"));
    Load(pictures.DownBitmap, QStringLiteral("Down"));
    Load(pictures.TileBitmap, QStringLiteral("Button"));
    // The index equals the digit, 7 holding "Or7", which DrawNumber relies on.
    for (int digit = 0; digit < DigitCount; ++digit)
        Load(pictures.DigitBitmaps[digit], QStringLiteral("Or%1").arg(digit));
}

// Resetting an empty pointer does nothing, so this also works after a partial load or a second
// time.
void ReleasePictures(TPictures& pictures) {
    pictures.UpBitmap.reset();
    pictures.DownBitmap.reset();
    pictures.TileBitmap.reset();
    for (auto& digit : pictures.DigitBitmaps)
        digit.reset();
}

} // namespace tessel
