// What a page set puts back when it does not finish, and what it keeps:
// a killed set rolled back by the next export's settling, an export
// stopped by a page another program wrote just before its replacement,
// and the copies aside a kill cut short before any page was replaced. A
// file another program wrote at a page's name stays as it wrote it, even
// with the set's own bytes and times, and every file kept is named; a copy
// never finished is never offered as an earlier page, and a journal that
// lost its end removes no copy its page does not still hold.
#include "support/testenvironment.h"

#include "app/version.h"
#include "document/safewrite.h"
#include "document/setjournal.h"
#include "model/page.h"
#include "model/score.h"
#include "platform/processowner.h"
#include "support/earlierpages.h"
#include "support/scorefile.h"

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

// Whether the disk numbered page `k` of the set anew since the set named
// it, as `numbers` says: "kept" (none), "anew" (every file), "anew but
// page K" (every file but page K), "anew but a copy" (every page, but not
// the hidden copy of page 4).
bool renumbered(const QString &numbers, int k, bool copy = false)
{
    if (numbers == QLatin1String("kept"))
        return false;
    if (numbers == QLatin1String("anew but a copy"))
        return !copy;
    return copy || numbers != QStringLiteral("anew but page %1").arg(k);
}

// The stamp of the file at `path` as a journal names it (fileStamp); on a
// disk mounted again (`anew`) with other device and inode numbers, as it
// hands them out anew.
QByteArray numbersOf(const QString &path, bool anew)
{
    QList<QByteArray> stamp = SafeWrite::fileStamp(path).split(':');
    if (stamp.size() < 5)
        qFatal("no file at %s", qPrintable(path));
    if (anew) {
        stamp[0] = QByteArray::number(stamp.at(0).toULongLong(nullptr, 16) + 1, 16);
        stamp[1] = QByteArray::number(stamp.at(1).toULongLong(nullptr, 16) + 0x10000, 16);
    }
    return stamp.join(':');
}

// `stamp` with the change time of `changed` (a stamp too) moved by
// `seconds`: whole seconds, which any file system's clock tells apart.
QByteArray changeTimeFrom(const QByteArray &stamp, const QByteArray &changed, qint64 seconds)
{
    QList<QByteArray> fields = stamp.split(':');
    fields[4] = QByteArray::number(changed.split(':').at(4).toLongLong() + seconds * 1000000000);
    return fields.join(':');
}

