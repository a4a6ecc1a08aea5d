// The FAQ pop-up that six pages open from their "FAQs" button.
#pragma once

#include "content/faq_content.h"

#include <QDialog>

class QPushButton;

class FaqDialog final : public QDialog {
    Q_OBJECT
public:
    FaqDialog(const QString& title, const FaqSet& faqs, QWidget* parent,
              const QString& footer = QString());

    static QString build_html(const QString& title, const FaqSet& faqs,
                              const QString& footer = QString());
    // "&", "<", ">" made safe, then line breaks as <br>.
    static QString esc(const QString& text);
    // One question-and-answer block, shared with the FAQs page.
    static QString entry_block(const FaqEntry& entry);
};

// Connects a page's "FAQs" button to a fresh modal pop-up on every click.
void connect_faq_button(QPushButton* button, QWidget* page, const QString& title,
                        const FaqSet& faqs, const QString& footer = QString());
