// Keyboard and screen-reader use of the main window, the chart summaries and
// the pixel density of the logo and of saved images.
#include "app/dog_app.h"
#include "app/main_window.h"
#include "care/chart_descriptions.h"
#include "test_support.h"
#include "ui/accessibility.h"
#include "ui/dose_curve_chart.h"
#include "ui/glucose_curve_chart.h"
#include "ui/keyboard.h"
#include "ui/snapshot.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Asks Qt's accessibility layer, as a screen reader does, so it also sees names Qt derives from a
// button's text or a label's buddy, which accessibleName() alone would not return. A widget
// without an interface gives an empty string.
QString said(QWidget* w, QAccessible::Text kind = QAccessible::Name) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(kind) : QString();
}

// Picks out the widgets an owner types or chooses in. The line edit inside a spin box or an
// editable drop-down is left out, because its outer widget is the one to be named.
bool is_input(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        QWidget* p = edit->parentWidget();
        return !(qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p));
    }
    // The list a drop-down opens is a private Qt class, so it can only be recognised by its class
    // name.
    if (qobject_cast<QAbstractItemView*>(w))
        return !w->inherits("QComboBoxListView");
    // Text boxes count only when they can be edited. The static_cast runs only after the
    // qobject_cast on the same pointer has succeeded.
    return qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QSlider*>(w) ||
           (qobject_cast<QTextEdit*>(w) && !static_cast<QTextEdit*>(w)->isReadOnly());
}

// Where a widget sits, for messages.
QString where(QWidget* w) {
    // Walks from the widget up to the window and puts each object name in front, so the outermost
    // comes first: an unnamed QLineEdit in "form" in "page" reads "page/form/QLineEdit". Parents
    // without a name are skipped.
    QString path;
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty())
            path.prepend(p->objectName() + QLatin1Char('/'));
    }
    return path + QString::fromLatin1(w->metaObject()->className());
}

} // namespace

// Each case starts on an empty data folder and builds its own window or widgets on the stack, so
// nothing but the application object carries over. The icon is set on that object, which is why
// the icon case has to stay first: after another case has shown a window, its opening checks would
// fail.
class TestDesktop : public QObject {
    Q_OBJECT
    testing_support::DataFixture dir;

private Q_SLOTS:
    void init() { dir.start(); }
    void cleanup() { dir.stop(); }

    // ------------------------------------------------------------ icon

    // The window stands without the application's icon until its first
    // frame is drawn (decoding the full-size image would hold that frame
    // up), and has it a turn later, as every window after it. First in this
    // file: nothing has been drawn before it in this process.
    void icon_given_once_the_first_frame_is_drawn() {
        MainWindow w;
        // Both are checked because a window without an icon of its own reports the application's.
        QVERIFY(QApplication::windowIcon().isNull());
        QVERIFY(w.windowIcon().isNull());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The icon arrives from the event loop after the first frame, so the check is repeated
        // while events run, until it holds or times out.
        QTRY_VERIFY(!w.windowIcon().isNull());
        QCOMPARE(w.windowIcon().availableSizes(), QIcon(APP_ICON).availableSizes());
        QCOMPARE(QIcon(APP_ICON).availableSizes(), QList<QSize>({QSize(256, 256)}));
        // This dialog is never given an icon, so having one proves that it was set on the
        // application and not just on the main window.
        QDialog later;
        QCOMPARE(later.windowIcon().availableSizes(), QList<QSize>({QSize(256, 256)}));
    }

    // ------------------------------------------------------------ summaries

    // The chart keeps its points in time order; the summary reads them so.
    void glucose_summary_of_the_charts_own_points() {
        GlucoseCurveChart chart;
        curve_day::CurveDay day;
        // The times are minutes after midnight, 690 being 11:30, and the points are given out of
        // order on purpose. Without sorting in set_data(), the summary would run from 11:30
        // instead of from 07:00 to 19:00.
        day.points = {{690, 5.2, "11:30"}, {420, 18.2, "07:00"}, {1140, 19.0, "19:00"}};
        chart.set_data(day);
        QCOMPARE(
            chart_text::glucose_curve(chart.points(), "mmol/L", 1),
            QStringLiteral("Glucose curve, 3 readings from 07:00 to 19:00, nadir 5.2 mmol/L at "
                           "11:30"));
    }

