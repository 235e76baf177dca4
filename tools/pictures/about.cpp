// The About window's picture: the field's two layers in perspective, with their arrows.
#include "artwork.h"
#include "digits.h"
#include "texture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pictures {

namespace {

constexpr int Width = 236;
constexpr int Height = 200;
constexpr int Samples = 4; // per pixel and axis, so the tiles' edges come out smooth

// The scene, in units of one tile: each layer is a plate of 3×3 tiles, centred on the vertical
// axis, its top at the layer's height; depth grows away from the viewer.
constexpr int Places = 3;
constexpr double Half = Places / 2.0;
constexpr double Rim = 0.12;                 // plate margin around the tiles
constexpr double Thickness = 0.28;           // of a plate
constexpr double LayerTops[2] = {2.85, 0.0}; // the first layer above the second

// Beside each layer, as beside the field in the game: the arrow to the other layer and the
// layer's number.
constexpr int ArrowLeft = 184;
constexpr int ArrowTops[2] = {30, 124};
constexpr int LabelLeft = 214;
constexpr Rgb LabelColour{40, 56, 24};

struct Vec {
    double x;
    double y;
    double z;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y, z - o.z}; }
    friend Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
};
double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec Normalised(Vec a) {
    return (1.0 / std::sqrt(Dot(a, a))) * a;
}

// A pinhole camera above and in front of the field, looking down at it; its screen is
// measured in device pixels, `scale` to a pixel of the picture.
struct Camera {
    explicit Camera(int scale)
        : focal(405.0 * scale), centreX(96.0 * scale), centreY(98.0 * scale) {}
    Vec eye{0.0, 7.7, -9.0};
    Vec forward = Normalised(Vec{0.0, 1.4, 0.0} - eye);
    Vec up{0.0, forward.z, -forward.y};
    double focal;
    double centreX;
    double centreY;

    Vec Ray(double sx, double sy) const {
        return forward + ((sx - centreX) / focal) * Vec{1.0, 0.0, 0.0} +
               (-(sy - centreY) / focal) * up;
    }
};

// The tile with a number on it, as the game draws it: the glyphs ORed on, centred with a gap
// of one pixel counted after every digit, eight rows down. At a finer scale the number goes
// where it goes at scale 1, measured in device pixels.
IndexedImage NumberedTile(const IndexedImage& tile, int value, int scale) {
    IndexedImage result = tile;
    if (value == 0)
        return result;
    const std::string text = std::to_string(value);
    int counted = 0;
    for (const char digit : text)
        counted += DigitGlyph(digit - '0', 1).width + 1;
    int x = (tile.width / scale - counted) / 2 * scale;
    const int y = (tile.height / scale - GlyphHeight) / 2 * scale;
    for (const char digit : text) {
        const MonoImage glyph = DigitGlyph(digit - '0', scale);
        for (int gy = 0; gy < glyph.height; ++gy) {
            for (int gx = 0; gx < glyph.width; ++gx) {
                if (glyph.At(gx, gy))
                    result.At(x + gx, y + gy) = PaletteIndex(White);
            }
        }
        x += glyph.width + scale;
    }
    return result;
}

struct Scene {
    explicit Scene(int scale) : scale(scale), camera(scale) {}
    int scale;
    Camera camera;
    IndexedImage tiles[2][Places][Places]; // [layer][column][row]
};

Scene MakeScene(int scale) {
    Scene scene(scale);
    const IndexedImage tile = TilePicture(scale);
    // The solved arrangement: 1 to 9 on the first layer, 10 to 17 on the second and the empty
    // place last.
    for (int layer = 0; layer < 2; ++layer) {
        for (int row = 0; row < Places; ++row) {
            for (int column = 0; column < Places; ++column) {
                const int value = 1 + layer * Places * Places + row * Places + column;
                const bool empty = value == 2 * Places * Places;
                scene.tiles[layer][column][row] = NumberedTile(tile, empty ? 0 : value, scale);
            }
        }
    }
    return scene;
}

Rgb Scaled(Rgb colour, int percent) {
    const auto channel = [percent](uint8_t c) { return uint8_t(std::min(255, c * percent / 100)); };
    return {channel(colour.r), channel(colour.g), channel(colour.b)};
}

