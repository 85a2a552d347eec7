// The webcam window on the real shooter screen, with frames from a stand-in source fed from
// threads of their own as a camera does; and the system's camera where there is none.
#include "MediaWindows.h"

#include "support/MessageTexts.h"

#include "kit/CardForm.h"
#include "media/FrameSource.h"
#include "media/WebCam.h"

#include <QCameraDevice>
#include <QImageReader>
#include <QMediaDevices>
#include <QPushButton>

#include <atomic>
#include <thread>

using namespace velmora;
using namespace velmora::test;

namespace {
const QColor kRed(0xD1, 0x3B, 0x2E);
const QColor kBlue(0x1F, 0x4E, 0x79);
const QColor kGreen(0x3E, 0x9A, 0x4B);
const QColor kOrange(0xE8, 0x86, 0x2A);

// A camera as the tests want it: working, absent, refusing to start, or failing once started.
class StandInSource final : public FrameSource
{
public:
    enum class Kind { Working, NoDevice, WillNotStart, FailsOnceStarted };
    explicit StandInSource(Kind kind) : m_kind(kind) {}

    bool isAvailable() const override { return m_kind != Kind::NoDevice; }
    bool start() override
    {
        ++starts;
        if (m_kind == Kind::NoDevice || m_kind == Kind::WillNotStart) return false;
        on = true;
        if (m_kind == Kind::FailsOnceStarted)
            QMetaObject::invokeMethod(this, &FrameSource::failed, Qt::QueuedConnection);
        return true;
    }
    void stop() override { on = false; }

    bool on = false;
    int starts = 0;

private:
    Kind m_kind;
};

// Leaves one frame from a thread of its own, as the camera does, and returns once it is left.
void feed(const std::shared_ptr<LatestFrame> &mailbox, const QImage &frame)
{
    std::thread camera([mailbox, frame] { mailbox->put([frame] { return frame; }); });
    camera.join();
}

QImage picture(QWidget *window, const QString &name)
{
    auto *frame = control<PhotoFrame>(window, name);
    return frame ? frame->picture() : QImage();
}

bool saysNoCamera(QWidget *window)
{
    auto *label = control<QLabel>(window, "lblNessunaWebcam");
    return label && label->isVisible() && label->text() == QStringLiteral("Nessuna webcam disponibile");
}

QImage photoCameraDrawing()
{
    return placeholderPicture(QStringLiteral("fotocamera.svg"), {366, 274});
}
} // namespace

class TestWebCam : public QObject
{
    Q_OBJECT

    // Set by the factory when the window is made.
    StandInSource *m_source = nullptr;
    std::shared_ptr<LatestFrame> m_mailbox;

    void useStandIn(StandInSource::Kind kind)
    {
        m_source = nullptr;
        m_mailbox.reset();
        setFrameSourceFactory([this, kind] {
            auto source = std::make_unique<StandInSource>(kind);
            m_source = source.get();
            m_mailbox = source->mailbox();
            return source;
        });
    }

private slots:
    void cleanup()
    {
        setFrameSourceFactory({});
        m_source = nullptr;
        m_mailbox.reset();
        Messages::takeShown();
    }

    // Switch on, capture, save the capture as JPEG, import it: the card's photo file holds it.
    void captureSaveAndImport_data()
    {
        QTest::addColumn<bool>("storedCard");
        QTest::newRow("new card") << false;
        QTest::newRow("stored card") << true;
    }

