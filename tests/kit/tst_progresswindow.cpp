// Every work over a whole file shows the one progress window once it has run for half a second,
// and its Annulla leaves the screen and the files as they were. The disk is made slow with the
// file-access layer's read delay, which moves the test clock on at every read: a read of 600 ms
// brings the window up, one of 400 ms does not, and a fast disk never does, however slowly the
// machine itself runs (a sanitizer build).
#include "search_ui/ListWindowTest.h"
#include "search_ui/OwnerScreen.h"
#include "support/Files.h"

#include "export/ExpVisite.h"
#include "kit/ProgressWindow.h"
#include "kit/SearchWindow.h"
#include "lists/ListReport.h"
#include "media/AllegaCartella.h"
#include "platform/Clock.h"
#include "records/FileAccess.h"
#include "register/DayLists.h"
#include "search/TrovaVisite.h"
#include "statistics/Riepilogo.h"
#include "statistics/Statistiche.h"

#include <QLineEdit>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>

using namespace velmora;
using namespace velmora::test;

namespace {
// Watches every window the application shows: the progress window (whose label it keeps, and
// whose Annulla it presses at once when asked) and the windows a work opens, which it closes again
// at the next turn of their event loop.
class ShownWindows : public QObject
{
public:
    explicit ShownWindows(bool cancel) : m_cancel(cancel) { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

    QStringList progressLabels;
    QStringList opened;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !widget || !widget->isWindow()) return false;
        QPointer<QWidget> window(widget);
        if (widget->objectName() == QLatin1String("TfrmProgresso")) {
            progressLabels.append(textOf(widget, QStringLiteral("lblProgresso")));
            if (m_cancel)
                QMetaObject::invokeMethod(
                    widget,
                    [window] {
                        if (window) click(window, QStringLiteral("btnAnnulla"));
                    },
                    Qt::QueuedConnection);
        } else if (widget->objectName().startsWith(QLatin1String("Tfrm")) && widget->isModal()) {
            opened.append(widget->objectName());
            QMetaObject::invokeMethod(
                widget,
                [window] {
                    if (window) window->close();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_cancel;
};

// Every read of a file takes `milliseconds` by the test clock while it lives.
class SlowDisk
{
public:
    explicit SlowDisk(qint64 milliseconds)
    {
        if (milliseconds > 0) setReadDelayForTests([milliseconds](std::int64_t) { Clock::advance(milliseconds); });
    }
    ~SlowDisk() { setReadDelayForTests({}); }
    Q_DISABLE_COPY_MOVE(SlowDisk)
};

QString lineEditText(QWidget *window, const QString &name)
{
    auto *edit = control<QLineEdit>(window, name);
    return edit ? edit->text() : QStringLiteral("<no %1>").arg(name);
}
} // namespace

class TestProgressWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_program.reset(); }
    void init();
    void cleanup();
    void appearsAfterHalfASecondAndCancels_data();
    void appearsAfterHalfASecondAndCancels();
    void cancelledPrintLeavesNoFile();
    void cancelledPrintOfAPrinterGivesUpItsJob();

private:
    // One whole-file work, over a disk whose reads take `delay` from the moment the work starts:
    // it runs, and says what the screen and the files show afterwards.
    QString runWork(const QString &work, qint64 delay);
    QString registerPath() const { return m_program->path(QStringLiteral("2026.vis")); }

