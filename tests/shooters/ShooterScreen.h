#pragma once

#include "support/Files.h"
#include "support/ModalDriver.h"
#include "support/ProgramFixture.h"
#include "support/Records.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/Messages.h"
#include "kit/PhotoFrame.h"
#include "kit/PictureButton.h"
#include "kit/Routing.h"
#include "kit/Shell.h"
#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/ProgramFolder.h"
#include "shooters/Tiratori.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// The shooter card screen of the real program, reached as a user gets there: password typed in
// the login window, first tile of the start menu.
namespace velmora::test {

class ShooterScreen
{
public:
    explicit ShooterScreen(const QDateTime &now) : m_now(now) {}

    // A fresh program folder, the program started, the login window on view.
    bool startProgramOnly()
    {
        m_program.reset();
        m_program = std::make_unique<ProgramFixture>(m_now);
        return ProgramFixture::screen(QStringLiteral("TfrmPassword")) != nullptr;
    }
    // Logs in and opens the shooter archive from the start menu.
    bool logInAndOpen() { return ProgramFixture::logIn() && openFromStartMenu(); }
    bool start() { return startProgramOnly() && logInAndOpen(); }
    bool openFromStartMenu()
    {
        return ProgramFixture::openTile(QStringLiteral("01"), QStringLiteral("TfrmTiratori")) && !menu()->isVisible();
    }
    void stop() { m_program.reset(); }

    ProgramFixture &program() const { return *m_program; }
    QString folder() const { return m_program->folder(); }
    QString archivePath() const { return m_program->path(kShooterArchive); }
    QString photoPath(int position) const
    {
        return m_program->path(QStringLiteral("Anagrafica/Scheda_Tiratore_%1.jpg").arg(position));
    }

    QWidget *menu() const { return ProgramFixture::startMenu(); }
    TfrmTiratori *screen() const { return Routing::screen<TfrmTiratori>(); }

    template <class T = QWidget> T *control(const QString &name) const { return test::control<T>(screen(), name); }
    QLineEdit *edit(const QString &name) const { return control<QLineEdit>(name); }
    QString text(const QString &name) const { return textOf(screen(), name); }
    QString position() const { return text(QStringLiteral("lblPosizione")); }
    PhotoFrame *photo() const { return control<PhotoFrame>(QStringLiteral("imgFoto")); }
    void click(const QString &name) const { test::click(screen(), name); }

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
    bool appendCards(const QList<Fields> &cards) const { return appendRecords(archivePath(), shooterLayout(), cards); }
    QStringList storedTexts(qint64 position) const
    {
        return test::storedTexts(archivePath(), shooterLayout(), position);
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
    QDateTime m_now;
    std::unique_ptr<ProgramFixture> m_program;
};

// Picks `date` in the open date picker and presses one of its buttons.
inline void pickDate(QWidget *picker, const QDate &date, const QString &button)
{
    if (!picker) return;
    if (auto *calendar = picker->findChild<QCalendarWidget *>(QStringLiteral("calAppuntamenti")))
        calendar->setSelectedDate(date);
    if (auto *b = picker->findChild<QPushButton *>(button)) QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace velmora::test
