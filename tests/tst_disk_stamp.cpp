// The stamp a save compares the score's file with: which changes its
// identity (size, inode, times) shows alone, and which only the bytes show.
#include "support/testenvironment.h"

#include "document/safewrite.h"
#include "platform/diskstamp.h"
#include "support/openwatch.h"
#include "support/pipewaker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace tst_disk_stamp {

namespace {

// A score's bytes, longer than the pieces a file is hashed in, the last
// one short; made when a test asks (the executable runs every test).
QByteArray scoreBytes(const char *word)
{
    return "<score-partwise>" + QByteArray(3 * 1024 * 1024 + 7, ' ') + word + "</score-partwise>\n";
}

bool writeInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.write(bytes) == bytes.size() && file.flush();
}

struct stat statusOf(const QString &path)
{
    struct stat status = {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Gives the file the modification time `before` holds, to the nanosecond,
// as a program that copies times does.
bool putTimeBack(const QString &path, const struct stat &before)
{
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Puts the file's access and modification times `seconds` into the past,
// as a save made that long ago left them.
bool putTimesIntoThePast(const QString &path, int seconds)
{
    struct stat earlier = statusOf(path);
    earlier.st_atim.tv_sec -= seconds;
    earlier.st_mtim.tv_sec -= seconds;
    return putTimeBack(path, earlier);
}

// Waits until a write in the folder of `path` is stamped with a later
// change time than the file has now. A file system whose clock ticks every
// few milliseconds (Debian 12's kernel, a ramfs) stamps a write within the
// tick of the last one with the same time, which no change the test makes
// then would move; another program's rewrite comes later.
bool fileClockPassesChangeOf(const QString &path)
{
    const struct timespec changed = statusOf(path).st_ctim;
    const QString probe = QFileInfo(path).absolutePath() + QStringLiteral("/clock");
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QFile file(probe);
        if (!file.open(QIODevice::WriteOnly) || file.write("tick") != 4)
            return false;
        file.close();
        const struct timespec now = statusOf(probe).st_ctim;
        if (now.tv_sec > changed.tv_sec ||
            (now.tv_sec == changed.tv_sec && now.tv_nsec > changed.tv_nsec))
            return QFile::remove(probe);
        QThread::msleep(1);
    }
    return false;
}

// Every file looked at as on FAT through FUSE while it lives.
class ChangeTimeFollowingModification
{
public:
    ChangeTimeFollowingModification() { DiskStamp::setChangeTimeFollowsModification(true); }
    ~ChangeTimeFollowingModification() { DiskStamp::setChangeTimeFollowsModification(false); }
    ChangeTimeFollowingModification(const ChangeTimeFollowingModification &) = delete;
    ChangeTimeFollowingModification &operator=(const ChangeTimeFollowingModification &) = delete;
};

} // namespace

class TestDiskStamp : public QObject
{
    Q_OBJECT

private slots:
    void bytesDecideWhereTimesCannot_data();
    void bytesDecideWhereTimesCannot();
    void oldFileIsSettledByOneLook_data();
    void oldFileIsSettledByOneLook();
    void rewriteWithTimesPutBackIsRefusedAtTheLastLook();
    void deviceAtTheNameIsNeverOpened_data();
    void deviceAtTheNameIsNeverOpened();
};

void TestDiskStamp::deviceAtTheNameIsNeverOpened_data()
{
    QTest::addColumn<QString>("look");
    QTest::newRow("the stamp read") << "read";
    QTest::newRow("the stamp checked") << "check";
    QTest::newRow("the file system asked of") << "file system";
    QTest::newRow("a page looked at") << "page";
}

// A device (or a pipe) that took the file's place is looked at and never
// opened: opening a device may be an act of its own. No stamp is read of
// it, and no check takes it for the file.
void TestDiskStamp::deviceAtTheNameIsNeverOpened()
{
    QFETCH(QString, look);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.tnsx"));
    QVERIFY(writeInPlace(path, "<score/>\\n"));
    DiskStamp stamp = DiskStamp::read(path);
    QVERIFY(stamp.known);
    QVERIFY(QFile::remove(path));
    bool device = false;
    QVERIFY(TestSupport::makeDeviceOrPipe(path, device));
    std::optional<TestSupport::PipeWaker> waker;
    if (!device)
        waker.emplace(path);
    TestSupport::OpenWatch watch(dir.path());
    QVERIFY(watch.watching());

    if (look == QLatin1String("read"))
        QVERIFY(!DiskStamp::read(path).known);
    else if (look == QLatin1String("check"))
        QCOMPARE(stamp.check(path), DiskStamp::State::NotAFile);
    else if (look == QLatin1String("file system"))
        QVERIFY(!DiskStamp::changeTimeMovesOnWrite(path));
    else
        QVERIFY(SafeWrite::fileLook(path).endsWith(' '));

    QCOMPARE(watch.opened(), QStringList());
    QVERIFY(!waker || !waker->woke());
    QVERIFY(TestSupport::deviceOrPipeAt(path));
}

void TestDiskStamp::bytesDecideWhereTimesCannot_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<DiskStamp::State>("state");
    QTest::newRow("nothing") << "nothing" << false << DiskStamp::State::Unchanged;
    QTest::newRow("nothing, settled") << "nothing" << true << DiskStamp::State::Unchanged;
    QTest::newRow("touched") << "touched" << true << DiskStamp::State::Unchanged;
    QTest::newRow("other size") << "other size" << true << DiskStamp::State::Changed;
    // Written again within the tick of the file's times: the identity the
    // stamp took is the file's as it is now.
    QTest::newRow("same size within the resolution")
        << "same size, same identity" << false << DiskStamp::State::Changed;
    // Only the change time, which no program can set, shows this one.
    QTest::newRow("same size, modification time put back")
        << "same size, time put back" << true << DiskStamp::State::Changed;
    QTest::newRow("replaced by a renamed file")
        << "renamed over it" << true << DiskStamp::State::Changed;
    QTest::newRow("deleted") << "deleted" << true << DiskStamp::State::Missing;
    QTest::newRow("a folder in its place") << "folder" << true << DiskStamp::State::NotAFile;
}