    void dose_chart_named_and_describes_its_point_data() {
        QTest::addColumn<double>("meal");
        QTest::addColumn<QString>("point");
        QTest::newRow("nothing eaten") << 0.0 << "Marked: 0 % eaten, 33 % of the dose";
        // The share does not rise in a straight line: from a third to the whole, a quarter eaten
        // would then give 50 %, not 42 %.
        QTest::newRow("a quarter") << 25.0 << "Marked: 25 % eaten, 42 % of the dose";
        QTest::newRow("three quarters") << 75.0 << "Marked: 75 % eaten, 75 % of the dose";
        QTest::newRow("all") << 100.0 << "Marked: 100 % eaten, 100 % of the dose";
        // A meal above 100 is held at 100, so the marker and its description stay on the curve.
        QTest::newRow("past the end") << 140.0 << "Marked: 100 % eaten, 100 % of the dose";
    }
    void dose_chart_named_and_describes_its_point() {
        QFETCH(double, meal);
        QFETCH(QString, point);
        DoseCurveChart chart;
        chart.set_meal(meal);
        QCOMPARE(said(&chart), QStringLiteral("Dose share chart"));
        const QString description = said(&chart, QAccessible::Description);
        // The marked point must come last in the description, after the fixed account of the
        // curve. The whole text is printed on failure.
        QVERIFY2(description.endsWith(point), qPrintable(description));
        QVERIFY(description.contains(QStringLiteral("a third of the dose at 0 % eaten")));
    }

    // ------------------------------------------------------------- names

    void inputs_named_by_their_labels() {
        // The boxes and labels are made without a parent and become children of the page once
        // their row joins its layout. The page then owns them, and the whole tree is in place
        // before name_all() runs.
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* form = new QFormLayout;
        column->addLayout(form);
        auto* plain = new QLineEdit;
        form->addRow(QStringLiteral("Vet's name"), plain); // Qt's buddy names it
        auto* spin = new QDoubleSpinBox;
        auto* unit_row = new QHBoxLayout;
        unit_row->addWidget(spin);
        unit_row->addWidget(new QLabel(QStringLiteral("kg")));
        // A form row that holds a layout gets a label but no buddy, unlike the row above, so Qt
        // alone gives this box no name. The "kg" after it must not be taken for one.
        form->addRow(QStringLiteral("Energy & mood:"), unit_row);
        auto* caption_row = new QHBoxLayout;
        caption_row->addWidget(new QLabel(QStringLiteral("Range:")));
        auto* combo = new QComboBox;
        caption_row->addWidget(combo);
        column->addLayout(caption_row);
        auto* named = new QComboBox;
        // A name set by the page itself must survive name_all(), even though the "Range:" caption
        // stands in the same row.
        named->setAccessibleName(QStringLiteral("Chosen by the page"));
        caption_row->addWidget(named);
        // A bare cross says nothing when read out. This one has no tooltip, so its name must come
        // from the label beside it.
        auto* remove = new QPushButton(QStringLiteral("\u2715"));
        auto* chip_row = new QHBoxLayout;
        chip_row->addWidget(new QLabel(QStringLiteral("Chicken & rice")));
        chip_row->addWidget(remove);
        column->addLayout(chip_row);
        // No label shares a row with this cross, so the tooltip is what supplies its name.
        auto* close = new QPushButton(QStringLiteral("\u00d7"));
        close->setToolTip(QStringLiteral("Close the finder"));
        column->addWidget(close);
        auto* question = new QHBoxLayout;
        // The markup must not be read out: only "Hurt Free of pain?" is expected.
        question->addWidget(new QLabel(QStringLiteral("<b>Hurt</b> Free of pain?")));
        auto* slider = new QSlider(Qt::Horizontal);
        question->addWidget(slider);
        column->addLayout(question);
        // One label for a row of boxes, and a label that only continues it.
        auto* walk = new QHBoxLayout;
        walk->addWidget(new QLabel(QStringLiteral("Walk:")));
        auto* start = new QLineEdit;
        auto* note = new QLineEdit;
        // The placeholder tells this box from the one before it under the same label: "Walk, Note"
        // against "Walk:".
        note->setPlaceholderText(QStringLiteral("Note"));
        auto* end = new QLineEdit;
        walk->addWidget(start);
        walk->addWidget(note);
        // "to" means nothing alone, so the box after it is expected to carry the row's first label
        // too: "Walk to".
        walk->addWidget(new QLabel(QStringLiteral("to")));
        walk->addWidget(end);
        column->addLayout(walk);
        auto* words = new QPushButton(QStringLiteral("Save"));
        column->addWidget(words);

        // One call names the whole page. The checks below read the result through said(), so they
        // cover names Qt supplies as well as those set here.
        a11y::name_all(&page);
        QCOMPARE(said(plain), QStringLiteral("Vet's name"));
        QCOMPARE(said(spin), QStringLiteral("Energy & mood"));
        QCOMPARE(said(combo), QStringLiteral("Range:")); // Qt reads a buddy label as it stands
        // Linux readers take a drop-down's label from the "labelled by"
        // relation, not from its name.
        const auto labels =
            QAccessible::queryAccessibleInterface(combo)->relations(QAccessible::Label);
        // There must be exactly one such relation; a second would mean that the drop-down has been
        // tied to another label too.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Range:"));
        QCOMPARE(said(named), QStringLiteral("Chosen by the page"));
        QCOMPARE(said(slider), QStringLiteral("Hurt Free of pain?"));
        QCOMPARE(said(start), QStringLiteral("Walk:"));
        QCOMPARE(said(note), QStringLiteral("Walk, Note"));
        QCOMPARE(said(end), QStringLiteral("Walk to"));
        QCOMPARE(said(remove), QStringLiteral("Remove Chicken & rice"));
        QCOMPARE(said(close), QStringLiteral("Close the finder"));
        QCOMPARE(said(words), QStringLiteral("Save"));
        QVERIFY(words->accessibleName().isEmpty()); // its text says it
    }

