// Benchmarks of the painting and of one press as the main window handles it, each beside the
// same pixels moved by plain loops (the "Plain" twins); the full repaint also at density 2.
#include "core/deal.h"
#include "core/moves.h"
#include "tests/support/plain_painting.h"
#include "view/geometry.h"
#include "view/painting.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tessel;
using namespace tessel::support;

// Any deal will do; a fixed one keeps the figures comparable from run to run.
constexpr uint32_t Seed = 7;

// The background at a density, as the main window's picture starts: 390x320 at 1, 780x640 at 2.
QImage Background(int32_t density = 1) {
    TBitmap background;
    background.LoadFromResourceName(QStringLiteral("Background"));
    return background.Picture(density);
}

// What the main window paints on and from: its bitmap, the field, the pictures, and where the
// layer number goes.
struct TScene {
    explicit TScene(int32_t size, int32_t density = 1)
        : Density(density), Bitmap(Background(density)), Canvas(Bitmap) {
        LoadPictures(Pictures);
        ResetField(Field, size);
        DealFieldFromSeed(Field, Seed);
        Field.InGame = 1;
    }

    TFieldView View() {
        return {Canvas, Field, Pictures, [this](const QString& caption) { LayerNumber = caption; }};
    }

    int32_t Density;
    QImage Bitmap;
    TCanvas Canvas;
    TField Field;
    TPictures Pictures;
    QString LayerNumber;
};

// A plain twin measures the same pixel work only if it paints the same picture.
bool PlainPaintsTheSame(TScene& scene) {
    QImage plain = Background(scene.Density);
    PlainDrawField(plain, scene.Field, scene.Pictures, scene.Density);
    DrawField(scene.View());
    return plain == scene.Bitmap;
}

int32_t SizeOf(const benchmark::State& state) {
    return static_cast<int32_t>(state.range(0));
}

void DrawFieldAt(benchmark::State& state, int32_t density) {
    TScene scene(SizeOf(state), density);
    const TFieldView view = scene.View();
    for (auto _ : state) {
        DrawField(view);
        benchmark::ClobberMemory();
    }
}

void PlainDrawFieldAt(benchmark::State& state, int32_t density) {
    TScene scene(SizeOf(state), density);
    if (!PlainPaintsTheSame(scene))
        return state.SkipWithError("the plain loops paint another picture");
    for (auto _ : state) {
        PlainDrawField(scene.Bitmap, scene.Field, scene.Pictures, density);
        benchmark::ClobberMemory();
    }
}

void BM_DrawField(benchmark::State& state) {
    DrawFieldAt(state, 1);
}
void BM_PlainDrawField(benchmark::State& state) {
    PlainDrawFieldAt(state, 1);
}
// The same on the bitmap of a screen of twice the density, with the pictures' twins: four
// times the pixels.
void BM_DrawField2x(benchmark::State& state) {
    DrawFieldAt(state, 2);
}
void BM_PlainDrawField2x(benchmark::State& state) {
    PlainDrawFieldAt(state, 2);
}

// Every place of the 6x6 field in turn, so one- and two-digit numbers and the empty place
// all take their share.
void BM_DrawCell(benchmark::State& state) {
    TScene scene(MaxFieldSize);
    const TFieldView view = scene.View();
    int32_t place = 0;
    for (auto _ : state) {
        DrawCell(view, place / MaxFieldSize, place % MaxFieldSize);
        place = (place + 1) % (MaxFieldSize * MaxFieldSize);
        benchmark::ClobberMemory();
    }
}

void BM_PlainDrawCell(benchmark::State& state) {
    TScene scene(MaxFieldSize);
    if (!PlainPaintsTheSame(scene))
        return state.SkipWithError("the plain loops paint another picture");
    int32_t place = 0;
    for (auto _ : state) {
        PlainDrawCell(scene.Bitmap, scene.Field, scene.Pictures, place / MaxFieldSize,
                      place % MaxFieldSize);
        place = (place + 1) % (MaxFieldSize * MaxFieldSize);
        benchmark::ClobberMemory();
    }
}

