/*
 * Builds the page that shows the prescribed dose, works out a reduced amount for a part-eaten
 * meal, lists logged doses and gives fixed advice on readings and handling. reload() copies the
 * dose from the stored profile into m_dose and decides which cards suit the insulin. The share of
 * the meal eaten comes from the slider or from two food weights; each way in updates or clears the
 * other with signals blocked, and both end in refresh_meal(), which fills the tiles, the chart and
 * the result line. Weights that contradict each other set a flag that holds the amount back until
 * they are corrected or the slider is moved. Changes to the dose log come back through
 * AppEvents::doses_changed, which refills the list.
 */
#include "pages/insulin_page.h"

#include "care/syringe.h"
#include "care/text.h"
#include "content/faq_content.h"
#include "models/dog_details.h"
#include "models/dose_book.h"
#include "pages/reminders_card.h"
#include "store/clock.h"
#include "store/numbers.h"
#include "store/profile.h"
#include "store/settings.h"
#include "store/settings_keys.h"
#include "ui/app_events.h"
#include "ui/dialogs.h"
#include "ui/dose_curve_chart.h"
#include "ui/faq_dialog.h"
#include "ui/log_dose_dialog.h"
#include "ui/palette.h"
#include "ui/text_fit.h"
#include "ui/widgets.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The code keeps this promise: m_dose is only ever filled from the profile, and no method here
// writes it back. What the page itself stores is the last food weight, and it removes log entries
// on request.
const QString INTRO = QStringLiteral(
    "This page does arithmetic on the dose your vet prescribed \u2014 it never sets or changes "
    "that dose itself.");

// Bold lead-in, then the rest of the step (rich text).
const QList<QPair<QString, QString>> HELP_STEPS = {
    {QStringLiteral("Your dog's dose is entered in My dog"),
     QStringLiteral("\u2014 not on this page \u2014 together with the syringe type and the "
                    "injection times. Once it's saved there, it appears at the top of this "
                    "page.")},
    {QStringLiteral("Usual dose vs give this time."),
     QStringLiteral("The part-meal helper shows your vet's standing dose and the amount for "
                    "this one meal side by side, so you always see both. The usual dose itself "
                    "never changes.")},
    {QStringLiteral("Drag the slider, or weigh it properly."),
     QStringLiteral("A rough guess of how much was eaten works. For an exact figure, weigh the "
                    "food you gave and the food left over, and enter both in grams.")},
    {QStringLiteral("Not sure how much to feed in the first place?"),
     QStringLiteral("Diet &amp; weight works out the grams to feed from your dog's "
                    "ideal weight and activity, for one food or for a mix in the meal builder. "
                    "That's the figure to enter here as food given.")},
    {QStringLiteral("Once-daily basal insulin (Toujeo, Tresiba) is different."),
     QStringLiteral("With one of these set in My dog, the whole part-meal helper disappears: "
                    "feeding and injecting aren't tied together the way they are with "
                    "Caninsulin or ProZinc, so there is nothing to work out.")},
};

// The wording says that sections below are missing, so reload() shows this note exactly when it
// hides the part-meal and reading cards. Changing which cards are hidden means changing this text
// too.
const QString BASAL_NOTE = QStringLiteral(
    "Your dog's insulin is set as a once-daily basal type (Toujeo or Tresiba), which works "
    "differently: the injection isn't tied to a specific meal, so the part-meal and "
    "pre-injection sections below, which assume a meal-tied dose, aren't shown. Ask your vet "
    "how dose adjustments and pre-injection checks work for your dog's insulin.");

// Eaten this little, the bowl counts as empty.
constexpr double EMPTY_BOWL_PERCENT = 10;

// The "roughly a third" here and the "a third of the dose" in refresh_meal() are fixed words,
// while the figure beside them is calculated by dose_rule::amount() at 0 per cent. If that rule
// changes, both texts have to follow.
const QString ZERO_MEAL = QStringLiteral(
    "Your dog ate nothing, or almost nothing: don't give the usual dose. Check for hypo signs, "
    "test the glucose if you can and a urine strip for ketones, and phone your vet before giving "
    "any insulin \u2014 unless your vet has already told you what to give when your dog won't "
    "eat. If their rule is a reduced dose, this helper's rule works out at roughly a third of the "
    "usual dose: a diabetic dog still needs some insulin with no food, because the liver keeps "
    "releasing glucose, and stopping insulin altogether risks ketoacidosis.");

// The appetite trigger for a call to the vet is worded the same wherever the
// program mentions it.
const QString SAFETY_NOTE = QStringLiteral(
    "This helper is for an <b>occasional</b> part-eaten meal. But if your dog refuses a whole "
    "meal, eats poorly at a <b>second meal in a row</b>, or seems at all unwell, <b>phone your "
    "vet</b>: it's more than a dose question. Going off food can be an early sign of illness or "
    "of ketoacidosis (DKA), so test a urine strip for ketones: with ketones over 'trace', phone "
    "your vet straight away (the same day). The Learn article <i>\u201cUrine testing \u2014 what "
    "it can and "
    "can't tell you\u201d</i> explains what the strip shows. If you think your dog is having a "
    "hypo, press the red <b>Emergency</b> button at the top of the window.");

