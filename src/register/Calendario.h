#pragma once

#include <QDialog>

class QCalendarWidget;
class QLabel;

namespace velmora {

// The date picker of the date fields: the field's screen opens it with the field's key in
// lblMemory, and "Importa" writes the chosen date dd/mm/yyyy straight into that field of the
// screen that opened it. The date fields take no typing, so they only ever hold a picked date.
class TfrmCalendario final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmCalendario)
public:
    explicit TfrmCalendario(QWidget *owner = nullptr);

    void btnImportaDataClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_lblMemory;
    QCalendarWidget *m_calAppuntamenti;
};

// Opens a fresh picker over `owner` for the date field named by `key` ("tiratori_studio" ...).
void openCalendario(QWidget *owner, const QString &key);
// Gives each date field of `screen` whose key starts with `keyPrefix` ("tiratori_") the
// date-picker keys, opening the picker for that field.
void attachDatePickers(QWidget *screen, QLatin1String keyPrefix);

} // namespace velmora
