// Every colour of the window and the PDFs, by what it is for. Each is a
// string literal so that it joins the text around it at compile time:
// QStringLiteral("color: " PALETTE_INK ";"). The style sheet names them as
// "@ink" (palette::fill).
#pragma once

#include <QString>

#define PALETTE_INK "#16293b"           // headings and strong text
#define PALETTE_BODY "#1b2d3d"          // running text
#define PALETTE_DESC "#23384a"          // a page's description line
#define PALETTE_LIST_TEXT "#243747"     // the rows of a reading list
#define PALETTE_HINT "#33485c"          // a field's hint
#define PALETTE_NAV_TEXT "#37495c"      // the sidebar's rows
#define PALETTE_LABEL "#465d72"         // card keys, sub-lines and tabs
#define PALETTE_MUTED "#5d7488"         // secondary text and captions
#define PALETTE_SLATE "#34495e"         // a neutral verdict
#define PALETTE_DASH "#9aa7b4"          // a dash between figures
#define PALETTE_FAINT "#9bb0c4"         // footnotes
#define PALETTE_WHITE "#ffffff"         // cards, fields and text on colour
#define PALETTE_GOOD "#1f7a4d"          // good news: in range, saved, normal
#define PALETTE_WARN "#b9770f"          // worth a look
#define PALETTE_BAD "#c0392b"           // a low or a danger
#define PALETTE_BAD_PRESSED "#a93226"   // the emergency button under the pointer
#define PALETTE_AMBER "#8b5a00"         // a higher-fat or lower-protein badge
#define PALETTE_BLUE "#1f5fa6"          // links, lines and the header's end
#define PALETTE_ACCENT "#2c7bbf"        // the main button and the focus ring
#define PALETTE_CHIP "#27659f"          // the header's dose chip
#define PALETTE_HEADER "#143a5e"        // the header's start
#define PALETTE_DOSE_CURVE "#1baf7a"    // the insulin action curve
#define PALETTE_DOSE_MARK "#d85a30"     // the injection on the action curve
#define PALETTE_CANVAS "#eef3f9"        // behind the cards
#define PALETTE_BORDER "#dbe5ef"        // cards' and lists' edges
#define PALETTE_FIELD_BORDER "#cdd9e6"  // fields' and chips' edges
#define PALETTE_RULE "#dde4ea"          // a rule between parts
#define PALETTE_GRID "#e2e9f1"          // chart grid lines
#define PALETTE_DANGER_BORDER "#e3b4ae" // the edge of a danger button
#define PALETTE_HOVER "#f3f7fc"         // a row under the pointer
#define PALETTE_SELECTED "#eaf2fb"      // a chosen row; a blue badge's ground
#define PALETTE_FOCUSED "#dcebfa"       // a chosen row with the keyboard focus
#define PALETTE_PRESSED "#cfe0f0"       // a pressed step button; the header's sub-line
#define PALETTE_CHIP_GROUND "#eef4fb"   // a chip button
#define PALETTE_CHIP_HOVER "#dfeaf7"    // a chip or step button under the pointer
#define PALETTE_ROW_GROUND "#f7fafc"    // a meal row
#define PALETTE_NOTE_GROUND "#f0f4f8"   // a note set apart
#define PALETTE_TABLE_HEAD "#e8f0f8"    // a table's heading cells
#define PALETTE_SHADED_ROW "#f7f7f7"    // every other guide row
#define PALETTE_BAD_GROUND "#fdecea"    // behind a low or danger
#define PALETTE_WARN_GROUND "#fdf3e1"   // behind a warning
#define PALETTE_AMBER_GROUND "#fff4e0"  // behind an amber note or badge
#define PALETTE_RED_GROUND "#fbece9"    // behind a red badge
#define PALETTE_GREEN_GROUND "#e6f0eb"  // behind a green badge

namespace palette {

// The sheet with every "@name" (PALETTE_NAME in lower case) put as its colour.
QString fill(QString sheet);

} // namespace palette
