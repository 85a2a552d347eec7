#include "app/Velmora.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    velmora::startProgram(QCoreApplication::applicationDirPath());
    return QApplication::exec();
}
