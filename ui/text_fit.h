// Stored text of any length on a card that must not grow past the window:
// single-line values end in "…" (the whole text in the tooltip), wrapped
// text breaks inside a word when the word alone is wider than the line.
#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QSize>
#include <QSizePolicy>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace widgets {

// A label that remembers what it measured. While a window is laid out, its
// layouts ask a wrapped label for its height at a width many times over
// (the least height and the height are asked apart, and every pass asks
// again), and QLabel lays the whole text out afresh for each question. This
// one keeps the last few answers for as long as everything they depend on
// is unchanged (the text, its font and format, wrapping, margins, indent,
// alignment, size policy, least and largest size and buddy).
//
// Plain text is also measured here rather than by QLabel: QLabel shapes the
// whole text again for every width it tries (up to three for its size hint,
// two more for its least size, one per height asked), and shaping is most
// of what a label of text costs. This one shapes its text once and only
// breaks it into lines again at each width, by the same steps as QLabel, so
// the sizes are the ones QLabel would give. Rich, selectable or focusable
// text, tabs and length variants are left to QLabel.
class MeasuredLabel : public QLabel {
    Q_OBJECT
public:
    explicit MeasuredLabel(const QString& text = QString(), QWidget* parent = nullptr);
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // What QLabel's measures depend on, besides the width asked about.
    struct Basis {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::AutoText;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool wrap = false;
        QSizePolicy policy;
        QSize least;
        QSize largest;
        const QWidget* buddy = nullptr; // a mnemonic is drawn only with one
        bool operator==(const Basis&) const = default;
    };
    Basis basis() const;
    // Forgets the answers when the basis has changed since they were given.
    void check_basis() const;
    // Whether the text is plain text QLabel would draw as it stands.
    bool measured_here() const;
    // QLabel's size for the width (-1: the size it would choose), and the
    // bounds of the text broken into lines at the width.
    QSize size_for_width(int width) const;
    QRect text_bounds(int width, int flags) const;
    // The text shaped once for the present basis, kept open for laying out.
    QTextLayout& shaped() const;
    mutable std::unique_ptr<QTextLayout> m_shaped;
    static constexpr int KEPT = 4;
    mutable Basis m_basis;
    mutable bool m_known = false;
    mutable std::array<std::pair<int, int>, KEPT> m_heights{};
    mutable int m_kept = 0;
    mutable int m_next = 0;
    mutable std::optional<QSize> m_hint;
    mutable std::optional<QSize> m_least;
};

// One line that never widens its layout. Text too long for the width the
// label gets is drawn cut with "…" and the whole of it goes in the tooltip;
// text() (what a screen reader reads) is always the whole text.
class ElidedLabel final : public MeasuredLabel {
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
    // What shownText() last worked out, and from what.
    struct Shown {
        QString text;
        QFont font;
        int width = 0;
        QString shown;
    };
    mutable std::optional<Shown> m_shown;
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