// The journal lines of the set's hidden file `name`, holding `bytes`:
// begun, made, and written whole where `whole`.
QByteArray madeLines(const QString &folder, const QString &name, const QByteArray &bytes,
                     bool whole, bool anew = false)
{
    const QByteArray stamp = numbersOf(hiddenFile(folder, name), anew);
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

// The journal of a killed set: what it wrote up to its "commit", and the
// stamp of each page it placed after, by page.
struct KilledSet
{
    QByteArray committed;
    QMap<int, QByteArray> placed;

    QByteArray text(const QByteArray &tail) const
    {
        QByteArray text = committed;
        for (auto it = placed.cbegin(); it != placed.cend(); ++it)
            text += "placed " + QByteArray::number(it.key() - 1) + ' ' + it.value() + '\n';
        return text + tail;
    }
};

// A page set killed after its commit: pages 1 to 3 had taken their places,
// page 2 new and the others over earlier pages copied aside; page 4 is
// still hidden, its earlier page at its name and copied aside. The journal
// names each file by the numbers the disk shows, or by others, as `numbers`
// says (renumbered), as after the disk is mounted again; such a disk shows
// a placed page with a change time earlier than the one the set saw as it
// placed it (the time of the rename), here a second.
KilledSet killedAfterCommit(const QString &folder, const QString &numbers)
{
    QByteArray made;
    QByteArray targets;
    QByteArray copies;
    for (int k = 1; k <= 4; ++k) {
        const QString number = QString::number(k - 1);
        const QByteArray page = "new " + QByteArray::number(k);
        const bool anew = renumbered(numbers, k);
        writeFile(hiddenFile(folder, number), page);
        made += madeLines(folder, number, page, true, anew);
        const bool hadOld = k != 2;
        targets += "replace " + QByteArray(hadOld ? "1 " : "0 ") + number.toUtf8() + ' ' +
                   songPage(k).toUtf8() + ' ' + numbersOf(hiddenFile(folder, number), anew) + ' ' +
                   hashOf(page) + '\n';
        if (!hadOld)
            continue;
        const QByteArray old = "old " + QByteArray::number(k);
        writeFile(QDir(folder).filePath(songPage(k)), old);
        writeFile(hiddenFile(folder, number + QStringLiteral(".old")), old);
        copies += madeLines(folder, number + QStringLiteral(".old"), old, true,
                            renumbered(numbers, k, true));
    }
    KilledSet set;
    set.committed = "velmora file set 2\n" + made + targets + copies + "commit\n";
    for (int k = 1; k <= 3; ++k) {
        const QString page = QDir(folder).filePath(songPage(k));
        if (::rename(QFile::encodeName(hiddenFile(folder, QString::number(k - 1))).constData(),
                     QFile::encodeName(page).constData()) != 0)
            qFatal("cannot put page %d in place", k);
        const bool anew = renumbered(numbers, k);
        const QByteArray stamp = numbersOf(page, anew);
        set.placed.insert(k, anew ? changeTimeFrom(stamp, stamp, 1) : stamp);
    }
    return set;
}

// Records the placing of page `page` of `set` as `placing` says, against
// the change time the page's file in `folder` has now: "a second before"
// it, "in the same tick" (the same time), or "not recorded".
void recordPlacing(KilledSet &set, const QString &folder, int page, const QString &placing)
{
    if (placing == QLatin1String("not recorded")) {
        set.placed.remove(page);
        return;
    }
    const QByteArray now = SafeWrite::fileStamp(QDir(folder).filePath(songPage(page)));
    set.placed[page] = changeTimeFrom(set.placed.value(page), now,
                                      placing == QLatin1String("a second before") ? -1 : 0);
}

const char *const settledText = "An earlier export into %1 ended before its pages were settled.";
const char *const keptBesideText = "\nThe earlier pages that could not be put back are kept "
                                   "beside them:\n";
const char *const newPagesText = "\nThese pages, which the export had made new, were written by "
                                 "another program since, and are left as it wrote them:\n";
const char *const unsureText = "\nThese pages, which the export had made new, can't be told from "
                               "a copy of them made since, and are left as they stand:\n";

// What the settling that puts the set of killedAfterCommit back leaves in
// `folder`, and what it tells: every page as it was before the set, but
// page `page` (none for 0) when `verdict` says it is "another's" (written
// since) or "unsure" (the set's, or a copy of it): it stays as `bytes`,
// the earlier page kept beside it, and the message names it.
QPair<QMap<QString, QByteArray>, QStringList>
afterRollBack(const QString &folder, int page, const QByteArray &bytes, const QString &verdict)
{
    QMap<QString, QByteArray> files{
        {songPage(1), "old 1"}, {songPage(3), "old 3"}, {songPage(4), "old 4"}};
    if (page == 0 || verdict == QLatin1String("set's"))
        return {files, {}};
    files.insert(songPage(page), bytes);
    QString told = QString::fromLatin1(settledText).arg(folder);
    if (page == 2) {
        told += QLatin1String(verdict == QLatin1String("another's") ? newPagesText : unsureText) +
                QStringLiteral("  ") + songPage(2);
    } else {
        files.insert(keptPage(page), "old " + QByteArray::number(page));
        told += QLatin1String(keptBesideText) +
                QStringLiteral("  %1 (the earlier %2)").arg(keptPage(page), songPage(page));
    }
    return {files, {told}};
}

// The text of `journal` up to the end of its first line that begins with
// `start`, and `more` after it.
QByteArray cutAfter(const QByteArray &journal, const QByteArray &start, const QByteArray &more = {})
{
    const qsizetype line = journal.startsWith(start) ? 0 : journal.indexOf('\n' + start) + 1;
    if (line <= 0 && !journal.startsWith(start))
        qFatal("no line %s", start.constData());
    return journal.left(journal.indexOf('\n', line) + 1) + more;
}

// Checks that every file of `folder` but the set's pages is named in
// `messages`, one line each: a file kept is one the user hears of.
bool everyKeptFileNamed(const QString &folder, const QStringList &messages)
{
    const QString told = messages.join(QLatin1Char('\n')) + QLatin1Char('\n');
    for (const QString &name : filesIn(folder).keys()) {
        const bool page = name.startsWith(QLatin1String("song_p")) && name.count(u'.') == 1;
        if (!page && !told.contains(QStringLiteral("\n  ") + name + QLatin1Char(' ')) &&
            !told.contains(QStringLiteral("\n  ") + name + QLatin1Char('\n'))) {
            qWarning("%s kept and not named in: %s", qPrintable(name), qPrintable(told));
            return false;
        }
    }
    return true;
}

} // namespace

