#include "ui/snapshot.h"

#include <QPixmap>
#include <QWidget>

namespace snapshot {

QPixmap render(QWidget* widget, double device_pixel_ratio) {
    const double dpr = device_pixel_ratio > 0 ? device_pixel_ratio : 1.0;
    // A widget on a page not yet shown has no size of its own until its
    // window is laid out; grab() does that on the way.
    const QSize size =
        widget->isVisible() ? widget->size() : widget->grab().deviceIndependentSize().toSize();
    QPixmap pixmap((QSizeF(size) * dpr).toSize());
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    // Only what the widget paints: no window colour behind it, so that it
    // can be laid on white.
    widget->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    return pixmap;
}

} // namespace snapshot
