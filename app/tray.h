// Tavimor in the desktop's tray, where it keeps reminding while its window
// is closed (started hidden at login with --tray where the computer has no
// systemd user session). The icon's menu opens the window, logs a dose or
// quits; a click on the icon opens the window.
#pragma once

#include <QObject>

class QMenu;
class QSystemTrayIcon;

class Tray final : public QObject {
    Q_OBJECT
public:
    explicit Tray(QObject* parent = nullptr);
    ~Tray() override;
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;

    // Whether the desktop shows a tray at all.
    static bool available();

signals:
    void open_asked();
    void log_dose_asked();
    void quit_asked();

private:
    QMenu* m_menu;
    QSystemTrayIcon* m_icon;
};