class TestPageSetPutBack : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::prompter().reset(); }
    void rollingBackKeepsPagesWrittenSince_data();
    void rollingBackKeepsPagesWrittenSince();
    void pagesOfADiskMountedAgainGoBack_data();
    void pagesOfADiskMountedAgainGoBack();
    void copyOfAPlacedPageIsAnothers_data();
    void copyOfAPlacedPageIsAnothers();
    void cutJournalKeepsEveryEarlierPage_data();
    void cutJournalKeepsEveryEarlierPage();
    void journalCutAtEveryLineEndLosesNothing();
    void messageNamesOnlyFilesThere_data();
    void messageNamesOnlyFilesThere();
    void journalRecordsEachPlacing();
    void stoppedExportNamesWhatItPutBackAndKept_data();
    void stoppedExportNamesWhatItPutBackAndKept();
    void copyNeverWrittenWholeIsNoEarlierPage_data();
    void copyNeverWrittenWholeIsNoEarlierPage();
    void journalCutAtEveryByteKeepsEveryCopyBesideItsPage();
    void fileAtAPagesHiddenNameIsNeverPlaced_data();
    void fileAtAPagesHiddenNameIsNeverPlaced();
    void othersFileAtAHiddenNameStays_data();
    void othersFileAtAHiddenNameStays();
    void exportNamesOthersFileAtAHiddenName_data();
    void exportNamesOthersFileAtAHiddenName();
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
// (a second after the set placed it) with the very bytes of the set's page
// (a sync tool writing it again) is known by its identity and is that
// program's: it stays, the earlier page is kept beside it, and the one
// message names both, or names the new page that stays.
void TestPageSetPutBack::rollingBackKeepsPagesWrittenSince()
{
    QFETCH(int, page);
    QFETCH(QString, how);
    QFETCH(bool, renumbered);
    QTemporaryDir dir;
    KilledSet set = killedAfterCommit(dir.path(), renumbered ? "anew" : "kept");
    const QByteArray setsPage = "new " + QByteArray::number(page);
    writeAgain(dir.filePath(songPage(page)), setsPage, how);
    recordPlacing(set, dir.path(), page, QStringLiteral("a second before"));
    writeJournal(dir.path(), set.text("abort\n"));

    const QStringList messages = SafeWrite::FileSet::recover(dir.path());

    const auto [files, told] = afterRollBack(dir.path(), page, setsPage, "another's");
    QCOMPARE(filesIn(dir.path()), files);
    QCOMPARE(messages, told);
}

void TestPageSetPutBack::pagesOfADiskMountedAgainGoBack_data()
{
    QTest::addColumn<QString>("numbers");
    // A disk mounted again numbers its files in the order they are looked
    // up: one of them may get the numbers the journal gave it.
    QTest::newRow("page 1 with its recorded numbers, the others new ones") << "anew but page 1";
    QTest::newRow("the new page 2 with its recorded numbers, the others new ones")
        << "anew but page 2";
    QTest::newRow("page 3 with its recorded numbers, the others new ones") << "anew but page 3";
    QTest::newRow("the hidden copies with their recorded numbers, every page new ones")
        << "anew but a copy";
}

// Whether a disk numbered a file anew is decided for each file: a page
// whose numbers differ is known by its size, time and bytes, whatever the
// numbers of the set's other files, and every page goes back; no message
// blames another program.
void TestPageSetPutBack::pagesOfADiskMountedAgainGoBack()
{
    QFETCH(QString, numbers);
    QTemporaryDir dir;
    writeJournal(dir.path(), killedAfterCommit(dir.path(), numbers).text("abort\n"));

    const QStringList messages = SafeWrite::FileSet::recover(dir.path());

    const auto [files, told] = afterRollBack(dir.path(), 0, QByteArray(), "set's");
    QCOMPARE(filesIn(dir.path()), files);
    QCOMPARE(messages, told);
}

