// Keyboard use of the main window: Tab walks the controls in the order they
// are seen (top to bottom, left to right, one card or panel at a time),
// whatever order the pages created them in, and Return or Enter presses the
// focused button as Space does.
#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace keyboard {

// The controls Tab can reach inside `root`, in reading order. Siblings are
// read in lines (widgets whose tops lie above the middle of the line's first
// widget share its line) and left to right within a line; a container's
// controls all come before those of the next sibling, so a card is read to
// its end before the card beside it. Only visible, enabled controls that
// take focus by Tab count; drop-downs, number boxes, lists and text panes
// count as one control each.
QList<QWidget*> visual_order(QWidget* root);

// Moves the focus from the current focus widget to the next (or previous)
// control of visual_order(root), wrapping round, and scrolls it into view.
// Returns false when there is nothing to move to.
bool move_focus(QWidget* root, bool next);

// Return / Enter on a focused push button inside `window` clicks it; buttons
// in dialogs keep Qt's default-button handling.
class ButtonKeys final : public QObject {
    Q_OBJECT
public:
    explicit ButtonKeys(QWidget* window);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window = nullptr;
};

} // namespace keyboard