// The empty place on the layer on display and a neighbour of it in the same layer: pressing
// them in turn slides one tile back and forth, two places changed by every press.
struct TSlide {
    TPlaceOnLayer Empty;
    TPlaceOnLayer Neighbour;
};

TSlide SlideOf(TField& field) {
    for (int32_t layer = 0; layer < LayerCount; ++layer)
        for (int32_t column = 0; column < field.FieldSize; ++column)
            for (int32_t row = 0; row < field.FieldSize; ++row)
                if (field.Cells[column][row][layer] == 0) {
                    field.Layer = layer;
                    const int32_t next = column + 1 < field.FieldSize ? column + 1 : column - 1;
                    return {{column, row}, {next, row}};
                }
    return {};
}

TPoint Centre(const TScene& scene, TPlaceOnLayer place) {
    const TRect rect =
        CellRect(scene.Field.FieldSize, scene.Pictures.TileBitmap->Size(), place.Column, place.Row);
    return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
}

// The mouse handler's path for a press on the field: the hit tests, the move, the repaint of
// the changed places and the solved test.
void BM_Press(benchmark::State& state) {
    TScene scene(SizeOf(state));
    const TSlide slide = SlideOf(scene.Field);
    const TPoint targets[2] = {Centre(scene, slide.Neighbour), Centre(scene, slide.Empty)};
    const TFieldView view = scene.View();
    int64_t changed = 0;
    int64_t solved = 0;
    int32_t turn = 0;
    for (auto _ : state) {
        const TPoint at = targets[turn];
        turn ^= 1;
        if (ArrowHit(view, at.X, at.Y))
            DrawField(view);
        if (const auto place = CellAt(view, at.X, at.Y))
            for (const TPlaceOnLayer& cell : PressCell(scene.Field, place->Column, place->Row)) {
                DrawCell(view, cell.Column, cell.Row);
                ++changed;
            }
        solved += IsSolved(scene.Field);
        benchmark::ClobberMemory();
    }
    if (changed != 2 * state.iterations() || solved != 0)
        state.SkipWithError("the presses did not each slide one tile within the layer");
}

// The pixels of one press: the two places repainted, one with the number, one bare.
void BM_PlainPress(benchmark::State& state) {
    TScene scene(SizeOf(state));
    const TSlide slide = SlideOf(scene.Field);
    if (!PlainPaintsTheSame(scene))
        return state.SkipWithError("the plain loops paint another picture");
    for (auto _ : state) {
        PlainDrawCell(scene.Bitmap, scene.Field, scene.Pictures, slide.Neighbour.Column,
                      slide.Neighbour.Row);
        PlainDrawCell(scene.Bitmap, scene.Field, scene.Pictures, slide.Empty.Column,
                      slide.Empty.Row);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_DrawField)->Name("DrawField")->DenseRange(MinFieldSize, MaxFieldSize)->ArgName("N");
BENCHMARK(BM_PlainDrawField)
    ->Name("PlainDrawField")
    ->DenseRange(MinFieldSize, MaxFieldSize)
    ->ArgName("N");
BENCHMARK(BM_DrawField2x)
    ->Name("DrawField@2x")
    ->DenseRange(MinFieldSize, MaxFieldSize)
    ->ArgName("N");
BENCHMARK(BM_PlainDrawField2x)
    ->Name("PlainDrawField@2x")
    ->DenseRange(MinFieldSize, MaxFieldSize)
    ->ArgName("N");
BENCHMARK(BM_DrawCell)->Name("DrawCell");
BENCHMARK(BM_PlainDrawCell)->Name("PlainDrawCell");
BENCHMARK(BM_Press)->Name("Press")->DenseRange(MinFieldSize, MaxFieldSize)->ArgName("N");
BENCHMARK(BM_PlainPress)->Name("PlainPress")->DenseRange(MinFieldSize, MaxFieldSize)->ArgName("N");

} // namespace
