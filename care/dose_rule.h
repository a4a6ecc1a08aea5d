// The share of the everyday dose that goes with a part-eaten meal.
#pragma once

namespace dose_rule {

// The smallest share of the dose ever proposed: a dog that ate nothing
// still needs about a third of its insulin.
inline constexpr double FLOOR = 1.0 / 3.0;

// The fraction of the everyday dose to give for a meal of which `meal_percent`
// (0-100) was eaten: proportional from 50 % up, a straight line from one
// third at 0 % to one half at 50 % below. Always between FLOOR and 1; values
// outside 0-100 (or not a number) are held to that range first.
double dose_frac(double meal_percent);

// The amount to give this time: dose x dose_frac, rounded to one decimal on
// the computed value with halves to even (4.5 at 50 % gives 2.2). It is never
// rounded up past the dose itself, and for a small dose it may read a hair
// under an exact third (1.0 at 0 % gives 0.3).
double amount(double dose, double meal_percent);

} // namespace dose_rule
