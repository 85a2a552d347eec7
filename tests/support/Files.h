#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::test {

// A whole file as it lies on disk; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Replaces the file with `bytes`; false when any of them could not be written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);

} // namespace velmora::test
