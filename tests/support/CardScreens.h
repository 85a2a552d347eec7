#pragma once

#include "support/ProgramFixture.h"
#include "support/Records.h"

#include "kit/CardBinding.h"
#include "records/PhotoFiles.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

// The three card screens of the program side by side, for the tests of what they share: the
// card protocol and the field conventions. Each is reached as the operator reaches it.
namespace velmora::test {

struct CardScreenCase
{
    QString window;  // "TfrmTiratori"
    QString archive; // the archive's file name in the program folder
    const RecordLayout *layout;
    const CardBinding *binding; // the screen's controls of the record's fields
    QString nameField;          // the record field that tells one card from another ("Tiratore")
    QString firstField;         // focused on a new card
    QString duplicateFocus;
    const PhotoKind *photo; // where the card's photo goes; nullptr for a screen without photo
    Fields complete;        // control texts that pass every save check
    Fields validCard;       // record fields the save checks read beyond their being filled, valid
    Fields newCard;         // the controls a new card does not leave empty, with their text
    QStringList enterOrder;
};

// The screens by the names of the _data rows: "shooters", "weapons", "register".
const CardScreenCase &cardScreen(const QString &row);
// The binding of the card screen that shows records of `layout`.
const CardBinding &bindingOf(const RecordLayout &layout);
// One _data row per screen (or per screen named), in a column "screen".
void addCardScreenRows(std::initializer_list<const char *> rows = {"shooters", "weapons", "register"});
// The register reached through the start menu's third tile and the year menu's "Apri", on `year`
// (empty: the year the menu proposes); nullptr when it could not be reached.
QWidget *openRegister(const QString &year = QString());
// Opens the screen from the start menu (the register through its year menu, on 2026) and
// returns it once it is the active window; nullptr when it could not be reached.
QWidget *openCardScreen(const CardScreenCase &screen);

} // namespace velmora::test
