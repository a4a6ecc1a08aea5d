#include "app/application.h"

int main(int argc, char** argv) {
    if (const std::optional<int> done = answer_command_line(argc, argv))
        return *done;
    return start_program(argc, argv);
}
