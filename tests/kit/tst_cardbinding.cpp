// Where each card screen shows the fields of its record. The screens hold these tables (the record
// layouts name no control): every field is shown in the control named after it, an edit that
// takes at most the field's capacity, unless it is a yes/no mark (a check box) or an attachment
// (a hidden label).
#include "support/CardScreens.h"
#include "support/ProgramFixture.h"
#include "support/ScreenDriver.h"

#include "kit/CardScreen.h"
#include "records/RecordLayout.h"
#include "register/Registro.h"
#include "shooters/Tiratori.h"
#include "weapons/Armi.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {
// Opens each card screen after a login and follows its binding from field index to control name
// and back, then looks up the real widget under that name. The two lists here decide what a field
// must be: a name in the first expects a check box, one in the second a hidden label, any other a
// line edit. The remaining tests query the static bindings directly, with no screen open.
const QStringList kMarks = {QStringLiteral("Segnala"), QStringLiteral("Pagato")};
const QStringList kAttachments = {QStringLiteral("File01"), QStringLiteral("File02"), QStringLiteral("File03"),
                                  QStringLiteral("Desc01"), QStringLiteral("Desc02"), QStringLiteral("Desc03")};
} // namespace

class TestCardBinding : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row, so no row sees files or a login left by
    // another.
    void init() { m_program = std::make_unique<ProgramFixture>(); }
    // Without this, the assignment in init would construct the next fixture while the old one
    // still existed.
    void cleanup() { m_program.reset(); }

    void everyFieldInTheControlNamedAfterIt_data() { addCardScreenRows(); }
    void everyFieldInTheControlNamedAfterIt()
    {
        QFETCH(QString, screen);
        const CardScreenCase &screenCase = cardScreen(screen);
        QVERIFY(ProgramFixture::logIn());
        auto *card = qobject_cast<CardScreen *>(openCardScreen(screenCase));
        QVERIFY(card);
        // Addresses are compared, so an equal copy of the binding or layout would fail.
        QCOMPARE(&card->binding(), screenCase.binding);
        QCOMPARE(&card->layout(), screenCase.layout);

        const CardBinding &binding = card->binding();
        const RecordLayout &layout = binding.layout();
        for (int i = 0; i < layout.fieldCount(); ++i) {
            const QString field = QString::fromLatin1(layout.field(i).name);
            const QString name = binding.control(i);
            // The way back also catches two fields given the same control: one name can return
            // only one index, so the other field fails here.
            QCOMPARE(binding.indexOfControl(name), i);
            QCOMPARE(binding.capacityOf(name), layout.capacity(i));
            if (kMarks.contains(field)) {
                QCOMPARE(name, QStringLiteral("chk") + field);
                QVERIFY2(control<QCheckBox>(card, name), qPrintable(name));
            } else if (kAttachments.contains(field)) {
                QCOMPARE(name, QStringLiteral("lbl") + field);
                auto *label = control<QLabel>(card, name);
                // isHidden is true for a child only when it was hidden explicitly. Testing for not
                // visible would also pass for a plain label in a window not yet shown.
                QVERIFY2(label && label->isHidden(), qPrintable(name));
            } else {
                QCOMPARE(name, QStringLiteral("txt") + field);
                auto *edit = control<QLineEdit>(card, name);
                QVERIFY2(edit, qPrintable(name));
                QCOMPARE(edit->maxLength(), layout.capacity(i));
            }
        }
    }

    void screensBindTheirOwnRecord()
    {
        QCOMPARE(&TfrmTiratori::fieldBinding().layout(), &shooterLayout());
        QCOMPARE(&TfrmArmi::fieldBinding().layout(), &weaponLayout());
        QCOMPARE(&TfrmRegistro::fieldBinding().layout(), &accessLayout());
    }

    void unknownControls()
    {
        QCOMPARE(TfrmArmi::fieldBinding().indexOfControl(u"txtTiratore"), -1);
        // The position label is on the screen but holds no record field, so it is as unknown to
        // the binding as a missing control. The answer is -1 because 0 is a valid field index.
        QCOMPARE(TfrmTiratori::fieldBinding().indexOfControl(u"lblPosizione"), -1);
        QCOMPARE(TfrmRegistro::fieldBinding().indexOfControl(u"txtdataent"), -1); // names are exact, case included
    }

private:
    std::unique_ptr<ProgramFixture> m_program;
};

QTEST_MAIN(TestCardBinding)
#include "tst_cardbinding.moc"
