// How a failing test shows the values it compares: places, points, sizes and rectangles, and a
// field with its flags, both layers row by row and the spare places, so that a comparison of
// two fields prints both in full. Qt's points and sizes for the tests built with Qt.
#pragma once

#include "core/field.h"
#include "platform/types.h"

#include <ostream>

#ifdef QT_CORE_LIB
#include <QPoint>
#include <QSize>

inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}
inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << "x" << size.height();
}
#endif

namespace tessel {

inline void PrintTo(const TPoint& point, std::ostream* out) {
    *out << "(" << point.X << ", " << point.Y << ")";
}
inline void PrintTo(const TRect& rect, std::ostream* out) {
    *out << "(" << rect.Left << ", " << rect.Top << ", " << rect.Right << ", " << rect.Bottom
         << ")";
}
inline void PrintTo(const TSize& size, std::ostream* out) {
    *out << size.Width << "x" << size.Height;
}

inline void PrintTo(const TPlaceOnLayer& place, std::ostream* out) {
    *out << "(" << place.Column << ", " << place.Row << ")";
}

inline void PrintTo(const TPlace& place, std::ostream* out) {
    *out << "(" << place.Column << ", " << place.Row << ", layer " << place.Layer + 1 << ")";
}

inline void PrintTo(const TField& field, std::ostream* out) {
    const bool sized = IsValidFieldSize(field.FieldSize);
    const int32_t size = sized ? field.FieldSize : 0;
    *out << "{InGame " << field.InGame << ", FieldSize " << field.FieldSize << ", Layer "
         << field.Layer;
    for (int32_t layer = 0; layer < LayerCount; ++layer) {
        *out << ", layer " << layer + 1 << ":";
        for (int32_t row = 0; row < size; ++row) {
            *out << (row ? " /" : "");
            for (int32_t column = 0; column < size; ++column)
                *out << ' ' << field.Cells[column][row][layer];
        }
    }
    *out << ", spare places:";
    for (int32_t layer = 0; layer < LayerCount; ++layer)
        for (int32_t row = 0; row < MaxFieldSize; ++row)
            for (int32_t column = 0; column < MaxFieldSize; ++column)
                if (column >= size || row >= size)
                    *out << ' ' << field.Cells[column][row][layer];
    *out << '}';
}

} // namespace tessel