// The reading guide before an injection. Pure text: the page computes nothing
// from it.
const QString READING_INTRO = QStringLiteral(
    "<p style='margin-top:0; margin-bottom:8px;'><b>Only if your vet uses a pre-injection "
    "check:</b> <b>Before you inject, the reading should be above "
    "11 mmol/L "
    "(200 mg/dL).</b> If it's below that before the meal, give the meal first and test again "
    "after 30 minutes. If it's still below, wait a further 30 minutes and test once more, then "
    "use the table as a guide \u2014 and always confirm with your vet.</p>");

// One line of the reading guide. The strings are UTF-8 and go into the HTML unescaped, so a
// literal "<" or "&" in a row would have to be written as an entity. A background is a palette
// colour that shades both cells of the row.
struct ReadingRow {
    const char* mmol;
    const char* mgdl;
    const char* guide;
    const char* background; // empty for none
    bool bold;
};
// The rows meet end to end, so every reading has a line.
const ReadingRow READING_ROWS[] = {
    {"11 mmol/L+", "(200+ mg/dL)", "Give the usual dose", "", false},
    {"9\u201311 mmol/L", "(160\u2013200 mg/dL)", "Give \u00be of the dose", PALETTE_SHADED_ROW,
     false},
    {"8\u20139 mmol/L", "(144\u2013160 mg/dL)", "Give \u00bd of the dose", "", false},
    {"5.5\u20138 mmol/L", "(99\u2013144 mg/dL)", "Give \u00bc of the dose", PALETTE_SHADED_ROW,
     false},
    {"Below 5.5 mmol/L", "(below 99 mg/dL)", "Do not inject \u2014 phone your vet",
     PALETTE_BAD_GROUND, true},
};

// A hypo starts at 3.3 mmol/L, as everywhere else in the program; the table's
// lowest row is a reason not to inject, not a hypo.
const QString READING_AFTER = QStringLiteral(
    "<p>Below 3.3 mmol/L (60 mg/dL), or any hypo signs: treat for hypo now \u2014 the red "
    "<b>Emergency</b> button shows what to do.</p>"
    "<p><b>Never give insulin to a dog showing hypo signs. If your dog hasn't eaten, don't give "
    "the usual dose \u2014 phone your vet first, unless they have already told you what to "
    "give.</b></p>"
    "<p>If you suspect a hypo, treat it at once \u2014 the red <b>Emergency</b> button shows what "
    "to do \u2014 and phone your vet. This table is community guidance, not a prescription: your "
    "vet's instructions always take priority.</p>");

// The two factors are the ratio of the strengths: 100 / 40 = 2.5 and 40 / 100 = 0.4. A U-100
// syringe has 100 marks to the millilitre and U-40 insulin only 40 units, so the same volume
// stands at a mark 2.5 times higher.
const QString HANDLING = QStringLiteral(
    "<p style='margin-top:0;'><b>Match the syringe to the insulin.</b> U-40 insulin such as "
    "Caninsulin/Vetsulin needs U-40 syringes; U-100 insulin needs U-100 syringes. The wrong "
    "syringe can give about 2\u00bd times too much: that is U-100 insulin drawn up in a U-40 "
    "syringe. If you ever have to use U-100 syringes with U-40 insulin, draw to 2.5 \u00d7 the "
    "dose number (a 5-unit dose draws to 12) \u2014 drawing only to the dose number would give "
    "just 0.4 of the dose. My dog shows the mark for your dose when you choose U-100 syringes. "
    "If you're unsure, ask your vet or pharmacist.</p>"
    "<p><b>Mixing.</b> Cloudy insulins need mixing before every dose. The usual rule is to roll "
    "the bottle gently rather than shake it, but Caninsulin/Vetsulin is the exception: its "
    "leaflet says to shake it until it is evenly milky, then let any froth settle. Clear "
    "insulins must not be shaken. Whichever insulin you use, follow the leaflet that came with "
    "it.</p>"
    "<p style='margin-bottom:0;'><b>Storage.</b> Keep insulin in the fridge at 2\u20138 \u00b0C, "
    "standing upright, and not in the door, where the temperature swings most. Once a bottle is "
    "open, follow the leaflet for how long to keep it \u2014 often around 42 days. Never leave "
    "insulin in a hot car or in direct sun.</p>");

// Both strings are placed in rich text as they are, the address inside a single-quoted href. That
// is why an ampersand is written as &amp; in either of them; the label decodes it again before the
// link reaches linkActivated.
struct SourceLink {
    const char* text;
    const char* url;
};
const SourceLink SOURCE_LINKS[] = {
    {"MSD Animal Health \u2014 Caninsulin (dosing &amp; handling)",
     "https://www.msd-animal-health-hub.co.uk/ahp/caninsulin/dogs/dosing-overview"},
    {"Merck Animal Health \u2014 Vetsulin package insert",
     "https://dailymed.nlm.nih.gov/dailymed/getFile.cfm?setid=4472644f-edc1-4a4f-8506-"
     "888bd8ad895a&amp;type=pdf"},
    {"2018 AAHA Diabetes Management Guidelines",
     "https://www.aaha.org/resources/2018-aaha-diabetes-management-guideline-for-dogs-and-cats/"},
    {"When a diabetic pet is vomiting or not eating",
     "https://www.adwdiabetes.com/articles/when-your-diabetic-pet-is-vomiting-or-not-eating"},
};
const QString SOURCES_CLOSING = QStringLiteral(
    "The part-meal and pre-injection reading adjustments follow widely used diabetic dog "
    "community guidance \u2014 always confirm the details with your own vet.");

