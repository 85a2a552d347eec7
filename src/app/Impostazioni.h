#pragma once

#include "desk/OfficeSettings.h"

#include <QDialog>

class QLineEdit;

namespace velmora {

// The office's own settings: the range's name and addresses (for letters and register headers)
// and how many days ahead the desk warns of expiries. Nothing is written until "Salva". It also
// checks the archives against their change journals.
class TfrmImpostazioni final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmImpostazioni)
public:
    explicit TfrmImpostazioni(QWidget *owner = nullptr);

    // Whether "Salva" wrote the file: the start menu then counts again over the new horizon.
    bool saved() const { return m_saved; }

    void btnSalvaClick();
    void btnAnnullaClick();
    // Reads every archive against its change journal and says what it found.
    void btnVerificaClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *addField(const char *name, const QString &caption, int top, int width, int maxLength);

    SettingsFile m_file;
    SettingsFile::Loaded m_loaded;
    QLineEdit *m_txtNome;
    QLineEdit *m_txtIndirizzo;
    QLineEdit *m_txtTelefono;
    QLineEdit *m_txtEmail;
    QLineEdit *m_txtLicenza;
    QLineEdit *m_txtGiorni;
    bool m_told = false;
    bool m_saved = false;
};

// The warning for a settings file that cannot be read; the defaults hold until a save.
extern const QString kSettingsUnreadable;

} // namespace velmora
