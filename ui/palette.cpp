#include "ui/palette.h"

#include <algorithm>
#include <iterator>

namespace palette {

namespace {
struct Named {
    const char* token;
    const char* hex;
};
// Longer names first, so that "@bad_ground" is never taken for "@bad".
constexpr Named NAMES[] = {
    {"@danger_border", PALETTE_DANGER_BORDER},
    {"@field_border", PALETTE_FIELD_BORDER},
    {"@amber_ground", PALETTE_AMBER_GROUND},
    {"@green_ground", PALETTE_GREEN_GROUND},
    {"@bad_pressed", PALETTE_BAD_PRESSED},
    {"@chip_ground", PALETTE_CHIP_GROUND},
    {"@note_ground", PALETTE_NOTE_GROUND},
    {"@warn_ground", PALETTE_WARN_GROUND},
    {"@dose_curve", PALETTE_DOSE_CURVE},
    {"@chip_hover", PALETTE_CHIP_HOVER},
    {"@row_ground", PALETTE_ROW_GROUND},
    {"@table_head", PALETTE_TABLE_HEAD},
    {"@shaded_row", PALETTE_SHADED_ROW},
    {"@bad_ground", PALETTE_BAD_GROUND},
    {"@red_ground", PALETTE_RED_GROUND},
    {"@list_text", PALETTE_LIST_TEXT},
    {"@dose_mark", PALETTE_DOSE_MARK},
    {"@nav_text", PALETTE_NAV_TEXT},
    {"@selected", PALETTE_SELECTED},
    {"@focused", PALETTE_FOCUSED},
    {"@pressed", PALETTE_PRESSED},
    {"@accent", PALETTE_ACCENT},
    {"@header", PALETTE_HEADER},
    {"@canvas", PALETTE_CANVAS},
    {"@border", PALETTE_BORDER},
    {"@label", PALETTE_LABEL},
    {"@muted", PALETTE_MUTED},
    {"@slate", PALETTE_SLATE},
    {"@faint", PALETTE_FAINT},
    {"@white", PALETTE_WHITE},
    {"@amber", PALETTE_AMBER},
    {"@hover", PALETTE_HOVER},
    {"@body", PALETTE_BODY},
    {"@desc", PALETTE_DESC},
    {"@hint", PALETTE_HINT},
    {"@dash", PALETTE_DASH},
    {"@good", PALETTE_GOOD},
    {"@warn", PALETTE_WARN},
    {"@blue", PALETTE_BLUE},
    {"@chip", PALETTE_CHIP},
    {"@rule", PALETTE_RULE},
    {"@grid", PALETTE_GRID},
    {"@ink", PALETTE_INK},
    {"@bad", PALETTE_BAD},
};
} // namespace

QString fill(QString sheet) {
    for (const Named& n : NAMES)
        sheet.replace(QLatin1StringView(n.token), QLatin1StringView(n.hex));
    return sheet;
}

} // namespace palette
