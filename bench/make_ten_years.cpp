// make_ten_years PROGRAM_DIR [YEARS]: writes the benchmark data folder of
// YEARS years (ten unless given) into PROGRAM_DIR/data, for start-up runs of
// a copied program.
#include "bench/ten_years.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int years = argc == 3 ? std::atoi(argv[2]) : 10;
    if ((argc != 2 && argc != 3) || years < 1 || years > 60) {
        std::fprintf(stderr, "usage: make_ten_years PROGRAM_DIR [YEARS]\n");
        return 2;
    }
    try {
        ten_years::write(QString::fromLocal8Bit(argv[1]), years);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_ten_years: %s\n", e.what());
        return 1;
    }
    return 0;
}
