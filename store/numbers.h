// Reading and writing numbers the same way on every system, whatever its
// language: "." decimals, halves to even, non-finite values unreadable.
#pragma once

#include <QString>
#include <QTime>
#include <optional>

namespace num {

// A finite number read from stored or typed text (blanks around it allowed),
// or nothing. "inf", "nan" and values that overflow to infinity count as
// unreadable, so a hand-edited file can never feed them to a page.
std::optional<double> parse(const QString& text);

// True when parse() would give a number.
bool readable(const QString& text);

// Fixed-point with `decimals` places, rounded to nearest with exact halves
// going to the even neighbour (0.25 -> "0.2"). Never uses a locale.
QString fixed(double value, int decimals);

// A whole number, halves to even (2.5 -> 2, 3.5 -> 4).
long long round_half_even(double value);
QString whole(double value);

// The shortest text that reads back as the same double, always with a
// decimal part for whole values (12 -> "12.0", 12.25 -> "12.25").
QString shortest(double value);

// At most six significant digits, no trailing zeros (120, 85.5).
QString general(double value);

// "HH:mm" (or "H:mm", spaces allowed around the parts) as a time of day;
// nothing for anything else.
std::optional<QTime> read_clock_time(const QString& text);

} // namespace num
