// Writes the initial password into unins000.dll of a program folder that has none.
// Usage: velmora-setpassword <program folder> <password>
#include "app/PasswordStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: velmora-setpassword <cartella del programma> <password>\n");
        return 2;
    }
    const QString ini = QDir(args.at(1)).filePath(QStringLiteral("unins000.dll"));
    if (QFileInfo::exists(ini)) return 0; // an installation keeps the password its users chose
    if (!velmora::PasswordStore(ini).change(args.at(2))) {
        std::fprintf(stderr, "impossibile scrivere %s\n", qPrintable(ini));
        return 1;
    }
    return 0;
}
