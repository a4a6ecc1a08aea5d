// Every message box and file dialog of the program goes through here, so
// that tests can answer them without a modal loop. In test mode nothing is
// shown: boxes are recorded, questions and file dialogs take the queued
// answer (or No / Cancel when none is queued).
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class QUrl;
class QWidget;

namespace dialogs {

void information(QWidget* parent, const QString& title, const QString& text);
void warning(QWidget* parent, const QString& title, const QString& text);
// A question with two buttons that say what they do: `act` ("Remove
// dose") and `keep` ("Keep it"), the safe one, on Escape. True only for
// `act`. In test mode the queued answer, or false when none is queued.
bool question(QWidget* parent, const QString& title, const QString& text, const QString& act,
              const QString& keep);
// A question with its own answers, one button each; the index of the
// answer chosen, or -1 when the box was closed.
int choose(QWidget* parent, const QString& title, const QString& text, const QStringList& answers);
// A question whose buttons say what they do, in the order given. The
// answer at `escape` is what Escape or closing the box gives (the safe one);
// no button is the default, so Return chooses nothing by itself. Returns the
// index chosen. In test mode the queued choice, or `escape` when none.
int ask(QWidget* parent, const QString& title, const QString& text, const QStringList& answers,
        int escape);
// Empty when cancelled. A name typed without the filter's extension
// ("*.pdf") gets it: "Rex report" is saved as "Rex report.pdf".
QString save_file_name(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter);
QString open_file_name(QWidget* parent, const QString& title, const QString& folder,
                       const QString& filter);
// Opens a web link in the system's browser or a file with its default
// application (in test mode: recorded as kind "url", nothing opened).
void open_url(const QUrl& url);
// Opens a saved file in the desktop's application for it, without waiting.
// False when the desktop has nothing to open it with (no opener, or no
// application for its kind of file). In test mode: recorded as kind "url",
// nothing opened, and the answer is the one set by `set_opens_files`.
bool open_file(const QString& path, const QString& mime_type);

// Runs `work`; any exception becomes a warning box titled `title` whose text
// is `lead` (when given), a blank line and the reason. Returns false when
// something was thrown. Use it around every store call made from a slot, so
// that no exception reaches the event loop. When the work succeeded but a
// change it made could not be confirmed on disk, one warning titled
// "Saved" says so; the work still counts as done.
bool guarded(QWidget* parent, const QString& title, const QString& lead,
             const std::function<void()>& work);
// Tells, in one warning titled "Saved", the changes that were made but not
// confirmed on disk (`earlier` and the store's notes since), then forgets
// them. For a save made outside `guarded`, right after it.
void tell_unconfirmed(QWidget* parent, const QStringList& earlier = {});
// The reason text of the exception being handled.
QString describe(const std::exception_ptr& error);

// While one is alive, a warning with the same title and text as one
// already shown in its time is not shown again: building every page at
// start-up would otherwise tell the owner of one unreadable file once per
// page. Scopes nest; the outermost one forgets what was shown.
class OnceMemory;
class OnceScope {
public:
    OnceScope();
    // A scope that also remembers what earlier scopes on `memory` told, and
    // leaves there what it tells itself: for one job spread over several
    // events, such as the pages built one by one after the window shows.
    explicit OnceScope(OnceMemory& memory);
    ~OnceScope();
    OnceScope(const OnceScope&) = delete;
    OnceScope& operator=(const OnceScope&) = delete;

private:
    OnceMemory* m_memory = nullptr;
};

// The warnings told by the scopes opened on it. Between those scopes
// nothing is held back: a warning from anything else is always shown.
class OnceMemory {
public:
    void forget() { m_seen.clear(); }

private:
    friend class OnceScope;
    QSet<QString> m_seen;
};

// ---- test side
struct Shown {
    QString kind; // "information", "warning", "question", "choice", "save", "open", "url"
    QString title;
    QString text;
};
void set_test_mode(bool on);
bool test_mode();
void queue_answer(bool yes);
// The index a `choose` box answers next (none queued: -1).
void queue_choice(int index);
void queue_file_name(const QString& path);
QList<Shown> shown();
// Whether open_file reports the file opened (true until set; clear() sets
// it back).
void set_opens_files(bool opens);
void clear();

} // namespace dialogs
