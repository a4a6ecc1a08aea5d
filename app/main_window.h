// The one main window: header (logo, brand, next-dose chip, Emergency),
// sidebar of the ten sections, and the stack of pages.
#pragma once

#include "app/page_factory.h"

#include <QMainWindow>

class Page;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;

class MainWindow final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)
public:
    explicit MainWindow(PageFactory factory = PageFactory::standard(), QWidget* parent = nullptr);

    QListWidget* nav() const { return m_nav; }
    QStackedWidget* stack() const { return m_stack; }
    QTabWidget* myDogTabs() const { return m_sub; }
    QLabel* chip() const { return m_chip; }
    Page* homePage() const { return m_home; }
    Page* dietPage() const { return m_diet; }
    Page* profilePage() const { return m_profile; }
    Page* weightPage() const { return m_weight; }

    // Refreshes the chip and the Home page's dose card.
    void refresh_chip();

protected:
    // Tab and Shift+Tab follow the order the controls are seen in.
    bool focusNextPrevChild(bool next) override;

private:
    void navigate(int row);
    void tab_changed(int index);
    void open_emergency();
    void rebuild_all();
    void build_pages();
    Page* replace_in_stack(int index, Page* fresh);
    QWidget* tab_holder() const;

    PageFactory m_factory;
    QLabel* m_chip = nullptr;
    QListWidget* m_nav = nullptr;
    QStackedWidget* m_stack = nullptr;
    QTabWidget* m_sub = nullptr;
    QTimer* m_timer = nullptr;
    Page* m_home = nullptr;
    Page* m_profile = nullptr;
    Page* m_weight = nullptr;
    Page* m_diet = nullptr;
};
