#pragma once

#include "kit/CardBinding.h"
#include "kit/MainScreen.h"
#include "kit/Messages.h"
#include "records/Archive.h"
#include "records/PhotoFiles.h"
#include "records/Record.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <optional>
#include <span>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class PhotoFrame;

// A save check: when the trimmed text of `control` is empty (or `fails` says so), show
// `message` in a box of `kind`, focus `focus` (default: the control) and stop the save.
struct SaveCheck
{
    QString control;
    QString message;
    MessageKind kind = MessageKind::Warning;
    std::function<bool()> fails = {}; // empty: the check fails when the control's trimmed text is empty
    QString focus = {};
};

// A field a card cannot be saved without, and the warning (UTF-8) given when it is empty.
struct RequiredField
{
    const char *control;
    const char *message;
};
// The save checks of a table of required fields, in table order.
QList<SaveCheck> requiredChecks(std::span<const RequiredField> fields);

// The card protocol shared by the three card screens (shooters, weapons, register): first,
// previous, next, last, new, save, duplicate, with the archive opened and closed around each
// action and any file failure reported with the archive message, the screen left as it was.
//
// A screen gives the binding of its record's fields to its controls (txt... edits, chk... check
// boxes, lbl... hidden labels), its archive path, its ClearCard and its save checks, so LoadCard
// and the record fill need no per-screen field lists. The photo (imgFoto) takes part when the
// screen sets one with setPhoto.
class CardScreen : public MainScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardScreen)
public:
    explicit CardScreen(const CardBinding &binding, QWidget *parent = nullptr);

    const CardBinding &binding() const { return *m_binding; }
    const RecordLayout &layout() const { return m_binding->layout(); }
    virtual QString archivePath() const = 0;

    // Fills every control from the record, shows its position, loads the photo.
    virtual void LoadCard(qint64 position, const Record &record);
    // Empties the screen for a new card.
    virtual void ClearCard() = 0;

    // The position in the archive of the card on view; none for a new card.
    std::optional<qint64> position() const { return m_position; }
    // The record of the card on view as it was loaded or last saved; empty for a new card.
    const QByteArray &storedBytes() const { return m_storedBytes; }
    // The texts of the card on view as the screen shows them, unsaved edits included, trimmed, by
    // record field name: what a print of the card fills its page with.
    QHash<QString, QString> fieldTexts() const;
    PhotoFrame *photoFrame() const { return m_photo; }

public slots:
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdDuplicaClick();
    // The history of the card on view; a version chosen there is shown unsaved.
    void cmdStoricoClick();

protected:
    // Every show starts a new card (ClearCard). cmdEsci closes the screen, so the exit button and
    // the title-bar close are one way out, to the start menu.
    void showEvent(QShowEvent *event) override;

    // Called by subclasses once their controls exist: connects the protocol buttons present
    // among the children (cmdPrimo ... cmdDuplica) and finds lblPosizione and btnFocus.
    void connectProtocol();
    void setPhoto(PhotoFrame *frame, const PhotoKind &kind);

    virtual QList<SaveCheck> saveChecks() const = 0;
    // The first field of the screen, focused by Duplicate.
    virtual QWidget *duplicateFocus() const = 0;
    // Record from the controls (every field trimmed and cut by Record::setText).
    virtual Record recordFromScreen() const;
    // A new card is about to be appended at `position`, under the append lock: a screen whose
    // card carries a value drawn from the position sets it in `record` (and on screen) here.
    virtual void prepareAppend(qint64 position, Record &record)
    {
        Q_UNUSED(position)
        Q_UNUSED(record)
    }
    // Every save check has passed and nothing is written yet: a screen that needs more from the
    // operator before this card goes to disk asks here; false saves nothing.
    virtual bool confirmSave() { return true; }
    // The card is on disk at `position` and its archive closed, so no lock is held: a screen with
    // a file of its own to write after a save writes it here. A warning it returns is shown after
    // the save's own message.
    virtual QString cardSaved(qint64 position, bool appended)
    {
        Q_UNUSED(position)
        Q_UNUSED(appended)
        return {};
    }
    // The common part of every ClearCard: the layout's edits and hidden labels emptied, its
    // check boxes cleared, the card no longer a stored one, the placeholder photo shown. The
    // screen then sets its own defaults and focus.
    void clearControls();
    // Shows an earlier version of the card on view in its controls, unsaved: the card stays the
    // stored one at its position, so the next save writes over it (and the conflict check still
    // compares with what was loaded).
    void showVersion(const Record &version);
    // The fields stay as they are, but no longer as a stored card: the next save appends them.
    void forgetStoredCard();

    QLabel *lblPosizione() const { return m_lblPosizione; }
    // An input field of the binding, by control name ("txtQuota").
    QLineEdit *field(const char *name) const;
    // A button or clickable picture of the screen, by objectName.
    QAbstractButton *button(const char *name) const;
    // Connects a button's click to `action`.
    void onClick(const char *name, std::function<void()> action);
    template <class T = QWidget> T *control(const QString &name) const
    {
        return qobject_cast<T *>(m_controls.value(name));
    }

private:
    // Opens the archive and counts its cards; -1 after reporting a failure.
    qint64 openAndCount(Archive &archive);
    // Closes after a move that showed nothing, with the empty-archive message if asked.
    void closeArchive(Archive &archive, bool sayEmpty);
    bool showRecord(Archive &archive, qint64 position);
    bool runSaveChecks();
    // Opens the archive for writing and appends the card (no position) or writes it over its
    // position: with `checkConflict`, only while the stored record still holds the texts this
    // screen loaded. The position written, or nothing with the reason in archive.failure().
    std::optional<qint64> writeCard(Archive &archive, Record &record, std::optional<qint64> position,
                                    bool checkConflict);
    // The text of field `index` as the card holds it: a check box's mark, an edit's or label's text.
    QString fieldText(int index) const;
    // The card on view is the stored record at `position`, as these bytes; lblPosizione shows it.
    void setStoredCard(qint64 position, const QByteArray &bytes);

    const CardBinding *m_binding;
    // The controls of the record's fields, found once by name when the protocol is connected.
    QHash<QString, QWidget *> m_controls;
    // Check boxes showing a stored mark other than "Sì" and "No", with that mark, until the
    // operator clicks them.
    QHash<const QWidget *, QString> m_otherMarks;
    QLabel *m_lblPosizione = nullptr;
    std::optional<qint64> m_position;
    QByteArray m_storedBytes;
    QPushButton *m_btnFocus = nullptr;
    PhotoFrame *m_photo = nullptr;
    std::optional<PhotoKind> m_photoKind;
};

} // namespace velmora
