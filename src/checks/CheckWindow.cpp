/*
 * Builds the fixed dialog shared by the identifier checks and decides which of them a card
 * screen's text opens. openIdentifierCheck trims the text, picks the window by its content and
 * passes a callback that fills the field. The click on "Controlla" then reaches the derived
 * window's btnControllaClick, which falls back on warnLength when the text has the wrong length.
 */
#include "checks/CheckWindow.h"

#include "checks/CodFisc.h"
#include "checks/PartitaIva.h"
#include "checks/VatNumber.h"
#include "kit/FieldConventions.h"
#include "kit/Look.h"
#include "kit/Messages.h"
#include "kit/Routing.h"
#include "records/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

CheckWindow::CheckWindow(const CheckWindowParams &params, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_maxLength(params.maxLength)
{
    setObjectName(QString::fromLatin1(params.objectName));
    setWindowTitle(params.caption);
    setFixedSize(480, 254);
    look::applyGradient(this);

    look::pictureLabel(this, QStringLiteral("imgLogo"), QStringLiteral("logo_controllo.svg"), QRect(16, 16, 64, 64));
    auto *lblTitolo = new QLabel(params.instruction, this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setGeometry(96, 16, 368, 64);
    lblTitolo->setWordWrap(true);
    lblTitolo->setFont(look::verdana(10, true));
    lblTitolo->setStyleSheet(QStringLiteral("color: white;"));

    m_field = new QLineEdit(this);
    m_field->setObjectName(QString::fromLatin1(params.fieldName));
    m_field->setGeometry(16, 100, 448, 48);
    m_field->setMaxLength(params.maxLength);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFont(QFont(QStringLiteral("Courier New"), 20, QFont::Bold));
    fields::backgroundHighlight(m_field, fields::kWhite);

    auto *btnChiudi =
        look::button(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(16, 194, 140, 40));
    auto *btnControlla =
        look::button(this, QStringLiteral("btnControlla"), QStringLiteral("Controlla"), QRect(324, 194, 140, 40));
    connect(btnChiudi, &QPushButton::clicked, this, &CheckWindow::btnChiudiClick);
    // btnControllaClick is pure virtual in this class. The call is made at click time, when the
    // derived window is fully built, so its own check runs.
    connect(btnControlla, &QPushButton::clicked, this, [this] { btnControllaClick(); });
    fields::enterMovesTo(m_field, btnControlla);
}

void CheckWindow::setFieldText(const QString &text)
{
    // QLineEdit cuts text to its maximum length, so the limit has to be raised before setText.
    // With a limit of 16, a text of 20 characters raises it to 20; a later text of 10 brings it
    // back to 16.
    m_field->setMaxLength(qMax(m_maxLength, int(text.size())));
    m_field->setText(text);
}

void CheckWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnScreen(this);
    m_field->setFocus(Qt::OtherFocusReason);
}

void CheckWindow::warnLength(const QString &message)
{
    Messages::warning(this, message);
    m_field->setFocus(Qt::OtherFocusReason);
}

void CheckWindow::btnChiudiClick()
{
    close();
}

void openIdentifierCheck(QWidget *owner, const QString &fieldText)
{
    const QString text = trimControl(fieldText);
    // Captures the local text by reference, so the callback is valid only until this function
    // returns and must not be stored.
    auto handOver = [&text](CheckWindow &window) { window.setFieldText(text); };
    if (checks::holdsPartitaIva(text))
        OpenModal<TfrmPartitaIva>(owner, handOver);
    else
        OpenModal<TfrmCodFisc>(owner, handOver);
}

} // namespace velmora
