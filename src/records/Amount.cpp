#include "records/Amount.h"

#include "records/Text.h"

#include <QRegularExpression>

#include <cmath>

namespace velmora {

QString NormaliseAmount(const QString &text)
{
    static const QString zero = QStringLiteral("0,00");
    const QString t = trimControl(text);
    if (t.isEmpty())
        return zero;
    // What a decimal-comma float reader accepts: sign, digits, one comma, an exponent.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+,?\\d*|,\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch())
        return zero;
    bool ok = false;
    const double value = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return zero;
    // Half a cent rounds away from zero on both sides: adding 0.5 to a negative amount before
    // dropping the fraction would turn -5 into -4,99.
    double rounded = std::trunc(std::fabs(value) * 100.0 + 0.5) / 100.0;
    if (value < 0 && rounded != 0)
        rounded = -rounded;
    QString out = QString::number(rounded, 'g', 15);
    if (out.contains(QLatin1Char('e')))
        out = QString::number(rounded, 'f', 2); // beyond 15 digits: plain digits, never an exponent
    out.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!out.contains(QLatin1Char(',')))
        out += QStringLiteral(",00");
    if (out.size() >= 2 && out.at(out.size() - 2) == QLatin1Char(','))
        out += QLatin1Char('0');
    return out;
}

} // namespace velmora
