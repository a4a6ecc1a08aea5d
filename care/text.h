// Stored text made safe where it lands: in rich text, or in a suggested file
// name.
#pragma once

#include <QString>

namespace text {

// Plain text made safe for rich text: "&", then "<", then ">".
QString esc(const QString& plain);

// Text made fit to stand in a suggested file name: characters that cannot
// stand in a file name on one system or another ("/", "\\", ":", "*", "?",
// quotes, "<", ">", "|" and control characters) become "_", so the
// suggestion stays a single file in the chosen folder.
QString file_name_safe(const QString& plain);

} // namespace text
