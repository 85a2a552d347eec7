/*
 * Gathers what the archives hold about one shooter and writes it out as a folder with a PDF
 * summary, a workbook, photos and attached documents. collectPersonalData fills one PersonalData:
 * the visits of each register first, then the ammunition movements tied to those visits, then the
 * overrides and the card's history. writePersonalData takes that result and passes it to both
 * personalDataReport and writeWorkbook, so the two outputs rest on the same data. Entries matched
 * by name alone travel in lists of their own from the search to the page. A failed read or write
 * gives up the whole job instead of leaving a partial answer.
 */
#include "shooters/PersonalData.h"

#include "export/Workbook.h"
#include "history/CardVersions.h"
#include "history/FieldCaptions.h"
#include "media/AttachmentFolder.h"
#include "platform/Clock.h"
#include "platform/Palette.h"
#include "records/Archive.h"
#include "records/ArchiveFiles.h"
#include "records/Dates.h"
#include "records/Journal.h"
#include "records/PhotoFiles.h"
#include "records/ProgramFolder.h"
#include "records/Text.h"
#include "records/Win1252.h"
#include "register/OverrideLog.h"
#include "render/ReportBuilders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPdfWriter>
#include <QSet>
#include <QTemporaryDir>

namespace velmora {
namespace {

// addSection multiplies this by the number of wrapped lines to size its box, and hands the same
// value to the text object, so the two stay in step.
constexpr qreal kLineHeight = 3.6; // mm per line of the summary's sections
// Courier New advances 0.6 of its size for each character: at 8 points about 1.69 mm, so 100
// characters take about 169 mm and fit the 188 mm box of addSection. A larger font or a narrower
// box needs a smaller number here.
constexpr int kLineWidth = 100;    // characters of Courier New 8 in the 190 mm of an A4 page
const QString kPdfName = QStringLiteral("Dati_personali_conservati.pdf");
const QString kWorkbookName = QStringLiteral("Dati_personali_conservati.xlsx");
const QString kPhotoName = QStringLiteral("Foto.jpg");
const QString kEarlierPhotos = QStringLiteral("Foto_precedenti");
const QString kDocuments = QStringLiteral("Documenti_allegati");

// Bytes outside A to Z come back unchanged, so accented letters of Windows-1252 keep their case
// and an accented capital differs from its small letter.
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Equal texts, the case of ASCII letters and blank runs aside (a name typed "ROSSI  Mario").
bool sameName(QByteArrayView a, QByteArrayView b)
{
    // Each text has its own cursor because blank runs may differ in length: at "ROSSI  Mario" and
    // "rossi mario" both stand on a blank at 5, then move on to 7 and 6. A blank facing a letter
    // goes to the plain comparison and fails.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == ' ' && b[j] == ' ') {
            while (i < a.size() && a[i] == ' ')
                ++i;
            while (j < b.size() && b[j] == ' ')
                ++j;
            continue;
        }
        if (asciiLower(a[i]) != asciiLower(b[j])) return false;
        ++i;
        ++j;
    }
    // Both texts must be used up. A blank at the start or end of one text alone makes them differ,
    // so the texts should come in trimmed. Two empty texts are equal, which is why findVisits
    // first asks that the wanted name is not empty.
    return i == a.size() && j == b.size();
}

// Cuts each paragraph into lines of at most `width` characters and indents the continuation lines.
// The body of the inner loop runs at least once, so an empty paragraph still gives one empty line
// and the result is never an empty list.
QStringList wrapped(const QString &text, int width = kLineWidth, const QString &indent = QStringLiteral("    "))
{
    QStringList lines;
    for (QString rest : text.split(lineBreak())) {
        bool first = true;
        do {
            // Continuation lines give up the indent's width: with the defaults the first takes 100
            // characters and the later ones 96, plus 4 of indent.
            const int room = first ? width : width - int(indent.size());
            QString line = rest.left(room);
            if (rest.size() > room) {
                const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
                // The break goes to the last blank only when that lies past half the room. With
                // room for 100, a blank at 93 ends the line there, while one at 40 is passed over
                // and the word is cut at 100. This also means that a cut line is never empty, so
                // the loop ends.
                if (blank > room / 2) line = line.left(blank);
            }
            // Trimming drops the blank at which the line was broken, which would otherwise add to
            // the indent of the next line.
            rest = rest.mid(line.size()).trimmed();
            lines << (first ? line : indent + line);
            first = false;
        } while (!rest.isEmpty());
    }
    return lines;
}

// Labelled parts of a line, those with nothing to say left out.
QString joinedParts(const QList<std::pair<const char *, QString>> &parts)
{
    // The blank test uses a trimmed copy, but the text is shown as it came. When no part has text
    // the result is empty, and visitLine uses that to leave out the separator as well.
    QStringList shown;
    for (const auto &[label, text] : parts)
        if (!text.trimmed().isEmpty()) shown << QString::fromUtf8(label) + text;
    return shown.join(QStringLiteral(", "));
}

