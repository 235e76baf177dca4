// The solver: fills the places in a fixed order, a few at a time, each group by a breadth-first
// search over where its tiles and the empty place can go without disturbing the places done,
// and the last corner from a table of every way to solve it.
#include "tools/solver/solver.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace tessel {

namespace {

// A place is named by its reading-order index k; in the solved arrangement it holds k + 1, and
// the last one is the empty place.
class TSolver {
public:
    explicit TSolver(const TField& field);

    int32_t Index(int32_t column, int32_t row, int32_t layer) const {
        return (layer * Size + row) * Size + column;
    }
    // Brings the one or two tiles that belong on the target places there by the fewest moves
    // that keep off the places done, then counts the targets done too. The other tiles are
    // moved as the way needs: where they end up does not matter yet.
    void Fill(const std::vector<int32_t>& targets);
    // Solves the 2x2x2 corner of both layers, once every other place is done.
    void FinishCorner();

    const int32_t Size;
    std::vector<TPlace> Moves;

private:
    void MoveEmptyTo(int32_t place);

    const int32_t Count;
    std::vector<int32_t> Board;
    std::vector<char> Done; // not vector<bool>: its bit proxies slow the search's inner loop
    std::vector<std::vector<int32_t>> Neighbours;
    int32_t Empty = -1;
};

TSolver::TSolver(const TField& field)
    : Size(field.FieldSize), Count(IsValidFieldSize(field.FieldSize) ? PlaceCount(Size) : 0),
      Board(Count), Done(Count, 0), Neighbours(Count) {
    if (Count == 0)
        throw std::invalid_argument("no field of size " + std::to_string(field.FieldSize));
    std::vector<bool> seen(Count, false);
    for (int32_t k = 0; k < Count; ++k) {
        const TPlace place = PlaceInReadingOrder(Size, k);
        const int32_t value = Cell(field, place);
        if (value < 0 || value >= Count || seen[value])
            throw std::invalid_argument("the places do not hold each value once");
        seen[value] = true;
        Board[k] = value;
        if (value == 0)
            Empty = k;
        std::vector<int32_t>& next = Neighbours[k];
        next.push_back(Index(place.Column, place.Row, 1 - place.Layer));
        if (place.Column > 0)
            next.push_back(k - 1);
        if (place.Column + 1 < Size)
            next.push_back(k + 1);
        if (place.Row > 0)
            next.push_back(k - Size);
        if (place.Row + 1 < Size)
            next.push_back(k + Size);
    }
}

void TSolver::MoveEmptyTo(int32_t place) {
    std::swap(Board[Empty], Board[place]);
    Empty = place;
    Moves.push_back(PlaceInReadingOrder(Size, place));
}

void TSolver::Fill(const std::vector<int32_t>& targets) {
    // A state is where the group's tiles and, last, the empty place are, as one number in base
    // Count: at most 72^3 states, few enough to mark in a plain array.
    const int32_t tiles = int32_t(targets.size());
    int32_t states = Count;
    for (int32_t i = 0; i < tiles; ++i)
        states *= Count;
    auto unpack = [&](int32_t key, int32_t* at) {
        for (int32_t i = 0; i <= tiles; ++i, key /= Count)
            at[i] = key % Count;
    };
    auto pack = [&](const int32_t* at) {
        int32_t key = 0;
        for (int32_t i = tiles; i >= 0; --i)
            key = key * Count + at[i];
        return key;
    };
    auto reached = [&](const int32_t* at) {
        for (int32_t i = 0; i < tiles; ++i)
            if (at[i] != targets[i])
                return false;
        return true;
    };

    int32_t start[3];
    for (int32_t i = 0; i < tiles; ++i)
        start[i] = int32_t(std::find(Board.begin(), Board.end(), targets[i] + 1) - Board.begin());
    start[tiles] = Empty;
    std::vector<int32_t> cameFrom(states, -1);
    std::vector<int32_t> queue{pack(start)};
    cameFrom[queue[0]] = queue[0];
    int32_t found = reached(start) ? queue[0] : -1;
    for (size_t head = 0; found < 0 && head < queue.size(); ++head) {
        int32_t at[3];
        unpack(queue[head], at);
        for (const int32_t next : Neighbours[at[tiles]]) {
            if (Done[next])
                continue;
            int32_t moved[3];
            for (int32_t i = 0; i < tiles; ++i)
                moved[i] = at[i] == next ? at[tiles] : at[i];
            moved[tiles] = next;
            const int32_t key = pack(moved);
            if (cameFrom[key] >= 0)
                continue;
            cameFrom[key] = queue[head];
            if (reached(moved)) {
                found = key;
                break;
            }
            queue.push_back(key);
        }
    }
    if (found < 0)
        throw std::runtime_error("no way to fill the places");

    std::vector<int32_t> path; // the empty place's places, from the goal back
    for (int32_t key = found; cameFrom[key] != key; key = cameFrom[key]) {
        int32_t at[3];
        unpack(key, at);
        path.push_back(at[tiles]);
    }
    for (auto place = path.rbegin(); place != path.rend(); ++place)
        MoveEmptyTo(*place);
    for (const int32_t target : targets)
        Done[target] = true;
}

// The corner's places numbered 0..7 by column + 2 * row + 4 * layer, so that neighbours differ
// in one bit and the solved corner holds 1..7 in that order with the empty place (0) last.
// An arrangement is packed 3 bits a place.
constexpr int32_t CornerPlaces = 8;

uint32_t PackCorner(const int32_t* corner) {
    uint32_t key = 0;
    for (int32_t i = 0; i < CornerPlaces; ++i)
        key |= uint32_t(corner[i]) << (3 * i);
    return key;
}

// For every solvable arrangement of the corner, the place the empty place goes to next on a
// shortest way to the solved corner: found once, from the solved corner outward. The corner is
// the same for every field size.
const std::unordered_map<uint32_t, int8_t>& CornerWays() {
    static const std::unordered_map<uint32_t, int8_t> ways = [] {
        std::unordered_map<uint32_t, int8_t> next;
        const int32_t solved[CornerPlaces] = {1, 2, 3, 4, 5, 6, 7, 0};
        std::vector<uint32_t> queue{PackCorner(solved)};
        next.emplace(queue[0], -1);
        for (size_t head = 0; head < queue.size(); ++head) {
            int32_t corner[CornerPlaces];
            int32_t empty = 0;
            for (int32_t i = 0; i < CornerPlaces; ++i) {
                corner[i] = int32_t((queue[head] >> (3 * i)) & 7);
                if (corner[i] == 0)
                    empty = i;
            }
            for (const int32_t bit : {1, 2, 4}) {
                const int32_t to = empty ^ bit;
                std::swap(corner[empty], corner[to]);
                const uint32_t key = PackCorner(corner);
                if (next.emplace(key, int8_t(empty)).second)
                    queue.push_back(key);
                std::swap(corner[empty], corner[to]);
            }
        }
        return next;
    }();
    return ways;
}

void TSolver::FinishCorner() {
    int32_t places[CornerPlaces]; // the corner's places by their index on the field
    for (int32_t i = 0; i < CornerPlaces; ++i)
        places[i] = Index(Size - 2 + (i & 1), Size - 2 + (i >> 1 & 1), i >> 2);
    int32_t corner[CornerPlaces];
    for (int32_t i = 0; i < CornerPlaces; ++i) {
        const int32_t* home = std::find(places, places + CornerPlaces, Board[places[i]] - 1);
        corner[i] = Board[places[i]] == 0 ? 0 : int32_t(home - places) + 1;
    }
    const std::unordered_map<uint32_t, int8_t>& ways = CornerWays();
    for (;;) {
        const auto way = ways.find(PackCorner(corner));
        if (way == ways.end())
            throw std::runtime_error("the arrangement cannot be solved");
        if (way->second < 0)
            return;
        const int32_t to = way->second;
        const int32_t* empty = std::find(corner, corner + CornerPlaces, 0);
        std::swap(corner[empty - corner], corner[to]);
        MoveEmptyTo(places[to]);
    }
}

} // namespace

