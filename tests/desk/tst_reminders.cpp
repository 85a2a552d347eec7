// Reminders before expiry: which cards are due and in what order, the letter template filled in
// one pass, and the letters printed one page per shooter.
#include "support/PdfText.h"
#include "support/Records.h"

#include "desk/ReminderLetters.h"
#include "desk/Reminders.h"
#include "records/Archive.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::desk;
using velmora::test::appendRecords;
using velmora::test::Fields;

// Follows reminders from the shooter archive to the printed page. Tests write cards into a fresh
// archive, dueReminders() picks and sorts those near expiry, and its result feeds the list lines
// or the letters, which are printed to a PDF and read back as text. The template and address
// helpers are also tested alone, with plain strings. Dates are judged against a day passed in, so
// results do not depend on the clock. This declaration lets Document values travel through the
// test data columns.
Q_DECLARE_METATYPE(velmora::desk::Document)

namespace {
// A fixed day keeps the expected windows constant: with a horizon of 30 they run from 15/11/2026
// to 14/01/2027, both ends included.
const QDate kToday(2026, 12, 15);

// Keeps the order of the due list, so comparing the names also checks the sorting.
QStringList namesOf(const Reminders &reminders)
{
    QStringList names;
    for (const Reminder &reminder : reminders.due)
        names << reminder.card.text(u"Tiratore");
    return names;
}
} // namespace

