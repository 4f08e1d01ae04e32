// What a page set puts back when it does not finish, and what it keeps:
// a killed set rolled back by the next export's settling, an export
// stopped by a page another program wrote just before its replacement,
// and the copies aside a kill cut short before any page was replaced. A
// file another program wrote at a page's name stays as it wrote it, even
// with the set's own bytes, and every file kept is named; a copy never
// finished is never offered as an earlier page.
#include "app/version.h"
#include "document/safewrite.h"
#include "model/page.h"
#include "model/score.h"
#include "platform/processowner.h"
#include "support/earlierpages.h"
#include "support/scorefile.h"
#include "support/testenvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace tst_page_set_put_back {

namespace {

QString songPage(int k)
{
    return QStringLiteral("song_p%1.svg").arg(k, 3, 10, QLatin1Char('0'));
}

QString keptPage(int k)
{
    return QStringLiteral("song_p%1.old.svg").arg(k, 3, 10, QLatin1Char('0'));
}

// The set's hidden file `name` (what follows its stem and "-") in `folder`.
QString hiddenFile(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(QStringLiteral(".velmora-set-t-") + name);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// Every file of `folder` by name, hidden ones too, with its bytes.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

timespec modifiedOf(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        qFatal("cannot look at %s", qPrintable(path));
    return status.st_mtim;
}

// Gives the file at `path` the modification time `time`, to the
// nanosecond, as a sync tool that keeps a file's times does.
bool setModified(const QString &path, const timespec &time)
{
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// What another program does to the file at `path`, leaving `bytes` there:
// "renamed over" writes them into a file of its own and renames it over
// the page (as a sync tool or an editor saves), "... its time kept" gives
// that file the page's modification time first (a copy that keeps times),
// "... another time" an hour before it; "in place, another time" writes
// into the page itself and gives it the time of an hour before. Where the
// identity is to tell, no row depends on how fine the file system's
// clock is.
void writeAgain(const QString &path, const QByteArray &bytes, const QString &how)
{
    timespec time = modifiedOf(path);
    if (how.endsWith(QLatin1String("another time")))
        time.tv_sec -= 3600;
    const bool keepsTime = how.contains(QLatin1String("time"));
    if (how.startsWith(QLatin1String("in place"))) {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            qFatal("cannot write %s again", qPrintable(path));
        file.close();
        if (!setModified(path, time))
            qFatal("cannot set the time of %s", qPrintable(path));
        return;
    }
    const QString own = path + QStringLiteral(".sync");
    writeFile(own, bytes);
    if (keepsTime && !setModified(own, time))
        qFatal("cannot set the time of %s", qPrintable(own));
    if (::rename(QFile::encodeName(own).constData(), QFile::encodeName(path).constData()) != 0)
        qFatal("cannot rename over %s", qPrintable(path));
}

// The device and inode of the file at `path` as a journal names them; on
// a disk mounted again (`renumbered`) others, as it hands them out anew.
QByteArray numbersOf(const QString &path, bool renumbered)
{
    QList<QByteArray> stamp = SafeWrite::fileStamp(path).split(':');
    if (stamp.size() < 2)
        qFatal("no file at %s", qPrintable(path));
    if (renumbered) {
        stamp[0] = QByteArray::number(stamp.at(0).toULongLong(nullptr, 16) + 1, 16);
        stamp[1] = QByteArray::number(stamp.at(1).toULongLong(nullptr, 16) + 0x10000, 16);
    }
    return stamp.join(':');
}

// The journal lines of the set's hidden file `name`, holding `bytes`:
// begun, made, and written whole where `whole`.
QByteArray madeLines(const QString &folder, const QString &name, const QByteArray &bytes,
                     bool whole, bool renumbered = false)
{
    const QByteArray stamp = numbersOf(hiddenFile(folder, name), renumbered);
    QByteArray lines = "making " + name.toUtf8() + "\nmade " + name.toUtf8() + ' ' +
                       stamp.split(':').mid(0, 2).join(':') + '\n';
    if (whole)
        lines += "holds " + name.toUtf8() + ' ' + hashOf(bytes) + '\n';
    return lines;
}

void writeJournal(const QString &folder, const QByteArray &text)
{
    writeFile(QDir(folder).filePath(QStringLiteral(".velmora-set-t.journal")), text);
}

// A page set killed while it put its pages back after a failed commit
// (its journal ends in "abort"): pages 1 to 3 had taken their places,
// page 2 new and the others over earlier pages copied aside; page 4 is
// still hidden, its earlier page at its name and copied aside. The
// settling puts every page back as it was. With `renumbered` the journal
// names every file by numbers the disk no longer shows, as after the disk
// is mounted again.
void killedWhilePuttingBack(const QString &folder, bool renumbered)
{
    QByteArray made;
    QByteArray targets;
    QByteArray copies;
    for (int k = 1; k <= 4; ++k) {
        const QString number = QString::number(k - 1);
        const QByteArray page = "new " + QByteArray::number(k);
        writeFile(hiddenFile(folder, number), page);
        made += madeLines(folder, number, page, true, renumbered);
        const bool hadOld = k != 2;
        targets += "replace " + QByteArray(hadOld ? "1 " : "0 ") + number.toUtf8() + ' ' +
                   songPage(k).toUtf8() + ' ' + numbersOf(hiddenFile(folder, number), renumbered) +
                   ' ' + hashOf(page) + '\n';
        if (!hadOld)
            continue;
        const QByteArray old = "old " + QByteArray::number(k);
        writeFile(QDir(folder).filePath(songPage(k)), old);
        writeFile(hiddenFile(folder, number + QStringLiteral(".old")), old);
        copies += madeLines(folder, number + QStringLiteral(".old"), old, true, renumbered);
    }
    for (int k = 1; k <= 3; ++k) {
        if (::rename(QFile::encodeName(hiddenFile(folder, QString::number(k - 1))).constData(),
                     QFile::encodeName(QDir(folder).filePath(songPage(k))).constData()) != 0)
            qFatal("cannot put page %d in place", k);
    }
    writeJournal(folder, "velmora file set 2\n" + made + targets + copies + "commit\nabort\n");
}

const char *const keptBesideText = "\nThe earlier pages that could not be put back are kept "
                                   "beside them:\n";
const char *const newPagesText = "\nThese pages, which the export had made new, were written by "
                                 "another program since, and are left as it wrote them:\n";

} // namespace

class TestPageSetPutBack : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::prompter().reset(); }
    void rollingBackKeepsPagesWrittenSince_data();
    void rollingBackKeepsPagesWrittenSince();
    void stoppedExportNamesWhatItPutBackAndKept_data();
    void stoppedExportNamesWhatItPutBackAndKept();
    void copyNeverWrittenWholeIsNoEarlierPage_data();
    void copyNeverWrittenWholeIsNoEarlierPage();
};

