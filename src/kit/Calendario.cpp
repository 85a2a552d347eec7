/*
 * Asks the operator for a day in a modal dialog and puts the answer into the date fields.
 * attachDatePickers hands each field a callback; when that runs, openCalendario builds a picker,
 * blocks in exec until it closes, and reads the chosen day only after an accept. No picker is kept
 * between two openings.
 */
#include "kit/Calendario.h"

#include "kit/FieldConventions.h"
#include "kit/Look.h"
#include "platform/Clock.h"
#include "records/Dates.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

// CustomizeWindowHint with only the title hint leaves out the system's close button, so the dialog
// ends through its two buttons or the keyboard; Esc rejects like Annulla.
TfrmCalendario::TfrmCalendario(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TfrmCalendario"));
    setWindowTitle(QStringLiteral(" Importazione data"));
    setFixedSize(253, 294);
    look::applyGradient(this);

    auto *lblCampo001 = new QLabel(QStringLiteral("Importare una data:"), this);
    lblCampo001->setObjectName(QStringLiteral("lblCampo001"));
    lblCampo001->setGeometry(10, 8, 233, 18);
    lblCampo001->setFont(look::verdana(9, true));
    lblCampo001->setStyleSheet(QStringLiteral("color: white;"));

    auto *panel = new look::RoundedBox(this, Qt::white, look::kBoxBorder, 4);
    panel->setObjectName(QStringLiteral("panCalendario"));
    panel->setGeometry(8, 30, 237, 212);
    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(3, 3, 3, 3);
    m_calAppuntamenti = new QCalendarWidget(panel);
    m_calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    m_calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calAppuntamenti->setFont(look::verdana(8));
    // The picker always starts on today, whatever the field already holds.
    m_calAppuntamenti->setSelectedDate(Clock::today());
    inside->addWidget(m_calAppuntamenti);

    auto *btnAnnulla =
        look::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(8, 252, 110, 32));
    auto *btnImportaData =
        look::button(this, QStringLiteral("btnImportaData"), QStringLiteral("Importa"), QRect(135, 252, 110, 32));
    btnImportaData->setDefault(true);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
}

void TfrmCalendario::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnOwner(this);
}

QDate TfrmCalendario::selectedDate() const
{
    return m_calAppuntamenti->selectedDate();
}

void TfrmCalendario::btnImportaDataClick()
{
    accept();
}

void TfrmCalendario::btnAnnullaClick()
{
    reject();
}

std::optional<QDate> openCalendario(QWidget *owner)
{
    // The picker lives on the stack: exec returns with it hidden but alive, so the calendar can
    // still be read before it is destroyed.
    TfrmCalendario picker(owner);
    if (picker.exec() != QDialog::Accepted) return std::nullopt;
    return picker.selectedDate();
}

void attachDatePickers(const QList<QLineEdit *> &dateFields)
{
    // The callback copies the field pointer and asks for window() only when it runs, so the picker
    // opens over the window the field is in at that moment. A cancelled picker leaves the field's
    // text as it was.
    for (QLineEdit *field : dateFields)
        fields::datePickerKeys(field, [field] {
            if (const std::optional<QDate> date = openCalendario(field->window())) field->setText(formatDate(*date));
        });
}

} // namespace velmora
