// The history window of the three card screens (cmdStorico, one mechanism of the card protocol):
// the versions newest first with what each changed, a chosen version beside the current one with
// the differences marked, and "Ripristina versione", which only fills the screen: the save that
// follows is one more version, with the old version's bytes.
#include "support/CardScreens.h"
#include "support/Files.h"
#include "support/MessageTexts.h"
#include "support/ModalDriver.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "history/CardVersions.h"
#include "history/FieldCaptions.h"
#include "kit/Messages.h"
#include "platform/Palette.h"
#include "records/Journal.h"
#include "records/Record.h"
#include "records/Workstation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace velmora;
using namespace velmora::test;

namespace {
const QString kNoHistory = QStringLiteral("La scheda non è ancora stata salvata: non ha uno storico.");

// The versions' rows as the window lists them: changed fields, computer and user.
struct Row
{
    QString changed;
    QString computer;
    QString user;
};
} // namespace

class TestStorico : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramFixture> m_program;
    const CardScreenCase *m_case = nullptr;
    QWidget *m_screen = nullptr;

    QString archivePath() const { return m_program->path(m_case->archive); }
    QByteArray recordBytes(qint64 position) const
    {
        const int size = m_case->layout->recordSize();
        return fileBytes(archivePath()).mid((position - 1) * size, size);
    }
    QString nameControl() const { return QStringLiteral("txt") + m_case->nameField; }
    int nameIndex() const { return m_case->layout->indexOf(m_case->nameField); }
    QString caption(int field) const { return history::fieldCaption(*m_case->layout, field); }
    // A field the save checks leave alone, changed beside the name in one save.
    QString noteControl() const
    {
        return m_case->binding->indexOfControl(u"txtCel") >= 0 ? QStringLiteral("txtCel")
                                                               : QStringLiteral("txtAccessori");
    }
    int noteIndex() const { return m_case->binding->indexOfControl(noteControl()); }
    void setField(const QString &name, const QString &text) const { control<QLineEdit>(m_screen, name)->setText(text); }
    void save(const QString &expected) const
    {
        click(m_screen, QStringLiteral("cmdSalva"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, expected));
    }
    bool open()
    {
        QFETCH(QString, screen);
        m_case = &cardScreen(screen);
        m_screen = openCardScreen(*m_case);
        Messages::takeShown();
        return m_screen != nullptr;
    }

