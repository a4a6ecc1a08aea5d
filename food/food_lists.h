// What the four regional list files share: the row their tables are written
// in, and the one way those tables become the list the program shows.
#pragma once

#include "food/standard_foods.h"
#include "store/food_record.h"

#include <QList>
#include <QString>
#include <initializer_list>
#include <optional>
#include <span>

namespace food_lists {

inline constexpr std::nullopt_t NA = std::nullopt; // a figure not published or not known

// One branded row as a list table writes it (UTF-8 text, figures as fed).
// The tables differ in their columns, so each layout has its constructor; a
// column a table leaves out stays null here and its Table fills it in.
struct Row {
    using Figure = std::optional<double>;

    // name, type, kcal per gram, fat %, moisture %, listing, protein %, fibre %
    constexpr Row(const char* name, const char* type, Figure cals_per_g, Figure fat,
                  Figure moisture, const char* source, Figure protein, Figure fibre)
        : name(name), type(type), cals_per_g(cals_per_g), fat(fat), moisture(moisture),
          source(source), protein(protein), fibre(fibre) {}
    // name, type, kcal per gram, fat %, moisture %, protein %, fibre %
    constexpr Row(const char* name, const char* type, Figure cals_per_g, Figure fat,
                  Figure moisture, Figure protein, Figure fibre)
        : Row(name, type, cals_per_g, fat, moisture, nullptr, protein, fibre) {}
    // name, kcal per gram, fat %, moisture %, protein %, fibre %, listing
    constexpr Row(const char* name, Figure cals_per_g, Figure fat, Figure moisture, Figure protein,
                  Figure fibre, const char* source)
        : Row(name, nullptr, cals_per_g, fat, moisture, source, protein, fibre) {}

    const char* name;
    const char* type;
    Figure cals_per_g;
    Figure fat;
    Figure moisture;
    const char* source;
    Figure protein;
    Figure fibre;
};

// A run of rows; `type` and `source` stand in for a column the rows leave out.
struct Table {
    std::span<const Row> rows;
    const char* type = nullptr;
    QString source = {};
};

// A region's list: every table's rows in order, then the 30 standard rows in
// `order`.
QList<FoodRecord> build(std::initializer_list<Table> tables, standard_foods::Order order);

} // namespace food_lists
