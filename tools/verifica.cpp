// Checks every archive of a program folder against its change journal and prints the report.
// Usage: velmora-verifica <program folder>
// Exit status: 0 every archive intact, 1 an archive damaged or unreadable, 2 wrong use.
#include "history/ArchiveCheck.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: velmora-verifica <cartella del programma>\n");
        return 2;
    }
    if (!QFileInfo(args.at(1)).isDir()) {
        std::fprintf(stderr, "la cartella %s non esiste\n", qPrintable(args.at(1)));
        return 2;
    }
    const QList<velmora::history::ArchiveCheck> checks = velmora::history::checkProgramFolder(args.at(1));
    std::printf("%s\n", velmora::history::folderReport(checks).toUtf8().constData());
    const bool intact =
        std::all_of(checks.begin(), checks.end(), [](const velmora::history::ArchiveCheck &c) { return c.intact(); });
    return intact ? 0 : 1;
}
