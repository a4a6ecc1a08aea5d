// A widget rendered to a pixmap at a chosen pixel density, on a transparent
// background. Saved images use a density of 1 so that their pixel size is
// the widget's size on every screen; grab() follows the screen and doubles
// it on a high-density one.
#pragma once

class QPixmap;
class QWidget;

namespace snapshot {

QPixmap render(QWidget* widget, double device_pixel_ratio = 1.0);

} // namespace snapshot
