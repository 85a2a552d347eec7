#include "kit/OpenActions.h"

#include "kit/CardScreen.h"
#include "kit/Controls.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"

#include <QLabel>
#include <QLineEdit>

namespace velmora {

OpenAction loadCardOn(QWidget *owner)
{
    auto *screen = qobject_cast<CardScreen *>(owner);
    if (!screen) return {};
    return [screen](qint64 position, const Record &record) { screen->LoadCard(position, record); };
}

OpenAction writeInto(QWidget *owner, const QString &control, std::function<QString(const RecordView &)> text)
{
    if (!owner) return {};
    // Only the owner's own controls: the window itself has fields of the same names.
    return [owner, control, text = std::move(text)](qint64, const Record &record) {
        if (auto *edit = screenControl<QLineEdit>(owner, control)) edit->setText(text(record.view()));
    };
}

OpenAction copyInto(QWidget *owner, const QList<QPair<QString, QString>> &controlFields)
{
    QList<OpenAction> writes;
    for (const auto &[control, field] : controlFields)
        writes.append(writeInto(owner, control, [field](const RecordView &record) { return record.text(field); }));
    return [writes](qint64 position, const Record &record) {
        for (const OpenAction &write : writes)
            if (write) write(position, record);
    };
}

QString registerFileOf(QWidget *owner)
{
    const QLabel *lblFile = owner ? screenControl<QLabel>(owner, QStringLiteral("lblFile")) : nullptr;
    return lblFile ? trimControl(lblFile->text()) : QString();
}

std::function<QString(QWidget *)> programArchive(const QString &fileName)
{
    return [fileName](QWidget *) { return ArchivePath(fileName); };
}

} // namespace velmora
