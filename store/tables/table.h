// What the store knows of one data file: its name, how its lines are laid
// out, and its columns. Each file's table lives beside this one, and
// store/tables/registry.h lists them all.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace storage {

// A loaded row of a table read by column name: column -> text. Only the
// store handles rows; the rest of the program gets records.
using Row = QMap<QString, QString>;

namespace tables {

// How a data file lays out its records.
enum class Shape {
    KeyValues, // a key and its value on each line: the profile, the settings
    WeighIns,  // a date and a weight on each line, after an optional header
    Table,     // a header naming the columns, then the rows
};

struct Table {
    QString file; // its name in the data folder
    Shape shape = Shape::Table;
    QStringList columns; // a table's header, in order; empty for key-value files
};

} // namespace tables
} // namespace storage
