// The Reports section: the vet report card (pick a curve, make the PDF) and
// the backup card (save the data folder to a ZIP, restore from one).
#pragma once

#include "ui/page.h"

class QComboBox;
class QPushButton;

class ReportsPage final : public Page {
    Q_OBJECT
public:
    explicit ReportsPage(QWidget* parent = nullptr);

    bool has_reload() const override { return true; }
    // Refills the curve choice, newest first, and selects the newest.
    void reload() override;

private:
    void create_report();
    void save_backup();
    void restore_backup();

    QComboBox* m_curve = nullptr;
};
