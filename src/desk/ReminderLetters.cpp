/*
 * Builds the printable reminder letters, one report band per reminder, each as high as the
 * printable part of the page. reminderLetters lays out the office's heading once, copies it into
 * every letter and puts the filled text under it. That text comes from fillTemplate, with the
 * values letterFields gathers from the card, its expiry and the office settings. The template is
 * an argument, so reminderTemplate has to be called before the letters are built. The small
 * helpers choose the Italian wording and drop blank parts, so that an incomplete card or office
 * address leaves no stray labels or separators.
 */
#include "desk/ReminderLetters.h"

#include "platform/Palette.h"
#include "records/Dates.h"
#include "records/Text.h"
#include "render/ReportBuilders.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace velmora::desk {

QString reminderTemplate()
{
    QFile file(QStringLiteral(":/letters/promemoria_scadenza.txt"));
    // Without the resource the text is empty, and the letters then have their heading and postal
    // lines over an empty body.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// `from` marks the first character not yet copied. With ENTE set to "Poligono", the text "Da
// {{ENTE}} a {{X}}" gives "Da Poligono a {{X}}": the known name is replaced, the unknown one is
// copied with its braces.
QString fillTemplate(const QString &text, const QHash<QString, QString> &fields)
{
    static const QLatin1String open("{{");
    static const QLatin1String close("}}");
    QString filled;
    filled.reserve(text.size() * 2);
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text.indexOf(open, from);
        // An opening without a closing after it ends the loop too, and the rest of the text is
        // then copied as it stands.
        const qsizetype end = start < 0 ? -1 : text.indexOf(close, start + open.size());
        if (end < 0) break;
        const auto value = fields.constFind(text.mid(start + open.size(), end - start - open.size()));
        if (value == fields.cend()) {
            // Not a field: the braces stay, and the search goes on right after them.
            filled += QStringView(text).mid(from, start + open.size() - from);
            // Going on after the opening braces, not after the closing ones, still finds a field
            // further in: "{{a {{ENTE}}" first looks up "a {{ENTE", fails, and then finds ENTE.
            from = start + open.size();
            continue;
        }
        filled += QStringView(text).mid(from, start - from);
        filled += *value;
        from = end + close.size();
    }
    filled += QStringView(text).mid(from);
    return filled;
}

QString placeOf(const QString &address)
{
    QString flat = address;
    // The address may be typed on several lines, so a line break separates its parts just as a
    // comma does.
    flat.replace(QLatin1Char('\n'), QLatin1Char(','));
    // With no separator the last section would be the whole address, and a street would be printed
    // as the town.
    if (!flat.contains(QLatin1Char(','))) return {};
    QString place = flat.section(QLatin1Char(','), -1).trimmed();
    static const QRegularExpression postalCode(QStringLiteral("^\\d{4,5}\\s*"));
    static const QRegularExpression province(QStringLiteral("\\s*\\([A-Za-z]{2}\\)$"));
    // Both patterns are anchored, the postal code to the start and the province to the end: "20121
    // Milano (MI)" becomes "Milano (MI)", then "Milano".
    place.remove(postalCode).remove(province);
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    // A last part without a letter is no place: "Via Roma, 12" leaves "12", too short for a postal
    // code, and gives an empty string.
    return place.contains(letter) ? place.trimmed() : QString();
}

namespace {
// Trims the parts and leaves out blank ones, so the separator stands only between two parts that
// have text.
QString joined(const QStringList &parts, const QString &separator)
{
    QStringList filled;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty()) filled << part.trimmed();
    return filled.join(separator);
}

// The article and possessive are part of the value, because they change with the document's gender
// and the template cannot know it. A card without a number gets the wording without "n.".
QString documentWithOwner(const Reminder &reminder, Document document)
{
    switch (document) {
    case Document::Tessera: {
        const QString number = reminder.card.text(u"Tessera");
        return number.isEmpty() ? QStringLiteral("la Sua tessera") : QStringLiteral("la Sua tessera n. ") + number;
    }
    case Document::Certificato:
        return QStringLiteral("il Suo certificato medico");
    case Document::Porto:
        break;
    }
    return QStringLiteral("il Suo porto d'armi");
}

// The participle agrees with the document: "scaduta" for the tessera, "scaduto" for the other two.
// A document that expires today is not yet Expired and still reads "scade".
QString expires(const Reminder &reminder, Document document)
{
    if (reminder.expiry.kind != Expiry::Expired) return QStringLiteral("scade");
    return document == Document::Tessera ? QStringLiteral("è scaduta") : QStringLiteral("è scaduto");
}

QString officeContacts(const OfficeSettings &office)
{
    // The label is added only to a number or address that exists; otherwise joined would see "Tel.
    // " as text and keep it.
    return joined({office.telephone.trimmed().isEmpty() ? QString() : QStringLiteral("Tel. ") + office.telephone,
                   office.email.trimmed().isEmpty() ? QString() : QStringLiteral("E-mail: ") + office.email},
                  QStringLiteral(" - "));
}

// The shooter's postal lines under the name: the street, the postal code with the town, and the
// country when it is not Italy.
QStringList postalLines(const RecordView &card)
{
    // The street keeps its line even when it is empty, so the postal code and town are always on
    // the second line.
    QStringList lines{card.text(u"Indirizzo"), joined({card.text(u"Cap"), card.text(u"Citta")}, QStringLiteral(" "))};
    const QString country = card.text(u"Nazione");
    if (!country.isEmpty() && country.compare(QLatin1String("Italia"), Qt::CaseInsensitive) != 0) lines << country;
    return lines;
}

