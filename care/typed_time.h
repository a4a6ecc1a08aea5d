// A time of day as an owner types it: "7:45", "0745", "745", "7" (the
// hour), spaces allowed; the rule the time boxes and the fuzzer share.
#pragma once

#include <QString>
#include <QTime>
#include <optional>

namespace typed_time {

// Nothing for text that can't be read as a time of day.
std::optional<QTime> parse(const QString& raw);

} // namespace typed_time
