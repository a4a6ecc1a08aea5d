// Application-wide set-up shared by the program and its tests.
#pragma once

#include <QApplication>
#include <functional>
#include <optional>
#include <thread>

// The application object. Its notify() is the last net for an exception
// thrown by an event handler: it is shown to the owner as a warning rather
// than allowed into Qt's event loop. Pages catch their own failures first.
class TavimorApplication final : public QApplication {
    Q_OBJECT
public:
    TavimorApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// English dates and "." decimals whatever the system's language, the icon,
// the font, the style sheet, the wheel guard and drop-down lists made on
// first opening.
void setup_application(QApplication& app);

// The command line before any window: `--help` and `--version` print, and
// `--remind` shows the reminders that stand (remind_run.h); each gives the
// exit status to end with. Anything else (Qt's own options and
// `--log-dose` too) gives nothing and the program starts. Needs no display.
std::optional<int> answer_command_line(int argc, char** argv);

// An installed copy's start with no records of its own while the portable
// copy in `earlier_program_folder` (~/Tavimor) has some: asks once whether
// to copy them, and copies them as a restore does when told to. The
// earlier folder is only read. A failed copy is told with its reason.
void offer_earlier_records(const QString& earlier_program_folder);

class MainWindow;

// The program's life after set-up: takes the data folder's lock, builds and
// shows the main window and runs the event loop. When another running copy
// holds the folder, tells the owner and returns 0 without touching the
// folder (no recovery, no clean-up, no write). `with_window`, when given,
// sees the window once it is built and before it shows (the start-up
// benchmark listens there for every page being built).
int run_program(QApplication& app, const std::function<void(MainWindow&)>& with_window = {});

namespace storage {
class Store;
}

// The same with the program's store, whose lock was begun before the
// application object was made (Store::begin_taking_lock); the store holds
// it until it goes.
int run_program(QApplication& app, storage::Store& store,
                const std::function<void(MainWindow&)>& with_window = {});

// The whole start, as main makes it: the store's lock begun, Home's reads,
// the font configuration and the session bus started beside Qt's start,
// then set-up and run_program (given `with_window`). The program and the
// start-up benchmark both start this way.
int start_program(int& argc, char** argv, const std::function<void(MainWindow&)>& with_window = {});

// What Home shows, read on threads of their own while Qt connects to the
// display and loads the look, when the store's lock was taken early: Home's
// build then finds it kept. The readings are read beside the other records,
// once the first read has run the folder's start-up recovery. finish() (or
// going) waits for both threads; only they use the store until then, so
// finish() comes before run_program.
class EarlyReads {
public:
    explicit EarlyReads(storage::Store& store);
    ~EarlyReads();
    EarlyReads(const EarlyReads&) = delete;
    EarlyReads& operator=(const EarlyReads&) = delete;
    void finish();

private:
    std::thread m_thread;
    std::thread m_readings; // started and joined by m_thread
};

// Work the main thread would otherwise wait for, started on a thread of its
// own beside Qt's start: in main, the desktop's font configuration
// (fonts::prepare) from the top, while Qt connects to the display, and
// connect_session_bus once the application object exists. finish() (or
// going) waits for it. Where no thread is to be had, nothing is started and
// the work is left to the first that needs it.
class EarlyWork {
public:
    explicit EarlyWork(void (*work)());
    ~EarlyWork();
    EarlyWork(const EarlyWork&) = delete;
    EarlyWork& operator=(const EarlyWork&) = delete;
    void finish();

private:
    std::thread m_thread;
};

// Connects the session bus, which Qt keeps for the program's life and hands
// to every thread that asks (one that asks while it is being connected waits
// for it). The first widget given a name for screen readers waits for that
// connection, and where no bus is running for the attempt to start one; so
// do the desktop's notifications. Run as EarlyWork after the application
// object is made, and finished before it goes.
void connect_session_bus();
