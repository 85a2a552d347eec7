#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

#include <optional>

class QCalendarWidget;
class QLineEdit;

namespace velmora {

// The date picker of the date fields: "Importa" closes it with the day chosen on the calendar,
// "Annulla" without one. The date fields take no typing, so they only ever hold a picked date.
class TfrmCalendario final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmCalendario)
public:
    explicit TfrmCalendario(QWidget *owner = nullptr);

    QDate selectedDate() const;

    void btnImportaDataClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCalendarWidget *m_calAppuntamenti;
};

// Opens a fresh picker over `owner`: the date imported, nullopt when the picker was cancelled.
std::optional<QDate> openCalendario(QWidget *owner);
// Gives each of a screen's date fields the date-picker keys: the picker opens over the field's
// window and the date imported is written into that field, dd/mm/yyyy.
void attachDatePickers(const QList<QLineEdit *> &dateFields);

} // namespace velmora
