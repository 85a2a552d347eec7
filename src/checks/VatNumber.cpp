#include "checks/VatNumber.h"

#include "records/Text.h"

#include <algorithm>
#include <array>

namespace velmora::checks {
namespace {
// The offices "001" to "102", in code order; "120" and "121" were given later to the offices
// of "101" and "102".
constexpr std::array<const char *, 102> kOffices = {
    "Torino",
    "Vercelli",
    "Novara",
    "Cuneo",
    "Asti",
    "Alessandria",
    "Aosta",
    "Imperia",
    "Savona",
    "Genova 1",
    "La Spezia",
    "Varese",
    "Como",
    "Sondrio",
    "Milano 1",
    "Bergamo",
    "Brescia 1",
    "Pavia",
    "Cremona",
    "Mantova",
    "Bolzano",
    "Trento",
    "Verona",
    "Vicenza",
    "Belluno",
    "Treviso",
    "Venezia",
    "Padova",
    "Rovigo",
    "Udine",
    "Gorizia",
    "Trieste",
    "Piacenza",
    "Parma",
    "Reggio Emilia",
    "Modena",
    "Bologna 1",
    "Ferrara",
    "Ravenna",
    "Forlì",
    "Pesaro",
    "Ancona",
    "Macerata",
    "Ascoli Piceno",
    "Massa Carrara",
    "Lucca",
    "Pistoia",
    "Firenze 1",
    "Livorno",
    "Pisa",
    "Arezzo",
    "Siena",
    "Grosseto",
    "Perugia",
    "Terni",
    "Viterbo",
    "Rieti",
    "Roma 1",
    "Latina",
    "Frosinone",
    "Caserta",
    "Benevento",
    "Napoli 1",
    "Avellino",
    "Salerno",
    "Aquila",
    "Teramo",
    "Pescara",
    "Chieti",
    "Campobasso",
    "Foggia",
    "Bari",
    "Taranto",
    "Brindisi",
    "Lecce",
    "Potenza",
    "Matera",
    "Cosenza",
    "Catanzaro",
    "Reggio Calabria",
    "Trapani",
    "Palermo",
    "Messina",
    "Agrigento",
    "Caltanissetta",
    "Enna",
    "Catania",
    "Ragusa",
    "Siracusa",
    "Sassari",
    "Nuoro",
    "Cagliari",
    "Pordenone",
    "Isernia",
    "Oristano",
    "Monza (Milano 2)",
    "Prato (Firenze 2)",
    "Brescia 2",
    "Chiavari (Genova 2)",
    "Roma 2",
    "Bologna 2",
    "Napoli 2",
};
constexpr int kSecondSeries = 120;     // "120" and "121" ...
constexpr int kSecondSeriesTwin = 101; // ... repeat "101" and "102"
} // namespace

bool holdsPartitaIva(const QString &trimmedText)
{
    return !trimmedText.isEmpty() && isAsciiDigits(trimmedText);
}

std::optional<int> partitaIvaCheckDigit(QStringView first10)
{
    if (first10.size() != kPartitaIvaLength - 1) return std::nullopt;
    int sum = 0;
    for (qsizetype i = 0; i < first10.size(); ++i) {
        if (!isAsciiDigit(first10[i])) return std::nullopt;
        const int digit = first10[i].unicode() - u'0';
        // Index 0 is position 1, an odd one: added as it is. At an even position the digit is
        // doubled and the digits of the double added (14 adds 1 + 4).
        if (i % 2 == 0) {
            sum += digit;
        } else {
            const int doubled = 2 * digit;
            sum += doubled / 10 + doubled % 10;
        }
    }
    return (10 - sum % 10) % 10;
}

Verdict checkPartitaIva(const QString &text)
{
    const QString number = upperAZ(text);
    if (number.size() != kPartitaIvaLength) return Verdict::WrongLength;
    const std::optional<int> check = partitaIvaCheckDigit(QStringView(number).first(kPartitaIvaLength - 1));
    const QChar last = number.back();
    return check && isAsciiDigit(last) && last.unicode() - u'0' == *check ? Verdict::Valid : Verdict::Wrong;
}

QStringView officeCode(QStringView number)
{
    return number.size() >= 10 ? number.sliced(7, 3) : QStringView();
}

QString ivaOffice(QStringView code)
{
    if (code.size() != 3 || !isAsciiDigits(code)) return {};
    const int number = code.toInt();
    if (number >= 1 && number <= int(kOffices.size())) return QString::fromUtf8(kOffices[number - 1]);
    if (number == kSecondSeries || number == kSecondSeries + 1)
        return QString::fromUtf8(kOffices[number - kSecondSeries + kSecondSeriesTwin - 1]);
    return {};
}

} // namespace velmora::checks
