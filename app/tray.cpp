#include "app/tray.h"

#include "app/dog_app.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

Tray::Tray(QObject* parent)
    : QObject(parent), m_menu(new QMenu), m_icon(new QSystemTrayIcon(this)) {
    give_app_icon();
    m_icon->setIcon(QApplication::windowIcon());
    m_icon->setToolTip(QStringLiteral("Tavimor: dose reminders"));
    connect(m_menu->addAction(QStringLiteral("Open Tavimor")), &QAction::triggered, this,
            &Tray::open_asked);
    connect(m_menu->addAction(QStringLiteral("Log a dose\u2026")), &QAction::triggered, this,
            &Tray::log_dose_asked);
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("Quit Tavimor")), &QAction::triggered, this,
            &Tray::quit_asked);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    emit open_asked();
            });
    m_icon->show();
}

// The menu has no parent widget to go with.
Tray::~Tray() {
    delete m_menu;
}

bool Tray::available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}
