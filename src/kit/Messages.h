#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

namespace velmora {

// The five kinds of message box the program shows. Every message goes through here, so tests can
// read what was said and answer instead of a person.
enum class MessageKind {
    Warning,      // warning icon, OK and Cancel, the answer not used
    Error,        // error icon, OK and Cancel
    Information,  // information icon, OK and Cancel
    Confirmation, // Yes and No; only Yes goes on
    Plain,        // OK only, no icon
};

struct ShownMessage
{
    MessageKind kind;
    QString text;
};

// The error box of a print that could not be made (a print the program leaves to no one else).
inline const QString kPrintFailure = QStringLiteral("Attenzione: la stampa non è stata eseguita.\n\r\n\r"
                                                    "Controllare la stampante scelta e ripetere la stampa.");

class Messages
{
public:
    // Shows the box modally; true when the answer is OK or Yes.
    static bool show(QWidget *parent, MessageKind kind, const QString &text);

    static bool warning(QWidget *parent, const QString &text) { return show(parent, MessageKind::Warning, text); }
    static bool error(QWidget *parent, const QString &text) { return show(parent, MessageKind::Error, text); }
    static bool information(QWidget *parent, const QString &text)
    {
        return show(parent, MessageKind::Information, text);
    }
    static bool confirm(QWidget *parent, const QString &text) { return show(parent, MessageKind::Confirmation, text); }
    static bool plain(QWidget *parent, const QString &text) { return show(parent, MessageKind::Plain, text); }
    // The archive failure message, as an error box.
    static void archiveFailure(QWidget *parent);

    // Test seam: while enabled no box is shown; each message is recorded and answered with the
    // next queued answer (true = OK/Yes), or true when none is queued.
    static void setTestMode(bool enabled);
    static void queueAnswer(bool answer);
    static QList<ShownMessage> takeShown();
};

} // namespace velmora
