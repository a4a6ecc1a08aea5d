#include "ui/text_fit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace widgets {

namespace {
// A few letters: enough to show that something is there and where it is cut.
constexpr int narrowest = 40;
} // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : MeasuredLabel(QString(), parent) {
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
        return MeasuredLabel::minimumSizeHint();
    return {narrowest, MeasuredLabel::minimumSizeHint().height()};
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
    MeasuredLabel::resizeEvent(event);
    update_tooltip();
}

void ElidedLabel::changeEvent(QEvent* event) {
    m_shown.reset(); // a new style or screen can change the metrics
    MeasuredLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        update_tooltip();
}

void ElidedLabel::update_tooltip() {
    const QString tip = shownText() == text() ? QString() : text();
    if (toolTip() != tip)
        setToolTip(tip);
}

MeasuredLabel::MeasuredLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

MeasuredLabel::Basis MeasuredLabel::basis() const {
    return {text(),     font(),       contentsMargins(), margin(),
            indent(),   alignment(),  textFormat(),      layoutDirection(),
            wordWrap(), sizePolicy(), minimumSize(),     maximumSize(),
            buddy()};
}

void MeasuredLabel::check_basis() const {
    Basis now = basis();
    if (m_known && now == m_basis)
        return;
    m_basis = std::move(now);
    m_known = true;
    m_kept = 0;
    m_next = 0;
    m_hint.reset();
    m_least.reset();
    m_shaped.reset();
}

bool MeasuredLabel::measured_here() const {
    const QString& t = m_basis.text;
    const bool plain = m_basis.format == Qt::PlainText ||
                       (m_basis.format == Qt::AutoText && !Qt::mightBeRichText(t));
    // QLabel hands selectable or focusable text to a text document, widens
    // tabs, and picks among length variants split by U+009C. With a buddy,
    // '&' marks a mnemonic; QLabel goes on treating it so when the buddy is
    // taken away, until the text next changes.
    return plain && !t.isEmpty() &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           focusPolicy() == Qt::NoFocus && (m_basis.buddy || !t.contains(QLatin1Char('&'))) &&
           !t.contains(QLatin1Char('\t')) && !t.contains(QChar(0x9C)) &&
           !(m_basis.alignment & Qt::AlignJustify);
}

QTextLayout& MeasuredLabel::shaped() const {
    // Every line laid out adds its width to a running total the layout keeps
    // in fixed point, which would overflow past 2^25 pixels: the text is
    // shaped afresh long before that.
    constexpr qreal far = 4e6;
    if (m_shaped && m_shaped->maximumWidth() < far)
        return *m_shaped;
    // As QLabel's measure prepares the text: a carriage return reads as a
    // space, a new line as a line break; measured left to right.
    QString t;
    t.reserve(m_basis.text.size());
    const QString& from = m_basis.text;
    for (qsizetype i = 0; i < from.size(); ++i) {
        // A mnemonic's '&' takes no room; "&&" is one '&'.
        if (m_basis.buddy && from.at(i) == QLatin1Char('&') && ++i == from.size())
            break;
        const QChar c = from.at(i);
        t += c == QLatin1Char('\r')   ? QChar(u' ')
             : c == QLatin1Char('\n') ? QChar::LineSeparator
                                      : c;
    }
    m_shaped = std::make_unique<QTextLayout>(t, m_basis.font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    m_shaped->setTextOption(option);
    m_shaped->setCacheEnabled(true); // keeps the shaped glyphs between layouts
    // Left open: clearLayout() and new lines break the text again at another
    // width, where a new beginLayout() would shape it all again.
    m_shaped->beginLayout();
    return *m_shaped;
}

QRect MeasuredLabel::text_bounds(int width, int flags) const {
    // The lines are stacked as QFontMetrics::boundingRect stacks them: a
    // line's leading before it, each line on a whole pixel.
    QTextLayout& layout = shaped();
    layout.clearLayout();
    const bool wrap = (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) != 0;
    const qreal line_width = wrap ? std::max<qreal>(0, width) : qreal(0x01000000);
    const qreal leading = QFontMetricsF(m_basis.font).leading();
    qreal height = -leading;
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(line_width);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent() +
                  (line.leadingIncluded() ? std::max<qreal>(0, line.leading()) : 0);
        widest = std::max(widest, line.naturalTextWidth());
    }
    constexpr qreal tall = 2000;
    const auto align = QStyle::visualAlignment(Qt::LeftToRight, QFlag(flags));
    qreal x = 0;
    qreal y = 0;
    if (align & Qt::AlignBottom)
        y = tall - height;
    if (align & Qt::AlignRight)
        x = width - widest;
    return QRectF(x, y, widest, height).toAlignedRect();
}

