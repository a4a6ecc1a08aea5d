/*
 * Shows the dog's record as a form, fills it from the store and writes it back when the owner
 * saves. The country and the weight unit work differently: each is stored the moment it is picked,
 * and a failed write puts the drop-down back. load() copies the record into the widgets and save()
 * copies them out again, with weights in kilograms in the record and in m_unit on screen. m_clean
 * keeps the form_state() snapshot that belongs to the saved record, and may_leave() compares the
 * form with it. The insulin type steers its own card: on_type_changed() shows and hides rows, then
 * update_syringe() works out the drawing advice.
 */
#include "pages/profile_page.h"

#include "care/dosing.h"
#include "care/syringe.h"
#include "care/text.h"
#include "content/faq_content.h"
#include "food/food_region.h"
#include "models/dog_details.h"
#include "store/clock.h"
#include "store/numbers.h"
#include "store/profile.h"
#include "store/settings.h"
#include "store/settings_keys.h"
#include "store/store_error.h"
#include "store/weight_units.h"
#include "ui/app_events.h"
#include "ui/dialogs.h"
#include "ui/drop_down.h"
#include "ui/faq_dialog.h"
#include "ui/palette.h"
#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// These two texts are the drop-down's entries, the stored setting, the suffix in the weight boxes
// and the unit names handed to weight_units::convert. They are compared as text, so changing one
// changes what a stored setting matches.
const QString KG = QStringLiteral("kg");
const QString LBS = QStringLiteral("lbs");
const QString READ_TITLE = QStringLiteral("Couldn't read your records");
const QString SAVE_TITLE = QStringLiteral("Could not save");

// Both limits stand for about the same weight, since 120 kg is roughly 264.6 lb. A unit other than
// "lbs" gets the kilogram limit.
double max_for(const QString& unit) {
    return unit == LBS ? 264.0 : 120.0;
}
QString suffix_for(const QString& unit) {
    return QLatin1Char(' ') + unit;
}

// Sets a box to a value shown with one decimal, halves to even, so that the
// box never rounds differently from the rest of the program.
void set_tenths(QDoubleSpinBox* box, double value) {
    // The rounding is done in text and the result parsed back, so the box receives a number that
    // already has one decimal: 12.25 goes in as 12.2. Text that does not parse becomes 0.0.
    box->setValue(num::parse(num::fixed(value, 1)).value_or(0.0));
}

// A box at 0.0 means no weight has been entered, which is why reexpress() leaves a zero alone. The
// unit fixes both the range and the suffix, so the two must change together.
widgets::EasySpin* weight_box(const QString& unit, const QString& name) {
    auto* box = new widgets::EasySpin;
    box->setObjectName(name);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setRange(0.0, max_for(unit));
    box->setSuffix(suffix_for(unit));
    box->setValue(0.0);
    return box;
}

QLineEdit* line_edit(const QString& name, const QString& placeholder = QString()) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    return edit;
}

