#include "ui/flow_layout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), m_gap(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), line_height = 0;
    // The items of the line being filled, placed once it is full so that a
    // right-aligned line can be moved over by the room left at its end.
    QList<QPair<QLayoutItem*, QRect>> line;
    // Each item stands centred on its line's height.
    auto finish_line = [&] {
        const int shift =
            m_right && !line.isEmpty() ? area.right() - line.last().second.right() : 0;
        if (place)
            for (const auto& [item, box] : line)
                item->setGeometry(box.translated(shift, (line_height - box.height()) / 2));
        line.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            finish_line();
            x = area.x();
            y += line_height + m_gap;
            line_height = 0;
        }
        line.append({item, QRect(QPoint(x, y), hint)});
        x += hint.width() + m_gap;
        line_height = std::max(line_height, hint.height());
    }
    finish_line();
    return y + line_height - rect.y() + contentsMargins().bottom();
}
