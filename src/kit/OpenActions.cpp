#include "kit/OpenActions.h"

#include "kit/CardScreen.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"

#include <QLineEdit>

namespace velmora {

OpenAction loadCardOn(CardScreen *screen)
{
    if (!screen) return {};
    return [screen](qint64 position, const Record &record) { screen->LoadCard(position, record); };
}

OpenAction writeInto(QLineEdit *edit, std::function<QString(const RecordView &)> text)
{
    if (!edit) return {};
    return [edit, text = std::move(text)](qint64, const Record &record) { edit->setText(text(record.view())); };
}

OpenAction copyInto(const QList<QPair<QLineEdit *, QString>> &editFields)
{
    QList<OpenAction> writes;
    for (const auto &[edit, field] : editFields)
        writes.append(writeInto(edit, [field](const RecordView &record) { return record.text(field); }));
    return [writes](qint64 position, const Record &record) {
        for (const OpenAction &write : writes)
            if (write) write(position, record);
    };
}

QString registerFileOf(QWidget *owner)
{
    const auto *screen = qobject_cast<const CardScreen *>(owner);
    return screen ? screen->archivePath() : QString();
}

std::function<QString(QWidget *)> programArchive(const QString &fileName)
{
    return [fileName](QWidget *) { return ArchivePath(fileName); };
}

} // namespace velmora