// Adding entries to an empty combo box selects the first one, so a list that begins with "Choose…"
// starts out unanswered.
DropDown* combo(const QString& name, const QStringList& items) {
    auto* box = new DropDown;
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

// What the owner has not said yet: a drop-down's first entry, and for the
// date of birth the box's lowest date, which shows empty.
const QString CHOOSE = QStringLiteral("Choose\u2026");
const QDate NO_BIRTH(1970, 1, 1);

// An unset date of birth would open its calendar on January 1970; it opens
// on a likely year instead (Qt sets the calendar's page from the box's date
// just before it shows, so the page is moved on the calendar's Show event).
class OpensNearAge final : public QObject {
public:
    explicit OpensNearAge(QDateEdit* box) : QObject(box), m_box(box) {
        // The box is also this filter's parent, so the filter is deleted with it and needs no
        // other owner. The calendar exists only once the box has its calendar popup turned on, so
        // that must come first.
        box->calendarWidget()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The page moves only while the date is unset; a real date of birth opens on its own
        // month.
        if (event->type() == QEvent::Show && m_box->date() == NO_BIRTH) {
            const QDate likely = appclock::today().addYears(-8);
            // Only the visible month changes, not the selected date, so closing the calendar
            // without a pick leaves the birth date unset. In June 2024 it would open on June 2016.
            m_box->calendarWidget()->setCurrentPage(likely.year(), likely.month());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDateEdit* m_box;
};

// The chosen text, or empty while the first entry ("Choose…") stands.
QString chosen(const QComboBox* box) {
    // Index -1, nothing selected, counts as unanswered just like index 0.
    return box->currentIndex() <= 0 ? QString() : box->currentText();
}

// Selects the entry that reads exactly `text`, or the first ("Choose…")
// when nothing usable was saved.
void select_or_choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A missing text gives -1, and "Choose…" itself gives 0; both fall under i < 1 and end on the
    // first entry. The match heeds case, so "Female" selects entry 1 while "female" selects entry
    // 0.
    box->setCurrentIndex(text.isEmpty() || i < 1 ? 0 : i);
}

// Unlike select_or_choose(), leaves the current selection standing when the text is empty or not
// in the list. It suits lists whose first entry is a real choice.
void select_exact(QComboBox* box, const QString& text) {
    if (text.isEmpty())
        return;
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        box->setCurrentIndex(i);
}
} // namespace

// The wording is more than a label. The chosen text is saved and matched exactly on load, "Twice"
// at the start marks the twice-daily type, "not tied" marks a basal one, and syringe::is_prozinc()
// is given the same text. The order counts too, because load() uses the first entry for some other
// saved names. Rewording an entry means checking each of these places.
const QStringList& ProfilePage::INSULIN_TYPES() {
    static const QStringList types = {
        QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)"),
        QStringLiteral("Once a day, with a meal (ProZinc)"),
        QStringLiteral("Once a day, not tied to meals (Toujeo, Tresiba)"),
    };
    return types;
}

// U-40 holds 40 units in a millilitre and a U-100 syringe is marked for 100, so the mark is the
// dose times 100/40. A dose of 10 IU is 0.25 ml, which reaches the 25 mark. With a dose of 0 there
// is nothing to work out, and the general rule is shown instead.
QString ProfilePage::syringe_text(double dose) {
    if (dose > 0) {
        const QString d = num::fixed(dose, 1);
        return QStringLiteral(
                   "U-100 syringe with U-40 insulin: for your vet's dose of %1 IU, draw "
                   "to <b>%2</b> on the U-100 syringe (the U-40 equivalent is %1 units).")
            .arg(d, QString::number(syringe::u100_mark(dose)));
    }
    return QStringLiteral("U-100 syringe with U-40 insulin: draw to 2.5 \u00d7 the prescribed dose "
                          "number \u2014 e.g. 10 IU \u2192 draw to 25.");
}