// The palette names are string literal macros, which fixed style sheets join in directly. These
// QString forms are for colours chosen while running, which are passed as arguments to
// set_weight_note() and set_give() or filled in with arg().
const QString GREY = QStringLiteral(PALETTE_MUTED);
const QString RED = QStringLiteral(PALETTE_BAD);
const QString DARK = QStringLiteral(PALETTE_INK);
const QString AMBER = QStringLiteral(PALETTE_WARN);

// Turns READING_ROWS into one HTML table for a rich text label. The shading uses the bgcolor
// attribute on each cell, and the same opening tag serves both cells of a row so that the colour
// runs across its whole width.
QString reading_table() {
    QString html = QStringLiteral(
        "<table width='100%' cellspacing='0' cellpadding='0' style='border-collapse:collapse;'>"
        "<tr><td bgcolor='" PALETTE_TABLE_HEAD
        "' style='padding:4px 8px;'><b>Reading after feeding</b></td>"
        "<td bgcolor='" PALETTE_TABLE_HEAD "' style='padding:4px 8px;'><b>Guide</b></td></tr>");
    for (const ReadingRow& r : READING_ROWS) {
        const QString bg = QString::fromUtf8(r.background);
        const QString cell =
            bg.isEmpty() ? QStringLiteral("<td style='padding:4px 8px;'>")
                         : QStringLiteral("<td bgcolor='%1' style='padding:4px 8px;'>").arg(bg);
        QString reading =
            QString::fromUtf8(r.mmol) + QStringLiteral("&nbsp; ") + QString::fromUtf8(r.mgdl);
        QString guide = QString::fromUtf8(r.guide);
        // The bold tags go round the contents and not round the cells, because <b> has to sit
        // inside a <td> for the table to stay well formed.
        if (r.bold) {
            reading = QStringLiteral("<b>") + reading + QStringLiteral("</b>");
            guide = QStringLiteral("<b>") + guide + QStringLiteral("</b>");
        }
        html += QStringLiteral("<tr>") + cell + reading + QStringLiteral("</td>") + cell + guide +
                QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

QString sources_html() {
    QStringList lines;
    // The two-argument arg() fills both places in one pass. Two chained calls would search the
    // inserted address again, and a percent sign followed by a digit in it could be taken for a
    // marker.
    for (const SourceLink& s : SOURCE_LINKS)
        lines << QStringLiteral("<a href='%1'>%2</a>")
                     .arg(QString::fromUtf8(s.url), QString::fromUtf8(s.text));
    lines << SOURCES_CLOSING;
    return lines.join(QStringLiteral("<br>"));
}

// The label comes back without a parent. The caller has to put it in a layout, which gives it to
// the widget that the layout belongs to.
QLabel* plain_label(const QString& text, const QString& style) {
    QLabel* label = widgets::text_label(text, QString(), false);
    label->setAlignment(Qt::AlignHCenter);
    label->setStyleSheet(style);
    return label;
}

// A dose tile: caption in capitals, the value, and the word "units".
QFrame* dose_tile(const QString& title, QLabel** value, QLabel** units_label = nullptr) {
    // The tile has no parent until the caller adds it to a layout. Its value starts as a dash and
    // is replaced through the pointer handed back in value. Only the "Give this time" tile asks
    // for units_label as well, because set_give() hides the word "units" when that tile holds
    // words instead of a figure.
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("card"));
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(2);
    layout->addWidget(plain_label(
        title.toUpper(), QStringLiteral("font-size: 10px; font-weight: bold; color: " PALETTE_MUTED
                                        "; letter-spacing: 0.03em;")));
    *value = plain_label(QStringLiteral("\u2014"),
                         QStringLiteral("font-size: 22px; font-weight: bold;"));
    layout->addWidget(*value);
    QLabel* units = plain_label(QStringLiteral("units"),
                                QStringLiteral("font-size: 11px; color: " PALETTE_MUTED ";"));
    layout->addWidget(units);
    if (units_label)
        *units_label = units;
    return tile;
}

} // namespace

