// The sitter's care sheet as a printed page: the blocks worked out in
// care/care_sheet.h laid out on one A4 page in large type, with the hypo
// steps in a red-bordered box and a blank log to fill in by hand, printed
// through the vet report's PDF path.
#pragma once

#include "care/care_sheet.h"

#include <QString>

class QTextDocument;

namespace care_sheet {

// The smallest type on the sheet, in points.
inline constexpr int BODY_POINTS = 11;
// The fewest days a log keeps when the week would spill onto a second page.
inline constexpr int MIN_LOG_DAYS = 4;

// The sheet as rich text; every stored text in it is escaped.
QString html(const Sheet& sheet);
// The document's font and text, ready to print; with the document's page
// size set, the log takes fewer days when that keeps the sheet on one page.
void compose(QTextDocument& doc, const Sheet& sheet);

// Reads the profile and the saved diet afresh and writes the sheet with the
// owner's `notes` (as they stand in the box) through the safe write; a path
// that cannot be written raises StoreError with the reason.
void write_pdf(const QString& path, const QString& notes);

} // namespace care_sheet
