#include "kit/CardScreen.h"

#include "kit/Controls.h"
#include "kit/PhotoFrame.h"
#include "kit/Storico.h"
#include "records/Text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace velmora {
namespace {
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUpdated = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kDuplicateNew = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
const QString kDuplicated =
    QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                   "Al termine premere Salva per inserire la scheda in archivio.");

const QString kConflict =
    QStringLiteral("Attenzione: un'altra postazione ha modificato questa scheda dopo che è stata aperta. "
                   "Sovrascrivere comunque le modifiche dell'altra postazione?");
const QString kJournalFailure =
    QStringLiteral("Attenzione: la scheda non è stata salvata perché non è stato possibile aggiornare lo storico.");

const QString kNoHistory = QStringLiteral("La scheda non è ancora stata salvata: non ha uno storico.");

const QString kPhotoNotSaved =
    QStringLiteral("Attenzione: la scheda è stata salvata in archivio, ma non è stato possibile salvare la foto.");

QString controlText(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) return edit->text();
    if (const auto *label = qobject_cast<const QLabel *>(widget)) return label->text();
    if (const auto *check = qobject_cast<const QCheckBox *>(widget)) return check->isChecked() ? kYes : kNo;
    return {};
}

// Shows a stored text without running the field's typing handlers; a check box is ticked by "Sì"
// only.
void showText(QWidget *widget, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->setText(text);
        edit->setCursorPosition(0); // a long text shows its beginning
    } else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else if (auto *check = qobject_cast<QCheckBox *>(widget))
        check->setChecked(text == kYes);
}
} // namespace

QList<SaveCheck> requiredChecks(std::span<const RequiredField> fields)
{
    QList<SaveCheck> checks;
    for (const RequiredField &field : fields)
        checks.append({QString::fromLatin1(field.control), QString::fromUtf8(field.message)});
    return checks;
}

CardScreen::CardScreen(const CardBinding &binding, QWidget *parent) : MainScreen(parent), m_binding(&binding) {}

void CardScreen::connectProtocol()
{
    for (int i = 0; i < layout().fieldCount(); ++i) {
        const QString name = m_binding->control(i);
        QWidget *widget = screenControl(this, name);
        Q_ASSERT_X(widget, "CardScreen::connectProtocol", qPrintable(name));
        m_controls.insert(name, widget);
        // Only the operator's click (mouse or Space) replaces a mark written by another tool.
        if (auto *check = qobject_cast<QCheckBox *>(widget))
            connect(check, &QCheckBox::clicked, this, [this, check] { m_otherMarks.remove(check); });
    }
    m_lblPosizione = screenControl<QLabel>(this, QStringLiteral("lblPosizione"));
    Q_ASSERT(m_lblPosizione);

    // Save takes the focus off the field being edited, so that its exit handling (the amount
    // normalisation above all) has run before the values are read. A widget that Qt hides
    // cannot take the focus, so btnFocus is a 1x1 transparent button instead.
    m_btnFocus = screenControl<QPushButton>(this, QStringLiteral("btnFocus"));
    if (!m_btnFocus) {
        m_btnFocus = new QPushButton(this);
        m_btnFocus->setObjectName(QStringLiteral("btnFocus"));
        m_btnFocus->setGeometry(0, 0, 1, 1);
        m_btnFocus->setFlat(true);
        m_btnFocus->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    }
    // Out of the tab chain: Tab from the last field must lead back to the first, not onto an
    // invisible button. setFocus still reaches it.
    m_btnFocus->setFocusPolicy(Qt::ClickFocus);

    const QList<QPair<const char *, void (CardScreen::*)()>> buttons = {
        {"cmdPrimo", &CardScreen::cmdPrimoClick},     {"cmdIndietro", &CardScreen::cmdIndietroClick},
        {"cmdAvanti", &CardScreen::cmdAvantiClick},   {"cmdUltimo", &CardScreen::cmdUltimoClick},
        {"cmdNuovo", &CardScreen::cmdNuovoClick},     {"cmdSalva", &CardScreen::cmdSalvaClick},
        {"cmdDuplica", &CardScreen::cmdDuplicaClick}, {"cmdStorico", &CardScreen::cmdStoricoClick},
    };
    for (const auto &[name, slot] : buttons)
        if (auto *button = screenControl<QAbstractButton>(this, QString::fromLatin1(name)))
            connect(button, &QAbstractButton::clicked, this, slot);
    if (auto *cmdEsci = screenControl<QAbstractButton>(this, QStringLiteral("cmdEsci")))
        connect(cmdEsci, &QAbstractButton::clicked, this, &QWidget::close);
}

void CardScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window restored from the taskbar is not a new visit of the screen: the card stays.
    if (!event->spontaneous()) ClearCard();
}

