#include "register/Calendario.h"

#include "app/Routing.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Look.h"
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
struct Target
{
    const char *key;
    const char *field;
};

// The keys each date field gives the picker, and the field of its screen that receives the date.
constexpr Target kTargets[] = {
    {"tiratori_studio", "txtStudio"},       {"tiratori_iniziotes", "txtInizioTes"}, {"tiratori_finetes", "txtFineTes"},
    {"tiratori_iniziopor", "txtInizioPor"}, {"tiratori_finepor", "txtFinePor"},     {"registro_dataent", "txtDataEnt"},
    {"registro_datausc", "txtDataUsc"},
};

QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(look::verdana(9, true));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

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

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panCalendario"));
    panel->setGeometry(8, 30, 237, 212);
    panel->setStyleSheet(QStringLiteral("#panCalendario { background-color: white; border: 1px solid #9DB9D3; "
                                        "border-radius: 4px; }"));
    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(3, 3, 3, 3);
    m_calAppuntamenti = new QCalendarWidget(panel);
    m_calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    m_calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calAppuntamenti->setFont(look::verdana(8));
    // The picker always starts on today, whatever the field already holds.
    m_calAppuntamenti->setSelectedDate(Clock::today());
    inside->addWidget(m_calAppuntamenti);

    auto *btnAnnulla = button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(8, 252, 110, 32));
    auto *btnImportaData =
        button(this, QStringLiteral("btnImportaData"), QStringLiteral("Importa"), QRect(135, 252, 110, 32));
    btnImportaData->setDefault(true);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);

    m_lblMemory = new QLabel(QStringLiteral("lblMemory"), this);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();
}

void TfrmCalendario::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    look::centreOnOwner(this);
}

void TfrmCalendario::btnImportaDataClick()
{
    const QString date = formatDate(m_calAppuntamenti->selectedDate());
    const QString key = trimControl(m_lblMemory->text());
    for (const Target &target : kTargets) {
        if (key != QLatin1String(target.key)) continue;
        if (QWidget *owner = parentWidget())
            if (auto *field = screenControl<QLineEdit>(owner, QString::fromLatin1(target.field))) field->setText(date);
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

} // namespace velmora
