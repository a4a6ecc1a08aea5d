#include "ui/dialogs.h"

#include "store/storage.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QQueue>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>
#include <stdexcept>

namespace dialogs {
namespace {
bool g_test = false;
QQueue<bool> g_answers;
QQueue<QString> g_files;
QQueue<int> g_choices;
bool g_opens_files = true;

// "pdf" from "PDF document (*.pdf)"; empty when the filter names none.
QString filter_suffix(const QString& filter) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\*\\.([A-Za-z0-9]+)")).match(filter);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QString with_suffix(const QString& path, const QString& suffix) {
    if (path.isEmpty() || suffix.isEmpty() ||
        QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + suffix;
}
QList<Shown> g_shown;
int g_once_depth = 0;
QSet<QString> g_once_seen;

// True when an open OnceScope has already shown this warning.
bool repeated(const QString& title, const QString& text) {
    if (g_once_depth == 0)
        return false;
    const QString key = title + QChar(0) + text;
    if (g_once_seen.contains(key))
        return true;
    g_once_seen.insert(key);
    return false;
}

void box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox m(icon, title, text, QMessageBox::Ok, parent);
    // Stored names must show as typed, never as markup.
    m.setTextFormat(Qt::PlainText);
    m.exec();
}
} // namespace

void information(QWidget* parent, const QString& title, const QString& text) {
    if (g_test) {
        g_shown.append({QStringLiteral("information"), title, text});
        return;
    }
    box(parent, QMessageBox::Information, title, text);
}

OnceScope::OnceScope() {
    ++g_once_depth;
}

OnceScope::OnceScope(OnceMemory& memory) : m_memory(&memory) {
    ++g_once_depth;
    g_once_seen.unite(memory.m_seen);
}

OnceScope::~OnceScope() {
    if (m_memory)
        m_memory->m_seen.unite(g_once_seen);
    if (--g_once_depth == 0)
        g_once_seen.clear();
}

void warning(QWidget* parent, const QString& title, const QString& text) {
    if (repeated(title, text))
        return;
    if (g_test) {
        g_shown.append({QStringLiteral("warning"), title, text});
        return;
    }
    box(parent, QMessageBox::Warning, title, text);
}

namespace {
// A question box whose buttons say what they do; the one at `escape` is
// what Escape or closing the box gives, and Return answers nothing.
int ask_on_screen(QWidget* parent, const QString& title, const QString& text,
                  const QStringList& answers, int escape) {
    QMessageBox m(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    m.setTextFormat(Qt::PlainText);
    QList<QPushButton*> buttons;
    for (const QString& a : answers) {
        QPushButton* b = m.addButton(a, QMessageBox::ActionRole);
        // Return must never answer for the owner.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons.append(b);
    }
    if (escape >= 0 && escape < buttons.size())
        m.setEscapeButton(buttons.at(escape));
    m.exec();
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton*>(m.clickedButton()));
    return chosen < 0 ? escape : int(chosen);
}
} // namespace

bool question(QWidget* parent, const QString& title, const QString& text, const QString& act,
              const QString& keep) {
    if (g_test) {
        g_shown.append({QStringLiteral("question"), title, text});
        return g_answers.isEmpty() ? false : g_answers.dequeue();
    }
    return ask_on_screen(parent, title, text, {act, keep}, 1) == 0;
}

int choose(QWidget* parent, const QString& title, const QString& text, const QStringList& answers) {
    if (g_test) {
        g_shown.append({QStringLiteral("choice"), title, text});
        return g_choices.isEmpty() ? -1 : g_choices.dequeue();
    }
    QMessageBox m(QMessageBox::Question, title, text, QMessageBox::Cancel, parent);
    m.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> buttons;
    for (const QString& a : answers)
        buttons.append(m.addButton(a, QMessageBox::AcceptRole));
    m.exec();
    return int(buttons.indexOf(m.clickedButton()));
}

int ask(QWidget* parent, const QString& title, const QString& text, const QStringList& answers,
        int escape) {
    if (g_test) {
        g_shown.append({QStringLiteral("choice"), title, text});
        return g_choices.isEmpty() ? escape : g_choices.dequeue();
    }
    return ask_on_screen(parent, title, text, answers, escape);
}

