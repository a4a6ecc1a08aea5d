/*
 * Draws the finder's rows by hand from plain data. FoodRowModel holds either food rows or a single
 * message, and setting one clears the other; both setters reset the model, after which the view
 * asks again for sizes and paints what is in view. FoodRowDelegate measures a row in sizeHint and
 * draws it in paint with the same fonts and spacing constants, so the two must change together. It
 * reads the rows straight from the model, while data serves the standard roles such as tooltips
 * and screen reader text.
 */
#include "pages/diet/food_finder_list.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QStyledItemDelegate>

namespace {

// The measures of a row: the name (14 px, weight 600), a line of pills and
// badges (12 px, padding 2 px 8 px, radius 8, spacing 6) and the grams line.
constexpr int PAD_X = 10, PAD_Y = 8, LINE_GAP = 6, ITEM_GAP = 6, PILL_PAD_X = 8, PILL_PAD_Y = 2;

QFont sized(int px, int weight, bool italic = false) {
    QFont f = QApplication::font();
    f.setPixelSize(px);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(italic);
    return f;
}

const QFont& name_font(bool italic) {
    // The fonts are built on first use, when the application object exists, and kept, since sizing
    // and painting ask for them row after row. A later change of the application font does not
    // reach them.
    static const QFont plain = sized(14, 600), slanted = sized(14, 600, true);
    return italic ? slanted : plain;
}
const QFont& pill_font() {
    static const QFont f = sized(12, 600);
    return f;
}
const QFont& badge_font() {
    static const QFont f = sized(12, 700);
    return f;
}
const QFont& small_font() {
    static const QFont f = sized(12, 400);
    return f;
}
const QFont& message_font() {
    static const QFont f = sized(14, 400);
    return f;
}

// Measured from the badge font for all pills, so the type pill, the calories and the badges share
// one line height.
int pill_height() {
    return QFontMetrics(badge_font()).height() + 2 * PILL_PAD_Y;
}

// Draws a rounded pill with its text; returns its width.
int draw_pill(QPainter& p, int x, int y, const QString& text, const QFont& font, const QColor& fg,
              const QColor& bg) {
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(text) + 2 * PILL_PAD_X;
    const int h = pill_height();
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), 8, 8);
    p.fillPath(path, bg);
    p.setFont(font);
    p.setPen(fg);
    p.drawText(QRect(x, y, w, h), Qt::AlignCenter, text);
    return w;
}

class FoodRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The cast is unchecked: the view must hold a FoodRowModel directly, with no proxy model
        // between.
        const auto* model = static_cast<const FoodRowModel*>(index.model());
        if (!model->message().isEmpty())
            return QSize(option.rect.width(), QFontMetrics(message_font()).height() + 2 * PAD_Y);
        const FoodRow& r = model->rows().at(index.row());
        // With a 17 px name, a 19 px pill line and a 15 px grams line the row is 8 + 17 + 6 + 19 +
        // 6 + 15 + 8 = 79 px high; without grams it is 58 px.
        int h = PAD_Y + QFontMetrics(name_font(r.own)).height() + LINE_GAP + pill_height();
        if (!r.grams.isEmpty())
            h += LINE_GAP + QFontMetrics(small_font()).height();
        return QSize(option.rect.width(), h + PAD_Y);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* model = static_cast<const FoodRowModel*>(index.model());
        const QRect rect = option.rect;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->fillRect(rect, Qt::white);
        if (!model->message().isEmpty()) {
            p->setFont(message_font());
            p->setPen(QColor(0x46, 0x5d, 0x72));
            p->drawText(rect.adjusted(PAD_X, 0, -PAD_X, 0), Qt::AlignVCenter | Qt::AlignLeft,
                        model->message());
            // This early return needs its own restore to match the save above.
            p->restore();
            return;
        }
        const FoodRow& r = model->rows().at(index.row());
        int y = rect.top() + PAD_Y;
        const int left = rect.left() + PAD_X;
        const int width = rect.width() - 2 * PAD_X;

        const QFontMetrics nfm(name_font(r.own));
        p->setFont(name_font(r.own));
        p->setPen(QColor(0x16, 0x29, 0x3b));
        // A name too long for the row ends in an ellipsis; the tooltip still gives it whole.
        p->drawText(QRect(left, y, width, nfm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    nfm.elidedText(r.name, Qt::ElideRight, width));
        y += nfm.height() + LINE_GAP;

        int x = left;
        // From here x moves on by the width of what was drawn plus the gap, so a missing calorie
        // text leaves no hole.
        x += draw_pill(*p, x, y, r.type, pill_font(), QColor(0x1f, 0x5f, 0xa6),
                       QColor(0xee, 0xf4, 0xfb)) +
             ITEM_GAP;
        if (!r.kcal.isEmpty()) {
            const QFontMetrics sfm(small_font());
            p->setFont(small_font());
            p->setPen(QColor(0x46, 0x5d, 0x72));
            const int w = sfm.horizontalAdvance(r.kcal);
            p->drawText(QRect(x, y, w, pill_height()), Qt::AlignLeft | Qt::AlignVCenter, r.kcal);
            x += w + ITEM_GAP;
        }
        for (const nutrition::Badge& b : r.badges)
            x += draw_pill(*p, x, y, b.text, badge_font(), QColor(b.color), QColor(b.background)) +
                 ITEM_GAP;
        y += pill_height();

        if (!r.grams.isEmpty()) {
            y += LINE_GAP;
            const QFontMetrics sfm(small_font());
            p->setFont(small_font());
            p->setPen(QColor(0x46, 0x5d, 0x72));
            p->drawText(QRect(left, y, width, sfm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        r.grams);
        }
        p->setPen(QColor(0xee, 0xf2, 0xf5));
        // The bottom of a QRect is its last row of pixels, so the line lies inside this item and
        // the next one's white fill does not cover it.
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        p->restore();
    }
};

} // namespace

int FoodRowModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return m_message.isEmpty() ? static_cast<int>(m_rows.size()) : 1;
}

QVariant FoodRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole))
        return {};
    if (!m_message.isEmpty())
        return m_message;
    const FoodRow& row = m_rows.at(index.row());
    if (role != Qt::AccessibleTextRole)
        return row.name;
    // A screen reader hears everything the row paints, in the order drawn.
    QStringList parts{row.name};
    for (const QString& part : {row.type, row.kcal})
        if (!part.isEmpty())
            parts << part;
    for (const nutrition::Badge& badge : row.badges)
        parts << badge.text;
    if (!row.grams.isEmpty())
        parts << row.grams;
    return parts.join(QStringLiteral(", "));
}

Qt::ItemFlags FoodRowModel::flags(const QModelIndex& index) const {
    // The message is an item only so that the view has something to draw; foods are enabled but
    // not selectable.
    if (!index.isValid() || !m_message.isEmpty())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled;
}

void FoodRowModel::set_rows(QList<FoodRow> rows) {
    // What rowCount returns depends on both fields, so both change between the begin and end
    // calls.
    beginResetModel();
    m_rows = std::move(rows);
    m_message.clear();
    endResetModel();
}

void FoodRowModel::set_message(const QString& text) {
    beginResetModel();
    m_rows.clear();
    // An empty m_message means that rows are shown, so an empty text here would leave the model
    // with no items.
    m_message = text;
    endResetModel();
}

FoodFinderList::FoodFinderList(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("foodList"));
    // A view takes ownership of neither its model nor its delegate, so both get the list as their
    // parent.
    m_model = new FoodRowModel(this);
    setModel(m_model);
    setItemDelegate(new FoodRowDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows with and without a grams line differ in height, so the view must not apply one row's
    // size to the rest.
    setUniformItemSizes(false);
    setMinimumHeight(260);
    setMaximumHeight(420);
}
