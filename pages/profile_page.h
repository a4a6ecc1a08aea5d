// The dog's profile form: details, weights, insulin routine and vet, plus
// the food-list country and the weight unit, which are stored at once.
#pragma once

#include "care/syringe.h"
#include "ui/page.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
namespace widgets {
class EasySpin;
class EasyTime;
} // namespace widgets
class QLineEdit;

class ProfilePage final : public Page {
    Q_OBJECT
public:
    explicit ProfilePage(QWidget* parent = nullptr);

    bool has_reload() const override { return true; }
    void reload() override;
    // With unsaved edits: "Save the changes to Rex's details?" (Save /
    // Discard / Cancel).
    bool may_leave() override;
    bool holds_edits() const override;

    // The insulin-type texts, in the order the drop-down lists them.
    static const QStringList& INSULIN_TYPES();
    // The syringe converter's text for a dose (rich text).
    static QString syringe_text(double dose);

private:
    void load();
    // True when the details were saved.
    bool save();
    // What the form holds, to tell an unsaved edit (the region and the
    // unit are saved as they are chosen).
    QStringList form_state() const;
    void on_type_changed();
    void update_syringe();
    void on_unit_changed();
    void on_region_changed();
    void reexpress(const QString& new_unit);
    bool is_basal() const;
    // The strength of the insulin as the form stands.
    syringe::Strength strength() const;

    QString m_unit;      // the unit the weight boxes show
    QStringList m_clean; // form_state() as last loaded or saved
    QString m_region_key;
    QComboBox* m_region = nullptr;
    QComboBox* m_unit_box = nullptr;
    QLabel* m_status = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_breed = nullptr;
    QComboBox* m_sex = nullptr;
    QComboBox* m_neutered = nullptr;
    QDateEdit* m_dob = nullptr;
    widgets::EasySpin* m_weight_now = nullptr;
    widgets::EasySpin* m_weight_ideal = nullptr;
    QComboBox* m_insulin = nullptr;
    widgets::EasySpin* m_dose = nullptr;
    QComboBox* m_syringe = nullptr;
    QComboBox* m_strength = nullptr;
    QLabel* m_converter = nullptr;
    QFormLayout* m_insulin_form = nullptr;
    widgets::EasyTime* m_time_am = nullptr;
    widgets::EasyTime* m_time_pm = nullptr;
    QLabel* m_am_label = nullptr;
    QLineEdit* m_vet_name = nullptr;
    QLineEdit* m_vet_practice = nullptr;
    QLineEdit* m_vet_phone = nullptr;
    QLineEdit* m_clinic_name = nullptr;
    QLineEdit* m_clinic_phone = nullptr;
    QLineEdit* m_owner_name = nullptr;
    QLineEdit* m_owner_phone = nullptr;
};
