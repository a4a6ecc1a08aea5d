// The program as an owner starts it and then opens every section: once its
// first frame is drawn it builds every page at once, and writes "ready" on
// its standard output when they are all built. startup_probe times that line
// and reads the memory of a program whose every page exists.
#include "app/application.h"
#include "app/main_window.h"

#include <QEvent>
#include <QTimer>
#include <cstdio>

namespace {

// The first paint of the window's body: its first frame is on the screen.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(MainWindow& window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, &m_window, [w = &m_window] { w->build_all_pages(); });
        }
        return false;
    }

private:
    MainWindow& m_window;
};

} // namespace

int main(int argc, char** argv) {
    return start_program(argc, argv, [](MainWindow& window) {
        QObject::connect(&window, &MainWindow::pages_built, &window, [] {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        });
        window.centralWidget()->installEventFilter(new FirstFrame(window));
    });
}