// Builds the line piece by piece, each optional piece bringing its own separator, so a visit
// without an exit, a place or a payment leaves no stray dashes. A missing codice fiscale and an
// empty weapon list are spelled out instead of left out.
QString visitLine(const VisitEntry &v)
{
    QString line = QStringLiteral("%1 n. %2 - %3 %4").arg(v.yearFile).arg(v.position).arg(v.date, v.entryTime);
    // Trimming makes two empty texts an empty result, and takes off the loose blank when only the
    // date or only the time is known.
    const QString exit = QStringLiteral("%1 %2").arg(v.exitDate, v.exitTime).trimmed();
    if (!exit.isEmpty()) line += QStringLiteral(", uscita ") + exit;
    const QString place = joinedParts({{"scheda ", v.cardNumber}, {"stand ", v.stand}, {"linea ", v.line}});
    if (!place.isEmpty()) line += QStringLiteral(" - ") + place;
    // Both texts go in with a single arg call. With two calls in a row, a "%2" inside the
    // shooter's name would be taken for the placeholder of the codice fiscale.
    line += QStringLiteral(" - %1 (%2)")
                .arg(v.shooter, v.codFisc.isEmpty() ? QStringLiteral("senza codice fiscale") : v.codFisc);
    line += QStringLiteral(" - armi: %1")
                .arg(v.weapons.isEmpty() ? QStringLiteral("nessuna") : v.weapons.join(QStringLiteral("; ")));
    const QString paid = joinedParts({{"importo ", v.amount}, {"", v.payment}, {"pagato: ", v.paid}});
    if (!paid.isEmpty()) line += QStringLiteral(" - ") + paid;
    return line;
}

// The opening part is the same for each kind of movement; the end depends on the kind, since a
// Rettifica refers to the movement it corrects and the others to a visit, given as position/year,
// for example 12/2023.
QString movementLine(const MovementEntry &e)
{
    const AmmunitionMovement &m = e.movement;
    QString line = QStringLiteral("%1.mun n. %2 - %3 %4 - %5 di %6 colpi %7")
                       .arg(e.year)
                       .arg(m.number)
                       .arg(formatDate(m.date), m.time, movementKindText(m.kind))
                       .arg(m.quantity)
                       .arg(m.calibre);
    if (m.kind == MovementKind::Rettifica)
        line += QStringLiteral(" del movimento n. %1").arg(m.corrects);
    else
        line += QStringLiteral(" - visita n. %1/%2, ").arg(m.visitPosition).arg(m.visitYear) +
                joinedParts({{"scheda n. ", m.cardNumber}, {"", m.shooter}});
    return line;
}

// Times are turned into local time for the printed summary, while the workbook writes the same
// entries unconverted under a heading that says UTC. An entry without a valid time is still
// listed, with words in place of the date.
QString historyLine(const HistoryEntry &h)
{
    const QDateTime local = h.time.toLocalTime();
    QString when = h.time.isValid() ? formatDate(local.date()) + QLatin1Char(' ') + formatTime(local.time())
                                    : QStringLiteral("data non nota");
    QString who =
        h.computer.isEmpty() && h.user.isEmpty() ? QString() : QStringLiteral(" (%1, %2)").arg(h.computer, h.user);
    return when + who + QStringLiteral(": ") + h.what;
}

// The title starts 1 mm down and is 6 mm high, which leaves 1 mm below it in the 8 mm band that
// addSection gives it.
ReportObject sectionTitle(const QString &name, const QString &text)
{
    ReportObject o = report::text(name, QRectF(0, 1, 190, 6), text, report::arial(10, true));
    o.fill = palette::kPaleBlue;
    o.inset = 1.5;
    return o;
}

// A titled section whose lines run over as many pages as they need.
void addSection(ReportPage &page, const QString &name, const QString &title, const QStringList &lines,
                const QString &none = QStringLiteral("Nessuno."))
{
    // The prefixes "tit", "txt" and "band" keep the object and band names of one section apart, so
    // `name` has to differ from section to section.
    page.bands.append({QStringLiteral("tit") + name, 8, false, {sectionTitle(QStringLiteral("tit") + name, title)}});
    QStringList all;
    // An empty list prints the text of `none`, so the reader sees that nothing was found and not a
    // title with nothing under it.
    for (const QString &line : lines.isEmpty() ? QStringList{none} : lines)
        all << wrapped(line);
    ReportObject text;
    text.name = QStringLiteral("txt") + name;
    // The height comes from the line count after wrapping, so wrapping has to come first: 10 lines
    // give a box of 36 mm and a band of 38 mm.
    text.rect = QRectF(1, 0, 188, all.size() * kLineHeight);
    text.text = all.join(QLatin1Char('\n'));
    text.font = reportFont(QStringLiteral("Courier New"), 8);
    text.lineHeight = kLineHeight;
    page.bands.append({QStringLiteral("band") + name, text.rect.height() + 2, true, {text}});
}