// A4 is 210 mm wide, less the 20 mm margins left and right set in reminderLetters; change them
// together.
constexpr qreal kWidth = 170; // mm between the margins
} // namespace

// The keys must match the names in the template to the letter, as the lookup is case-sensitive and
// an unmatched name is printed with its braces.
QHash<QString, QString> letterFields(const Reminder &reminder, Document document, const OfficeSettings &office,
                                     const QDate &today)
{
    const QString place = placeOf(office.address);
    const QString contacts = joined(
        {office.telephone.trimmed().isEmpty() ? QString() : QStringLiteral("telefono ") + office.telephone.trimmed(),
         office.email.trimmed().isEmpty() ? QString() : QStringLiteral("e-mail ") + office.email.trimmed()},
        QStringLiteral(", "));
    // RECAPITI brings its own leading space and brackets, so a sentence closes up without a gap
    // when the office has no contacts. LUOGO_DATA is the date alone when no place is found.
    return {
        {QStringLiteral("ENTE"), office.rangeName.trimmed()},
        {QStringLiteral("INDIRIZZO_ENTE"), office.address.trimmed()},
        {QStringLiteral("TELEFONO_ENTE"), office.telephone.trimmed()},
        {QStringLiteral("EMAIL_ENTE"), office.email.trimmed()},
        {QStringLiteral("RECAPITI"), contacts.isEmpty() ? QString() : QStringLiteral(" (") + contacts + u')'},
        {QStringLiteral("TIRATORE"), reminder.card.text(u"Tiratore")},
        {QStringLiteral("INDIRIZZO"), reminder.card.text(u"Indirizzo")},
        {QStringLiteral("CAP"), reminder.card.text(u"Cap")},
        {QStringLiteral("CITTA"), reminder.card.text(u"Citta")},
        {QStringLiteral("DOCUMENTO"), documentWithOwner(reminder, document)},
        {QStringLiteral("DOCUMENTO_DI"), QString::fromUtf8(wordsOf(document).ofWhich)},
        {QStringLiteral("SCADE"), expires(reminder, document)},
        {QStringLiteral("SCADENZA"), formatDate(reminder.expiry.date)},
        {QStringLiteral("LUOGO"), place},
        {QStringLiteral("DATA"), formatDate(today)},
        {QStringLiteral("LUOGO_DATA"), joined({place, formatDate(today)}, QStringLiteral(", "))},
    };
}

ReportPage reminderLetters(const QList<Reminder> &reminders, Document document, const OfficeSettings &office,
                           const QDate &today, const QString &templateText)
{
    ReportPage letters;
    letters.documentName = QStringLiteral("Promemoria scadenze");
    letters.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15),
                                     QPageLayout::Millimeter);
    // A band as high as the page: each letter begins a page of its own.
    const qreal page = letters.pageLayout.paintRect(QPageLayout::Millimeter).height();

    QList<ReportObject> header{
        report::text(QStringLiteral("txtEnte"), QRectF(0, 0, kWidth, 8), office.rangeName.trimmed(),
                     report::arial(14, true)),
        report::text(QStringLiteral("txtIndirizzoEnte"), QRectF(0, 8, kWidth, 5), office.address.trimmed(),
                     report::arial(9)),
        report::text(QStringLiteral("txtRecapitiEnte"), QRectF(0, 13, kWidth, 5), officeContacts(office),
                     report::arial(9)),
        {.name = QStringLiteral("linIntestazione"),
         .kind = ReportObject::Kind::Line,
         .rect = QRectF(0, 20, kWidth, 0),
         .color = palette::kDarkBlue,
         .penWidth = 0.4},
    };
    // The heading's name has to stay first in the list, because its colour is set by position.
    header[0].color = palette::kDarkBlue;

    for (qsizetype i = 0; i < reminders.size(); ++i) {
        const Reminder &reminder = reminders.at(i);
        QList<ReportObject> objects = header;
        objects << report::text(QStringLiteral("txtTiratore"), QRectF(95, 42, 75, 6), reminder.card.text(u"Tiratore"),
                                report::arial(11, true));
        const QStringList postal = postalLines(reminder.card.view());
        // At 5.5 mm a line from 48 mm, the three possible lines end at 64.5 mm, clear of the body
        // at 82 mm.
        for (qsizetype line = 0; line < postal.size(); ++line)
            objects << report::text(QStringLiteral("txtRecapito%1").arg(line + 1), QRectF(95, 48 + line * 5.5, 75, 5.5),
                                    postal.at(line), report::arial(11));
        // The page leaves 297 - 30 = 267 mm, so the body is 175 mm high and ends at 257 mm, 10 mm
        // above the lower margin.
        ReportObject body = report::text(QStringLiteral("txtLettera"), QRectF(0, 82, kWidth, page - 92),
                                         fillTemplate(templateText, letterFields(reminder, document, office, today)),
                                         report::arial(11), Qt::AlignLeft | Qt::AlignTop);
        body.wordWrap = true;
        objects << body;
        letters.bands.append({QStringLiteral("Lettera%1").arg(i + 1), page, false, objects});
    }
    return letters;
}

} // namespace velmora::desk
