// Stored text of any length on a card that must not grow past the window:
// single-line values end in "…" (the whole text in the tooltip), wrapped
// text breaks inside a word when the word alone is wider than the line.
#pragma once

#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>

namespace widgets {

// One line that never widens its layout. Text too long for the width the
// label gets is drawn cut with "…" and the whole of it goes in the tooltip;
// text() (what a screen reader reads) is always the whole text.
class ElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);
    // Hides QLabel::setText so the tooltip follows the text.
    void setText(const QString& text);
    // What is drawn at the present width.
    QString shownText() const;
    // For a short text that is useless cut (a time): the label asks for
    // the whole text's width, so its layout makes room instead.
    void setKeptWhole(bool whole);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void update_tooltip();
    bool m_whole = false;
};

// Stored text made to wrap anywhere in a wrapped label: every run of more
// than 16 characters without a space gets a zero-width space between its
// characters. A label wraps only at break opportunities, and its minimum
// width is its longest unbreakable run, so a 300-letter name would push the
// card past the window instead of wrapping (rich-text documents, such as the
// vet report, break long words on their own). For display only: the stored
// text is never changed, and ordinary words and numbers are left as they are.
QString breakable(const QString& text);

// Cards side by side in one row while each has the width its heading needs,
// else two to a row: so a small window shows "Latest glucose" whole rather
// than cut. The cards share each row equally.
class CardGrid final : public QWidget {
    Q_OBJECT
public:
    explicit CardGrid(const QList<QWidget*>& cards, int spacing, QWidget* parent = nullptr);
    // How many cards stand in a row at the present width.
    int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A card whose least width changed (a time kept whole that grew) may
    // no longer fit its row.
    bool event(QEvent* event) override;

private:
    void place(int columns);
    void fit();
    QList<QWidget*> m_cards;
    int m_columns = 0;
};

} // namespace widgets