// Works on a copy, because replace changes the string it is called on and the tabs must stay in
// the collected line: writeWorkbook splits it into columns at them.
QString overrideText(const QString &line)
{
    return QString(line).replace(QLatin1Char('\t'), QStringLiteral(" | "));
}

// The overrides log's lines of this shooter: by codice fiscale, or by name when the line has none.
bool readOverrides(const QString &codFisc, const QString &name, QStringList &into)
{
    const QString path = ArchivePath(kOverrideLog);
    const QFileInfo info(path);
    // No log means that no override was listed, which is a valid answer. A path that exists but is
    // not a file, or cannot be opened, is a failure, and collectPersonalData then returns nothing.
    if (!info.exists()) return true;
    if (!info.isFile()) return false;
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) return false;
    const QByteArray wantedName = encodeWin1252(name);
    // Splitting the bytes before decoding is sound in UTF-8, where no byte of a longer character
    // equals a line feed. The carriage return of a Windows line end is taken off afterwards.
    for (const QByteArray &raw : log.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).remove(QLatin1Char('\r'));
        const QStringList columns = line.split(QLatin1Char('\t'));
        // Columns 5 and 6, the name and the codice fiscale, are read below, so a line needs at
        // least 7 columns. This also drops the empty piece after the last line feed.
        if (columns.size() < 7) continue;
        const QString lineCodFisc = columns.at(6).trimmed();
        const bool byCode = !codFisc.isEmpty() && lineCodFisc.compare(codFisc, Qt::CaseInsensitive) == 0;
        // The name counts only when the line has no codice fiscale. A line with the same name and
        // another code is left out, as in findVisits. The texts are encoded because sameName
        // compares bytes.
        const bool byName = lineCodFisc.isEmpty() && sameName(encodeWin1252(columns.at(5).trimmed()), wantedName);
        if (byCode || byName) into << line;
    }
    return true;
}

// The origin is looked at before the inserted flag and the changed fields, so a version that
// stands outside the history is described as such and not as an insertion or a change. The field
// captions come from the same layout that collectPersonalData passes to readCardHistory.
QString changeText(const history::CardVersion &version)
{
    using Origin = history::CardVersion::Origin;
    if (version.origin == Origin::BeforeHistory)
        return QStringLiteral("la scheda come era prima dell'inizio dello storico");
    if (version.origin == Origin::Outside) return QStringLiteral("scheda scritta senza voce nello storico");
    if (version.inserted) return QStringLiteral("scheda inserita");
    QStringList captions;
    for (int field : version.changed)
        captions << history::fieldCaption(shooterLayout(), field);
    return captions.isEmpty() ? QStringLiteral("scheda salvata senza modifiche")
                              : QStringLiteral("modificati: ") + captions.join(QStringLiteral(", "));
}

// The texts of a visit the personal data list, by the register's field names.
constexpr std::pair<QString VisitEntry::*, const char16_t *> kVisitFields[] = {
    {&VisitEntry::date, u"DataEnt"},    {&VisitEntry::entryTime, u"OraEnt"},     {&VisitEntry::exitDate, u"DataUsc"},
    {&VisitEntry::exitTime, u"OraUsc"}, {&VisitEntry::cardNumber, u"NumScheda"}, {&VisitEntry::stand, u"Stand"},
    {&VisitEntry::line, u"Linea"},      {&VisitEntry::shooter, u"Tiratore"},     {&VisitEntry::codFisc, u"CodFisc"},
    {&VisitEntry::amount, u"Importo"},  {&VisitEntry::payment, u"Pagamento"},    {&VisitEntry::paid, u"Pagato"},
};

// Shared by the two visit sheets and built once. visitSheet fills the cells by running number, so
// the order here and the order of its writes must change together.
const QList<WorkbookColumn> &visitColumns()
{
    static const QList<WorkbookColumn> columns = {
        {QStringLiteral("Registro"), 10},       {QStringLiteral("Scheda in archivio"), 10},
        {QStringLiteral("Data ingresso"), 13},  {QStringLiteral("Ora ingresso"), 10},
        {QStringLiteral("Data uscita"), 13},    {QStringLiteral("Ora uscita"), 10},
        {QStringLiteral("Scheda n."), 12},      {QStringLiteral("Stand di tiro"), 14},
        {QStringLiteral("Linea di tiro"), 14},  {QStringLiteral("Tiratore"), 30},
        {QStringLiteral("Codice fiscale"), 20}, {QStringLiteral("Armi"), 50},
        {QStringLiteral("Importo"), 10},        {QStringLiteral("Modalità di pagamento"), 20},
        {QStringLiteral("Pagato"), 8},
    };
    return columns;
}

