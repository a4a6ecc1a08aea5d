// Every section and tab of the window at a small and at a roomy size, looked
// at as a person would: no text cut off by its box, no two pieces of text
// on top of each other, nothing running under a scroll bar; and on a wide
// screen the sidebar stays at the left with the page at a readable width.
#include "app/dog_app.h"
#include "app/main_window.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/page.h"
#include "ui/text_fit.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <functional>

namespace {

// A widget counts as shown only when three things hold: nothing between it and `top` hides it, its
// window is really on screen, and some part of it is left after its parents' edges clip it. The
// last test drops widgets scrolled wholly out of a scroll area, so each check sees only what the
// current scroll position lets a person see.
bool shown_in(const QWidget* w, const QWidget* top) {
    return w->isVisibleTo(top) && w->isVisible() && !w->visibleRegion().isEmpty();
}

QString where(const QWidget* w) {
    QString path;
    // Starts at the widget itself, so its own object name wins over that of a parent. With no
    // named widget up to the window, the name in the message stays empty.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) {
            path = p->objectName();
            break;
        }
    // One arg() call with three strings fills the places in a single pass, so a text that itself
    // holds "%1" is printed as it stands and can't take up the next value.
    return QStringLiteral("%1 \"%2\" (in %3)")
        .arg(QString::fromLatin1(w->metaObject()->className()),
             qobject_cast<const QLabel*>(w) ? qobject_cast<const QLabel*>(w)->text()
             : qobject_cast<const QAbstractButton*>(w)
                 ? qobject_cast<const QAbstractButton*>(w)->text()
             : qobject_cast<const QComboBox*>(w) ? qobject_cast<const QComboBox*>(w)->currentText()
             : qobject_cast<const QLineEdit*>(w)
                 ? qobject_cast<const QLineEdit*>(w)->placeholderText()
                 : QString(),
             path);
}

// Text wider than the room its widget gives it.
QStringList cut_text(QWidget* page) {
    QStringList out;
    // The search goes through the whole tree, pages of unselected tabs included; shown_in then
    // leaves out those not on screen.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!shown_in(w, page))
            continue;
        const QFontMetrics fm(w->font());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Only plain, single-line text can be measured by its advance: a wrapped label breaks
            // its line instead, and the markup of a rich text would be counted as if it were
            // drawn. AutoText labels go by the same guess Qt makes when it draws them.
            if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText ||
                qobject_cast<widgets::ElidedLabel*>(l) || !l->pixmap().isNull() ||
                (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
                continue;
            // "&&" in a form label is one "&" on screen.
            QString shown = l->text();
            if (l->buddy())
                shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
            // One pixel of slack: a text 100 wide passes in a box of 99 and is reported in one of
            // 98.
            if (fm.horizontalAdvance(shown) > l->contentsRect().width() + 1)
                out << where(w);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // A button is held against its size hint and not its bare text, as the hint also
            // counts the icon and the style's margins. Buttons without text are passed over.
            if (!b->text().isEmpty() && b->width() < b->sizeHint().width())
                out << where(w);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // The arrow and frame take part of a combo box's width, so the style is asked for the
            // rectangle left for the text. initFrom() fills in only the general widget state;
            // `editable` must be set by hand.
            QStyleOptionComboBox option;
            option.initFrom(c);
            option.editable = c->isEditable();
            const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, c);
            if (!c->isEditable() && fm.horizontalAdvance(c->currentText()) > field.width() + 1)
                out << where(w);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Only the placeholder of an empty field is measured, since typed text scrolls inside
            // its field. 12 pixels of the width don't count as room: a field 200 wide takes a
            // placeholder of up to 188.
            if (e->text().isEmpty() && !e->placeholderText().isEmpty() &&
                fm.horizontalAdvance(e->placeholderText()) > e->width() - 12)
                out << where(w);
        }
    }
    return out;
}

// Two pieces of text that cover one another: labels, buttons and boxes
// whose rectangles meet, neither inside the other.
QStringList overlaps(QWidget* page) {
    QList<QWidget*> texts;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (shown_in(w, page) &&
            ((qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty()) ||
             qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
             qobject_cast<QLineEdit*>(w)))
            texts << w;
    QStringList out;
    // `b` starts after `a`, so each pair is compared once and no widget with itself.
    for (qsizetype a = 0; a < texts.size(); ++a)
        for (qsizetype b = a + 1; b < texts.size(); ++b) {
            QWidget* x = texts.at(a);
            QWidget* y = texts.at(b);
            // An editable combo box holds its own line edit; such a parent and child always share
            // space and are no overlap.
            if (x->isAncestorOf(y) || y->isAncestorOf(x))
                continue;
            // Both rectangles are brought into the page's coordinates, as widgets with different
            // parents have positions that can't be compared directly. Rectangles that only touch
            // don't intersect: one covering x 0 to 99 and one starting at 100 pass.
            const QRect rx(x->mapTo(page, QPoint(0, 0)), x->size());
            const QRect ry(y->mapTo(page, QPoint(0, 0)), y->size());
            if (rx.intersects(ry))
                out << where(x) + QStringLiteral(" on ") + where(y);
        }
    return out;
}