class TestReminders : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_archive = m_dir.filePath(kShooterArchive);
        // appendRecords() adds to what is there, and data rows share this path; without the
        // removal, cards of earlier rows would spoil the counts and positions.
        QFile::remove(m_archive);
    }

    void boundaries_data()
    {
        QTest::addColumn<Document>("document");
        QTest::addColumn<QString>("porto");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("horizon");
        QTest::addColumn<bool>("due");
        // The licence number has a default because a Porto date counts only for a shooter who
        // holds one; just the last row passes a blank number.
        const auto row = [](const char *name, Document document, const char *date, QDate today, int horizon, bool due,
                            const char *porto = "P-1") {
            QTest::newRow(name) << document << QString::fromUtf8(porto) << QString::fromUtf8(date) << today << horizon
                                << due;
        };
        for (Document d : {Document::Tessera, Document::Certificato, Document::Porto}) {
            // The number in front keeps the tags apart, as the same cases are repeated for the
            // three documents.
            const QByteArray which = QByteArray::number(int(d)) + ": ";
            row(which + "yesterday", d, "14/12/2026", kToday, 30, true);
            row(which + "today", d, "15/12/2026", kToday, 30, true);
            row(which + "tomorrow", d, "16/12/2026", kToday, 30, true);
            // 16 days are left to 31/12 and 14 more lead to 14/01, which makes exactly 30; the
            // next row is day 31 and falls out.
            row(which + "horizon", d, "14/01/2027", kToday, 30, true);
            row(which + "horizon + 1", d, "15/01/2027", kToday, 30, false);
            // The window reaches back as far as it reaches ahead: 15/11 is 30 days ago and still
            // listed, 14/11 is 31 days ago and dropped.
            row(which + "expired horizon days ago", d, "15/11/2026", kToday, 30, true);
            row(which + "expired horizon + 1 days ago", d, "14/11/2026", kToday, 30, false);
            // Here and in the next two rows the card has no usable date. It is left out without
            // making the whole reading fail, since boundaries() still expects ok.
            row(which + "empty", d, "", kToday, 30, false);
            row(which + "unreadable", d, "3 marzo", kToday, 30, false);
            row(which + "impossible day", d, "31/02/2027", kToday, 30, false);
        }
        // The year must be taken as 2026; read as 1926, the date would lie far outside the window.
        row("two-digit year", Document::Tessera, "16/12/26", kToday, 30, true);
        row("31/12 to 01/01", Document::Certificato, "01/01/2027", QDate(2026, 12, 31), 7, true);
        row("01/01 back to 31/12", Document::Certificato, "31/12/2026", QDate(2027, 1, 1), 7, true);
        row("29/02, tomorrow", Document::Tessera, "29/02/2028", QDate(2028, 2, 28), 7, true);
        // From 21/02 to 29/02 is 8 days, one more than the horizon.
        row("29/02, horizon + 1", Document::Tessera, "29/02/2028", QDate(2028, 2, 21), 7, false);
        // 16 days to 31/12, 31 for January and 13 in February add up to 60, the last day included.
        row("a horizon of 60", Document::Tessera, "13/02/2027", kToday, 60, true);
        row("a horizon of 7, day 8", Document::Tessera, "23/12/2026", kToday, 7, false);
        // The date is tomorrow, yet nothing is due: a number made of blanks counts as no licence.
        row("licence not held", Document::Porto, "16/12/2026", kToday, 30, false, "  ");
    }

    void boundaries()
    {
        QFETCH(Document, document);
        QFETCH(QString, porto);
        QFETCH(QString, date);
        QFETCH(QDate, today);
        QFETCH(int, horizon);
        QFETCH(bool, due);
        // Only the document asked counts: the other two dates are due on every row.
        Fields card{{"Tiratore", "Verdi Anna"},
                    {"Porto", porto},
                    {"FineTes", "15/12/2026"},
                    {"Studio", "15/12/2026"},
                    {"FinePor", "15/12/2026"}};
        // The enum value serves as an index, so the field names must stay in the order of
        // Document: 0 is FineTes, 1 is Studio, 2 is FinePor.
        card[QStringList{"FineTes", "Studio", "FinePor"}.at(int(document))] = date;
        QVERIFY(appendRecords(m_archive, shooterLayout(), {card}));
        const Reminders reminders = dueReminders(m_archive, {document, horizon}, today);
        QVERIFY(reminders.ok);
        QCOMPARE(reminders.due.size(), due ? 1 : 0);
        // Positions count from 1, so the first card of the archive is 1, not 0.
        if (due) QCOMPARE(reminders.due.first().position, 1);
    }

    void listIsByDateThenByLine()
    {
        // Written out of order on purpose. Oltre Ada is 31 days ahead and must vanish, while alfa
        // Piero has the same expiry as the two Zeta cards but with a two-digit year.
        QVERIFY(appendRecords(m_archive, shooterLayout(),
                              {
                                  {{"Tiratore", "Zeta Carlo"}, {"Studio", "20/12/2026"}, {"Cel", "333 1"}},
                                  {{"Tiratore", "Lontano Ugo"}, {"Studio", "14/01/2027"}},
                                  {{"Tiratore", "Oggi Pia"}, {"Studio", "15/12/2026"}},
                                  {{"Tiratore", "Oltre Ada"}, {"Studio", "15/01/2027"}},
                                  {{"Tiratore", "alfa Piero"}, {"Studio", "20/12/26"}},
                                  {{"Tiratore", "Scaduto Leo"}, {"Studio", "20/11/2026"}},
                                  {{"Tiratore", "Zeta Carlo"}, {"Studio", "20/12/2026"}, {"Cel", "333 1"}},
                              }));
        const Reminders reminders = dueReminders(m_archive, {Document::Certificato, 30}, kToday);
        QVERIFY(reminders.ok);
        // On 20/12 alfa comes before Zeta, so ties are sorted without regard to case; by character
        // code the capital Z would come first.
        QCOMPARE(namesOf(reminders),
                 (QStringList{"Scaduto Leo", "Oggi Pia", "alfa Piero", "Zeta Carlo", "Zeta Carlo", "Lontano Ugo"}));
        // Identical lines keep their file order.
        QCOMPARE(reminders.due.at(3).position, 1);
        QCOMPARE(reminders.due.at(4).position, 7);
        const QStringList lines = reminderLines(reminders, Document::Certificato);
        QCOMPARE(lines.size(), 6);
        // Empty fields keep their label and their blanks, so the columns line up from one shooter
        // to the next.
        QCOMPARE(lines.at(3), QStringLiteral("Zeta Carlo                      Scadenza: 20/12/2026  Ente: "
                                             "                          Cel. 333 1             Tel. "));
        // The date appears as the archive holds it, two-digit year included, although sorting
        // treated it as 2026.
        QVERIFY(lines.at(2).contains(QLatin1String("Scadenza: 20/12/26  ")));
    }

    void missingArchiveListsNothing()
    {
        // The folder does not exist either. ok tells this failure from an archive that was read
        // and has nothing due.
        const Reminders reminders = dueReminders(m_dir.filePath(QStringLiteral("manca/x.pro")), {}, kToday);
        QVERIFY(!reminders.ok);
        QVERIFY(reminders.due.isEmpty());
    }

    void horizons_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QList<int>>("offered");
        QTest::newRow("the default") << 30 << QList<int>{7, 14, 30, 60};
        QTest::newRow("one of them") << 7 << QList<int>{7, 14, 30, 60};
        // The office's own setting joins the fixed choices in numerical order, so 45 lands between
        // 30 and 60; a value already among them is not repeated.
        QTest::newRow("another, in its place") << 45 << QList<int>{7, 14, 30, 45, 60};
        QTest::newRow("beyond them") << 365 << QList<int>{7, 14, 30, 60, 365};
        QTest::newRow("one day") << 1 << QList<int>{1, 7, 14, 30, 60};
    }

    void horizons()
    {
        QFETCH(int, setting);
        QFETCH(QList<int>, offered);
        QCOMPARE(reminderHorizons(setting), offered);
    }

    void templateIsFilledInOnePass_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filled");
        QTest::newRow("fields") << "Gentile {{TIRATORE}}, {{ENTE}}."
                                << "Gentile Rossi [NOME], Poligono {{TIRATORE}}.";
        // Replacing one field after another over the whole text would fill the markers brought in
        // by the values, with a result depending on the order of the hash.
        QTest::newRow("a value is never read again") << "{{ENTE}}{{X}}"
                                                     << "Poligono {{TIRATORE}}x {{ENTE}}";
        // Names must match exactly: other case or blanks inside the braces leave the marker as
        // typed.
        QTest::newRow("an unknown name stays") << "{{NOME}} {{ tiratore }}"
                                               << "{{NOME}} {{ tiratore }}";
        // The first braces open no field. Taking everything up to the next closing pair as one
        // name would give an unknown one and leave TIRATORE unfilled.
        QTest::newRow("braces before a field") << "{{ {{TIRATORE}}"
                                               << "{{ Rossi [NOME]";
        QTest::newRow("no closing braces") << "a {{TIRATORE"
                                           << "a {{TIRATORE";
        QTest::newRow("square brackets are text") << "[TIRATORE] [NOME]"
                                                  << "[TIRATORE] [NOME]";
        QTest::newRow("empty") << ""
                               << "";
    }

    void templateIsFilledInOnePass()
    {
        QFETCH(QString, text);
        QFETCH(QString, filled);
        // The values carry markers and brackets of their own, so a second pass over the result
        // would show.
        const QHash<QString, QString> fields{
            {"TIRATORE", "Rossi [NOME]"}, {"ENTE", "Poligono {{TIRATORE}}"}, {"X", "x {{ENTE}}"}};
        QCOMPARE(fillTemplate(text, fields), filled);
    }

    void place_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("place");
        // The postcode in front and the province in brackets are both dropped.
        QTest::newRow("code and province") << "Via Roma 1, 20121 Milano (MI)"
                                           << "Milano";
        QTest::newRow("town only") << "Strada del Tiro 4, Castelfranco Emilia"
                                   << "Castelfranco Emilia";
        // A line break parts the street from the town just as a comma does.
        QTest::newRow("two lines") << "Via Roma 1\n00100 Roma"
                                   << "Roma";
        // With nothing to part street from town the result is empty, so a street is never passed
        // off as the place.
        QTest::newRow("no town") << "Via Roma 1"
                                 << "";
        QTest::newRow("digits only after the comma") << "Via Roma, 12"
                                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void place()
    {
        QFETCH(QString, address);
        QFETCH(QString, place);
        QCOMPARE(placeOf(address), place);
    }

    void templateNamesOnlyKnownFields()
    {
        const QString text = reminderTemplate();
        QVERIFY(text.contains(QLatin1String("{{TIRATORE}}")));
        Reminder reminder;
        // An empty reminder and default settings are enough, because the names must be present
        // even when their values are empty; fillTemplate() leaves a marker with a missing name in
        // the letter.
        const QHash<QString, QString> fields = letterFields(reminder, Document::Tessera, {}, kToday);
        // Braces are excluded from the name, so a match cannot run from one marker into the next.
        static const QRegularExpression field(QStringLiteral("\\{\\{([^{}]*)\\}\\}"));
        for (auto match = field.globalMatch(text); match.hasNext();) {
            const QString name = match.next().captured(1);
            QVERIFY2(fields.contains(name), qPrintable(name));
        }
    }

    void lettersOnePagePerShooter()
    {
        // Neri Ugo expires in June and gets no letter. Two names and an address hold brackets or
        // braces, to show that archive text is printed as it is.
        QVERIFY(appendRecords(m_archive, shooterLayout(),
                              {
                                  {{"Tiratore", "Rossi [NOME]"},
                                   {"Indirizzo", "Via {{x}} 3"},
                                   {"Cap", "20121"},
                                   {"Citta", "Milano"},
                                   {"Tessera", "T-7"},
                                   {"FineTes", "20/12/2026"}},
                                  {{"Tiratore", "Bianchi {{TIRATORE}}"},
                                   {"Indirizzo", "Rue du Tir 9"},
                                   {"Cap", "1000"},
                                   {"Citta", "Lausanne"},
                                   {"Nazione", "Svizzera"},
                                   {"FineTes", "10/12/2026"}},
                                  {{"Tiratore", "Neri Ugo"}, {"FineTes", "01/06/2027"}},
                                  {{"Tiratore", "Verdi Anna"}, {"FineTes", "15/12/2026"}},
                              }));
        const Reminders reminders = dueReminders(m_archive, {Document::Tessera, 30}, kToday);
        QCOMPARE(reminders.due.size(), 3);
        OfficeSettings office;
        office.rangeName = QStringLiteral("Tiro a Segno {{ENTE}}");
        office.address = QStringLiteral("Via del Poligono 5, 20121 Milano (MI)");
        office.telephone = QStringLiteral("02 555 0101");
        office.email = QStringLiteral("segreteria@tiro.example");
        const ReportPage letters =
            reminderLetters(reminders.due, Document::Tessera, office, kToday, reminderTemplate());

        const QString pdf = m_dir.filePath(QStringLiteral("lettere.pdf"));
        {
            // The writer is destroyed at the end of the block, which finishes the PDF before it is
            // read back.
            QPdfWriter writer(pdf);
            QCOMPARE(letters.print(writer), 3);
        }
        QString text;
        VELMORA_READ_PDF(text, test::readPdfText(pdf));
        QStringList pages = text.split(QLatin1Char('\f'));
        // A form feed after the last page leaves an empty piece at the end, which would be counted
        // as a fourth page.
        if (pages.last().trimmed().isEmpty()) pages.removeLast();
        QCOMPARE(pages.size(), 3);
        // Order of expiry, 10/12, 15/12 and 20/12, not the order of the archive, where Rossi comes
        // first.
        const QStringList names{"Bianchi {{TIRATORE}}", "Verdi Anna", "Rossi [NOME]"};
        for (int i = 0; i < 3; ++i) {
            // Runs of blanks and line breaks become one blank, so a phrase is found even where the
            // layout wrapped it.
            const QString page = pages.at(i).simplified();
            QVERIFY2(page.contains(names.at(i)), qPrintable(page));
            for (const QString &other : names)
                if (other != names.at(i)) QVERIFY2(!page.contains(other), qPrintable(page));
            QVERIFY2(page.contains(QLatin1String("Tiro a Segno {{ENTE}}")), qPrintable(page));
            QVERIFY2(page.contains(QLatin1String("Via del Poligono 5, 20121 Milano (MI)")), qPrintable(page));
            QVERIFY2(page.contains(QLatin1String("Tel. 02 555 0101")), qPrintable(page));
            // The place is taken from the office address, without postcode and province, and the
            // date is the day passed in.
            QVERIFY2(page.contains(QLatin1String("Milano, 15/12/2026")), qPrintable(page));
            // The closing braces are left off so that any marker whose name begins this way is
            // caught.
            QVERIFY2(!page.contains(QLatin1String("{{DOCUMENTO")), qPrintable(page));
        }
        const QString expired = pages.at(0).simplified();
        // A past date changes the wording from "scade" to "è scaduta", and without a card number
        // the "n." disappears too.
        QVERIFY2(expired.contains(QStringLiteral("la Sua tessera è scaduta il 10/12/2026")), qPrintable(expired));
        QVERIFY2(expired.contains(QLatin1String("Rue du Tir 9")) && expired.contains(QLatin1String("1000 Lausanne")) &&
                     expired.contains(QLatin1String("Svizzera")),
                 qPrintable(expired));
        const QString soon = pages.at(2).simplified();
        QVERIFY2(soon.contains(QLatin1String("la Sua tessera n. T-7 scade il 20/12/2026")), qPrintable(soon));
        QVERIFY2(soon.contains(QLatin1String("Via {{x}} 3")) && soon.contains(QLatin1String("20121 Milano")),
                 qPrintable(soon));
        QVERIFY2(soon.contains(QLatin1String("Gentile Rossi [NOME],")), qPrintable(soon));
    }

private:
    QTemporaryDir m_dir;
    QString m_archive;
};

// Unlike the settings test this one needs a GUI application, because drawing text into the PDF
// uses fonts.
QTEST_MAIN(TestReminders)
#include "tst_reminders.moc"