ProfilePage::ProfilePage(QWidget* parent) : Page(parent) {
    // The unit and region must be known before the widgets are built, because the weight boxes
    // take their range and suffix from m_unit and the country list its selection from
    // m_region_key. If a read fails, the default for whatever was not read stays.
    m_unit = KG;
    m_region_key = food_region::DEFAULT_REGION;
    dialogs::guarded(this, READ_TITLE, QString(), [this] {
        m_unit = dog_details::weight_unit();
        m_region_key = food_region::get_active_region_key();
    });

    const widgets::ScrollPage sp = widgets::scroll_page(this);
    QVBoxLayout* column = sp.column;
    QPushButton* faq = nullptr;
    widgets::page_title_row(column, QStringLiteral("Profile"), &faq,
                            QStringLiteral("Frequently asked questions about this page"));
    connect_faq_button(faq, this, QStringLiteral("My dog"), MY_DOG_FAQS);
    widgets::page_desc(column,
                       QStringLiteral("Your dog's details. This is the record everything else "
                                      "builds on. Fill in what you can and press Save \u2014 you "
                                      "can come back and change anything any time."));

    // App settings.
    QVBoxLayout* body = nullptr;
    column->addWidget(widgets::card(QStringLiteral("App settings"), &body));
    QFormLayout* f = widgets::form(body);
    // The entries follow the order of REGIONS(), and on_region_changed() uses the row number as an
    // index into that list, so sorting or filtering here would store the wrong region.
    QStringList region_labels;
    for (const food_region::Region& r : food_region::REGIONS())
        region_labels.append(r.label);
    m_region = combo(QStringLiteral("region"), region_labels);
    for (int i = 0; i < food_region::REGIONS().size(); ++i)
        if (food_region::REGIONS().at(i).key == m_region_key)
            m_region->setCurrentIndex(i);
    f->addRow(QStringLiteral("Country / food list"), m_region);
    m_unit_box = combo(QStringLiteral("weightUnit"), {KG, LBS});
    m_unit_box->setCurrentIndex(m_unit == LBS ? 1 : 0);
    f->addRow(QStringLiteral("Weight unit"), m_unit_box);
    m_status = widgets::field_hint(QString());
    m_status->setProperty("role", QStringLiteral("settingsStatus"));
    body->addWidget(m_status);
    body->addWidget(widgets::field_hint(QStringLiteral(
        "Sets the food list used in Diet & weight, and the units shown for weight throughout the "
        "app. Takes effect the next time you open those screens \u2014 no restart needed.")));

    // About.
    column->addWidget(widgets::card(QStringLiteral("About"), &body));
    f = widgets::form(body);
    m_name = line_edit(QStringLiteral("name"), QStringLiteral("e.g. Pelko"));
    f->addRow(QStringLiteral("Name"), m_name);
    m_breed = line_edit(QStringLiteral("breed"), QStringLiteral("e.g. Border Collie"));
    f->addRow(QStringLiteral("Breed"), m_breed);
    // Sex, neutering and the date of birth stay unset until the owner says.
    m_sex =
        combo(QStringLiteral("sex"), {CHOOSE, QStringLiteral("Female"), QStringLiteral("Male")});
    f->addRow(QStringLiteral("Sex"), m_sex);
    m_neutered =
        combo(QStringLiteral("neutered"), {CHOOSE, QStringLiteral("Yes"), QStringLiteral("No")});
    f->addRow(QStringLiteral("Neutered / spayed"), m_neutered);
    m_dob = new QDateEdit;
    m_dob->setObjectName(QStringLiteral("dob"));
    // This has to come before OpensNearAge is created below, which asks the box for its calendar.
    m_dob->setCalendarPopup(true);
    m_dob->setLocale(QLocale(QLocale::English, QLocale::UnitedStates)); // "Sep", never "Sept"
    m_dob->setDisplayFormat(QStringLiteral("d MMM yyyy"));
    m_dob->setMinimumDate(NO_BIRTH);
    m_dob->setMaximumDate(appclock::today());
    // Qt shows the special text while the box stands at its minimum date, so the minimum has to
    // remain NO_BIRTH for an unset date to look empty.
    m_dob->setSpecialValueText(QStringLiteral(" "));
    m_dob->setDate(NO_BIRTH);
    new OpensNearAge(m_dob);
    f->addRow(QStringLiteral("Date of birth"), m_dob);

    // Weight.
    column->addWidget(widgets::card(QStringLiteral("Weight"), &body));
    f = widgets::form(body);
    m_weight_now = weight_box(m_unit, QStringLiteral("weightNow"));
    f->addRow(QStringLiteral("Current weight"), m_weight_now);
    m_weight_ideal = weight_box(m_unit, QStringLiteral("weightIdeal"));
    f->addRow(QStringLiteral("Ideal weight"), m_weight_ideal);
    body->addWidget(
        widgets::field_hint(QStringLiteral("Use the IDEAL weight \u2014 judged by body condition "
                                           "(ribs, waist, tummy tuck) and set with "
                                           "your vet, not by a breed chart. A body-condition "
                                           "helper is coming on the Weight screen.")));

    // Insulin.
    column->addWidget(widgets::card(QStringLiteral("Insulin"), &body));
    // f is reused for the next card, so this form is kept in a member: on_type_changed() and
    // update_syringe() need it to show and hide its rows.
    m_insulin_form = f = widgets::form(body);
    DropDown* insulin = combo(QStringLiteral("insulinType"), INSULIN_TYPES());
    m_insulin = insulin;
    // The box is capped in width; its list is not, so every choice reads in full.
    insulin->set_before_opening(
        [](QAbstractItemView* list) { list->setMinimumWidth(list->sizeHintForColumn(0) + 24); });
    f->addRow(QStringLiteral("Insulin"), m_insulin);
    // How strong the insulin is decides the syringe mark; nothing is assumed.
    m_strength = combo(QStringLiteral("insulinStrength"),
                       {syringe::CHOOSE_STRENGTH, syringe::U40_CHOICE, syringe::U100_CHOICE});
    f->addRow(QStringLiteral("Strength"), m_strength);
    m_dose = new widgets::EasySpin;
    m_dose->setObjectName(QStringLiteral("dose"));
    m_dose->setRange(0.0, 60.0);
    m_dose->setSingleStep(0.5);
    m_dose->setDecimals(1);
    m_dose->setSuffix(QStringLiteral(" units"));
    f->addRow(QStringLiteral("Dose (the vet's dose)"), m_dose);
    m_syringe = combo(QStringLiteral("syringe"),
                      {QStringLiteral("U-40 (recommended)"), QStringLiteral("U-100")});
    f->addRow(QStringLiteral("Syringe"), m_syringe);
    m_converter = new QLabel;
    m_converter->setObjectName(QStringLiteral("fieldHint"));
    m_converter->setProperty("role", QStringLiteral("syringeConverter"));
    // syringe_text() puts the mark in bold with markup, so the label must read rich text. That is
    // also why update_syringe() escapes the plain messages before showing them.
    m_converter->setTextFormat(Qt::RichText);
    m_converter->setWordWrap(true);
    f->addRow(m_converter);
    m_time_am = new widgets::EasyTime;
    m_time_am->setTime(QTime(7, 30));
    m_am_label = new QLabel(QStringLiteral("Morning feed / injection"));
    f->addRow(m_am_label, m_time_am);
    m_time_pm = new widgets::EasyTime;
    m_time_pm->setTime(QTime(19, 30));
    f->addRow(QStringLiteral("Evening feed / injection"), m_time_pm);
    body->addWidget(widgets::field_hint(
        QStringLiteral("This is the everyday dose your vet has set \u2014 the app uses it for "
                       "arithmetic only, and never changes it.")));

    // Vet.
    column->addWidget(widgets::card(QStringLiteral("Vet"), &body));
    f = widgets::form(body);
    m_vet_name = line_edit(QStringLiteral("vetName"));
    f->addRow(QStringLiteral("Vet's name"), m_vet_name);
    m_vet_practice = line_edit(QStringLiteral("vetPractice"));
    f->addRow(QStringLiteral("Practice"), m_vet_practice);
    m_vet_phone = line_edit(QStringLiteral("vetPhone"));
    f->addRow(QStringLiteral("Phone"), m_vet_phone);
    m_clinic_name = line_edit(QStringLiteral("clinicName"));
    f->addRow(QStringLiteral("Emergency (out-of-hours) clinic"), m_clinic_name);
    m_clinic_phone = line_edit(QStringLiteral("clinicPhone"));
    f->addRow(QStringLiteral("Emergency clinic's phone"), m_clinic_phone);

    // The owner, for a sitter or an emergency vet to reach.
    column->addWidget(widgets::card(QStringLiteral("You"), &body));
    f = widgets::form(body);
    m_owner_name = line_edit(QStringLiteral("ownerName"));
    f->addRow(QStringLiteral("Your name"), m_owner_name);
    m_owner_phone = line_edit(QStringLiteral("ownerPhone"));
    f->addRow(QStringLiteral("Your phone"), m_owner_phone);
    body->addWidget(widgets::field_hint(
        QStringLiteral("The care sheet, the Emergency card and the vet report show these, so "
                       "whoever is with your dog knows who to phone.")));

    auto* save_button = widgets::button(QStringLiteral("Save"), QStringLiteral("cta"));
    auto* save_row = new QVBoxLayout;
    widgets::right_row(save_row, save_button);
    column->addLayout(save_row);
    widgets::finish_column(column);

    // The slots are connected after the widgets have their starting values. Connected earlier,
    // selecting the stored country above could run on_region_changed() and write settings while
    // the page was still being built.
    connect(m_insulin, &QComboBox::currentIndexChanged, this, &ProfilePage::on_type_changed);
    connect(m_syringe, &QComboBox::currentIndexChanged, this, &ProfilePage::update_syringe);
    connect(m_strength, &QComboBox::currentIndexChanged, this, &ProfilePage::update_syringe);
    connect(m_dose, &QDoubleSpinBox::valueChanged, this, &ProfilePage::update_syringe);
    connect(m_unit_box, &QComboBox::currentIndexChanged, this, &ProfilePage::on_unit_changed);
    connect(m_region, &QComboBox::currentIndexChanged, this, &ProfilePage::on_region_changed);
    connect(save_button, &QPushButton::clicked, this, [this] { save(); });

    // No slot has run yet, so the rows and labels are matched to the starting insulin type by
    // hand.
    on_type_changed();
    widgets::line_up_forms(this);
    dialogs::guarded(this, READ_TITLE, QString(), [this] { load(); });
    // load() returns before taking its snapshot when no profile is saved, and does not reach it
    // when reading fails. Taking one here keeps an untouched form from counting as edited.
    m_clean = form_state();
}

