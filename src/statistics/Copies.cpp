#include "statistics/Copies.h"

#include "records/Text.h"

namespace velmora {

std::optional<int> copiesFromAnswer(const QString &answer)
{
    if (trimControl(answer).isEmpty()) return 1;
    if (!isAsciiDigits(answer)) return 1;
    // Leading zeros do not make a number larger; past them, three digits are already too many.
    qsizetype first = 0;
    while (first < answer.size() - 1 && answer.at(first) == u'0')
        ++first;
    const QStringView significant = QStringView(answer).sliced(first);
    if (significant.size() > 2) return std::nullopt;
    const int copies = significant.toInt();
    if (copies < 1 || copies > 99) return std::nullopt;
    return copies;
}

} // namespace velmora
