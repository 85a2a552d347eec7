/*
 * Lets the operator choose a paper and then prints or previews a set of membership cards. The
 * cards come in ready made, either from a caller that already has them or from openListedCards,
 * which reads them again from the records behind a list window. The dialog keeps them in m_cards,
 * and its two action buttons both end in printCards, which builds the report for the checked
 * paper, reports a failure and closes the dialog. Photos travel as functions inside the cards, so
 * building the list does not itself load them.
 */
#include "shooters/StampaTessere.h"

#include "desk/OfficeSettings.h"
#include "kit/GroupBox.h"
#include "kit/ListBanner.h"
#include "kit/ListWindow.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/PrintWindow.h"
#include "lists/RecordRows.h"
#include "records/PhotoFiles.h"
#include "shooters/Tiratori.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

namespace velmora {
namespace {
// One radio button: the paper it stands for, its object name and its UTF-8 label.
struct PaperChoice
{
    CardPaper paper;
    const char *control;
    const char *text;
};

// The order here is the order on screen: the first option is placed at y 36 in the group box, the
// second at 74.
constexpr PaperChoice kPapers[] = {
    {CardPaper::A4Sheet, "optFoglioA4", "Foglio A4, dieci tessere con i segni di taglio"},
    {CardPaper::CardPrinter, "optStampanteTessere", "Stampante di tessere, una tessera per pagina"},
};

const QString kNoCards = QStringLiteral("Stampa delle tessere non applicabile: la lista non contiene nessuna voce.");

// Only exactly one card takes the singular; zero reads "0 tessere da stampare".
QString cardCount(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 tessera da stampare") : QStringLiteral("%1 tessere da stampare").arg(count);
}
} // namespace

TfrmStampaTessere::TfrmStampaTessere(QWidget *owner, QList<MembershipCard> cards)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_cards(std::move(cards)), m_papers(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("TfrmStampaTessere"));
    setWindowTitle(QStringLiteral(" Stampa tessere"));
    setFixedSize(520, 300);
    look::applyGradient(this);

    textOnPicture(this, QStringLiteral("imgLogo"), QStringLiteral("banner_lista.svg"), QRect(12, 10, 496, 50),
                  QStringLiteral("STAMPA TESSERE"), 24, look::verdana(13, true), Qt::white, false,
                  {QStringLiteral("tessera.svg")});

    QGroupBox *grpFormato =
        look::groupBox(this, QStringLiteral("grpFormato"), QStringLiteral("Formato"), QRect(12, 70, 496, 124));
    for (int i = 0; i < int(std::size(kPapers)); ++i) {
        auto *option = new QRadioButton(QString::fromUtf8(kPapers[i].text), grpFormato);
        option->setObjectName(QString::fromLatin1(kPapers[i].control));
        option->setGeometry(20, 36 + i * 38, 460, 28);
        option->setFont(look::verdana(10, true));
        // The paper's enum value serves as the button id, which lets paper() turn the checked id
        // straight back into a CardPaper.
        m_papers->addButton(option, int(kPapers[i].paper));
    }
    // One option must be checked from the start: with none, checkedId() would be -1, which is no
    // paper. The exclusive group then keeps one checked.
    m_papers->button(int(CardPaper::A4Sheet))->setChecked(true);

    auto *lblTessere = look::textLabel(this, QStringLiteral("lblTessere"), cardCount(m_cards.size()),
                                       QRect(12, 204, 496, 24), look::verdana(10, true), look::kDarkBlue);
    lblTessere->setAlignment(Qt::AlignCenter);

    auto *btnAnnulla =
        look::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(12, 246, 130, 36), 10);
    // Buttons in a QDialog are auto-default, so a focused one would take Enter. With that off here
    // and on Anteprima, Enter goes to Stampa.
    btnAnnulla->setAutoDefault(false);
    auto *btnAnteprima =
        look::button(this, QStringLiteral("btnAnteprima"), QStringLiteral("Anteprima"), QRect(238, 246, 130, 36), 10);
    btnAnteprima->setAutoDefault(false);
    auto *btnStampa =
        look::button(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), QRect(378, 246, 130, 36), 10);
    btnStampa->setDefault(true);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmStampaTessere::btnAnnullaClick);
    connect(btnAnteprima, &QPushButton::clicked, this, &TfrmStampaTessere::btnAnteprimaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStampaTessere::btnStampaClick);
}

void TfrmStampaTessere::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnOwner(this);
}

CardPaper TfrmStampaTessere::paper() const
{
    return CardPaper(m_papers->checkedId());
}

void TfrmStampaTessere::btnStampaClick()
{
    printCards(false);
}

void TfrmStampaTessere::btnAnteprimaClick()
{
    printCards(true);
}

void TfrmStampaTessere::btnAnnullaClick()
{
    reject();
}

// Shared by both buttons; `preview` selects the output and the wording of the failure. The dialog
// closes in either case, after a failure as well, so another attempt means opening it again.
void TfrmStampaTessere::printCards(bool preview)
{
    // Said before the print dialog, so that the operator can still correct the numbers instead.
    if (anyWithoutBarcode(m_cards)) Messages::warning(this, kNoBarcodeNotice);
    bool done = false;
    // The usual cause of a failure is a photo too large to render; it must not end the program.
    try {
        done = printReport(this, membershipCards(m_cards, currentSettings().rangeName, paper()), preview);
    } catch (const std::exception &) {
        // An exception is brought down to the same result as a print that returns false, so one
        // message below covers both.
        done = false;
    }
    if (!done) Messages::warning(this, preview ? kCardPreviewFailure : kCardPrintFailure);
    accept();
}

// The window lives on the stack and exec() blocks, so the cards stay alive for as long as the
// dialog can print them.
void openStampaTessere(QWidget *owner, QList<MembershipCard> cards)
{
    TfrmStampaTessere window(owner, std::move(cards));
    window.exec();
}

void openListedCards(ListWindow *window, const QString &)
{
    // The list keeps its records' positions: the cards are those records, in the list's order,
    // read again now, with no second scan of the archive to match lines to cards.
    const RecordRows *rows = window->lineRecords();
    // A window without record rows and one with an empty list get the same notice, and no dialog
    // opens.
    if (!rows || rows->size() == 0) {
        Messages::plain(window, kNoCards);
        return;
    }
    // Made once before the loop; QImage shares its pixels, so the copy captured for each card
    // costs little.
    const QImage placeholder = TfrmTiratori::photoPlaceholder();
    QList<MembershipCard> cards;
    cards.reserve(rows->size());
    const WorkEnd read = rows->forEach(0, rows->size(), [&](qsizetype row, const RecordView &record) {
        // The photo function outlives this loop, so it captures the position and placeholder by
        // value, never the row or the record view. The position is also the photo's name: the
        // record at position 12 asks for photo "12".
        cards.append(membershipCardOf(record, [position = rows->position(row), placeholder] {
            return LoadPhoto(kShooterPhotos, QString::number(position), placeholder);
        }));
        return true;
    });
    // Cards gathered before a read that did not finish are dropped, so a partial list is never
    // offered for printing as if it were whole.
    if (read != WorkEnd::Done) {
        Messages::archiveFailure(window);
        return;
    }
    openStampaTessere(window, cards);
}

} // namespace velmora
