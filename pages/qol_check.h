// The quality-of-life check: seven sliders and a gentle summary. Nothing
// here is saved; the scores last only while the program runs.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QSlider;

class QolCheck final : public QWidget {
    Q_OBJECT
public:
    explicit QolCheck(QWidget* parent = nullptr);

    struct Summary {
        QString text;   // rich text
        QString colour; // PALETTE_GOOD, PALETTE_WARN or PALETTE_SLATE
    };
    // The verdict for seven scores of 0–10, in the order of QOL_ITEMS.
    static Summary summary(const QList<int>& scores);

    QList<QSlider*> sliders() const { return m_sliders; }
    QLabel* summary_label() const { return m_summary; }

private:
    void refresh_summary();

    QList<QSlider*> m_sliders;
    QList<QLabel*> m_values;
    QLabel* m_summary = nullptr;
};
