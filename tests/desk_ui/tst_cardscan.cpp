// Check-in with the membership card: the number a barcode reader types into txtScansione, then
// Enter, brings the shooter onto a new register card, and never onto a stored one.
#include "search_ui/ListWindowTest.h"
#include "support/CardScreens.h"
#include "support/ModalDriver.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"
#include "support/ShownMessages.h"

#include "kit/Messages.h"
#include "records/Archive.h"
#include "records/RecordLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {
const QString kRegisterFile = QStringLiteral("2026.vis");
const QString kStoredCard = QStringLiteral("Attenzione: premere Nuovo prima di registrare un ingresso con la tessera.");

Fields shooter(const char *name, const char *tessera, const char *codFisc)
{
    return {{"Tiratore", QString::fromUtf8(name)},
            {"Tessera", QString::fromLatin1(tessera)},
            {"CodFisc", QString::fromLatin1(codFisc)},
            {"Cel", "3331234567"},
            {"Porto", "Uso sportivo n. 7"},
            {"FinePor", "01/01/2030"},
            {"FineTes", "31/12/2026"},
            {"Studio", "14/03/2026"}};
}
} // namespace

class TestCardScan : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramFixture> m_program;
    QWidget *m_registro = nullptr;

    QLineEdit *field(const QString &name) const { return control<QLineEdit>(m_registro, name); }

    // Types the number as a reader does, then Enter.
    void scan(const QString &number)
    {
        QLineEdit *txtScansione = field(QStringLiteral("txtScansione"));
        txtScansione->setFocus();
        txtScansione->clear();
        QTest::keyClicks(txtScansione, number);
        QTest::keyClick(txtScansione, Qt::Key_Return);
    }

private slots:
    void init()
    {
        m_program = std::make_unique<ProgramFixture>();
        QVERIFY(m_program->append(
            kShooterArchive, shooterLayout(),
            {shooter("Verdi Anna", "A-9", "VRDNNA85B41H501X"), shooter("Rossi Mario", "000123", "RSSMRA80A01H501U"),
             shooter("Bianchi Luca", "AB12", "BNCLCU70C01F205Z"), shooter("Neri Ugo", "77", "NREGUO60D01L219A"),
             shooter("Neri Pio", " 77", "NREPIO61E01L219B")}));
        QVERIFY(ProgramFixture::logIn());
        m_registro = openRegister(QStringLiteral("2026"));
        QVERIFY(m_registro);
    }

    void cleanup()
    {
        m_registro = nullptr;
        m_program.reset();
    }

    // One card: its fields come as the archive search's import brings them, the strip judges
    // the shooter, the scan is emptied for the next one and the focus is on the weapons. Nothing
    // is written until Save.
    void oneCardIsImported_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("leading zeros") << "000123"
                                       << "Rossi Mario";
        QTest::newRow("letters in another case") << "ab12"
                                                 << "Bianchi Luca";
        QTest::newRow("blanks around") << "  A-9 "
                                       << "Verdi Anna";
    }
    void oneCardIsImported()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QCOMPARE(focusName(m_registro), QStringLiteral("txtScansione"));
        const QByteArray before = m_program->bytes(kRegisterFile);
        scan(typed);
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
        QCOMPARE(field(QStringLiteral("txtTiratore"))->text(), name);
        const QString stored = typed.trimmed();
        QCOMPARE(field(QStringLiteral("txtTessera"))->text().compare(stored, Qt::CaseInsensitive), 0);
        QCOMPARE(field(QStringLiteral("txtCel"))->text(), QStringLiteral("3331234567"));
        QCOMPARE(field(QStringLiteral("txtPorto"))->text(), QStringLiteral("Uso sportivo n. 7"));
        QCOMPARE(field(QStringLiteral("txtFinePor"))->text(), QStringLiteral("01/01/2030"));
        QCOMPARE(field(QStringLiteral("txtFineTes"))->text(), QStringLiteral("31/12/2026"));
        // The certificate of the archive card counts: it expired yesterday.
        QCOMPARE(textOf(m_registro, QStringLiteral("lblStatoLivello")), QStringLiteral("ROSSO"));
        QVERIFY(field(QStringLiteral("txtScansione"))->text().isEmpty());
        QCOMPARE(focusName(m_registro), QStringLiteral("txtArma01"));
        QCOMPARE(m_program->bytes(kRegisterFile), before);
    }

    void unknownNumberIsSaid()
    {
        scan(QStringLiteral("999"));
        QCOMPARE(Messages::takeShown(),
                 said(MessageKind::Warning, QStringLiteral("Nessun tiratore con la tessera n. 999.")));
        QVERIFY(field(QStringLiteral("txtTiratore"))->text().isEmpty());
        QLineEdit *txtScansione = field(QStringLiteral("txtScansione"));
        QCOMPARE(txtScansione->selectedText(), QStringLiteral("999")); // the next scan replaces it
    }

    // Two cards with the number: the search opens on it, already run, and the one chosen comes
    // onto the card.
    void severalCardsOpenTheSearch()
    {
        int listed = -1;
        QString filter;
        whenOpen(QStringLiteral("TfrmTrovaTiratori"), [&](QWidget *search) {
            filter = search->findChild<QLineEdit *>(QStringLiteral("txtTessera"))->text();
            const QStringList lines = shownLines(search);
            listed = lines.size();
            const auto chosen = std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) {
                return line.contains(QStringLiteral("Neri Pio"));
            });
            if (chosen != lines.cend()) doubleClickLine(search, int(chosen - lines.cbegin()));
        });
        scan(QStringLiteral("77"));
        QCOMPARE(filter, QStringLiteral("77"));
        QCOMPARE(listed, 2);
        QCOMPARE(field(QStringLiteral("txtTiratore"))->text(), QStringLiteral("Neri Pio"));
        QVERIFY(field(QStringLiteral("txtScansione"))->text().isEmpty());
    }

    // A stored visit on view: the scan prepares nothing and imports nothing.
    void storedVisitIsNeverOverwritten()
    {
        QVERIFY(m_program->append(kRegisterFile, accessLayout(),
                                  {{{"DataEnt", "14/03/2026"}, {"OraEnt", "09:00"}, {"Tiratore", "Gialli Eva"}}}));
        click(m_registro, QStringLiteral("cmdPrimo"));
        QCOMPARE(field(QStringLiteral("txtTiratore"))->text(), QStringLiteral("Gialli Eva"));
        const QByteArray before = m_program->bytes(kRegisterFile);
        scan(QStringLiteral("000123"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kStoredCard));
        QCOMPARE(field(QStringLiteral("txtTiratore"))->text(), QStringLiteral("Gialli Eva"));
        QCOMPARE(textOf(m_registro, QStringLiteral("lblPosizione")), QStringLiteral("1"));
        QCOMPARE(m_program->bytes(kRegisterFile), before);
    }

    // Enter or Tab on an empty scan goes on to the stand, as a check-in without the card does.
    void emptyScanMovesToTheStand_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void emptyScanMovesToTheStand()
    {
        QFETCH(int, key);
        QVERIFY(activate(m_registro));
        QLineEdit *txtScansione = field(QStringLiteral("txtScansione"));
        txtScansione->setFocus();
        QTest::keyClick(txtScansione, Qt::Key(key));
        QCOMPARE(focusName(m_registro), QStringLiteral("txtStand"));
        QCOMPARE(Messages::takeShown(), QList<ShownMessage>());
    }
};

QTEST_MAIN(TestCardScan)
#include "tst_cardscan.moc"
