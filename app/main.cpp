#include "app/application.h"
#include "store/store.h"

int main(int argc, char** argv) {
    if (const std::optional<int> done = answer_command_line(argc, argv))
        return *done;
    storage::Store store;      // the executable's folder, for the program's whole life
    store.begin_taking_lock(); // while Qt connects to the display
    EarlyReads early(store);
    EarlyFonts fonts; // the desktop's font configuration, while Qt starts
    TavimorApplication app(argc, argv);
    EarlyBus bus; // while the fonts load and the window is begun; joined as it goes
    fonts.finish();
    setup_application(app);
    early.finish();
    return run_program(app, store);
}