    void captureSaveAndImport()
    {
        QFETCH(bool, storedCard);
        CardDesk desk(QStringLiteral("shooter"));
        QVERIFY(desk.ready());
        if (storedCard) {
            QVERIFY(desk.append({desk.requiredRecord()}));
            desk.click(QStringLiteral("cmdPrimo"));
            QCOMPARE(desk.label(QStringLiteral("lblPosizione")), QStringLiteral("1"));
        }
        useStandIn(StandInSource::Kind::Working);
        const QImage shot = quarters({640, 480}, kRed, kBlue);
        const QImage later = quarters({640, 480}, kGreen, kOrange);
        const QString savedFrame = desk.path(QStringLiteral("Foto.jpg"));

        struct Seen
        {
            QString caption;
            QSize size;
            QPoint centre;
            QImage live;
            bool startedOn = false;
            QImage liveAfterLater;
            QImage captured;
            bool closedByImport = false;
            bool offAfterImport = false;
        } seen;
        whenModalOpens([&](QWidget *window) {
            QVERIFY(qobject_cast<TfrmWebCam *>(window));
            seen.caption = window->windowTitle();
            seen.size = window->size();
            seen.centre = window->frameGeometry().center();
            seen.live = picture(window, "imgCamera");
            QVERIFY(!saysNoCamera(window));
            click(window, "btnAccendi");
            seen.startedOn = m_source && m_source->on;
            feed(m_mailbox, shot);
            QTRY_COMPARE(picture(window, "imgCamera"), shot);
            click(window, "btnCattura");
            feed(m_mailbox, later);
            QTRY_COMPARE(picture(window, "imgCamera"), later);
            seen.captured = picture(window, "imgTarget");
            Dialogs::queueFileName(savedFrame);
            click(window, "btnSalvaFotogramma");
            click(window, "btnImportaFoto");
            seen.closedByImport = !window->isVisible();
            seen.offAfterImport = m_source && !m_source->on;
        });
        desk.click(QStringLiteral("btnWebcam"));

        QCOMPARE(seen.caption, QStringLiteral(" Cattura foto con webcam"));
        QCOMPARE(seen.size, QSize(807, 405));
        QVERIFY((seen.centre - desk.screen()->frameGeometry().center()).manhattanLength() <= 2); // over its owner
        QCOMPARE(seen.live, placeholderPicture(QStringLiteral("webcam_attesa.svg"), {366, 274}));
        QVERIFY(seen.startedOn);
        QCOMPARE(seen.captured, shot); // the capture, not the later live frame
        QCOMPARE(QImageReader(savedFrame).format(), QByteArray("jpeg"));
        QVERIFY(alike(QImage(savedFrame), shot));
        QVERIFY(seen.closedByImport);
        QVERIFY(seen.offAfterImport);
        QVERIFY(Messages::takeShown().isEmpty());
        QCOMPARE(desk.photo()->picture(), shot); // the import lands on the card that opened the window

        if (!storedCard) desk.fillRequired();
        QVERIFY(desk.save());
        QVERIFY(alike(QImage(desk.photoPath()), shot));
    }

