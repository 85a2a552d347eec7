#pragma once

#include "records/Record.h"
#include "records/Text.h"
#include "records/Win1252.h"

#include <QByteArrayView>
#include <QStringView>

namespace velmora {

// A field's text decoded into a buffer on the stack: the fills and searches look at hundreds of
// thousands of fields and keep only the lines, so the fields themselves are never allocated.
class FieldText
{
public:
    enum Form { Raw, Trimmed };

    FieldText(const RecordView &record, int field, Form form)
    {
        QByteArrayView bytes = record.rawBytes(field);
        if (form == Trimmed) bytes = trimControlBytes(bytes);
        m_size = qMin<qsizetype>(bytes.size(), kCapacity);
        decodeWin1252Into(bytes.data(), m_size, m_text);
    }

    QStringView view() const { return QStringView(m_text, m_size); }

    void lowerAZ()
    {
        for (qsizetype i = 0; i < m_size; ++i)
            if (m_text[i] >= u'A' && m_text[i] <= u'Z') m_text[i] = char16_t(m_text[i] + 32);
    }

private:
    static constexpr qsizetype kCapacity = 255; // the largest field a length byte can describe
    char16_t m_text[kCapacity];
    qsizetype m_size;
};

} // namespace velmora
