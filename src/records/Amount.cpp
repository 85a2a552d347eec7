#include "records/Amount.h"

#include "records/Text.h"

#include <QRegularExpression>

#include <cmath>

namespace velmora {

std::optional<double> readAmount(const QString &text)
{
    const QString t = trimControl(text);
    // Only digits and at most one comma can be typed; anything else came from a paste (a sign,
    // a full stop as thousands separator, an exponent) and is not an amount.
    static const QRegularExpression number(QStringLiteral("^([0-9]+,?[0-9]*|,[0-9]+)$"));
    if (t.isEmpty() || !number.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return std::trunc(value * 100.0 + 0.5) / 100.0;
}

QString normaliseAmount(const QString &text)
{
    const std::optional<double> amount = readAmount(text);
    if (!amount) return QStringLiteral("0,00");
    const double rounded = *amount;
    QString out = QString::number(rounded, 'g', 15);
    if (out.contains(QLatin1Char('e')))
        out = QString::number(rounded, 'f', 2); // beyond 15 digits: plain digits, never an exponent
    out.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!out.contains(QLatin1Char(','))) out += QStringLiteral(",00");
    if (out.size() >= 2 && out.at(out.size() - 2) == QLatin1Char(',')) out += QLatin1Char('0');
    return out;
}

} // namespace velmora