// Collects the form as texts in a fixed order, so two snapshots can be compared with one test. A
// new field in save() and load() belongs here too, or edits to it would not be noticed on leaving.
// The country and unit are absent because they are stored at once.
QStringList ProfilePage::form_state() const {
    // The weights in kilograms, so that showing them in another unit is no
    // edit of the owner's.
    auto kg = [this](const QDoubleSpinBox* box) {
        // One decimal of a kilogram absorbs the rounding of a unit change. 12.3 kg is shown as
        // 27.1 lbs, which converts back to 12.29 kg and again reads 12.3.
        return num::fixed(weight_units::convert(box->value(), m_unit, KG), 1);
    };
    return {m_name->text(),
            m_breed->text(),
            m_sex->currentText(),
            m_neutered->currentText(),
            m_dob->date().toString(Qt::ISODate),
            kg(m_weight_now),
            kg(m_weight_ideal),
            m_insulin->currentText(),
            m_dose->text(),
            m_syringe->currentText(),
            m_strength->currentText(),
            m_time_am->text(),
            m_time_pm->text(),
            m_vet_name->text(),
            m_vet_practice->text(),
            m_vet_phone->text(),
            m_clinic_name->text(),
            m_clinic_phone->text(),
            m_owner_name->text(),
            m_owner_phone->text()};
}