// The plates are dark camouflage cloth like the window's frame, its grain finer at a finer
// scale.
Rgb PlateColour(double u, double v, int scale) {
    static constexpr Rgb Cloth[4] = {{72, 72, 40}, {36, 64, 30}, {64, 72, 60}, {20, 24, 16}};
    const double grain = 24.0 * scale; // per unit of the scene
    return Cloth[int(
        CamouflageAt(5, 10, int(std::floor(u * grain)), int(std::floor(v * grain)), scale))];
}

Rgb BackgroundColour(double sy, int scale) {
    const int t = std::clamp(int(sy * 100.0 / (Height * scale)), 0, 100);
    return {uint8_t(200 + 55 * t / 100), uint8_t(204 + 51 * t / 100), uint8_t(230 + 25 * t / 100)};
}

// The colour seen along the ray through screen point (sx, sy): the nearest of the plates' tops
// and front faces, or the background.
Rgb Sample(const Scene& scene, double sx, double sy) {
    const Camera& camera = scene.camera;
    const Vec ray = camera.Ray(sx, sy);
    double nearest = 1e30;
    Rgb colour = BackgroundColour(sy, scene.scale);
    const double extent = Half + Rim;
    for (int layer = 0; layer < 2; ++layer) {
        const double top = LayerTops[layer];
        // The top face.
        if (ray.y < 0.0) {
            const double t = (top - camera.eye.y) / ray.y;
            const Vec p = camera.eye + t * ray;
            if (t < nearest && std::abs(p.x) <= extent && std::abs(p.z) <= extent) {
                nearest = t;
                const double u = p.x + Half; // 0 at the left edge of the tiles
                const double v = Half - p.z; // 0 at their far edge
                if (u >= 0.0 && u < Places && v >= 0.0 && v < Places) {
                    const int column = int(u);
                    const int row = int(v);
                    const IndexedImage& tile = scene.tiles[layer][column][row];
                    const int tx = std::min(tile.width - 1, int((u - column) * tile.width));
                    const int ty = std::min(tile.height - 1, int((v - row) * tile.height));
                    colour = PaletteColour(tile.At(tx, ty));
                } else {
                    colour = PlateColour(p.x, p.z, scene.scale);
                }
            }
        }
        // The front face, in the shade.
        if (ray.z > 0.0) {
            const double t = (-extent - camera.eye.z) / ray.z;
            const Vec p = camera.eye + t * ray;
            if (t < nearest && std::abs(p.x) <= extent && p.y <= top && p.y >= top - Thickness) {
                nearest = t;
                colour = Scaled(PlateColour(p.x, p.y, scene.scale), 60);
            }
        }
    }
    return colour;
}

// Draws a picture of the shared palette onto the About picture, leaving out its white.
void DrawOver(RgbImage& picture, const IndexedImage& image, int left, int top) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb colour = PaletteColour(image.At(x, y));
            if (colour != White)
                picture.At(left + x, top + y) = colour;
        }
    }
}

// Draws a digit glyph's strokes in the given colour.
void DrawDigit(RgbImage& picture, const MonoImage& glyph, int left, int top, Rgb colour) {
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (glyph.At(x, y))
                picture.At(left + x, top + y) = colour;
        }
    }
}

} // namespace

static RgbImage AboutAtScale(int scale) {
    const Scene scene = MakeScene(scale);
    RgbImage picture(Width * scale, Height * scale);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            for (int j = 0; j < Samples; ++j) {
                for (int i = 0; i < Samples; ++i) {
                    const Rgb c = Sample(scene, x + (i + 0.5) / Samples, y + (j + 0.5) / Samples);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            }
            constexpr int Count = Samples * Samples;
            picture.At(x, y) = {uint8_t((r + Count / 2) / Count), uint8_t((g + Count / 2) / Count),
                                uint8_t((b + Count / 2) / Count)};
        }
    }
    const IndexedImage up = UpArrowPicture(scale);
    DrawOver(picture, FlippedTopToBottom(up), ArrowLeft * scale, ArrowTops[0] * scale);
    DrawOver(picture, up, ArrowLeft * scale, ArrowTops[1] * scale);
    for (int layer = 0; layer < 2; ++layer)
        DrawDigit(picture, DigitGlyph(layer + 1, scale), LabelLeft * scale,
                  (ArrowTops[layer] + 9) * scale, LabelColour);
    return picture;
}

RgbImage AboutPicture(double density) {
    return AtDensity(density, AboutAtScale);
}

} // namespace pictures
