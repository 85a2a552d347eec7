/*
 * Builds the printed sheet of a weapon card in two stages: a template of frames, captions and
 * placeholder texts, then the same page filled with the card's values, the photo and the time of
 * printing. The stages are tied together by object names alone: valueFields() pairs each printed
 * card field with its text object, while the photo and the footer are set by name. An object can
 * be moved or resized in objects() without touching the rest, but renaming one that gets filled
 * must be matched where it is filled.
 */
#include "weapons/WeaponCardPrint.h"

#include "platform/Clock.h"
#include "platform/Palette.h"
#include "records/Dates.h"
#include "render/ReportBuilders.h"

#include <QPainter>

namespace velmora {
namespace {
using report::arial;
using report::box;
using report::text;

// The euro sign beside the value, drawn once at print resolution.
QImage euroPicture()
{
    // Square, like the 5 by 5 box of imgEuro, so the sign keeps its proportions when it is scaled
    // into the box.
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without the fill, rubbish would show around the
    // sign.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = arial(10, true);
    // The pixel size replaces the 10 points asked of arial(), so the sign fills the 120 pixel
    // picture whatever the resolution of the screen.
    font.setPixelSize(110);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("€"));
    return image;
}

// Captions and their boxes in two columns (left 1, right 97) or across the page.
QList<ReportObject> objects()
{
    // The rows from "TIPO ARMA:" to "CODICE FISCALE:" repeat every 14 units: a caption at 145 is 4
    // high and ends at 149, its frame runs from 150 to 156, the value inside from 151 to 155, and
    // the next caption stands at 159. Both columns are 92 wide, 1 to 93 and 97 to 189, so the
    // right one ends flush with the frames that cross the page (1 + 188). A new row has to keep
    // these steps or move those below it.
    QList<ReportObject> list = {
        box("shpNumFatt", QRectF(1, 1, 188, 10), palette::kLightSteelBlue),
        text("txtArma", QRectF(3, 3.2, 184, 6), "SCHEDA TECNICA ARMA", arial(12), Qt::AlignCenter),
        {.name = QStringLiteral("imgLogo"), .kind = ReportObject::Kind::Picture, .rect = QRectF(1, 14, 188, 112)},
        box("Shape10", QRectF(49, 131, 92, 8)),
        text("titImporto", QRectF(68, 132.8, 20.8, 5), "Valore:", arial(11)),
        {.name = QStringLiteral("imgEuro"),
         .kind = ReportObject::Kind::Picture,
         .rect = QRectF(91, 132.8, 5, 5),
         .image = euroPicture()},
        text("txtPrezzo", QRectF(98, 132.8, 40.8, 5), "0,00", arial(11)),
        text("Memo7", QRectF(1, 145, 74, 4), "TIPO ARMA:", arial(8)),
        text("Memo8", QRectF(97, 145, 86, 4), "ANNO:", arial(8)),
        box("Shape8", QRectF(1, 150, 92, 6)),
        box("Shape9", QRectF(97, 150, 92, 6)),
        text("txtMunizioni", QRectF(2, 151, 89.6, 4), "", arial(8)),
        text("txtAnno", QRectF(98, 151, 89.6, 4), "", arial(8)),
        text("Memo6", QRectF(1, 159, 188, 4), "ACCESSORI:", arial(8)),
        box("Shape7", QRectF(1, 164, 188, 6)),
        text("txtAccessori", QRectF(2, 165, 185.6, 4), "", arial(8)),
        text("Memo5", QRectF(1, 173, 74, 4), "MATRICOLA N.", arial(8)),
        text("Memo9", QRectF(97, 173, 86, 4), "PESO IN KG:", arial(8)),
        box("Shape5", QRectF(1, 178, 92, 6)),
        box("Shape11", QRectF(97, 178, 92, 6)),
        text("txtMatricola", QRectF(2, 179, 89.6, 4), "", arial(8)),
        text("txtPeso", QRectF(98, 179, 89.6, 4), "", arial(8)),
        text("Memo4", QRectF(1, 187, 74, 4), "CALIBRO:", arial(8)),
        text("Memo13", QRectF(97, 187, 86, 4), "DIMENSIONI:", arial(8)),
        box("Shape4", QRectF(1, 192, 92, 6)),
        box("Shape13", QRectF(97, 192, 92, 6)),
        text("txtCalibro", QRectF(2, 193, 89.6, 4), "", arial(8)),
        text("txtDimensioni", QRectF(98, 193, 89.6, 4), "", arial(8)),
        text("Memo3", QRectF(1, 201, 188, 4), "COMPONENTI:", arial(8)),
        box("Shape3", QRectF(1, 206, 188, 6)),
        text("txtComponenti", QRectF(2, 207, 185.6, 4), "", arial(8)),
        text("Memo2", QRectF(1, 215, 188, 4), "LUOGO CONSERVAZIONE:", arial(8)),
        box("Shape2", QRectF(1, 220, 188, 6)),
        text("txtLuogo", QRectF(2, 221, 185.6, 4), "", arial(8)),
        text("Memo1", QRectF(1, 229, 188, 4), "PROPRIETARIO:", arial(8)),
        box("Shape1", QRectF(1, 234, 188, 6)),
        text("txtProprietario", QRectF(2, 235, 185.6, 4), "", arial(8)),
        text("Memo10", QRectF(1, 243, 74, 4), "CODICE FISCALE:", arial(8)),
        text("Memo11", QRectF(97, 243, 86, 4), "TEL. CELLULARE:", arial(8)),
        box("Shape6", QRectF(1, 248, 92, 6)),
        box("Shape12", QRectF(97, 248, 92, 6)),
        text("txtCodFisc", QRectF(2, 249, 89.6, 4), "", arial(8)),
        text("txtRecapito", QRectF(98, 249, 89.6, 4), "", arial(8)),
        box("Shape15", QRectF(1, 257, 188, 5.8), palette::kLavender),
        text("titRaccomandazioni", QRectF(2, 258, 185.8, 4.2), "NOTE:", arial(9), Qt::AlignCenter),
        box("Shape16", QRectF(1, 263, 188, 6)),
        text("txtNote", QRectF(2, 264, 185.9, 4), "", arial(8)),
        box("Shape23", QRectF(1, 270, 188, 5.8), palette::kGold),
        text("txtCalce", QRectF(2, 271, 185.8, 4.2), "Data e ora stampa", arial(8), Qt::AlignCenter),
    };
    return list;
}

// The card fields the sheet prints, each in the text object "txt" and its name.
constexpr const char *kPrintedFields[] = {
    "Arma",      "Calibro", "Anno",         "Accessori", "Matricola", "Peso", "Componenti", "Dimensioni",
    "Munizioni", "Luogo",   "Proprietario", "CodFisc",   "Recapito",  "Note", "Prezzo",
};

// The first of each pair is the text object, the second the card field: "Prezzo" gives
// ("txtPrezzo", "Prezzo"), whose value takes the place of the "0,00" in the template.
QList<std::pair<QString, QString>> valueFields()
{
    QList<std::pair<QString, QString>> objects;
    for (const char *field : kPrintedFields)
        objects.append({QStringLiteral("txt") + QLatin1String(field), QLatin1String(field)});
    return objects;
}
} // namespace

ReportPage weaponCardTemplate()
{
    return ReportPage::fixedPage(QStringLiteral("Scheda tecnica arma"), objects());
}

std::optional<ReportPage> weaponCardPrint(const FieldTexts &texts, const QImage &photo)
{
    // A new template for each print, so no value of a card printed before can stay on the page.
    ReportPage page = weaponCardTemplate();
    // Takes the place of the footer's "Data e ora stampa"; at five past two in the afternoon it
    // ends in " alle ore 14:05:00".
    const QString printed = QStringLiteral("Stampa eseguita in data ") + formatDate(Clock::today()) +
                            QStringLiteral(" alle ore ") + Clock::now().toString(QStringLiteral("HH:mm:ss"));
    // The three fillings run in this order and the first that fails stops the rest; the
    // half-filled page is then dropped, so the caller gets a whole sheet or none.
    if (!page.fillTexts(valueFields(), texts) || !page.setImage(QStringLiteral("imgLogo"), photo) ||
        !page.setText(QStringLiteral("txtCalce"), printed))
        return std::nullopt;
    return page;
}

} // namespace velmora
