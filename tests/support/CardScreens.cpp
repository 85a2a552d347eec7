#include "support/CardScreens.h"

#include "support/ScreenDriver.h"

#include "records/Archive.h"
#include "records/RecordLayout.h"
#include "register/Registro.h"
#include "shooters/Tiratori.h"
#include "weapons/Armi.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMap>
#include <QTest>

namespace velmora::test {
namespace {
QMap<QString, CardScreenCase> makeCases()
{
    QStringList shooterOrder = {
        "txtTiratore", "txtSesso",   "txtDataNasc",  "txtCittadinanza", "txtLuogoNasc",   "txtIndirizzo", "txtCitta",
        "txtCap",      "txtNazione", "txtCodFisc",   "txtGruppo",       "txtProfessione", "txtStudio",    "txtEnte",
        "txtEmail",    "txtTel",     "txtCel",       "txtTessera",      "txtQuota",       "txtInizioTes", "txtFineTes",
        "txtArmi",     "txtPorto",   "txtInizioPor", "txtFinePor",      "txtNote",
    };
    QStringList registerOrder = {"txtDataEnt", "txtOraEnt",  "txtNumScheda", "txtStand",   "txtLinea",   "txtTiratore",
                                 "txtCel",     "txtCodFisc", "txtPorto",     "txtFinePor", "txtTessera", "txtFineTes"};
    for (int i = 1; i <= 6; ++i)
        registerOrder << QStringLiteral("txtArma0%1").arg(i) << QStringLiteral("txtColpi0%1").arg(i);
    registerOrder << "txtDataUsc"
                  << "txtOraUsc"
                  << "txtImporto"
                  << "txtPagamento"
                  << "chkPagato";
    Fields registerNewCard = {
        {"txtDataEnt", "15/03/2026"}, {"txtOraEnt", "10:00"}, {"txtNumScheda", "%n/2026"}, {"txtImporto", "0,00"}};
    for (int i = 1; i <= 6; ++i)
        registerNewCard.insert(QStringLiteral("txtColpi0%1").arg(i), QStringLiteral("0"));

    return {
        {QStringLiteral("shooters"),
         {QStringLiteral("TfrmTiratori"), kShooterArchive, &shooterLayout(), &TfrmTiratori::fieldBinding(),
          QStringLiteral("Tiratore"), QStringLiteral("txtTiratore"), QStringLiteral("txtTiratore"), &kShooterPhotos,
          Fields{{"txtTiratore", "Rossi Mario"},
                 {"txtSesso", "M"},
                 {"txtStudio", "31/12/2026"},
                 {"txtTessera", "T-0042"},
                 {"txtQuota", "35,00"},
                 {"txtInizioTes", "01/01/2026"},
                 {"txtFineTes", "31/12/2026"}},
          Fields{}, Fields{{"txtQuota", "0,00"}}, shooterOrder}},
        {QStringLiteral("weapons"),
         {QStringLiteral("TfrmArmi"),
          kWeaponArchive,
          &weaponLayout(),
          &TfrmArmi::fieldBinding(),
          QStringLiteral("Arma"),
          QStringLiteral("txtMunizioni"),
          QStringLiteral("txtArma"),
          &kWeaponPhotos,
          Fields{{"txtMunizioni", "Pistola"},
                 {"txtArma", "Beretta 92 FS"},
                 {"txtCalibro", "9x21"},
                 {"txtProprietario", "Rossi Mario"}},
          Fields{},
          Fields{{"txtPrezzo", "0,00"}},
          {"txtMunizioni", "txtArma", "txtAccessori", "txtCalibro", "txtAnno", "txtMatricola", "txtPeso",
           "txtComponenti", "txtDimensioni", "txtLuogo", "txtProprietario", "txtCodFisc", "txtRecapito", "txtNote",
           "txtPrezzo"}}},
        {QStringLiteral("register"),
         {QStringLiteral("TfrmRegistro"), QStringLiteral("2026.vis"), &accessLayout(), &TfrmRegistro::fieldBinding(),
          QStringLiteral("Tiratore"), QStringLiteral("txtScansione"), QStringLiteral("txtStand"), nullptr,
          Fields{{"txtTiratore", "Bianchi Luca"}},
          Fields{{"DataEnt", "14/03/2026"}, {"OraEnt", "09:30"}, {"DataUsc", "14/03/2026"}, {"OraUsc", "11:45"}},
          registerNewCard, registerOrder}},
    };
}
} // namespace

const CardScreenCase &cardScreen(const QString &row)
{
    static const QMap<QString, CardScreenCase> cases = makeCases();
    const auto it = cases.constFind(row);
    Q_ASSERT_X(it != cases.cend(), "cardScreen", qPrintable(row));
    return *it;
}

const CardBinding &bindingOf(const RecordLayout &layout)
{
    if (&layout == &weaponLayout()) return TfrmArmi::fieldBinding();
    if (&layout == &accessLayout()) return TfrmRegistro::fieldBinding();
    return TfrmTiratori::fieldBinding();
}

void addCardScreenRows(std::initializer_list<const char *> rows)
{
    QTest::addColumn<QString>("screen");
    for (const char *row : rows)
        QTest::newRow(row) << QString::fromLatin1(row);
}

QWidget *openCardScreen(const CardScreenCase &screen)
{
    if (screen.window != QLatin1String("TfrmRegistro")) {
        const QString tile =
            screen.window == QLatin1String("TfrmTiratori") ? QStringLiteral("01") : QStringLiteral("02");
        return ProgramFixture::openTile(tile, screen.window) ? ProgramFixture::screen(screen.window) : nullptr;
    }
    return openRegister(QStringLiteral("2026"));
}

QWidget *openRegister(const QString &year)
{
    if (!ProgramFixture::openTile(QStringLiteral("03"), QStringLiteral("TfrmMenuRegistro"))) return nullptr;
    QWidget *menu = ProgramFixture::screen(QStringLiteral("TfrmMenuRegistro"));
    auto *txtAnnoFatture = control<QLineEdit>(menu, QStringLiteral("txtAnnoFatture"));
    auto *open = control<QAbstractButton>(menu, QStringLiteral("btnApriFatture"));
    if (!txtAnnoFatture || !open) return nullptr;
    if (!year.isEmpty()) txtAnnoFatture->setText(year);
    QTest::mouseClick(open, Qt::LeftButton);
    QWidget *registro = ProgramFixture::screen(QStringLiteral("TfrmRegistro"));
    return activate(registro) ? registro : nullptr;
}

} // namespace velmora::test