void TestPageSetPutBack::copyOfAPlacedPageIsAnothers_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("placing");
    QTest::addColumn<QString>("verdict");
    // A copy that keeps the page's times (cp -p) and bytes, renamed over
    // it or written into it; page 1 replaced an earlier page, page 2 was
    // new.
    const QString renamed = QStringLiteral("renamed over, its time kept");
    const QString inPlace = QStringLiteral("in place");
    QTest::newRow("page 1 copied over, a second after its placing") << 1 << renamed << "anew"
                                                                    << "a second before"
                                                                    << "another's";
    QTest::newRow("the new page 2 copied over, a second after its placing")
        << 2 << renamed << "anew"
        << "a second before"
        << "another's";
    QTest::newRow("the new page 2 copied into in place, a second after its placing")
        << 2 << inPlace << "kept"
        << "a second before"
        << "another's";
    QTest::newRow("the new page 2 copied over within its placing's tick") << 2 << renamed << "anew"
                                                                          << "in the same tick"
                                                                          << "unsure";
    QTest::newRow("page 1 copied over, its placing not recorded") << 1 << renamed << "anew"
                                                                  << "not recorded"
                                                                  << "unsure";
    QTest::newRow("the new page 2 copied over, its placing not recorded") << 2 << renamed << "kept"
                                                                          << "not recorded"
                                                                          << "unsure";
}

// A page changed after the set placed it (its change time later than the
// placing its journal records, which no copy sets back) is another
// program's, even with the page's bytes, size and time: the rollback
// leaves it as it stands, the earlier page kept beside it. Where nothing
// tells (the same change time on a file of other numbers, or no placing
// recorded) the page stays too, named, and no program is blamed.
void TestPageSetPutBack::copyOfAPlacedPageIsAnothers()
{
    QFETCH(int, page);
    QFETCH(QString, how);
    QFETCH(QString, numbers);
    QFETCH(QString, placing);
    QFETCH(QString, verdict);
    QTemporaryDir dir;
    KilledSet set = killedAfterCommit(dir.path(), numbers);
    const QByteArray setsPage = "new " + QByteArray::number(page);
    writeAgain(dir.filePath(songPage(page)), setsPage, how);
    recordPlacing(set, dir.path(), page, placing);
    writeJournal(dir.path(), set.text("abort\n"));

    const QStringList messages = SafeWrite::FileSet::recover(dir.path());

    const auto [files, told] = afterRollBack(dir.path(), page, setsPage, verdict);
    QCOMPARE(filesIn(dir.path()), files);
    QCOMPARE(messages, told);
}

void TestPageSetPutBack::cutJournalKeepsEveryEarlierPage_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<QByteArray>("more");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QByteArray>("kept");
    // The set of killedAfterCommit, its journal cut after the first line
    // that begins with `end`, and `more` added; `copy` names the hidden
    // copy another program wrote "mine" into in place, `kept` the bytes
    // that must stay.
    QTest::newRow("cut after the made line of page 1's copy")
        << QByteArray("made 0.old") << QByteArray() << QString() << QByteArray("old 1");
    QTest::newRow("cut inside the holds line of page 1's copy")
        << QByteArray("made 0.old") << QByteArray("holds 0.old 3f7a") << QString()
        << QByteArray("old 1");
    QTest::newRow("the holds line of page 1's copy zeroed, its end kept")
        << QByteArray("made 0.old") << QByteArray("holds 0.old ") + QByteArray(40, '\0') + '\n'
        << QString() << QByteArray("old 1");
    QTest::newRow("cut after the making line of page 3's copy")
        << QByteArray("making 2.old") << QByteArray() << QString() << QByteArray("old 3");
    QTest::newRow("cut before any copy is told of")
        << QByteArray("replace 1 3") << QByteArray() << QString() << QByteArray("old 1");
    QTest::newRow("cut after the made line of page 4's copy, written into in place")
        << QByteArray("made 3.old") << QByteArray() << QStringLiteral("3.old")
        << QByteArray("mine");
}

// A set killed after its commit whose journal then loses its end (cut by
// hand or by a tool that keeps whole lines, or damaged in a line) reads as
// one that never got so far. A copy aside is removed only where the set
// shows it never replaced its page: a journal read whole, and the page
// still holding the bytes the copy was made from. Every other copy stays,
// beside its page or at its hidden name, and the message names it.
void TestPageSetPutBack::cutJournalKeepsEveryEarlierPage()
{
    QFETCH(QByteArray, end);
    QFETCH(QByteArray, more);
    QFETCH(QString, copy);
    QFETCH(QByteArray, kept);
    QTemporaryDir dir;
    const KilledSet set = killedAfterCommit(dir.path(), QStringLiteral("kept"));
    writeJournal(dir.path(), cutAfter(set.text(QByteArray()), end, more));
    if (!copy.isEmpty())
        writeAgain(hiddenFile(dir.path(), copy), "mine", QStringLiteral("in place"));

    const QStringList messages = SafeWrite::FileSet::recover(dir.path());

    const QMap<QString, QByteArray> files = filesIn(dir.path());
    QVERIFY2(files.values().contains(kept), qPrintable(QStringList(files.keys()).join(u' ')));
    QCOMPARE(files.value(songPage(4)), QByteArray("old 4"));
    QCOMPARE(messages.size(), 1);
    QVERIFY(everyKeptFileNamed(dir.path(), messages));
}

