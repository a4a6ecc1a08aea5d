#include "ui/text_fit.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace widgets {

namespace {
// A few letters: enough to show that something is there and where it is cut.
constexpr int narrowest = 40;
} // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

void ElidedLabel::setText(const QString& text) {
    QLabel::setText(text);
    update_tooltip();
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::setKeptWhole(bool whole) {
    m_whole = whole;
    updateGeometry();
}

QSize ElidedLabel::minimumSizeHint() const {
    if (m_whole)
        return QLabel::minimumSizeHint();
    return {narrowest, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    style()->drawItemText(&painter, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    update_tooltip();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        update_tooltip();
}

void ElidedLabel::update_tooltip() {
    const QString tip = shownText() == text() ? QString() : text();
    if (toolTip() != tip)
        setToolTip(tip);
}

QString breakable(const QString& text) {
    constexpr int longest_kept = 16;
    // Graphemes, so that a letter and its accents or a surrogate pair are
    // never split.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    QString out;
    out.reserve(text.size());
    QList<QString> run; // the graphemes of the present run without a space
    auto flush = [&] {
        if (run.size() > longest_kept)
            out += run.join(QChar(0x200B));
        else
            out += run.join(QString());
        run.clear();
    };
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end >= 0; end = graphemes.toNextBoundary()) {
        const QString g = text.mid(start, end - start);
        start = end;
        if (g.at(0).isSpace()) {
            flush();
            out += g;
        } else {
            run.append(g);
        }
    }
    flush();
    return out;
}

CardGrid::CardGrid(const QList<QWidget*>& cards, int spacing, QWidget* parent)
    : QWidget(parent), m_cards(cards) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(spacing);
    place(int(cards.size()));
}

void CardGrid::place(int columns) {
    if (columns == m_columns || columns < 1)
        return;
    m_columns = columns;
    auto* grid = static_cast<QGridLayout*>(layout());
    for (QWidget* card : m_cards)
        grid->removeWidget(card);
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnStretch(c, 0);
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        grid->addWidget(m_cards.at(i), int(i) / columns, int(i) % columns);
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
}

void CardGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

bool CardGrid::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest)
        fit();
    return QWidget::event(event);
}

void CardGrid::fit() {
    // The widest card's least width (its heading whole, a value kept whole;
    // other values elide), the room every card would take in one row.
    int widest = 0;
    for (QWidget* card : m_cards)
        widest = std::max(widest, card->minimumSizeHint().width());
    const int spacing = layout()->spacing();
    const auto all = int(m_cards.size());
    const bool one_row = all * widest + (all - 1) * spacing <= width();
    place(one_row ? all : std::max(1, (all + 1) / 2));
}

} // namespace widgets
