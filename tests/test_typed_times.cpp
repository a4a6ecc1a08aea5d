// A mistyped time is never used: every action whose form holds a time box
// refuses while the box can't be read, says which box, writes nothing and
// keeps what was typed; with the time put right, the same click works.

#include "pages/monitoring_page.h"
#include "pages/profile_page.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/log_dose_dialog.h"
#include "ui/widgets.h"

#include <QMap>
#include <QTest>
#include <functional>
#include <memory>

using testing_support::ProfileBuilder;
using widgets::EasyTime;

namespace {

const QString TWICE = QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)");

// Where a time is typed: the window that holds the form, its time box, what
// else the form needs for the action to go through, and the action's button.
struct Form {
    std::unique_ptr<QWidget> window;
    EasyTime* box = nullptr;
    QString button;
};

Form monitoring(const QString& field, const char* number_box, const QString& button) {
    Form f;
    f.window = std::make_unique<MonitoringPage>();
    f.box = testing_support::time_box(f.window.get(), field);
    testing_support::spin(f.window.get(), number_box)->setValue(6.2);
    f.button = button;
    return f;
}

Form make_form(const QString& which) {
    if (which == QStringLiteral("spot"))
        return monitoring(QStringLiteral("spotTime"), "spotReading",
                          QStringLiteral("Log spot check"));
    if (which == QStringLiteral("curve"))
        return monitoring(QStringLiteral("curveTime"), "curveReading",
                          QStringLiteral("Add reading"));
    if (which == QStringLiteral("walk"))
        return monitoring(QStringLiteral("walkEnd"), "curveReading", QStringLiteral("Add walk"));
    Form f;
    if (which == QStringLiteral("profile")) {
        ProfileBuilder()
            .name(QStringLiteral("Pelko"))
            .insulin(TWICE)
            .dose(QStringLiteral("5.0"))
            .schedule(QStringLiteral("Twice daily"))
            .save();
        f.window = std::make_unique<ProfilePage>();
        f.box = f.window->findChildren<EasyTime*>().at(1); // the evening time
        f.button = QStringLiteral("Save");
        return f;
    }
    auto dialog = std::make_unique<LogDoseDialog>(4.0);
    f.box = testing_support::named<EasyTime>(dialog.get(), "logTime");
    f.window = std::move(dialog);
    f.button = QStringLiteral("Log dose");
    return f;
}

QMap<QString, QByteArray> files(const testing_support::TempDataDir& dir) {
    QMap<QString, QByteArray> out;
    for (const QString& name : dir.files())
        out.insert(name, dir.read(name));
    return out;
}

} // namespace

class TestTypedTimes final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_dir.start(QDateTime(QDate(2025, 3, 5), QTime(18, 0))); }
    void cleanup() { m_dir.stop(); }
    void a_mistyped_time_stops_the_action_data();
    void a_mistyped_time_stops_the_action();

private:
    testing_support::DataFixture m_dir;
};

void TestTypedTimes::a_mistyped_time_stops_the_action_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::newRow("Log spot check") << "spot"
                                    << "13:3o"
                                    << "Time";
    QTest::newRow("Add reading") << "curve"
                                 << "13:3o"
                                 << "Reading time";
    QTest::newRow("Add walk") << "walk"
                              << "25:00"
                              << "Walk end";
    QTest::newRow("Profile's Save") << "profile"
                                    << "8.3o"
                                    << "Evening feed / injection";
    QTest::newRow("Log a dose") << "dose"
                                << "7:60"
                                << "Time";
    QTest::newRow("emptied") << "spot"
                             << ""
                             << "Time";
}

void TestTypedTimes::a_mistyped_time_stops_the_action() {
    QFETCH(QString, form);
    QFETCH(QString, typed);
    QFETCH(QString, label);
    Form f = make_form(form);
    f.window->resize(1000, 900);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const QMap<QString, QByteArray> before = files(*m_dir);
    dialogs::clear();

    // As a person does: into the box, over its text, then a click on the
    // button, which takes the focus and so ends the editing.
    QTest::mouseClick(f.box, Qt::LeftButton);
    f.box->selectAll();
    QTest::keyClick(f.box, Qt::Key_Backspace);
    QTest::keyClicks(f.box, typed);
    testing_support::click(f.window.get(), f.button);

    const QList<dialogs::Shown> shown = dialogs::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, QStringLiteral("warning"));
    QCOMPARE(shown.first().text,
             QStringLiteral("Check the time in '%1' \u2014 type it like 07:45.").arg(label));
    QCOMPARE(f.box->text(), typed); // kept for the owner to put right
    QVERIFY(f.box->isMarked());
    QCOMPARE(files(*m_dir), before);
    QVERIFY(f.window->isVisible()); // the dose dialog stays open

    // Put right, the same click goes through and the time is the one typed.
    QTest::mouseClick(f.box, Qt::LeftButton);
    f.box->selectAll();
    QTest::keyClicks(f.box, QStringLiteral("1142"));
    dialogs::clear();
    testing_support::click(f.window.get(), f.button);
    QVERIFY(!f.box->isMarked());
    const QMap<QString, QByteArray> after = files(*m_dir);
    QVERIFY(after != before);
    bool found = false;
    for (const QByteArray& bytes : after)
        found = found || bytes.contains("11:42");
    QVERIFY2(found, "the corrected time is what was saved");
}

TAVIMOR_TEST_MAIN(TestTypedTimes)
#include "test_typed_times.moc"
