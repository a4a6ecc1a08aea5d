// What a page shows at once when a reading it just saved is low: in red for
// a hypo, with a button to the emergency steps; in amber for a low one.
#pragma once

#include "care/glucose.h"

#include <QFrame>

class QLabel;
class QPushButton;

class LowReadingBanner final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LowReadingBanner)
public:
    explicit LowReadingBanner(QWidget* parent = nullptr);

    // Shows the message for `level` with the reading as "2.9 mmol/L", or
    // hides the banner for an ordinary reading.
    void show_for(glucose::Level level, const QString& reading);

private:
    QLabel* m_text = nullptr;
    QPushButton* m_emergency = nullptr;
};
