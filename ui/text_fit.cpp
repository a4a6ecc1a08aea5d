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
    // Worked out again only when the text, its font or the width changed:
    // the tooltip and the painting both ask, and shaping the text is the
    // dear part.
    const int width = contentsRect().width();
    if (!m_shown || m_shown->width != width || m_shown->text != text() || m_shown->font != font())
        m_shown =
            Shown{text(), font(), width, fontMetrics().elidedText(text(), Qt::ElideRight, width)};
    return m_shown->shown;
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
    m_shown.reset(); // a new style or screen can change the metrics
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        update_tooltip();
}

void ElidedLabel::update_tooltip() {
    const QString tip = shownText() == text() ? QString() : text();
    if (toolTip() != tip)
        setToolTip(tip);
}

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

WrappedLabel::Basis WrappedLabel::basis() const {
    return {text(),     font(),       contentsMargins(), margin(),
            indent(),   alignment(),  textFormat(),      layoutDirection(),
            wordWrap(), sizePolicy(), maximumSize(),     buddy()};
}

void WrappedLabel::check_basis() const {
    Basis now = basis();
    if (m_known && now == m_basis)
        return;
    m_basis = std::move(now);
    m_known = true;
    m_kept = 0;
    m_next = 0;
    m_hint.reset();
    m_least.reset();
}

int WrappedLabel::heightForWidth(int width) const {
    check_basis();
    for (int i = 0; i < m_kept; ++i)
        if (m_heights.at(i).first == width)
            return m_heights.at(i).second;
    const int height = QLabel::heightForWidth(width);
    m_heights.at(m_next) = {width, height};
    m_next = (m_next + 1) % KEPT;
    m_kept = std::min(m_kept + 1, KEPT);
    return height;
}

QSize WrappedLabel::sizeHint() const {
    check_basis();
    if (!m_hint)
        m_hint = QLabel::sizeHint();
    return *m_hint;
}

QSize WrappedLabel::minimumSizeHint() const {
    check_basis();
    if (!m_least)
        m_least = QLabel::minimumSizeHint();
    return *m_least;
}

void WrappedLabel::changeEvent(QEvent* event) {
    // A new font, style or screen can change a measure whatever the basis.
    m_known = false;
    QLabel::changeEvent(event);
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
