#pragma once

#include "desk/Reminders.h"
#include "kit/ListWindow.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QComboBox;

namespace velmora {

// TfrmInScadenza: which document's reminders, and how many days ahead, before the list opens.
class TfrmInScadenza final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmInScadenza)
public:
    // `first` preselects a document (the start menu's day line opens on the first it counts); the
    // horizon starts at the office's setting.
    TfrmInScadenza(QWidget *owner, std::optional<desk::Document> first, int horizonSetting);

    desk::ReminderRequest request() const;

    void btnVisualizzaClick();
    void btnChiudiClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QButtonGroup *m_documents;
    QComboBox *m_cboGiorni;
};

// The list of the reminders asked: sorted by date, printed like every list, a double-click loads
// the card on the owner's card screen, and "Lettere" and "Anteprima lettere" print one reminder
// letter per line.
ListWindowParams remindersList(const desk::ReminderRequest &request);

// Asks for the document and horizon over `owner`, then shows their list over it.
void openInScadenza(QWidget *owner, std::optional<desk::Document> first = std::nullopt);

} // namespace velmora
