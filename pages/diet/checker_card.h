// The Diet page's "DMB fat & carb checker": a label's as-fed figures turned
// into the dry-matter fat and an estimated carbohydrate, each with its band.
#pragma once

#include <QFrame>

class QLabel;
namespace widgets {
class EasySpin;
} // namespace widgets

class CheckerCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckerCard)
public:
    explicit CheckerCard(QWidget* parent = nullptr);

private:
    void check();

    widgets::EasySpin* m_fat = nullptr;
    widgets::EasySpin* m_moist = nullptr;
    widgets::EasySpin* m_protein = nullptr;
    widgets::EasySpin* m_fibre = nullptr;
    QLabel* m_fat_line = nullptr;
    QLabel* m_carb_line = nullptr;
};
