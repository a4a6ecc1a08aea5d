// Program-wide notices that no page sends to another page directly.
#pragma once

#include <QObject>

class AppEvents final : public QObject {
    Q_OBJECT
public:
    static AppEvents* instance();

Q_SIGNALS:
    // Every data file was replaced at once (a restore): the main window
    // rebuilds every page from the new data, as a restart would.
    void data_replaced();
    // The profile form wrote the Profile: the header chip and the Home dose
    // card show the new dose times at once instead of at the next tick.
    void profile_saved();
    // A dose was logged or removed: Home's insulin card, the list of logged
    // doses and the curve summary (which counts from a logged dose) follow.
    void doses_changed();
    // A page asks for the emergency card (a hypo reading was just saved):
    // the main window opens it, as its Emergency button does.
    void emergency_requested();
    // The owner changed the reminders (the Insulin page's card): the main
    // window reminds by the new choice from now on.
    void reminders_changed();
    // A reminder's "Log dose…": the Log a dose dialog, over the window.
    void log_dose_requested();
};
