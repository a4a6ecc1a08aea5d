// Drop-downs make their open list the first time the owner opens one: a
// page full of drop-downs then costs no list, no scroll bars and no styling
// for lists nobody opens.
#pragma once

#include <QComboBox>
#include <QObject>
#include <functional>

class QAbstractItemView;

// Installed on the application. A drop-down moved into its page is told
// that its style changed, and one polished by the style sheet that its font
// changed; it answers both by making its open list there and then. While
// the list does not exist yet and the box keeps the application's style,
// the style notice changes nothing else, and the font notice nothing before
// the box first shows (its size is worked out then), so both are dropped
// and the list is made on first opening instead.
class ListsOnOpen final : public QObject {
    Q_OBJECT
public:
    explicit ListsOnOpen(QObject* parent = nullptr) : QObject(parent) {}

    // True once the drop-down's open list exists.
    static bool has_list(const QComboBox* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A drop-down whose open list needs more than its items (a width of its
// own, names never cut short): the setting-up runs just before each
// opening, on the list then at hand, rather than when the page is built.
class DropDown final : public QComboBox {
    Q_OBJECT
public:
    using Setup = std::function<void(QAbstractItemView* list)>;
    explicit DropDown(QWidget* parent = nullptr) : QComboBox(parent) {}

    void set_before_opening(Setup setup) { m_setup = std::move(setup); }
    void showPopup() override;

private:
    Setup m_setup;
};