// Compares contents rather than remembering that something was touched, so typing the saved value
// back makes the form unedited again.
bool ProfilePage::holds_edits() const {
    return form_state() != m_clean;
}

// Returns true when the page may be left: nothing was edited, the edits were saved, or the owner
// discarded them. Choosing Save is not enough by itself, since save() returns false for an
// unreadable time or a failed write and the owner then stays with what was typed.
bool ProfilePage::may_leave() {
    if (form_state() == m_clean)
        return true;
    const QString name = m_name->text().trimmed();
    const int answer = dialogs::ask(
        this, QStringLiteral("Unsaved changes"),
        QStringLiteral("Save the changes to %1's details?")
            .arg(name.isEmpty() ? QStringLiteral("your dog") : name),
        {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")}, 2);
    if (answer == 0)
        return save();
    // The answer is the button's place in the list, so 1 is Discard. Whatever else comes back
    // keeps the owner on the page.
    if (answer != 1)
        return false;
    // Discarded: the form shows what is saved again.
    dialogs::guarded(this, READ_TITLE, QString(), [this] { load(); });
    m_clean = form_state();
    return true;
}

// Of the entries in INSULIN_TYPES(), this phrase occurs only in the one for Toujeo and Tresiba.
bool ProfilePage::is_basal() const {
    return m_insulin->currentText().contains(QStringLiteral("not tied"));
}

// Twice-daily insulin shows both times, the syringe and the strength; ProZinc shows one time and
// the syringe; a basal insulin shows one time and neither of the others. Hidden widgets keep their
// values, so code that reads them must allow for the type, as strength() and save() do.
void ProfilePage::on_type_changed() {
    const QString type = m_insulin->currentText();
    const bool twice = type.startsWith(QStringLiteral("Twice"));
    const bool basal = is_basal();
    m_am_label->setText(twice   ? QStringLiteral("Morning feed / injection")
                        : basal ? QStringLiteral("Injection time")
                                : QStringLiteral("Feed / injection time"));
    m_insulin_form->setRowVisible(m_time_pm, twice);
    m_insulin_form->setRowVisible(m_syringe, !basal);
    // ProZinc is always U-40 and a basal insulin comes in pens: only the
    // twice-daily insulins come in both strengths.
    m_insulin_form->setRowVisible(m_strength, twice);
    // The type also decides the strength, so the advice has to be worked out again even when the
    // dose and syringe have not changed.
    update_syringe();
}

// Gives the strength that applies to the chosen type, which may differ from the drop-down. A
// "U-100" picked for Caninsulin stays selected in the hidden row after a switch to ProZinc, yet
// the result is U40.
syringe::Strength ProfilePage::strength() const {
    const QString type = m_insulin->currentText();
    if (is_basal())
        return syringe::Strength::Unknown;
    if (syringe::is_prozinc(type))
        return syringe::Strength::U40;
    // The cases follow the order of the drop-down's entries, and load() sets the same positions.
    // Entry 0, or no selection, stays Unknown rather than being guessed.
    switch (m_strength->currentIndex()) {
    case 1:
        return syringe::Strength::U40;
    case 2:
        return syringe::Strength::U100;
    default:
        return syringe::Strength::Unknown;
    }
}

// Runs after each change of type, strength, syringe or dose and rebuilds the advice from the
// widgets, keeping nothing from the previous run. A basal insulin gets no advice, whatever the
// hidden syringe box holds.
void ProfilePage::update_syringe() {
    const syringe::Advice advice =
        is_basal() ? syringe::Advice::None
                   : syringe::advice(strength(), syringe::is_u100(m_syringe->currentText()));
    QString text;
    QString style;
    switch (advice) {
    case syringe::Advice::DrawMark:
        text = syringe_text(m_dose->value());
        break;
    case syringe::Advice::WrongSyringe:
        text = text::esc(syringe::WRONG_SYRINGE);
        style = QStringLiteral("color: " PALETTE_BAD "; font-style: normal; font-weight: 600;");
        break;
    case syringe::Advice::ChooseStrength:
        text = text::esc(syringe::STRENGTH_NEEDED);
        break;
    case syringe::Advice::None:
        break;
    }
    // Set on every run, also when empty, so the warning style of a wrong syringe does not stay on
    // the next message.
    m_converter->setStyleSheet(style);
    m_converter->setText(text);
    m_insulin_form->setRowVisible(m_converter, advice != syringe::Advice::None);
}

// Shows both weights in another unit. m_unit still names the old unit during the loop, since each
// conversion starts from it, and changes only after both boxes are done.
void ProfilePage::reexpress(const QString& new_unit) {
    for (widgets::EasySpin* box : {m_weight_now, m_weight_ideal}) {
        const QSignalBlocker block(box);
        // Read before the range changes, because a smaller range would cut the value first. 180
        // lbs would be clamped to 120 and then converted, instead of becoming 81.6 kg.
        const double value = box->value();
        // The new range must be in place before the converted value goes in: 60 kg becomes 132.3
        // lbs, which the old limit of 120 would cut off.
        box->setRange(0.0, max_for(new_unit));
        if (value > 0)
            set_tenths(box, weight_units::convert(value, m_unit, new_unit));
        box->setSuffix(suffix_for(new_unit));
    }
    m_unit = new_unit;
}

void ProfilePage::on_unit_changed() {
    const QString unit = m_unit_box->currentText();
    if (unit == m_unit)
        return;
    // The setting is written before the boxes change, so the screen does not move to a unit that
    // could not be stored.
    const bool stored =
        dialogs::guarded(this, SAVE_TITLE, QStringLiteral("The weight unit has not been changed."),
                         [&] { settings::set(settings::weight_unit, unit); });
    if (!stored) {
        // The boxes keep their unit, and the drop-down says so again.
        const QSignalBlocker block(m_unit_box);
        m_unit_box->setCurrentIndex(m_unit == LBS ? 1 : 0);
        return;
    }
    reexpress(unit);
    m_status->setText(QStringLiteral(
        "Weight unit updated \u2014 other screens pick it up next time you open them."));
}

// Stores the picked region first and updates m_region_key only when that worked, so the key still
// names the previous region if the drop-down has to go back.
void ProfilePage::on_region_changed() {
    const int i = m_region->currentIndex();
    if (i < 0 || i >= food_region::REGIONS().size())
        return;
    const food_region::Region& region = food_region::REGIONS().at(i);
    const bool stored =
        dialogs::guarded(this, SAVE_TITLE, QStringLiteral("The food list has not been changed."),
                         [&] { food_region::set_active_region(region.key); });
    if (!stored) {
        // Without the block, putting the old entry back would call this slot again and start
        // another write to a store that has just failed.
        const QSignalBlocker block(m_region);
        for (int k = 0; k < food_region::REGIONS().size(); ++k)
            if (food_region::REGIONS().at(k).key == m_region_key)
                m_region->setCurrentIndex(k);
        return;
    }
    m_region_key = region.key;
    // A first choice of country also picks that country's weight unit, but
    // never overrides a unit that was stored before.
    dialogs::guarded(this, SAVE_TITLE, QStringLiteral("The weight unit has not been changed."),
                     [&] {
                         if (settings::is_stored(settings::weight_unit))
                             return;
                         settings::set(settings::weight_unit, region.default_unit);
                         // The unit is already stored and reexpress() follows directly, so
                         // on_unit_changed() is kept from storing it a second time and setting its
                         // own status text.
                         const QSignalBlocker block(m_unit_box);
                         m_unit_box->setCurrentIndex(region.default_unit == LBS ? 1 : 0);
                         reexpress(region.default_unit);
                     });
    m_status->setText(
        QStringLiteral("New food list ready \u2014 it'll show next time you open Diet & weight."));
}

// Returns true only when the record was written; may_leave() relies on that. Unreadable times stop
// it before anything is collected. isVisibleTo(this) asks whether the evening row is hidden within
// the page, whether or not the page itself is on screen.
bool ProfilePage::save() {
    // The evening box counts only while it is shown (twice daily).
    if (!(m_time_pm->isVisibleTo(this) ? widgets::times_readable(this, {m_time_am, m_time_pm})
                                       : widgets::times_readable(this, {m_time_am})))
        return false;
    const QString type = m_insulin->currentText();
    // Converts without rounding, so 27.1 lbs is handed over as about 12.29 kg and comes back as
    // 27.1 lbs on the next load.
    auto kg = [this](QDoubleSpinBox* box) {
        return weight_units::convert(box->value(), m_unit, KG);
    };
    storage::ProfileEntry e;
    e.name = m_name->text();
    e.breed = m_breed->text();
    e.sex = chosen(m_sex);
    e.neutered = chosen(m_neutered);
    // NO_BIRTH is a marker of this form only; the record gets an invalid date, which load() turns
    // back into the marker.
    e.birth = m_dob->date() == NO_BIRTH ? QDate() : m_dob->date();
    e.weight_now_kg = kg(m_weight_now);
    e.weight_ideal_kg = kg(m_weight_ideal);
    e.insulin_type = type;
    e.dose_units = m_dose->value();
    // The hidden syringe box still has a selection for a basal insulin, so its text is left out of
    // the record.
    e.syringe = is_basal() ? QString() : m_syringe->currentText();
    // Taken from strength() rather than the drop-down, so ProZinc is recorded as U-40 and a basal
    // insulin as unknown, whatever the hidden row shows.
    e.strength = syringe::stored(strength());
    e.twice_daily = type.startsWith(QStringLiteral("Twice"));
    e.time_am = m_time_am->time();
    e.time_pm = m_time_pm->time();
    if (!m_time_pm->readable()) {
        // Hidden (once daily) and mistyped before it was hidden: what was
        // saved stands.
        try {
            e.time_pm = dog_details::load().time_pm().value_or(QTime(19, 30));
        } catch (const storage::StoreError&) {
            e.time_pm = QTime(19, 30);
        }
    }
    e.vet_name = m_vet_name->text();
    e.vet_practice = m_vet_practice->text();
    e.vet_phone = m_vet_phone->text();
    e.emergency_clinic_name = m_clinic_name->text();
    e.emergency_clinic_phone = m_clinic_phone->text();
    e.owner_name = m_owner_name->text();
    e.owner_phone = m_owner_phone->text();
    // Whatever is typed stays on screen when the write fails.
    if (!dialogs::guarded(this, SAVE_TITLE,
                          QStringLiteral("Your dog's details have not been saved."),
                          [&] { dog_details::save(e); }))
        return false;
    // The snapshot moves on before the signal and the message box, so the form already counts as
    // saved while they run.
    m_clean = form_state();
    Q_EMIT AppEvents::instance()->profile_saved();
    dialogs::information(this, QStringLiteral("Saved"),
                         QStringLiteral("Your dog's details have been saved."));
    return true;
}

// Puts the saved record over the edits without asking; holds_edits() tells beforehand whether
// there are some. There is no guard here, so a read error goes on to the caller.
void ProfilePage::reload() {
    load();
}

void ProfilePage::load() {
    // The whole record is read before the first widget changes, so a failed read leaves the form
    // as it was.
    const storage::DogProfile p = dog_details::load();
    if (p.empty())
        return;
    m_name->setText(p.name());
    m_breed->setText(p.breed());
    m_vet_name->setText(p.vet_name());
    m_vet_practice->setText(p.vet_practice());
    m_vet_phone->setText(p.vet_phone());
    m_clinic_name->setText(p.emergency_clinic_name());
    m_clinic_phone->setText(p.emergency_clinic_phone());
    m_owner_name->setText(p.owner_name());
    m_owner_phone->setText(p.owner_phone());
    select_or_choose(m_sex, p.sex());
    select_or_choose(m_neutered, p.neutered());
    select_exact(m_syringe, p.syringe());
    {
        // The positions match the switch in strength(): 1 for U-40, 2 for U-100. An unknown
        // strength returns to 0, so the owner is asked again.
        const syringe::Strength stored = syringe::strength_from(p.strength());
        m_strength->setCurrentIndex(stored == syringe::Strength::U40    ? 1
                                    : stored == syringe::Strength::U100 ? 2
                                                                        : 0);
    }

    const QDate dob = p.birth();
    // An invalid date, or one not later than 1 January 1970, is shown as unset.
    m_dob->setDate(dob.isValid() && dob > NO_BIRTH ? dob : NO_BIRTH);

    for (auto [box, kg] :
         {std::pair{m_weight_now, p.weight_now_kg()}, {m_weight_ideal, p.weight_ideal_kg()}}) {
        if (kg)
            set_tenths(box, weight_units::convert(*kg, KG, m_unit));
    }

    // These saved names are not among the entries, so select_exact() would not find them and would
    // leave the selection as it stands. They are shown as the twice-daily type, and the next save
    // writes that entry's text instead.
    QString type = p.insulin_type();
    if (type == QStringLiteral("Caninsulin (blue-top)") ||
        type == QStringLiteral("Caninsulin (purple-top)") || type == QStringLiteral("VetPen"))
        type = INSULIN_TYPES().first();
    // If this changes the selection, on_type_changed() runs at once and fits the rows to the
    // loaded type.
    select_exact(m_insulin, type);

    if (const auto dose = p.dose_units())
        set_tenths(m_dose, *dose);

    // Read as the next-dose chip reads them, so "7:45" shows as 07:45.
    for (auto [box, t] : {std::pair{m_time_am, p.time_am()}, {m_time_pm, p.time_pm()}}) {
        if (t)
            box->setTime(*t);
    }
    update_syringe();
    // Taken last, once the widgets hold the loaded values; taken earlier, the fields set after it
    // would look like the owner's edits.
    m_clean = form_state();
}