void CardScreen::clearControls()
{
    m_otherMarks.clear();
    for (QWidget *control : std::as_const(m_controls)) {
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->clear();
        else if (auto *label = qobject_cast<QLabel *>(control))
            label->clear();
        else if (auto *check = qobject_cast<QCheckBox *>(control))
            check->setChecked(false);
    }
    forgetStoredCard();
    if (m_photo) m_photo->showPlaceholder();
}

void CardScreen::forgetStoredCard()
{
    m_position.reset();
    m_storedBytes.clear();
    m_lblPosizione->clear();
}

void CardScreen::setStoredCard(qint64 position, const QByteArray &bytes)
{
    m_position = position;
    m_storedBytes = bytes;
    m_lblPosizione->setText(QString::number(position));
}

void CardScreen::setPhoto(PhotoFrame *frame, const PhotoKind &kind)
{
    m_photo = frame;
    m_photoKind = kind;
}

QLineEdit *CardScreen::field(const char *name) const
{
    return control<QLineEdit>(QString::fromLatin1(name));
}

QAbstractButton *CardScreen::button(const char *name) const
{
    return screenControl<QAbstractButton>(const_cast<CardScreen *>(this), QString::fromLatin1(name));
}

void CardScreen::onClick(const char *name, std::function<void()> action)
{
    connect(button(name), &QAbstractButton::clicked, this, std::move(action));
}

void CardScreen::LoadCard(qint64 position, const Record &record)
{
    m_otherMarks.clear();
    for (int i = 0; i < layout().fieldCount(); ++i) {
        QWidget *control = m_controls.value(m_binding->control(i));
        const QString text = record.text(i);
        showText(control, text);
        // A mark that is neither "Sì" nor "No" shows unticked but is kept as it was stored, so
        // that saving another correction does not turn it into a "No" nobody chose.
        if (qobject_cast<QCheckBox *>(control) && text != kYes && text != kNo) m_otherMarks.insert(control, text);
    }
    setStoredCard(position, record.bytes());
    if (m_photo) m_photo->setPicture(LoadPhoto(*m_photoKind, QString::number(position), m_photo->placeholder()));
}

QString CardScreen::fieldText(int index) const
{
    const QWidget *control = m_controls.value(m_binding->control(index));
    return m_otherMarks.value(control, controlText(control));
}

Record CardScreen::recordFromScreen() const
{
    Record record(layout());
    for (int i = 0; i < layout().fieldCount(); ++i)
        record.setText(i, fieldText(i));
    return record;
}

QHash<QString, QString> CardScreen::fieldTexts() const
{
    QHash<QString, QString> texts;
    for (int i = 0; i < layout().fieldCount(); ++i)
        texts.insert(QString::fromLatin1(layout().field(i).name), trimControl(fieldText(i)));
    return texts;
}

bool CardScreen::showRecord(Archive &archive, qint64 position)
{
    Record record(layout());
    if (!archive.ReadRecord(position, record) || !archive.CloseArchive()) {
        archive.CloseArchive();
        Messages::archiveFailure(this);
        return false;
    }
    LoadCard(position, record);
    return true;
}

qint64 CardScreen::openAndCount(Archive &archive)
{
    if (archive.OpenArchive())
        if (const auto n = archive.RecordCount()) return *n;
    archive.CloseArchive();
    Messages::archiveFailure(this);
    return -1;
}

void CardScreen::closeArchive(Archive &archive, bool sayEmpty)
{
    if (!archive.CloseArchive())
        Messages::archiveFailure(this);
    else if (sayEmpty)
        Messages::information(this, kEmptyArchive);
}

void CardScreen::cmdPrimoClick()
{
    Archive archive(archivePath(), layout());
    const qint64 n = openAndCount(archive);
    if (n > 0)
        showRecord(archive, 1);
    else if (n == 0)
        closeArchive(archive, true);
}

void CardScreen::cmdIndietroClick()
{
    Archive archive(archivePath(), layout());
    const qint64 n = openAndCount(archive);
    if (n < 0) return;
    if (m_position == 1)
        closeArchive(archive, false); // the first card is on view: nothing to say, even when empty
    else if (n == 0)
        closeArchive(archive, true);
    else
        showRecord(archive, m_position ? *m_position - 1 : 1);
}

void CardScreen::cmdAvantiClick()
{
    Archive archive(archivePath(), layout());
    const qint64 n = openAndCount(archive);
    const qint64 k = m_position.value_or(0);
    if (n < 0) return;
    if (n == 0) {
        forgetStoredCard();
        closeArchive(archive, true);
    } else if (k < n) {
        showRecord(archive, k + 1);
    } else {
        closeArchive(archive, false);
    }
}

void CardScreen::cmdUltimoClick()
{
    Archive archive(archivePath(), layout());
    const qint64 n = openAndCount(archive);
    if (n > 0)
        showRecord(archive, n);
    else if (n == 0)
        closeArchive(archive, true);
}

