/*
 * Builds the whole page once, in the constructor: a title row with an About button, a description
 * and a reader holding the sources. Only the About text is put together later, at each click.
 */
#include "pages/sources_page.h"

#include "content/sources_content.h"
#include "models/backups.h"
#include "ui/dialogs.h"
#include "ui/list_reader.h"
#include "ui/palette.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

SourcesPage::SourcesPage(QWidget* parent) : Page(parent) {
    auto* column = list_reader::page_column(this);
    // Set by title_row through its address, so the connect call must come after it.
    QPushButton* about = nullptr;
    list_reader::title_row(column, QStringLiteral("Sources"), &about,
                           QStringLiteral("The version, and where your records are kept"),
                           QStringLiteral("About Tavimor"));
    connect(about, &QPushButton::clicked, this, [this] {
        dialogs::guarded(this, QStringLiteral("About Tavimor"), QString(), [this] {
            // One arg call fills %1 and %2 in a single pass, so a folder path that itself contains
            // "%1" is shown unchanged.
            dialogs::information(
                this, QStringLiteral("About Tavimor"),
                QStringLiteral("Tavimor %1\n\nCare records for a dog with diabetes, and a report "
                               "for the vet. It never sets or changes the dose your vet "
                               "prescribed.\n\nYour records are kept on this computer, in %2. "
                               "To keep a copy elsewhere, make a backup on the Reports page.")
                    .arg(QCoreApplication::applicationVersion(), backups::records_folder()));
        });
    });
    list_reader::description(
        column, QStringLiteral("Every source the app's information is built on, in one place. "
                               "Each Learn and Support article also lists its own sources at its "
                               "foot."));
    m_reader = list_reader::reader();
    // The stretch of 1 lets the reader take the column's spare height.
    column->addWidget(m_reader, 1);
    // The sources go in as markup, unescaped, so they must already be HTML that can sit inside a
    // div.
    list_reader::show(m_reader, QStringLiteral("<div style='font-size:15px; color:" PALETTE_BODY
                                               "; line-height:1.5;'>") +
                                    sources_content::SOURCES_HTML() + QStringLiteral("</div>"));
}
