// libFuzzer target: the number, time and dose-time readers accept any text
// and give a usable value (finite numbers, valid times) or nothing.
#include "care/dosing.h"
#include "store/numbers.h"
#include "ui/widgets.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto v = num::parse(text)) {
        if (!std::isfinite(*v))
            std::abort();
        (void)num::fixed(*v, 1);
        (void)num::shortest(*v);
        (void)num::general(*v);
        (void)num::whole(std::fmod(*v, 1e15));
    }
    if (!widgets::EasyTime::read(text).isValid())
        std::abort();
    if (const auto t = dosing::read_dose_time(text); t && !t->isValid())
        std::abort();
    storage::Profile p;
    p.set(QStringLiteral("time_am"), text);
    p.set(QStringLiteral("time_pm"), text.left(5));
    p.set(QStringLiteral("frequency"), text.right(6));
    (void)dosing::chip_text(p, QDateTime(QDate(2025, 3, 5), QTime(12, 0)));
    return 0;
}