private slots:
    void init()
    {
        m_program = std::make_unique<ProgramFixture>();
        QVERIFY(ProgramFixture::logIn());
    }
    void cleanup()
    {
        m_program.reset();
        m_screen = nullptr;
    }

    void newCardHasNoHistory_data() { addCardScreenRows(); }
    void newCardHasNoHistory()
    {
        QVERIFY(open());
        QVERIFY(control<QAbstractButton>(m_screen, QStringLiteral("cmdStorico")));
        QCOMPARE(hintOver(m_screen, QStringLiteral("cmdStorico")),
                 QStringLiteral("Visualizza lo storico delle modifiche della scheda."));
        click(m_screen, QStringLiteral("cmdStorico"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Information, kNoHistory));
    }

    void versionsRestoreAndSave_data() { addCardScreenRows(); }
    void versionsRestoreAndSave()
    {
        QVERIFY(open());
        for (auto it = m_case->complete.cbegin(); it != m_case->complete.cend(); ++it)
            setField(it.key(), it.value());
        setField(nameControl(), QStringLiteral("Prima"));
        setField(noteControl(), QStringLiteral("111"));
        save(kInserted);
        const QByteArray first = recordBytes(1);
        setField(nameControl(), QStringLiteral("Seconda"));
        save(kUpdated);
        setField(nameControl(), QStringLiteral("Terza"));
        setField(noteControl(), QStringLiteral("333"));
        save(kUpdated);
        const QByteArray third = recordBytes(1);
        const QByteArray journal = fileBytes(journalPath(archivePath()));

        const QString computer = computerName();
        const QString user = systemUserName();
        const QList<Row> expected = {
            {caption(qMin(nameIndex(), noteIndex())) + QStringLiteral(", ") + caption(qMax(nameIndex(), noteIndex())),
             computer, user},
            {caption(nameIndex()), computer, user},
            {QStringLiteral("Nuova scheda"), computer, user},
        };
        bool driven = false;
        whenOpen(QStringLiteral("TfrmStorico"), [&](QWidget *window) {
            auto *lstVersioni = control<QTreeWidget>(window, QStringLiteral("lstVersioni"));
            auto *grdCampi = control<QTableWidget>(window, QStringLiteral("grdCampi"));
            QVERIFY(lstVersioni && grdCampi);
            QCOMPARE(lstVersioni->topLevelItemCount(), expected.size());
            for (int i = 0; i < expected.size(); ++i) {
                const QTreeWidgetItem *row = lstVersioni->topLevelItem(i);
                QCOMPARE(row->text(3), expected.at(i).changed);
                QCOMPARE(row->text(1), expected.at(i).computer);
                QCOMPARE(row->text(2), expected.at(i).user);
                QVERIFY2(!row->text(0).isEmpty(), qPrintable(QString::number(i)));
            }
            // Newest first: the times do not go up down the list.
            for (int i = 1; i < expected.size(); ++i)
                QVERIFY(QDateTime::fromString(lstVersioni->topLevelItem(i - 1)->text(0), "dd/MM/yyyy HH:mm:ss") >=
                        QDateTime::fromString(lstVersioni->topLevelItem(i)->text(0), "dd/MM/yyyy HH:mm:ss"));

            // The oldest chosen: its fields beside the current ones, the differing rows marked.
            const QRect oldest = lstVersioni->visualItemRect(lstVersioni->topLevelItem(2));
            QTest::mouseClick(lstVersioni->viewport(), Qt::LeftButton, {}, oldest.center());
            QCOMPARE(lstVersioni->currentItem(), lstVersioni->topLevelItem(2));
            QCOMPARE(grdCampi->rowCount(), m_case->layout->fieldCount());
            for (int field = 0; field < m_case->layout->fieldCount(); ++field) {
                const bool differs = field == nameIndex() || field == noteIndex();
                QCOMPARE(grdCampi->item(field, 0)->text(), caption(field));
                for (int column = 0; column < 3; ++column) {
                    const QTableWidgetItem *item = grdCampi->item(field, column);
                    QVERIFY2(item->font().bold() == differs, qPrintable(caption(field)));
                    QCOMPARE(item->background().color() == palette::kBisque, differs);
                }
            }
            QCOMPARE(grdCampi->item(nameIndex(), 1)->text(), QStringLiteral("Prima"));
            QCOMPARE(grdCampi->item(nameIndex(), 2)->text(), QStringLiteral("Terza"));
            QCOMPARE(grdCampi->item(noteIndex(), 1)->text(), QStringLiteral("111"));
            QCOMPARE(grdCampi->item(noteIndex(), 2)->text(), QStringLiteral("333"));

            // The current version needs no restoring.
            QTest::mouseClick(lstVersioni->viewport(), Qt::LeftButton, {},
                              lstVersioni->visualItemRect(lstVersioni->topLevelItem(0)).center());
            QVERIFY(!control<QPushButton>(window, QStringLiteral("cmdRipristina"))->isEnabled());
            QTest::mouseClick(lstVersioni->viewport(), Qt::LeftButton, {}, oldest.center());
            click(window, QStringLiteral("cmdRipristina"));
            driven = true;
        });
        click(m_screen, QStringLiteral("cmdStorico"));
        QVERIFY(driven);
        QVERIFY(Messages::takeShown().isEmpty());

        // On the screen, unsaved: the file and the journal as they were.
        QCOMPARE(textOf(m_screen, nameControl()), QStringLiteral("Prima"));
        QCOMPARE(textOf(m_screen, noteControl()), QStringLiteral("111"));
        QCOMPARE(textOf(m_screen, QStringLiteral("lblPosizione")), QStringLiteral("1"));
        QCOMPARE(recordBytes(1), third);
        QCOMPARE(fileBytes(journalPath(archivePath())), journal);

        // The save writes the old version again, as one more entry: no conflict with itself.
        save(kUpdated);
        QCOMPARE(recordBytes(1), first);
        const history::CardHistory history = history::readCardHistory(archivePath(), *m_case->layout, 1);
        QCOMPARE(history.status, history::CardHistory::Status::Read);
        QCOMPARE(history.versions.size(), 4);
        QCOMPARE(history.versions.at(0).bytes, first);
        QCOMPARE(history.versions.at(1).bytes, third);
    }

    // Closing the window changes nothing on the screen.
    void closeLeavesTheScreen_data() { addCardScreenRows(); }
    void closeLeavesTheScreen()
    {
        QVERIFY(open());
        for (auto it = m_case->complete.cbegin(); it != m_case->complete.cend(); ++it)
            setField(it.key(), it.value());
        setField(nameControl(), QStringLiteral("Prima"));
        save(kInserted);
        setField(nameControl(), QStringLiteral("Seconda"));
        save(kUpdated);
        setField(nameControl(), QStringLiteral("Non salvata"));
        whenOpen(QStringLiteral("TfrmStorico"), [&](QWidget *window) {
            QCOMPARE(control<QTreeWidget>(window, QStringLiteral("lstVersioni"))->topLevelItemCount(), 2);
            click(window, QStringLiteral("cmdChiudi"));
        });
        click(m_screen, QStringLiteral("cmdStorico"));
        QCOMPARE(textOf(m_screen, nameControl()), QStringLiteral("Non salvata"));
        QVERIFY(Messages::takeShown().isEmpty());
    }
};

QTEST_MAIN(TestStorico)
#include "tst_storico.moc"
