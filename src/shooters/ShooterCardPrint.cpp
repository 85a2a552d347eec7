/*
 * Lays out the printed shooter card and fills it with one card's texts and photo. A single table,
 * kFields, gives the place, caption and record field of each labelled box, and it drives both
 * halves of the work: shooterCardTemplate draws the boxes from it, and valueFields pairs the same
 * value boxes with the record fields they print. The two halves meet only through object names, so
 * a box and its filling must get their name from the same helper. The title bar, the name and the
 * photo are placed by hand, outside the table.
 */
#include "shooters/ShooterCardPrint.h"

#include "platform/Palette.h"

namespace velmora {
namespace {
// Positions are in millimetres on the page, top before left. There is no height, because each box
// takes the shared bar and value heights below.
struct LabelledField
{
    qreal top;
    qreal left;
    qreal width;
    const char *caption; // UTF-8
    // Record field name; it is also the tail of the object names, so "Citta" gives titCitta and
    // txtCitta.
    const char *field;
};

// The fields under the photo, row by row. Each caption bar is 4.8 mm high and its framed value
// box starts 5 mm below the bar's top.
constexpr LabelledField kFields[] = {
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

// These must fit the 14 mm step between rows: a bar at 167 ends at 171.8, its value box runs from
// 172 to 178, and the next bar starts at 181.
constexpr qreal kBarHeight = 4.8;
constexpr qreal kValueOffset = 5;
constexpr qreal kValueHeight = 6;
constexpr qreal kTextInset = 0.8;

// Used both to create the value box and to fill it, so the two cannot drift apart.
QString valueName(const LabelledField &f)
{
    return QStringLiteral("txt") + QLatin1String(f.field);
}

// A labelled box: the caption on a royal blue bar, the value in a framed white box under it.
void addLabelledBox(QList<ReportObject> &objects, const LabelledField &f)
{
    const Qt::Alignment valueAlignment =
        qstrcmp(f.field, "Sesso") == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    // The caption is decoded as UTF-8 because "QUOTA: €" is not plain ASCII; the field name is, so
    // Latin-1 is enough for it.
    objects.append({.name = QStringLiteral("tit") + QLatin1String(f.field),
                    .rect = QRectF(f.left, f.top, f.width, kBarHeight),
                    .text = QString::fromUtf8(f.caption),
                    .font = reportFont(QStringLiteral("Arial"), 8, true),
                    .color = Qt::white,
                    .fill = palette::kRoyalBlue,
                    .alignment = Qt::AlignLeft | Qt::AlignVCenter,
                    .inset = kTextInset});
    // Created without text: the value arrives later, through the name, when the page is filled.
    objects.append({.name = valueName(f),
                    .rect = QRectF(f.left, f.top + kValueOffset, f.width, kValueHeight),
                    .font = reportFont(QStringLiteral("Arial"), 8),
                    .fill = Qt::white,
                    .frame = Qt::black,
                    .alignment = valueAlignment,
                    .inset = kTextInset});
}

// The value objects and the card fields they print.
QList<std::pair<QString, QString>> valueFields()
{
    // The shooter's name sits in the title bar and has no row in kFields, so its pair is added
    // here by hand.
    QList<std::pair<QString, QString>> objects = {{QStringLiteral("txtTiratore"), QStringLiteral("Tiratore")}};
    for (const LabelledField &f : kFields)
        objects.append({valueName(f), QLatin1String(f.field)});
    return objects;
}
} // namespace

ReportPage shooterCardTemplate()
{
    // The name has no fill of its own and is white, so it is readable only over shpTitolo. The
    // photo ends at 151 mm, just above the first row of fields at 153.
    QList<ReportObject> objects = {
        {.name = QStringLiteral("shpTitolo"),
         .kind = ReportObject::Kind::Box,
         .rect = QRectF(1, 1, 188, 8),
         .fill = palette::kRoyalBlue},
        {.name = QStringLiteral("txtTiratore"),
         .rect = QRectF(2, 2.2, 186, 6),
         .text = QStringLiteral("Nome"),
         .font = reportFont(QStringLiteral("Arial"), 12),
         .color = Qt::white,
         .alignment = Qt::AlignCenter},
        {.name = QStringLiteral("imgLogo"), .kind = ReportObject::Kind::Picture, .rect = QRectF(1, 11, 188, 140)},
    };
    for (const LabelledField &f : kFields)
        addLabelledBox(objects, f);

    return ReportPage::fixedPage(QStringLiteral("Scheda Tiratore"), objects);
}

std::optional<ReportPage> shooterCardPrint(const FieldTexts &texts, const QImage &photo)
{
    ReportPage page = shooterCardTemplate();
    // The photo is set only once the texts are in. If either step fails the half-filled local page
    // is dropped, so a caller gets a complete page or none.
    if (!page.fillTexts(valueFields(), texts) || !page.setImage(QStringLiteral("imgLogo"), photo)) return std::nullopt;
    return page;
}

} // namespace velmora