void visitSheet(Workbook &book, const QString &name, const QList<VisitEntry> &visits)
{
    book.addSheet(name, visitColumns());
    int row = 0;
    for (const VisitEntry &v : visits) {
        ++row;
        // The running column goes through the 15 headings of visitColumns, one write for each. A
        // value added or dropped in the middle moves all those after it under the wrong heading.
        int c = 0;
        book.text(row, c++, v.yearFile);
        book.text(row, c++, QString::number(v.position));
        book.typed(row, c++, CellKind::Date, v.date);
        book.text(row, c++, v.entryTime);
        book.typed(row, c++, CellKind::Date, v.exitDate);
        book.text(row, c++, v.exitTime);
        for (const QString &text : {v.cardNumber, v.stand, v.line, v.shooter, v.codFisc})
            book.text(row, c++, text);
        book.text(row, c++, v.weapons.join(QStringLiteral("; ")));
        book.typed(row, c++, CellKind::Amount, v.amount);
        book.text(row, c++, v.payment);
        book.text(row, c++, v.paid);
    }
}

// The last four columns depend on the kind: a Rettifica fills column 10 and leaves 7 to 9 empty,
// and any other movement fills 7 to 9 and leaves 10 empty.
void movementSheet(Workbook &book, const QString &name, const QList<MovementEntry> &movements)
{
    book.addSheet(name, {{QStringLiteral("Registro"), 10},
                         {QStringLiteral("Movimento n."), 10},
                         {QStringLiteral("Data"), 12},
                         {QStringLiteral("Ora"), 8},
                         {QStringLiteral("Movimento"), 10},
                         {QStringLiteral("Calibro"), 14},
                         {QStringLiteral("Colpi"), 10},
                         {QStringLiteral("Visita"), 12},
                         {QStringLiteral("Scheda n."), 12},
                         {QStringLiteral("Tiratore"), 30},
                         {QStringLiteral("Rettifica del movimento n."), 12}});
    int row = 0;
    for (const auto &[year, m] : movements) {
        ++row;
        book.text(row, 0, QString::number(year) + QStringLiteral(".mun"));
        book.text(row, 1, QString::number(m.number));
        book.date(row, 2, m.date);
        book.text(row, 3, m.time);
        book.text(row, 4, movementKindText(m.kind));
        book.text(row, 5, m.calibre);
        book.text(row, 6, QString::number(m.quantity));
        if (m.kind == MovementKind::Rettifica) {
            book.text(row, 10, QString::number(m.corrects));
            continue;
        }
        book.text(row, 7, QStringLiteral("%1/%2").arg(m.visitPosition).arg(m.visitYear));
        book.text(row, 8, m.cardNumber);
        book.text(row, 9, m.shooter);
    }
}

// The Scarichi of every year's ammunition file handed at one of the visits, by the visit's year and
// position, and the Rettifiche of them; likewise for the namesake visits. A Rettifica always
// follows the movement it corrects in the same file.
bool readAmmunition(PersonalData &data)
{
    // The key is the year taken from the register's file name and the record's position: the visit
    // at 12 in 2023.vis becomes {2023, 12}, to be compared with a movement's visitYear and
    // visitPosition. The position alone would not do, since it repeats from register to register.
    const auto visitKeys = [](const QList<VisitEntry> &visits) {
        QSet<std::pair<int, qint64>> keys;
        for (const VisitEntry &v : visits)
            keys.insert({QFileInfo(v.yearFile).completeBaseName().toInt(), v.position});
        return keys;
    };
    const QSet<std::pair<int, qint64>> matched = visitKeys(data.visits);
    const QSet<std::pair<int, qint64>> namesakes = visitKeys(data.namesakeVisits);
    const QString folder = programFolder();
    // Each movement file is searched for all the visits, because a movement names the year of its
    // visit itself and that year need not be the file's own.
    for (int year : movementYears(folder)) {
        const MovementsRead read = readMovements(folder, year);
        if (!read.ok) return false;
        // Made anew for each file, because a Rettifica refers to a number in its own file. The
        // pointers lead to the lists inside `data`, not to their elements, so they stay valid
        // while the lists grow.
        QHash<qint64, QList<MovementEntry> *> listed; // a listed Scarico's number: where its Rettifiche go
        for (const AmmunitionMovement &m : read.movements) {
            QList<MovementEntry> *into = nullptr;
            if (m.kind == MovementKind::Scarico) {
                const std::pair<int, qint64> visit{m.visitYear, m.visitPosition};
                // A visit found by its codice fiscale is asked for first. A Scarico whose visit is
                // in neither set gives a null pointer and is not listed.
                into = matched.contains(visit)     ? &data.ammunition
                       : namesakes.contains(visit) ? &data.namesakeAmmunition
                                                   : nullptr;
                if (into) listed.insert(m.number, into);
            } else if (m.kind == MovementKind::Rettifica) {
                // A Rettifica goes where its Scarico went: if number 15 was put in
                // data.ammunition, a Rettifica of 15 joins it there. If the Scarico was not
                // listed, value gives a null pointer and the Rettifica is left out too.
                into = listed.value(m.corrects);
            }
            if (into) into->append({year, m});
        }
    }
    return true;
}

