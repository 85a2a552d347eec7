#pragma once

#include <QString>

// Message texts that several tests expect, typed once as the operator reads them. They are never
// taken from the program, so a text changed there fails the tests.
namespace velmora::test {

// The card protocol's save, on a new card and on one read from the archive.
inline const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
inline const QString kUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// How every save check about an empty field begins.
inline const QString kSaveNeeds = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
// A year field whose text names no register.
inline const QString kFourDigits = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
// A photo that could not be written to the file chosen for it.
inline const QString kPhotoFileNotSaved =
    QStringLiteral("Attenzione: non è stato possibile salvare la foto nel file indicato.");

} // namespace velmora::test
