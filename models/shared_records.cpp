/*
 * Puts together the copies of records that another computer left behind, words what came of it,
 * and remembers the dates that still have two daily records. Those dates are kept as a
 * comma-separated list in the two_records_dates setting: merge() adds new ones and drops settled
 * ones, and keep() takes out the one just chosen. question() and answers() word a pair that
 * merge() returned. Apart from that, keep_private() deals with a synced data folder and gives its
 * message only when it differs from the last one told.
 */
#include "models/shared_records.h"

#include "models/backups.h"
#include "models/daily_check.h"
#include "models/report_content.h"
#include "store/conflicts.h"
#include "store/data_folder.h"
#include "store/profile_keys.h"
#include "store/settings.h"
#include "store/settings_keys.h"
#include "store/shared_folder.h"
#include "store/storage.h"
#include "store/store_error.h"

#include <QDir>
#include <QHash>

namespace shared_records {

namespace {

// The profile's and the settings' keys as the owner knows them; a setting
// the owner never sees (a hidden help card, a time noted) is not told.
QString key_words(const QString& file, const QString& key) {
    namespace p = profile_keys;
    namespace s = settings_keys;
    // Both tables are built once, on the first call, and shared by later ones.
    static const QHash<QString, QString> profile = {
        {p::name, QStringLiteral("Name")},
        {p::breed, QStringLiteral("Breed")},
        {p::sex, QStringLiteral("Sex")},
        {p::neutered, QStringLiteral("Neutered")},
        {p::dob, QStringLiteral("Date of birth")},
        {p::weight_now, QStringLiteral("Current weight (kg)")},
        {p::weight_ideal, QStringLiteral("Ideal weight (kg)")},
        {p::insulin_type, QStringLiteral("Insulin")},
        {p::dose, QStringLiteral("Dose (units)")},
        {p::syringe, QStringLiteral("Syringe")},
        {p::insulin_strength, QStringLiteral("Insulin strength")},
        {p::frequency, QStringLiteral("How often")},
        {p::time_am, QStringLiteral("Morning dose time")},
        {p::time_pm, QStringLiteral("Evening dose time")},
        {p::vet_name, QStringLiteral("Vet")},
        {p::vet_practice, QStringLiteral("Vet practice")},
        {p::vet_phone, QStringLiteral("Vet's phone")},
        {p::emergency_clinic_name, QStringLiteral("Emergency clinic")},
        {p::emergency_clinic_phone, QStringLiteral("Emergency clinic's phone")},
        {p::owner_name, QStringLiteral("Owner")},
        {p::owner_phone, QStringLiteral("Owner's phone")},
    };
    static const QHash<QString, QString> settings = {
        {s::weight_unit, QStringLiteral("Weight unit")},
        {s::food_region, QStringLiteral("Country / food list")},
        {s::glucose_unit, QStringLiteral("Glucose unit")},
        {s::target_low, QStringLiteral("Target range, low end")},
        {s::target_high, QStringLiteral("Target range, high end")},
        {s::remind_before_minutes, QStringLiteral("Reminder before each dose (minutes)")},
        {s::remind_missed_minutes, QStringLiteral("Reminder when a dose isn't logged (minutes)")},
        {s::remind_when_closed, QStringLiteral("Remind me even when Tavimor is closed")},
        {s::sitter_notes, QStringLiteral("Notes for the sitter")},
    };
    // An unknown profile key is shown as it is, so that no difference in the profile goes untold.
    // An unknown settings key gives an empty string, which merge() takes as a sign to leave it
    // out.
    if (file == storage::PROFILE_FILE)
        return profile.value(key, key);
    if (file == storage::SETTINGS_FILE)
        return settings.value(key);
    return {};
}

QString shown_value(const QString& v) {
    return v.isEmpty() ? QStringLiteral("nothing") : QStringLiteral("\u201c%1\u201d").arg(v);
}

QString record_summary(const storage::Observation& o) {
    QStringList parts;
    // `item.answer` points to a member of Observation, so the list of items decides which answers
    // are read and in what order. Unanswered ones are skipped.
    for (const daily_check::Item& item : daily_check::items())
        if (const QString& answer = o.*item.answer; !answer.isEmpty())
            parts << item.label.toLower() + QStringLiteral(": ") + answer;
    // A note of 55 characters is cut to its first 40 and an ellipsis; one of exactly 40 stays
    // whole.
    if (!o.notes.isEmpty())
        parts << QStringLiteral("note: ") +
                     (o.notes.size() > 40 ? o.notes.left(40) + QStringLiteral("\u2026") : o.notes);
    return parts.isEmpty() ? QStringLiteral("nothing answered") : parts.join(QStringLiteral(", "));
}

// What keeping this computer's files out of the sharing came to.
QString sharing_words() {
    // This call does the work as well as reporting on it: it may add lines to the ignore file. The
    // cases below only choose the words.
    const storage::shared_folder::Outcome o =
        storage::shared_folder::keep_private(storage::data_folder_path());
    switch (o.kind) {
    case storage::shared_folder::Outcome::NotShared:
    case storage::shared_folder::Outcome::AlreadyKept:
        return {};
    case storage::shared_folder::Outcome::Added:
        return QStringLiteral("Your records are in a folder Syncthing shares (%1). Tavimor has "
                              "added to its .stignore the files each computer keeps to itself "
                              "(its lock and unfinished saves), so only the records are shared.")
            .arg(QDir::toNativeSeparators(o.root));
    case storage::shared_folder::Outcome::CannotWrite:
        break;
    }
    // All the values are filled in by one arg() call, so a percent sign and digit inside a path is
    // not taken for a place to fill.
    return QStringLiteral("Your records are in a folder Syncthing shares (%1), but Tavimor "
                          "couldn't add to %2 (%3). Please add these lines to it, so that each "
                          "computer keeps its lock and unfinished saves to itself:\n\n%4")
        .arg(QDir::toNativeSeparators(o.root), QDir::toNativeSeparators(o.ignore_file), o.why,
             o.missing.join(u'\n'));
}

} // namespace

bool copies_waiting() {
    return !storage::conflicts::find().isEmpty();
}

Merged merge() {
    // A folder or a settings file that can't be read is told by the pages
    // that read it; here it only means there is nothing to merge yet.
    QString stored;
    bool waiting = false;
    try {
        // The copies are looked for first, so that `waiting` is already set if reading the
        // settings then throws.
        waiting = copies_waiting();
        stored = settings::get(settings::two_records_dates);
    } catch (const storage::StoreError&) {
        // If only the settings failed, the merge still goes ahead, with `stored` left empty.
        if (!waiting)
            return {};
    }
    // The usual case: no copies and no dates left to choose for, so no records are loaded and
    // nothing is written.
    if (!waiting && stored.isEmpty())
        return {};
    // With no copies waiting, an empty report lets the loops below pass without effect, and only
    // the dates from before are handled.
    const storage::conflicts::Report report =
        waiting ? storage::conflicts::merge_all() : storage::conflicts::Report();
    Merged out;
    out.files = report.merged;
    QStringList lines;
    QStringList grown;
    for (const QString& file : report.grown)
        grown << backups::record_name(file);
    if (!grown.isEmpty())
        lines << QStringLiteral("The %1, changed on two computers at once, were put together: "
                                "every record from both is kept.")
                     .arg(backups::listed(grown));
    // Of a file kept whole, what the other said differently that the owner
    // would know; a file that differed only where the owner never looks
    // (a help card hidden, a time noted) is not told.
    bool told_kept = false;
    for (const QString& file : report.merged) {
        // An empty string in this list marks a changed table. It makes the list non-empty, so the
        // file is told of, and it is taken out again before the bullets are shown.
        QStringList bullets;
        bool differed = false;
        for (const storage::conflicts::Difference& d : report.differences) {
            if (d.file != file)
                continue;
            differed = true;
            if (d.key.isEmpty()) {
                bullets << QString(); // a table: told as a whole
                continue;
            }
            // Both values are text the owner may have typed, so they go in with a single arg()
            // call, where a "%1" inside them stays as it is.
            if (const QString words = key_words(d.file, d.key); !words.isEmpty())
                bullets << QStringLiteral("\u2022 %1: the other said %2; kept: %3.")
                               .arg(words, shown_value(d.other), shown_value(d.kept));
        }
        // A settings file that differs only in a key without words ends here: it did differ, but
        // it has no bullet.
        if (!differed || bullets.isEmpty())
            continue;
        told_kept = true;
        lines << QStringLiteral("The %1 changed on two computers at once. The newer one is kept.")
                     .arg(backups::record_name(file));
        bullets.removeAll(QString());
        lines << bullets;
    }
    // The folder is named once, however many files were told of above.
    if (told_kept)
        lines << QStringLiteral("The other copy is kept for 30 days in %1.")
                     .arg(QDir::toNativeSeparators(
                         QDir(storage::data_folder_path())
                             .filePath(storage::conflicts::MERGED_FOLDER)));
    for (const QString& u : report.unreadable)
        lines << QStringLiteral("A copy from another computer couldn't be read and is left as it "
                                "is (%1).")
                     .arg(u);
    out.told = lines.join(u'\n');

    // The dates still to choose for, from this merge and from before.
    QStringList dates = stored.split(u',', Qt::SkipEmptyParts);
    // Dates from before come first and none is listed twice: "2025-03-01,2025-03-04" stored and
    // 2025-03-04 and 2025-03-06 reported give three dates.
    for (const QString& d : report.two_records_dates)
        if (!dates.contains(d))
            dates << d;
    if (dates.isEmpty())
        return out;
    // Loaded only after merge_all(), so that the records it brought in are among them.
    const QList<storage::Observation> all = storage::load_observations();
    QStringList still;
    for (const QString& date : dates) {
        QList<storage::Observation> both;
        for (const storage::Observation& o : all)
            if (o.date == date)
                both << o;
        // A date with fewer than two records has nothing left to choose, so it isn't carried into
        // `still` and drops out of the setting.
        if (both.size() >= 2) {
            out.choose.append({date, both.at(0), both.at(1)});
            still << date;
        }
    }
    // Saved only when the list has changed. If 2025-03-01 has been settled,
    // "2025-03-01,2025-03-04" becomes "2025-03-04".
    if (still.join(u',') != stored)
        settings::set(settings::two_records_dates, still.join(u','));
    return out;
}

QString question(const TwoRecords& two) {
    return QStringLiteral("Two daily records for %1 came from two computers: keep which?")
        .arg(report_content::day_month_year(two.date));
}

// The order carries the meaning: index 0 is `first`, 1 is `second` and 2 puts the choice off.
// Putting it off needs no call here, because the date stays in the setting and merge() offers it
// again while it has two records.
QStringList answers(const TwoRecords& two) {
    return {QStringLiteral("Keep: ") + record_summary(two.first),
            QStringLiteral("Keep: ") + record_summary(two.second),
            QStringLiteral("Decide later")};
}

// The record is saved before the date is taken off the list. If saving throws, the date is still
// listed and the question comes back.
void keep(const storage::Observation& chosen) {
    storage::save_observation(chosen);
    QStringList dates = settings::get(settings::two_records_dates).split(u',', Qt::SkipEmptyParts);
    // removeAll() returns how many entries went, so the setting is left alone when the date wasn't
    // listed.
    if (dates.removeAll(chosen.date) > 0)
        settings::set(settings::two_records_dates, dates.join(u','));
}

// The whole message is compared with the last one told, so another folder or another reason counts
// as news, while the same trouble at every start is told once.
QString keep_private() {
    QString text = sharing_words();
    if (text.isEmpty() || text == settings::get(settings::shared_folder_told))
        return {};
    // Noted before it is returned, so if the setting can't be saved the error reaches the caller
    // in place of the message.
    settings::set(settings::shared_folder_told, text);
    return text;
}

} // namespace shared_records