// The journal of a set killed after its commit, cut at each of its line
// ends: nothing of the user's is removed or replaced (where the cut keeps
// the commit the whole new set stands, as it was meant to), and every file
// kept is named.
void TestPageSetPutBack::journalCutAtEveryLineEndLosesNothing()
{
    qsizetype lines = 0;
    for (qsizetype kept = 1; kept == 1 || kept <= lines; ++kept) {
        QTemporaryDir dir;
        const QByteArray journal = killedAfterCommit(dir.path(), QStringLiteral("kept")).text("");
        lines = journal.count('\n');
        qsizetype length = 0;
        for (qsizetype line = 0; line < kept; ++line)
            length = journal.indexOf('\n', length) + 1;
        const QByteArray cut = journal.left(length);
        writeJournal(dir.path(), cut);
        const QString at = QStringLiteral("cut after line %1 of %2").arg(kept).arg(lines);

        const QStringList messages = SafeWrite::FileSet::recover(dir.path());

        const QMap<QString, QByteArray> files = filesIn(dir.path());
        if (cut.contains("\ncommit\n")) {
            const QMap<QString, QByteArray> whole{{songPage(1), "new 1"},
                                                  {songPage(2), "new 2"},
                                                  {songPage(3), "new 3"},
                                                  {songPage(4), "new 4"}};
            QVERIFY2(files == whole && messages.isEmpty(), qPrintable(at));
            continue;
        }
        QVERIFY2(files.value(songPage(4)) == "old 4", qPrintable(at));
        for (const char *old : {"old 1", "old 3"})
            QVERIFY2(files.values().contains(QByteArray(old)), qPrintable(at + ": " + old));
        QVERIFY2(messages.size() == 1 && everyKeptFileNamed(dir.path(), messages), qPrintable(at));
    }
}

void TestPageSetPutBack::messageNamesOnlyFilesThere_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("the copy of a page it replaced") << true;
    QTest::newRow("the copy of a page it removed") << false;
}

// An export stopped part way puts back what it replaced; a copy aside that
// is no longer there (a settling elsewhere took it meanwhile) is named in
// no message: a message names only files that are there.
void TestPageSetPutBack::messageNamesOnlyFilesThere()
{
    QFETCH(bool, replace);
    QTemporaryDir dir;
    writeFile(dir.filePath(songPage(1)), "old 1");
    writeFile(dir.filePath(songPage(2)), "old 2");
    QString error;
    {
        SafeWrite::FileSet set;
        if (replace)
            QVERIFY2(set.add(dir.filePath(songPage(1)), "new 1", error), qPrintable(error));
        else
            set.remove(dir.filePath(songPage(1)));
        QVERIFY2(set.add(dir.filePath(songPage(2)), "new 2", error), qPrintable(error));
        SafeWrite::setReplaceFaultHook([&](const QString &path) {
            if (!path.endsWith(songPage(2)))
                return QString();
            for (const QString &name :
                 QDir(dir.path())
                     .entryList({QStringLiteral(".velmora-set-*.old")}, QDir::Files | QDir::Hidden))
                QFile::remove(dir.filePath(name));
            return QStringLiteral("No space left on device");
        });
        QString failedPath;
        const bool committed = set.commit(error, failedPath);
        SafeWrite::setReplaceFaultHook({});
        QVERIFY(!committed);
    }

    QVERIFY2(error.startsWith(QLatin1String("No space left on device")), qPrintable(error));
    QVERIFY2(!error.contains(QLatin1String(".velmora-set")), qPrintable(error));
    QVERIFY2(!error.contains(QLatin1Char('\n')), qPrintable(error));
}