    std::unique_ptr<ProgramFixture> m_program;
    std::unique_ptr<OwnerScreen> m_owner;
};

void TestProgressWindow::initTestCase()
{
    m_program = std::make_unique<ProgramFixture>();
}

void TestProgressWindow::init()
{
    QFile::remove(registerPath());
    QVERIFY(m_program->append(
        QStringLiteral("2026.vis"), accessLayout(),
        {
            // The lines of the unpaid list are consecutive records, read in one read.
            {{"Tiratore", "Rossi Dentro"}, {"DataEnt", "14/03/2026"}, {"Pagato", "No"}},
            {{"Tiratore", "Verdi Dentro"}, {"DataEnt", "15/03/2026"}, {"Pagato", "No"}, {"Importo", "12,50"}},
            {{"Tiratore", "Bianchi Uscito"}, {"DataEnt", "15/03/2026"}, {"DataUsc", "15/03/2026"}, {"Pagato", kYes}},
        }));
    m_owner = std::make_unique<OwnerScreen>(accessLayout(), registerPath());
    // The answers a cancelled work left unasked go with the messages shown.
    Messages::setTestMode(true);
}

void TestProgressWindow::cleanup()
{
    setReadDelayForTests({});
    m_owner.reset();
    Messages::takeShown();
}

QString TestProgressWindow::runWork(const QString &work, qint64 delay)
{
    if (work == QLatin1String("list")) {
        ListWindow list(m_owner.get(), notPaidList());
        SlowDisk disk(delay);
        const int result = list.exec();
        return QStringLiteral("list %1").arg(result == QDialog::Rejected && !list.isVisible() ? "closed" : "open");
    }
    if (work == QLatin1String("search")) {
        TfrmTrovaVisite search(m_owner.get());
        search.show();
        SlowDisk disk(delay);
        click(&search, QStringLiteral("btnCerca"));
        return QStringLiteral("filters %1, results %2, %3")
            .arg(control(&search, QStringLiteral("panAvvio"))->isVisible())
            .arg(control(&search, QStringLiteral("panContainer"))->isVisible())
            .arg(textOf(&search, QStringLiteral("lblTrovate")));
    }
    if (work == QLatin1String("find") || work == QLatin1String("print") || work == QLatin1String("double-click")) {
        ListWindow list(m_owner.get(), notPaidList());
        list.show();
        if (work == QLatin1String("find")) {
            control<QLineEdit>(&list, QStringLiteral("txtTrova"))->setText(QStringLiteral("verdi"));
            SlowDisk disk(delay);
            click(&list, QStringLiteral("btnTrova"));
            return QStringLiteral("selected %1").arg(selectedRow(&list));
        }
        if (work == QLatin1String("print")) {
            const QString pdf = m_program->path(QStringLiteral("elenco.pdf"));
            QFile::remove(pdf);
            Dialogs::queuePdfPrinter(pdf);
            SlowDisk disk(delay);
            click(&list, QStringLiteral("btnStampa"));
            return QStringLiteral("printed %1").arg(QFileInfo::exists(pdf));
        }
        listOf(&list)->setCurrentIndex(listOf(&list)->model()->index(1, 0));
        SlowDisk disk(delay);
        doubleClickLine(&list, 1);
        return QStringLiteral("list %1, card %2")
            .arg(list.isVisible() ? "open" : "closed", m_owner->field(QStringLiteral("txtTiratore")));
    }
    if (work == QLatin1String("summary")) {
        SlowDisk disk(delay);
        const bool read =
            openRiepilogo(m_owner.get(), {QStringLiteral("2026"), {QDate(2026, 1, 1), QDate(2026, 12, 31), QString()}});
        return QStringLiteral("read %1").arg(read);
    }
    if (work == QLatin1String("statistics")) {
        TfrmStatistiche statistics;
        statistics.show();
        control<QLineEdit>(&statistics, QStringLiteral("txtAnno"))->setText(QStringLiteral("2026"));
        SlowDisk disk(delay);
        click(&statistics, QStringLiteral("btnApri"));
        return QStringLiteral("year panel %1, chart %2")
            .arg(control(&statistics, QStringLiteral("panAvvio"))->isVisible())
            .arg(control(&statistics, QStringLiteral("panContainer"))->isVisible());
    }
    if (work == QLatin1String("export")) {
        const QString output = m_program->path(QStringLiteral("Registro_Accessi_Tiratori.xls"));
        if (!writeFileBytes(output, "the previous export")) return QStringLiteral("no previous export");
        TfrmExpVisite exporter(m_owner.get(), registerPath());
        exporter.show();
        Messages::queueAnswer(true);  // export now
        Messages::queueAnswer(false); // do not open it
        SlowDisk disk(delay);
        click(&exporter, QStringLiteral("cmdEsporta"));
        const QByteArray bytes = fileBytes(output);
        return QStringLiteral("file %1 bytes%2")
            .arg(bytes.size())
            .arg(bytes == "the previous export" ? ", the previous export" : "");
    }
    // The attachment copy: a document browsed to replaces the folder's file of the same name.
    const QString source = m_program->path(QStringLiteral("scansioni/porto.pdf"));
    const QString inFolder = m_program->path(QStringLiteral("Documenti_Allegati/porto.pdf"));
    if (!QDir().mkpath(QFileInfo(source).path()) || !QDir().mkpath(QFileInfo(inFolder).path()) ||
        !writeFileBytes(source, QByteArray(300000, 'n')) || !writeFileBytes(inFolder, "the folder's own"))
        return QStringLiteral("no documents");
    TfrmAllegaCartella attachments(m_owner.get());
    attachments.show();
    Dialogs::queueFileName(source);
    Messages::queueAnswer(true); // replace the folder's file
    SlowDisk disk(delay);
    click(&attachments, QStringLiteral("btnSfoglia01"));
    return QStringLiteral("slot '%1', folder's file %2 bytes")
        .arg(lineEditText(&attachments, QStringLiteral("txtFile01")))
        .arg(fileBytes(inFolder).size());
}

void TestProgressWindow::appearsAfterHalfASecondAndCancels_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("before"); // what shows when the work has not run or was cancelled
    QTest::addColumn<QString>("after");  // what shows when it has run
    QTest::newRow("list") << "list"
                          << "Preparazione dell'elenco in corso..."
                          << "list closed"
                          << "list closed";
    QTest::newRow("search") << "search"
                            << "Ricerca schede in corso..."
                            << "filters 1, results 0, Il presente riepilogo contiene 0 schede"
                            << "filters 0, results 1, Il presente riepilogo contiene 3 schede.";
    QTest::newRow("find in the list") << "find"
                                      << "Ricerca nell'elenco in corso..."
                                      << "selected -1"
                                      << "selected 1";
    QTest::newRow("list print") << "print"
                                << "Stampa dell'elenco in corso..."
                                << "printed 0"
                                << "printed 1";
    QTest::newRow("double-click") << "double-click"
                                  << "Ricerca della scheda in corso..."
                                  << "list open, card "
                                  << "list closed, card Verdi Dentro";
    QTest::newRow("summary") << "summary"
                             << "Preparazione del riepilogo in corso..."
                             << "read 1"
                             << "read 1";
    QTest::newRow("statistics") << "statistics"
                                << "Conteggio degli accessi in corso..."
                                << "year panel 1, chart 0"
                                << "year panel 0, chart 1";
    QTest::newRow("export") << "export"
                            << "Esportazione dei dati in corso..."
                            << "file 19 bytes, the previous export"
                            << "";
    QTest::newRow("attachment copy") << "attachment"
                                     << "Copia del documento in corso..."
                                     << "slot '', folder's file 16 bytes"
                                     << "slot 'porto.pdf', folder's file 300000 bytes";
}