// The order matters: the widgets are made and given their starting values first, the input signals
// are connected next, then the remembered weight is put back, and reload() runs last because it
// touches nearly all of the widgets. The lambda for doses_changed also uses the list, so that
// signal must not be sent before the constructor is done.
InsulinDosesPage::InsulinDosesPage(QWidget* parent) : Page(parent) {
    connect(AppEvents::instance(), &AppEvents::doses_changed, this, [this] {
        dialogs::guarded(this, QStringLiteral("Couldn't read your records"), QString(),
                         [this] { refresh_logged(); });
    });
    auto page = widgets::scroll_page(this, true);
    QVBoxLayout* column = page.column;

    QPushButton* faq = nullptr;
    widgets::page_title_row(column, QStringLiteral("Insulin & doses"), &faq,
                            QStringLiteral("Frequently asked questions about insulin and doses"));
    connect_faq_button(faq, this, QStringLiteral("Insulin & doses"), INSULIN_FAQS);
    widgets::page_desc(column, QStringLiteral("This helps with the arithmetic and safe handling. "
                                              "It never decides or changes the dose your vet has "
                                              "set \u2014 that is always your vet's job."));

    m_help =
        new widgets::HelpCard(QStringLiteral("How this page works"), settings::insulin_help_hidden,
                              INTRO, widgets::steps_html(HELP_STEPS));
    column->addWidget(m_help);

    // The everyday dose.
    QVBoxLayout* body = nullptr;
    // Each call of card() points body at the new card's layout, so an addWidget() on body lands in
    // the card made last. Moving a block past one of these calls moves its widgets into another
    // card.
    QFrame* dose_card = widgets::card(QStringLiteral("The everyday dose (set by your vet)"), &body);
    m_dose_line = widgets::rich_label(QString(), QStringLiteral("pageDesc"));
    m_dose_line->setProperty("role", QStringLiteral("doseLine"));
    body->addWidget(m_dose_line);
    body->addWidget(widgets::field_hint(QStringLiteral(
        "This is the standing dose your vet decided. The app never changes it. You set it in My "
        "dog.")));
    m_basal_note = widgets::field_hint(BASAL_NOTE);
    m_basal_note->setProperty("role", QStringLiteral("basalNote"));
    m_basal_note->setStyleSheet(QStringLiteral("color: " PALETTE_BLUE ";"));
    // Hidden until reload() has read the profile, so that the note does not show for an insulin
    // that is not basal, or when the profile could not be read.
    m_basal_note->hide();
    body->addWidget(m_basal_note);
    column->addWidget(dose_card);

    // The part-meal helper.
    m_meal_card = widgets::card(
        QStringLiteral("Just this injection \u2014 if your dog ate only part of its meal"), &body);
    m_meal_card->setAccessibleName(QStringLiteral("Part-meal helper"));
    body->addWidget(widgets::field_hint(
        QStringLiteral("Use this only with a part-meal rule your vet has agreed with you.")));
    body->addWidget(widgets::field_hint(QStringLiteral("Weigh it instead of guessing (optional)")));
    // Both boxes count in grams up to 2000. A given weight of 0 is how the page knows that nothing
    // was weighed, so recalc_from_weights() then leaves the slider in charge.
    auto weight_box = [](const QString& name) {
        return widgets::number_box(name, {.hi = 2000, .suffix = QStringLiteral(" g")});
    };
    m_given = weight_box(QStringLiteral("foodGiven"));
    m_left = weight_box(QStringLiteral("foodLeft"));
    // One above the other, so that both fit a small window.
    QFormLayout* weights = widgets::form(body);
    weights->addRow(QStringLiteral("Food given"), m_given);
    weights->addRow(QStringLiteral("Food left"), m_left);
    m_weight_note = widgets::field_hint(QString());
    m_weight_note->setProperty("role", QStringLiteral("weightNote"));
    body->addWidget(m_weight_note);

    m_meal_label = new QLabel(QStringLiteral("How much did your dog eat? 100%"));
    m_meal_label->setObjectName(QStringLiteral("mealLabel"));
    m_meal_label->setTextFormat(Qt::PlainText);
    body->addWidget(m_meal_label);
    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setObjectName(QStringLiteral("mealSlider"));
    m_slider->setRange(0, 100);
    // Set before valueChanged is connected, so on_slider_changed() does not run while the tiles
    // and the chart it needs are still to be made.
    m_slider->setValue(100);
    m_slider->setAccessibleName(QStringLiteral("How much did your dog eat, in per cent"));
    body->addWidget(m_slider);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    tiles->addWidget(dose_tile(QStringLiteral("Usual dose"), &m_usual_value), 1);
    tiles->addWidget(dose_tile(QStringLiteral("Give this time"), &m_give_value, &m_give_units), 1);
    m_usual_value->setObjectName(QStringLiteral("usualValue"));
    m_give_value->setObjectName(QStringLiteral("giveValue"));
    body->addLayout(tiles);
    // Under the "Give this time" tile: the two halves match the tiles'.
    auto* log_row = new QHBoxLayout;
    log_row->setSpacing(10);
    log_row->addStretch(1);
    auto* log_this =
        widgets::button(QStringLiteral("Log this dose\u2026"), QStringLiteral("action"));
    connect(log_this, &QPushButton::clicked, this, &InsulinDosesPage::log_this_dose);
    auto* under_give = new QHBoxLayout;
    under_give->addStretch(1);
    under_give->addWidget(log_this);
    under_give->addStretch(1);
    log_row->addLayout(under_give, 1);
    body->addLayout(log_row);

    m_result = new QLabel;
    m_result->setObjectName(QStringLiteral("resultLine"));
    m_result->setTextFormat(Qt::PlainText);
    m_result->setWordWrap(true);
    body->addWidget(m_result);
    m_only_if = new QLabel;
    m_only_if->setObjectName(QStringLiteral("onlyIfVetSaid"));
    m_only_if->setTextFormat(Qt::PlainText);
    m_only_if->setWordWrap(true);
    m_only_if->setStyleSheet(QStringLiteral("font-size: 15px; color: " PALETTE_INK ";"));
    m_only_if->hide();
    body->addWidget(m_only_if);

    m_chart = new DoseCurveChart;
    m_chart->setObjectName(QStringLiteral("doseChart"));
    body->addWidget(m_chart);

    QLabel* safety = widgets::rich_label(SAFETY_NOTE, QStringLiteral("fieldHint"));
    body->addWidget(safety);
    column->addWidget(m_meal_card);

    QFrame* logged = widgets::card(QStringLiteral("Doses logged"), &body);
    body->addWidget(
        widgets::field_hint(QStringLiteral("The doses logged in the last 14 days, newest first.")));
    m_logged_list = new QListWidget;
    m_logged_list->setObjectName(QStringLiteral("dosesLogged"));
    m_logged_list->setAccessibleName(QStringLiteral("Doses logged"));
    m_logged_list->setMinimumHeight(120);
    body->addWidget(m_logged_list);
    m_logged_empty = new QLabel(QStringLiteral("No doses logged in the last 14 days."));
    m_logged_empty->setObjectName(QStringLiteral("pageDesc"));
    m_logged_empty->setTextFormat(Qt::PlainText);
    body->addWidget(m_logged_empty);
    auto* remove = widgets::button(QStringLiteral("Remove selected"), QStringLiteral("danger"));
    connect(remove, &QPushButton::clicked, this, &InsulinDosesPage::remove_selected);
    widgets::right_row(body, remove);
    column->addWidget(logged);

    m_reminders = new RemindersCard;
    column->addWidget(m_reminders);

    // Checking the reading before an injection.
    m_reading_card = widgets::card(QStringLiteral("Checking the reading before you inject"), &body);
    m_reading_card->setAccessibleName(QStringLiteral("Reading check"));
    body->addWidget(widgets::rich_label(READING_INTRO + reading_table() + READING_AFTER,
                                        QStringLiteral("pageDesc")));
    column->addWidget(m_reading_card);

    QFrame* handling = widgets::card(QStringLiteral("Handling your insulin safely"), &body);
    body->addWidget(widgets::rich_label(HANDLING, QStringLiteral("pageDesc")));
    column->addWidget(handling);

    QFrame* sources = widgets::card(QStringLiteral("Sources"), &body);
    QLabel* links = widgets::rich_label(sources_html(), QStringLiteral("fieldHint"));
    links->setProperty("role", QStringLiteral("sourceLinks"));
    links->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // QLabel emits linkActivated only while it is not opening links itself. With this set to true
    // the handler below would not run, and addresses would no longer go through
    // dialogs::open_url().
    links->setOpenExternalLinks(false);
    connect(links, &QLabel::linkActivated, this,
            [](const QString& link) { dialogs::open_url(QUrl(link)); });
    body->addWidget(links);
    column->addWidget(sources);

    widgets::finish_column(column);

    // All three inputs are connected only now, with every widget they reach in place. Both weight
    // boxes share one slot, which reads the two values afresh, so it makes no difference which of
    // them changed.
    connect(m_slider, &QSlider::valueChanged, this, &InsulinDosesPage::on_slider_changed);
    connect(m_given, &QDoubleSpinBox::valueChanged, this, &InsulinDosesPage::recalc_from_weights);
    connect(m_left, &QDoubleSpinBox::valueChanged, this, &InsulinDosesPage::recalc_from_weights);

    // The last food weight given comes back without recalculating anything:
    // the slider stays at 100 %.
    std::optional<double> last;
    // Two failures end the same way: settings that cannot be read throw, and stored text that is
    // not a number gives an empty result. Neither stops the page from opening.
    try {
        last = num::parse(settings::get(settings::insulin_last_food_given));
    } catch (...) {
        last.reset(); // an unreadable settings file leaves the box at 0
    }
    if (last) {
        // Without the blocker, a remembered 300 g would run recalc_from_weights() as if the owner
        // had typed it: with nothing left over it would show a note of 300 g eaten, save the
        // weight again and refresh the tiles before the dose is loaded.
        const QSignalBlocker block(m_given);
        m_given->setValue(*last);
    }

    // reload() throws when the profile cannot be read, after it has put the page into a state
    // without figures. guarded() takes the failure here, so the page is still created.
    dialogs::guarded(this, QStringLiteral("Couldn't read your records"), QString(),
                     [this] { reload(); });
}