// A set records in its journal each page it placed, as the page stands in
// its place (its change time moved by the rename), before it goes on to
// the next: a settling after a kill there tells by it a copy made since.
void TestPageSetPutBack::journalRecordsEachPlacing()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(songPage(1)), "old 1");
    QString error;
    SafeWrite::FileSet set;
    QVERIFY2(set.add(dir.filePath(songPage(1)), "new 1", error), qPrintable(error));
    QVERIFY2(set.add(dir.filePath(songPage(2)), "new 2", error), qPrintable(error));
    QByteArray journal;
    QByteArray placed;
    SafeWrite::setReplaceFaultHook([&](const QString &path) {
        if (!path.endsWith(songPage(2)))
            return QString();
        const QStringList names =
            QDir(dir.path()).entryList({QStringLiteral(".*.journal")}, QDir::Files | QDir::Hidden);
        QFile file(dir.filePath(names.value(0)));
        journal = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        placed = SafeWrite::fileStamp(dir.filePath(songPage(1)));
        return QString();
    });
    QString failedPath;
    const bool committed = set.commit(error, failedPath);
    SafeWrite::setReplaceFaultHook({});

    QVERIFY2(committed, qPrintable(error));
    QVERIFY2(journal.contains("\ncommit\nplaced 0 " + placed + '\n'), journal.constData());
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
// as no page to have back. Once the page no longer begins with the bytes
// the copy got (written again since, or the journal lost the commit that
// replaced it), nothing tells: the copy is kept beside it, named as maybe
// only the start of the earlier page.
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
    if (since == QLatin1String("page written")) {
        expected.insert(keptPage(2), part);
        QCOMPARE(filesIn(dir.path()), expected);
        QCOMPARE(messages, QStringList{QString::fromLatin1(settledText).arg(dir.path()) +
                                       QLatin1String(keptBesideText) +
                                       QStringLiteral("  %1 (the earlier %2, maybe only its start)")
                                           .arg(keptPage(2), songPage(2))});
        return;
    }
    QCOMPARE(filesIn(dir.path()), expected);
    QCOMPARE(messages, QStringList());
}

// The journal of a set killed after its commit, cut at each of its bytes
// (an empty one is a journal being made, and waited for): where the cut
// leaves less than a whole journal up to the commit, the copies aside may
// be all that is left of the earlier pages, whatever lines the journal
// lost. Every copy is set beside its page under a name the user sees,
// named as maybe the earlier page (nothing tells for sure), and none stays
// at a hidden name; a copy that holds what its page holds now is spare and
// is not set beside it. Nothing of the user's is lost.
void TestPageSetPutBack::journalCutAtEveryByteKeepsEveryCopyBesideItsPage()
{
    qsizetype size = 1;
    for (qsizetype length = 1; length <= size; ++length) {
        QTemporaryDir dir;
        const QByteArray journal = killedAfterCommit(dir.path(), QStringLiteral("kept")).text("");
        size = journal.size();
        const QByteArray cut = journal.left(length);
        writeJournal(dir.path(), cut);
        const QString at = QStringLiteral("cut at byte %1 of %2").arg(length).arg(size);

        const QStringList messages = SafeWrite::FileSet::recover(dir.path());

        const QMap<QString, QByteArray> files = filesIn(dir.path());
        if (cut.contains("\ncommit\n") && cut.endsWith('\n')) {
            for (int k = 1; k <= 4; ++k)
                QVERIFY2(files.value(songPage(k)) == "new " + QByteArray::number(k),
                         qPrintable(at));
            QVERIFY2(messages.isEmpty(), qPrintable(at));
            continue;
        }
        for (const char *old : {"old 1", "old 3", "old 4"})
            QVERIFY2(files.values().contains(QByteArray(old)), qPrintable(at + ": " + old));
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const bool earlier = it.value() == "old 1" || it.value() == "old 3";
            QVERIFY2(!(earlier && it.key().startsWith(QLatin1Char('.'))),
                     qPrintable(at + ": " + it.key() + " left hidden"));
        }
        for (int k = 1; k <= 4; ++k)
            QVERIFY2(!files.contains(keptPage(k)) ||
                         files.value(keptPage(k)) != files.value(songPage(k)),
                     qPrintable(at + ": a spare copy beside " + songPage(k)));
        QVERIFY2(messages.size() == 1 && everyKeptFileNamed(dir.path(), messages),
                 qPrintable(at + ": " + messages.join(QLatin1Char('|'))));
        QVERIFY2(!messages.first().contains(QLatin1String("(the earlier ")) &&
                     messages.first().contains(QLatin1String("(maybe ")),
                 qPrintable(at + ": " + messages.first()));
    }
    QVERIFY(size > 1);
}

void TestPageSetPutBack::fileAtAPagesHiddenNameIsNeverPlaced_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("how");
    for (int page = 1; page <= 3; ++page) {
        for (const char *how : {"renamed over", "in place"})
            QTest::addRow("page %d, another's file %s", page, how)
                << page << QString::fromLatin1(how);
    }
}

