// A badge of the nutrition module shown as a small label.
#pragma once

#include "food/nutrition.h"

class QLabel;

namespace diet_badges {
QLabel* label(const nutrition::Badge& b);
} // namespace diet_badges