    // The mnemonic flag says whether an ampersand marks a shortcut. When true, "&Save" gives
    // "Save" and "&&" gives one "&"; when false, an ampersand is kept as it stands.
    void spoken_text_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("mnemonic");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Weight" << true << "Weight";
        QTest::newRow("double ampersand")
            << "Weight && body condition" << true << "Weight & body condition";
        QTest::newRow("shortcut marker") << "&Save" << true << "Save";
        QTest::newRow("plain label keeps &") << "Chicken & rice" << false << "Chicken & rice";
        QTest::newRow("colon and spaces") << "  Date :  " << false << "Date";
        // Tags go and the entity becomes a plain "&", which must stay although the flag is true.
        QTest::newRow("rich text")
            << "<b>Morning</b> feed &amp; injection" << true << "Morning feed & injection";
        QTest::newRow("collapsible arrow") << "\u25B6  Food finder" << true << "Food finder";
    }
    void spoken_text() {
        QFETCH(QString, label);
        QFETCH(bool, mnemonic);
        QFETCH(QString, expected);
        QCOMPARE(a11y::spoken(label, mnemonic), expected);
    }

    // Every input, button and chart the owner meets has something to say.
    void every_control_of_the_window_is_named() {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList unnamed;
        // Only visible widgets are checked, so each section and tab must be brought to the front
        // before its sweep.
        auto sweep = [&](QWidget* page) {
            for (QWidget* c : page->findChildren<QWidget*>()) {
                if (!c->isVisible())
                    continue;
                // Buttons that belong to a tab bar, such as its scroll arrows, are Qt's own and
                // are left out.
                const bool button =
                    qobject_cast<QAbstractButton*>(c) && !qobject_cast<QTabBar*>(c->parentWidget());
                if ((is_input(c) || button) && said(c).trimmed().isEmpty())
                    unnamed << where(c);
                // Charts are neither inputs nor buttons, so they are matched by class name, which
                // needs no header for each of them.
                if (c->inherits("DoseCurveChart") || c->inherits("WeightChart") ||
                    c->inherits("GlucoseCurveChart")) {
                    if (said(c).isEmpty())
                        unnamed << where(c);
                }
            }
        };
        for (int row = 0; row < w.nav()->count(); ++row) {
            w.nav()->setCurrentRow(row);
            // This section's tabs are reached through the window's own accessor; other sections
            // are searched for tab widgets, nested ones included.
            if (row == MY_DOG) {
                for (int tab = 0; tab < w.myDogTabs()->count(); ++tab) {
                    w.myDogTabs()->setCurrentIndex(tab);
                    sweep(w.myDogTabs()->currentWidget());
                }
            } else {
                for (auto* tabs : w.stack()->currentWidget()->findChildren<QTabWidget*>()) {
                    for (int tab = 0; tab < tabs->count(); ++tab) {
                        tabs->setCurrentIndex(tab);
                        sweep(tabs->currentWidget());
                    }
                }
                // Catches what lies outside the tabs, and sections without any. Widgets on the tab
                // left open are seen twice, hence the removal of duplicates before the report.
                sweep(w.stack()->currentWidget());
            }
        }
        // The Emergency button belongs to the window's header, not to a section, so the sweeps
        // above do not reach it.
        auto* emergency = w.findChild<QPushButton*>(QStringLiteral("emergency"));
        QCOMPARE(said(emergency), QStringLiteral("Emergency"));
        QVERIFY(!said(emergency, QAccessible::Description).isEmpty());
        QCOMPARE(said(w.nav()), QStringLiteral("Sections"));
        unnamed.removeDuplicates();
        // All unnamed widgets are gathered first and listed with their paths, so one run shows
        // every gap.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    // A label is read by what it says: a name set on it would be read in
    // place of its text ("Dose line" instead of the dose).
    void labels_are_read_by_their_text() {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList hidden;
        for (QLabel* label : w.findChildren<QLabel*>()) {
            // Labels without text, such as one that shows only a picture, have nothing to compare.
            if (label->text().trimmed().isEmpty())
                continue;
            // QLabel treats an ampersand as a shortcut marker only when it has a buddy, so the
            // buddy decides how the text is to be read.
            const QString text = a11y::spoken(label->text(), label->buddy() != nullptr);
            // A label fails if a name was set on it at all, or if what is read out lacks the first
            // 20 characters of its text. Labels on pages not in front are checked too, as
            // findChildren() does not ask whether they are visible.
            if (!label->accessibleName().isEmpty() ||
                !said(label).simplified().contains(text.left(20)))
                hidden << where(label) + QStringLiteral(" reads \"") + said(label) +
                              QStringLiteral("\"");
        }
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char('\n'))));
    }

    // ------------------------------------------------------------ keyboard

    // Widgets created in another order than they are seen are still reached
    // top to bottom, left to right, one card at a time.
    void tab_order_follows_what_is_seen() {
        QWidget page;
        page.resize(700, 400);
        auto* row = new QHBoxLayout(&page);
        auto* left = new QFrame;
        auto* right = new QFrame;
        auto* left_col = new QVBoxLayout(left);
        auto* right_col = new QVBoxLayout(right);
        // Created bottom first.
        auto* save = new QPushButton(QStringLiteral("Save"));
        auto* time = new QLineEdit;
        auto* date = new QLineEdit;
        auto* spin = new QDoubleSpinBox;
        auto* hidden = new QLineEdit;
        auto* off = new QLineEdit;
        // The disabled box, like the hidden one below, must not appear in the order, since Tab
        // cannot stop on either.
        off->setEnabled(false);
        left_col->addWidget(date);
        left_col->addWidget(hidden);
        hidden->hide();
        // Time and spin share a line, so their order has to come from left to right and not from
        // height.
        auto* pair = new QHBoxLayout;
        pair->addWidget(time);
        pair->addWidget(spin);
        left_col->addLayout(pair);
        left_col->addWidget(save);
        auto* note = new QLineEdit;
        auto* list = new QListWidget;
        right_col->addWidget(list);
        right_col->addWidget(off);
        right_col->addWidget(note);
        row->addWidget(left);
        row->addWidget(right);
        page.show();
        // The widgets have no true positions until the layout has run, so the order is asked for
        // only once the page is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // The left card is finished before the right one begins. Sorting the page by height alone
        // would jump from date to the list, which starts at the same level.
        const QList<QWidget*> expected{date, time, spin, save, list, note};
        QCOMPARE(keyboard::visual_order(&page), expected);
    }

    void tab_walks_the_window_in_reading_order() {
        MainWindow w;
        w.show();
        w.activateWindow();
        // Keyboard focus moves only in an active window, and some platforms refuse to activate
        // one, so the case is skipped there and not failed.
        if (!QTest::qWaitForWindowActive(&w))
            QSKIP("The window could not be made active on this platform.");
        const QList<QWidget*> order = keyboard::visual_order(&w);
        // The checks below read up to index 3, the first stop after the sidebar.
        QVERIFY(order.size() > 3);
        // The header's link to the Profile (shown while no dose times are
        // set) and its Emergency button, then the sidebar, then the page.
        QCOMPARE(order.at(0), static_cast<QWidget*>(w.chip()));
        QCOMPARE(order.at(1)->objectName(), QStringLiteral("emergency"));
        QCOMPARE(order.at(2), static_cast<QWidget*>(w.nav()));
        // The window opens with focus on the sidebar, third in the order, so one Tab must lead to
        // index 3 and Backtab must return.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.nav()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order.at(3));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.nav()));
        // Left and Right step along buttons (a row of chips) in the same
        // order: the Insulin & doses page opens with three buttons.
        w.nav()->setCurrentRow(INSULIN);
        // The order is asked of the section's page alone, so index 0 is its first control and not
        // the header's.
        const QList<QWidget*> page = keyboard::visual_order(w.stack()->currentWidget());
        QVERIFY(page.size() > 2);
        QVERIFY(qobject_cast<QPushButton*>(page.at(0)) && qobject_cast<QPushButton*>(page.at(1)));
        page.at(0)->setFocus();
        QTest::keyClick(page.at(0), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), page.at(1));
        QTest::keyClick(page.at(1), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), page.at(0));
        // Back to the first section, so that one Down must land on MY_DOG. The check reads the
        // stack and not the list, which proves that the page follows the selection.
        w.nav()->setCurrentRow(HOME);
        w.nav()->setFocus();
        // Arrow keys move through the sections.
        QTest::keyClick(w.nav(), Qt::Key_Down);
        QCOMPARE(w.stack()->currentIndex(), int(MY_DOG));
    }

    void return_presses_the_focused_button() {
        MainWindow w;
        // The button is added after the window is built, so the handling must also reach buttons
        // made later. It belongs to the page and goes with the window.
        auto* button = new QPushButton(QStringLiteral("Save"), w.stack()->widget(HOME));
        QSignalSpy clicks(button, &QPushButton::clicked);
        QTest::keyClick(button, Qt::Key_Return);
        // Enter on the number pad is a different key from Return and carries the keypad modifier;
        // each must give one click.
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicks.count(), 2);
        // A disabled button must stay silent, so the count remains at 2.
        button->setEnabled(false);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicks.count(), 2);
    }

    void ctrl_q_closes_the_window() {
        MainWindow w;
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            QSKIP("The window could not be made active on this platform.");
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
        // Closing only hides the window here, since it lives on the stack, so it can still be
        // asked whether it is visible.
        QVERIFY(!w.isVisible());
    }

    // ------------------------------------------------------------ density

    void logo_paints_at_the_density_it_is_drawn_at() {
        MainWindow w;
        auto* logo = w.findChild<QLabel*>(QStringLiteral("logo"));
        QVERIFY(logo);
        QCOMPARE(logo->size(), QSize(40, 40));
        // At density 2 the 40 x 40 label becomes 80 x 80 pixels, so there is room for detail that
        // a 40 x 40 picture cannot hold.
        const QPixmap sharp = snapshot::render(logo, 2.0);
        QCOMPARE(sharp.size(), QSize(80, 80));
        // Drawn from the full icon at 80 x 80, not a 40 x 40 copy blown up.
        const QImage expected = QImage(APP_ICON)
                                    .scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage got = sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // This is what must not be drawn: the icon reduced to 40 x 40 and then enlarged to 80 x
        // 80. It serves as the yardstick for the comparison below.
        QImage blurred(80, 80, QImage::Format_ARGB32_Premultiplied);
        blurred.fill(Qt::transparent);
        {
            QPainter p(&blurred);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(0, 0, 80, 80), QImage(APP_ICON).scaled(40, 40, Qt::KeepAspectRatio,
                                                                     Qt::SmoothTransformation));
        }
        // Adds up the differences in red, green and blue over all pixels; transparency is left
        // out. Both images must have the same size, as the loops take theirs from the first.
        auto distance = [](const QImage& a, const QImage& b) {
            qint64 sum = 0;
            for (int y = 0; y < a.height(); ++y) {
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                           std::abs(qBlue(p) - qBlue(q));
                }
            }
            return sum;
        };
        // The logo must lie more than four times closer to the sharp picture than the enlarged
        // copy does. A ratio leaves room for small rounding differences in painting, which an
        // exact match would not.
        QVERIFY(distance(got, expected) * 4 < distance(blurred, expected));
    }

    void logo_at_one_pixel_a_point_is_the_icon_scaled() {
        // The 40 px copy stands in for the icon scaled at paint time: it
        // must draw exactly as that would, and follow the icon when it changes.
        const QImage small(LOGO_ICON);
        // The small copy must have exactly the logo's size, or it would be scaled again when
        // drawn.
        QCOMPARE(small.size(), LOGO_SIZE);
        const QImage scaled =
            QImage(APP_ICON).scaled(LOGO_SIZE, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Both sides pass through QPixmap, so they are compared in the format it gives them and
        // not in whatever the file and the scaler each produced.
        QCOMPARE(QPixmap::fromImage(small).toImage(), QPixmap::fromImage(scaled).toImage());

        MainWindow w;
        auto* logo = w.findChild<QLabel*>(QStringLiteral("logo"));
        QVERIFY(logo);
        // The expected picture is painted on a transparent ground, as the logo is, so the edges of
        // the icon blend alike.
        QImage expected(LOGO_SIZE, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter p(&expected);
            p.drawPixmap(0, 0, QPixmap::fromImage(scaled));
        }
        // Converted to the expected image's format first, because the comparison is exact here,
        // unlike the one at density 2.
        const QImage got = snapshot::render(logo, 1.0).toImage().convertToFormat(expected.format());
        QCOMPARE(got, expected);
    }

    void saved_images_keep_the_widgets_pixel_size() {
        DoseCurveChart chart;
        // The size is in device-independent units: 400 x 120 gives as many pixels at density 1 and
        // 800 x 240 at density 2.
        chart.resize(400, 120);
        const QPixmap one = snapshot::render(&chart, 1.0);
        QCOMPARE(one.size(), QSize(400, 120));
        QCOMPARE(one.devicePixelRatio(), 1.0);
        const QPixmap two = snapshot::render(&chart, 2.0);
        QCOMPARE(two.size(), QSize(800, 240));
        // The density must be recorded in the pixmap: 800 x 240 pixels at 2 still count as 400 x
        // 120, so the image is laid out at the chart's own size.
        QCOMPARE(two.deviceIndependentSize(), QSizeF(400, 120));
        // Nothing behind the chart: it is laid on the image's white.
        QCOMPARE(one.toImage().pixelColor(0, 0).alpha(), 0);
        // The marker is painted at the same place in both.
        const QPointF dot = chart.marker_centre();
        QCOMPARE(one.toImage().pixelColor(dot.toPoint()), QColor(QStringLiteral("#d85a30")));
        // pixelColor() counts real pixels while the marker's centre is in widget units, so it is
        // doubled here: a centre at (100, 50) would be found at (200, 100).
        QCOMPARE(two.toImage().pixelColor((dot * 2).toPoint()), QColor(QStringLiteral("#d85a30")));
    }
};

TAVIMOR_TEST_MAIN(TestDesktop)
#include "test_desktop.moc"
