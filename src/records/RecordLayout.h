#pragma once

#include <QList>
#include <QString>

namespace velmora {

// One CountedText[capacity] field of a record, by its name in the record. Offsets and the record
// size are derived from the capacities, so a layout is written down once and every reader and
// writer follows it. Which control of a screen shows a field is the screen's business.
struct FieldDef
{
    const char *name;
    int capacity;
};

class RecordLayout
{
public:
    RecordLayout(const char *recordName, std::initializer_list<FieldDef> fields);

    QString recordName() const { return m_recordName; }
    int fieldCount() const { return int(m_fields.size()); }
    int recordSize() const { return m_size; }

    const FieldDef &field(int index) const { return m_fields.at(index); }
    int offset(int index) const { return m_offsets.at(index); }
    int capacity(int index) const { return m_fields.at(index).capacity; }

    // Index of the field with this record name (e.g. "Tiratore"), or -1.
    int indexOf(QStringView name) const;

private:
    QString m_recordName;
    QList<FieldDef> m_fields;
    QList<int> m_offsets;
    int m_size = 0;
};

// TSchedaTiratore of Archivio_Tiratori.pro: 32 fields, 3349 bytes.
const RecordLayout &shooterLayout();
// TSchedaArma of Schedario_Armi.pro: 22 fields, 3385 bytes.
const RecordLayout &weaponLayout();
// TSchedaAccesso of <year>.vis: 29 fields, 2196 bytes.
const RecordLayout &accessLayout();
// TMovimentoMunizioni of <year>.mun, the ammunition movements of a year: 12 fields, 360 bytes. A
// layout of this program's own, never read by earlier installations; it grows only by new files.
const RecordLayout &movementLayout();

} // namespace velmora
