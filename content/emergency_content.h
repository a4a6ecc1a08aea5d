// The emergency texts: what to do now for a hypo, its signs, and the signs
// of high blood sugar and ketones. The emergency card and the sitter's care
// sheet both print them from here, so the two can never drift apart.
#pragma once

#include <QString>
#include <QStringList>

namespace emergency {

extern const QStringList HYPO_STEPS;
extern const QString HYPO_SIGNS;
extern const QString DKA_SIGNS;

} // namespace emergency
