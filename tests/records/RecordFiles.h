#pragma once

#include "records/RecordLayout.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Small helpers the record tests share: whole-file bytes and layouts chosen by record name in
// _data rows.
namespace velmora::testing {

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline const RecordLayout &layoutNamed(const QString &recordName)
{
    if (recordName == QLatin1String("TSchedaArma")) return weaponLayout();
    if (recordName == QLatin1String("TSchedaAccesso")) return accessLayout();
    return shooterLayout();
}

} // namespace velmora::testing
