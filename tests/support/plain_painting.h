// The field's painting done by plain loops over the 32-bit pixels, with the positions worked out
// here from the painting rules: the reference the tests compare the view's painting with, and
// the practical limit the benchmarks measure the canvas against.
#pragma once

#include "core/field.h"
#include "platform/types.h"
#include "view/pictures.h"

#include <QImage>
#include <QString>
#include <cstdint>

namespace tessel::support {

void PlainFill(QImage& bitmap, const TRect& rect, QRgb colour);
void PlainCopy(QImage& bitmap, int32_t x, int32_t y, const QImage& picture);
void PlainOr(QImage& bitmap, int32_t x, int32_t y, const QImage& picture);

// The tile and the number of one place, as DrawCell paints them, on a bitmap of the density
// given (1 or 2) with the pictures of that density.
void PlainDrawCell(QImage& bitmap, const TField& field, const TPictures& pictures, int32_t column,
                   int32_t row, int32_t density = 1);
// The clearing fill, every place and the arrow, as DrawField paints them. The layer label is a
// control of its own, not part of the bitmap; the caption DrawField gives it is returned.
QString PlainDrawField(QImage& bitmap, const TField& field, const TPictures& pictures,
                       int32_t density = 1);
// The same on a bitmap at a screen's ratio between the densities, in its own pixels, with the
// pictures drawn for that ratio: each tile a whole tile's width from the one before.
QString PlainDrawFieldAt(QImage& bitmap, const TField& field, const TPictures& pictures,
                         double ratio);

} // namespace tessel::support
