#include "ui/wheel_guard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QSlider>

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    if (qobject_cast<QComboBox*>(watched) || qobject_cast<QAbstractSpinBox*>(watched))
        return true;
    // A page scrolling past a still pointer would otherwise drag a slider (the
    // part-meal share) along with it. Ignored and kept from the slider, the
    // turn travels up to the scroll area like any turn over plain content.
    if (qobject_cast<QSlider*>(watched)) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
