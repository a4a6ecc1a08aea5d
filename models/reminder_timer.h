// The reminders while Tavimor is closed: a per-user systemd timer
// (tavimor-reminders.timer) that runs `tavimor --remind` at each reminder's
// start, with its service (tavimor-reminders.service), both in the user's
// systemd folder ($XDG_CONFIG_HOME/systemd/user). Every call to systemctl
// is bounded. Where there is no systemd user session, an XDG autostart
// entry instead starts Tavimor hidden in the tray at login
// ($XDG_CONFIG_HOME/autostart/tavimor-reminders.desktop), to remind from
// there.
#pragma once

#include <QList>
#include <QString>
#include <QTime>

namespace reminder_timer {

inline const QString TIMER = QStringLiteral("tavimor-reminders.timer");
inline const QString SERVICE = QStringLiteral("tavimor-reminders.service");
inline const QString AUTOSTART = QStringLiteral("tavimor-reminders.desktop");

// How Tavimor reminds while closed, as set up on this computer.
enum class Way { None, Timer, Tray };
Way way();

// The folder the units live in.
QString unit_folder();

// Whether this computer runs a systemd manager for the user (systemctl
// --user answers).
bool has_user_session();

// The units' text: a wake at each time of day (wall clock, so a clock
// change moves nothing), and the program to run.
QString timer_text(const QList<QTime>& times);
QString service_text(const QString& program);

// Whether the timer's file is there.
bool installed();

// Writes both units for `times` and `program`, and enables and starts the
// timer. Throws StoreError with the reason; the units are removed again
// when systemd refused them.
void install(const QList<QTime>& times, const QString& program);

// Stops and disables the timer and removes both units; nothing when they
// aren't there. Throws StoreError when a unit can't be removed.
void remove();

// When the units are there and say other times or another program (the
// dose times changed, or the copy moved), writes them again. False when
// nothing needed changing. With no times left, the units are removed.
bool keep_current(const QList<QTime>& times, const QString& program);

// The autostart entry: the program started with --tray at login.
QString autostart_path();
QString autostart_text(const QString& program);

// Makes the way of reminding what the owner wants: when `wanted` and there
// is a time to wake at, the timer for `times` and `program`, or where there
// is no systemd user session and `tray_available`, the autostart entry;
// nothing otherwise. A way already set up is kept and brought up to date.
// Throws StoreError with the reason when neither way can be set up, and
// nothing is left half made.
void follow(bool wanted, const QList<QTime>& times, const QString& program,
            bool tray_available);

} // namespace reminder_timer
