#pragma once

#include <QStringList>

namespace velmora {

// The operating system shell's "open": documents, web addresses and mailto: links go to the
// program the system associates with them. The result is not checked and nothing is reported.
// A web address without its scheme ("www.esempio.it") goes out, and to the test seam, with
// "https://" before it.
class TMisc
{
public:
    static void OpenDocument(const QString &text);

    // Test seam: requests are recorded instead of launched.
    static void setTestMode(bool enabled);
    static QStringList takeRequests();
};

} // namespace velmora