void TestPageSetPutBack::rollingBackKeepsPagesWrittenSince_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("renumbered");
    // Page 1 replaced an earlier page; page 2 was new.
    QTest::newRow("a page renamed over with the same bytes") << 1 << "renamed over" << false;
    QTest::newRow("a page renamed over with the same bytes and times")
        << 1 << "renamed over, its time kept" << false;
    QTest::newRow("a page written again in place, another time")
        << 1 << "in place, another time" << false;
    QTest::newRow("a new page renamed over with the same bytes") << 2 << "renamed over" << false;
    QTest::newRow("a new page renamed over with the same bytes and times")
        << 2 << "renamed over, its time kept" << false;
    // Every file numbered anew: the pages untouched still go back.
    QTest::newRow("a page written again in place, another time, its disk mounted again")
        << 1 << "in place, another time" << true;
    QTest::newRow("a new page renamed over, another time, its disk mounted again")
        << 2 << "renamed over, another time" << true;
}

// A killed set rolled back by the settling puts back every page that
// still holds what the set put there. A page another program wrote since
// with the very bytes of the set's page (a sync tool writing it again) is
// known by its identity and is that program's: it stays, the earlier page
// is kept beside it, and the one message names both, or names the new
// page that stays.
void TestPageSetPutBack::rollingBackKeepsPagesWrittenSince()
{
    QFETCH(int, page);
    QFETCH(QString, how);
    QFETCH(bool, renumbered);
    QTemporaryDir dir;
    killedWhilePuttingBack(dir.path(), renumbered);
    const QByteArray setsPage = "new " + QByteArray::number(page);
    writeAgain(dir.filePath(songPage(page)), setsPage, how);

    const QStringList messages = SafeWrite::FileSet::recover(dir.path());

    QMap<QString, QByteArray> expected{
        {songPage(1), "old 1"}, {songPage(3), "old 3"}, {songPage(4), "old 4"}};
    expected.insert(songPage(page), setsPage);
    QString told = QStringLiteral("An earlier export into %1 ended before its pages were settled.")
                       .arg(dir.path());
    if (page == 2) {
        told += QLatin1String(newPagesText) + QStringLiteral("  ") + songPage(2);
    } else {
        expected.insert(keptPage(page), "old " + QByteArray::number(page));
        told += QLatin1String(keptBesideText) +
                QStringLiteral("  %1 (the earlier %2)").arg(keptPage(page), songPage(page));
    }
    QCOMPARE(filesIn(dir.path()), expected);
    QCOMPARE(messages, QStringList{told});
}

