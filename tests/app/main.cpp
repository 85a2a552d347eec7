#include <QApplication>
#include <QTest>

#include <memory>

std::unique_ptr<QObject> makeAccessTest();
std::unique_ptr<QObject> makeStartMenuTest();
std::unique_ptr<QObject> makePicturesTest();
std::unique_ptr<QObject> makeSettingsTest();

// The shell's tests share one application: the login, the password change, the start menu and
// the pictures, the settings.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeAccessTest, makeStartMenuTest, makePicturesTest, makeSettingsTest}) {
        const std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