void TestProgressWindow::appearsAfterHalfASecondAndCancels()
{
    QFETCH(QString, work);
    QFETCH(QString, label);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The window a work opens (the list, the summary) shows once it has been read, and not at all
    // when its read is cancelled.
    const QStringList opens = work == QLatin1String("list")      ? QStringList{QStringLiteral("TfrmNonPagati")}
                              : work == QLatin1String("summary") ? QStringList{QStringLiteral("TfrmRiepilogo")}
                                                                 : QStringList{};
    for (const qint64 delay : {0, 400}) {
        ShownWindows shown(false);
        const QString result = runWork(work, delay);
        QVERIFY2(shown.progressLabels.isEmpty(), qPrintable(QStringLiteral("a read of %1 ms").arg(delay)));
        QCOMPARE(shown.opened, opens);
        if (!after.isEmpty()) QCOMPARE(result, after);
        QVERIFY(result != before || work == QLatin1String("list") || work == QLatin1String("summary"));
        init();
    }
    ShownWindows shown(true);
    QCOMPARE(runWork(work, 600), before);
    QCOMPARE(shown.progressLabels, QStringList{label});
    QCOMPARE(shown.opened, QStringList{});
    // A cancel says nothing: only the questions asked before the work began were shown.
    for (const ShownMessage &message : Messages::takeShown())
        QCOMPARE(message.kind, MessageKind::Confirmation);
}

// A print cancelled between two pages leaves no PDF file behind, not even a cut one.
void TestProgressWindow::cancelledPrintLeavesNoFile()
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("Riga %1").arg(i));
    const ReportPage report = listReport(QStringLiteral("Elenco"), lines);
    const QString pdf = m_program->path(QStringLiteral("annullata.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QList<qint64> steps;
    const int pages = Dialogs::printReport(report, printer, [&steps](qint64 done, qint64 total) {
        steps.append(done);
        return total > 0 && steps.size() < 2;
    });
    QCOMPARE(pages, 0);
    QCOMPARE(steps.size(), 2); // the first page printed, the second one cancelled
    QVERIFY(steps.first() > 0 && steps.first() < 200);
    QVERIFY(!QFileInfo::exists(pdf));

    // The same print not cancelled runs over its pages to the last line.
    steps.clear();
    QVERIFY(Dialogs::printReport(report, printer, [&steps](qint64 done, qint64) {
                steps.append(done);
                return true;
            }) > 1);
    QCOMPARE(steps.last(), 200);
    QVERIFY(isWholePdf(pdf));
}

// On a device that is not a file, the cancel gives the job up while it is still open.
void TestProgressWindow::cancelledPrintOfAPrinterGivesUpItsJob()
{
    const ReportPage report = listReport(QStringLiteral("Elenco"), QStringList(300, QStringLiteral("riga")));
    QPdfWriter writer(m_program->path(QStringLiteral("scrittore.pdf")));
    int given = 0;
    QCOMPARE(report.print(
                 writer, [](qint64, qint64) { return false; }, [&given] { ++given; }),
             0);
    QCOMPARE(given, 1);
    QVERIFY(report.print(writer, {}, [&given] { ++given; }) > 1);
    QCOMPARE(given, 1);
}

QTEST_MAIN(TestProgressWindow)
#include "tst_progresswindow.moc"
