#include "ui/drop_down.h"

#include <QApplication>
#include <QEvent>

bool ListsOnOpen::has_list(const QComboBox* box) {
    for (const QObject* child : box->children())
        if (child->inherits("QComboBoxPrivateContainer"))
            return true;
    return false;
}

bool ListsOnOpen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::StyleChange && event->type() != QEvent::FontChange)
        return QObject::eventFilter(watched, event);
    const auto* box = qobject_cast<QComboBox*>(watched);
    if (box && box->style() == QApplication::style() && !has_list(box))
        return true;
    return QObject::eventFilter(watched, event);
}

void DropDown::showPopup() {
    if (m_setup)
        m_setup(view());
    QComboBox::showPopup();
}
