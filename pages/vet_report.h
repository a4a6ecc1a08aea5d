// The vet report: the owner's records composed as one rich-text document
// (the dog's details, the weight chart, the saved diet, one glucose curve,
// recent daily records and spot readings) and printed to an A4 PDF. The
// records are read once (models/report_content.h); the pieces lay them out.
#pragma once

#include "care/curve_day.h"
#include "care/glucose.h"
#include "models/report_content.h"
#include "store/profile.h"
#include "store/records.h"
#include "store/store_error.h"
#include "ui/glucose_curve_chart.h"
#include "ui/weight_chart.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class QTextDocument;

namespace vet_report {

using report_content::Content;

// Layout size of the two charts, in document pixels (one 96-dpi pixel on
// paper). The images are rendered at CHART_PIXEL_RATIO times that, so that
// print and zoom stay sharp.
inline constexpr int CHART_WIDTH = 700;
inline constexpr int WEIGHT_HEIGHT = 230;
inline constexpr int CURVE_HEIGHT = 300;
inline constexpr qreal CHART_PIXEL_RATIO = 3;

// What the weight chart draws: every weigh-in with a valid ISO date, oldest
// first, labelled "5 Mar" ("5 Mar 2024" when they cover a year or more),
// always in kg; the ideal when above 0.
struct WeightData {
    WeightChart::Points points;
    std::optional<double> ideal;
    QList<QDate> dates; // one per point
};
WeightData weight_data(const Content& content);
// The chart drawn off-screen; a null image when there is no weigh-in.
QImage weight_image(const Content& content);

// The chosen curve day in the screen's glucose unit, stored order, with the
// report's nadir sentence.
struct CurveData {
    curve_day::CurveDay day;
    QString nadir; // "Nadir (lowest): 5.2 mmol/L at 15:00."; empty with no point
};
CurveData curve_data(const Content& content, const QString& curve_date);

struct CurveImage {
    QImage image; // null when the curve has no drawable reading
    QString nadir;
};
// The chosen curve day, never smoothed, with its nadir sentence.
CurveImage curve_image(const Content& content, const QString& curve_date);

// "Insulin given (last 14 days)": the doses logged in the 14 days up to
// `now`, newest first, and how many dose times since the first logged dose
// have none; empty when nothing was logged in those days.
QString insulin_given_block(const storage::DogProfile& profile,
                            const QList<storage::DoseGiven>& doses, const QDateTime& now);

// `image_width` is the width the charts are shown at in the document.
QString html(const Content& content, const QString& name, bool has_weight, bool has_curve,
             const QString& curve_date, const QString& nadir, int image_width = CHART_WIDTH);

// Reads the records, builds the images and the document and writes the PDF
// through the safe write, so a path that cannot be written raises StoreError
// with the reason and an earlier file there stays as it was.
void write_pdf(const QString& path, const QString& curve_date);

// The PDF path every printed document takes: an A4 portrait page with
// `margin_mm` on every side, one document pixel one 96-dpi pixel on paper,
// words too long for a line broken anywhere. `compose` fills the document
// once its page size is set; the PDF is printed into memory and then put on
// disk through the safe write, so a failure raises StoreError with the
// reason and an earlier file there stays as it was.
void print_pdf(const QString& path, const QString& title, qreal margin_mm,
               const std::function<void(QTextDocument&)>& compose);

// A heading left at the foot of a page apart from what follows it (or from
// the chart below it) starts the next page instead; so does the rule above
// a closing line that would not fit whole under it.
void keep_headings_with_content(QTextDocument& doc);

// Opens a finished PDF in the desktop's viewer without waiting; false when
// the desktop has none to open it with.
bool open_file(const QString& path);

} // namespace vet_report
