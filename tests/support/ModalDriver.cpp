#include "support/ModalDriver.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace velmora::test {

void whenModalOpens(std::function<void(QWidget *)> answer)
{
    QTimer::singleShot(0, qApp, [answer = std::move(answer)] {
        QWidget *window = QApplication::activeModalWidget();
        answer(window);
        if (window && window->isVisible()) window->close();
    });
}

void whenOpen(const QString &name, std::function<void(QWidget *)> drive)
{
    whenModalOpens([name, drive = std::move(drive)](QWidget *window) {
        if (window && window->objectName() == name)
            drive(window);
        else
            QTest::qFail(qPrintable(name + QStringLiteral(" did not open")), __FILE__, __LINE__);
    });
}

} // namespace velmora::test