// Another program's file put at the hidden name of a page the export
// wrote, after it was written and just before it takes its place, is not
// the page: it is not placed, the earlier page stays (and those replaced
// already go back), and the file stays where it is, named in the one
// message.
void TestPageSetPutBack::fileAtAPagesHiddenNameIsNeverPlaced()
{
    QFETCH(int, page);
    QFETCH(QString, how);
    auto score = TestSupport::threePageScore();
    QVERIFY(score);
    QCOMPARE(score->page->pageCount, 3);
    QTemporaryDir dir;
    QMap<QString, QByteArray> expected;
    for (int k = 1; k <= 3; ++k) {
        const QByteArray old = TestSupport::earlierExportPage("old page " + QByteArray::number(k));
        writeFile(dir.filePath(songPage(k)), old);
        expected.insert(songPage(k), old);
    }
    const QString hidden =
        QStringLiteral(".velmora-set-%1-%2")
            .arg(QString::fromLatin1(
                QCryptographicHash::hash("song", QCryptographicHash::Sha1).toHex().left(16)))
            .arg(page - 1);
    const QString target = dir.filePath(songPage(page));
    SafeWrite::setReplaceFaultHook([&](const QString &path) {
        if (path == target)
            writeAgain(dir.filePath(hidden), "someone's", how);
        return QString();
    });
    const bool written = score->exportSvgFile(dir.filePath(QStringLiteral("song.svg")));
    SafeWrite::setReplaceFaultHook({});

    QVERIFY(!written);
    expected.insert(hidden, "someone's");
    QCOMPARE(filesIn(dir.path()), expected);
    const QStringList warnings = TestSupport::prompter().texts(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(dir.filePath(hidden)), qPrintable(warnings.first()));
}

void TestPageSetPutBack::othersFileAtAHiddenNameStays_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("stops");
    for (const bool copy : {true, false}) {
        for (int page = 1; page <= 8; ++page) {
            for (const bool stops : {false, true})
                QTest::addRow("%s of page %d, the set %s", copy ? "the copy aside" : "the new page",
                              page, stops ? "stops at page 5" : "goes on")
                    << copy << page << stops;
        }
    }
}

// A set over eight earlier pages; as it begins to place them, another
// program renames a file of its own over the copy aside of one earlier
// page, or over one new page at its hidden name. That file is not the
// set's: it is neither removed nor put in a page's place, whether the set
// finishes or stops (at page 5 here, or at the new page it can't place),
// and the one message names it with what its page holds. Every other
// page is new where the set placed it and stayed, and as it was before
// anywhere else; nothing else is left at a hidden name.
void TestPageSetPutBack::othersFileAtAHiddenNameStays()
{
    QFETCH(bool, copy);
    QFETCH(int, page);
    QFETCH(bool, stops);
    QTemporaryDir dir;
    constexpr int pages = 8;
    for (int k = 1; k <= pages; ++k)
        writeFile(dir.filePath(songPage(k)), "old " + QByteArray::number(k));
    const QString hidden = SafeWrite::setStem(dir.path(), QStringLiteral("song")) +
                           QStringLiteral("-%1%2").arg(page - 1).arg(copy ? ".old" : "");
    bool planted = false;
    bool committed = false;
    QString message;
    {
        QString error;
        SafeWrite::FileSet set;
        QVERIFY2(set.begin(dir.path(), QStringLiteral("song"), error), qPrintable(error));
        for (int k = 1; k <= pages; ++k)
            QVERIFY2(set.add(dir.filePath(songPage(k)), "new " + QByteArray::number(k), error),
                     qPrintable(error));
        SafeWrite::setReplaceFaultHook([&](const QString &path) {
            if (path == dir.filePath(songPage(1))) {
                planted = QFileInfo::exists(hidden);
                writeAgain(hidden, "someone's", QStringLiteral("renamed over"));
            }
            return stops && path == dir.filePath(songPage(5)) ? QStringLiteral("Input/output error")
                                                              : QString();
        });
        QString failedPath;
        committed = set.commit(error, failedPath);
        SafeWrite::setReplaceFaultHook({});
        message = committed ? set.finishedNote() : error;
    }

    QVERIFY2(planted, qPrintable(hidden));
    // Where the set stopped, the pages before it went back; a new page
    // another's file took the name of is where it stops, if not before.
    const bool stoppedByIt = !copy && (!stops || page < 5);
    const int stoppedAt = stoppedByIt ? page : stops ? 5 : 0;
    QCOMPARE(committed, stoppedAt == 0);
    QMap<QString, QByteArray> expected{{QFileInfo(hidden).fileName(), "someone's"}};
    for (int k = 1; k <= pages; ++k) {
        const bool isNew = stoppedAt == 0 || (copy && k == page && k < stoppedAt);
        expected.insert(songPage(k), (isNew ? "new " : "old ") + QByteArray::number(k));
    }
    QCOMPARE(filesIn(dir.path()), expected);
    QCOMPARE(message.count(QFileInfo(hidden).fileName()), 1);
    // The page it could not place: its reason names the file, and says the
    // earlier page stays.
    if (stoppedByIt) {
        QVERIFY2(message.contains(hidden), qPrintable(message));
        return;
    }
    QVERIFY2(everyKeptFileNamed(dir.path(), {QStringLiteral("\n") + message}), qPrintable(message));
    const QString holds = expected.value(songPage(page)).startsWith("new")
                              ? QStringLiteral("%1 holds the new page")
                              : QStringLiteral("%1 stays as it was");
    const QString line =
        QStringLiteral("  %1 (where the %2 %3 was %4; %5)")
            .arg(QFileInfo(hidden).fileName(),
                 copy ? QStringLiteral("earlier") : QStringLiteral("new"), songPage(page),
                 copy ? QStringLiteral("kept") : QStringLiteral("written"),
                 holds.arg(songPage(page)));
    QVERIFY2(message.contains(QLatin1Char('\n') + line + QLatin1Char('\n')) ||
                 message.endsWith(QLatin1Char('\n') + line),
             qPrintable(message));
}

