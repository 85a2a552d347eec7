#pragma once

#include "desk/OfficeSettings.h"

#include <QDialog>

class QLineEdit;

namespace velmora {

// The office's own settings: the range's name and addresses (for letters and register headers),
// how many days ahead the desk warns of expiries, and where backups go and after how many days
// without one the start menu asks for one. Nothing is written until "Salva". It
// also checks the archives against their change journals.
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
    void btnBackupClick();
    void cmdSfogliaClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *addField(const char *name, const QString &caption, int top, int width, int maxLength);
    // A number of days from 1 to 365 typed in `field`; nothing, said and the field selected, when not.
    std::optional<int> daysIn(QLineEdit *field);

    SettingsFile m_file;
    SettingsFile::Loaded m_loaded;
    QLineEdit *m_txtNome;
    QLineEdit *m_txtIndirizzo;
    QLineEdit *m_txtTelefono;
    QLineEdit *m_txtEmail;
    QLineEdit *m_txtLicenza;
    QLineEdit *m_txtGiorni;
    QLineEdit *m_txtCartellaBackup;
    QLineEdit *m_txtGiorniBackup;
    bool m_told = false;
    bool m_saved = false;
};

// The warning for a settings file that cannot be read; the defaults hold until a save.
extern const QString kSettingsUnreadable;

} // namespace velmora
