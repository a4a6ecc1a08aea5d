#include "app/application.h"
#include "store/folder_lock.h"

int main(int argc, char** argv) {
    storage::FolderLock lock; // taken while Qt connects to the display
    lock.begin_taking();
    TavimorApplication app(argc, argv);
    setup_application(app);
    return run_program(app, lock);
}
