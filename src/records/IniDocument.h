#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// An INI file's text as lines, changed one value at a time: every other line (comments, keys and
// sections the program does not know) stays as it was. Lines end in CR LF, LF or a lone CR, read
// alike; a rewrite uses the file's first line end. Section and key names are compared without
// regard to case; the first section of a name is the one read and written.
class IniDocument
{
public:
    IniDocument() = default;
    explicit IniDocument(const QString &text);

    // The value, trimmed; nullopt when the section or the key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // Replaces the key's line, or adds it at the end of its section (made at the end when missing).
    void setValue(const QString &section, const QString &key, const QString &value);
    QString text() const;

private:
    struct Place
    {
        qsizetype section = -1;
        qsizetype sectionEnd = -1;
        qsizetype key = -1;
        QString value;
    };
    Place find(const QString &section, const QString &key) const;

    QStringList m_lines;
    QString m_eol = QStringLiteral("\r\n");
};

} // namespace velmora
