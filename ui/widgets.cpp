#include "ui/widgets.h"

#include "care/typed_time.h"
#include "store/settings.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "ui/accessibility.h"
#include "ui/dialogs.h"
#include "ui/flow_layout.h"
#include "ui/palette.h"
#include "ui/text_fit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace widgets {

QString amp(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("&"), QLatin1String("&&"));
    return s;
}

// ---------------------------------------------------------------- EasySpin

EasySpin::EasySpin(QWidget* parent) : QDoubleSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::PlusMinus);
}

void EasySpin::focusInEvent(QFocusEvent* event) {
    QDoubleSpinBox::focusInEvent(event);
    // After the focus event is done, so the click that gave focus does not
    // clear the selection again.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void EasySpin::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

// ---------------------------------------------------------------- EasyTime

EasyTime::EasyTime(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("timebox"));
    setPlaceholderText(QStringLiteral("HH:mm"));
    connect(this, &QLineEdit::editingFinished, this, &EasyTime::normalise);
}

void EasyTime::setTime(const QTime& time) {
    if (!time.isValid())
        return;
    setText(time.toString(QStringLiteral("HH:mm")));
    mark(false);
}

QTime EasyTime::time() const {
    return read(text());
}

QTime EasyTime::read(const QString& raw) {
    return parse(raw).value_or(QTime(0, 0));
}

std::optional<QTime> EasyTime::parse(const QString& raw) {
    return typed_time::parse(raw);
}

void EasyTime::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void EasyTime::normalise() {
    if (const std::optional<QTime> t = parse(text())) {
        setTime(*t);
        return;
    }
    // A mistyped time ("7.3o") must never quietly become another time: it
    // stays as typed, for the owner to put right, and the box says why.
    mark(true);
}

