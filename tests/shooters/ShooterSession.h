#pragma once

#include "app/PasswordStore.h"
#include "kit/Routing.h"
#include "app/Velmora.h"
#include "platform/Clock.h"
#include "kit/Controls.h"
#include "kit/Dialogs.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/Shell.h"
#include "records/Archive.h"
#include "kit/PhotoFrame.h"
#include "records/ProgramFolder.h"
#include "shooters/Tiratori.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace velmora {
inline bool operator==(const ShownMessage &a, const ShownMessage &b)
{
    return a.kind == b.kind && a.text == b.text;
}
inline char *toString(const ShownMessage &message)
{
    return QTest::toString(QStringLiteral("kind %1: %2").arg(int(message.kind)).arg(message.text));
}
} // namespace velmora

// The real program on a temporary folder, logged in and on the shooter archive, as a user gets
// there: password typed in the login window, first tile of the start menu.
namespace velmora::testing {

inline const QString kPassword = QStringLiteral("PROVA");

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The one message a user action should have given.
inline QList<ShownMessage> said(MessageKind kind, const QString &text)
{
    return {{kind, text}};
}

inline void useSeams()
{
    Messages::setTestMode(true);
    TMisc::setTestMode(true);
    Dialogs::setTestMode(true);
    Routing::setTestMode(true);
}

class ShooterSession
{
public:
    // Program folder ready, program started, login window on view.
    bool startProgramOnly()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid()) return false;
        setProgramFolder(m_dir->path());
        if (!PasswordStore::inProgramFolder().change(kPassword)) return false;
        startProgram(m_dir->path());
        return Routing::screen(QStringLiteral("TfrmPassword")) != nullptr;
    }

    // Logs in and opens the shooter archive from the start menu.
    bool start() { return startProgramOnly() && logIn() && openFromStartMenu(); }

    bool logIn()
    {
        QWidget *login = Routing::screen(QStringLiteral("TfrmPassword"));
        auto *txtPassword = login ? login->findChild<QLineEdit *>(QStringLiteral("txtPassword")) : nullptr;
        auto *cmdOK = login ? login->findChild<QPushButton *>(QStringLiteral("cmdOK")) : nullptr;
        if (!txtPassword || !cmdOK) return false;
        QTest::keyClicks(txtPassword, kPassword);
        QTest::mouseClick(cmdOK, Qt::LeftButton);
        return menu() && menu()->isVisible();
    }

    bool openFromStartMenu()
    {
        auto *tile = menu() ? menu()->findChild<PictureButton *>(QStringLiteral("btnApp01")) : nullptr;
        if (!tile || !tile->isEnabled()) return false;
        QTest::mouseClick(tile, Qt::LeftButton);
        if (!screen() || !screen()->isVisible() || menu()->isVisible()) return false;
        screen()->activateWindow();
        return QTest::qWaitForWindowActive(screen());
    }

    void stop()
    {
        stopProgram();
        m_dir.reset();
    }

    QString folder() const { return m_dir->path(); }
    QString archivePath() const { return QDir(folder()).filePath(kShooterArchive); }
    QString photoPath(int position) const
    {
        return QDir(folder()).filePath(QStringLiteral("Anagrafica/Scheda_Tiratore_%1.jpg").arg(position));
    }

    QWidget *menu() const { return Routing::screen(QStringLiteral("TfrmAvvio")); }
    TfrmTiratori *screen() const { return Routing::screen<TfrmTiratori>(QStringLiteral("TfrmTiratori")); }

    template <class T = QWidget> T *control(const QString &name) const { return screenControl<T>(screen(), name); }
    QLineEdit *edit(const QString &name) const { return control<QLineEdit>(name); }
    QString text(const QString &name) const
    {
        if (auto *e = edit(name)) return e->text();
        auto *l = control<QLabel>(name);
        return l ? l->text() : QStringLiteral("<missing %1>").arg(name);
    }
    QString position() const { return text(QStringLiteral("lblPosizione")); }
    PhotoFrame *photo() const { return control<PhotoFrame>(QStringLiteral("imgFoto")); }

    // A mouse click on a toolbar or tool picture.
    void click(const QString &name) const
    {
        auto *button = control<QAbstractButton>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The seven fields a card needs to be saved. The date fields take no typing, so they are
    // given their dates the way the picker writes them.
    void fillRequired() const
    {
        edit(QStringLiteral("txtTiratore"))->setText(QStringLiteral("Rossi Mario"));
        edit(QStringLiteral("txtSesso"))->setText(QStringLiteral("M"));
        edit(QStringLiteral("txtStudio"))->setText(QStringLiteral("31/12/2026"));
        edit(QStringLiteral("txtTessera"))->setText(QStringLiteral("T-0042"));
        edit(QStringLiteral("txtQuota"))->setText(QStringLiteral("35,00"));
        edit(QStringLiteral("txtInizioTes"))->setText(QStringLiteral("01/01/2026"));
        edit(QStringLiteral("txtFineTes"))->setText(QStringLiteral("31/12/2026"));
    }

    QByteArray archiveBytes() const { return fileBytes(archivePath()); }

    // Writes the cards straight into the archive, as an earlier session would have left them.
    bool appendCards(const QList<QList<QPair<QString, QString>>> &cards) const
    {
        Archive archive(archivePath(), shooterLayout());
        if (!archive.OpenArchive()) return false;
        auto count = archive.RecordCount();
        if (!count) return false;
        for (const auto &card : cards) {
            Record record(shooterLayout());
            for (const auto &[field, value] : card)
                record.setText(field, value);
            if (!archive.WriteRecord(++*count, record)) return false;
        }
        return archive.CloseArchive();
    }

    // The texts of stored record p, field by field (empty list when it cannot be read).
    QStringList storedTexts(qint64 position) const
    {
        Archive archive(archivePath(), shooterLayout());
        Record record(shooterLayout());
        QStringList texts;
        if (archive.OpenArchive() && archive.ReadRecord(position, record))
            for (int i = 0; i < shooterLayout().fieldCount(); ++i)
                texts << record.text(i);
        archive.CloseArchive();
        return texts;
    }

    // A photo file for the card at `position`, as a saved card would have it.
    bool writePhoto(int position, const QColor &colour) const
    {
        QDir(folder()).mkpath(QStringLiteral("Anagrafica"));
        QImage image(240, 320, QImage::Format_RGB32);
        image.fill(colour);
        return image.save(photoPath(position), "JPG");
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs `answer` on the next modal window from inside its own event loop (the date picker is
// shown with exec). `answer` gets nullptr when no modal window opened.
inline void whenModalOpens(std::function<void(QWidget *)> answer)
{
    QTimer::singleShot(0, qApp, [answer] {
        QWidget *window = QApplication::activeModalWidget();
        answer(window);
        // A window the answer left open would hold the test for ever.
        if (window && window->isVisible()) window->close();
    });
}

// Picks `date` in the open date picker and presses one of its buttons.
inline void pickDate(QWidget *picker, const QDate &date, const QString &button)
{
    if (!picker) return;
    if (auto *calendar = picker->findChild<QCalendarWidget *>(QStringLiteral("calAppuntamenti")))
        calendar->setSelectedDate(date);
    if (auto *b = picker->findChild<QPushButton *>(button)) QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace velmora::testing