void TestDiskStamp::bytesDecideWhereTimesCannot()
{
    QFETCH(QString, change);
    QFETCH(bool, settled);
    QFETCH(DiskStamp::State, state);
    const QByteArray ours = scoreBytes("ours");
    const QByteArray others = scoreBytes("THEM");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("score.tnsx"));
    QVERIFY(writeInPlace(path, ours));
    DiskStamp stamp = DiskStamp::of(path, ours);
    QVERIFY(stamp.known);
    QVERIFY(!stamp.settled);
    // A settled stamp is one a look found unchanged once the file's times
    // were far enough in the past; no test waits for that.
    stamp.settled = settled;
    const struct stat before = statusOf(path);

    if (change == QLatin1String("touched")) {
        struct stat earlier = before;
        earlier.st_mtim.tv_sec -= 3600;
        QVERIFY(putTimeBack(path, earlier));
    } else if (change == QLatin1String("other size")) {
        QVERIFY(writeInPlace(path, ours + ours));
    } else if (change == QLatin1String("same size, same identity")) {
        QVERIFY(writeInPlace(path, others));
        stamp = DiskStamp::of(path, ours);
    } else if (change == QLatin1String("same size, time put back")) {
        QVERIFY(fileClockPassesChangeOf(path));
        QVERIFY(writeInPlace(path, others));
        QVERIFY(putTimeBack(path, before));
        QCOMPARE(statusOf(path).st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    } else if (change == QLatin1String("renamed over it")) {
        const QString written = dir.filePath(QStringLiteral("other.tnsx"));
        QVERIFY(writeInPlace(written, others));
        QVERIFY(putTimeBack(written, before));
        QVERIFY(::rename(QFile::encodeName(written).constData(),
                         QFile::encodeName(path).constData()) == 0);
    } else if (change == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(path));
    } else if (change == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    }

    QCOMPARE(stamp.stateOf(path), state);
    QCOMPARE(stamp.check(path), state);
    if (state == DiskStamp::State::Unchanged) {
        // A look that read the bytes takes the file's identity as it is,
        // and leaves the stamp unsettled while its times are this recent.
        const struct stat now = statusOf(path);
        QCOMPARE(stamp.modifiedNs, qint64(now.st_mtim.tv_sec) * 1000000000 + now.st_mtim.tv_nsec);
        QCOMPARE(stamp.settled, settled && change == QLatin1String("nothing"));
    }
}

