#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextDocumentFragment>

namespace a11y {

namespace {

// Buttons that show a symbol in place of words, and what the symbol does.
struct SymbolName {
    QString symbol;
    QString name;
};
const QList<SymbolName> SYMBOLS = {
    {QStringLiteral("\u2715"), QStringLiteral("Remove")},
    {QStringLiteral("\u2716"), QStringLiteral("Remove")},
    {QStringLiteral("\u00d7"), QStringLiteral("Remove")},
    {QStringLiteral("x"), QStringLiteral("Remove")},
    {QStringLiteral("+"), QStringLiteral("Add")},
    {QStringLiteral("\u2212"), QStringLiteral("Take away")},
    {QStringLiteral("?"), QStringLiteral("Help")},
};

bool is_input(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w)) {
        // The line edit inside a number box or drop-down is named with it.
        const QWidget* p = w->parentWidget();
        return !(qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p));
    }
    if (qobject_cast<const QAbstractSlider*>(w))
        return !qobject_cast<const QScrollBar*>(w);
    if (qobject_cast<const QTextBrowser*>(w))
        return false;
    if (qobject_cast<const QAbstractItemView*>(w))
        return !w->inherits("QComboBoxListView"); // a drop-down's own list
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// The chain of layouts, outermost first, that leads to `w`, with the index
// of the item taken at each step.
bool find_path(QLayout* layout, const QWidget* w, QList<QPair<QLayout*, int>>& path) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            path.prepend({layout, i});
            return true;
        }
        if (QLayout* sub = item->layout(); sub && find_path(sub, w, path)) {
            path.prepend({layout, i});
            return true;
        }
    }
    return false;
}

// A label that can name something: shown text that is not a hint under a
// field or a paragraph.
QLabel* naming_label(QLayoutItem* item) {
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    if (!label || label->isHidden() || label->text().trimmed().isEmpty())
        return nullptr;
    if (label->objectName() == QLatin1String("fieldHint"))
        return nullptr;
    if (label->wordWrap() && label->text().size() > 80)
        return nullptr;
    return label;
}

QString text_of(const QAbstractButton* b) {
    return spoken(b->text(), true);
}

// Only a label with a buddy takes "&" for a shortcut marker.
QString label_text(const QLabel* label) {
    return spoken(label->text(), label->buddy() != nullptr);
}

bool has_words(const QString& text) {
    for (const QChar c : text) {
        if (c.isLetterOrNumber() && text.size() > 1)
            return true;
    }
    return false;
}

} // namespace

QString spoken(const QString& text, bool mnemonic) {
    QString out;
    if (Qt::mightBeRichText(text)) {
        out = QTextDocumentFragment::fromHtml(text).toPlainText();
    } else if (!mnemonic) {
        out = text;
    } else {
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                    out += QLatin1Char('&');
                    ++i;
                }
                continue; // a lone "&" marks a shortcut and is not said
            }
            out += text[i];
        }
    }
    out = out.simplified();
    while (out.endsWith(QLatin1Char(':')))
        out.chop(1);
    // Leading arrows and bullets are decoration.
    static const QRegularExpression lead(QStringLiteral("^[\u25B6\u25BC\u25B2\u25C0\u2022·]+\\s*"));
    out.remove(lead);
    return out.trimmed();
}

namespace {

bool holds_input(QLayoutItem* item) {
    if (QWidget* w = item->widget())
        return !w->isHidden() && (is_input(w) || qobject_cast<QAbstractButton*>(w));
    if (QLayout* sub = item->layout()) {
        for (int i = 0; i < sub->count(); ++i) {
            if (holds_input(sub->itemAt(i)))
                return true;
        }
    }
    return false;
}

// What names an input: its label; the label before that when the label
// only continues a sentence ("Walk: [10:00] to [10:45]", "between [ ] and
// [ ]"); and whether another control stands between the label and it.
struct Naming {
    QLabel* label = nullptr;
    QLabel* lead = nullptr;
    bool shared = false;
};

Naming naming_for(const QWidget* input) {
    Naming n;
    const QWidget* parent = input->parentWidget();
    if (!parent)
        return n;
    for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == input) {
            n.label = label;
            return n;
        }
    }
    QLayout* top = parent->layout();
    QList<QPair<QLayout*, int>> path;
    if (!top || !find_path(top, input, path))
        return n;
    // What comes before the input, nearest first, from the innermost layout
    // outwards; in a form only the row's own label.
    QList<QLayoutItem*> before;
    for (qsizetype step = path.size() - 1; step >= 0; --step) {
        QLayout* layout = path[step].first;
        const int index = path[step].second;
        if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            int row = -1;
            QFormLayout::ItemRole role{};
            form->getItemPosition(index, &row, &role);
            if (row >= 0 && role == QFormLayout::FieldRole) {
                if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole))
                    before.append(item);
            }
            continue;
        }
        for (int i = index - 1; i >= 0; --i)
            before.append(layout->itemAt(i));
    }
    for (QLayoutItem* item : before) {
        if (QLabel* label = naming_label(item)) {
            if (!n.label) {
                n.label = label;
                const QString text = spoken(label->text(), false);
                if (text.isEmpty() || !text.front().isLower())
                    break;
            } else {
                n.lead = label;
                break;
            }
        } else if (!n.label && holds_input(item)) {
            n.shared = true;
        }
    }
    return n;
}
} // namespace

