#pragma once

#include "kit/MainScreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class CardForm;

// The request of an access summary: the year, the shooter filter and the interval as day and
// month of its start and end. "Visualizza riepilogo" checks them in order and opens the summary
// TfrmRiepilogo over this screen.
class TfrmMenuRiepilogo final : public MainScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmMenuRiepilogo)
public:
    explicit TfrmMenuRiepilogo(QWidget *parent = nullptr);

    void FormShow();
    void btnVisualizzaMouseDown();
    void btnVisualizzaClick();
    void btnEsciClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct DateGroup
    {
        QComboBox *day = nullptr;
        QComboBox *month = nullptr;
        QLabel *year = nullptr;
    };
    DateGroup buildDateGroup(CardForm &form, const QString &which, const QString &title, const QRect &geometry);
    // Fails with its message and the focus where the check says.
    void refuse(bool warning, const QString &text, QWidget *focus);
    // The date a group shows, dd/mm/yyyy, whether or not that day exists.
    static QString chosenDate(const DateGroup &group);

    QLineEdit *m_txtAnno = nullptr;
    QLineEdit *m_shooterName = nullptr;
    DateGroup m_start;
    DateGroup m_end;
    QLabel *m_lblAttendere = nullptr;
    QPushButton *m_btnVisualizza = nullptr;
};

} // namespace velmora
