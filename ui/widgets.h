// Page furniture shared by every page: the scrolling page, page head, cards,
// collapsible and dismissible help cards, and the two easy input boxes.
#pragma once

#include "care/text.h"
#include "store/settings.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QLineEdit>
#include <QString>
#include <QTime>
#include <initializer_list>
#include <optional>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace widgets {

// Makes "&" show as typed on buttons, tabs and chips (Qt takes a single "&"
// for a shortcut marker).
QString amp(const QString& text);

// A number box with plus / minus buttons that selects its whole text on
// entry (21.6 can be overtyped with 21.5) and lets wheel events pass on.
class EasySpin final : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit EasySpin(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

// A typed time box ("730", "7:30", "07.30"), read afresh from its text.
// Text it cannot read as a time stays as typed, and the box is marked (the
// "invalid" property) until a readable time is entered; an action reading
// the box checks `readable()` first (see `times_readable`).
class EasyTime final : public QLineEdit {
    Q_OBJECT
public:
    explicit EasyTime(QWidget* parent = nullptr);
    void setTime(const QTime& time);
    // The time the text reads as; 00:00 when it can't be read.
    QTime time() const;
    // Whether the text reads as a time of day (an empty box doesn't).
    bool readable() const { return parse(text()).has_value(); }
    bool isMarked() const { return property("invalid").toBool(); }

    // The reading rule on its own, for any text: 00:00 when it can't be read.
    static QTime read(const QString& raw);
    // The same rule, with nothing for text that can't be read.
    static std::optional<QTime> parse(const QString& raw);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void normalise();
    void mark(bool marked);
};

// Whether every box reads as a time. When one doesn't, nothing may be done
// with the form: the owner is told which box ("Check the time in 'Walk end'
// — type it like 07:45."), that box takes the focus, and the answer is
// false. A box is named by its accessible name, else by its form label.
bool times_readable(QWidget* parent, std::initializer_list<EasyTime*> boxes);

// The standard page: outer margins 18, 16, 18, 16, a scroll area (object
// name "scroll") holding a column at most 900 wide, spacing 14. Returns the
// column; the caller adds its items and then calls finish_column().
struct ScrollPage {
    QScrollArea* scroll = nullptr;
    QVBoxLayout* column = nullptr;
};
ScrollPage scroll_page(QWidget* page, bool horizontal_bar = false);
// A scroll area of the same kind inside another layout (the Monitoring tabs).
ScrollPage scroll_area(QWidget* holder, bool horizontal_bar = false);
// Ends the column with its stretch.
void finish_column(QVBoxLayout* column);

// The title row and the introduction. `faq_button`, when given, is filled
// with the FAQs button at the row's right (the caller connects it);
// `action`, when given, stands before it.
QLabel* page_title_row(QVBoxLayout* column, const QString& title, QPushButton** faq_button,
                       const QString& faq_tooltip = QString(), QWidget* action = nullptr);
QLabel* page_desc(QVBoxLayout* column, const QString& text, bool wrap = true);
QLabel* field_hint(const QString& text, bool wrap = true);

// The labels every page makes, named `object_name` for tests and styles
// when given: plain text (stored text is never read as markup), or rich
// text the caller has escaped. Both wrap unless told not to.
QLabel* text_label(const QString& text, const QString& object_name = QString(), bool wrap = true);
QLabel* rich_label(const QString& html, const QString& object_name = QString(), bool wrap = true);

// A number box named `object_name`: its range, its decimals, its step and
// the unit after the number (" g").
struct NumberBox {
    double lo = 0;
    double hi = 0;
    int decimals = 0;
    double step = 1;
    QString suffix;
};
EasySpin* number_box(const QString& object_name, const NumberBox& box);

// A card (object name "card", margins 20, 16, 20, 18, spacing 10) with its
// heading; returns the card, `body` gets its column.
QFrame* card(const QString& heading, QVBoxLayout** body);
// The same for a card of its own class: lays `frame` out as a card and
// returns its column.
QVBoxLayout* fill_card(QFrame* frame, const QString& heading);
// A form in a card: spacing 10, labels right-aligned.
QFormLayout* form(QVBoxLayout* body, int spacing = 10);
// A row of a form, as QFormLayout::addRow makes it from a text (the label
// the field's buddy, "&" a mnemonic marker), with a label that measures its
// text once.
void add_row(QFormLayout* form, const QString& label, QWidget* field);
// Gives the labels of every form under `root` the width of the widest, so
// that the inputs of cards one under another stand on one line.
void line_up_forms(QWidget* root);
// A row with `widget` pushed to the right end by a stretch.
QHBoxLayout* right_row(QVBoxLayout* body, QWidget* widget);
// Widgets side by side that go onto further lines when the room is too
// narrow for them all, each line starting at the left or ending at the right.
QLayout* flow_row(std::initializer_list<QWidget*> widgets, bool at_right = false);
// Buttons side by side at the right, the first going onto a line of its
// own above the rest when the room is too narrow for them all.
inline QLayout* right_buttons(std::initializer_list<QWidget*> buttons) {
    return flow_row(buttons, true);
}
QPushButton* button(const QString& text, const QString& object_name);
// Shows or hides `w`. A widget never hidden that waits for its window to
// show is left to show with it: showing it earlier lays it out at once, at
// no width, which costs a page's build many milliseconds for nothing.
void set_shown(QWidget* w, bool shown);

// A card whose heading is a flat button "▼  title" / "▶  title" that opens
// and closes the body.
class CollapsibleCard : public QFrame {
    Q_OBJECT
public:
    CollapsibleCard(const QString& title, bool open, QWidget* parent = nullptr);
    QVBoxLayout* body() const { return m_body_layout; }
    QPushButton* header() const { return m_header; }
    bool isOpen() const;
    void setOpen(bool open);
    void setTitle(const QString& title);
    void toggle() { setOpen(!isOpen()); }

Q_SIGNALS:
    void toggled(bool open);

private:
    QString m_title;
    QPushButton* m_header = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_body_layout = nullptr;
};

// A collapsible help card that starts closed once the owner has pressed
// "Got it — hide this" (its Settings key holds "1"). Write failures of the
// key are shown through the dialog seam and change nothing else.
class HelpCard final : public CollapsibleCard {
    Q_OBJECT
public:
    HelpCard(const QString& title, const Setting<bool>& hidden_setting, const QString& intro,
             const QString& steps_html, QWidget* parent = nullptr);
    QPushButton* hideButton() const { return m_hide; }

private:
    QPushButton* m_hide = nullptr;
};

// An ordered list for a help card: each step a bold lead-in and the rest.
QString steps_html(const QList<QPair<QString, QString>>& steps);

} // namespace widgets