int min_width(const QWidget* w) {
    return std::max(w->minimumSizeHint().width(), w->minimumWidth());
}

// With WALK_DEBUG set, a page too wide for its scroll area prints the chain
// of the widest minimums under it (and its layouts' items), which names the
// widget that holds the page wide.
void explain(const QWidget* w, int depth = 0) {
    // Stops a very deep chain: at most 15 lines are printed, for depths 0 to 14.
    if (depth > 14)
        return;
    QString items;
    // A std::function rather than a plain lambda, because it has to call itself by name for nested
    // layouts.
    std::function<void(QLayout*)> each = [&](QLayout* l) {
        items += QStringLiteral(" [");
        for (int i = 0; i < l->count(); ++i) {
            // An item that is a layout gives its own minimum first and then its items in brackets,
            // as in "[ 120 80 [ 40 40 ] ]".
            items += QStringLiteral(" %1").arg(l->itemAt(i)->minimumSize().width());
            if (l->itemAt(i)->layout())
                each(l->itemAt(i)->layout());
        }
        items += QStringLiteral(" ]");
    };
    if (QLayout* l = w->layout())
        each(l);
    qWarning("%*s%s min %d items%s", depth * 2, "", qPrintable(where(w)), min_width(w),
             qPrintable(items));
    // Follows a single branch, the visible direct child with the largest minimum; on a tie the
    // first one found stays.
    const QWidget* widest = nullptr;
    for (const QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && (!widest || min_width(c) > min_width(widest)))
            widest = c;
    if (widest)
        explain(widest, depth + 1);
}

// Content wider than the scroll area that shows it runs under its scroll
// bar (or off the window): the areas here never scroll sideways.
QStringList under_scroll_bars(QWidget* page) {
    QStringList out;
    for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
        if (!shown_in(area, page) || !area->widget())
            continue;
        if (qEnvironmentVariableIsSet("WALK_DEBUG") &&
            min_width(area->widget()) > area->viewport()->width())
            explain(area->widget());
        // The viewport is the area without the scroll bars, so its width is the room the content
        // really has.
        QWidget* view = area->viewport();
        for (QWidget* w : area->widget()->findChildren<QWidget*>()) {
            if (!shown_in(w, page) || !w->parentWidget())
                continue;
            const QRect r(w->mapTo(view, QPoint(0, 0)), w->size());
            // Told once, at the outermost widget that runs over.
            const QWidget* up = w->parentWidget();
            // The content widget itself is not in the list being walked, so its direct children
            // are reported even when it is too wide. Deeper down, with a viewport of 700, a frame
            // ending at 720 is reported and the label inside it ending at 715 is not.
            const bool parent_over =
                up != area->widget() &&
                QRect(up->mapTo(view, QPoint(0, 0)), up->size()).right() > view->width();
            if (r.right() > view->width() && !parent_over)
                out << where(w) +
                           QStringLiteral(" ends at %1 of %2").arg(r.right()).arg(view->width());
        }
    }
    return out;
}

} // namespace

class TestLayoutWalk : public QObject {
    Q_OBJECT
    testing_support::DataFixture dir;

    static void fill() {
        testing_support::ProfileBuilder()
            .name(QStringLiteral("Biscuit"))
            .breed(QStringLiteral("Labrador Retriever"))
            .insulin(QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)"))
            .strength(QStringLiteral("U-40"))
            .dose(QStringLiteral("12"))
            .schedule(QStringLiteral("Twice daily"))
            .vet(QStringLiteral("Dr Helen Ames"), QStringLiteral("Riverside Vets"),
                 QStringLiteral("01632 960123"))
            .save();
        // Seven readings two hours apart, from 15.1 at 07:30 down to 6.1 at 19:30, all under the
        // same date.
        for (int i = 0; i < 7; ++i)
            storage::add_reading(QStringLiteral("2025-03-04"),
                                 QTime(7 + 2 * i, 30).toString(QStringLiteral("HH:mm")),
                                 15.1 - i * 1.5, QStringLiteral("mmol/L"), QStringLiteral("Curve"),
                                 QString(), QStringLiteral("2025-03-04"));
        storage::add_reading(QStringLiteral("2025-03-05"), QStringLiteral("08:00"), 9.5,
                             QStringLiteral("mmol/L"), QStringLiteral("Pre-injection (fasting)"));
        storage::add_weight(QStringLiteral("2025-02-01"), 30.2);
        storage::add_weight(QStringLiteral("2025-03-01"), 29.8);
    }

