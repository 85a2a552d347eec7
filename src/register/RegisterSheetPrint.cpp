/*
 * Lays out a one-page form from fixed tables of positions and fills it with texts looked up by
 * field name. registerSheetTemplate turns the tables into named boxes, texts and lines, with the
 * value texts still empty. registerSheetPrint walks the same tables again and finds each value's
 * object through valueObject, so a field added to a table is both drawn and filled. It gives up at
 * the first field that cannot be set, so a partly filled sheet is not returned.
 */
#include "register/RegisterSheetPrint.h"

#include "platform/Palette.h"
#include "render/ReportBuilders.h"

namespace velmora {
namespace {
constexpr qreal kWidth = 188;
constexpr qreal kRowHeight = 6;
constexpr qreal kBandHeight = 4.8;
// Values run from 44 to 188, just inside the row boxes, which span 1 to 189. Labels span 2 to 40,
// and the rule at 42 separates the two.
constexpr qreal kValueLeft = 44;
constexpr qreal kValueWidth = 144;
// The rounds of a weapon row, right-aligned at the row's end: wide enough for the separator and
// four of the widest characters at 8 pt, so only the weapon before it is ever cut.
constexpr qreal kRoundsWidth = 30;

using report::arial;
using report::box;
using report::text;

// The field is both the key into the screen's texts and the stem of the object names, so it must
// be unique on the sheet. Labels need not be: "Data scadenza:" appears twice.
struct Row
{
    const char *label; // UTF-8
    const char *field;
    const char *rounds = nullptr; // a weapon row prints its rounds in a slot after the weapon
};

struct Section
{
    const char *heading;
    qreal top; // of the band; the rows start 5 mm below it
    // An initializer_list only refers to its elements. This works for kSections, whose elements
    // live as long as the program; a Section copied out of a temporary would be left with dangling
    // rows.
    std::initializer_list<Row> rows;
};

// The tops are set by hand and must leave room for the rows above: TIRATORE starts at 46, and its
// nine rows of 6 from 51 end at 105, 3 short of the next band at 108. One more row would run into
// that band.
const Section kSections[] = {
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
     {{"Arma 1:", "Arma01", "Colpi01"},
      {"Arma 2:", "Arma02", "Colpi02"},
      {"Arma 3:", "Arma03", "Colpi03"},
      {"Arma 4:", "Arma04", "Colpi04"},
      {"Arma 5:", "Arma05", "Colpi05"},
      {"Arma 6:", "Arma06", "Colpi06"}}},
    {"USCITA", 152, {{"Data:", "DataUsc"}, {"Ora:", "OraUsc"}}},
};

// The text object that prints a field of the card.
QString valueObject(const char *field)
{
    return QStringLiteral("txt") + QLatin1String(field);
}

// A band: a royal blue bar with its heading; its rows below, each a framed white box with the
// label and the value, one vertical rule between the two columns of the section.
void addSection(QList<ReportObject> &objects, const Section &section)
{
    const QString heading = QString::fromUtf8(section.heading);
    objects.append(box(QStringLiteral("shp") + heading, QRectF(1, section.top, kWidth, kBandHeight),
                       palette::kRoyalBlue, QColor()));
    ReportObject title = text(QStringLiteral("tit") + heading, QRectF(1, section.top, kWidth, kBandHeight), heading,
                              arial(8, true), Qt::AlignCenter);
    title.color = Qt::white;
    objects.append(title);

    qreal top = section.top + 5;
    for (const Row &row : section.rows) {
        const QString value = valueObject(row.field);
        objects.append(box(QStringLiteral("shp") + value, QRectF(1, top, kWidth, kRowHeight), Qt::white));
        // The title is named after the field, not the label, because labels repeat. fromUtf8 is
        // needed for labels such as "Importo: €".
        objects.append(text(QStringLiteral("tit") + QLatin1String(row.field), QRectF(2, top, 38, kRowHeight),
                            QString::fromUtf8(row.label), arial()));
        if (!row.rounds) {
            objects.append(text(value, QRectF(kValueLeft, top, kValueWidth, kRowHeight), QString(), arial()));
        } else {
            // The weapon gives way to the rounds: a sheet the shooter signs must show how many.
            const qreal roundsLeft = kValueLeft + kValueWidth - kRoundsWidth;
            objects.append(
                text(value, QRectF(kValueLeft, top, roundsLeft - kValueLeft, kRowHeight), QString(), arial()));
            objects.append(text(valueObject(row.rounds), QRectF(roundsLeft, top, kRoundsWidth, kRowHeight), QString(),
                                arial(), Qt::AlignRight | Qt::AlignVCenter));
        }
        top += kRowHeight;
    }
    // A width of 0 makes the line vertical. By now top is the foot of the last row, so the height
    // is that of the rows alone: for INGRESSO 43 - 26 - 5 = 12.
    objects.append({.name = QStringLiteral("lin") + heading,
                    .kind = ReportObject::Kind::Line,
                    .rect = QRectF(42, section.top + 5, 0, top - section.top - 5)});
}

struct Column
{
    qreal left;
    qreal width;
    const char *caption;
    const char *field;
};

// The three blocks end at 59, 123 and 189, leaving gaps of 2 and closing flush with the right edge
// of the bands.
const Column kCardNumbers[] = {
    {1, 58, "SCHEDA N.", "NumScheda"}, {61, 62, "STAND DI TIRO:", "Stand"}, {125, 64, "LINEA DI TIRO", "Linea"}};

void addCardNumbers(QList<ReportObject> &objects)
{
    for (const Column &c : kCardNumbers) {
        const QString field = QLatin1String(c.field);
        const QString value = valueObject(c.field);
        objects.append(
            box(QStringLiteral("shpTit") + field, QRectF(c.left, 12, c.width, kBandHeight), palette::kBisque));
        objects.append(text(QStringLiteral("tit") + field, QRectF(c.left, 12, c.width, kBandHeight),
                            QLatin1String(c.caption), arial(8, true), Qt::AlignCenter));
        objects.append(box(QStringLiteral("shp") + value, QRectF(c.left, 17, c.width, kRowHeight), Qt::white));
        objects.append(text(value, QRectF(c.left, 17, c.width, kRowHeight), QString(), arial(), Qt::AlignCenter));
    }
}

// The declarations the shooter accepts by signing, drawn as text in their framed box.
void addDeclarations(QList<ReportObject> &objects)
{
    objects.append(box(QStringLiteral("shpDisposizioni"), QRectF(1, 180, kWidth, kBandHeight), palette::kBisque,
                       palette::kRoyalBlue));
    objects.append(text(QStringLiteral("titDisposizioni"), QRectF(1, 180, kWidth, kBandHeight),
                        QStringLiteral("DISPOSIZIONI"), arial(8, true), Qt::AlignCenter));
    objects.append(box(QStringLiteral("shpDichiarazioni"), QRectF(1, 185, kWidth, 48), Qt::white));
    struct Paragraph
    {
        qreal top;
        qreal height;
        const char *text;
    };
    // The frame spans 185 to 233 and the last paragraph ends at 227. Heights are fixed, so a
    // longer wording needs a taller entry and lower tops for those after it.
    const Paragraph paragraphs[] = {
        {189, 8,
         "La presente scheda deve essere firmata in originale dal Direttore di Tiro e dal Tiratore per "
         "accettazione."},
        {199, 13,
         "Con la firma della presente scheda, il Tiratore dichiara di aver preso visione e di conoscere il "
         "Regolamento del Poligono e di avere titolo, ai sensi di legge, all'impiego delle armi da sparo utilizzate "
         "nella sessione di tiro."},
        {214, 13,
         "Il Tiratore dichiara, inoltre, di assumersi la responsabilità per danni di qualunque genere e natura "
         "procurati a se stesso, a terzi o a beni materiali derivanti dall'impiego non corretto delle armi o "
         "strumenti."},
    };
    int n = 0;
    for (const Paragraph &p : paragraphs) {
        const QString number = QString::number(++n);
        objects.append(text(QStringLiteral("pun") + number, QRectF(6, p.top, 4, p.height), QStringLiteral("•"),
                            arial(9), Qt::AlignLeft | Qt::AlignTop));
        ReportObject paragraph = text(QStringLiteral("txtDichiarazione") + number, QRectF(10, p.top, 169, p.height),
                                      QString::fromUtf8(p.text), arial(9), Qt::AlignLeft | Qt::AlignTop);
        paragraph.wordWrap = true;
        objects.append(paragraph);
    }
}

void addSignatures(QList<ReportObject> &objects)
{
    // The blocks are 56 wide, so they cover 0-56 and 134-190. The caption ends at 251 and the line
    // lies at 262, which leaves 11 to sign in.
    const std::pair<qreal, const char *> blocks[] = {{0, "IL DIRETTORE DI TIRO"}, {134, "IL TIRATORE"}};
    int n = 0;
    for (const auto &[left, caption] : blocks) {
        const QString number = QString::number(++n);
        objects.append(text(QStringLiteral("titFirma") + number, QRectF(left, 245, 56, 6), QLatin1String(caption),
                            arial(12, true), Qt::AlignCenter));
        objects.append({.name = QStringLiteral("linFirma") + number,
                        .kind = ReportObject::Kind::Line,
                        .rect = QRectF(left, 262, 56, 0)});
        objects.append(text(QStringLiteral("titEsteso") + number, QRectF(left, 263, 56, 4),
                            QStringLiteral("(firma per esteso e leggibile)"), arial(), Qt::AlignCenter));
    }
}

// Sets a row's value, and a weapon row's rounds after the separator, from the screen's texts;
// false when the texts lack one of them.
bool fillRow(ReportPage &page, const Row &row, const FieldTexts &texts)
{
    const auto value = texts.constFind(QLatin1String(row.field));
    // A field missing from the texts and a text object missing from the page both count as
    // failure. An empty value that is present is accepted.
    if (value == texts.cend() || !page.setText(valueObject(row.field), *value)) return false;
    if (!row.rounds) return true;
    const auto rounds = texts.constFind(QLatin1String(row.rounds));
    return rounds != texts.cend() && page.setText(valueObject(row.rounds), kRoundsSeparator + *rounds);
}
} // namespace

