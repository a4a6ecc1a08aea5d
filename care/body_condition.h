// The nine-point body-condition score and the rough ideal weight it gives.
#pragma once

#include <QList>
#include <QString>

namespace weight {

struct Bcs {
    int score;
    QString name;
    QString description;
    QString level; // "good", "warn", "bad"
};
// Scores 1 to 9, in order.
const QList<Bcs>& BCS();
// The description colour of a level.
QString COLOUR(const QString& level);

// A rough ideal weight (kg) from the current weight (kg) and the score:
// each point away from 5 counts as 10 % of body weight; 4 and 5 are ideal.
double estimate_ideal(double current_kg, int score);

} // namespace weight