    // Importing before any capture hands the card the photo-camera drawing, camera or not.
    void importBeforeCapture_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("camera on") << int(StandInSource::Kind::Working);
        QTest::newRow("no camera") << int(StandInSource::Kind::NoDevice);
    }

    void importBeforeCapture()
    {
        QFETCH(int, kind);
        CardDesk desk(QStringLiteral("shooter"));
        QVERIFY(desk.ready());
        useStandIn(StandInSource::Kind(kind));
        bool closed = false;
        whenModalOpens([&](QWidget *window) {
            click(window, "btnAccendi");
            click(window, "btnImportaFoto");
            closed = window && !window->isVisible();
        });
        desk.click(QStringLiteral("btnWebcam"));
        QVERIFY(closed);
        QCOMPARE(desk.photo()->picture(), photoCameraDrawing());
    }

    // Without a working camera the live panel says so; every button stays harmless and the
    // window closes at once.
    void noCamera_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("saidAtOpening");
        QTest::newRow("no camera") << int(StandInSource::Kind::NoDevice) << true;
        QTest::newRow("a camera that will not start") << int(StandInSource::Kind::WillNotStart) << false;
        QTest::newRow("a camera failing once started") << int(StandInSource::Kind::FailsOnceStarted) << false;
        QTest::newRow("the system's camera") << -1 << true;
    }

    void noCamera()
    {
        QFETCH(int, kind);
        QFETCH(bool, saidAtOpening);
        if (kind < 0 && !QMediaDevices::videoInputs().isEmpty()) QSKIP("this machine has a camera");
        CardDesk desk(QStringLiteral("shooter"));
        QVERIFY(desk.ready());
        if (kind >= 0) useStandIn(StandInSource::Kind(kind));
        const QImage webcamDrawing = placeholderPicture(QStringLiteral("webcam_attesa.svg"), {366, 274});

        bool atOpening = false, afterSwitchingOn = false, closed = false;
        QImage live, captured;
        whenModalOpens([&](QWidget *window) {
            atOpening = saysNoCamera(window);
            click(window, "btnAccendi");
            QTRY_VERIFY(saysNoCamera(window));
            click(window, "btnAccendi");
            click(window, "btnSpegni");
            afterSwitchingOn = saysNoCamera(window);
            if (m_mailbox) feed(m_mailbox, quarters({64, 48}, kRed, kBlue)); // a frame left late is not shown
            QCoreApplication::processEvents();
            live = picture(window, "imgCamera");
            click(window, "btnCattura");
            captured = picture(window, "imgTarget");
            Dialogs::queueFileName({});
            click(window, "btnSalvaFotogramma");
            click(window, "btnClose");
            closed = !window->isVisible();
        });
        desk.click(QStringLiteral("btnWebcam"));

        QCOMPARE(atOpening, saidAtOpening);
        QVERIFY(afterSwitchingOn);
        QCOMPARE(live, webcamDrawing);
        QCOMPARE(captured, webcamDrawing); // the capture copies what the live panel shows
        QVERIFY(closed);
        QVERIFY(desk.photo()->showsPlaceholder()); // Annulla imports nothing
        QVERIFY(Messages::takeShown().isEmpty());
        QVERIFY(desk.screen()->findChildren<TfrmWebCam *>().isEmpty());
    }

    // While the window is busy the camera goes on leaving frames without waiting: the window is
    // woken once and shows the newest.
    void aBusyWindowGetsOnlyTheNewestFrame()
    {
        CardDesk desk(QStringLiteral("shooter"));
        QVERIFY(desk.ready());
        useStandIn(StandInSource::Kind::Working);
        int wakes = 0;
        QImage shown;
        whenModalOpens([&](QWidget *window) {
            click(window, "btnAccendi");
            QObject::connect(m_source, &FrameSource::frameReady, window, [&wakes] { ++wakes; });
            // This thread handles no event until the camera thread is done: a camera that waited
            // for the window would never finish.
            std::thread camera([mailbox = m_mailbox] {
                for (int n = 0; n < 50; ++n)
                    mailbox->put([n] { return quarters({64, 48}, QColor(n * 5, 0, 0), kBlue); });
            });
            camera.join();
            QTRY_COMPARE(wakes, 1);
            QCoreApplication::processEvents();
            shown = picture(window, "imgCamera");
            click(window, "btnClose");
        });
        desk.click(QStringLiteral("btnWebcam"));
        QCOMPARE(wakes, 1);
        QCOMPARE(shown, quarters({64, 48}, QColor(49 * 5, 0, 0), kBlue));
    }

    // Closing while frames keep arriving: the camera thread goes on for a while after the window
    // is gone, and nothing reaches the destroyed window.
    void closingWhileFramesArrive_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("imports");
        QTest::newRow("Annulla") << "btnClose" << false;
        QTest::newRow("Importa foto in scheda") << "btnImportaFoto" << true;
        QTest::newRow("Esc") << "" << false;
    }

    void closingWhileFramesArrive()
    {
        QFETCH(QString, button);
        QFETCH(bool, imports);
        CardDesk desk(QStringLiteral("shooter"));
        QVERIFY(desk.ready());
        useStandIn(StandInSource::Kind::Working);
        std::atomic<bool> windowGone = false;
        std::atomic<int> leftAfterClose = 0;
        std::thread camera;
        whenModalOpens([&](QWidget *window) {
            click(window, "btnAccendi");
            camera = std::thread([mailbox = m_mailbox, &windowGone, &leftAfterClose] {
                for (int n = 0; leftAfterClose < 2000; ++n) {
                    mailbox->put([n] { return quarters({64, 48}, QColor(n % 200, 0, 0), kBlue); });
                    if (windowGone) ++leftAfterClose;
                }
            });
            QTRY_VERIFY(picture(window, "imgCamera").size() == QSize(64, 48));
            click(window, "btnCattura");
            if (button.isEmpty())
                QTest::keyClick(window, Qt::Key_Escape);
            else
                click(window, button);
        });
        desk.click(QStringLiteral("btnWebcam"));
        windowGone = true;
        // Frames keep coming while this thread handles its events, the window already destroyed.
        while (leftAfterClose < 2000)
            QCoreApplication::processEvents();
        camera.join();
        QCoreApplication::processEvents();

        QVERIFY(desk.screen()->findChildren<TfrmWebCam *>().isEmpty());
        QCOMPARE(m_mailbox.use_count(), 1);  // only the test still holds the hand-over
        QVERIFY(m_mailbox->take().isNull()); // closed: the frames after the window went were dropped
        QCOMPARE(desk.photo()->showsPlaceholder(), !imports);
        if (imports) QCOMPARE(desk.photo()->picture().size(), QSize(64, 48));
    }

    // A capture that cannot be saved stays in the window, and the operator is told.
    void aFailedSaveKeepsTheCapture()
    {
        CardDesk desk(QStringLiteral("shooter"));
        QVERIFY(desk.ready());
        useStandIn(StandInSource::Kind::Working);
        const QImage shot = quarters({320, 240}, kRed, kBlue);
        QImage afterFailedSave;
        whenModalOpens([&](QWidget *window) {
            click(window, "btnAccendi");
            feed(m_mailbox, shot);
            QTRY_COMPARE(picture(window, "imgCamera"), shot);
            click(window, "btnCattura");
            Dialogs::queueFileName(desk.path(QStringLiteral("manca/Foto.jpg")));
            click(window, "btnSalvaFotogramma");
            afterFailedSave = picture(window, "imgTarget");
            click(window, "btnClose");
        });
        desk.click(QStringLiteral("btnWebcam"));
        QCOMPARE(Messages::takeShown(), said(MessageKind::Warning, kPhotoFileNotSaved));
        QCOMPARE(afterFailedSave, shot);
        QVERIFY(!QFileInfo::exists(desk.path(QStringLiteral("manca"))));
    }
};

QTEST_MAIN(TestWebCam)
#include "tst_webcam.moc"
