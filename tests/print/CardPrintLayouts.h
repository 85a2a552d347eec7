/*
 * Pairs sample card values with the places where their texts are expected, and checks the words
 * read from a printed page against them. A sample function gives the values by field name, the
 * matching layout function turns them into a list of `Placed`, and `misplaced` reports the first
 * one not found where it belongs. The layouts take the values as a parameter, so a test can change
 * a field and still get the expected places. A field name has to be spelled alike in sample and
 * layout: an absent one yields an empty text, which `misplaced` skips.
 */
#pragma once

#include "support/PdfWords.h"

#include <QHash>

// Where the three card prints place their texts, in millimetres inside the 10 mm margins, as the
// office's paper forms have them, and sample cards that exercise them: non-ASCII text, square
// brackets, values longer than their box.
namespace velmora::test {

// One text expected on paper. For a value too long for its box the text is only the beginning that
// should survive the cut.
struct Placed
{
    QString text;
    // In millimetres from the margins, not from the corner of the page; `misplaced` adds the
    // margin.
    QRectF box;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A card's texts by record field name ("Tiratore"), as a card screen hands them to its print.
using Values = QHash<QString, QString>;

// The first placed text missing from its box or off its alignment; empty when all are in place.
inline QString misplaced(const QList<PdfWord> &words, const QList<Placed> &placed)
{
    // The words are measured from the corner of the page, so each box is moved by this much right
    // and down before comparing.
    constexpr qreal margin = 10;
    for (const Placed &p : placed) {
        // An empty value leaves nothing to look for, as with the unused weapon rows of the
        // register.
        if (p.text.isEmpty()) continue;
        const QRectF box = p.box.translated(margin, margin);
        // One text can be on the page several times: the shooter card has DATA RILASCIO and DATA
        // SCADENZA for both the membership and the licence. It is enough that one occurrence is in
        // place.
        const QList<QRectF> found = phraseBoxes(words, p.text);
        bool ok = false;
        for (const QRectF &b : found) {
            // The slack lets a word's box stand slightly over the edge. A box at (1, 153) of 58 x
            // 4.8 becomes 11 to 69 by 163 to 167.8 on the page, and accepts 10.4 to 69.6 by 162.2
            // to 168.6.
            const bool inside = box.adjusted(-0.6, -0.8, 0.6, 0.8).contains(b);
            // The left case has only an upper limit because `inside` already sets the lower one:
            // together they let the text start from 0.6 mm before the box's edge to less than 1.6
            // mm after it.
            const bool aligned = p.alignment & Qt::AlignHCenter ? qAbs(b.center().x() - box.center().x()) < 1.0
                                 : p.alignment & Qt::AlignRight ? qAbs(b.right() - box.right()) < 1.0
                                                                : b.left() - box.left() < 1.6;
            // Catches a text that is inside its box but sits at the top or bottom of it.
            const bool middle = qAbs(b.center().y() - box.center().y()) < 1.3;
            // All three conditions must hold for the same occurrence; one that is inside and
            // another that is aligned do not add up.
            ok = ok || (inside && aligned && middle);
        }
        // The message gives the box without the margin, as the layouts write it, so the entry can
        // be found by its numbers. A count of 0 means that the text was not found at all, a higher
        // one that it stands elsewhere.
        if (!ok)
            return QStringLiteral("\"%1\" not in (%2, %3; %4 x %5), found %6 time(s)")
                .arg(p.text)
                .arg(p.box.left())
                .arg(p.box.top())
                .arg(p.box.width())
                .arg(p.box.height())
                .arg(found.size());
    }
    return {};
}

// Values of the card used by the print tests; each long value is cut on paper.
inline Values shooterSample()
{
    // The keys are the names in the last column of the table in `shooterCardLayout`. The note has
    // 44 + 25 * 7 + 4 = 223 characters, and its closing FINE would reach the paper only if the
    // note were not cut.
    return {
        {QStringLiteral("Tiratore"), QStringLiteral("Zoë [DATE] Bianchi")},
        {QStringLiteral("LuogoNasc"), QStringLiteral("Città di Castello")},
        {QStringLiteral("DataNasc"), QStringLiteral("05/03/1980")},
        {QStringLiteral("Sesso"), QStringLiteral("F")},
        {QStringLiteral("Indirizzo"), QStringLiteral("Via Roma 12")},
        {QStringLiteral("Citta"), QStringLiteral("Perugia")},
        {QStringLiteral("Cap"), QStringLiteral("06100")},
        {QStringLiteral("Nazione"), QStringLiteral("Italia")},
        {QStringLiteral("CodFisc"), QStringLiteral("BNCZOE80C45G478X")},
        {QStringLiteral("Studio"), QStringLiteral("31/12/2027")},
        {QStringLiteral("Ente"), QStringLiteral("FITDS")},
        {QStringLiteral("Professione"), QStringLiteral("Armaiola")},
        {QStringLiteral("Gruppo"), QStringLiteral("0+")},
        {QStringLiteral("Cittadinanza"), QStringLiteral("Italiana")},
        {QStringLiteral("Tessera"), QStringLiteral("T-0042")},
        {QStringLiteral("Quota"), QStringLiteral("120,00")},
        {QStringLiteral("InizioTes"), QStringLiteral("01/01/2026")},
        {QStringLiteral("FineTes"), QStringLiteral("31/12/2026")},
        {QStringLiteral("Email"), QStringLiteral("zoe@example.it")},
        {QStringLiteral("Tel"), QStringLiteral("075123456")},
        {QStringLiteral("Cel"), QStringLiteral("3331234567")},
        {QStringLiteral("Porto"), QStringLiteral("PA-778899")},
        {QStringLiteral("InizioPor"), QStringLiteral("02/02/2024")},
        {QStringLiteral("FinePor"), QStringLiteral("02/02/2030")},
        {QStringLiteral("Armi"), QStringLiteral("Pistola [cal. 9] € 850")},
        {QStringLiteral("Note"), QStringLiteral("Nota lunga che non entra nella sua casella: ") +
                                     QStringLiteral("parola ").repeated(25) + QStringLiteral("FINE")},
    };
}

// Expects the shooter's name across the top, then two texts for each row of the table: the caption
// and, below it, the value.
inline QList<Placed> shooterCardLayout(const Values &values)
{
    struct Field
    {
        // The top comes first here, unlike in QRectF, so that the table reads row by row.
        qreal top, left, width;
        // The caption is read as UTF-8 because of the euro sign in one of them; the field name is
        // plain ASCII.
        const char *caption, *field;
    };
    // Rows are 14 mm apart. Cells in a row leave 2 mm between them and the last ends at 189: 1 +
    // 58 = 59 is followed by 61, 61 + 32 = 93 by 95, and 142 + 47 = 189. A changed width therefore
    // moves its neighbours too.
    static const Field fields[] = {
        {153, 1, 58, "LUOGO DI NASCITA", "LuogoNasc"},
        {153, 61, 32, "DATA DI NASCITA", "DataNasc"},
        {153, 95, 16, "SESSO", "Sesso"},
        {153, 113, 76, "INDIRIZZO", "Indirizzo"},
        {167, 1, 58, "CITTA'", "Citta"},
        {167, 61, 32, "CAP", "Cap"},
        {167, 95, 45, "NAZIONE", "Nazione"},
        {167, 142, 47, "CODICE FISCALE", "CodFisc"},
        {181, 1, 92, "DATA SCADENZA CERTIFICATO MEDICO", "Studio"},
        {181, 95, 94, "ENTE SPORTIVO DI AFFILIAZIONE", "Ente"},
        {195, 1, 92, "PROFESSIONE", "Professione"},
        {195, 95, 45, "GRUPPO SANGUIGNO", "Gruppo"},
        {195, 142, 47, "CITTADINANZA", "Cittadinanza"},
        {209, 1, 62, "TESSERA N.", "Tessera"},
        {209, 65, 28, "QUOTA: €", "Quota"},
        {209, 95, 45, "DATA RILASCIO", "InizioTes"},
        {209, 142, 47, "DATA SCADENZA", "FineTes"},
        {223, 1, 92, "E-MAIL", "Email"},
        {223, 95, 45, "TEL. CASA", "Tel"},
        {223, 142, 47, "TEL. CELLULARE", "Cel"},
        {237, 1, 92, "PORTO D'ARMI", "Porto"},
        {237, 95, 45, "DATA RILASCIO", "InizioPor"},
        {237, 142, 47, "DATA SCADENZA", "FinePor"},
        {251, 1, 188, "ARMI UTILIZZATE", "Armi"},
        {265, 1, 188, "NOTE", "Note"},
    };
    // The name has no caption, so it stands outside the table.
    QList<Placed> placed = {{values.value(QStringLiteral("Tiratore")), QRectF(2, 2.2, 186, 6), Qt::AlignHCenter}};
    for (const Field &f : fields) {
        // The caption takes the top 4.8 mm of a cell and the value 6 mm from 5 mm down: for the
        // row at 153, the caption runs from 153 to 157.8 and the value from 158 to 164, clear of
        // the next row at 167.
        placed.append({QString::fromUtf8(f.caption), QRectF(f.left, f.top, f.width, 4.8)});
        const QString name = QLatin1String(f.field);
        QString value = values.value(name);
        // The first five words, here "Nota lunga che non entra"; a note of five words or fewer
        // stays whole.
        if (name == QLatin1String("Note")) value = value.section(QLatin1Char(' '), 0, 4); // the part that fits
        placed.append({value, QRectF(f.left, f.top + 5, f.width, 6),
                       name == QLatin1String("Sesso") ? Qt::AlignHCenter : Qt::AlignLeft});
    }
    return placed;
}

// Keys are field names, not captions, and the two can differ: the layout puts Munizioni under TIPO
// ARMA: and Recapito under TEL. CELLULARE:.
inline Values weaponSample()
{
    return {
        {QStringLiteral("Arma"), QStringLiteral("Beretta [92] FS Zoë")},
        {QStringLiteral("Calibro"), QStringLiteral("9x21 IMI")},
        {QStringLiteral("Anno"), QStringLiteral("1998")},
        {QStringLiteral("Accessori"), QStringLiteral("Due caricatori, valigetta")},
        {QStringLiteral("Matricola"), QStringLiteral("BER-55120Z")},
        {QStringLiteral("Peso"), QStringLiteral("0,95")},
        {QStringLiteral("Componenti"), QStringLiteral("Canna, carrello, fusto")},
        {QStringLiteral("Dimensioni"), QStringLiteral("217 x 137 mm")},
        {QStringLiteral("Munizioni"), QStringLiteral("Pistola semiautomatica")},
        {QStringLiteral("Luogo"), QStringLiteral("Armadio blindato, Città alta")},
        {QStringLiteral("Proprietario"), QStringLiteral("Zoë Bianchi")},
        {QStringLiteral("CodFisc"), QStringLiteral("BNCZOE80C45G478X")},
        {QStringLiteral("Recapito"), QStringLiteral("3331234567")},
        {QStringLiteral("Prezzo"), QStringLiteral("850,00")},
        {QStringLiteral("Note"), QStringLiteral("Nota lunga che non entra nella sua casella: ") +
                                     QStringLiteral("parola ").repeated(25) + QStringLiteral("FINE")},
    };
}

// `printedAt` is the bottom line exactly as the print should show it; an empty one is not checked.
inline QList<Placed> weaponCardLayout(const Values &values, const QString &printedAt)
{
    // A name that is not in the values gives an empty text.
    const auto v = [&](const char *name) { return values.value(QLatin1String(name)); };
    // From 145 to 243 the captions go down in steps of 14 mm, each with its value 6 mm lower and 1
    // mm further right. The heading, the price, the note and the bottom line keep places of their
    // own, so every box is written out. The note is again expected only by its first five words.
    return {
        {v("Arma"), QRectF(3, 3.2, 184, 6), Qt::AlignHCenter},
        {QStringLiteral("Valore:"), QRectF(68, 132.8, 20.8, 5)},
        {v("Prezzo"), QRectF(98, 132.8, 40.8, 5)},
        {QStringLiteral("TIPO ARMA:"), QRectF(1, 145, 74, 4)},
        {QStringLiteral("ANNO:"), QRectF(97, 145, 86, 4)},
        {v("Munizioni"), QRectF(2, 151, 89.6, 4)},
        {v("Anno"), QRectF(98, 151, 89.6, 4)},
        {QStringLiteral("ACCESSORI:"), QRectF(1, 159, 188, 4)},
        {v("Accessori"), QRectF(2, 165, 185.6, 4)},
        {QStringLiteral("MATRICOLA N."), QRectF(1, 173, 74, 4)},
        {QStringLiteral("PESO IN KG:"), QRectF(97, 173, 86, 4)},
        {v("Matricola"), QRectF(2, 179, 89.6, 4)},
        {v("Peso"), QRectF(98, 179, 89.6, 4)},
        {QStringLiteral("CALIBRO:"), QRectF(1, 187, 74, 4)},
        {QStringLiteral("DIMENSIONI:"), QRectF(97, 187, 86, 4)},
        {v("Calibro"), QRectF(2, 193, 89.6, 4)},
        {v("Dimensioni"), QRectF(98, 193, 89.6, 4)},
        {QStringLiteral("COMPONENTI:"), QRectF(1, 201, 188, 4)},
        {v("Componenti"), QRectF(2, 207, 185.6, 4)},
        {QStringLiteral("LUOGO CONSERVAZIONE:"), QRectF(1, 215, 188, 4)},
        {v("Luogo"), QRectF(2, 221, 185.6, 4)},
        {QStringLiteral("PROPRIETARIO:"), QRectF(1, 229, 188, 4)},
        {v("Proprietario"), QRectF(2, 235, 185.6, 4)},
        {QStringLiteral("CODICE FISCALE:"), QRectF(1, 243, 74, 4)},
        {QStringLiteral("TEL. CELLULARE:"), QRectF(97, 243, 86, 4)},
        {v("CodFisc"), QRectF(2, 249, 89.6, 4)},
        {v("Recapito"), QRectF(98, 249, 89.6, 4)},
        {QStringLiteral("NOTE:"), QRectF(2, 258, 185.8, 4.2), Qt::AlignHCenter},
        {v("Note").section(QLatin1Char(' '), 0, 4), QRectF(2, 264, 185.9, 4)},
        {printedAt, QRectF(2, 271, 185.8, 4.2), Qt::AlignHCenter},
    };
}

inline Values registerSample()
{
    // The two weapons cover both cases of the layout: the first has 23 characters and is expected
    // whole, the second has 17 + 20 * 10 + 4 = 221 and is expected cut.
    Values values = {
        {QStringLiteral("NumScheda"), QStringLiteral("12/2026")},
        {QStringLiteral("Stand"), QStringLiteral("Stand [A]")},
        {QStringLiteral("Linea"), QStringLiteral("Linea 4")},
        {QStringLiteral("DataEnt"), QStringLiteral("30/12/2025")},
        {QStringLiteral("OraEnt"), QStringLiteral("09:15")},
        {QStringLiteral("Tiratore"), QStringLiteral("Zoë [DATE] Bianchi")},
        {QStringLiteral("CodFisc"), QStringLiteral("BNCZOE80C45G478X")},
        {QStringLiteral("Cel"), QStringLiteral("3331234567")},
        {QStringLiteral("Tessera"), QStringLiteral("T-0042")},
        {QStringLiteral("FineTes"), QStringLiteral("31/12/2026")},
        {QStringLiteral("Porto"), QStringLiteral("PA-778899")},
        {QStringLiteral("FinePor"), QStringLiteral("02/02/2030")},
        {QStringLiteral("Importo"), QStringLiteral("25,50")},
        {QStringLiteral("Pagamento"), QStringLiteral("Contanti in €")},
        {QStringLiteral("DataUsc"), QStringLiteral("30/12/2025")},
        {QStringLiteral("OraUsc"), QStringLiteral("11:40")},
        {QStringLiteral("Arma01"), QStringLiteral("Beretta 92 FS cal. 9x21")},
        {QStringLiteral("Colpi01"), QStringLiteral("150")},
        {QStringLiteral("Arma02"),
         QStringLiteral("Arma lunghissima ") + QStringLiteral("descritta ").repeated(20) + QStringLiteral("FINE")},
        {QStringLiteral("Colpi02"), QStringLiteral("30")},
    };
    // Weapon rows 3 to 6 stay unused, with no weapon but "0" rounds; the layout still expects
    // their rounds on paper.
    for (int i = 3; i <= 6; ++i) {
        values.insert(QStringLiteral("Arma0%1").arg(i), QString());
        values.insert(QStringLiteral("Colpi0%1").arg(i), QStringLiteral("0"));
    }
    return values;
}

// Where the register sheet prints the rounds of the weapon row at `top`.
inline QRectF registerRoundsSlot(qreal top)
{
    // Begins where the weapon's box ends, 44 + 114 = 158, and ends at 188 like the other values,
    // 44 + 144.
    return QRectF(158, top, 30, 6);
}

// Lists the fixed texts and the three header values first, then walks the sections, working out
// the place of each row from the top of its section.
inline QList<Placed> registerSheetLayout(const Values &values, const QString &year)
{
    const auto v = [&](const QString &name) { return values.value(name); };
    // The signature hint is listed twice, once under each signer, so both places are checked.
    QList<Placed> placed = {
        {QStringLiteral("REGISTRO FREQUENZE TIRATORI ANNO ") + year, QRectF(1, 1, 188, 8), Qt::AlignHCenter},
        {QStringLiteral("SCHEDA N."), QRectF(1, 12, 58, 4.8), Qt::AlignHCenter},
        {QStringLiteral("STAND DI TIRO:"), QRectF(61, 12, 62, 4.8), Qt::AlignHCenter},
        {QStringLiteral("LINEA DI TIRO"), QRectF(125, 12, 64, 4.8), Qt::AlignHCenter},
        {v(QStringLiteral("NumScheda")), QRectF(1, 17, 58, 6), Qt::AlignHCenter},
        {v(QStringLiteral("Stand")), QRectF(61, 17, 62, 6), Qt::AlignHCenter},
        {v(QStringLiteral("Linea")), QRectF(125, 17, 64, 6), Qt::AlignHCenter},
        {QStringLiteral("DISPOSIZIONI"), QRectF(1, 180, 188, 4.8), Qt::AlignHCenter},
        {QStringLiteral("IL DIRETTORE DI TIRO"), QRectF(0, 245, 56, 6), Qt::AlignHCenter},
        {QStringLiteral("IL TIRATORE"), QRectF(134, 245, 56, 6), Qt::AlignHCenter},
        {QStringLiteral("(firma per esteso e leggibile)"), QRectF(0, 263, 56, 4), Qt::AlignHCenter},
        {QStringLiteral("(firma per esteso e leggibile)"), QRectF(134, 263, 56, 4), Qt::AlignHCenter},
    };
    struct Section
    {
        const char *heading;
        qreal top;
        // Label and field name, except under ARMI IMPIEGATE, where the second is the weapon's
        // two-digit number and stands for both its Arma and Colpi fields.
        QList<std::pair<const char *, const char *>> rows;
    };
    // Each section starts 3 mm after the last row of the one before. INGRESSO at 26 has rows at 31
    // and 37 that end at 43, so TIRATORE is at 46; its nine rows end at 51 + 54 = 105, so the
    // weapons are at 108. An added row pushes the tops of all later sections down by 6.
    const Section sections[] = {
        {"INGRESSO", 26, {{"Data:", "DataEnt"}, {"Ora:", "OraEnt"}}},
        {"TIRATORE",
         46,
         {{"Cognome e nome:", "Tiratore"},
          {"Codice Fiscale:", "CodFisc"},
          {"Tel. cellulare:", "Cel"},
          {"Tessera n.", "Tessera"},
          {"Data scadenza:", "FineTes"},
          {"Porto d'armi:", "Porto"},
          {"Data scadenza:", "FinePor"},
          {"Importo: €", "Importo"},
          {"Modalità di pagamento:", "Pagamento"}}},
        {"ARMI IMPIEGATE",
         108,
         {{"Arma 1:", "01"},
          {"Arma 2:", "02"},
          {"Arma 3:", "03"},
          {"Arma 4:", "04"},
          {"Arma 5:", "05"},
          {"Arma 6:", "06"}}},
        {"USCITA", 152, {{"Data:", "DataUsc"}, {"Ora:", "OraUsc"}}},
    };
    for (const Section &s : sections) {
        // Headings are read as Latin-1, so they have to stay plain ASCII, while the labels below
        // are read as UTF-8 for their accents and the euro sign.
        placed.append({QLatin1String(s.heading), QRectF(1, s.top, 188, 4.8), Qt::AlignHCenter});
        qreal top = s.top + 5;
        for (const auto &[label, field] : s.rows) {
            placed.append({QString::fromUtf8(label), QRectF(2, top, 38, 6)});
            // Length alone tells a weapon number from a field name. The shortest field name in the
            // sections is Cel, with three characters; one of two would be taken for a weapon.
            if (qstrlen(field) == 2) {
                // The weapon, its long text cut before the rounds; the rounds whole at the row's end.
                const QString weapon = v(QStringLiteral("Arma") + QLatin1String(field));
                // Over 60 characters only the first four words are expected, here "Arma
                // lunghissima descritta descritta".
                placed.append(
                    {weapon.size() > 60 ? weapon.section(QLatin1Char(' '), 0, 3) : weapon, QRectF(44, top, 114, 6)});
                // Expected even where the weapon is empty, as "- N. colpi: 0" in the sample, and
                // right-aligned so that it ends at the same edge on every row.
                placed.append({QStringLiteral("- N. colpi: ") + v(QStringLiteral("Colpi") + QLatin1String(field)),
                               registerRoundsSlot(top), Qt::AlignRight});
            } else {
                placed.append({v(QLatin1String(field)), QRectF(44, top, 144, 6)});
            }
            // Weapon rows and plain rows are equally high: Arma 1 is at 108 + 5 = 113, Arma 2 at
            // 119.
            top += 6;
        }
    }
    return placed;
}

} // namespace velmora::test
