// Names for screen readers, given without touching each page: every input
// is called by its label, icon-like buttons by their tooltip or purpose, the
// hand-painted charts by what they are.
#pragma once

#include <QObject>
#include <QString>

class QPushButton;
class QWidget;

namespace a11y {

// A label's text as a reader should say it: rich text made plain, spaces
// tidied, a leading arrow and a closing ":" gone; where "&" is a shortcut
// marker (`mnemonic`: buttons, labels with a buddy) "&&" reads "&" and a
// lone "&" is dropped.
QString spoken(const QString& text, bool mnemonic);

// The label that names `input`: its buddy label, else the label of its
// form row, else the nearest label before it in its row or column. Empty
// when there is none.
QString label_for(const QWidget* input);

// Gives `w` an accessible name when it has none and one can be found. An
// input's plain-text label without "&" becomes its buddy, so that the name
// follows the label and Linux readers get the "labelled by" relation; other
// inputs and symbol-only buttons get a fixed name. Names set by a page are
// kept.
void name_widget(QWidget* w);
// name_widget for `root` and everything inside it.
void name_all(QWidget* root);

// Makes `heading` the heading button of a card that opens and closes: a
// reader hears it as expandable, and whether it is open, from the state
// given to set_expanded, not from the arrow drawn in its text.
void make_disclosure(QPushButton* heading);
void set_expanded(QPushButton* heading, bool expanded);

// Names each widget of `window` as it is first polished, so rows a page adds
// later are named too.
class Namer final : public QObject {
    Q_OBJECT
public:
    explicit Namer(QWidget* window);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window = nullptr;
};

} // namespace a11y
