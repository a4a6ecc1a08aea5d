#include "ui/keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <algorithm>

namespace keyboard {

namespace {

bool takes_tab(const QWidget* w) {
    // A page's scroll area is a frame, not a control: the focus moves
    // through what it holds and it scrolls to follow.
    if (qobject_cast<const QScrollArea*>(w))
        return false;
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && !w->focusProxy();
}

// Widgets whose inner parts (line edits, viewports, scroll bars) belong to
// them and are never reached one by one.
bool is_leaf(const QWidget* w) {
    if (qobject_cast<const QScrollArea*>(w))
        return false; // a page's scroll area only holds the page
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

QList<QWidget*> children_in_reading_order(QWidget* parent) {
    QList<QWidget*> kids;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden())
            kids.append(w);
    }
    std::stable_sort(kids.begin(), kids.end(),
                     [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QList<QWidget*> ordered;
    qsizetype i = 0;
    while (i < kids.size()) {
        const QRect first = kids[i]->geometry();
        const int middle = first.top() + first.height() / 2;
        qsizetype end = i + 1;
        while (end < kids.size() && kids[end]->y() <= middle)
            ++end;
        QList<QWidget*> line = kids.mid(i, end - i);
        std::stable_sort(line.begin(), line.end(),
                         [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        ordered.append(line);
        i = end;
    }
    return ordered;
}

void collect(QWidget* w, QList<QWidget*>& out) {
    for (QWidget* child : children_in_reading_order(w)) {
        if (takes_tab(child))
            out.append(child);
        if (!is_leaf(child))
            collect(child, out);
    }
}

} // namespace

QList<QWidget*> visual_order(QWidget* root) {
    QList<QWidget*> out;
    if (root)
        collect(root, out);
    return out;
}

bool move_focus(QWidget* root, bool next) {
    const QList<QWidget*> order = visual_order(root);
    if (order.isEmpty())
        return false;
    QWidget* current = QApplication::focusWidget();
    // The focus may sit inside a control (a spin box's line edit): count it
    // as the control that holds it.
    qsizetype at = -1;
    for (QWidget* w = current; w && at < 0; w = w->parentWidget())
        at = order.indexOf(w);
    qsizetype target;
    if (at < 0)
        target = next ? 0 : order.size() - 1;
    else
        target = (at + (next ? 1 : order.size() - 1)) % order.size();
    QWidget* w = order[target];
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(p))
            scroll->ensureWidgetVisible(w, 20, 20);
    }
    return true;
}

ButtonKeys::ButtonKeys(QWidget* window) : QObject(window), m_window(window) {}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
        return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || button->window() != m_window || !button->isEnabled())
        return false;
    button->click();
    return true;
}

} // namespace keyboard
