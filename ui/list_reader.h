// The list-and-reader layout shared by the FAQs, Learn and Support pages:
// a topic list on the left and a reading pane on the right whose links open
// in the system's browser while the pane itself never navigates.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QHBoxLayout;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QVBoxLayout;
class QWidget;

namespace list_reader {

// (link text, web address)
using Links = QList<QPair<QString, QString>>;

// The page's outer column: margins 18, 16, 18, 16, spacing 10.
QVBoxLayout* page_column(QWidget* page);

// The title label; with `faq_button` given, a stretch and a button
// (object name "action", "FAQs" unless `button_text` says otherwise) follow
// it on the same row.
void title_row(QVBoxLayout* column, const QString& title, QPushButton** faq_button = nullptr,
               const QString& faq_tooltip = QString(),
               const QString& button_text = QStringLiteral("FAQs"));
void description(QVBoxLayout* column, const QString& text);

// The topic list: fixed width 260, word wrap, no eliding, one item per
// title with a size hint of 232 × 56.
QListWidget* topic_list(const QStringList& titles);

// A reading pane (object name "reader") whose link clicks go to the
// system's browser.
QTextBrowser* reader();

// The row (spacing 14) that takes all spare height: the list, then `right`
// with stretch 1.
QHBoxLayout* body_row(QVBoxLayout* column, QListWidget* list, QWidget* right);

// The reader document: the frame, the title as a level-2 heading, the body
// as given and, when there are links, a level-3 `links_heading` over a list.
QString document(const QString& title, const QString& body, const QString& links_heading = {},
                 const Links& links = {});

// Replaces the pane's content and puts it back at the top.
void show(QTextBrowser* reader, const QString& html);

} // namespace list_reader
