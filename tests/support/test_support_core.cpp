/*
 * Gives each test a data folder of its own, a clock it can hold and short ways to write a profile.
 * TempDataDir reads and writes the files directly, past the store, so a test can plant exact bytes
 * or look at what was saved. DataFixture owns one such folder and pairs it with the clock between
 * start and stop. The profile helpers go through the store instead, so a folder has to be alive
 * before they are called.
 */
#include "test_support_core.h"

#include "store/clock.h"
#include "store/storage.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace testing_support {

namespace {
// One slot, null until something registers: a later registration replaces the earlier one, and
// without any the constructor skips the call.
void (*g_fresh_folder_reset)() = nullptr;
} // namespace

void on_fresh_folder(void (*reset)()) {
    g_fresh_folder_reset = reset;
}

// The folder and then the store on it are already built when this body runs, so the reset happens
// with the new store in place.
TempDataDir::TempDataDir() {
    if (g_fresh_folder_reset)
        g_fresh_folder_reset();
}

// Members go in reverse order: the store first, then the temporary folder, which deletes its
// files.
TempDataDir::~TempDataDir() = default;

QString TempDataDir::data_dir() const {
    return QDir(m_dir.path()).filePath(QStringLiteral("data"));
}

QString TempDataDir::path(const QString& file_name) const {
    return QDir(data_dir()).filePath(file_name);
}

// A missing file and an empty one both give empty bytes; exists() tells them apart.
QByteArray TempDataDir::read(const QString& file_name) const {
    QFile f(path(file_name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TempDataDir::write(const QString& file_name, const QByteArray& bytes) const {
    // Opening a file for writing doesn't create its folder, and mkpath also succeeds when the
    // folder is already there.
    QDir().mkpath(data_dir());
    QFile f(path(file_name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture");
    f.write(bytes);
}

bool TempDataDir::exists(const QString& file_name) const {
    return QFile::exists(path(file_name));
}

QStringList TempDataDir::files() const {
    // Without the Hidden flag, files whose names start with a dot would be left out on Unix.
    QStringList names = QDir(data_dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names;
}

void DataFixture::start(const QDateTime& now) {
    // The old folder goes first: its destructor hands the store back to the
    // program's own folder, which would undo the new one made before it.
    m_dir.reset();
    m_dir = std::make_unique<TempDataDir>();
    appclock::set_now_for_tests(now);
}

// Can be called twice, as happens when cleanup() is followed by the destructor: resetting an empty
// pointer does nothing.
void DataFixture::stop() {
    appclock::set_now_for_tests(QDateTime());
    m_dir.reset();
}

void DataFixture::set_now(const QDateTime& now) {
    appclock::set_now_for_tests(now);
}

ProfileBuilder& ProfileBuilder::set(const QString& key, const QString& value) {
    m_profile.set(key, value);
    return *this;
}

ProfileBuilder& ProfileBuilder::name(const QString& name) {
    return set(QStringLiteral("name"), name);
}

ProfileBuilder& ProfileBuilder::breed(const QString& breed) {
    return set(QStringLiteral("breed"), breed);
}

ProfileBuilder& ProfileBuilder::insulin(const QString& type) {
    return set(QStringLiteral("insulin_type"), type);
}

ProfileBuilder& ProfileBuilder::strength(const QString& strength) {
    return set(QStringLiteral("insulin_strength"), strength);
}

ProfileBuilder& ProfileBuilder::dose(const QString& units, const QString& syringe) {
    set(QStringLiteral("dose"), units);
    return set(QStringLiteral("syringe"), syringe);
}

ProfileBuilder& ProfileBuilder::schedule(const QString& frequency, const QString& am,
                                         const QString& pm) {
    set(QStringLiteral("frequency"), frequency);
    set(QStringLiteral("time_am"), am);
    return set(QStringLiteral("time_pm"), pm);
}

ProfileBuilder& ProfileBuilder::vet(const QString& name, const QString& practice,
                                    const QString& phone) {
    set(QStringLiteral("vet_name"), name);
    set(QStringLiteral("vet_practice"), practice);
    return set(QStringLiteral("vet_phone"), phone);
}

void ProfileBuilder::save() const {
    storage::save_profile(m_profile);
}

QString profile_value(const QString& key) {
    return storage::load_profile().value(key);
}

void set_profile_value(const QString& key, const QString& value) {
    // Saving replaces the whole profile, so loading it first is what keeps the other keys.
    storage::Profile p = storage::load_profile();
    p.set(key, value);
    storage::save_profile(p);
}

void set_ideal_weight(const QString& kg) {
    set_profile_value(QStringLiteral("weight_ideal"), kg);
}

void prepare_core_test() {
    // The default reaches only QLocale objects made afterwards, so this runs before the test
    // object is built.
    QLocale::setDefault(QLocale::c());
    QCoreApplication::setApplicationName(QStringLiteral("Tavimor"));
}

} // namespace testing_support
