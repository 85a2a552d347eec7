#pragma once

#include <QStringList>

namespace velmora {

// The shell seam: the operating system shell's "open" (OpenDocument). Documents, web addresses
// and mailto: links go to the program the system associates with them; the result is not checked
// and nothing is reported. A web address without its scheme ("www.esempio.it") goes out, and to
// the test seam, with "https://" before it.
class Shell
{
public:
    static void OpenDocument(const QString &text);

    // Test seam: requests are recorded instead of launched.
    static void setTestMode(bool enabled);
    static QStringList takeRequests();
};

} // namespace velmora
