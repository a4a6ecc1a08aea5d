#include "app/application.h"

int main(int argc, char** argv) {
    TavimorApplication app(argc, argv);
    setup_application(app);
    return run_program(app);
}