// Sheets are added one at a time and filled before the next is added, each with data from row 1.
// The result of the final commit tells whether the workbook was written, so the caller has to
// check it.
bool writeWorkbook(const QString &path, const PersonalData &data)
{
    Workbook book(path);
    book.addSheet(QStringLiteral("Scheda"), {{QStringLiteral("Campo"), 30}, {QStringLiteral("Contenuto"), 60}});
    int row = 0;
    for (const auto &[caption, text] : data.fields) {
        book.text(++row, 0, caption);
        book.text(row, 1, text);
    }
    book.addSheet(QStringLiteral("Documenti allegati"),
                  {{QStringLiteral("File"), 40}, {QStringLiteral("Descrizione"), 60}});
    row = 0;
    for (const auto &[file, description] : data.documents) {
        book.text(++row, 0, file);
        book.text(row, 1, description);
    }
    visitSheet(book, QStringLiteral("Accessi"), data.visits);
    visitSheet(book, QStringLiteral("Accessi senza codice fiscale"), data.namesakeVisits);
    book.addSheet(QStringLiteral("Deroghe"), {{QStringLiteral("Data"), 12},
                                              {QStringLiteral("Ora"), 8},
                                              {QStringLiteral("Registro"), 10},
                                              {QStringLiteral("Scheda in archivio"), 10},
                                              {QStringLiteral("Tessera n."), 14},
                                              {QStringLiteral("Tiratore"), 30},
                                              {QStringLiteral("Codice fiscale"), 20},
                                              {QStringLiteral("Motivi"), 40},
                                              {QStringLiteral("Operatore"), 20},
                                              {QStringLiteral("Motivazione"), 40},
                                              {QStringLiteral("Computer"), 16}});
    row = 0;
    for (const QString &line : data.overrides) {
        ++row;
        const QStringList columns = line.split(QLatin1Char('\t'));
        // Goes by the line's own number of columns, at least 7 after readOverrides. The headings
        // above follow the order of the log, with the name at 5 and the codice fiscale at 6. Only
        // the first column is written as a date.
        for (int c = 0; c < columns.size(); ++c)
            c == 0 ? book.typed(row, c, CellKind::Date, columns.at(c)) : book.text(row, c, columns.at(c));
    }
    movementSheet(book, QStringLiteral("Munizioni"), data.ammunition);
    movementSheet(book, QStringLiteral("Munizioni senza codice fiscale"), data.namesakeAmmunition);
    book.addSheet(QStringLiteral("Storico"), {{QStringLiteral("Data e ora (UTC)"), 20},
                                              {QStringLiteral("Computer"), 16},
                                              {QStringLiteral("Utente"), 16},
                                              {QStringLiteral("Modifica"), 80}});
    row = 0;
    for (const HistoryEntry &h : data.history) {
        // The time is written without conversion, to agree with the UTC heading; an invalid time
        // leaves the cell empty.
        book.text(++row, 0, h.time.isValid() ? h.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString());
        book.text(row, 1, h.computer);
        book.text(row, 2, h.user);
        book.text(row, 3, h.what);
    }
    // The matching rule goes into the workbook too, so that the lists can be understood without
    // the PDF.
    book.addSheet(QStringLiteral("Regola di abbinamento"), {{QStringLiteral("Regola"), 120}});
    book.text(1, 0, personalDataRule());
    return book.commit();
}

// QFile::copy does not overwrite, so an existing target is a failure here. The check on the source
// turns away folders and missing files.
bool copyFile(const QString &source, const QString &target)
{
    return QFileInfo(source).isFile() && QFile::copy(source, target);
}

} // namespace

// The same words go into the PDF and the workbook. They describe the matching in findVisits,
// readOverrides and readAmmunition, so a change to the matching there calls for a change to this
// text.
QString personalDataRule()
{
    return QStringLiteral(
        "Sono abbinati al tiratore gli accessi di ogni registro annuale della cartella del programma il cui codice "
        "fiscale è uguale a quello della scheda (senza contare spazi e maiuscole). Gli accessi senza codice fiscale "
        "registrati con lo stesso cognome e nome (senza contare spazi e maiuscole) sono elencati a parte: possono "
        "essere di un omonimo. Gli accessi con un altro codice fiscale non sono elencati. Le deroghe seguono la "
        "stessa regola. I movimenti di munizioni elencati sono gli scarichi legati a uno degli accessi elencati, "
        "con le rettifiche che li correggono; quelli degli accessi senza codice fiscale sono elencati a parte.");
}