QSize MeasuredLabel::size_for_width(int width) const {
    // QLabel's own arithmetic for a text label without a text document.
    if (m_basis.least.width() > 0)
        width = std::max(width, m_basis.least.width());
    const QMargins& margins = m_basis.margins;
    const QSize around(margins.left() + margins.right(), margins.top() + margins.bottom());
    int hextra = 2 * m_basis.margin;
    int vextra = hextra;
    const QFontMetrics metrics = fontMetrics();
    const Qt::LayoutDirection direction =
        m_basis.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int own =
        int(m_basis.alignment) | Qt::TextExpandTabs | (m_basis.wrap ? int(Qt::TextWordWrap) : 0);
    const int align = int(QStyle::visualAlignment(direction, QFlag(own)));
    int indent = m_basis.indent;
    if (indent < 0 && frameWidth())
        indent = metrics.horizontalAdvance(QLatin1Char('x')) - m_basis.margin * 2;
    if (indent > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += indent;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += indent;
    }
    const int flags = align & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const bool choose = width < 0 && (align & Qt::TextWordWrap);
    if (choose)
        width = std::min(metrics.averageCharWidth() * 80, m_basis.largest.width());
    else if (width < 0)
        width = 2000;
    width -= hextra + around.width();
    QRect bounds = text_bounds(width, flags);
    if (choose && bounds.height() < 4 * metrics.lineSpacing() && bounds.width() > width / 2)
        bounds = text_bounds(width / 2, flags);
    if (choose && bounds.height() < 2 * metrics.lineSpacing() && bounds.width() > width / 4)
        bounds = text_bounds(width / 4, flags);
    const QSize contents(bounds.width() + hextra, bounds.height() + vextra);
    return (contents + around).expandedTo(m_basis.least);
}

int MeasuredLabel::heightForWidth(int width) const {
    check_basis();
    for (int i = 0; i < m_kept; ++i)
        if (m_heights.at(i).first == width)
            return m_heights.at(i).second;
    const int height =
        measured_here() ? size_for_width(width).height() : QLabel::heightForWidth(width);
    m_heights.at(m_next) = {width, height};
    m_next = (m_next + 1) % KEPT;
    m_kept = std::min(m_kept + 1, KEPT);
    return height;
}

QSize MeasuredLabel::sizeHint() const {
    ensurePolished(); // the style sheet's font
    check_basis();
    if (!m_hint)
        m_hint = measured_here() ? size_for_width(-1) : QLabel::sizeHint();
    return *m_hint;
}

QSize MeasuredLabel::minimumSizeHint() const {
    ensurePolished();
    check_basis();
    if (!m_least) {
        if (measured_here()) {
            // As QLabel: the height of the text on one line (or of the size
            // hint, if less), and the width of its longest unbreakable run.
            const QSize hint = sizeHint();
            m_least = QSize(size_for_width(0).width(),
                            std::min(size_for_width(QWIDGETSIZE_MAX).height(), hint.height()));
        } else {
            m_least = QLabel::minimumSizeHint();
        }
    }
    return *m_least;
}

void MeasuredLabel::changeEvent(QEvent* event) {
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