void EasyTime::mark(bool marked) {
    if (isMarked() == marked)
        return;
    setProperty("invalid", marked);
    setToolTip(marked ? QStringLiteral("That isn't a time this box can read. Type it like 07:30 "
                                       "or 730.")
                      : QString());
    // The style sheet keys the marked look on the property.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

namespace {
// What the owner calls a box: its accessible name, else its form label.
// A form's label is found by walking the window's forms: a field doesn't
// know its label.
QString box_name(QWidget* box) {
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    for (const QFormLayout* form : box->window()->findChildren<QFormLayout*>())
        if (const auto* label = qobject_cast<const QLabel*>(form->labelForField(box)))
            return label->text().remove(QLatin1Char('&'));
    return QStringLiteral("Time");
}
} // namespace

bool times_readable(QWidget* parent, std::initializer_list<EasyTime*> boxes) {
    for (EasyTime* box : boxes) {
        if (box->readable())
            continue;
        box->setFocus(Qt::OtherFocusReason);
        dialogs::warning(
            parent, QStringLiteral("Check the time"),
            QStringLiteral("Check the time in '%1' \u2014 type it like 07:45.").arg(box_name(box)));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- pages

namespace {
ScrollPage build_scroll(QVBoxLayout* outer, bool horizontal_bar) {
    ScrollPage p;
    p.scroll = new QScrollArea;
    p.scroll->setObjectName(QStringLiteral("scroll"));
    p.scroll->setWidgetResizable(true);
    p.scroll->setFrameShape(QFrame::NoFrame);
    p.scroll->setHorizontalScrollBarPolicy(horizontal_bar ? Qt::ScrollBarAsNeeded
                                                          : Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrollContent"));
    // The page's own background shows through the scroll area.

    auto* holder = new QHBoxLayout(content);
    holder->setContentsMargins(0, 0, 0, 0);
    auto* column_widget = new QWidget;
    column_widget->setMaximumWidth(900);
    p.column = new QVBoxLayout(column_widget);
    // A little room between the cards and the scroll bar.
    p.column->setContentsMargins(0, 0, 8, 0);
    p.column->setSpacing(14);
    // The column takes the holder's width up to its 900 and the stretch the
    // rest, so wrapped text is measured at the width it is shown at (with a
    // left alignment the column would be laid out at its size hint and its
    // height worked out for the full width, squeezing forms).
    holder->addWidget(column_widget, 1);
    holder->addStretch(0);
    p.scroll->setWidget(content);
    // The page's own background shows through (setWidget turns filling on).
    p.scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    outer->addWidget(p.scroll);
    return p;
}
} // namespace

void set_shown(QWidget* w, bool shown) {
    const QWidget* parent = w->parentWidget();
    if (shown && !w->testAttribute(Qt::WA_WState_ExplicitShowHide) && parent &&
        !parent->isVisible())
        return;
    w->setVisible(shown);
}

ScrollPage scroll_page(QWidget* page, bool horizontal_bar) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(18, 16, 18, 16);
    return build_scroll(outer, horizontal_bar);
}

ScrollPage scroll_area(QWidget* holder, bool horizontal_bar) {
    auto* outer = new QVBoxLayout(holder);
    outer->setContentsMargins(2, 12, 2, 12);
    return build_scroll(outer, horizontal_bar);
}

void finish_column(QVBoxLayout* column) {
    column->addStretch(1);
}

QLabel* page_title_row(QVBoxLayout* column, const QString& title, QPushButton** faq_button,
                       const QString& faq_tooltip, QWidget* action) {
    auto* row = new QHBoxLayout;
    auto* label = new MeasuredLabel(title);
    label->setObjectName(QStringLiteral("pageTitle"));
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label);
    row->addStretch(1);
    if (action)
        row->addWidget(action);
    if (faq_button) {
        auto* b = button(QStringLiteral("FAQs"), QStringLiteral("action"));
        b->setToolTip(faq_tooltip);
        row->addWidget(b);
        *faq_button = b;
    }
    column->addLayout(row);
    return label;
}

QLabel* page_desc(QVBoxLayout* column, const QString& text, bool wrap) {
    auto* label = new MeasuredLabel(text);
    label->setObjectName(QStringLiteral("pageDesc"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    column->addWidget(label);
    return label;
}

QLabel* field_hint(const QString& text, bool wrap) {
    auto* label = new MeasuredLabel(text);
    label->setObjectName(QStringLiteral("fieldHint"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

QLabel* text_label(const QString& text, const QString& object_name, bool wrap) {
    auto* label = new MeasuredLabel(text);
    if (!object_name.isEmpty())
        label->setObjectName(object_name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

QLabel* rich_label(const QString& html, const QString& object_name, bool wrap) {
    auto* label = new MeasuredLabel(html);
    if (!object_name.isEmpty())
        label->setObjectName(object_name);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(wrap);
    return label;
}

EasySpin* number_box(const QString& object_name, const NumberBox& box) {
    auto* s = new EasySpin;
    s->setObjectName(object_name);
    s->setRange(box.lo, box.hi);
    s->setDecimals(box.decimals);
    s->setSingleStep(box.step);
    s->setSuffix(box.suffix);
    return s;
}

QFrame* card(const QString& heading, QVBoxLayout** body) {
    auto* frame = new QFrame;
    QVBoxLayout* layout = fill_card(frame, heading);
    if (body)
        *body = layout;
    return frame;
}

QVBoxLayout* fill_card(QFrame* frame, const QString& heading) {
    frame->setObjectName(QStringLiteral("card"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 16, 20, 18);
    layout->setSpacing(10);
    auto* title = new MeasuredLabel(heading);
    title->setObjectName(QStringLiteral("sectionTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true); // a long heading wraps in a small window
    layout->addWidget(title);
    return layout;
}

QFormLayout* form(QVBoxLayout* body, int spacing) {
    auto* f = new QFormLayout;
    f->setSpacing(spacing);
    f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    body->addLayout(f);
    return f;
}

void add_row(QFormLayout* form, const QString& label, QWidget* field) {
    auto* text = new MeasuredLabel(label);
    text->setBuddy(field);
    form->addRow(text, field);
}

void line_up_forms(QWidget* root) {
    QList<QWidget*> labels;
    int widest = 0;
    for (QFormLayout* f : root->findChildren<QFormLayout*>())
        for (int row = 0; row < f->rowCount(); ++row)
            if (QLayoutItem* item = f->itemAt(row, QFormLayout::LabelRole);
                item && item->widget()) {
                labels << item->widget();
                widest = std::max(widest, item->widget()->sizeHint().width());
            }
    for (QWidget* label : labels)
        label->setMinimumWidth(widest);
}

QHBoxLayout* right_row(QVBoxLayout* body, QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(widget);
    body->addLayout(row);
    return row;
}

QLayout* flow_row(std::initializer_list<QWidget*> widgets, bool at_right) {
    auto* flow = new FlowLayout(nullptr, 8);
    flow->set_align_right(at_right);
    for (QWidget* w : widgets)
        flow->addWidget(w);
    return flow;
}

QPushButton* button(const QString& text, const QString& object_name) {
    auto* b = new QPushButton(text);
    b->setObjectName(object_name);
    return b;
}

// ---------------------------------------------------------------- collapsible

CollapsibleCard::CollapsibleCard(const QString& title, bool open, QWidget* parent)
    : QFrame(parent), m_title(title) {
    setObjectName(QStringLiteral("card"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 18);
    layout->setSpacing(10);
    m_header = new QPushButton;
    a11y::make_disclosure(m_header);
    m_header->setFlat(true);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; border: none; background: transparent; font-size: 17px; "
        "font-weight: 600; color: " PALETTE_INK "; padding: 0px; }"
        "QPushButton:focus { text-decoration: underline; }"));
    layout->addWidget(m_header);
    m_body = new QWidget;
    m_body_layout = new QVBoxLayout(m_body);
    m_body_layout->setContentsMargins(0, 0, 0, 0);
    m_body_layout->setSpacing(10);
    layout->addWidget(m_body);
    m_body->setVisible(open);
    setTitle(title);
    connect(m_header, &QPushButton::clicked, this, &CollapsibleCard::toggle);
}

bool CollapsibleCard::isOpen() const {
    return !m_body->isHidden();
}

void CollapsibleCard::setOpen(bool open) {
    // Closing hides the control that has the keyboard ("Got it — hide
    // this"); Qt would pass it on past the card, so the heading takes it.
    if (!open && m_body->isAncestorOf(window()->focusWidget()))
        m_header->setFocus(Qt::OtherFocusReason);
    m_body->setVisible(open);
    setTitle(m_title);
    Q_EMIT toggled(open);
}

void CollapsibleCard::setTitle(const QString& title) {
    m_title = title;
    m_header->setText((isOpen() ? QStringLiteral("\u25BC  ") : QStringLiteral("\u25B6  ")) +
                      amp(title));
    // Read out as the heading it is, without the arrow; open or closed is
    // its expanded state.
    m_header->setAccessibleName(title);
    m_header->setAccessibleDescription(isOpen() ? QStringLiteral("Open; press to close")
                                                : QStringLiteral("Closed; press to open"));
    a11y::set_expanded(m_header, isOpen());
}

// ---------------------------------------------------------------- help card

HelpCard::HelpCard(const QString& title, const Setting<bool>& hidden_setting, const QString& intro,
                   const QString& steps, QWidget* parent)
    : CollapsibleCard(title, true, parent) {
    bool hidden = false;
    try {
        hidden = settings::get(hidden_setting);
    } catch (...) {
        hidden = false; // an unreadable settings file leaves the card open
    }
    setOpen(!hidden);

    auto* intro_label = new QLabel(intro);
    intro_label->setObjectName(QStringLiteral("pageDesc"));
    intro_label->setTextFormat(Qt::PlainText);
    intro_label->setWordWrap(true);
    body()->addWidget(intro_label);

    auto* steps_label = new QLabel(steps);
    steps_label->setObjectName(QStringLiteral("pageDesc"));
    steps_label->setTextFormat(Qt::RichText);
    steps_label->setWordWrap(true);
    body()->addWidget(steps_label);

    auto* row = new QHBoxLayout;
    m_hide = button(QStringLiteral("Got it \u2014 hide this"), QStringLiteral("action"));
    row->addWidget(m_hide);
    row->addStretch(1);
    body()->addLayout(row);

    connect(m_hide, &QPushButton::clicked, this, [this, hidden_setting] {
        setOpen(false);
        // Hidden for now either way; the owner learns why it will be back.
        dialogs::guarded(this, QStringLiteral("Couldn't save"),
                         QStringLiteral("The help card is hidden for now, but it will show again "
                                        "next time."),
                         [&] { settings::set(hidden_setting, true); });
    });
}

QString steps_html(const QList<QPair<QString, QString>>& steps) {
    QString html = QStringLiteral("<ol style='margin:0; padding-left:18px;'>");
    for (const auto& s : steps)
        html += QStringLiteral("<li style='margin-bottom:8px;'><b>%1</b> %2</li>")
                    .arg(s.first, s.second);
    html += QStringLiteral("</ol>");
    return html;
}

} // namespace widgets