    // Every section, and every tab of a section with tabs, at `size`.
    static QStringList walk(const QSize& size) {
        MainWindow w;
        w.resize(size);
        w.show();
        // Failing to build is returned as a finding, so the caller's check for an empty list fails
        // instead of passing on a half-built window.
        if (!testing_support::wait_for_all_pages(w))
            return {QStringLiteral("the pages were not all built")};
        QStringList found;
        // Pending events are handled first, so that the layout has settled after a change of row
        // or tab before any geometry is read.
        auto look = [&](const QString& name) {
            QCoreApplication::processEvents();
            QWidget* page = w.centralWidget();
            for (const QString& p : cut_text(page) + overlaps(page) + under_scroll_bars(page))
                found << QStringLiteral("%1 at %2×%3: %4")
                             .arg(name)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(p);
        };
        // The row in the sidebar is also the index into SECTIONS, so both must keep the same
        // order.
        for (int row = 0; row < SECTIONS.size(); ++row) {
            w.nav()->setCurrentRow(row);
            QCoreApplication::processEvents();
            QTabWidget* tabs = nullptr;
            // Tab widgets of other sections are in the tree too; the first one on screen is taken,
            // and tabs nested inside it are not stepped through.
            for (QTabWidget* t : w.centralWidget()->findChildren<QTabWidget*>())
                if (shown_in(t, w.centralWidget()) && !tabs)
                    tabs = t;
            if (!tabs) {
                look(SECTIONS.at(row).title);
                continue;
            }
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                look(SECTIONS.at(row).title + QStringLiteral(" / ") + tabs->tabText(tab));
            }
            tabs->setCurrentIndex(0);
        }
        return found;
    }

private Q_SLOTS:
    void init() {
        // The data folder and the clock must be in place before fill() stores anything. The clock
        // stands on the day of the last reading, the day after the seven others.
        dir.start(QDateTime(QDate(2025, 3, 5), QTime(16, 15)));
        fill();
    }
    void cleanup() { dir.stop(); }

    // Qt Test pairs this with the test by the "_data" ending, and the column name must match the
    // QFETCH variable.
    void nothing_cut_or_overlapping_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(760, 520);
        QTest::newRow("roomy") << QSize(1180, 900);
    }
    void nothing_cut_or_overlapping() {
        QFETCH(QSize, size);
        const QStringList found = walk(size);
        // Each finding is printed before the comparison, which on failure would tell only how many
        // there are.
        for (const QString& f : found)
            qWarning("%s", qPrintable(f));
        QCOMPARE(found.size(), 0);
    }

    // On a wide screen the sidebar keeps to the window's left edge and the
    // page to a readable width; the Profile's cards put their inputs on one
    // line, one under another.
    void wide_window_keeps_to_the_left_and_lines_up() {
        MainWindow w;
        w.resize(1700, 1000);
        w.show();
        QVERIFY(testing_support::wait_for_all_pages(w));
        QCoreApplication::processEvents();
        QCOMPARE(w.nav()->mapTo(&w, QPoint(0, 0)).x(), 0);
        QWidget* page = w.centralWidget()->findChild<QStackedWidget*>()->currentWidget();
        QVERIFY2(page->width() <= MainWindow::PAGE_MAX_WIDTH,
                 qPrintable(QString::number(page->width())));

        w.nav()->setCurrentRow(MY_DOG);
        w.myDogTabs()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        // A set keeps each left edge once, so a size of 1 means that all visible inputs start at
        // the same x. No inputs at all gives 0 and fails as well.
        QSet<int> starts;
        for (QFormLayout* f : w.profilePage()->findChildren<QFormLayout*>())
            for (int row = 0; row < f->rowCount(); ++row)
                if (QLayoutItem* item = f->itemAt(row, QFormLayout::FieldRole);
                    item && item->widget() && item->widget()->isVisible())
                    starts << item->widget()->mapTo(w.profilePage(), QPoint(0, 0)).x();
        QCOMPARE(starts.size(), 1);
    }
};

TAVIMOR_TEST_MAIN(TestLayoutWalk)
#include "test_layout_walk.moc"
