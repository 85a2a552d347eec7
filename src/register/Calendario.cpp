/*
 * Shows a small modal calendar and writes the chosen date into a field of the screen that opened
 * it. attachDatePickers ties the date fields of a screen to openCalendario, which leaves the key
 * of the target field in the hidden label lblMemory. The import button looks that key up in
 * callerMode::kDateTargets and fills the matching field, so the key must be in the label before
 * the button is clicked.
 */
#include "register/Calendario.h"

#include "kit/CallerModes.h"
#include "kit/Controls.h"
#include "kit/FieldConventions.h"
#include "kit/Look.h"
#include "kit/Routing.h"
#include "platform/Clock.h"
#include "records/Dates.h"
#include "records/Text.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {
namespace {
} // namespace

// CustomizeWindowHint drops the default title bar buttons, and only the title is asked back, so
// the window shows no close button and is left through Annulla, Importa or Esc.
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

    // openCalendario finds this label by its object name and uses the result without a null test,
    // so the name must stay the same in both places.
    m_lblMemory = look::hiddenLabel(this, QStringLiteral("lblMemory"), QStringLiteral("lblMemory"));
}

void TfrmCalendario::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Done at each show and not in the constructor, so the position follows where the owner is at
    // that moment.
    look::centreOnOwner(this);
}

void TfrmCalendario::btnImportaDataClick()
{
    const QString date = formatDate(m_calAppuntamenti->selectedDate());
    const QString key = trimControl(m_lblMemory->text());
    // The dialog is accepted only for a key found in this table. The field is searched for in the
    // parent widget, so the owner must be the screen that holds it.
    for (const callerMode::DateTarget &target : callerMode::kDateTargets) {
        if (key != target.key) continue;
        if (QWidget *owner = parentWidget())
            if (auto *field = screenControl<QLineEdit>(owner, QString(target.field))) field->setText(date);
        accept();
        return;
    }
}

void TfrmCalendario::btnAnnullaClick()
{
    reject();
}

void openCalendario(QWidget *owner, const QString &key)
{
    OpenModal<TfrmCalendario>(owner, [&key](TfrmCalendario &picker) {
        picker.findChild<QLabel *>(QStringLiteral("lblMemory"))->setText(key);
    });
}

void attachDatePickers(QWidget *screen, QLatin1String keyPrefix)
{
    // Only targets whose key starts with the prefix are wired, so screens can share one table. The
    // callback runs after this loop has ended and therefore holds its own QString copy of the key;
    // `screen` is a plain pointer and must still exist when the callback runs.
    for (const callerMode::DateTarget &target : callerMode::kDateTargets)
        if (target.key.startsWith(keyPrefix))
            fields::datePickerKeys(screenControl<QLineEdit>(screen, target.field),
                                   [screen, key = QString(target.key)] { openCalendario(screen, key); });
}

} // namespace velmora
