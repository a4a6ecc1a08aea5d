// The program's one typeface, DejaVu Sans, built into the executable so
// that the window and both PDFs lay text out the same on every machine,
// whatever fonts it has installed.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace fonts {

// Loads the desktop's font configuration (fontconfig's files and its caches
// of the installed fonts), which Qt's font database otherwise loads when
// the first font is asked for. Safe on any thread, and before the
// application object exists; Qt then finds it loaded.
void prepare();

// The faces built in, as resource paths.
QStringList bundled_faces();

// Registers the given faces with Qt's font database (the bundled ones by
// default) and makes their family the program's. Returns false, and leaves
// the desktop's font as the program's, when any of them can't be loaded.
bool load(const QStringList& faces = bundled_faces());

// The family every widget, chart and PDF asks for: the bundled one once
// loaded, else the desktop's own.
QString family();

// The program's face at a size in points.
QFont at_points(qreal points);

// The same face for a PDF: ligatures off, so text copied out of the file
// reads as plain letters ("fi", not one joined glyph).
QFont for_print(qreal points);

} // namespace fonts