void TestPageSetPutBack::stoppedExportNamesWhatItPutBackAndKept_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("asked");
    // Page 1 replaced an earlier page, page 2 was new, when page 3 was
    // found rewritten just before its replacement.
    QTest::newRow("nothing else written") << 0 << QString() << false;
    QTest::newRow("page 1 written again in place") << 1 << "in place" << false;
    QTest::newRow("page 1 renamed over with the same bytes") << 1 << "renamed over" << false;
    QTest::newRow("the new page 2 written again in place") << 2 << "in place" << false;
    QTest::newRow("the new page 2 renamed over with the same bytes")
        << 2 << "renamed over" << false;
    // The window asks again: the files it kept are named first.
    QTest::newRow("page 1 renamed over with the same bytes, in the window")
        << 1 << "renamed over" << true;
}

// An export that finds a page rewritten just before it is replaced stops
// there and puts back the pages it had replaced already; a page another
// program wrote since the export replaced it (with the export's own bytes
// too) stays, the earlier page kept beside it. The message says what was
// put back and names every file kept; nothing hidden is left.
void TestPageSetPutBack::stoppedExportNamesWhatItPutBackAndKept()
{
    QFETCH(int, page);
    QFETCH(QString, how);
    QFETCH(bool, asked);
    auto score = TestSupport::threePageScore();
    QVERIFY(score);
    QTemporaryDir dir;
    const int pages = score->page->pageCount;
    QMap<QString, QByteArray> expected;
    for (int k = 1; k <= pages; ++k) {
        if (k == 2)
            continue;
        const QByteArray old = TestSupport::earlierExportPage("old page " + QByteArray::number(k));
        writeFile(dir.filePath(songPage(k)), old);
        expected.insert(songPage(k), old);
    }
    const QString third = dir.filePath(songPage(3));
    SafeWrite::setReplaceFaultHook([&](const QString &path) {
        if (path != third)
            return QString();
        if (page > 0) {
            const QString written = dir.filePath(songPage(page));
            QFile file(written);
            const QByteArray setsPage = file.open(QIODevice::ReadOnly) ? file.readAll() : "";
            const QByteArray mine = how == QLatin1String("in place") ? "mine" : setsPage;
            writeAgain(written, mine, how);
            if (page == 1)
                expected.insert(keptPage(1), expected.value(songPage(1)));
            expected.insert(songPage(page), mine);
        }
        writeAgain(third, "mine 3", QStringLiteral("in place"));
        expected.insert(songPage(3), "mine 3");
        return QString();
    });
    if (asked)
        TestSupport::prompter().questionAnswers.enqueue(QMessageBox::Yes);
    const bool written = score->exportSvgFile(dir.filePath(QStringLiteral("song.svg")), asked);
    SafeWrite::setReplaceFaultHook({});

    QVERIFY(!written);
    QCOMPARE(filesIn(dir.path()), expected);
    QString told = QStringLiteral("The file %1 has changed on disk while the pages were being "
                                  "exported: another window or program has saved it.\n\nThe "
                                  "export stopped before replacing it, and the file keeps what "
                                  "the other saved.\nThe pages the export had replaced already "
                                  "are put back as they were before it:")
                       .arg(third);
    for (int k = 1; k <= 2; ++k) {
        if (k != page)
            told += QStringLiteral("\n  ") + songPage(k);
    }
    if (page == 1)
        told += QLatin1String(keptBesideText) +
                QStringLiteral("  %1 (the earlier %2)").arg(keptPage(1), songPage(1));
    if (page == 2)
        told += QLatin1String(newPagesText) + QStringLiteral("  ") + songPage(2);
    QCOMPARE(TestSupport::prompter().texts(QStringLiteral("warning")), QStringList{told});
    QCOMPARE(TestSupport::prompter().texts(QStringLiteral("question")).size(), asked ? 2 : 0);
}

