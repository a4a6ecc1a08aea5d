/*
 * Builds a scrolling form with one 0 to 10 slider for each entry of QOL_ITEMS and turns the slider
 * values into a short coloured verdict. A moved slider calls refresh_summary, which reads all the
 * sliders again, rewrites the numbers beside them and passes the scores to the static summary.
 * That function works from the numbers alone and touches no widget. The constructor calls
 * refresh_summary itself once m_summary exists, because the connections only report later changes.
 */
#include "pages/qol_check.h"

#include "care/text.h"
#include "content/support_content.h"
#include "ui/palette.h"
#include "ui/widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

namespace {
const QString GOOD = QStringLiteral(PALETTE_GOOD);
const QString AMBER = QStringLiteral(PALETTE_WARN);
const QString SLATE = QStringLiteral(PALETTE_SLATE);
} // namespace

// Picks the verdict from the total and from how many scores are low, so one bad area can't hide
// behind a good total. The "out of 70" and the limits on the total are fixed numbers that fit
// seven scores; a longer or shorter list would still get a verdict, but a misleading one.
QolCheck::Summary QolCheck::summary(const QList<int>& scores) {
    int total = 0, low = 0, very_low = 0;
    for (int s : scores) {
        total += s;
        // The two counts overlap: a score of 2 raises both low and very_low, a score of 3 raises
        // low alone.
        if (s <= 3)
            ++low;
        if (s <= 2)
            ++very_low;
    }
    Summary out;
    const QString head = QStringLiteral("<b>%1 out of 70.</b> ").arg(total);
    // Both conditions must hold. Seven 7s give 49 with nothing low and pass; six 8s and a 3 give
    // 51 but fail, because one score is low.
    if (total >= 45 && low == 0) {
        out.colour = GOOD;
        out.text =
            head + QStringLiteral("Taken together, these answers paint a reasonably positive "
                                  "picture. Keep doing what you\u2019re doing, and keep "
                                  "watching.");
    } else if (total <= 28 || low >= 3) {
        // Either condition is enough. Seven 4s total exactly 28 with nothing low and land here; so
        // do three 3s and four 10s, although they total 49.
        out.colour = AMBER;
        out.text = head + QStringLiteral("Several areas look difficult at the moment. Please do "
                                         "talk this through with your vet \u2014 they can help you "
                                         "weigh things up, and there may be things that help.");
    } else {
        // What is left is the middle: seven 5s (35, nothing low), or the six 8s and a 3 from
        // above.
        out.colour = SLATE;
        out.text = head + QStringLiteral("Some areas look harder than others. It\u2019s worth "
                                         "keeping an eye on those, and mentioning them to your "
                                         "vet.");
    }
    // A score of 2 or less is also counted as low, so this sentence can't follow the positive
    // verdict. Six 10s and a 1 total 61, get the middle text and then this warning.
    if (very_low > 0)
        out.text += QStringLiteral(" Even one area being very low \u2014 pain especially \u2014 is "
                                   "worth a vet conversation on its own.");
    out.text += QStringLiteral("<br><br><i>This is only a reflection to help you and your vet "
                               "\u2014 it isn\u2019t a verdict.</i>");
    return out;
}

QolCheck::QolCheck(QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrollContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(2, 2, 14, 2);
    column->setSpacing(12);
    // The layout is already on the content widget here, as QScrollArea needs it to be before
    // setWidget.
    scroll->setWidget(content);
    // The page's own background shows through, as on the other scrolling
    // pages (setWidget turns filling on). A translucent content widget
    // would be drawn without anything beneath it and keep stale pixels.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);

    auto* intro = new QLabel(QStringLiteral(
        "A gentle way to take stock of how your dog is doing, based on the vet \u201cHHHHHMM\u201d "
        "quality-of-life scale. Rate each from 0 (poor) to 10 (good) \u2014 there are no right "
        "answers. It\u2019s a private reflection to help you notice things and to take to your "
        "vet. It is not saved, and it is not a verdict."));
    intro->setObjectName(QStringLiteral("pageDesc"));
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    column->addWidget(intro);

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("card"));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(18, 14, 18, 16);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(14);
    const auto& items = support_content::QOL_ITEMS();
    // Row i of the grid, m_sliders.at(i) and m_values.at(i) belong to the same item;
    // refresh_summary relies on the two lists staying in step.
    for (int i = 0; i < items.size(); ++i) {
        auto* label = new QLabel(
            QStringLiteral("<b>%1</b><br><span style='color:" PALETTE_MUTED "'>%2</span>")
                .arg(text::esc(items.at(i).name), text::esc(items.at(i).question)));
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setMinimumWidth(250);
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setObjectName(QStringLiteral("qolSlider"));
        slider->setRange(0, 10);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        // Set before the connect below: refresh_summary writes to m_summary, which is still null
        // while the rows are being built.
        slider->setValue(7);
        slider->setMinimumWidth(170);
        auto* value = new QLabel(QStringLiteral("7"));
        value->setObjectName(QStringLiteral("qolValue"));
        value->setMinimumWidth(18);
        grid->addWidget(label, i, 0);
        grid->addWidget(slider, i, 1);
        grid->addWidget(value, i, 2);
        m_sliders.append(slider);
        m_values.append(value);
        connect(slider, &QSlider::valueChanged, this, &QolCheck::refresh_summary);
    }
    column->addWidget(card);

    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("qolSummary"));
    m_summary->setTextFormat(Qt::RichText);
    m_summary->setWordWrap(true);
    column->addWidget(m_summary);

    auto* attribution = new QLabel(QStringLiteral(
        "Based on the HHHHHMM Scale \u2014 Hurt, Hunger, Hydration, Hygiene, Happiness, Mobility, "
        "More good days than bad \u2014 by Dr Alice Villalobos."));
    attribution->setObjectName(QStringLiteral("fieldHint"));
    attribution->setTextFormat(Qt::PlainText);
    attribution->setWordWrap(true);
    column->addWidget(attribution);
    column->addStretch(1);

    refresh_summary();
}

// Reads all the sliders rather than just the one that moved, since the verdict depends on the
// total and the counts together.
void QolCheck::refresh_summary() {
    QList<int> scores;
    for (int i = 0; i < m_sliders.size(); ++i) {
        const int v = m_sliders.at(i)->value();
        m_values.at(i)->setText(QString::number(v));
        scores.append(v);
    }
    const Summary s = summary(scores);
    m_summary->setStyleSheet(QStringLiteral("color:%1; font-size:15px;").arg(s.colour));
    m_summary->setText(s.text);
}
