// The menu entries a window and a notification name: the run command's
// (tavimor.desktop) and the package's.
#pragma once

#include <QString>

inline const QString PORTABLE_DESKTOP_ENTRY = QStringLiteral("tavimor");
inline const QString PACKAGE_DESKTOP_ENTRY = QStringLiteral("io.github.tavimor.Tavimor");