void CardScreen::cmdNuovoClick()
{
    ClearCard();
}

bool CardScreen::runSaveChecks()
{
    for (const SaveCheck &check : saveChecks()) {
        QWidget *field = screenControl(this, check.control);
        const bool failed = check.fails ? check.fails() : trimControl(controlText(field)).isEmpty();
        if (!failed) continue;
        Messages::show(this, check.kind, check.message);
        if (QWidget *focus = check.focus.isEmpty() ? field : screenControl(this, check.focus))
            focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void CardScreen::cmdSalvaClick()
{
    m_btnFocus->setFocus(Qt::OtherFocusReason);
    if (!runSaveChecks() || !confirmSave()) return;

    Record record = recordFromScreen();
    const std::optional<qint64> k = m_position;
    Archive archive(archivePath(), layout());
    std::optional<qint64> p = writeCard(archive, record, k, true);
    if (!p && k && archive.failure() == Archive::Failure::Conflict) {
        // Another PC saved this card after it was loaded here. The engine has released its lock
        // already; the file is closed too before the operator is asked, however long that takes.
        archive.CloseArchive();
        if (!Messages::confirm(this, kConflict)) return; // the screen keeps what was typed
        p = writeCard(archive, record, k, false);
    }
    if (!p) {
        const bool journal = archive.failure() == Archive::Failure::Journal;
        archive.CloseArchive();
        if (journal)
            Messages::warning(this, kJournalFailure);
        else
            Messages::archiveFailure(this);
        return;
    }
    // The record is on disk from here on: the card takes its position even if the close fails,
    // so that a second save overwrites it instead of appending a copy.
    setStoredCard(*p, record.bytes());
    if (!archive.CloseArchive()) {
        Messages::archiveFailure(this);
        return;
    }
    const QString afterSave = cardSaved(*p, !k);
    const auto sayAfterSave = [&] {
        if (!afterSave.isEmpty()) Messages::warning(this, afterSave);
    };
    // A stored card's photo file is written only when the operator changed the picture: a photo
    // the program could not decode shows as the placeholder, and writing that back would
    // destroy the real file.
    if (m_photo && (!k || m_photo->changedByOperator())) {
        if (!SavePhoto(*m_photoKind, QString::number(*p), m_photo->picture())) {
            m_photo->showPlaceholder();
            Messages::warning(this, kPhotoNotSaved);
            sayAfterSave();
            return;
        }
        m_photo->markSaved();
    }
    Messages::information(this, k ? kUpdated : kInserted);
    sayAfterSave();
}

std::optional<qint64> CardScreen::writeCard(Archive &archive, Record &record, std::optional<qint64> position,
                                            bool checkConflict)
{
    if (!archive.OpenArchive(Archive::ForWriting)) return std::nullopt;
    // A new card takes its position under the append lock: another copy of the program saving
    // into the same folder cannot take the same one, and the photo goes with the position really
    // written. Appends therefore never conflict.
    if (!position)
        return archive.AppendRecord(record, [this](qint64 at, Record &r) {
            prepareAppend(at, r);
            return true;
        });
    // Texts, not bytes: the bytes after a field's text are no part of what either PC typed.
    const QByteArray loaded = m_storedBytes;
    const auto unchangedSinceLoaded = [&loaded](const Record &stored) {
        return loaded.size() == stored.bytes().size() &&
               differingFields(stored.view(), RecordView(stored.layout(), loaded.constData())).isEmpty();
    };
    if (!archive.WriteRecord(*position, record,
                             checkConflict ? Archive::StillAsRead(unchangedSinceLoaded) : Archive::StillAsRead()))
        return std::nullopt;
    return position;
}

void CardScreen::cmdDuplicaClick()
{
    if (!m_position) {
        Messages::warning(this, kDuplicateNew);
        return;
    }
    for (int i = 0; i < layout().fieldCount(); ++i) {
        const QString name = m_binding->control(i);
        if (name.startsWith(QLatin1String("lbl")))
            showText(m_controls.value(name), QString()); // attachments stay with the original card
    }
    forgetStoredCard();
    if (m_photo) m_photo->showPlaceholder();
    if (QWidget *first = duplicateFocus()) first->setFocus(Qt::OtherFocusReason);
    Messages::information(this, kDuplicated);
}

void CardScreen::cmdStoricoClick()
{
    if (!m_position) {
        Messages::information(this, kNoHistory);
        return;
    }
    if (const std::optional<Record> version = openStorico(this, archivePath(), layout(), *m_position))
        showVersion(*version);
}

void CardScreen::showVersion(const Record &version)
{
    const qint64 position = *m_position;
    const QByteArray loaded = m_storedBytes;
    // LoadCard, so that what a screen derives from its fields (the status strip) follows them.
    LoadCard(position, version);
    setStoredCard(position, loaded);
}

} // namespace velmora
