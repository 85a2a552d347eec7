#pragma once

#include <QString>

namespace velmora::test {

// The text of a PDF as pdftotext lays it out (pages separated by form feeds); empty when the tool
// is missing or fails.
QString pdfText(const QString &pdfPath);

} // namespace velmora::test
