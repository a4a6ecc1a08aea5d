// The "Reminders" card on Insulin & doses: before each dose, when a dose
// isn't logged, and whether to remind while Tavimor is closed. It says
// plainly when reminders can't work here (no dose times, no notification
// service, no systemd user session).
#pragma once

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLabel;
class DesktopNotifications;

class RemindersCard final : public QFrame {
    Q_OBJECT
public:
    explicit RemindersCard(QWidget* parent = nullptr);

    // Shows the stored choice and what stands in its way. Throws
    // StoreError when the settings or the profile can't be read.
    void reload();

    // The program the timer runs: this copy.
    static QString program();

private:
    void before_chosen(int index);
    void missed_chosen(int index);
    void closed_toggled(bool on);
    void set_status();
    // Asks the desktop once whether it shows notifications.
    void ask_desktop();

    QComboBox* m_before = nullptr;
    QComboBox* m_missed = nullptr;
    QCheckBox* m_closed = nullptr;
    QLabel* m_status = nullptr;
    DesktopNotifications* m_notes = nullptr;
    enum class Desktop { Unknown, Asking, Shows, Cannot } m_desktop = Desktop::Unknown;
    bool m_has_times = false;
};
