#pragma once

#include <QByteArray>
#include <QString>

namespace velmora {

// The archives hold Windows-1252 text. Decoding maps every one of the 256 bytes to a character
// (the five bytes the code page leaves undefined come back as U+0081, U+008D, U+008F, U+0090,
// U+009D), so nothing read from an old file is lost, and encoding maps those characters back.
QString decodeWin1252(const char *bytes, qsizetype length);
// The same decoding into `out` (room for `length` characters), for readers that build their
// text in a buffer of their own.
void decodeWin1252Into(const char *bytes, qsizetype length, char16_t *out);

// Encodes a text for storage: a character the code page lacks becomes its best-fit Latin
// equivalent (ă -> a, ł -> l, Ș -> S) when there is one, otherwise "?".
QByteArray encodeWin1252(const QString &text);

} // namespace velmora
