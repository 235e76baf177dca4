// Finds the stair steps a picture shows where its outline is an enlarged coarser one.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace tessel::pictures_test {

// A place on a shape's outline that steps like an enlarged coarser pixel grid rather than a
// drawn line or curve. Traced row by row, a drawn edge that is steeper than 45° moves a single
// pixel at a time, and the rows it holds between moves stay the same or change by one along a
// straight stretch, growing or shrinking steadily along a curve; flatter than 45° it moves every
// row, by as many pixels as its neighbouring rows or one more or less, again steadily along a
// curve. Enlarged pixels break both: held rows of 3, 0, 0, 3 (a three-pixel step drawn finely),
// or moves of three pixels every three rows.
struct CoarseStaircase {
    int x;
    int y;
};

// One edge's steps: how many rows it holds its column, and how far it then moves.
struct Step {
    int held;
    int move;
    int x;
    int y;
};

// Whether a sequence rises by two or more and later falls by two or more, or the reverse: the
// ripple of an enlarged staircase, which a steadily bending curve does not have.
inline bool Ripples(const std::vector<int>& values) {
    int firstTurn = 0; // +1 after a rise of two or more, -1 after such a fall
    for (std::size_t i = 1; i < values.size(); ++i) {
        const int change = values[i] - values[i - 1];
        const int turn = change >= 2 ? 1 : change <= -2 ? -1 : 0;
        if (turn == 0)
            continue;
        if (firstTurn != 0 && turn != firstTurn)
            return true;
        firstTurn = turn;
    }
    return false;
}

// Adds the places where the edge, its x in each row from `top` down, steps coarsely.
inline void ReportCoarseSteps(const std::vector<int>& edge, int top,
                              std::vector<CoarseStaircase>& found) {
    std::vector<Step> steps;
    int held = 1;
    for (std::size_t i = 1; i < edge.size(); ++i) {
        const int move = edge[i] - edge[i - 1];
        if (move == 0) {
            ++held;
            continue;
        }
        steps.push_back({held, move, edge[i], top + static_cast<int>(i)});
        held = 1;
    }
    // Three steps in a row of at least two pixels both ways.
    int coarseInARow = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const bool coarse = steps[i].held >= 2 && std::abs(steps[i].move) >= 2;
        const bool sameWay = i > 0 && (steps[i].move > 0) == (steps[i - 1].move > 0);
        coarseInARow = coarse ? (sameWay ? coarseInARow + 1 : 1) : 0;
        if (coarseInARow == 3)
            found.push_back({steps[i].x, steps[i].y});
    }
    // Along each stretch of single-pixel moves one way, the rows held between them; along each
    // stretch of moves on every row one way, their lengths. The first step of a stretch leaves
    // a corner or the edge's start and is not counted.
    for (const bool steep : {true, false}) {
        std::size_t i = 0;
        while (i < steps.size()) {
            const auto belongs = [&](std::size_t k) {
                return steep ? std::abs(steps[k].move) == 1 : steps[k].held == 1;
            };
            std::size_t end = i;
            while (end < steps.size() && belongs(end) &&
                   (steps[end].move > 0) == (steps[i].move > 0))
                ++end;
            std::vector<int> values;
            for (std::size_t k = i + 1; k < end; ++k)
                values.push_back(steep ? steps[k].held : std::abs(steps[k].move));
            if (Ripples(values))
                found.push_back({steps[i].x, steps[i].y});
            i = std::max(end, i + 1);
        }
    }
}

// Follows the left and the right end of every run of `inside` pixels from row to row, to the
// run that overlaps it in the row below, and reports where they step coarsely.
inline std::vector<CoarseStaircase> CoarseStaircases(int width, int height,
                                                     const std::function<bool(int, int)>& inside) {
    struct Run {
        int left;
        int right; // one past the last pixel
    };
    std::vector<std::vector<Run>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!inside(x, y))
                continue;
            const int left = x;
            while (x < width && inside(x, y))
                ++x;
            rows[static_cast<std::size_t>(y)].push_back({left, x});
        }
    }
    std::vector<CoarseStaircase> found;
    // An edge is traced from each run that no run of the row above overlaps, down through the
    // first overlapping run of each next row.
    for (const bool rightEnd : {false, true}) {
        for (int top = 0; top < height; ++top) {
            for (const Run& start : rows[static_cast<std::size_t>(top)]) {
                const auto overlaps = [](const Run& a, const Run& b) {
                    return a.left < b.right && b.left < a.right;
                };
                bool continued = false;
                if (top > 0) {
                    for (const Run& above : rows[static_cast<std::size_t>(top) - 1])
                        continued = continued || overlaps(above, start);
                }
                if (continued)
                    continue;
                std::vector<int> edge; // the edge's x in each row from `top` down
                Run run = start;
                for (int y = top;;) {
                    edge.push_back(rightEnd ? run.right : run.left);
                    if (++y >= height)
                        break;
                    const Run* next = nullptr;
                    for (const Run& below : rows[static_cast<std::size_t>(y)]) {
                        if (!next && overlaps(run, below))
                            next = &below;
                    }
                    if (!next)
                        break;
                    run = *next;
                }
                ReportCoarseSteps(edge, top, found);
            }
        }
    }
    return found;
}

inline std::string Describe(const std::vector<CoarseStaircase>& staircases) {
    std::string text;
    for (const CoarseStaircase& at : staircases)
        text += " (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
    return text;
}

} // namespace tessel::pictures_test
