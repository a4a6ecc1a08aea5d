// One household member's Tavimor on one computer, a step at a time, for the
// test that shares two data folders through two real Syncthing instances:
// what the window does, through the same models, without the window.
//
//   tavimor_household APP log-dose DATE TIME BY     logs a dose; "logged"
//   tavimor_household APP already-given DATE TIME   the dose that would make
//                                                   one then a second dose:
//                                                   "already given DATE TIME BY"
//                                                   or "none"
//   tavimor_household APP add-reading DATE TIME MMOL  a spot check; "added"
//   tavimor_household APP set-profile KEY VALUE     one profile value; "set"
//   tavimor_household APP keep-private              the .stignore lines, and
//                                                   what the owner is told
//   tavimor_household APP merge                     merges the conflict copies;
//                                                   prints what is told
//
// Exits 0 when the step was done, 1 when it failed (the reason on stderr),
// 2 on bad usage.
#include "models/dose_book.h"
#include "models/shared_records.h"
#include "store/clock.h"
#include "store/storage.h"
#include "store/store.h"
#include "store/store_error.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>
#include <cstdio>

namespace {
void say(const QString& text) {
    std::printf("%s\n", text.toUtf8().constData());
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2)
        return 2;
    storage::Store store(args.at(0));
    const QString op = args.at(1);
    const auto date = [&](int i) { return QDate::fromString(args.value(i), Qt::ISODate); };
    const auto time = [&](int i) {
        return QTime::fromString(args.value(i), QStringLiteral("HH:mm"));
    };
    try {
        if (op == QLatin1String("log-dose") && args.size() == 5) {
            dose_book::log(date(2), time(3), 4.5, args.at(4), QString());
            say(QStringLiteral("logged"));
        } else if (op == QLatin1String("already-given") && args.size() == 4) {
            const auto near = dose_book::too_near(date(2), time(3));
            say(near ? QStringLiteral("already given %1 %2 %3")
                           .arg(near->date.toString(Qt::ISODate),
                                near->time.toString(QStringLiteral("HH:mm")), near->given_by)
                     : QStringLiteral("none"));
        } else if (op == QLatin1String("add-reading") && args.size() == 5) {
            storage::add_reading(args.at(2), args.at(3), args.at(4).toDouble(),
                                 QStringLiteral("mmol/L"), QString());
            say(QStringLiteral("added"));
        } else if (op == QLatin1String("set-profile") && args.size() == 4) {
            storage::Profile profile = storage::load_profile();
            profile.set(args.at(2), args.at(3));
            storage::save_profile(profile);
            say(QStringLiteral("set"));
        } else if (op == QLatin1String("keep-private") && args.size() == 2) {
            say(shared_records::keep_private());
        } else if (op == QLatin1String("merge") && args.size() == 2) {
            say(shared_records::merge().told);
        } else {
            return 2;
        }
    } catch (const storage::StoreError& e) {
        std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
        return 1;
    }
    return 0;
}
