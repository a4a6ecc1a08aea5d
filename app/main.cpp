#include "app/application.h"
#include "store/store.h"
#include "ui/fonts.h"

int main(int argc, char** argv) {
    if (const std::optional<int> done = answer_command_line(argc, argv))
        return *done;
    storage::Store store;      // the executable's folder, for the program's whole life
    store.begin_taking_lock(); // while Qt connects to the display
    EarlyReads early(store);
    EarlyWork font_config(fonts::prepare); // the desktop's font configuration, while Qt starts
    TavimorApplication app(argc, argv);
    EarlyWork bus(connect_session_bus); // while the fonts load and the window is begun
    font_config.finish();
    setup_application(app);
    early.finish();
    return run_program(app, store);
}
