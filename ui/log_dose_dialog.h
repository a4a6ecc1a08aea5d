// "Log a dose": when the insulin was given, how much and by whom. Before it
// saves, it asks when another dose was logged too close to this one.
#pragma once

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
namespace widgets {
class EasySpin;
class EasyTime;
} // namespace widgets

class LogDoseDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogDoseDialog)
public:
    // The units box starts at `units` (0 to 60), or empty for the owner to
    // type when there is none to suggest; the time at now.
    explicit LogDoseDialog(std::optional<double> units, QWidget* parent = nullptr);

    // Opens the dialog modally; true when a dose was logged.
    static bool log_dose(QWidget* parent, std::optional<double> units);

private:
    void try_log();

    widgets::EasyTime* m_time = nullptr;
    widgets::EasySpin* m_units = nullptr;
    QComboBox* m_given_by = nullptr;
    QLineEdit* m_note = nullptr;
};
