#include "app/main_window.h"

#include "app/dog_app.h"
#include "app/reminding.h"
#include "app/tray.h"
#include "care/dosing.h"
#include "models/dog_details.h"
#include "models/dose_reminders.h"
#include "models/outside_changes.h"
#include "models/reminder_timer.h"
#include "models/shared_records.h"
#include "pages/emergency.h"
#include "store/settings.h"
#include "store/storage.h"
#include "ui/accessibility.h"
#include "ui/app_events.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/log_dose_dialog.h"
#include "ui/page.h"
#include "ui/palette.h"
#include "ui/text_fit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

// Runs a page's reload without letting a failure escape into the event loop.
void safe_reload(Page* page) {
    if (!page || !page->has_reload())
        return;
    dialogs::guarded(page, QStringLiteral("Couldn't read your records"), QString(),
                     [page] { page->reload(); });
}

// The header logo, drawn from the full-size icon at the screen's pixel
// density each time, so it stays sharp on a high-density screen or after the
// window moves to another one. At one pixel a point it is drawn from a copy
// already at its 40 px size (scripts/make_logo.sh scales it with the same
// call), so the first frame doesn't wait for the large icon to be decoded.
class Logo final : public QLabel {
public:
    Logo() {
        setObjectName(QStringLiteral("logo"));
        setFixedSize(40, 40);
        setAccessibleName(QStringLiteral("Tavimor logo"));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        QPainter p(this);
        // The density of what is painted on: the screen's backing store, or
        // the image a caller renders the header into.
        const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
        const qreal dpr = target ? target->devicePixelRatioF() : devicePixelRatioF();
        if (m_scaled.isNull() || !qFuzzyCompare(m_scaled.devicePixelRatio(), dpr)) {
            const QSize device = (QSizeF(size()) * dpr).toSize();
            const QImage small = device == LOGO_SIZE ? logo_image() : QImage();
            if (!small.isNull()) {
                m_scaled = QPixmap::fromImage(small);
            } else {
                if (m_source.isNull())
                    m_source = QImage(APP_ICON);
                if (m_source.isNull())
                    return;
                m_scaled = QPixmap::fromImage(
                    m_source.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            }
            m_scaled.setDevicePixelRatio(dpr);
        }
        const QSizeF shown = m_scaled.deviceIndependentSize();
        p.drawPixmap(QPointF((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0),
                     m_scaled);
    }

private:
    QImage m_source; // the full-size icon, read on the first drawing that needs it
    QPixmap m_scaled;
};
} // namespace

MainWindow::MainWindow(const PageFactory& factory, QWidget* parent)
    : QMainWindow(parent), m_sections(section_table(factory)) {
    setWindowTitle(QStringLiteral("Tavimor"));
    // The window takes the application's icon, given once it is drawn
    // (setup_application).
    resize(1180, 760);

    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    // The style sheet is the application's (setup_application), so dialogs
    // and message boxes have it too; set again here, every widget of the
    // window would be matched against each rule twice.
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("header"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(58);
    auto* hl = new QHBoxLayout(header);
    hl->setContentsMargins(18, 9, 18, 9);
    hl->setSpacing(10);
    hl->addWidget(new Logo);
    auto* brand_box = new QVBoxLayout;
    brand_box->setContentsMargins(2, 0, 0, 0);
    brand_box->setSpacing(0);
    brand_box->addStretch(1);
    auto* brand = new widgets::MeasuredLabel(QStringLiteral("Tavimor"));
    brand->setObjectName(QStringLiteral("brandTitle"));
    brand_box->addWidget(brand);
    brand_box->addStretch(1);
    hl->addLayout(brand_box);
    hl->addStretch(1);
    m_chip = new widgets::MeasuredLabel(QStringLiteral("Next dose \u2014"));
    m_chip->setObjectName(QStringLiteral("chip"));
    m_chip->setTextFormat(Qt::PlainText);
    // "Set dose times in My dog" is a link there.
    connect(m_chip, &QLabel::linkActivated, this, [this] {
        m_nav->setCurrentRow(MY_DOG);
        if (QTabWidget* tabs = tabs_at(MY_DOG))
            tabs->setCurrentIndex(0); // Profile
    });
    hl->addWidget(m_chip);
    auto* emergency = new QPushButton(QStringLiteral("Emergency"));
    emergency->setObjectName(QStringLiteral("emergency"));
    emergency->setAccessibleName(QStringLiteral("Emergency"));
    emergency->setAccessibleDescription(
        QStringLiteral("Opens the emergency card: what to do if your dog's blood sugar is low"));
    connect(emergency, &QPushButton::clicked, this, &MainWindow::open_emergency);
    connect(AppEvents::instance(), &AppEvents::emergency_requested, this,
            &MainWindow::open_emergency);
    hl->addWidget(emergency);
    column->addWidget(header);

    // Body: the sidebar at the window's left edge, then the pages, at most
    // 924 wide so that lines stay readable on a wide screen; any room left
    // over stays empty at the right.
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_nav = new QListWidget;
    m_nav->setObjectName(QStringLiteral("nav"));
    m_nav->setFixedWidth(196);
    for (const SectionSpec& s : m_sections)
        m_nav->addItem(s.title);
    // Polish before the first selection lays the rows out, so that the row
    // heights include the style sheet's padding.
    m_nav->ensurePolished();
    body->addWidget(m_nav);
    m_stack = new QStackedWidget;
    m_stack->setMaximumWidth(PAGE_MAX_WIDTH);
    body->addWidget(m_stack, 1);
    m_built = QList<bool>(m_sections.size(), false);
    m_tab_of_row = QList<int>(m_sections.size(), 0);
    body->addStretch(0);
    column->addLayout(body, 1);

    // What another computer changed at the same moment is put together
    // before any page reads it; the owner is told once the window is up.
    merge_shared_records(false);
    {
        // Home's build and its first reload tell an unreadable file once.
        const dialogs::OnceScope once(m_told);
        start_pages();

        connect(m_nav, &QListWidget::currentRowChanged, this, &MainWindow::navigate);
        connect(AppEvents::instance(), &AppEvents::data_replaced, this, &MainWindow::rebuild_all,
                Qt::QueuedConnection);
        connect(AppEvents::instance(), &AppEvents::profile_saved, this, &MainWindow::refresh_chip);
        m_reminding = new Reminding(QGuiApplication::desktopFileName(), this);
        connect(m_reminding, &Reminding::standing_changed, this, [this](bool standing) {
            // Amber from the reminder's time until the dose is logged.
            m_chip->setProperty("reminding", standing);
            m_chip->style()->unpolish(m_chip);
            m_chip->style()->polish(m_chip);
        });
        connect(m_reminding, &Reminding::log_dose_asked, this, &MainWindow::log_dose_now);
        connect(m_reminding, &Reminding::open_asked, this, &MainWindow::come_forward);
        connect(AppEvents::instance(), &AppEvents::doses_changed, m_reminding, &Reminding::check);
        connect(AppEvents::instance(), &AppEvents::reminders_changed, m_reminding,
                &Reminding::check);
        // The timer that reminds with the window closed follows the dose
        // times and the choice; so does its program, should this copy move.
        connect(AppEvents::instance(), &AppEvents::reminders_changed, this,
                &MainWindow::keep_timer_current);
        connect(AppEvents::instance(), &AppEvents::profile_saved, this,
                &MainWindow::keep_timer_current);
        keep_timer_current();
        // A record changed by another computer sharing the folder shows up.
        m_outside = new OutsideChanges(this);
        connect(m_outside, &OutsideChanges::changed, this, &MainWindow::show_outside_changes);
        connect(m_outside, &OutsideChanges::copies_appeared, this,
                [this] { merge_shared_records(true); });
        m_outside_retry = new QTimer(this);
        m_outside_retry->setSingleShot(true);
        m_outside_retry->setInterval(1000);
        connect(m_outside_retry, &QTimer::timeout, this, [this] { show_outside_changes({}); });
        connect(AppEvents::instance(), &AppEvents::log_dose_requested, this,
                &MainWindow::log_dose_now);
        m_nav->setCurrentRow(0);
        refresh_chip();
    }

    // Keyboard and screen-reader use: Tab in reading order (focusNextPrevChild),
    // Return presses a focused button, every input named by its label, and
    // the usual shortcut to close the window. Owners start in the sidebar.
    qApp->installEventFilter(new keyboard::ButtonKeys(this));
    qApp->installEventFilter(new a11y::Namer(this));
    a11y::name_all(this);
    auto* quit = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Q")), this);
    quit->setContext(Qt::WindowShortcut);
    connect(quit, &QShortcut::activated, this, &QWidget::close);
    m_nav->setFocus(Qt::OtherFocusReason);

    m_timer = new QTimer(this);
    m_timer->setInterval(60000);
    connect(m_timer, &QTimer::timeout, this, &MainWindow::refresh_chip);
    m_timer->start();
}

void MainWindow::start_pages() {
    // An empty widget holds each section's place in the stack until its page
    // is built, so that a page's index stays its sidebar row.
    m_told.forget();
    m_built.fill(false);
    for (qsizetype row = 0; row < m_built.size(); ++row)
        m_stack->addWidget(new QWidget(m_stack));
    build_page(HOME);
}

bool MainWindow::page_built(int row) const {
    return row >= 0 && row < m_built.size() && m_built.at(row);
}

bool MainWindow::all_pages_built() const {
    return !m_built.contains(false);
}

void MainWindow::build_page(int row) {
    if (row < 0 || row >= m_built.size() || m_built.at(row))
        return;
    // Marked first: a page whose build tells of an unreadable file runs the
    // box's event loop, and nothing in it may start this page again.
    m_built[row] = true;
    {
        // One unreadable file is told once, not once for every page built.
        const dialogs::OnceScope once(m_told);
        QWidget* page = make_page(row);
        QWidget* placeholder = m_stack->widget(row);
        m_stack->removeWidget(placeholder);
        m_stack->insertWidget(row, page);
        delete placeholder;
        a11y::name_all(page);
    }
    if (all_pages_built())
        Q_EMIT pages_built();
}

void MainWindow::build_all_pages() {
    for (int row = 0; row < m_built.size(); ++row)
        build_page(row);
}

QWidget* MainWindow::make_page(int row) {
    // Each page is built straight into the widget that holds it (see
    // PageFactory): moving a finished page in would restyle every widget on it.
    const QList<SectionTab>& tabs = m_sections.at(row).tabs;
    if (tabs.size() == 1)
        return tabs.first().make(m_stack);
    auto* sub = new QTabWidget(m_stack);
    sub->setObjectName(QStringLiteral("sub"));
    // The tab widget keeps its pages in a stack of its own; a page built
    // anywhere else is moved there when it is added.
    QWidget* holder = sub->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!holder)
        holder = sub;
    for (const SectionTab& tab : tabs)
        sub->addTab(tab.make(holder), tab.title);
    sub->setCurrentIndex(m_tab_of_row.at(row));
    connect(sub, &QTabWidget::currentChanged, this, &MainWindow::tab_changed);
    return sub;
}

QTabWidget* MainWindow::tabs_at(int row) const {
    return page_built(row) && m_sections.at(row).tabs.size() > 1
               ? qobject_cast<QTabWidget*>(m_stack->widget(row))
               : nullptr;
}

QTabWidget* MainWindow::myDogTabs() const {
    return tabs_at(MY_DOG);
}

Page* MainWindow::page_at(int row, int tab) const {
    if (!page_built(row))
        return nullptr;
    if (QTabWidget* sub = tabs_at(row))
        return qobject_cast<Page*>(sub->widget(tab));
    return tab == 0 ? qobject_cast<Page*>(m_stack->widget(row)) : nullptr;
}

Page* MainWindow::homePage() const {
    return page_at(HOME);
}
Page* MainWindow::dietPage() const {
    return page_at(DIET);
}
Page* MainWindow::profilePage() const {
    return page_at(MY_DOG, 0);
}
Page* MainWindow::weightPage() const {
    return page_at(MY_DOG, 1);
}

void MainWindow::renew_if_stale(int row) {
    if (QTabWidget* sub = tabs_at(row)) {
        const int index = sub->currentIndex();
        auto* page = qobject_cast<Page*>(sub->widget(index));
        if (!page || !page->stale())
            return;
        QWidget* holder = sub->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
        Page* fresh = m_sections.at(row).tabs.at(index).make(holder ? holder : sub);
        {
            const QSignalBlocker block(sub);
            sub->removeTab(index);
            sub->insertTab(index, fresh, m_sections.at(row).tabs.at(index).title);
            sub->setCurrentIndex(index);
        }
        page->hide();
        page->deleteLater();
        return;
    }
    auto* page = qobject_cast<Page*>(m_stack->widget(row));
    if (!page || !page->stale())
        return;
    Page* fresh = m_sections.at(row).tabs.first().make(m_stack);
    m_stack->removeWidget(page);
    m_stack->insertWidget(row, fresh);
    page->hide();
    page->deleteLater();
}

void MainWindow::navigate(int row) {
    if (row < 0 || row >= m_stack->count())
        return;
    if (m_outside)
        m_outside->look(); // what the watcher hasn't told yet is told first
    // The page on screen may hold edits the owner hasn't saved: it is asked
    // first, and "stay" puts the sidebar back.
    const int here = m_stack->currentIndex();
    if (row != here && page_built(here)) {
        QTabWidget* sub = tabs_at(here);
        if (Page* leaving = page_at(here, sub ? sub->currentIndex() : 0);
            leaving && !leaving->may_leave()) {
            const QSignalBlocker block(m_nav);
            m_nav->setCurrentRow(here);
            return;
        }
    }
    // A section opened for the first time is built now; what its build
    // told of an unreadable file its first reload does not tell again.
    const bool fresh = !page_built(row);
    std::optional<dialogs::OnceScope> once;
    if (fresh)
        once.emplace(m_told);
    build_page(row);
    if (!tabs_at(row))
        renew_if_stale(row);
    m_stack->setCurrentIndex(row);
    safe_reload(qobject_cast<Page*>(m_stack->widget(row)));
    a11y::name_all(m_stack->widget(row));
    refresh_chip();
}

bool MainWindow::focusNextPrevChild(bool next) {
    return keyboard::move_focus(this, next) || QMainWindow::focusNextPrevChild(next);
}

void MainWindow::tab_changed(int index) {
    if (index < 0)
        return;
    auto* sub = qobject_cast<QTabWidget*>(sender());
    const int row = m_stack->indexOf(sub);
    if (row < 0)
        return;
    const int before = m_tab_shown.value(sub, 0);
    if (before != index) {
        if (Page* leaving = page_at(row, before); leaving && !leaving->may_leave()) {
            const QSignalBlocker block(sub);
            sub->setCurrentIndex(before);
            return;
        }
    }
    m_tab_shown.insert(sub, index);
    renew_if_stale(row);
    Page* page = page_at(row, index);
    safe_reload(page);
    a11y::name_all(page);
}

void MainWindow::refresh_chip() {
    QString text = QStringLiteral("Set dose times in My dog");
    try {
        text = dosing::chip_text(dog_details::load());
    } catch (...) {
        // An unreadable profile reads as no profile; the chip never fails.
    }
    const bool to_profile = text == QStringLiteral("Set dose times in My dog");
    if (to_profile) {
        m_chip->setTextFormat(Qt::RichText);
        m_chip->setText(QStringLiteral("<a href=\"profile\" style=\"color:" PALETTE_WHITE ";\">") +
                        text + QStringLiteral("</a>"));
        m_chip->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        m_chip->setFocusPolicy(Qt::StrongFocus);
    } else {
        m_chip->setTextFormat(Qt::PlainText);
        m_chip->setText(text);
        m_chip->setTextInteractionFlags(Qt::NoTextInteraction);
        m_chip->setFocusPolicy(Qt::NoFocus);
    }
    for (int row = 0; row < m_sections.size(); ++row)
        for (int tab = 0; tab < m_sections.at(row).tabs.size(); ++tab)
            if (Page* page = page_at(row, tab))
                page->refresh_time();
    if (m_reminding)
        m_reminding->check();
}

void MainWindow::log_dose_now() {
    come_forward();
    double units = 0;
    try {
        units = dog_details::load().dose_units().value_or(0.0);
    } catch (...) {
        // An unreadable profile leaves the units for the owner to type.
    }
    LogDoseDialog::log_dose(this, units);
}

void MainWindow::keep_timer_current() {
    try {
        if (!settings::get(settings::remind_when_closed))
            return;
        reminder_timer::follow(true, dose_reminders::start_times(),
                               QCoreApplication::applicationFilePath(), Tray::available());
        if (reminder_timer::way() == reminder_timer::Way::Tray && Tray::available())
            use_tray();
    } catch (...) {
        // The Reminders card tells why when the owner looks; the window
        // still reminds while it is open.
        qWarning().noquote() << "The reminders' timer wasn't brought up to date:"
                             << dialogs::describe(std::current_exception());
    }
}

void MainWindow::show_outside_changes(const QStringList& file_names) {
    if (file_names.contains(storage::DOSES_GIVEN_FILE))
        emit AppEvents::instance()->doses_changed(); // Home, the dose list, the reminders
    if (file_names.contains(storage::PROFILE_FILE))
        emit AppEvents::instance()->profile_saved();
    if (file_names.contains(storage::SETTINGS_FILE))
        emit AppEvents::instance()->reminders_changed();
    if (!file_names.isEmpty())
        m_outside_pending = true;
    if (!m_outside_pending)
        return;
    // The page on screen reads the files again, unless the owner is in the
    // middle of something there: a dialog open over the window waits, and
    // edits not saved yet are kept (the page reads the files again when the
    // owner next arrives on it).
    if (QApplication::activeModalWidget()) {
        m_outside_retry->start();
        return;
    }
    m_outside_pending = false;
    const int row = m_stack->currentIndex();
    QTabWidget* sub = tabs_at(row);
    Page* page = page_built(row) ? page_at(row, sub ? sub->currentIndex() : 0) : nullptr;
    if (page && !page->holds_edits())
        safe_reload(page);
    refresh_chip();
}

void MainWindow::merge_shared_records(bool tell_now) {
    shared_records::Merged merged;
    const bool done = dialogs::guarded(
        this, QStringLiteral("Records from another computer not merged"),
        QStringLiteral("Tavimor will try again at the next start; nothing is lost."),
        [&] { merged = shared_records::merge(); });
    if (!done)
        return;
    if (!merged.told.isEmpty() || !merged.choose.isEmpty()) {
        m_merge_told.append(merged);
        if (tell_now)
            tell_merged();
        else
            QTimer::singleShot(0, this, &MainWindow::tell_merged);
    }
    if (tell_now && !merged.files.isEmpty())
        show_outside_changes(merged.files);
}

void MainWindow::tell_merged() {
    const QList<shared_records::Merged> all = std::exchange(m_merge_told, {});
    for (const shared_records::Merged& m : all) {
        if (!m.told.isEmpty())
            dialogs::information(this, QStringLiteral("Records from two computers"), m.told);
        for (const shared_records::TwoRecords& two : m.choose) {
            const int answer =
                dialogs::ask(this, QStringLiteral("Records from two computers"),
                             shared_records::question(two), shared_records::answers(two), 2);
            if (answer == 0 || answer == 1)
                dialogs::guarded(this, QStringLiteral("Daily record not kept"), QString(), [&] {
                    shared_records::keep(answer == 0 ? two.first : two.second);
                });
        }
    }
}

void MainWindow::use_tray() {
    if (m_tray)
        return;
    m_tray = new Tray(this);
    connect(m_tray, &Tray::open_asked, this, &MainWindow::come_forward);
    connect(m_tray, &Tray::log_dose_asked, this, &MainWindow::log_dose_now);
    connect(m_tray, &Tray::quit_asked, this, &MainWindow::quit_for_good);
    QApplication::setQuitOnLastWindowClosed(false);
}

void MainWindow::quit_for_good() {
    m_quitting = true;
    close();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_tray || m_quitting) {
        QMainWindow::closeEvent(event);
        if (m_tray)
            QCoreApplication::quit();
        return;
    }
    bool keep = true;
    dialogs::guarded(this, QStringLiteral("Couldn't save your answer"), QString(), [&] {
        if (settings::is_stored(settings::keep_in_tray)) {
            keep = settings::get(settings::keep_in_tray);
            return;
        }
        keep = dialogs::ask(this, QStringLiteral("Keep reminding?"),
                            QStringLiteral("Tavimor can stay in the tray and remind you of each "
                                           "dose while its window is closed."),
                            {QStringLiteral("Keep reminding"), QStringLiteral("Quit Tavimor")},
                            0) == 0;
        settings::set(settings::keep_in_tray, keep);
    });
    if (keep) {
        event->ignore();
        hide();
        return;
    }
    quit_for_good();
}

void MainWindow::come_forward() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::open_emergency() {
    EmergencyDialog dialog(this);
    dialog.exec();
}

void MainWindow::rebuild_all() {
    // Every page is built afresh from the data now on disk, as at start-up,
    // so none can write back what it showed before: the one shown at once,
    // the others when the owner opens them, as after start-up. The old ones
    // are deleted once the current event is done.
    const int row = std::max(0, m_nav->currentRow());
    for (int r = 0; r < m_sections.size(); ++r)
        if (QTabWidget* sub = tabs_at(r))
            m_tab_of_row[r] = std::max(0, sub->currentIndex());
    const QSignalBlocker block_nav(m_nav);
    QList<QWidget*> old;
    while (m_stack->count() > 0) {
        QWidget* w = m_stack->widget(0);
        m_stack->removeWidget(w);
        old.append(w);
    }
    for (QWidget* w : old) {
        w->hide();
        w->deleteLater();
    }
    start_pages();
    build_page(row);
    m_stack->setCurrentIndex(row);
    refresh_chip();
}
