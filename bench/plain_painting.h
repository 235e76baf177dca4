// The field's painting done by plain loops over the 32-bit pixels: the same pixels moved with
// no drawing machinery at all, the practical limit the canvas is measured against.
#pragma once

#include "core/field.h"
#include "platform/types.h"
#include "view/pictures.h"

#include <QImage>
#include <cstdint>

namespace tessel::bench {

void PlainFill(QImage& bitmap, const TRect& rect, QRgb colour);
void PlainCopy(QImage& bitmap, int32_t x, int32_t y, const QImage& picture);
void PlainOr(QImage& bitmap, int32_t x, int32_t y, const QImage& picture);

// The tile and the number of one place, as DrawCell paints them, on a bitmap of the density
// given (1 or 2) with the pictures of that density.
void PlainDrawCell(QImage& bitmap, const TField& field, const TPictures& pictures, int32_t column,
                   int32_t row, int32_t density = 1);
// The clearing fill, every place and the arrow, as DrawField paints them (the label aside).
void PlainDrawField(QImage& bitmap, const TField& field, const TPictures& pictures,
                    int32_t density = 1);

} // namespace tessel::bench
