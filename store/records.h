// The records of the row tables, as the rest of the program sees them: named fields instead of rows
// of text keyed by column. Each field holds the text as stored (a hand-edited file may hold
// anything), and the store reads its numbers; only the store knows the files' columns.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace storage {

// A glucose reading: a spot check, or one reading of a curve day.
struct Reading {
    QString date{};    // ISO date
    QString time{};    // "HH:mm"
    QString value{};   // one decimal, in `unit`
    QString unit{};    // "mmol/L" or "mg/dL"
    QString context{}; // a spot check's kind, or "Curve"
    QString note{};    // may be empty
    QString curve{};   // empty for a spot check; the curve day's date otherwise

    bool is_spot() const { return curve.isEmpty(); }
    // The value as a number, when it reads as one.
    std::optional<double> number() const;
    friend bool operator==(const Reading&, const Reading&) = default;
};

// Readings laid out as lines of the readings file, made before the change
// that adds them: a long import lays them out under its progress bar, with
// nothing of the store touched until they are added in one write.
struct ReadingLines {
    QList<Reading> readings{};
    QByteArray bytes{}; // the lines as the file holds them, one per reading
};

// A walk shaded on a curve day.
struct Walk {
    QString curve{}; // the curve day's date
    QString start{}; // "HH:mm"
    QString end{};
    friend bool operator==(const Walk&, const Walk&) = default;
};

// An insulin dose the owner logged.
struct DoseGiven {
    QString date{}; // the day the dose counts for
    QString time{}; // when it was given, "HH:mm"
    QString units{};
    QString given_by{}; // may be empty
    QString note{};     // may be empty

    // The units as a number, when they read as one.
    std::optional<double> units_number() const;
    friend bool operator==(const DoseGiven&, const DoseGiven&) = default;
};

// The daily check of one date. The four checks each hold "Normal",
// "A bit off" or "Worse".
struct Observation {
    QString date{};
    QString eating{};
    QString drinking{};
    QString weeing{};
    QString energy{};
    QString notes{}; // may be empty
    friend bool operator==(const Observation&, const Observation&) = default;
};

// One food of the saved meal. The nutrients are as-fed percentages;
// protein and fibre empty when the food has no such figure.
struct DietFood {
    QString name{};
    QString grams{}; // per meal, whole number
    QString kcal{};  // per meal, whole number
    QString fat{};
    QString moist{};
    QString protein{};
    QString fibre{};
    friend bool operator==(const DietFood&, const DietFood&) = default;
};

// One weigh-in: its date as typed (ISO) and the weight in kilograms.
struct WeighIn {
    QString date{};
    double weight_kg = 0;
};

// The saved diet: the daily target and meals as stored, the day it was
// saved, and its foods.
struct Diet {
    QString daily_target{};
    QString meals_per_day{};
    QString saved_date{};
    QList<DietFood> components{};
};

} // namespace storage