// Reads the profile afresh and brings the whole page in line with it, keeping the slider and the
// weights as the owner left them. It can throw, so a caller needs something like
// dialogs::guarded() round it. When the profile fails, the steps further down are skipped: the
// choice of cards, the logged doses and the reminders.
void InsulinDosesPage::reload() {
    storage::DogProfile profile;
    try {
        profile = dog_details::load();
    } catch (...) {
        // Show no figure from a profile that could not be read; the main
        // window tells the owner why.
        m_dose = 0;
        m_dose_line->setText(QStringLiteral(
            "Your dog's profile couldn't be read just now, so the dose isn't shown."));
        // m_dose has to be 0 by now: refresh_meal() then shows dashes in both tiles, so no amount
        // from the earlier profile stays on screen beside the message.
        refresh_meal(m_slider->value());
        throw;
    }

    // A profile without a dose becomes 0, and the rest of the page tests for "greater than 0" to
    // tell whether there is a dose to work with.
    m_dose = profile.dose_units().value_or(0.0);
    if (m_dose > 0) {
        QString name = profile.name();
        if (name.isEmpty())
            name = QStringLiteral("Your dog");
        const QString syringe = syringe::name(profile.syringe());
        const QString frequency = profile.frequency();
        const QString am = profile.time_am_text();
        const QString pm = profile.time_pm_text();

        // Stored text escaped, and a long unbroken run made to wrap.
        auto shown = [](const QString& text) { return text::esc(widgets::breakable(text)); };
        // The sentence is built from optional parts, each bringing its own leading comma or word
        // so that a missing one leaves no gap. With no name or syringe, a dose of 5, "Twice daily"
        // and the times 07:00 and 19:00 it reads "Your dog's dose: 5 units, twice daily at 07:00
        // and 19:00." In shown(), breakable() runs before the escaping, so a break cannot land
        // inside an entity such as &amp;.
        QString line = QStringLiteral("<b>") + shown(name) + QStringLiteral("'s dose: ") +
                       text::esc(num::general(m_dose)) +
                       (m_dose == 1 ? QStringLiteral(" unit") : QStringLiteral(" units"));
        if (!syringe.isEmpty())
            line += QStringLiteral(" on a ") + shown(syringe) + QStringLiteral(" syringe");
        line += QStringLiteral("</b>");
        // Mid-sentence: "twice daily", not "Twice daily".
        if (!frequency.isEmpty())
            line += QStringLiteral(", ") + shown(frequency.left(1).toLower() + frequency.mid(1));
        QStringList times;
        if (!am.isEmpty())
            times << shown(am);
        // An evening time may still be stored when the dose is not given twice a day; it is shown
        // only if the profile says twice daily, so the line does not suggest a second injection.
        if (!pm.isEmpty() && profile.twice_daily())
            times << shown(pm);
        if (!times.isEmpty())
            line += QStringLiteral(" at ") + times.join(QStringLiteral(" and "));
        line += QLatin1Char('.');
        m_dose_line->setText(line);
    } else {
        m_dose_line->setText(QStringLiteral(
            "No dose set yet. Add your dog's dose in <b>My dog</b> and it will appear here."));
    }

    // The note and the two cards are opposites, decided together on every reload, so a change of
    // insulin in either direction is followed. The logged doses and the reminders stay for both
    // kinds.
    const bool basal = profile.basal();
    widgets::set_shown(m_basal_note, basal);
    widgets::set_shown(m_meal_card, !basal);
    widgets::set_shown(m_reading_card, !basal);

    // A reload must not bring an amount back while the weights still contradict each other.
    // refresh_meal() would calculate one from the slider, which may stand where a half-typed
    // weight left it.
    if (m_weights_contradict)
        show_no_amount();
    else
        refresh_meal(m_slider->value());
    refresh_logged();
    m_reminders->reload();
}

