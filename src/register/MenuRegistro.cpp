/*
 * Builds the menu screen of the register area and sends the user on to the register, the official
 * registers, the ammunition movements or the statistics. The first three take the year typed in
 * the box, which typedYear checks first. Register and statistics replace this screen: the click
 * stores the target in m_next and closes, and closeEvent hands over to it. The other two open as
 * modal windows above the menu, which stays as it is. Each new showing resets the year and m_next.
 */
#include "register/MenuRegistro.h"

#include "checks/Guida.h"
#include "kit/CardForm.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PictureButton.h"
#include "kit/Routing.h"
#include "platform/Clock.h"
#include "records/Archive.h"
#include "records/ArchiveMessages.h"
#include "records/Dates.h"
#include "register/Munizioni.h"
#include "register/RegistriUfficiali.h"
#include "register/Registro.h"
#include "statistics/Statistiche.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {
namespace {
// Both boxes are in panel coordinates. This one covers x 108 to 487 and the other begins at 508,
// so 20 pixels lie between them.
constexpr QRect kRegisterBox(108, 206, 380, 300);
constexpr QRect kStatisticsBox(508, 206, 380, 300);
constexpr int kHeadingHeight = 38;

// The title strip across the top of a box.
QLabel *heading(QWidget *panel, const QString &name, const QString &text, const QRect &box)
{
    QLabel *label = look::textLabel(panel, name, text, QRect(box.left(), box.top(), box.width(), kHeadingHeight),
                                    look::verdana(11, true), Qt::white, Qt::AlignCenter);
    // The upper corners are rounded and the lower ones stay square, so the strip sits flat on the
    // box's content.
    label->setStyleSheet(look::Style()
                             .background(look::kPictureBlue)
                             .add(QStringLiteral("border-top-left-radius: 6px; border-top-right-radius: 6px;"))
                             .sheet());
    return label;
}

QPushButton *openButton(QWidget *panel, const QString &name, const QRect &box)
{
    // Centred by taking 100 from either side: for the register box x is 208 and the width 180.
    // QRect::bottom() is top + height - 1, here 505, so the button starts at y 443.
    return look::button(panel, name, QStringLiteral("Apri"),
                        QRect(box.left() + 100, box.bottom() - 62, box.width() - 200, 40), 11);
}
} // namespace

TfrmMenuRegistro::TfrmMenuRegistro(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TfrmMenuRegistro"));
    setWindowTitle(QStringLiteral(" Velmora - Registro Frequenze Tiratori"));
    setWindowState(Qt::WindowMaximized);

    CardForm form(this);
    QWidget *panel = form.panel();
    form.picture(QStringLiteral("imgLogo01"), QStringLiteral("titolo.svg"), QRect(218, 8, 560, 72));
    form.picture(QStringLiteral("imgLogo02"), QStringLiteral("sottotitolo.svg"), QRect(58, 84, 880, 28));

    auto *lblInformazioni = new QLabel(QStringLiteral("In questo ambiente è possibile registrare gli ingressi e le "
                                                      "uscite dei tiratori e visualizzare grafici statistici degli "
                                                      "accessi mensili."),
                                       panel);
    lblInformazioni->setObjectName(QStringLiteral("lblInformazioni"));
    lblInformazioni->setGeometry(58, 126, 880, 52);
    lblInformazioni->setWordWrap(true);
    lblInformazioni->setAlignment(Qt::AlignCenter);
    lblInformazioni->setFont(look::verdana(10, true));
    lblInformazioni->setStyleSheet(look::Style()
                                       .text(Qt::white)
                                       .background(look::translucent(look::kDarkBlue, 190))
                                       .add(QStringLiteral("border-radius: 6px; padding: 4px 64px;"))
                                       .sheet());
    // The work area's own picture, as on its tile of the start menu, at the left of the strip.
    form.picture(QStringLiteral("imgLogo03"), QStringLiteral("app03_registro.svg"), QRect(64, 129, 46, 46));

    // The CardForm is a local of this constructor, so it is passed on and not kept. What must be
    // reached later, such as the year field, is held in members.
    buildBoxes(form);

    auto *imgGuida = form.button(QStringLiteral("imgGuida"), QStringLiteral("guida.svg"), QRect(6, 656, 30, 30));
    connect(imgGuida, &PictureButton::clicked, this, [this] { openGuida(this, help::HelpTopic::Registro); });
    auto *imgEsci = form.button(QStringLiteral("imgEsci"), QStringLiteral("esci.svg"), QRect(960, 656, 30, 30));
    connect(imgEsci, &PictureButton::clicked, this, &TfrmMenuRegistro::imgEsciClick);
}

