// The camera's thread leaves frames, the window's thread takes them: only the newest waits, the
// window is woken once per batch, and nothing reaches a window that has closed.
#include "media/LatestFrame.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace velmora;

namespace {
// A frame numbered by the colour of its one pixel; `conversions` counts the frames converted.
LatestFrame::Frame numbered(int n, std::atomic<int> *conversions = nullptr)
{
    return [n, conversions] {
        if (conversions) ++*conversions;
        QImage image(1, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(n & 0xFF, (n >> 8) & 0xFF, 0));
        return image;
    };
}

int numberOf(const QImage &image)
{
    const QRgb pixel = image.pixel(0, 0);
    return qRed(pixel) | (qGreen(pixel) << 8);
}
} // namespace

class TestLatestFrame : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheNewestWaits_data()
    {
        QTest::addColumn<int>("frames");
        QTest::newRow("one") << 1;
        QTest::newRow("a batch while the window was busy") << 5;
    }

    void onlyTheNewestWaits()
    {
        QFETCH(int, frames);
        int wakes = 0;
        std::atomic<int> conversions = 0;
        LatestFrame latest([&] { ++wakes; });
        for (int n = 1; n <= frames; ++n)
            latest.put(numbered(n, &conversions));
        QCOMPARE(wakes, 1);
        QCOMPARE(numberOf(latest.take()), frames);
        QCOMPARE(conversions.load(), 1); // the frames passed over were never converted
        QVERIFY(latest.take().isNull());

        latest.put(numbered(frames + 1));
        QCOMPARE(wakes, 2); // taking opens the next batch
        QCOMPARE(numberOf(latest.take()), frames + 1);
    }

    void nothingAfterClose()
    {
        int wakes = 0;
        LatestFrame latest([&] { ++wakes; });
        latest.put(numbered(1));
        latest.close();
        QVERIFY(latest.take().isNull()); // the frame left before closing is dropped too
        latest.put(numbered(2));
        QCOMPARE(wakes, 1);
        QVERIFY(latest.take().isNull());
    }

    // Four camera threads against a taker: a thread's frames never come out of order, each take
    // needs no more than one wake, and a close in the middle of it all ends the wakes at once.
    void manyThreads()
    {
        constexpr int kThreads = 4;
        constexpr int kPerThread = 5000;
        std::atomic<int> wakes = 0;
        std::atomic<int> wakesAfterClose = 0;
        std::atomic<bool> closed = false;
        LatestFrame latest([&] {
            if (closed) ++wakesAfterClose;
            ++wakes;
        });
        std::atomic<int> running = kThreads;
        std::vector<std::thread> cameras;
        for (int t = 0; t < kThreads; ++t)
            cameras.emplace_back([&latest, &running, t] {
                for (int i = 0; i < kPerThread; ++i)
                    latest.put(numbered(t * kPerThread + i));
                --running;
            });
        std::vector<int> lastSeen(kThreads, -1);
        int taken = 0;
        bool inOrder = true;
        while (running > 0 && taken < 200) {
            const QImage image = latest.take();
            if (image.isNull()) {
                std::this_thread::yield();
                continue;
            }
            const int n = numberOf(image);
            inOrder = inOrder && n > lastSeen[n / kPerThread];
            lastSeen[n / kPerThread] = n;
            ++taken;
        }
        latest.close();
        closed = true;
        const int wakesBeforeClose = wakes;
        for (std::thread &camera : cameras)
            camera.join();
        QVERIFY(inOrder);
        QVERIFY2(wakesBeforeClose <= taken + 1,
                 qPrintable(QStringLiteral("%1 wakes, %2 takes").arg(wakesBeforeClose).arg(taken)));
        QCOMPARE(wakesAfterClose.load(), 0);
        QCOMPARE(wakes.load(), wakesBeforeClose);
        QVERIFY(latest.take().isNull());
    }
};

QTEST_GUILESS_MAIN(TestLatestFrame)
#include "tst_latestframe.moc"