// Row i of the list widget always stands for m_logged[i], and remove_selected() depends on that,
// so the two are only filled together and in the same order. Both are emptied before the read: if
// it throws, no old row is left pointing at a dose that is no longer held.
void InsulinDosesPage::refresh_logged() {
    m_logged_list->clear();
    m_logged.clear();
    m_logged = dose_log::recent(dose_book::recent(appclock::today()), appclock::today());
    for (const dose_log::LoggedDose& dose : m_logged)
        m_logged_list->addItem(dose_log::list_text(dose));
    widgets::set_shown(m_logged_list, !m_logged.isEmpty());
    widgets::set_shown(m_logged_empty, m_logged.isEmpty());
}

void InsulinDosesPage::log_this_dose() {
    // The figure the tile shows; "—" (no dose set) leaves the box at 0, and
    // an empty bowl suggests nothing at all: the owner types what was given.
    std::optional<double> units = num::parse(m_give_value->text()).value_or(0.0);
    // The flag decides here, not the text. "Phone your vet" is no number, so value_or() would turn
    // it into a suggestion of 0, which is different from making none. The reduced amount in the
    // "Only if your vet has told you to" line is not offered either.
    if (m_bowl_empty)
        units.reset();
    // The list follows through doses_changed.
    LogDoseDialog::log_dose(this, units);
}

