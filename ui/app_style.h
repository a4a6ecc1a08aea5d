// The one application style sheet: the program's whole visual vocabulary,
// keyed by object names.
#pragma once

#include <QString>

const QString& app_qss();
