#include "app/Velmora.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // No 3-D graphics hardware is needed: everything is drawn by the software rasteriser.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    velmora::startProgram(QCoreApplication::applicationDirPath());
    return QApplication::exec();
}