ReportPage registerSheetTemplate()
{
    QList<ReportObject> objects = {
        box(QStringLiteral("shpTitolo"), QRectF(1, 1, kWidth, 8), palette::kRoyalBlue, QColor()),
        text(QStringLiteral("txtIntestazione"), QRectF(2, 2, 186, 6),
             QStringLiteral("REGISTRO FREQUENZE TIRATORI ANNO"), arial(12), Qt::AlignCenter),
    };
    // The heading has to be coloured while it is still the last object; after the next append,
    // last() would be another one.
    objects.last().color = Qt::white;
    addCardNumbers(objects);
    for (const Section &section : kSections)
        addSection(objects, section);
    addDeclarations(objects);
    addSignatures(objects);
    return ReportPage::fixedPage(QStringLiteral("Registro Frequenze Tiratori"), objects);
}

std::optional<ReportPage> registerSheetPrint(const FieldTexts &texts, const QString &year)
{
    ReportPage page = registerSheetTemplate();
    QList<std::pair<QString, QString>> cardNumbers;
    for (const Column &c : kCardNumbers)
        cardNumbers.append({valueObject(c.field), QLatin1String(c.field)});
    // The card numbers are plain name pairs, so fillTexts can take them in one go. Rows go through
    // fillRow because a weapon row has a second slot and a separator.
    if (!page.fillTexts(cardNumbers, texts)) return std::nullopt;
    for (const Section &section : kSections)
        for (const Row &row : section.rows)
            if (!fillRow(page, row, texts)) return std::nullopt;
    // This replaces the template's heading as a whole, so the wording stands in both places and
    // has to be changed in both.
    page.setText(QStringLiteral("txtIntestazione"), QStringLiteral("REGISTRO FREQUENZE TIRATORI ANNO ") + year);
    return page;
}

} // namespace velmora
