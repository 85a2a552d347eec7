#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::test {

// A whole file as it lies on disk; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Replaces the file with `bytes`; false when any of them could not be written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);

// Every entry under a folder with its bytes ("<dir>" for a folder), to prove that a failed
// action changed nothing.
QMap<QString, QByteArray> folderSnapshot(const QString &folder);
// A FIFO at `path`: a known file name that is no regular file, and whose read-only open blocks.
bool makeFifo(const QString &path);
// chattr +i / -i: a file or folder that not even root may change; false where the file system
// or the machine does not allow it.
bool setImmutable(const QStringList &paths, bool on);

// Permission bits do not stop root: the row `tag` of the test function run again in a copy of
// this test that has dropped to the unprivileged user (nobody). The copy's output, which says
// " 0 failed, 0 skipped" when the row passed there; nothing when the copy cannot run as that user.
std::optional<QString> runRowUnprivileged(const QString &function, const char *tag);

// In a test function running as root: the current row runs again as nobody (runRowUnprivileged)
// and the function ends with that copy's verdict, skipped when the copy cannot run.
#define VELMORA_RUN_ROW_AS_NOBODY(function)                                                                            \
    do {                                                                                                               \
        const std::optional<QString> output_ =                                                                         \
            velmora::test::runRowUnprivileged(QStringLiteral(function), QTest::currentDataTag());                      \
        if (!output_)                                                                                                  \
            QSKIP("running as root, and the test cannot run as an unprivileged user here: permission bits do not "     \
                  "stop root");                                                                                        \
        QVERIFY2(output_->contains(QLatin1String(" 0 failed, 0 skipped")), qPrintable(*output_));                      \
        return;                                                                                                        \
    } while (false)

// While it lives, no file this process writes may grow beyond `bytes`: the write that would pass
// it fails, as on a full disk, whatever opened the file (QSaveFile, QFile, a library). The file
// layer's own limit (setWriteLimitForTests) reaches only the archives' writes.
class DiskFullAfter
{
public:
    explicit DiskFullAfter(qint64 bytes);
    ~DiskFullAfter();
    DiskFullAfter(const DiskFullAfter &) = delete;
    DiskFullAfter &operator=(const DiskFullAfter &) = delete;
    bool active() const { return m_active; }

private:
    bool m_active = false;
    quint64 m_soft = 0;
    void (*m_signal)(int) = nullptr;
};

} // namespace velmora::test