// Removes one logged dose after asking. Nothing is taken out of the list here: the store is
// changed first, and doses_changed then makes refresh_logged() read it again, so a failed removal
// leaves the row standing.
void InsulinDosesPage::remove_selected() {
    const int at = m_logged_list->currentRow();
    // The current row and the selected row are separate things in a list widget: a row can be
    // current without being highlighted, and then the owner has not visibly picked it. The range
    // checks come first, because currentItem() is null when there is no current row.
    if (at < 0 || at >= m_logged.size() || !m_logged_list->currentItem()->isSelected()) {
        dialogs::information(this, QStringLiteral("Pick one"),
                             QStringLiteral("Select a dose in the list first."));
        return;
    }
    // A copy, not a reference. Events are still handled while the question is open, and a refresh
    // in that time would rebuild m_logged; the dose removed is still the one named in the
    // question.
    const dose_log::LoggedDose dose = m_logged.at(at);
    if (!dialogs::question(this, QStringLiteral("Remove this dose?"),
                           QStringLiteral("Remove the dose logged on ") +
                               dose_log::list_text(dose) +
                               QStringLiteral("?\n\nOnly remove a dose that was logged by "
                                              "mistake."),
                           QStringLiteral("Remove dose"), QStringLiteral("Keep it")))
        return;
    if (!dialogs::guarded(this, QStringLiteral("Could not save"),
                          QStringLiteral("The dose has not been removed."),
                          [&] { dose_book::remove(dose); }))
        return;
    // Sent only after a successful removal. This page's own list is refreshed by it too, through
    // the connection made in the constructor.
    Q_EMIT AppEvents::instance()->doses_changed();
}

void InsulinDosesPage::show_no_amount() {
    // Weights that contradict each other (often one still being typed) give
    // no amount to inject: the slider may still stand where a half-typed
    // figure put it. The usual dose stands.
    m_usual_value->setText(m_dose > 0 ? num::general(m_dose) : QStringLiteral("\u2014"));
    set_give(QString(), QString());
    // Contradictory weights are not an empty bowl. With the flag cleared and a dash in the tile,
    // log_this_dose() opens its box at 0.
    m_bowl_empty = false;
    widgets::set_shown(m_only_if, false);
    m_result->clear();
}

void InsulinDosesPage::set_give(const QString& text, const QString& colour) {
    // A figure in units, or (an empty bowl) words in the tile's colour.
    const bool words = !colour.isEmpty();
    // There are three cases. Empty text and empty colour give a large dash; a figure with an empty
    // colour is shown large with "units" under it; words with a colour are shown smaller, without
    // "units". A colour is therefore what marks the text as words, and passing one with a figure
    // would hide its unit.
    m_give_value->setText(text.isEmpty() ? QStringLiteral("\u2014") : text);
    m_give_value->setStyleSheet(words ? QStringLiteral("font-size: 18px; font-weight: bold; "
                                                       "color: %1;")
                                            .arg(colour)
                                      : QStringLiteral("font-size: 22px; font-weight: bold;"));
    widgets::set_shown(m_give_units, !words);
}

// The one place that turns a share of the meal into an amount on screen. It takes a fraction of a
// per cent, since the weights give one, and it neither reads nor changes the slider, the weights
// or the contradiction flag; its callers keep those in step.
void InsulinDosesPage::refresh_meal(double meal_percent) {
    m_meal_label->setText(QStringLiteral("How much did your dog eat? ") + num::whole(meal_percent) +
                          QLatin1Char('%'));
    // Done before the test for a dose, so the chart follows the slider even when no dose has been
    // set.
    m_chart->set_meal(meal_percent);

    // Everything the empty-bowl case switches on is undone first, so each return below leaves a
    // consistent display and nothing remains from the previous position.
    m_bowl_empty = false;
    set_give(QString(), QString());
    widgets::set_shown(m_only_if, false);
    // Written as "not greater than" so that a value that is not a number also counts as no dose; a
    // plain "less than or equal to 0" would let it through.
    if (!(m_dose > 0)) {
        m_result->clear();
        m_usual_value->setText(QStringLiteral("\u2014"));
        return;
    }

    m_usual_value->setText(num::general(m_dose));
    // Ten per cent or less of the bowl eaten is an empty bowl: no figure to
    // give stands in large type, only the call to make.
    if (meal_percent <= EMPTY_BOWL_PERCENT) {
        // The limit itself belongs to the empty bowl. Of 400 g given, 360 g left is exactly 10 per
        // cent eaten and ends here; 355 g left is 11.25 per cent and gets a figure. The flag also
        // tells log_this_dose() to suggest nothing.
        m_bowl_empty = true;
        set_give(QStringLiteral("Phone your vet"), AMBER);
        m_result->setText(ZERO_MEAL);
        m_result->setStyleSheet(QStringLiteral("font-size: 16px; color: %1;").arg(AMBER));
        // The amount is worked out for 0 per cent and not for meal_percent, so the figure stays
        // the same over the whole range that counts as empty and agrees with the words "a third".
        m_only_if->setText(QStringLiteral("Only if your vet has told you to: ") +
                           num::general(dose_rule::amount(m_dose, 0)) +
                           QStringLiteral(" units (a third of the dose)."));
        widgets::set_shown(m_only_if, true);
        return;
    }
    set_give(num::general(dose_rule::amount(m_dose, meal_percent)), QString());

    QString text;
    QString colour = DARK;
    if (meal_percent >= 100) {
        text = QStringLiteral("That's the usual amount, no adjustment needed.");
    } else {
        // dose_frac() gives a share of the dose as a fraction, so 0.75 is shown as 75%. It is not
        // the share of the meal, which stands in the label above the slider.
        text = QStringLiteral("Roughly ") + num::whole(dose_rule::dose_frac(meal_percent) * 100.0) +
               QStringLiteral("% of the usual dose.");
    }
    m_result->setText(text);
    // Set on every pass, because the label keeps its last style: without this the amber of the
    // empty-bowl warning would stay on an ordinary result.
    m_result->setStyleSheet(QStringLiteral("font-size: 16px; color: %1;").arg(colour));
}