QString label_for(const QWidget* input) {
    const Naming n = naming_for(input);
    if (!n.label)
        return {};
    QString text = label_text(n.label);
    if (n.lead)
        text = label_text(n.lead) + QLatin1Char(' ') + text;
    return text;
}

void name_widget(QWidget* w) {
    if (!w || !w->accessibleName().isEmpty())
        return;
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (list->objectName() == QLatin1String("nav"))
            return list->setAccessibleName(QStringLiteral("Sections"));
        if (list->objectName() == QLatin1String("learnlist"))
            return list->setAccessibleName(QStringLiteral("Topics"));
    }
    if (is_input(w)) {
        const Naming n = naming_for(w);
        QLabel* label = n.label;
        // Lists do not read a buddy's text, so they are always named.
        const bool list = qobject_cast<QAbstractItemView*>(w) != nullptr;
        if (!list && label && label->buddy() == w)
            return; // named by its buddy, and kept so if the label changes
        if (!list && label && !n.lead && !n.shared && label->buddy() == nullptr &&
            !Qt::mightBeRichText(label->text()) && !label->text().contains(QLatin1Char('&'))) {
            // Made the input's buddy, the label names it wherever the name is
            // read: in the name itself, and as the "labelled by" relation
            // that Linux screen readers use for drop-downs. Without an "&"
            // in the text the label looks and behaves as before.
            label->setBuddy(w);
            return;
        }
        QString name = label_for(w);
        QString own;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            own = edit->placeholderText();
        if (own.isEmpty())
            own = spoken(w->toolTip(), false);
        // A second box after one label says what it adds to the first.
        if (name.isEmpty())
            name = own;
        else if (n.shared && !own.isEmpty())
            name += QStringLiteral(", ") + own;
        if (!name.isEmpty())
            w->setAccessibleName(name);
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (qobject_cast<QTabBar*>(w->parentWidget()))
            return; // the tab bar's scroll arrows
        const QString text = text_of(button);
        if (has_words(text))
            return;
        QString name = spoken(button->toolTip(), false);
        if (name.isEmpty()) {
            for (const SymbolName& s : SYMBOLS) {
                if (text == s.symbol)
                    name = s.name;
            }
            if (!name.isEmpty()) {
                const QString about = label_for(w);
                if (!about.isEmpty())
                    name += QLatin1Char(' ') + about;
            }
        }
        if (!name.isEmpty())
            w->setAccessibleName(name);
        return;
    }
    if (w->inherits("WeightChart"))
        w->setAccessibleName(QStringLiteral("Weight chart"));
    else if (w->inherits("GlucoseCurveChart"))
        w->setAccessibleName(QStringLiteral("Glucose curve chart"));
}

void name_all(QWidget* root) {
    if (!root)
        return;
    name_widget(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        name_widget(w);
}

Namer::Namer(QWidget* window) : QObject(window), m_window(window) {}

bool Namer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish && watched->isWidgetType())
        name_widget(static_cast<QWidget*>(watched));
    return false;
}

namespace {

const char* const DISCLOSURE = "a11yDisclosure";
const char* const EXPANDED = "a11yExpanded";

// A card heading as a reader meets it: a button that is expandable and
// either expanded or collapsed. Qt's own button interface has no room for
// that state, so this one stands in for it on card headings only.
class DisclosureButton final : public QAccessibleWidget {
public:
    explicit DisclosureButton(QPushButton* b) : QAccessibleWidget(b, QAccessible::Button) {}

    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return spoken(button()->text(), true);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const bool open = button()->property(EXPANDED).toBool();
        s.expandable = true;
        s.expanded = open;
        s.collapsed = !open;
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (!widget()->isEnabled())
            return;
        // The same path as a click.
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* disclosure_factory(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("QPushButton") || !object->property(DISCLOSURE).toBool())
        return nullptr;
    return new DisclosureButton(static_cast<QPushButton*>(object));
}

} // namespace

void make_disclosure(QPushButton* heading) {
    static const bool installed = [] {
        QAccessible::installFactory(&disclosure_factory);
        return true;
    }();
    Q_UNUSED(installed);
    heading->setProperty(DISCLOSURE, true);
}

void set_expanded(QPushButton* heading, bool expanded) {
    if (heading->property(EXPANDED).isValid() && heading->property(EXPANDED).toBool() == expanded)
        return;
    heading->setProperty(EXPANDED, expanded);
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(heading, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace a11y
