/*
 * Turns a nutrition badge into a new label with its text and style; the label has no parent until
 * the caller places it.
 */
#include "pages/diet/diet_badges.h"

#include <QLabel>

namespace diet_badges {
QLabel* label(const nutrition::Badge& b) {
    auto* l = new QLabel(b.text);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(b.style());
    return l;
}
} // namespace diet_badges
