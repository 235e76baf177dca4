// A solver of the tests' own: takes any solvable arrangement of any size to the solved one.
#pragma once

#include "core/field.h"

#include <vector>

namespace tessel::testing_ui {

// The places the empty place moves to, one move at a time, that take the arrangement on the
// places in use to the solved one; empty when it is solved already. Layer and InGame are not
// read. Throws std::invalid_argument when the places in use do not hold each of 0..2N*N-1
// once, and std::runtime_error when the arrangement cannot be solved.
std::vector<TPlace> SolveField(const TField& field);

} // namespace tessel::testing_ui