// The order keeps two free neighbours beside every place until it is filled. A place with a
// single free neighbour could only ever keep the tile it has: the empty place would step in
// and straight back out. So the last two places of a row on the second layer go together, as
// do the last two rows column by column, and the 2x2 corner of both layers, where the empty
// place ends, comes last, solved from a table of its 8!/2 solvable arrangements. While the first
// layer is filled the second is free, so its places can go one by one; its corner is kept back
// because the very last place of the first layer would otherwise have only the place beneath it.
std::vector<TPlace> SolveField(const TField& field) {
    TSolver solver(field);
    const int32_t n = solver.Size;
    auto inCorner = [n](int32_t column, int32_t row) { return column >= n - 2 && row >= n - 2; };

    for (int32_t row = 0; row < n; ++row)
        for (int32_t column = 0; column < n; ++column)
            if (!inCorner(column, row))
                solver.Fill({solver.Index(column, row, 0)});
    for (int32_t row = 0; row < n - 2; ++row) {
        for (int32_t column = 0; column < n - 2; ++column)
            solver.Fill({solver.Index(column, row, 1)});
        solver.Fill({solver.Index(n - 2, row, 1), solver.Index(n - 1, row, 1)});
    }
    for (int32_t column = 0; column < n - 2; ++column)
        solver.Fill({solver.Index(column, n - 2, 1), solver.Index(column, n - 1, 1)});

    solver.FinishCorner();
    return solver.Moves;
}

std::vector<TPress> PressesFor(const TField& field, int32_t layerShown,
                               const std::vector<TPlace>& moves) {
    int32_t empty = 0; // the empty place's layer
    for (int32_t k = 0; k < PlaceCount(field.FieldSize); ++k)
        if (Cell(field, PlaceInReadingOrder(field.FieldSize, k)) == 0)
            empty = PlaceInReadingOrder(field.FieldSize, k).Layer;
    std::vector<TPress> presses;
    for (const TPlace& to : moves) {
        const bool across = to.Layer != empty;
        if (!across && to.Layer != layerShown) {
            presses.push_back({true, 0, 0});
            layerShown = to.Layer;
        }
        presses.push_back({false, to.Column, to.Row});
        empty = to.Layer;
    }
    return presses;
}

} // namespace tessel
