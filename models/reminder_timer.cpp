#include "models/reminder_timer.h"

#include "store/safe_write.h"
#include "store/store_error.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

namespace reminder_timer {

namespace {

constexpr int SYSTEMCTL_TIMEOUT_MS = 5000;

struct Ran {
    bool ok = false;
    QString why;
};

Ran systemctl(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("systemctl"), QStringList{QStringLiteral("--user")} + args);
    if (!p.waitForStarted(SYSTEMCTL_TIMEOUT_MS))
        return {false, QStringLiteral("systemctl could not be started")};
    if (!p.waitForFinished(SYSTEMCTL_TIMEOUT_MS)) {
        p.kill();
        p.waitForFinished(1000);
        return {false, QStringLiteral("systemctl did not answer in time")};
    }
    const QString said = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {false, said.isEmpty() ? QStringLiteral("systemctl failed") : said};
    return {true, QString()};
}

QString path_of(const QString& unit) {
    return QDir(unit_folder()).filePath(unit);
}

void write(const QString& unit, const QString& text) {
    const QString folder = unit_folder();
    if (!QDir().mkpath(folder))
        throw storage::StoreError(QStringLiteral("The folder %1 could not be made.").arg(folder));
    storage::atomic_write(path_of(unit), [&](QByteArray& out) { out = text.toUtf8(); });
}

QString read(const QString& unit) {
    QFile f(path_of(unit));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// An argument of ExecStart as systemd reads it: quoted, with its C escapes,
// specifiers ("%") and variables ("$") taken literally.
QString exec_argument(const QString& word) {
    QString out = word;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    out.replace(QLatin1Char('$'), QStringLiteral("$$"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// The command: the program itself where systemd takes its name as it is
// (no variables there, "%" still a specifier); a path systemd refuses as a
// name (a quote, a backslash, a control character) is handed to env as an
// argument instead.
QString exec_command(const QString& program) {
    const bool plain = std::none_of(program.cbegin(), program.cend(), [](QChar c) {
        return c == u'"' || c == u'\'' || c == u'\\' || c.unicode() < 0x20;
    });
    if (plain)
        return QLatin1Char('"') + QString(program).replace(QLatin1Char('%'), QStringLiteral("%%")) +
               QLatin1Char('"');
    return QStringLiteral("/usr/bin/env ") + exec_argument(program);
}

} // namespace

QString unit_folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("systemd/user"));
}

bool has_user_session() {
    return systemctl({QStringLiteral("show-environment")}).ok;
}

QString timer_text(const QList<QTime>& times) {
    QString text = QStringLiteral("[Unit]\n"
                                  "Description=Tavimor's dose reminders\n"
                                  "\n"
                                  "[Timer]\n");
    for (const QTime& t : times)
        text += QStringLiteral("OnCalendar=*-*-* %1\n").arg(t.toString(QStringLiteral("HH:mm:00")));
    text += QStringLiteral("AccuracySec=1s\n"
                           "Persistent=true\n"
                           "Unit=") +
            SERVICE +
            QStringLiteral("\n"
                           "\n"
                           "[Install]\n"
                           "WantedBy=timers.target\n");
    return text;
}

QString service_text(const QString& program) {
    return QStringLiteral("[Unit]\n"
                          "Description=Tavimor's dose reminders: shows the reminders that stand\n"
                          "\n"
                          "[Service]\n"
                          "Type=oneshot\n"
                          "ExecStart=") +
           exec_command(program) + QStringLiteral(" --remind\n");
}

bool installed() {
    return QFile::exists(path_of(TIMER));
}

void install(const QList<QTime>& times, const QString& program) {
    write(SERVICE, service_text(program));
    write(TIMER, timer_text(times));
    Ran ran = systemctl({QStringLiteral("daemon-reload")});
    if (ran.ok)
        ran = systemctl({QStringLiteral("enable"), QStringLiteral("--now"), TIMER});
    if (!ran.ok) {
        QFile::remove(path_of(TIMER));
        QFile::remove(path_of(SERVICE));
        throw storage::StoreError(
            QStringLiteral("The system's timer couldn't be set up (%1).").arg(ran.why));
    }
}

void remove() {
    if (!installed() && !QFile::exists(path_of(SERVICE)))
        return;
    // Whatever systemctl says, the files go: a timer without its file
    // runs no more after the next reload.
    systemctl({QStringLiteral("disable"), QStringLiteral("--now"), TIMER});
    for (const QString& unit : {TIMER, SERVICE})
        if (QFile::exists(path_of(unit)) && !QFile::remove(path_of(unit)))
            throw storage::StoreError(QStringLiteral("%1 could not be removed.").arg(path_of(unit)));
    systemctl({QStringLiteral("daemon-reload")});
}

bool keep_current(const QList<QTime>& times, const QString& program) {
    if (!installed())
        return false;
    if (times.isEmpty()) { // no dose time left to remind of
        remove();
        return true;
    }
    const QString timer = timer_text(times);
    const QString service = service_text(program);
    if (read(TIMER) == timer && read(SERVICE) == service)
        return false;
    write(SERVICE, service);
    write(TIMER, timer);
    const Ran ran = systemctl({QStringLiteral("daemon-reload")});
    if (ran.ok)
        systemctl({QStringLiteral("restart"), TIMER});
    return true;
}

void follow(bool wanted, const QList<QTime>& times, const QString& program) {
    if (!wanted || times.isEmpty())
        remove();
    else if (!installed())
        install(times, program);
    else
        keep_current(times, program);
}

} // namespace reminder_timer
