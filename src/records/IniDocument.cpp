#include "records/IniDocument.h"

#include "records/Text.h"

#include <QRegularExpression>

namespace velmora {
namespace {
bool isSectionLine(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool isKeyLine(const QString &line, const QString &key, QString *value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0) return false;
    *value = line.mid(eq + 1).trimmed();
    return true;
}
} // namespace

IniDocument::IniDocument(const QString &text)
{
    const QRegularExpressionMatch firstEnd = lineBreak().match(text);
    if (firstEnd.hasMatch()) m_eol = firstEnd.captured();
    m_lines = text.split(lineBreak());
    // The last line's end closes it; it does not open an empty line after it.
    if (m_lines.last().isEmpty()) m_lines.removeLast();
}

IniDocument::Place IniDocument::find(const QString &section, const QString &key) const
{
    Place place;
    place.sectionEnd = m_lines.size();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        QString name, value;
        if (isSectionLine(m_lines.at(i), &name)) {
            if (place.section >= 0) {
                place.sectionEnd = i;
                break;
            }
            if (name.compare(section, Qt::CaseInsensitive) == 0) place.section = i;
        } else if (place.section >= 0 && place.key < 0 && isKeyLine(m_lines.at(i), key, &value)) {
            place.key = i;
            place.value = value;
        }
    }
    return place;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    const Place place = find(section, key);
    if (place.key < 0) return std::nullopt;
    return place.value;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString keyLine = key + QLatin1Char('=') + value;
    const Place place = find(section, key);
    if (place.key >= 0) {
        m_lines[place.key] = keyLine;
    } else if (place.section < 0) {
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(keyLine);
    } else {
        qsizetype at = place.sectionEnd;
        while (at > place.section + 1 && m_lines.at(at - 1).trimmed().isEmpty())
            --at; // keep the blank line that separates sections
        m_lines.insert(at, keyLine);
    }
}

QString IniDocument::text() const
{
    return m_lines.isEmpty() ? QString() : m_lines.join(m_eol) + m_eol;
}

} // namespace velmora
