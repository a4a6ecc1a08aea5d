// The program as an owner starts it, which also writes "ready" on its
// standard output once every page is built: startup_probe times that line.
#include "app/application.h"
#include "app/main_window.h"
#include "store/store.h"

#include <cstdio>

int main(int argc, char** argv) {
    storage::Store store;
    store.begin_taking_lock();
    EarlyReads early(store);
    TavimorApplication app(argc, argv);
    setup_application(app);
    early.finish();
    return run_program(app, store, [](MainWindow& window) {
        QObject::connect(&window, &MainWindow::pages_built, &window, [] {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        });
    });
}
