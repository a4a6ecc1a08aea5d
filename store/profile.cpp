#include "store/profile.h"

#include "store/file_stamp.h"
#include "store/numbers.h"
#include "store/profile_keys.h"

#include <QStringList>
#include <algorithm>

namespace storage {

namespace key = profile_keys;

DogProfile::DogProfile(Profile text) : m_text(std::move(text)) {
    m_basal = m_text.value(key::insulin_type).contains(QLatin1String("not tied"));
    m_twice = !m_basal &&
              m_text.value(key::frequency).contains(QLatin1String("twice"), Qt::CaseInsensitive);
}

QString DogProfile::trimmed(const QString& k) const {
    return m_text.value(k).trimmed();
}

QString DogProfile::name() const {
    return trimmed(key::name);
}
QString DogProfile::breed() const {
    return trimmed(key::breed);
}
QString DogProfile::sex() const {
    return trimmed(key::sex);
}
QString DogProfile::neutered() const {
    return trimmed(key::neutered);
}
QDate DogProfile::birth() const {
    return QDate::fromString(trimmed(key::dob), Qt::ISODate);
}
std::optional<double> DogProfile::weight_now_kg() const {
    return num::parse(m_text.value(key::weight_now));
}
std::optional<double> DogProfile::weight_ideal_kg() const {
    return num::parse(m_text.value(key::weight_ideal));
}
QString DogProfile::insulin_type() const {
    return m_text.value(key::insulin_type);
}
std::optional<double> DogProfile::dose_units() const {
    return num::parse(m_text.value(key::dose));
}
QString DogProfile::syringe() const {
    return m_text.value(key::syringe);
}
QString DogProfile::strength() const {
    return m_text.value(key::insulin_strength);
}
QString DogProfile::time_am_text() const {
    return trimmed(key::time_am);
}
QString DogProfile::time_pm_text() const {
    return trimmed(key::time_pm);
}
std::optional<QTime> DogProfile::time_am() const {
    return num::read_clock_time(m_text.value(key::time_am));
}
std::optional<QTime> DogProfile::time_pm() const {
    return num::read_clock_time(m_text.value(key::time_pm));
}

QList<QTime> DogProfile::dose_times() const {
    const auto am = time_am();
    const auto pm = time_pm();
    QList<QTime> times;
    if (am)
        times.append(*am);
    if (pm && (!am || m_twice))
        times.append(*pm);
    std::sort(times.begin(), times.end());
    return times;
}

QString DogProfile::frequency() const {
    return m_text.value(key::frequency);
}
QString DogProfile::birth_text() const {
    return m_text.value(key::dob);
}
QString DogProfile::weight_now_text() const {
    return m_text.value(key::weight_now);
}
QString DogProfile::weight_ideal_text() const {
    return m_text.value(key::weight_ideal);
}
QString DogProfile::dose_text() const {
    return m_text.value(key::dose);
}

QString DogProfile::vet_name() const {
    return trimmed(key::vet_name);
}
QString DogProfile::vet_practice() const {
    return trimmed(key::vet_practice);
}
QString DogProfile::vet_phone() const {
    return trimmed(key::vet_phone);
}
QString DogProfile::emergency_clinic_name() const {
    return trimmed(key::emergency_clinic_name);
}
QString DogProfile::emergency_clinic_phone() const {
    return trimmed(key::emergency_clinic_phone);
}
QString DogProfile::owner_name() const {
    return trimmed(key::owner_name);
}
QString DogProfile::owner_phone() const {
    return trimmed(key::owner_phone);
}

DogProfile load_dog_profile() {
    // Read on every minute's tick: parsed again only when the file changed.
    static KeptReads<DogProfile> kept;
    return kept.get(data_path(PROFILE_FILE), [] { return DogProfile(load_profile()); });
}

namespace {
void save_one(const QString& k, double kg) {
    Profile profile = load_profile();
    profile.set(k, num::fixed(kg, 1));
    save_profile(profile);
}
} // namespace

void save_profile_entry(const ProfileEntry& e) {
    const QString hh_mm = QStringLiteral("HH:mm");
    Profile p;
    p.set(key::name, e.name.trimmed());
    p.set(key::breed, e.breed.trimmed());
    p.set(key::sex, e.sex);
    p.set(key::neutered, e.neutered);
    p.set(key::dob, e.birth.toString(Qt::ISODate));
    p.set(key::weight_now, num::fixed(e.weight_now_kg, 1));
    p.set(key::weight_ideal, num::fixed(e.weight_ideal_kg, 1));
    p.set(key::insulin_type, e.insulin_type);
    p.set(key::dose, num::fixed(e.dose_units, 1));
    p.set(key::syringe, e.syringe);
    p.set(key::insulin_strength, e.strength);
    p.set(key::frequency,
          e.twice_daily ? QStringLiteral("Twice daily") : QStringLiteral("Once daily"));
    p.set(key::time_am, e.time_am.toString(hh_mm));
    p.set(key::time_pm, e.time_pm.toString(hh_mm));
    p.set(key::vet_name, e.vet_name.trimmed());
    p.set(key::vet_practice, e.vet_practice.trimmed());
    p.set(key::vet_phone, e.vet_phone.trimmed());
    p.set(key::emergency_clinic_name, e.emergency_clinic_name.trimmed());
    p.set(key::emergency_clinic_phone, e.emergency_clinic_phone.trimmed());
    p.set(key::owner_name, e.owner_name.trimmed());
    p.set(key::owner_phone, e.owner_phone.trimmed());
    save_profile(p);
}

void save_weight_now(double kg) {
    save_one(key::weight_now, kg);
}

void save_weight_ideal(double kg) {
    save_one(key::weight_ideal, kg);
}

} // namespace storage
