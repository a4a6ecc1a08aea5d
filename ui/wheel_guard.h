// Wheel turns over drop-downs and number, date and time boxes do nothing:
// neither the value nor the page underneath moves. Over a slider the turn
// goes on to the page, which scrolls; the slider keeps its value.
#pragma once

#include <QObject>

class WheelGuard final : public QObject {
    Q_OBJECT
public:
    explicit WheelGuard(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
