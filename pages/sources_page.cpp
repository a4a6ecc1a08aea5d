/*
 * Lays out a title, a short description and one reader, all in the constructor, and fills the
 * reader once with the fixed sources text.
 */
#include "pages/sources_page.h"

#include "content/sources_content.h"
#include "ui/list_reader.h"
#include "ui/palette.h"

#include <QTextBrowser>
#include <QVBoxLayout>

SourcesPage::SourcesPage(QWidget* parent) : Page(parent) {
    auto* column = list_reader::page_column(this);
    list_reader::title_row(column, QStringLiteral("Sources"));
    list_reader::description(
        column, QStringLiteral("Every source the app's information is built on, in one place. "
                               "Each Learn and Support article also lists its own sources at its "
                               "foot."));
    m_reader = list_reader::reader();
    // The stretch of 1 gives the reader the height left over.
    column->addWidget(m_reader, 1);
    // The surrounding div sets the size, colour and line spacing for the whole text.
    list_reader::show(m_reader, QStringLiteral("<div style='font-size:15px; color:" PALETTE_BODY
                                               "; line-height:1.5;'>") +
                                    sources_content::SOURCES_HTML() + QStringLiteral("</div>"));
}
