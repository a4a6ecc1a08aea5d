#include "store/numbers.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace num {

std::optional<double> parse(const QString& text) {
    const QByteArray bytes = text.trimmed().toUtf8();
    if (bytes.isEmpty())
        return std::nullopt;
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    // from_chars does not take a leading '+', which the float readers of
    // spreadsheets and Qt both accept.
    if (*first == '+' && bytes.size() > 1 && first[1] != '-')
        ++first;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool readable(const QString& text) {
    return parse(text).has_value();
}

namespace {
QString to_text(double value, std::chars_format format, int precision) {
    std::array<char, 512> buf{};
    const auto result =
        precision < 0
            ? std::to_chars(buf.data(), buf.data() + buf.size(), value, format)
            : std::to_chars(buf.data(), buf.data() + buf.size(), value, format, precision);
    if (result.ec != std::errc())
        return QString();
    return QString::fromLatin1(buf.data(), int(result.ptr - buf.data()));
}
} // namespace

QString fixed(double value, int decimals) {
    // to_chars rounds the exact binary value to nearest, ties to even, as
    // printf does in the C locale.
    QString s = to_text(value, std::chars_format::fixed, decimals);
    // "-0.0" reads oddly to an owner; a value that rounds to zero is zero.
    if (s.startsWith(QLatin1Char('-'))) {
        bool all_zero = true;
        for (QChar c : s.mid(1))
            if (c != QLatin1Char('0') && c != QLatin1Char('.'))
                all_zero = false;
        if (all_zero)
            s.remove(0, 1);
    }
    return s;
}

long long round_half_even(double value) {
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; do it by hand so nothing can.
    const double fl = std::floor(value);
    const double diff = value - fl;
    double r;
    if (diff > 0.5)
        r = fl + 1;
    else if (diff < 0.5)
        r = fl;
    else
        r = (std::fmod(fl, 2.0) == 0.0) ? fl : fl + 1;
    return static_cast<long long>(r);
}

QString whole(double value) {
    return QString::number(round_half_even(value));
}

QString shortest(double value) {
    QString s = to_text(value, std::chars_format::general, -1);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) &&
        !s.contains(QLatin1Char('n')))
        s += QStringLiteral(".0");
    return s;
}

QString general(double value) {
    QString s = to_text(value, std::chars_format::general, 6);
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

std::optional<QTime> read_clock_time(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char(':'));
    if (pieces.size() != 2)
        return std::nullopt;
    bool ok_h = false, ok_m = false;
    const int h = pieces.at(0).trimmed().toInt(&ok_h);
    const int m = pieces.at(1).trimmed().toInt(&ok_m);
    if (!ok_h || !ok_m || h < 0 || h > 23 || m < 0 || m > 59)
        return std::nullopt;
    return QTime(h, m);
}

} // namespace num
