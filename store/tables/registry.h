// Every data file the program keeps, in one list: backup and restore, the
// layout check, the crash check, the fault sweep and the fuzzers walk it,
// so a new data file is its table file and one line in registry.cpp.
#pragma once

#include "store/tables/table.h"

#include <QList>
#include <QStringList>

namespace storage::tables {

// The nine tables, in the order a backup lists them.
const QList<Table>& all();

// The table of that file name, or nothing when it is none of ours.
const Table* find(const QString& file);

} // namespace storage::tables

namespace storage {
// The nine known data files, in the order of tables::all().
const QStringList& known_files();
} // namespace storage