QString save_file_name(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter) {
    const QString suffix = filter_suffix(filter);
    if (g_test) {
        g_shown.append({QStringLiteral("save"), title, suggested});
        return with_suffix(g_files.isEmpty() ? QString() : g_files.dequeue(), suffix);
    }
    // The dialog adds the extension itself, so that it asks about replacing
    // the file really written; the check after it covers a desktop's own
    // dialog that doesn't.
    QFileDialog dialog(parent, title, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return with_suffix(dialog.selectedFiles().constFirst(), suffix);
}

QString open_file_name(QWidget* parent, const QString& title, const QString& folder,
                       const QString& filter) {
    if (g_test) {
        g_shown.append({QStringLiteral("open"), title, folder});
        return g_files.isEmpty() ? QString() : g_files.dequeue();
    }
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

void open_url(const QUrl& url) {
    if (g_test) {
        g_shown.append({QStringLiteral("url"), QString(), url.toString()});
        return;
    }
    QDesktopServices::openUrl(url);
}

bool open_file(const QString& path, const QString& mime_type) {
    if (g_test) {
        g_shown.append({QStringLiteral("url"), QString(), QUrl::fromLocalFile(path).toString()});
        return g_opens_files;
    }
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(mime_type)
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#else
    // xdg-open starts the viewer and may wait for it to close, so it is
    // started apart; whether it has anything to start is asked first, so a
    // desktop without a viewer for the file isn't taken for one that showed
    // it.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (opener.isEmpty() || query.isEmpty())
        return false;
    QProcess ask;
    ask.start(query, {QStringLiteral("query"), QStringLiteral("default"), mime_type});
    if (!ask.waitForFinished(5000) || ask.exitCode() != 0 ||
        ask.readAllStandardOutput().trimmed().isEmpty())
        return false;
    return QProcess::startDetached(opener, {path});
#endif
}

QString describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const storage::StoreError& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unexpected error occurred.");
    }
}

namespace {
int g_guard_depth = 0;
}

void tell_unconfirmed(QWidget* parent, const QStringList& earlier) {
    QStringList unconfirmed = earlier;
    for (const QString& note : storage::take_unconfirmed())
        if (!unconfirmed.contains(note))
            unconfirmed.append(note);
    if (!unconfirmed.isEmpty())
        warning(parent, QStringLiteral("Saved"),
                QStringLiteral("Saved, but the system could not confirm it reached the disk: ") +
                    unconfirmed.join(QStringLiteral("; ")));
}

bool guarded(QWidget* parent, const QString& title, const QString& lead,
             const std::function<void()>& work) {
    // The outermost guard owns the store's notes of changes made but not
    // confirmed on disk and tells them once. Notes left by a save made
    // outside any guard are told too, never dropped.
    const bool outermost = g_guard_depth == 0;
    const QStringList earlier = outermost ? storage::take_unconfirmed() : QStringList();
    ++g_guard_depth;
    try {
        work();
        --g_guard_depth;
    } catch (...) {
        --g_guard_depth;
        if (outermost)
            storage::take_unconfirmed(); // this failure is what the owner needs to hear
        const QString reason = describe(std::current_exception());
        warning(parent, title, lead.isEmpty() ? reason : lead + QStringLiteral("\n\n") + reason);
        if (!earlier.isEmpty())
            tell_unconfirmed(parent, earlier);
        return false;
    }
    if (outermost) {
        tell_unconfirmed(parent, earlier);
        // Lines of a file that are no record, left out by the reading: told
        // once (the store keeps them to itself after that).
        const QStringList left_out = storage::take_read_notes();
        if (!left_out.isEmpty())
            warning(parent, QStringLiteral("Some of your records couldn't be read"),
                    left_out.join(QStringLiteral("\n\n")));
    }
    return true;
}

void set_test_mode(bool on) {
    g_test = on;
}
bool test_mode() {
    return g_test;
}
void queue_answer(bool yes) {
    g_answers.enqueue(yes);
}
void queue_choice(int index) {
    g_choices.enqueue(index);
}
void queue_file_name(const QString& path) {
    g_files.enqueue(path);
}
QList<Shown> shown() {
    return g_shown;
}
void set_opens_files(bool opens) {
    g_opens_files = opens;
}

void clear() {
    g_opens_files = true;
    g_shown.clear();
    g_answers.clear();
    g_files.clear();
    g_choices.clear();
}

} // namespace dialogs
