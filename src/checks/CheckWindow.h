#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velmora {

struct CheckWindowParams
{
    const char *objectName;
    QString caption;
    QString instruction; // lblTitolo
    const char *fieldName;
    int maxLength;
};

// The codice fiscale and partita IVA windows share their shape: an instruction, one field in a
// large fixed-pitch font, "Controlla" and "Chiudi". Enter in the field moves to "Controlla";
// each window checks in its own btnControllaClick.
class CheckWindow : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckWindow)
public:
    // The text handed over by a card screen. It is never cut to the field's length: a longer text
    // must be reported as too long, not checked by its first characters.
    void setFieldText(const QString &text);
    QLineEdit *field() const { return m_field; }

    virtual void btnControllaClick() = 0;
    void btnChiudiClick();

protected:
    CheckWindow(const CheckWindowParams &params, QWidget *owner);
    void showEvent(QShowEvent *event) override;

    // The length warning: focus back in the field, the window stays open.
    void warnLength(const QString &message);

private:
    QLineEdit *m_field;
    int m_maxLength;
};

// The card screens' check button: a trimmed field text of digits only opens the partita IVA
// window, anything else (nothing included) the codice fiscale window, with that text in its
// field. The card's own field is left as it is.
void openIdentifierCheck(QWidget *owner, const QString &fieldText);

} // namespace velmora