// Appends to both lists without clearing them, so collectPersonalData can pass the same two for
// each register. When it returns false they may already hold some of the register's visits and
// should not be used.
bool findVisits(const QString &path, const QString &codFisc, const QString &name, QList<VisitEntry> &matched,
                QList<VisitEntry> &namesakes, const ProgressStep &progress)
{
    const RecordLayout &layout = accessLayout();
    const int cf = layout.indexOf(u"CodFisc");
    const int shooter = layout.indexOf(u"Tiratore");
    // The wanted texts are encoded once and compared with the raw bytes of each record, so that
    // only the records to be listed have their texts decoded.
    const QByteArray wantedCode = encodeWin1252(trimControl(codFisc));
    const QByteArray wantedName = encodeWin1252(trimControl(name).simplified());
    const QString yearFile = QFileInfo(path).fileName();
    Archive archive(path, layout);
    if (!archive.OpenArchive()) return false;
    const bool read = archive.ReadAll(
        [&](qint64 position, const RecordView &record) {
            const QByteArrayView code = trimControlBytes(record.rawBytes(cf));
            QList<VisitEntry> *into = nullptr;
            // A visit that carries a codice fiscale is judged by it alone, so the same name with
            // another code is dropped. Only a visit without a code is compared by name, and goes
            // to the namesakes. A card without a code therefore matches no visit by code.
            if (!code.isEmpty()) {
                if (!wantedCode.isEmpty() && code.compare(wantedCode, Qt::CaseInsensitive) == 0) into = &matched;
            } else if (!wantedName.isEmpty() && sameName(trimControlBytes(record.rawBytes(shooter)), wantedName)) {
                into = &namesakes;
            }
            if (!into) return true;
            VisitEntry v;
            v.yearFile = yearFile;
            v.position = position;
            for (const auto &[member, field] : kVisitFields)
                v.*member = record.text(QStringView(field));
            // Empty weapon fields are passed over and the others close up: with Arma01 and Arma03
            // filled, the list has two entries.
            for (const char16_t *weapon : {u"Arma01", u"Arma02", u"Arma03", u"Arma04", u"Arma05", u"Arma06"})
                if (QString w = record.text(QStringView(weapon)); !w.isEmpty()) v.weapons << w;
            into->append(v);
            return true;
        },
        progress);
    // CloseArchive stands first so that it is called after a failed read too; the other way round,
    // && would skip it.
    return archive.CloseArchive() && read;
}

// Returns nullopt when a read fails or the user cancels, so that a caller never takes incomplete
// data for the whole.
std::optional<PersonalData> collectPersonalData(qint64 position, const Record &card, const ProgressStep &progress)
{
    const RecordLayout &layout = shooterLayout();
    PersonalData data;
    data.position = position;
    data.name = card.text(u"Tiratore");
    data.codFisc = card.text(u"CodFisc");
    // Each field of the layout is taken, empty ones included, so the listing shows which ones hold
    // nothing.
    for (int field = 0; field < layout.fieldCount(); ++field)
        data.fields.append({history::fieldCaption(layout, field), card.text(field)});
    for (const char *n : {"01", "02", "03"}) {
        const QString file = card.text(QStringLiteral("File") + QLatin1String(n));
        const QString description = card.text(QStringLiteral("Desc") + QLatin1String(n));
        // Either text is enough: a description without a file, or a file without a description, is
        // also stored data.
        if (!file.isEmpty() || !description.isEmpty()) data.documents.append({file, description});
    }

    const QDir folder(programFolder());
    // The suffix alone does not decide: the layout found for the name must be the access layout
    // itself, compared by address. Sorting by name fixes the order of the registers, and with it
    // that of the visits.
    for (const QString &file : folder.entryList({QStringLiteral("*.vis")}, QDir::Files, QDir::Name))
        if (archiveLayout(file) == &accessLayout()) data.registers << file;
    ProgressWatch watch(progress);
    for (qsizetype i = 0; i < data.registers.size(); ++i) {
        const qint64 done = i;
        const qint64 registers = data.registers.size();
        // Each register counts for 1000 steps whatever its size: halfway through the third of
        // four, the progress is 2 * 1000 + 500 = 2500 of 4000. A register with a total of 0
        // reports no part of its own, which avoids a division by zero.
        const ProgressStep step = [&watch, done, registers](qint64 part, qint64 whole) {
            return watch(done * 1000 + (whole > 0 ? part * 1000 / whole : 0), registers * 1000);
        };
        if (!findVisits(folder.filePath(data.registers.at(i)), data.codFisc, data.name, data.visits,
                        data.namesakeVisits, step))
            return std::nullopt;
        // Asked separately, since a cancel may come while findVisits still ends with success.
        if (watch.cancelled()) return std::nullopt;
    }
    // Needs both visit lists complete, because it picks the movements by the visits found, so it
    // has to follow the loop over the registers.
    if (!readAmmunition(data)) return std::nullopt;
    if (!readOverrides(data.codFisc, data.name, data.overrides)) return std::nullopt;

    const history::CardHistory history = history::readCardHistory(ArchivePath(kShooterArchive), layout, position);
    // Only the status Failed ends the collection; with any other, the versions that were read are
    // listed, even if there are none.
    if (history.status == history::CardHistory::Status::Failed) return std::nullopt;
    for (const history::CardVersion &version : history.versions)
        data.history.append({version.time, version.computer, version.user, changeText(version)});
    return data;
}

