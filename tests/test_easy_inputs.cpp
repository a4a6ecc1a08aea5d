// The easy number and time boxes, and the help card's remembered state.
#include "store/storage.h"
#include "test_support.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSpinBox>

// Drives the time box, spin box, help card and styled combo box as a user would, with key presses,
// clicks and rendered pixels, and compares what they show, store and tell a screen reader. The two
// data-driven tests take their rows from the function of the same name ending in _data, which Qt
// Test runs first. The settings fixture is started before and stopped after each test, because the
// help cards write their open or hidden state there. Tests that grab pixels or need real focus
// wait for the window to be exposed first.
class TestEasyInputs : public QObject {
    Q_OBJECT
    testing_support::DataFixture m_dir; // the help cards keep their state in the settings

private Q_SLOTS:
    void init() { m_dir.start(); }
    void cleanup() { m_dir.stop(); }

    void time_reading_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("time");
        // An unreadable entry is expected as 00:00. Three or four digits split before the last
        // two, so 730 gives 7 and 30, while one or two digits are an hour alone: 7 is 07:00 and 75
        // is out of range. Letters after the digits are dropped, so 7pm stays 07:00 and is not
        // moved to 19:00, and a third part such as the 99 in 7:30:99 is ignored.
        const QList<std::pair<const char*, const char*>> cases = {
            {"7:30", "07:30"},           {"730", "07:30"},    {"0730", "07:30"},
            {"07.30", "07:30"},          {"7", "07:00"},      {"7:", "07:00"},
            {"1930", "19:30"},           {"7pm", "07:00"},    {"75", "00:00"},
            {"12345", "00:00"},          {":30", "00:00"},    {"", "00:00"},
            {"24:00", "00:00"},          {"7:60", "00:00"},   {"2400", "00:00"},
            {" 7 : 05 ", "07:05"},       {"ab:cd", "00:00"},  {"noon", "00:00"},
            {"99999999999999", "00:00"}, {"7:30:99", "07:30"}};
        for (const auto& [typed, time] : cases)
            QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromLatin1(time);
    }
    void time_reading() {
        QFETCH(QString, typed);
        QFETCH(QString, time);
        // An invalid QTime would format as an empty string, so the 00:00 rows also prove that read
        // returns a valid midnight for text it cannot use.
        QCOMPARE(widgets::EasyTime::read(typed).toString(QStringLiteral("HH:mm")), time);
    }

    void time_box_tidies_when_editing_ends() {
        widgets::EasyTime box;
        QCOMPARE(box.placeholderText(), QStringLiteral("HH:mm"));
        QCOMPARE(box.time(), QTime(0, 0));
        box.setTime(QTime(7, 30));
        QCOMPARE(box.text(), QStringLiteral("07:30"));
        // An invalid QTime must leave the shown time alone, not blank the box or reset it to
        // midnight.
        box.setTime(QTime());
        QCOMPARE(box.text(), QStringLiteral("07:30"));
        // setText only places the raw digits; the Return key ends the edit, and that is when 1930
        // becomes 19:30.
        box.setText(QStringLiteral("1930"));
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.text(), QStringLiteral("19:30"));
    }

    // Text that reads as no time stays as typed and marks the box, instead
    // of quietly becoming 00:00 or the last time; a readable time clears the
    // mark. (An action refuses a marked box: test_typed_times.)
    void time_box_unreadable_stays_marked_data() {
        QTest::addColumn<QString>("typed");
        // 7.3 has a single minute digit and is refused, while 07.30 in the table above is read.
        // The empty entry gets the row name "cleared" so that a failure can be identified.
        for (const char* t : {"7.3", "75", "24:00", "7:60", "noon", ":30", ""})
            QTest::newRow(*t ? t : "cleared") << QString::fromLatin1(t);
    }
    void time_box_unreadable_stays_marked() {
        QFETCH(QString, typed);
        widgets::EasyTime box;
        // Starting from a valid 07:30 means that a fall back to the last time would show up as a
        // changed text below.
        box.setTime(QTime(7, 30));
        box.selectAll();
        // The empty row sends no keys of its own, so this Backspace is what clears the box as a
        // user's edit.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, typed);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.text(), typed);
        QVERIFY(!box.readable());
        QVERIFY(box.isMarked());
        QVERIFY(!box.toolTip().isEmpty());

        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral("1930"));
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.text(), QStringLiteral("19:30"));
        QVERIFY(!box.isMarked());
        QVERIFY(box.toolTip().isEmpty());
    }

    void time_box_mark_shows_in_the_style() {
        // The mark is drawn by the application style sheet, in the danger red.
        QWidget holder;
        // The box takes the sheet from its parent, so it has to be a child of the holder, which
        // also deletes it.
        holder.setStyleSheet(qApp->styleSheet());
        auto* box = new widgets::EasyTime(&holder);
        box->setTime(QTime(7, 30));
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        const QImage before = box->grab().toImage();
        box->setText(QStringLiteral("7.3"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(box->isMarked());
        const QImage after = box->grab().toImage();
        QVERIFY(after != before);
        // The typed text differs between the two pictures as well, so the colour is checked on its
        // own: one pixel in from the left edge at half height, away from the corners and the text.
        QCOMPARE(after.pixelColor(1, after.height() / 2), QColor(QStringLiteral("#c0392b")));
    }

    void spin_box_overtypes_whole_value() {
        QWidget holder;
        auto* spin = new widgets::EasySpin(&holder);
        spin->setDecimals(1);
        spin->setRange(0, 120);
        spin->setValue(21.6);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        // With the old value selected, typing replaces 21.6 whole; with only a caret in it, the
        // new digits would be mixed into the old ones.
        spin->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents(); // the select-all runs after the focus event
        QTest::keyClicks(spin, QStringLiteral("21.5"));
        QCOMPARE(spin->value(), 21.5);
    }

    void help_card_remembers_hidden() {
        const Setting<bool>& hidden = settings::insulin_help_hidden;
        const QString key = hidden.key;
        {
            // The inner scope destroys this card before the next is built, so the second card can
            // learn that it was hidden only from the stored setting.
            widgets::HelpCard card(
                QStringLiteral("How this page works"), hidden, QStringLiteral("Intro"),
                widgets::steps_html({{QStringLiteral("Lead."), QStringLiteral("rest")}}));
            QVERIFY(card.isOpen());
            QVERIFY(card.header()->text().startsWith(QStringLiteral("\u25BC  ")));
            card.hideButton()->click();
            QVERIFY(!card.isOpen());
            QVERIFY(card.header()->text().startsWith(QStringLiteral("\u25B6  ")));
            QCOMPARE(storage::get_setting(key), QStringLiteral("1"));
        }
        widgets::HelpCard again(QStringLiteral("How this page works"), hidden, QString(),
                                QString());
        QVERIFY(!again.isOpen());
        again.header()->click();
        QVERIFY(again.isOpen());

        // Only a stored value that reads as true hides a card; "yes" does not, so the card opens.
        storage::set_setting(key, QStringLiteral("yes"));
        widgets::HelpCard other(QStringLiteral("t"), hidden, QString(), QString());
        QVERIFY(other.isOpen());
    }

    // A reader hears a card heading as expandable and whether it is open,
    // whichever way it was opened or closed; its name is the title alone.
    void collapsible_heading_says_open_or_closed() {
        widgets::HelpCard card(QStringLiteral("How this page works"), settings::insulin_help_hidden,
                               QStringLiteral("Intro"), QString());
        card.show();
        QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(card.header());
        QVERIFY(heading);
        // The state must be expandable with exactly one of expanded and collapsed set. A failed
        // check ends the run with qFatal, since QVERIFY returns without a value and cannot be used
        // in a lambda that returns bool.
        auto expanded = [heading] {
            const QAccessible::State s = heading->state();
            if (!s.expandable || s.expanded == s.collapsed)
                qFatal("a heading that is not clearly open or closed");
            return bool(s.expanded);
        };
        QCOMPARE(heading->role(), QAccessible::Button);
        QCOMPARE(heading->text(QAccessible::Name), QStringLiteral("How this page works"));
        QVERIFY(expanded());
        card.hideButton()->click();
        QVERIFY(!expanded());
        QVERIFY(heading->actionInterface());
        // The card is opened here through the accessibility interface, and closed by its hide
        // button before and by its heading after, so the reported state is checked on three
        // routes.
        heading->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(card.isOpen());
        QVERIFY(expanded());
        card.header()->click();
        QVERIFY(!card.isOpen());
        QVERIFY(!expanded());
    }

    // The plus and minus buttons are big enough to hit and show their sign.
    void spin_buttons_roomy_with_visible_signs() {
        widgets::EasySpin spin;
        spin.setRange(0, 100);
        spin.setValue(50);
        spin.resize(300, spin.sizeHint().height());
        spin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&spin));
        // The style is asked where it puts the parts of the spin box, which needs an option filled
        // in by hand: initFrom copies only the general widget state, not the buttons, symbols or
        // allowed steps.
        QStyleOptionSpinBox opt;
        opt.initFrom(&spin);
        opt.rect = spin.rect();
        opt.subControls = QStyle::SC_All;
        opt.buttonSymbols = QAbstractSpinBox::PlusMinus;
        opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        opt.frame = true;
        const QRect up =
            spin.style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, &spin);
        const QRect down =
            spin.style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxDown, &spin);
        const QRect edit = spin.style()->subControlRect(QStyle::CC_SpinBox, &opt,
                                                        QStyle::SC_SpinBoxEditField, &spin);
        for (const QRect& button : {up, down}) {
            QVERIFY2(button.width() >= 20, qPrintable(QString::number(button.width())));
            // The 4 pixels leave room for a border of up to 2 pixels above and below the button.
            QVERIFY(button.height() >= spin.height() - 4);
            QVERIFY(spin.rect().contains(button));
            QVERIFY(!button.intersects(edit));
        }
        QVERIFY(!up.intersects(down));
        // Each button shows its sign: dark pixels at its middle.
        const QImage shot = spin.grab().toImage();
        for (const QRect& button : {up, down}) {
            int dark = 0;
            const QPoint c = button.center();
            // Samples 3 rows of 9 pixels around the centre. A minus sign one pixel thick across
            // the whole width would give 9 dark pixels, above the 6 required.
            for (int y = c.y() - 1; y <= c.y() + 1; ++y)
                for (int x = c.x() - 4; x <= c.x() + 4; ++x)
                    dark += qGray(shot.pixel(x, y)) < 140;
            QVERIFY2(dark >= 6, qPrintable(QString::number(dark)));
        }
    }

    // A drop-down's arrow sits inside its rounded border with no frame of
    // its own drawn over it.
    void drop_down_arrow_inside_the_border() {
        QComboBox combo;
        combo.addItems({QStringLiteral("kg"), QStringLiteral("lbs")});
        combo.resize(300, combo.sizeHint().height());
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        QStyleOptionComboBox copt;
        copt.initFrom(&combo);
        copt.rect = combo.rect();
        copt.subControls = QStyle::SC_All;
        copt.frame = true;
        const QRect arrow = combo.style()->subControlRect(QStyle::CC_ComboBox, &copt,
                                                          QStyle::SC_ComboBoxArrow, &combo);
        QVERIFY(combo.rect().contains(arrow));
        // No bracket: the drop-down's left edge and its bottom above the
        // border are as light as the box.
        const QImage box = combo.grab().toImage();
        QStringList dark;
        // Checks the three leftmost columns of the arrow area, leaving out its top and bottom
        // ends, where the box's own border may run.
        for (int y = arrow.top() + 2; y < arrow.bottom() - 2; ++y)
            for (int x = arrow.left(); x <= arrow.left() + 2; ++x)
                if (qGray(box.pixel(x, y)) < 160)
                    dark << QStringLiteral("%1,%2").arg(x).arg(y);
        // Checks three rows near the bottom but not the last one, which belongs to the border: at
        // a height of 30 these are rows 26 to 28. Stopping 8 pixels short of the right keeps the
        // rounded corner out.
        for (int x = arrow.left(); x < arrow.right() - 8; ++x)
            for (int y = combo.height() - 4; y < combo.height() - 1; ++y)
                if (qGray(box.pixel(x, y)) < 160)
                    dark << QStringLiteral("%1,%2").arg(x).arg(y);
        QVERIFY2(dark.isEmpty(), qPrintable(dark.join(QLatin1Char(' '))));
    }

    // The suite also runs under a Spanish locale: boxes must still read the
    // English way.
    void dates_and_decimals_english_whatever_the_system() {
        QDateEdit date;
        date.setDisplayFormat(QStringLiteral("d MMM yyyy"));
        date.setDate(QDate(2025, 3, 5));
        QCOMPARE(date.text(), QStringLiteral("5 Mar 2025"));
        widgets::EasySpin spin;
        spin.setDecimals(1);
        spin.setValue(21.6);
        QCOMPARE(spin.text(), QStringLiteral("21.6"));
        // Checks the default locale itself: a decimal point, and no separator between the
        // thousands.
        QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1234.5"));
        date.setDate(QDate(2025, 9, 15));
        QCOMPARE(date.text(), QStringLiteral("15 Sep 2025"));
    }

    void helpers_ampersand() {
        // Qt takes a single ampersand in a button or label text as a shortcut marker, so it must
        // be doubled to be shown.
        QCOMPARE(widgets::amp(QStringLiteral("Rex & Max")), QStringLiteral("Rex && Max"));
    }
};

TAVIMOR_TEST_MAIN(TestEasyInputs)
#include "test_easy_inputs.moc"
