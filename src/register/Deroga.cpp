/*
 * Asks who authorises an entry and for what reason, and closes as accepted only when both are
 * written. The constructor lays out the shooter's name, the reasons and the two fields; showEvent
 * puts the cursor where text is still needed. btnConfermaClick is the one way to accept. The
 * caller then reads operatorName and reason, which trim the text in the same way as the check did.
 */
#include "register/Deroga.h"

#include "kit/FieldConventions.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "records/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velmora {
namespace {
const QString kMissing = QStringLiteral("Attenzione: indicare chi autorizza l'ingresso e il motivo della deroga.");
constexpr int kLeft = 24;
constexpr int kWidth = 512;

QLabel *caption(QWidget *parent, const QString &text, int top)
{
    return look::textLabel(parent, {}, text, QRect(kLeft, top, kWidth, 20), look::verdana(10, true),
                           look::kCaptionBrown);
}
} // namespace

TfrmDeroga::TfrmDeroga(QWidget *owner, const QString &shooter, const QList<desk::Reason> &reasons,
                       const QString &proposedOperator)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TfrmDeroga"));
    setWindowTitle(QStringLiteral(" Deroga all'ingresso"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The layout is in fixed pixels, so the window cannot be resized. The button row ends at 410 +
    // 36 = 446 and leaves 22 below it; a taller field means moving what stands under it and
    // raising this height.
    setFixedSize(560, 468);
    look::applyGradient(this);

    look::textLabel(this, QStringLiteral("lblTitolo"), QStringLiteral("ROSSO: INGRESSO DA AUTORIZZARE"),
                    QRect(kLeft, 12, kWidth, 28), look::verdana(14, true), palette::kStatusRed, Qt::AlignCenter);
    QLabel *lblTiratore =
        look::textLabel(this, QStringLiteral("lblTiratore"), trimControl(shooter), QRect(kLeft, 44, kWidth, 24),
                        look::verdana(12, true), look::kDarkBlue, Qt::AlignCenter);
    lblTiratore->setTextFormat(Qt::PlainText); // a name is never markup

    // The reasons the desk gives, worst first, as the strip shows them.
    auto *box = new look::RoundedBox(this);
    box->setObjectName(QStringLiteral("panMotivi"));
    box->setGeometry(kLeft, 76, kWidth, 132);
    QStringList lines;
    for (const desk::Reason &r : reasons)
        lines.append(r.text);
    QLabel *lblMotivi =
        look::textLabel(box, QStringLiteral("lblMotivi"), lines.join(QLatin1Char('\n')), QRect(12, 8, kWidth - 24, 116),
                        look::verdana(10, true), palette::kStatusRed, Qt::AlignLeft | Qt::AlignTop);
    lblMotivi->setWordWrap(true);
    // Plain text also keeps the line breaks between the reasons, which markup would fold into
    // spaces.
    lblMotivi->setTextFormat(Qt::PlainText);

    caption(this, QStringLiteral("Chi autorizza l'ingresso:"), 218);
    m_txtOperatore = new QLineEdit(proposedOperator, this);
    m_txtOperatore->setObjectName(QStringLiteral("txtOperatore"));
    m_txtOperatore->setGeometry(kLeft, 240, kWidth, 28);
    m_txtOperatore->setFont(look::verdana(11, true));
    // Holds for the proposed name too: QLineEdit cuts a longer text it already has down to 60
    // characters.
    m_txtOperatore->setMaxLength(60);
    fields::backgroundHighlight(m_txtOperatore);

    caption(this, QStringLiteral("Motivo della deroga:"), 280);
    m_txtMotivo = new QPlainTextEdit(this);
    m_txtMotivo->setObjectName(QStringLiteral("txtMotivo"));
    m_txtMotivo->setGeometry(kLeft, 302, kWidth, 90);
    m_txtMotivo->setFont(look::verdana(11));
    // Without this, Tab would write a tab into the reason and the keyboard could not move on to
    // the buttons.
    m_txtMotivo->setTabChangesFocus(true);

    auto *btnAnnulla =
        look::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(kLeft, 410, 140, 36), 10);
    // Starts at 24 + 512 - 140 = 396, so its right edge lines up with that of the fields.
    auto *btnConferma = look::button(this, QStringLiteral("btnConferma"), QStringLiteral("Conferma"),
                                     QRect(kLeft + kWidth - 140, 410, 140, 36), 10);
    // Enter in the name must not let the shooter in before the reason is written.
    btnAnnulla->setAutoDefault(false);
    btnConferma->setAutoDefault(false);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // Goes to the check and not straight to accept, unlike Annulla, which rejects without looking
    // at the fields.
    connect(btnConferma, &QPushButton::clicked, this, &TfrmDeroga::btnConfermaClick);
    // Enter in the name moves on to the reason, the field that Tab reaches next.
    connect(m_txtOperatore, &QLineEdit::returnPressed, this, [this] { m_txtMotivo->setFocus(); });
    setTabOrder(m_txtOperatore, m_txtMotivo);
    setTabOrder(m_txtMotivo, btnConferma);
    setTabOrder(btnConferma, btnAnnulla);
}

QString TfrmDeroga::operatorName() const
{
    // Trimmed, so a name made of spaces alone counts as empty in btnConfermaClick.
    return trimControl(m_txtOperatore->text());
}

QString TfrmDeroga::reason() const
{
    return trimControl(m_txtMotivo->toPlainText());
}

void TfrmDeroga::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnOwner(this);
    // A proposed name usually stays: the reason is what is left to write.
    if (operatorName().isEmpty())
        m_txtOperatore->setFocus();
    else
        m_txtMotivo->setFocus();
}

void TfrmDeroga::btnConfermaClick()
{
    // Both texts are needed. The dialog stays open with what was typed, and the cursor goes to the
    // first empty field: to the name when both are missing.
    if (operatorName().isEmpty() || reason().isEmpty()) {
        Messages::warning(this, kMissing);
        if (operatorName().isEmpty())
            m_txtOperatore->setFocus();
        else
            m_txtMotivo->setFocus();
        return;
    }
    accept();
}

} // namespace velmora