// Runs only when the owner moves the slider or when it is set without a blocker;
// recalc_from_weights() blocks it, since its own weights would otherwise be wiped here.
void InsulinDosesPage::on_slider_changed(int value) {
    // The slider and the weights are two ways in: moving the slider discards
    // the weights.
    {
        // With signals on, clearing a box would start recalc_from_weights() in the middle of this
        // method. Clearing the left-over weight while 300 g was still given, for example, would
        // count as everything eaten and throw the slider to 100. The inner scope ends the blocking
        // before the refresh, so the boxes respond again to typing.
        const QSignalBlocker block_given(m_given);
        const QSignalBlocker block_left(m_left);
        m_given->setValue(0);
        m_left->setValue(0);
    }
    m_weights_contradict = false;
    set_weight_note(QString(), GREY);
    refresh_meal(value);
}

// Runs for a change in either box and ends in one of three ways: no given weight leaves the slider
// in charge, more left than given withholds the amount, and a usable pair moves the slider and
// refreshes the meal. Each way also settles the note and the contradiction flag, which reload()
// reads later.
void InsulinDosesPage::recalc_from_weights() {
    const double given = m_given->value();
    const double left = m_left->value();
    // Saved before the two weights are compared, so a given weight is remembered whatever the
    // other box holds. Zero is not saved, so emptying the box keeps the last real weight for next
    // time.
    if (given > 0)
        remember_food_given(given);

    // This also protects the division further down from a given weight of 0. If there was no
    // contradiction, the slider and the amount simply stay where the last weights put them.
    if (!(given > 0)) {
        set_weight_note(QString(), GREY);
        // With the weights cleared the slider speaks again.
        if (m_weights_contradict) {
            m_weights_contradict = false;
            refresh_meal(m_slider->value());
        }
        return;
    }
    if (left > given) {
        set_weight_note(QStringLiteral("That's more left than was given \u2014 check the numbers."),
                        RED);
        // This happens in passing while a number is typed. With 100 g left and 300 being entered
        // as given, the steps 3 and 30 are both below 100 and show no amount; at 300 the flag is
        // cleared and the figure appears.
        m_weights_contradict = true;
        show_no_amount();
        return;
    }
    m_weights_contradict = false;
    // With 300 g given and 100 g left this is 200 / 300 * 100, about 66.7 per cent. The left-over
    // weight is no larger than the given one here, so the clamp only holds the result to the range
    // that the slider and the dose rule work in.
    double meal = (given - left) / given * 100.0;
    meal = std::clamp(meal, 0.0, 100.0);
    set_weight_note(num::general(given - left) + QStringLiteral("g eaten of ") +
                        num::general(given) + QStringLiteral("g given"),
                    GREY);
    {
        // Without the blocker, moving the slider would call on_slider_changed(), which sets both
        // weights to 0 while the owner is still typing them.
        const QSignalBlocker block(m_slider);
        m_slider->setValue(int(num::round_half_even(meal)));
    }
    // Passes the exact share, not the slider's whole number: 66.7 per cent in the example above,
    // while the slider stands at 67.
    refresh_meal(meal);
}

void InsulinDosesPage::remember_food_given(double grams) {
    // Runs on every keystroke, so a failing disk is reported once and then
    // left quiet until a save works again.
    try {
        settings::set(settings::insulin_last_food_given, num::general(grams));
        // A save that works ends the quiet period, so a later failure is reported again.
        m_food_save_failed = false;
    } catch (...) {
        if (m_food_save_failed)
            return;
        // Set before the warning opens. Events are handled while the dialog is up, and another
        // change to the weight could come back into this method; it then finds the flag and does
        // not open a second warning.
        m_food_save_failed = true;
        dialogs::warning(this, QStringLiteral("Couldn't save"),
                         QStringLiteral("The food weight couldn't be remembered for next "
                                        "time.\n\n") +
                             dialogs::describe(std::current_exception()));
    }
}

// Text and colour are always set together, so the red of a contradiction cannot carry over to the
// next ordinary note.
void InsulinDosesPage::set_weight_note(const QString& text, const QString& colour) {
    m_weight_note->setText(text);
    m_weight_note->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
}
