// The ten digit glyphs that the tile numbers are drawn with: pixel art at 1×, shapes finer.
#include "digits.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pictures {

namespace {

// Bold upright digits, '#' white: upright strokes 4 pixels wide, bars 3 pixels thick, curves
// stepped on the pixel grid. Each sheet holds five glyphs side by side, one space apart.
constexpr int GlyphsPerSheet = 5;
constexpr std::string_view Sheets[10 / GlyphsPerSheet][GlyphHeight] = {
    {
        "....#######.... ...#### ....#######.... ....########.... ........#####..",
        "..###########.. ..##### ..###########.. ..############.. ........#####..",
        ".#############. .###### .#############. .##############. .......######..",
        "#####.....##### ####### #####.....##### #####......##### .......######..",
        "####.......#### ##.#### ####.......#### ####........#### ......#######..",
        "####.......#### #..#### ####.......#### ####........#### ......#######..",
        "####.......#### ...#### ...........#### ............#### .....########..",
        "####.......#### ...#### ..........##### ............#### ....#########..",
        "####.......#### ...#### .........###### ...........##### ....#########..",
        "####.......#### ...#### ........######. .....##########. ...#####.####..",
        "####.......#### ...#### .......######.. .....#########.. ...#####.####..",
        "####.......#### ...#### ......######... .....##########. ..#####..####..",
        "####.......#### ...#### .....######.... ...........##### ..#####..####..",
        "####.......#### ...#### ....######..... ............#### .#####...####..",
        "####.......#### ...#### ...######...... ............#### #####....####..",
        "####.......#### ...#### ..######....... ............#### ###############",
        "####.......#### ...#### .######........ ............#### ###############",
        "####.......#### ...#### ######......... ####........#### ###############",
        "####.......#### ...#### #####.......... ####........#### .........####..",
        "#####.....##### ...#### ####........... #####......##### .........####..",
        ".#############. ...#### ############### .##############. .........####..",
        "..###########.. ...#### ############### ..############.. .........####..",
        "....#######.... ...#### ############### ....########.... .........####..",
    },
    {
        "###############. ....########.... ################ .....#######..... ....########....",
        "###############. ..############.. ################ ...###########... ..############..",
        "###############. .##############. ################ ..#############.. .##############.",
        "####............ #####......##### ...........##### .#####.....#####. #####......#####",
        "####............ ####........#### ..........#####. .####.......####. ####........####",
        "####............ ####............ ..........#####. .####.......####. ####........####",
        "####............ ####............ .........#####.. .####.......####. ####........####",
        "####.#######.... ####..######.... .........#####.. .####.......####. ####........####",
        "##############.. ####.#########.. ........#####... .#####.....#####. ####........####",
        "###############. ###############. ........#####... ..#############.. ####........####",
        "#####......##### #####......##### .......#####.... ...###########... ####........####",
        "............#### ####........#### .......#####.... ..#############.. ####........####",
        "............#### ####........#### ......#####..... .#####.....#####. #####......#####",
        "............#### ####........#### ......#####..... #####.......##### .###############",
        "............#### ####........#### .....#####...... ####.........#### ..#########.####",
        "............#### ####........#### .....#####...... ####.........#### ....######..####",
        "............#### ####........#### .....####....... ####.........#### ............####",
        "####........#### ####........#### .....####....... ####.........#### ............####",
        "####........#### ####........#### .....####....... ####.........#### ####........####",
        "#####......##### #####......##### .....####....... #####.......##### #####......#####",
        ".##############. .##############. .....####....... .###############. .##############.",
        "..############.. ..############.. .....####....... ..#############.. ..############..",
        "....########.... ....########.... .....####....... ....#########.... ....########....",
    },
};

// Field `index` of a sheet row, the fields being separated by single spaces.
std::string_view Field(std::string_view row, int index) {
    for (int i = 0; i < index; ++i)
        row.remove_prefix(row.find(' ') + 1);
    return row.substr(0, row.find(' '));
}

// The glyph as the sheets draw it on the grid of whole pixels.
MonoImage TableGlyph(int digit) {
    const std::string_view* sheet = Sheets[digit / GlyphsPerSheet];
    const int index = digit % GlyphsPerSheet;
    const int width = int(Field(sheet[0], index).size());
    MonoImage glyph(width, GlyphHeight);
    for (int y = 0; y < GlyphHeight; ++y) {
        const std::string_view row = Field(sheet[y], index);
        if (int(row.size()) != width)
            throw std::logic_error("digit " + std::to_string(digit) + ": ragged row " +
                                   std::to_string(y));
        for (int x = 0; x < width; ++x)
            glyph.At(x, y) = row[std::size_t(x)] == '#' ? 1 : 0;
    }
    return glyph;
}

// The same digits as shapes, for every finer density: each is a few parts, a part being the
// area inside an odd number of its outlines and within its bounds. They are laid out in pixels
// of the sheets, from the glyph's top left corner, where every straight edge lies on a whole
// pixel, and traced in device pixels; the curves are quarter ellipses traced finely enough to
// be exact at 3×.
struct Point {
    double x;
    double y;
};
using Outline = std::vector<Point>;

struct Bounds {
    double left = -1e9;
    double top = -1e9;
    double right = 1e9;
    double bottom = 1e9;
};

struct Part {
    std::vector<Outline> outlines;
    Bounds bounds;
};

// The sheets' weight: upright strokes 4 pixels wide, bars 3 thick. Their curves round the
// outside of a bend over 7 × 4 pixels and the inside over 2 × 2.
constexpr double Upright = 4;
constexpr double Bar = 3;
constexpr double OuterRadiusX = 7;
constexpr double OuterRadiusY = 4;
constexpr double InnerRadiusX = 2;
constexpr double InnerRadiusY = 2;

// Where the sheets' coordinates fall on the device grid. A whole pixel's edge lands on the
// nearest device pixel edge, so that every straight edge is sharp and every stroke is its width
// times the density rounded up or down; anything between is stretched by the density.
struct Mapping {
    double across;
    double down;
    static double Place(double at, double scale) {
        return at == std::floor(at) ? std::round(at * scale) : at * scale;
    }
    double X(double x) const { return Place(x, across); }
    double Y(double y) const { return Place(y, down); }
    Point operator()(Point p) const { return {X(p.x), Y(p.y)}; }
};

// A quarter ellipse from (centre + radius along `from`) to (centre + radius along `to`),
// traced with the rational parametrisation of the circle: plain arithmetic, so every machine
// traces the same points.
void AddQuarter(Outline& outline, Point centre, Point radius, Point from, Point to) {
    constexpr int Steps = 24;
    for (int i = 0; i <= Steps; ++i) {
        const double t = double(i) / Steps;
        const double c = (1 - t * t) / (1 + t * t);
        const double s = 2 * t / (1 + t * t);
        outline.push_back({centre.x + radius.x * (c * from.x + s * to.x),
                           centre.y + radius.y * (c * from.y + s * to.y)});
    }
}

// A box with its corners rounded to quarter ellipses of rx × ry.
Outline RoundedBox(const Mapping& map, double left, double top, double right, double bottom,
                   double rx, double ry) {
    left = map.X(left);
    top = map.Y(top);
    right = map.X(right);
    bottom = map.Y(bottom);
    rx *= map.across;
    ry *= map.down;
    Outline outline;
    AddQuarter(outline, {left + rx, top + ry}, {rx, ry}, {-1, 0}, {0, -1});
    AddQuarter(outline, {right - rx, top + ry}, {rx, ry}, {0, -1}, {1, 0});
    AddQuarter(outline, {right - rx, bottom - ry}, {rx, ry}, {1, 0}, {0, 1});
    AddQuarter(outline, {left + rx, bottom - ry}, {rx, ry}, {0, 1}, {-1, 0});
    return outline;
}

Outline Polygon(const Mapping& map, Outline corners) {
    for (Point& corner : corners)
        corner = map(corner);
    return corners;
}

Outline Box(const Mapping& map, double left, double top, double right, double bottom) {
    return Polygon(map, {{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// A closed loop of the digits' weight around the outside of the given box, as the 0 is drawn.
std::vector<Outline> Loop(const Mapping& map, double left, double top, double right,
                          double bottom) {
    return {RoundedBox(map, left, top, right, bottom, OuterRadiusX, OuterRadiusY),
            RoundedBox(map, left + Upright, top + Bar, right - Upright, bottom - Bar, InnerRadiusX,
                       InnerRadiusY)};
}

Part Within(const Mapping& map, std::vector<Outline> outlines, Bounds bounds) {
    return {std::move(outlines),
            {map.X(bounds.left), map.Y(bounds.top), map.X(bounds.right), map.Y(bounds.bottom)}};
}

Part Filled(Outline outline) {
    return {{std::move(outline)}, {}};
}

// The 0's loop; the 3, 8 and the bowls of the 5, 6 and 9 are built of loops of that shape,
// pieces of them where a stroke ends.
std::vector<Part> DigitParts(int digit, const Mapping& map) {
    constexpr double Above = -1e9;
    constexpr double Below = 1e9;
    switch (digit) {
    case 0:
        return {Within(map, Loop(map, 0, 0, 15, 23), {})};
    case 1:
        return {Filled(Box(map, 3, 0, 7, 23)),
                Filled(Polygon(map, {{3, 0}, {3, 3.5}, {0, 6}, {0, 3}}))};
    case 2:
        return {Within(map, Loop(map, 0, 0, 15, 23), {Above, Above, Below, 6}),
                Filled(Polygon(map, {{11, 6}, {15, 6}, {15, 9}, {4, 20}, {0, 20}, {0, 17}})),
                Filled(Box(map, 0, 20, 15, 23))};
    case 3:
        return {Within(map, Loop(map, 0, 0, 16, 12), {Above, Above, Below, 6}),
                Within(map, Loop(map, 0, 0, 16, 12), {5, Above, Below, Below}),
                Within(map, Loop(map, 0, 9, 16, 23), {Above, 17, Below, Below}),
                Within(map, Loop(map, 0, 9, 16, 23), {5, Above, Below, Below})};
    case 4:
        return {Filled(Box(map, 9, 0, 13, 23)), Filled(Box(map, 0, 15, 15, 18)),
                Filled(Polygon(map, {{8.5, 0}, {13.5, 0}, {5, 15}, {0, 15}}))};
    case 5:
        return {Filled(Box(map, 0, 0, 15, 3)), Filled(Box(map, 0, 0, 4, 10)),
                Within(map, Loop(map, 0, 7, 16, 23), {Above, Above, Below, 11}),
                Within(map, Loop(map, 0, 7, 16, 23), {8, Above, Below, Below}),
                Within(map, Loop(map, 0, 7, 16, 23), {Above, 17, Below, Below})};
    case 6:
        return {Within(map, Loop(map, 0, 0, 16, 23), {Above, Above, Below, 5}),
                Within(map, Loop(map, 0, 0, 16, 23), {Above, Above, 8, Below}),
                Within(map, Loop(map, 0, 7, 16, 23), {})};
    case 7:
        return {Filled(Box(map, 0, 0, 16, 3)),
                Filled(Polygon(map, {{11, 3}, {16, 3}, {9, 17}, {9, 23}, {5, 23}, {5, 15}}))};
    case 8:
        return {Within(map, Loop(map, 1, 0, 16, 12), {}), Within(map, Loop(map, 0, 9, 17, 23), {})};
    default:
        return {Within(map, Loop(map, 0, 0, 16, 23), {Above, 18, Below, Below}),
                Within(map, Loop(map, 0, 0, 16, 23), {8, Above, Below, Below}),
                Within(map, Loop(map, 0, 0, 16, 16), {})};
    }
}

struct Span {
    double left;
    double right;
};

// A part as its outlines' edges, each from its upper end down, without the level ones: the
// form in which rows are crossed with it many times.
struct Edge {
    double top;
    double bottom;
    double x;     // at the top
    double slope; // across per down
};

struct EdgedPart {
    std::vector<Edge> edges;
    Bounds bounds;
};

EdgedPart Edged(const Part& part) {
    EdgedPart edged{{}, part.bounds};
    for (const Outline& outline : part.outlines) {
        for (std::size_t i = 0; i < outline.size(); ++i) {
            Point a = outline[i];
            Point b = outline[(i + 1) % outline.size()];
            if (a.y == b.y)
                continue;
            if (a.y > b.y)
                std::swap(a, b);
            edged.edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
        }
    }
    return edged;
}

// Where line y crosses the inside of a part, given the part's edges that reach its row;
// `crossings` is room to work in.
void AddSpans(const EdgedPart& part, const std::vector<Edge>& edges, double y,
              std::vector<double>& crossings, std::vector<Span>& spans) {
    if (y < part.bounds.top || y >= part.bounds.bottom)
        return;
    crossings.clear();
    for (const Edge& edge : edges) {
        if (edge.top <= y && y < edge.bottom)
            crossings.push_back(edge.x + (y - edge.top) * edge.slope);
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const double left = std::max(crossings[i], part.bounds.left);
        const double right = std::min(crossings[i + 1], part.bounds.right);
        if (left < right)
            spans.push_back({left, right});
    }
}

// The glyph drawn from its parts at `density`, its width at 1× given: each device pixel is
// white where the shapes cover more than half of it, measured exactly across and on 16 lines
// down it. The shapes are stretched to the glyph's whole rows and columns.
MonoImage DrawnGlyph(int digit, int tableWidth, double density) {
    constexpr int Lines = 16;
    // A pixel that a slant through its corners halves stays black, whichever way the rounding
    // of its cover went.
    constexpr double HalfCovered = 1e-6;
    MonoImage glyph(int(std::lround(tableWidth * density)),
                    int(std::lround(GlyphHeight * density)));
    std::vector<EdgedPart> parts;
    for (const Part& part :
         DigitParts(digit, {double(glyph.width) / tableWidth, double(glyph.height) / GlyphHeight}))
        parts.push_back(Edged(part));
    std::vector<double> crossings;
    std::vector<std::vector<Edge>> rowEdges(parts.size());
    std::vector<double> cover(std::size_t(glyph.width));
    std::vector<Span> spans;
    for (int row = 0; row < glyph.height; ++row) {
        std::fill(cover.begin(), cover.end(), 0.0);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            rowEdges[i].clear();
            for (const Edge& edge : parts[i].edges) {
                if (edge.top < row + 1 && edge.bottom > row)
                    rowEdges[i].push_back(edge);
            }
        }
        for (int line = 0; line < Lines; ++line) {
            spans.clear();
            const double y = row + (line + 0.5) / Lines;
            for (std::size_t i = 0; i < parts.size(); ++i)
                AddSpans(parts[i], rowEdges[i], y, crossings, spans);
            // Overlapping parts cover a pixel once.
            std::sort(spans.begin(), spans.end(),
                      [](const Span& a, const Span& b) { return a.left < b.left; });
            double reached = 0;
            for (const Span& span : spans) {
                const double left = std::max(span.left, reached);
                const double right = std::min(span.right, double(glyph.width));
                for (int x = int(std::max(0.0, std::floor(left))); x < right; ++x)
                    cover[std::size_t(x)] +=
                        std::max(0.0, std::min(right, x + 1.0) - std::max(left, double(x)));
                reached = std::max(reached, right);
            }
        }
        for (int x = 0; x < glyph.width; ++x)
            glyph.At(x, row) = cover[std::size_t(x)] > Lines / 2.0 + HalfCovered ? 1 : 0;
    }
    return glyph;
}

} // namespace

MonoImage DigitGlyph(int digit, double density) {
    if (digit < 0 || digit > 9)
        throw std::logic_error("no glyph for digit " + std::to_string(digit));
    if (!(density >= 1 && density <= 3))
        throw std::logic_error("digits are drawn at densities 1 to 3, not " +
                               std::to_string(density));
    const MonoImage table = TableGlyph(digit);
    if (density == 1)
        return table;
    return DrawnGlyph(digit, table.width, density);
}

} // namespace pictures