void TestDiskStamp::oldFileIsSettledByOneLook_data()
{
    QTest::addColumn<bool>("changeTimeFollows");
    QTest::newRow("change time kept by the kernel") << false;
    QTest::newRow("change time following the modification time") << true;
}

// A file whose times lie well in the past is settled by the look that
// reads it: the next look goes by its identity. Its bytes changed behind
// an unchanged identity would then not be seen, which is why only such a
// file is settled, and only where a write moves its change time.
void TestDiskStamp::oldFileIsSettledByOneLook()
{
    QFETCH(bool, changeTimeFollows);
    const QString path = TestSupport::sourcePath(QStringLiteral("tests/tst_disk_stamp.cpp"));
    if (!changeTimeFollows && !DiskStamp::changeTimeMovesOnWrite(path))
        QSKIP("the source folder's file system keeps no change time of its own");
    std::optional<ChangeTimeFollowingModification> fat;
    if (changeTimeFollows)
        fat.emplace();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const struct stat status = statusOf(path);
    if (QDateTime::currentSecsSinceEpoch() -
            std::max(status.st_mtim.tv_sec, status.st_ctim.tv_sec) <
        3)
        QSKIP("the source file was written a moment ago");
    DiskStamp stamp = DiskStamp::of(path, bytes);
    QVERIFY(!stamp.settled);
    QCOMPARE(stamp.check(path), DiskStamp::State::Unchanged);
    QCOMPARE(stamp.settled, !changeTimeFollows);
    QCOMPARE(stamp.check(path), DiskStamp::State::Unchanged);
    // Another hash with the same identity: a settled stamp is not read.
    DiskStamp forged = stamp;
    forged.hash = DiskStamp::hashOf(bytes + "x");
    QCOMPARE(forged.check(path),
             changeTimeFollows ? DiskStamp::State::Changed : DiskStamp::State::Unchanged);
    forged.settled = false;
    QCOMPARE(forged.check(path), DiskStamp::State::Changed);
}

// As on FAT or exFAT through FUSE: another program rewrites the file with
// bytes of the same size and puts its modification time back while a save
// writes, more than two seconds after the save before. The look before the
// question found the file unchanged; the look just before the rename reads
// the bytes again and refuses, as Score::saveFile asks it.
void TestDiskStamp::rewriteWithTimesPutBackIsRefusedAtTheLastLook()
{
    const ChangeTimeFollowingModification fat;
    const QByteArray saved = scoreBytes("ours");
    const QByteArray others = scoreBytes("THEM");
    const QByteArray next = scoreBytes("next");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("score.tnsx"));
    QString error;
    QVERIFY(SafeWrite::replaceFile(path, saved, error));
    DiskStamp expected = DiskStamp::of(path, saved);
    QVERIFY(putTimesIntoThePast(path, 3));
    QCOMPARE(expected.check(path), DiskStamp::State::Unchanged);

    const auto noHook = qScopeGuard([] { SafeWrite::setFaultHook({}); });
    SafeWrite::setFaultHook([&](const QString &written) {
        if (written == path) {
            const struct stat before = statusOf(path);
            if (!writeInPlace(path, others) || !putTimeBack(path, before))
                return QStringLiteral("the other program's rewrite failed");
        }
        return QString();
    });
    bool changed = false;
    QVERIFY(!SafeWrite::replaceFile(path, next, error, [&]() -> QString {
        changed = expected.check(path) != DiskStamp::State::Unchanged;
        return changed ? QStringLiteral("changed on disk") : QString();
    }));
    QVERIFY2(changed, qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), others);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"score.tnsx"});
}

VELMORA_TEST_MAIN(TestDiskStamp)

} // namespace tst_disk_stamp
#include "tst_disk_stamp.moc"