void TfrmMenuRegistro::buildBoxes(CardForm &form)
{
    QWidget *panel = form.panel();
    // The contents are placed on the panel and not inside the boxes, so their positions are worked
    // out from the box's left and top. Moving a box constant moves its contents along.
    form.box(kRegisterBox, QStringLiteral("panFatture"));
    form.box(kStatisticsBox, QStringLiteral("panRiepStats"));

    heading(panel, QStringLiteral("intAnnoFatture"), QStringLiteral("Registrazione ingressi e uscite:"), kRegisterBox);
    form.picture(QStringLiteral("icoVisitatore"), QStringLiteral("visitatore.svg"),
                 QRect(kRegisterBox.left() + 24, kRegisterBox.top() + 70, 96, 96));
    auto *titAnnoFatture = new QLabel(QStringLiteral("Anno:"), panel);
    titAnnoFatture->setObjectName(QStringLiteral("titAnnoFatture"));
    titAnnoFatture->setGeometry(kRegisterBox.left() + 140, kRegisterBox.top() + 96, 100, 40);
    titAnnoFatture->setFont(look::verdana(20, true));
    titAnnoFatture->setStyleSheet(look::Style().text(look::kDarkBlue).sheet());
    m_registerYear = new QLineEdit(panel);
    m_registerYear->setObjectName(QStringLiteral("txtAnnoFatture"));
    m_registerYear->setGeometry(kRegisterBox.left() + 244, kRegisterBox.top() + 96, 96, 40);
    m_registerYear->setFont(look::verdana(14, true));
    m_registerYear->setAlignment(Qt::AlignCenter);
    m_openRegister = openButton(panel, QStringLiteral("btnApriFatture"), kRegisterBox);
    // Like a button of the dialogs: Enter on it opens the register.
    m_openRegister->setAutoDefault(true);
    // Enter only moves on to "Apri": the register opens when the button is pressed.
    fields::yearField(m_registerYear);
    fields::enterMovesTo(m_registerYear, m_openRegister);
    setTabOrder(m_registerYear, m_openRegister);
    // A click on "Apri" is what opens the year. The slot reads the field at that moment, so a year
    // typed just before counts.
    connect(m_openRegister, &QPushButton::clicked, this, &TfrmMenuRegistro::btnApriFattureClick);
    // The registers shown to an inspecting officer and the ammunition movements, of the year typed
    // above: two buttons sharing the width of the box above them.
    const int half = (kRegisterBox.width() - 12) / 2;
    auto *btnRegistriUfficiali =
        look::button(panel, QStringLiteral("btnRegistriUfficiali"), QStringLiteral("Registri ufficiali..."),
                     QRect(kRegisterBox.left(), kRegisterBox.bottom() + 16, half, 40), 11);
    connect(btnRegistriUfficiali, &QPushButton::clicked, this, &TfrmMenuRegistro::btnRegistriUfficialiClick);
    // With half = (380 - 12) / 2 = 184 the left button covers x 108 to 291. QRect::right() is 487,
    // the last pixel inside, hence the + 1: this button starts at 304, ends flush with the box and
    // leaves 12 between the two.
    auto *btnMunizioni = look::button(panel, QStringLiteral("btnMunizioni"), QStringLiteral("Munizioni..."),
                                      QRect(kRegisterBox.right() + 1 - half, kRegisterBox.bottom() + 16, half, 40), 11);
    connect(btnMunizioni, &QPushButton::clicked, this, &TfrmMenuRegistro::btnMunizioniClick);

    heading(panel, QStringLiteral("intAnnoRiepStats"), QStringLiteral("Grafici statistici accessi mensili:"),
            kStatisticsBox);
    // Centred in the box: 508 + (380 - 128) / 2 = 634.
    form.picture(
        QStringLiteral("icoStats"), QStringLiteral("statistiche.svg"),
        QRect(kStatisticsBox.left() + (kStatisticsBox.width() - 128) / 2, kStatisticsBox.top() + 64, 128, 128));
    auto *btnApriRiepStats = openButton(panel, QStringLiteral("btnApriRiepStats"), kStatisticsBox);
    connect(btnApriRiepStats, &QPushButton::clicked, this, &TfrmMenuRegistro::btnApriRiepStatsClick);
}

void TfrmMenuRegistro::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Going on would overwrite the year the user has typed.
    if (event->spontaneous()) return;
    m_registerYear->setText(formatYear(Clock::today()));
    // Forgets the target of the last visit; otherwise leaving with "Esci" after a return to this
    // screen would open that target again.
    m_next = nullptr;
    m_registerYear->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> TfrmMenuRegistro::typedYear()
{
    const QString year = m_registerYear->text();
    // The rule for a valid year is the one that names the register file, so a year accepted here
    // has a file name. On refusal the user is warned and put back in the field, and the callers
    // just return.
    if (registerFileName(year)) return year;
    Messages::warning(this, yearDigitsMessage());
    m_registerYear->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

void TfrmMenuRegistro::btnApriFattureClick()
{
    const std::optional<QString> year = typedYear();
    if (!year) return;
    auto *registro = Routing::screen<TfrmRegistro>();
    // If the screen is not available or the year does not open, the menu stays open and m_next
    // stays null, so a later close still leads to the start menu.
    if (!registro || !registro->openYear(*year)) return;
    // Must be set before close(), which runs closeEvent at once, and that is where m_next is read.
    m_next = registro;
    close();
}

void TfrmMenuRegistro::btnRegistriUfficialiClick()
{
    const std::optional<QString> year = typedYear();
    if (!year) return;
    // The window lives on the stack for the length of exec. m_next is not touched, so the menu is
    // still there when it closes.
    TfrmRegistriUfficiali window(this, year->toInt());
    window.exec();
}

void TfrmMenuRegistro::btnMunizioniClick()
{
    const std::optional<QString> year = typedYear();
    if (!year) return;
    TfrmMunizioni window(this, year->toInt());
    window.exec();
}

void TfrmMenuRegistro::btnApriRiepStatsClick()
{
    // The typed year is not checked or passed on: the statistics open even when the field holds no
    // valid year.
    m_next = Routing::screen<TfrmStatistiche>();
    close();
}

void TfrmMenuRegistro::imgEsciClick()
{
    // m_next is still null here, because the two places that set it close the screen straight
    // away, so this leads to the start menu.
    close();
}

void TfrmMenuRegistro::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Reached by any close, the title bar's included. Without a chosen target the start menu takes
    // over, so that the user has a screen to go on from.
    Routing::handOver(this, m_next ? m_next : Routing::startMenu());
}

} // namespace velmora
