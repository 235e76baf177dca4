// The thirteen pictures the field is painted with, loaded and released in a fixed order.
#pragma once

#include "platform/bitmap.h"

#include <memory>

namespace tessel {

inline constexpr int DigitCount = 10;

struct TPictures {
    std::unique_ptr<TBitmap> UpBitmap;
    std::unique_ptr<TBitmap> DownBitmap;
    std::unique_ptr<TBitmap> TileBitmap;
    std::unique_ptr<TBitmap> DigitBitmaps[DigitCount];

    // True while every picture is there to draw with.
    bool Loaded() const;
};

// Creates and loads "Up", "Down", "Button", then "Or0" to "Or9". A picture that is not built
// in throws std::runtime_error; the ones loaded before it stay loaded.
void LoadPictures(TPictures& pictures);

// Destroys the pictures that exist, in the same order, each once; the references end empty.
void ReleasePictures(TPictures& pictures);

} // namespace tessel
