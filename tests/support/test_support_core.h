// Test helpers that need no widgets: a fresh data folder per test, the
// program's clock held at a set moment, and a profile as the form writes it.
// GUI-free tests link this part alone (tavimor_testsupport_core).
#pragma once

#include "store/storage.h"
#include "store/store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace testing_support {

// A temporary program folder whose "data" folder the store uses until the
// object goes away: it holds a store of its own, so what one test's store
// noted (a change held back, a line left out) never reaches the next.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    QString app_dir() const { return m_dir.path(); }
    QString data_dir() const;
    QString path(const QString& file_name) const;
    // Raw bytes of a data file ("" when missing).
    QByteArray read(const QString& file_name) const;
    void write(const QString& file_name, const QByteArray& bytes) const;
    bool exists(const QString& file_name) const;
    // Names of every file in the data folder, sorted.
    QStringList files() const;

private:
    QTemporaryDir m_dir;
    storage::Store m_store{m_dir.path()};
};

// Called for every new TempDataDir: the GUI part registers the dialog
// seam's reset here, so each folder starts with no boxes recorded.
void on_fresh_folder(void (*reset)());

// What a test's init() and cleanup() do: a fresh data folder and, when
// given a moment, the program's clock held there. stop() hands the clock
// back even when the test moved it itself, so no case leaks its time.
// Reads like a pointer to the folder: fixture->path("weight_log.csv").
class DataFixture {
public:
    DataFixture() = default;
    ~DataFixture() { stop(); }
    DataFixture(const DataFixture&) = delete;
    DataFixture& operator=(const DataFixture&) = delete;

    void start(const QDateTime& now = QDateTime());
    void stop();
    // Moves the program's clock (an invalid moment gives back the real one).
    static void set_now(const QDateTime& now);

    const TempDataDir* operator->() const { return m_dir.get(); }
    const TempDataDir& operator*() const { return *m_dir; }
    const TempDataDir* get() const { return m_dir.get(); }

private:
    std::unique_ptr<TempDataDir> m_dir;
};

// A dog's profile built a field at a time, in the order the profile form
// writes them; save() stores it whole, replacing any profile there.
class ProfileBuilder {
public:
    ProfileBuilder& set(const QString& key, const QString& value);
    ProfileBuilder& name(const QString& name);
    ProfileBuilder& breed(const QString& breed);
    ProfileBuilder& insulin(const QString& type);
    // How strong the insulin is: "U-40", "U-100" (or "" for not chosen).
    ProfileBuilder& strength(const QString& strength);
    // The dose in units and the syringe it is drawn with.
    ProfileBuilder& dose(const QString& units,
                         const QString& syringe = QStringLiteral("U-40 (recommended)"));
    // How often, and the morning and evening dose times.
    ProfileBuilder& schedule(const QString& frequency, const QString& am = QStringLiteral("07:30"),
                             const QString& pm = QStringLiteral("19:30"));
    ProfileBuilder& vet(const QString& name, const QString& practice, const QString& phone);

    const storage::Profile& build() const { return m_profile; }
    void save() const;

private:
    storage::Profile m_profile;
};

// One key of the stored profile read, or changed with the rest kept.
QString profile_value(const QString& key);
void set_profile_value(const QString& key, const QString& value);
// The dog's ideal weight in kg, the figure the calorie target starts from.
void set_ideal_weight(const QString& kg);

// The program's own set-up that needs no widgets: the C locale (so dates
// and decimals read the same on every machine) and the program's name.
void prepare_core_test();

} // namespace testing_support

// Like QTEST_GUILESS_MAIN, with the program's locale and name.
#define TAVIMOR_GUILESS_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        QCoreApplication app(argc, argv);                                                          \
        testing_support::prepare_core_test();                                                      \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
