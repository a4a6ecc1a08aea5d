#include "ui/drop_down.h"

#include <QApplication>
#include <QEvent>

bool ListsOnOpen::has_list(const QComboBox* box) {
    for (const QObject* child : box->children())
        if (child->inherits("QComboBoxPrivateContainer"))
            return true;
    return false;
}

namespace {
// Set on a drop-down once it has been on screen: from then on its size has
// been worked out, and a change of font must reach it.
const char* const SHOWN = "tavimorShownOnce";
} // namespace

bool ListsOnOpen::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::StyleChange && type != QEvent::FontChange && type != QEvent::Show)
        return QObject::eventFilter(watched, event);
    auto* box = qobject_cast<QComboBox*>(watched);
    if (!box)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::Show) {
        box->setProperty(SHOWN, true);
        return QObject::eventFilter(watched, event);
    }
    // Moved into its page, or polished by the style sheet before it first
    // shows: the box answers by making its list and sizing it, which nobody
    // may need, and its own size is worked out when it shows.
    if (box->style() == QApplication::style() && !has_list(box) &&
        (type == QEvent::StyleChange || !box->property(SHOWN).toBool()))
        return true;
    return QObject::eventFilter(watched, event);
}

void DropDown::showPopup() {
    if (m_setup)
        m_setup(view());
    QComboBox::showPopup();
}