// Control characters and those that Windows forbids in file names each become an underscore, so
// "A/B:C" turns into "A_B_C". The date in year, month, day order makes the folders of one shooter
// sort by time.
QString personalDataFolderName(const QString &name, const QDate &date)
{
    QString safe = trimControl(name);
    for (QChar &c : safe)
        if (c.unicode() < 32 || QStringView(u"<>:\"/\\|?*").contains(c)) c = QLatin1Char('_');
    return QStringLiteral("Dati_") + safe + QLatin1Char('_') + date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Only lays out what was collected and reads no archive. Each list goes through addSection, so an
// empty one still shows its title and a line saying so.
ReportPage personalDataReport(const PersonalData &data, const QImage &photo)
{
    ReportPage page;
    page.documentName = QStringLiteral("Dati personali conservati");
    ReportObject title = report::text(QStringLiteral("txtTitolo"), QRectF(0, 0, 145, 9),
                                      QStringLiteral("Dati personali conservati"), report::arial(16, true));
    ReportObject who =
        report::text(QStringLiteral("txtTiratore"), QRectF(0, 11, 145, 7), data.name, report::arial(12, true));
    ReportObject code = report::text(QStringLiteral("txtCodFisc"), QRectF(0, 18, 145, 6),
                                     QStringLiteral("Codice fiscale: ") + data.codFisc, report::arial(10));
    ReportObject when =
        report::text(QStringLiteral("txtData"), QRectF(0, 25, 145, 6),
                     QStringLiteral("Raccolti il ") + formatDate(Clock::today()) + QStringLiteral(" dalla scheda n. ") +
                         QString::number(data.position) + QStringLiteral(" dell'archivio tiratori"),
                     report::arial(9));
    ReportObject picture;
    picture.name = QStringLiteral("imgFoto");
    picture.kind = ReportObject::Kind::Picture;
    picture.rect = QRectF(150, 0, 40, 51);
    picture.image = photo;
    picture.frame = Qt::black;
    // The photo ends 51 mm down, so the band of 55 leaves 4 mm before the first section. The texts
    // are 145 mm wide to stay clear of the photo, which runs from 150 to 190.
    page.bands.append({QStringLiteral("Intestazione"), 55, false, {title, who, code, when, picture}});

    QStringList fields;
    for (const auto &[caption, text] : data.fields)
        fields << caption + QStringLiteral(": ") + text;
    addSection(page, QStringLiteral("Scheda"), QStringLiteral("Dati della scheda"), fields);
    QStringList documents;
    for (const auto &[file, description] : data.documents)
        documents << file + QStringLiteral(" - ") + description;
    addSection(page, QStringLiteral("Documenti"), QStringLiteral("Documenti allegati"), documents);
    // The registers that were read are named beside the rule, so an empty list of visits can be
    // told from one where there was no register to search.
    addSection(page, QStringLiteral("Regola"), QStringLiteral("Regola di abbinamento"),
               {personalDataRule(), QStringLiteral("Registri letti: ") +
                                        (data.registers.isEmpty() ? QStringLiteral("nessuno")
                                                                  : data.registers.join(QStringLiteral(", ")))});
    QStringList visits;
    for (const VisitEntry &v : data.visits)
        visits << visitLine(v);
    addSection(page, QStringLiteral("Accessi"), QStringLiteral("Accessi con il codice fiscale del tiratore"), visits);
    QStringList namesakes;
    for (const VisitEntry &v : data.namesakeVisits)
        namesakes << visitLine(v);
    addSection(page, QStringLiteral("Omonimi"),
               QStringLiteral("Accessi senza codice fiscale con lo stesso nome (possibili omonimi)"), namesakes);
    QStringList overrides;
    for (const QString &line : data.overrides)
        overrides << overrideText(line);
    addSection(page, QStringLiteral("Deroghe"), QStringLiteral("Deroghe all'ingresso"), overrides,
               QStringLiteral("Nessuna."));
    const auto movementLines = [](const QList<MovementEntry> &movements) {
        QStringList lines;
        for (const MovementEntry &e : movements)
            lines << movementLine(e);
        return lines;
    };
    addSection(page, QStringLiteral("Munizioni"), QStringLiteral("Movimenti di munizioni del tiratore"),
               movementLines(data.ammunition), QStringLiteral("Nessun movimento di munizioni registrato."));
    addSection(page, QStringLiteral("MunizioniOmonimi"),
               QStringLiteral("Movimenti di munizioni degli accessi senza codice fiscale (possibili omonimi)"),
               movementLines(data.namesakeAmmunition), QStringLiteral("Nessun movimento di munizioni registrato."));
    QStringList history;
    for (const HistoryEntry &h : data.history)
        history << historyLine(h);
    addSection(page, QStringLiteral("Storico"), QStringLiteral("Storico della scheda"), history);
    return page;
}

// Returns the path of the finished folder, or an empty string on failure. Everything is made in a
// temporary folder that gets its final name only at the end, so a failure halfway leaves no folder
// that looks complete: QTemporaryDir removes its folder on each early return.
QString writePersonalData(const QString &destination, const PersonalData &data, const QDate &today)
{
    const QDir target(destination);
    if (!target.exists()) return {};
    // Made inside the destination, not in the system's temporary folder, so the last step is a
    // rename within one folder and not a copy between drives.
    QTemporaryDir work(target.filePath(QStringLiteral(".Dati_in_corso_XXXXXX")));
    if (!work.isValid()) return {};
    const QDir into(work.path());

    const QString photoPath = PhotoPath(kShooterPhotos, QString::number(data.position));
    const QImage photo = readPicture(photoPath);
    {
        // The inner block destroys the writer before isWholePdf looks at the file; until then the
        // end of the PDF may not be on disk.
        QPdfWriter pdf(into.filePath(kPdfName));
        pdf.setTitle(QStringLiteral("Dati personali conservati"));
        pdf.setCreator(QStringLiteral("Velmora"));
        if (personalDataReport(data, photo).print(pdf) == 0) return {};
    }
    if (!isWholePdf(into.filePath(kPdfName))) return {};
    if (!writeWorkbook(into.filePath(kWorkbookName), data)) return {};
    // A shooter without a photo is no failure, but a photo that is there and cannot be copied is.
    if (QFileInfo(photoPath).isFile() && !copyFile(photoPath, into.filePath(kPhotoName))) return {};

    // Earlier photos of the card kept in Storico carry the photo's own name before their suffix.
    const QString photoName = QFileInfo(photoPath).completeBaseName();
    const QDir historyFolder(historyFolderOf(ArchivePath(kShooterArchive)));
    // The dot or underscore after the name keeps other cards out: for a photo named 12, "12.jpg"
    // and "12_a.jpg" match but "120.jpg" does not.
    const QStringList earlier = historyFolder.entryList(
        {photoName + QStringLiteral(".*"), photoName + QStringLiteral("_*")}, QDir::Files, QDir::Name);
    if (!earlier.isEmpty()) {
        if (!into.mkdir(kEarlierPhotos)) return {};
        for (const QString &file : earlier)
            if (!copyFile(historyFolder.filePath(file), into.filePath(kEarlierPhotos + QLatin1Char('/') + file)))
                return {};
    }
    bool documentsMade = false;
    for (const auto &[file, description] : data.documents) {
        Q_UNUSED(description)
        const QString source = attachmentPath(file);
        if (source.isEmpty() || !QFileInfo(source).isFile()) continue; // listed in the summary all the same
        // The folder is made at the first document that really exists, so a card without any gets
        // no empty folder. The assignment inside the condition records that it was made.
        if (!documentsMade && !(documentsMade = into.mkdir(kDocuments))) return {};
        const QString copy = into.filePath(kDocuments + QLatin1Char('/') + file);
        // Two entries of the card may name the same file. The second finds the copy in place and
        // is passed over; copyFile would refuse the existing target and fail the whole job.
        if (!QFileInfo::exists(copy) && !copyFile(source, copy)) return {};
    }

    const QString base = personalDataFolderName(data.name, today);
    // The first free name is taken: the base name, then the same with _2, _3 and so on up to _999.
    // An earlier folder of the same day is never overwritten.
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? base : base + QLatin1Char('_') + QString::number(n);
        if (target.exists(name)) continue;
        if (QDir().rename(work.path(), target.filePath(name))) {
            // The folder now belongs to the user under its new name, so the temporary object must
            // no longer remove anything when it goes out of scope.
            work.setAutoRemove(false);
            return target.filePath(name);
        }
        // When the rename failed and the name now exists, something else took it after the check
        // above, so the next number is tried. If the name is still free, the cause is another one
        // and further numbers would not help.
        if (!target.exists(name)) return {};
    }
    return {};
}

} // namespace velmora