void TestPageSetPutBack::copyNeverWrittenWholeIsNoEarlierPage_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("since");
    // Page 1 is to be replaced, page 2 to be removed; the kill came while
    // one of them was copied aside, before the set's commit.
    QTest::newRow("the copy of a page to remove, cut short") << "cut short"
                                                             << "";
    QTest::newRow("the copy of a page to remove, made without a byte") << "no byte"
                                                                       << "";
    QTest::newRow("the copy of a page to remove, its inode not yet told") << "no inode"
                                                                          << "";
    QTest::newRow("the copy cut short, the page written again since") << "cut short"
                                                                      << "page written";
    QTest::newRow("a page's copy cut short, another's file at its new page's name")
        << "page's copy cut short"
        << "file at the new page's name";
    // The set of another machine is left alone, each of its files named.
    QTest::newRow("the copy cut short, of a set left alone") << "cut short"
                                                             << "left alone";
}

// A kill while an old page is copied aside, before the set's commit, has
// replaced nothing: a copy the journal never says is whole is the set's
// own part-made file, never the earlier page. The settling removes it and
// says nothing of it, the page stays as it is; a set left alone names it
// as no page to have back.
void TestPageSetPutBack::copyNeverWrittenWholeIsNoEarlierPage()
{
    QFETCH(QString, copy);
    QFETCH(QString, since);
    QTemporaryDir dir;
    const QByteArray old1 = TestSupport::earlierExportPage("old page 1");
    const QByteArray old2 = TestSupport::earlierExportPage("old page 2");
    writeFile(dir.filePath(songPage(1)), old1);
    writeFile(dir.filePath(songPage(2)), old2);
    writeFile(hiddenFile(dir.path(), QStringLiteral("0")), "new 1");
    QByteArray journal = "velmora file set 2\n";
    if (since == QLatin1String("left alone")) {
        QList<QByteArray> owner = ProcessOwner::thisProcess().split(',');
        QCOMPARE(owner.size(), 6);
        owner[0] = "velmora-test-elsewhere";
        owner[1] = "8c0d5d0e-3f4a-4b61-9d5e-2a7b1c9e4f03";
        owner[5] = "5f1e0c2b7a9d4e3f8b6a1c0d2e4f6a8b";
        journal += "owner " + owner.join(',') + '\n';
    }
    journal += madeLines(dir.path(), QStringLiteral("0"), "new 1", true) +
               "replace 1 0 song_p001.svg " +
               SafeWrite::fileStamp(hiddenFile(dir.path(), QStringLiteral("0"))) + ' ' +
               hashOf("new 1") + "\nremove 1 1 song_p002.svg\n";
    const bool pagesCopy = copy.startsWith(QLatin1String("page's"));
    const QString cut = pagesCopy ? QStringLiteral("0.old") : QStringLiteral("1.old");
    const QByteArray &whole = pagesCopy ? old1 : old2;
    if (!pagesCopy) {
        writeFile(hiddenFile(dir.path(), QStringLiteral("0.old")), old1);
        journal += madeLines(dir.path(), QStringLiteral("0.old"), old1, true);
    }
    const QByteArray part = copy.endsWith(QLatin1String("cut short")) ? whole.left(20) : "";
    writeFile(hiddenFile(dir.path(), cut), part);
    journal += copy == QLatin1String("no inode") ? "making " + cut.toUtf8() + '\n'
                                                 : madeLines(dir.path(), cut, part, false);
    writeJournal(dir.path(), journal);
    if (since == QLatin1String("page written"))
        writeAgain(dir.filePath(songPage(2)), "mine", QStringLiteral("in place"));
    if (since == QLatin1String("file at the new page's name"))
        writeAgain(hiddenFile(dir.path(), QStringLiteral("0")), "someone's",
                   QStringLiteral("renamed over"));
    QMap<QString, QByteArray> expected = filesIn(dir.path());

    const QStringList messages = SafeWrite::FileSet::recover(dir.path());

    if (since == QLatin1String("left alone")) {
        QCOMPARE(filesIn(dir.path()), expected);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().endsWith(
                     QStringLiteral("\n  .velmora-set-t-1.old (a copy of song_p002.svg begun and "
                                    "not finished: not a page to have back)")),
                 qPrintable(messages.first()));
        return;
    }
    for (auto it = expected.begin(); it != expected.end();) {
        const bool setsOwn = it.key().startsWith(QLatin1String(".velmora-set-t")) &&
                             !(since == QLatin1String("file at the new page's name") &&
                               it.key() == QLatin1String(".velmora-set-t-0"));
        it = setsOwn ? expected.erase(it) : std::next(it);
    }
    QCOMPARE(filesIn(dir.path()), expected);
    QCOMPARE(messages, QStringList());
}

VELMORA_TEST_MAIN(TestPageSetPutBack)

} // namespace tst_page_set_put_back
#include "tst_page_set_put_back.moc"
