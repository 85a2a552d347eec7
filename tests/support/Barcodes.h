#pragma once

#include "support/PdfText.h"

#include <QImage>
#include <QStringList>

namespace velmora::test {

// The Code 128 symbols zbarimg reads in a picture (a page or a part of one that pdftoppm
// rendered), their data as the reader would type it; an empty list when it finds none. Only
// zbarimg missing from the PATH is a tool missing (the set-up script installs zbar-tools).
PdfRead<QStringList> readCode128(const QImage &picture);

} // namespace velmora::test
