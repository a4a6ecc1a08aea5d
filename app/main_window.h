// The one main window: header (logo, brand, next-dose chip, Emergency),
// sidebar of the ten sections, and the stack of pages.
#pragma once

#include "app/page_factory.h"
#include "models/shared_records.h"
#include "ui/dialogs.h"

#include <QHash>
#include <QList>
#include <QMainWindow>

class Page;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;
class Reminding;
class Tray;
class OutsideChanges;

class MainWindow final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)
public:
    explicit MainWindow(const PageFactory& factory = PageFactory::standard(),
                        QWidget* parent = nullptr);

    // The pages' widest: on a wider screen the room beyond stays empty.
    static constexpr int PAGE_MAX_WIDTH = 924;

    QListWidget* nav() const { return m_nav; }
    QStackedWidget* stack() const { return m_stack; }
    QTabWidget* myDogTabs() const;
    QLabel* chip() const { return m_chip; }
    // The page of a section (and tab) as it stands, or none before it is built.
    Page* page_at(int row, int tab = 0) const;
    Page* homePage() const;
    Page* dietPage() const;
    Page* profilePage() const;
    Page* weightPage() const;

    // Refreshes the chip and the Home page's dose card, and reminds of what
    // stands now.
    void refresh_chip();
    // The Log a dose dialog over the window (a reminder's "Log dose…").
    void log_dose_now();
    // Brought to the front (a reminder's "Open Tavimor").
    void come_forward();
    // The timer that reminds while the window is closed, brought up to date
    // with the dose times, the choice and this copy's place; the tray taken
    // up when that is the way of reminding here.
    void keep_timer_current();
    // Records changed by another computer (or by hand): the dose guard,
    // the header and the reminders follow, and the page on screen reads
    // them again unless it holds unsaved edits or a dialog is open.
    void show_outside_changes(const QStringList& file_names);
    // Syncthing's conflict copies merged into the records; what came of it
    // told now or once the window is up.
    void merge_shared_records(bool tell_now);
    void tell_merged();
    // Stays in the tray when the window is closed (asked once), reminding.
    void use_tray();
    bool in_tray() const { return m_tray != nullptr; }
    // Ends the program, tray and all.
    void quit_for_good();

    // The window is built with Home alone; each other page is built when
    // the owner first opens its section.
    bool page_built(int row) const;
    bool all_pages_built() const;
    // Builds the page of that sidebar row now, unless it exists already.
    void build_page(int row);
    // Builds every page not built yet, now.
    void build_all_pages();

Q_SIGNALS:
    // Every page exists (once each section has been opened, and again after
    // a restore).
    void pages_built();

protected:
    // Tab and Shift+Tab follow the order the controls are seen in.
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void navigate(int row);
    void tab_changed(int index);
    void open_emergency();
    void rebuild_all();
    void start_pages();
    QWidget* make_page(int row);
    // A page built under settings that have changed since is made afresh.
    void renew_if_stale(int row);
    QTabWidget* tabs_at(int row) const;

    QList<SectionSpec> m_sections;
    QLabel* m_chip = nullptr;
    QListWidget* m_nav = nullptr;
    QStackedWidget* m_stack = nullptr;
    QTimer* m_timer = nullptr;
    Reminding* m_reminding = nullptr;
    Tray* m_tray = nullptr;
    OutsideChanges* m_outside = nullptr;
    QTimer* m_outside_retry = nullptr; // while a dialog is open
    bool m_outside_pending = false;
    QList<shared_records::Merged> m_merge_told; // to tell once the window is up
    bool m_quitting = false;
    // Rows whose page exists (or is being built); the others hold an empty widget.
    QList<bool> m_built;
    // Each section's tab to show once it is built again after a restore.
    QList<int> m_tab_of_row;
    // What the page builds of one start-up (or restore) have told, so that one
    // unreadable file is told once however many pages read it.
    dialogs::OnceMemory m_told;
    QHash<QTabWidget*, int> m_tab_shown; // each section's tab on screen, to leave it first
};