void TestPageSetPutBack::exportNamesOthersFileAtAHiddenName_data()
{
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<int>("failsAt"); // the page whose drawing fails; 0: none
    QTest::addColumn<QString>("line");
    QTest::newRow("the copy aside of page 2, the export finishes")
        << "-1.old" << 0
        << "(where the earlier song_p002.svg was kept; song_p002.svg holds the new page)";
    QTest::newRow("the new page 1, the export fails drawing page 3")
        << "-0" << 3 << "(where the new song_p001.svg was written; song_p001.svg stays as it was)";
    QTest::newRow("the new page 3 as it is written, the export fails there")
        << "-2" << 3 << "(where the new song_p003.svg was written; song_p003.svg is not written)";
}

// The user hears of another program's file at a name an SVG export keeps
// its own files under, in the one message the export gives: as it
// finishes, or with the reason it failed; the file stays. Page 3 is new.
void TestPageSetPutBack::exportNamesOthersFileAtAHiddenName()
{
    QFETCH(QString, hidden);
    QFETCH(int, failsAt);
    QFETCH(QString, line);
    auto score = TestSupport::threePageScore();
    QVERIFY(score);
    QTemporaryDir dir;
    for (int k = 1; k <= 2; ++k)
        writeFile(dir.filePath(songPage(k)),
                  TestSupport::earlierExportPage("old page " + QByteArray::number(k)));
    const QString others = SafeWrite::setStem(dir.path(), QStringLiteral("song")) + hidden;
    const auto plant = [&](const QString &path, int at, const QString &reason) {
        if (path != dir.filePath(songPage(at)))
            return QString();
        writeAgain(others, "someone's", QStringLiteral("renamed over"));
        return reason;
    };
    if (failsAt == 0)
        SafeWrite::setReplaceFaultHook([&](const QString &path) { return plant(path, 1, {}); });
    else
        SafeWrite::setFaultHook([&](const QString &path) {
            return plant(path, failsAt, QStringLiteral("No space left on device"));
        });
    const bool written = score->exportSvgFile(dir.filePath(QStringLiteral("song.svg")));
    SafeWrite::setReplaceFaultHook({});
    SafeWrite::setFaultHook({});

    QCOMPARE(written, failsAt == 0);
    QCOMPARE(filesIn(dir.path()).value(QFileInfo(others).fileName()), QByteArray("someone's"));
    QCOMPARE(QFileInfo::exists(dir.filePath(songPage(3))), failsAt == 0);
    const QStringList warnings = TestSupport::prompter().texts(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(everyKeptFileNamed(dir.path(), warnings), qPrintable(warnings.first()));
    QVERIFY2(warnings.first().contains(QStringLiteral("\n  ") + QFileInfo(others).fileName() +
                                       QLatin1Char(' ') + line),
             qPrintable(warnings.first()));
}

VELMORA_TEST_MAIN(TestPageSetPutBack)

} // namespace tst_page_set_put_back
#include "tst_page_set_put_back.moc"
