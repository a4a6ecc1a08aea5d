/*
 * Sets up, refreshes and takes down what starts the program while no window is open. The files on
 * disk are the only state kept here: way() tells the current way from which file exists, and
 * follow() goes on from there to install(), keep_current(), remove() or the autostart entry. The
 * text builders touch no file, so the wanted text can be compared with the stored text before
 * anything is written. Units are written first and systemd is told afterwards, because it sees new
 * unit text only after a reload.
 */
#include "models/reminder_timer.h"

#include "store/safe_write.h"
#include "store/store_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

namespace reminder_timer {

namespace {

// The limit holds for the start and for the finish separately. With the extra second after a kill,
// one call can block for about 5 + 5 + 1 = 11 seconds.
constexpr int SYSTEMCTL_TIMEOUT_MS = 5000;

// The outcome of one systemctl call; `why` is empty when `ok` is true.
struct Ran {
    bool ok = false;
    QString why;
};

// Blocks until systemctl ends or its time is up, and reports failure in the result instead of
// throwing. Each caller decides what a failure means: install() turns it into a StoreError,
// remove() carries on.
Ran systemctl(const QStringList& args) {
    QProcess p;
    // Error messages go to the error channel; merged, they end up in `said` and so in the reason
    // the user reads.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("systemctl"), QStringList{QStringLiteral("--user")} + args);
    if (!p.waitForStarted(SYSTEMCTL_TIMEOUT_MS))
        return {false, QStringLiteral("systemctl could not be started")};
    if (!p.waitForFinished(SYSTEMCTL_TIMEOUT_MS)) {
        // The killed process is waited for briefly, so that it has ended before `p` is destroyed.
        p.kill();
        p.waitForFinished(1000);
        return {false, QStringLiteral("systemctl did not answer in time")};
    }
    const QString said = QString::fromLocal8Bit(p.readAll()).trimmed();
    // An exit code means something only after a normal exit, so a crash is tested for as well.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {false, said.isEmpty() ? QStringLiteral("systemctl failed") : said};
    return {true, QString()};
}

QString path_of(const QString& unit) {
    return QDir(unit_folder()).filePath(unit);
}

// A unit or entry file as it is written: its folder made, the safe write.
void write_text(const QString& path, const QString& text) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw storage::StoreError(QStringLiteral("The folder %1 could not be made.").arg(folder));
    // Written as UTF-8, which read_text() also decodes, so that comparing stored text with new
    // text holds for paths with accents.
    storage::atomic_write(path, [&](QByteArray& out) { out = text.toUtf8(); });
}

// A missing or unreadable file gives an empty string. That never equals a unit's or an entry's
// text, so the callers that compare treat it as out of date and write it again.
QString read_text(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// A file that isn't there counts as removed; only a deletion that fails throws.
void remove_text(const QString& path) {
    if (QFile::exists(path) && !QFile::remove(path))
        throw storage::StoreError(QStringLiteral("%1 could not be removed.").arg(path));
}

// An argument of ExecStart as systemd reads it: quoted, with its C escapes,
// specifiers ("%") and variables ("$") taken literally.
QString exec_argument(const QString& word) {
    // Backslashes must be doubled first. Done later, the ones added for quotes and newlines would
    // be doubled too: a"b has to become a\"b, not a\\"b.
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
    // "/opt/50% off/app" counts as plain and only has its percent sign doubled, giving "/opt/50%%
    // off/app". A dollar sign stays single here, while exec_argument() doubles it.
    const bool plain = std::none_of(program.cbegin(), program.cend(), [](QChar c) {
        return c == u'"' || c == u'\'' || c == u'\\' || c.unicode() < 0x20;
    });
    if (plain)
        return QLatin1Char('"') + QString(program).replace(QLatin1Char('%'), QStringLiteral("%%")) +
               QLatin1Char('"');
    return QStringLiteral("/usr/bin/env ") + exec_argument(program);
}

// A word of a desktop entry's Exec line: quoted, with the characters the
// entry's own escaping and a field code ("%") would take, taken literally.
QString desktop_exec_word(const QString& word) {
    QString out;
    for (const QChar c : word) {
        if (c.unicode() < 0x20) // it would end or break the entry's line
            throw storage::StoreError(
                QStringLiteral("The desktop can't start Tavimor from a folder whose name holds a "
                               "control character (%1).")
                    .arg(word.toHtmlEscaped()));
        // The text is unescaped twice, first as an entry string and then inside the quotes. Four
        // backslashes become two and then one; a dollar sign behind two backslashes has one left
        // after the first pass and none after the second.
        if (c == u'\\')
            out += QStringLiteral("\\\\\\\\"); // escaped in the quotes, and again in the entry
        else if (c == u'"' || c == u'`' || c == u'$')
            out += QStringLiteral("\\\\") + c;
        else if (c == u'%')
            out += QStringLiteral("%%");
        else
            out += c;
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace

QString unit_folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("systemd/user"));
}

// show-environment changes nothing but has to be answered by the user's manager, so it fails both
// without systemctl and without a session.
bool has_user_session() {
    return systemctl({QStringLiteral("show-environment")}).ok;
}

// One OnCalendar line for each time: 07:30 gives "*-*-* 07:30:00", the seconds being fixed text in
// the format. follow() and keep_current() turn an empty list away before it gets here.
QString timer_text(const QList<QTime>& times) {
    QString text = QStringLiteral("[Unit]\n"
                                  "Description=Tavimor's dose reminders\n"
                                  "\n"
                                  "[Timer]\n");
    for (const QTime& t : times)
        text += QStringLiteral("OnCalendar=*-*-* %1\n").arg(t.toString(QStringLiteral("HH:mm:00")));
    // systemd may by default delay a wake by up to a minute to group it with others, hence the
    // one-second accuracy. Persistent makes up for a wake missed while the timer was not running,
    // such as when the computer was off.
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
    write_text(path_of(SERVICE), service_text(program));
    write_text(path_of(TIMER), timer_text(times));
    // Without the reload, systemd could enable and start the timer from unit text it had read
    // earlier.
    Ran ran = systemctl({QStringLiteral("daemon-reload")});
    if (ran.ok)
        ran = systemctl({QStringLiteral("enable"), QStringLiteral("--now"), TIMER});
    if (!ran.ok) {
        // These removals are not checked, so the error thrown is the one that carries systemctl's
        // reason.
        QFile::remove(path_of(TIMER));
        QFile::remove(path_of(SERVICE));
        throw storage::StoreError(
            QStringLiteral("The system's timer couldn't be set up (%1).").arg(ran.why));
    }
}

void remove() {
    // Either file is enough to go on, so a service left without its timer is still cleared away.
    if (!installed() && !QFile::exists(path_of(SERVICE)))
        return;
    // Whatever systemctl says, the files go: a timer without its file
    // runs no more after the next reload.
    systemctl({QStringLiteral("disable"), QStringLiteral("--now"), TIMER});
    for (const QString& unit : {TIMER, SERVICE})
        remove_text(path_of(unit));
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
    // When both texts match, nothing is written and systemctl isn't run, so repeated calls cost
    // two file reads.
    if (read_text(path_of(TIMER)) == timer && read_text(path_of(SERVICE)) == service)
        return false;
    write_text(path_of(SERVICE), service);
    write_text(path_of(TIMER), timer);
    const Ran ran = systemctl({QStringLiteral("daemon-reload")});
    // A running timer takes up its new times when restarted. The return value tells that the files
    // were rewritten, not how systemctl answered.
    if (ran.ok)
        systemctl({QStringLiteral("restart"), TIMER});
    return true;
}

QString autostart_path() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart/") + AUTOSTART);
}

QString autostart_text(const QString& program) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tavimor reminders\n"
                          "Comment=Dose reminders from the tray while Tavimor's window is closed\n"
                          "Exec=") +
           desktop_exec_word(program) +
           QStringLiteral(" --tray\n"
                          "Icon=tavimor\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "X-GNOME-Autostart-enabled=true\n");
}

// The timer is looked for first, so it wins if both files exist.
Way way() {
    if (installed())
        return Way::Timer;
    if (QFile::exists(autostart_path()))
        return Way::Tray;
    return Way::None;
}

void follow(bool wanted, const QList<QTime>& times, const QString& program,
            bool tray_available) {
    if (!wanted || times.isEmpty()) {
        remove();
        remove_text(autostart_path());
        return;
    }
    // The way already in place decides, so a computer set up with the tray entry keeps it even if
    // it has a systemd session by now.
    switch (way()) {
    case Way::Timer:
        keep_current(times, program);
        return;
    case Way::Tray:
        if (read_text(autostart_path()) != autostart_text(program)) // the copy moved
            write_text(autostart_path(), autostart_text(program));
        return;
    case Way::None:
        break;
    }
    // If install() throws, the error goes to the caller; the tray entry is not tried in its place.
    if (has_user_session()) {
        install(times, program);
        return;
    }
    if (!tray_available)
        throw storage::StoreError(QStringLiteral(
            "This computer has no systemd user session and its desktop has no tray, so Tavimor "
            "can't remind you while it is closed. It reminds you while it is open."));
    write_text(autostart_path(), autostart_text(program));
}

} // namespace reminder_timer
