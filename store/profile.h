// The dog's profile as values: the profile file is read once and its text
// interpreted here only, so every reader agrees on what it says (whether
// the insulin is twice daily, the dose times, the weights).
#pragma once

#include "store/storage.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace storage {

class DogProfile {
public:
    DogProfile() = default;
    // The text as stored (or as the form holds it before saving); a
    // profile's text converts, so a caller holding only the text reads it
    // the same way.
    DogProfile(Profile text); // NOLINT(google-explicit-constructor)

    // Nothing saved yet.
    bool empty() const { return m_text.isEmpty(); }
    // The stored text, for the form that edits it and for what is printed
    // as typed.
    const Profile& text() const { return m_text; }

    QString name() const; // trimmed
    QString breed() const;
    QString sex() const;
    QString neutered() const;
    QDate birth() const; // invalid when none or unreadable

    std::optional<double> weight_now_kg() const;
    std::optional<double> weight_ideal_kg() const;

    // One of the form's insulin-type texts, as stored.
    QString insulin_type() const;
    // A once-daily insulin not tied to meals.
    bool basal() const { return m_basal; }
    // Given twice a day: the frequency says twice, and it is not basal.
    bool twice_daily() const { return m_twice; }
    std::optional<double> dose_units() const;
    // The syringe text ("U-40 (recommended)", "U-100" or empty) and the
    // insulin's strength ("U-40", "U-100" or empty: not chosen).
    QString syringe() const;
    QString strength() const;

    // The morning (or only) and evening times as typed, trimmed, and read.
    QString time_am_text() const;
    QString time_pm_text() const;
    std::optional<QTime> time_am() const;
    std::optional<QTime> time_pm() const;
    // The day's dose times, in order: the morning time, and the evening one
    // for a twice-daily insulin; the evening time alone when the morning
    // one can't be read.
    QList<QTime> dose_times() const;

    // As stored, for what is printed as typed.
    QString frequency() const;
    QString birth_text() const;
    QString weight_now_text() const;
    QString weight_ideal_text() const;
    QString dose_text() const;

    QString vet_name() const;
    QString vet_practice() const;
    QString vet_phone() const;
    QString emergency_clinic_name() const;
    QString emergency_clinic_phone() const;
    QString owner_name() const;
    QString owner_phone() const;

private:
    QString trimmed(const QString& key) const;
    Profile m_text;
    bool m_basal = false;
    bool m_twice = false;
};

// The saved profile, read once. Throws StoreError as load_profile does.
DogProfile load_dog_profile();
// What the profile form saves, each field as the file keeps it (see
// profile_keys.h); written in the file's order.
struct ProfileEntry {
    QString name, breed, sex, neutered;
    QDate birth;
    double weight_now_kg = 0, weight_ideal_kg = 0;
    QString insulin_type;
    double dose_units = 0;
    QString syringe, strength;
    bool twice_daily = false;
    QTime time_am, time_pm;
    QString vet_name, vet_practice, vet_phone;
    QString emergency_clinic_name, emergency_clinic_phone;
    QString owner_name, owner_phone;
};
void save_profile_entry(const ProfileEntry& entry);

// The current or ideal weight changed in the saved profile (kg, kept to
// one decimal), the rest as it was.
void save_weight_now(double kg);
void save_weight_ideal(double kg);

} // namespace storage
