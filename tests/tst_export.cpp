// SVG and PDF export: file names, page counts, atomic writes and reported
// write failures, checked on the files the export writes.
#include "support/testenvironment.h"

#include "app/version.h"
#include "document/safewrite.h"
#include "document/scorexmlmode.h"
#include "model/page.h"
#include "model/score.h"
#include "platform/filelock.h"
#include "platform/processowner.h"
#include "support/earlierpages.h"
#include "support/failingmodes.h"
#include "support/failingwrites.h"
#include "support/openwatch.h"
#include "support/pdftools.h"
#include "support/pipewaker.h"
#include "support/scorefile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tst_export {

namespace {

const char *const corpusFile = "corpus/lilypond-musicxml-testsuite/01a-Pitches-Pitches.xml";

std::unique_ptr<Score> loadedScore()
{
    auto score = std::make_unique<Score>(QString::fromLatin1(Velmora::programVersion), 1, false);
    if (!TestSupport::loadScoreFile(*score, TestSupport::fixturePath(corpusFile)))
        return nullptr;
    return score;
}

QString songPage(int k)
{
    return QStringLiteral("song_p%1.svg").arg(k, 3, 10, QLatin1Char('0'));
}

// Every file of `dir` by name, with its bytes.
QMap<QString, QByteArray> filesIn(const QString &dir)
{
    QMap<QString, QByteArray> files;
    const QDir folder(dir);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

// A limit on the size of the files this process writes, for as long as it
// lives; the signal ignored lets a write fail with EFBIG instead.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit limit{bytes, m_before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
};

// Makes the modes of files bind this thread while it lives, as they bind
// a user who may not read or write a file, even where the tests run as
// root (whose rights to pass over them are set aside). An ordinary user has
// none to set aside.
class ModesBind
{
public:
    ModesBind()
    {
        if (::syscall(SYS_capget, &m_header, m_data) != 0)
            return;
        m_overrode = m_data[0].effective & overrideBits;
        m_data[0].effective &= ~overrideBits;
        ::syscall(SYS_capset, &m_header, m_data);
    }
    ~ModesBind()
    {
        if (!m_overrode)
            return;
        m_data[0].effective |= m_overrode;
        ::syscall(SYS_capset, &m_header, m_data);
    }
    ModesBind(const ModesBind &) = delete;
    ModesBind &operator=(const ModesBind &) = delete;

private:
    static constexpr quint32 overrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_data[_LINUX_CAPABILITY_U32S_3] = {};
    quint32 m_overrode = 0;
};

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::prompter().reset(); }
    void svgBaseName_data();
    void svgBaseName();
    void pdfHasOnePagePerSheet_data();
    void pdfHasOnePagePerSheet();
    void svgWritesOneFilePerSheet_data();
    void svgWritesOneFilePerSheet();
    void unwritableTargetIsReported();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void svgPagesAreReplacedTogether();
    void svgNeedsAFileName();
    void svgPageSetIsCheckedWhole_data();
    void svgPageSetIsCheckedWhole();
    void readOnlyFilesAreRefused();
    void deviceOrPipeAtTheNameIsNeverReplaced();
    void shortWriteGivesTheSystemsReason();
    void setRefusesTargetsChangedSinceLooked_data();
    void setRefusesTargetsChangedSinceLooked();
    void settlingKeepsWhatTookAPagesPlace_data();
    void settlingKeepsWhatTookAPagesPlace();
    void truncatedJournalLosesNoPage();
    void journalNamesOnlyItsOwnFolder_data();
    void journalNamesOnlyItsOwnFolder();
    void waitCountsOnlyTheJournalsGrowth_data();
    void waitCountsOnlyTheJournalsGrowth();
    void exportWithoutFileLocks_data();
    void exportWithoutFileLocks();
    void journalIsJudgedByItsOwner_data();
    void journalIsJudgedByItsOwner();
    void fileAtAJournalsNameIsTakenOnlyAsWritten_data();
    void fileAtAJournalsNameIsTakenOnlyAsWritten();
    void fileAtAClaimsNameIsTakenOnlyAsWritten_data();
    void fileAtAClaimsNameIsTakenOnlyAsWritten();
    void deviceNamedLikeAPageIsNeverOpened_data();
    void deviceNamedLikeAPageIsNeverOpened();
    void filesAtHiddenNamesAreKept_data();
    void filesAtHiddenNamesAreKept();
    void everyWayToSetAModeFailsWithoutModes_data();
    void everyWayToSetAModeFailsWithoutModes();
    void oldPagesNeedOnlyTheirBytes();
    void newPagesFollowTheUmask_data();
    void newPagesFollowTheUmask();
    void copyingAsideGivesTheSystemsReason();
    void filesOfADiskMountedAgainAreKnownByTheirBytes();
};

void TestExport::svgBaseName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::newRow("page suffix") << "/out/song_p3.svg"
                                 << "song";
    QTest::newRow("roll suffix") << "/out/song_roll.svg"
                                 << "song";
    QTest::newRow("_p inside the name stays") << "/out/my_piano.svg"
                                              << "my_piano";
    QTest::newRow("bare _p") << "/out/song_p.svg"
                             << "song";
    QTest::newRow("a dot inside the name stays") << "/out/a.b_p2.svg"
                                                 << "a.b";
    QTest::newRow("a space after a dot stays") << "/out/Op. 5.svg"
                                               << "Op. 5";
    QTest::newRow("no extension") << "/out/plain"
                                  << "plain";
}

void TestExport::svgBaseName()
{
    QFETCH(QString, path);
    QFETCH(QString, base);
    QCOMPARE(Score::svgExportBaseName(path), base);
}

void TestExport::pdfHasOnePagePerSheet_data()
{
    QTest::addColumn<int>("paperSize");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("spreads");
    QTest::newRow("A4 portrait, vertical") << int(PaperA4) << false << false;
    QTest::newRow("B5 portrait, horizontal") << int(PaperB5) << true << false;
    QTest::newRow("JIS B4 double sheet") << int(PaperJisB4DoubleJisB5) << false << true;
    QTest::newRow("A3 double sheet, horizontal") << int(PaperA3DoubleA4) << true << true;
}

void TestExport::pdfHasOnePagePerSheet()
{
    QFETCH(int, paperSize);
    QFETCH(bool, horizontal);
    QFETCH(bool, spreads);
    auto score = loadedScore();
    QVERIFY(score);
    score->page->paperSize = paperSize;
    score->page->horizontal = horizontal;
    score->page->setPaperSize();
    score->selectedMeasures = {0};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QVERIFY(score->exportPdfFile(path));
    const int pages = score->page->pageCount;
    QVERIFY(pages >= 1);
    QCOMPARE(TestSupport::pdfPageCount(path), spreads ? (pages + 1) / 2 : pages);
    // The screen state is back and the selection is gone.
    QVERIFY(score->page->screenDecorations);
    QVERIFY(!score->cleanOutput);
    QVERIFY(score->selectedMeasures.isEmpty());
    QVERIFY(TestSupport::prompter().prompts.isEmpty());
}

void TestExport::svgWritesOneFilePerSheet_data()
{
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<bool>("roll");
    QTest::newRow("pages") << "song_p3.svg" << false;
    QTest::newRow("roll") << "song_roll.svg" << true;
}

void TestExport::svgWritesOneFilePerSheet()
{
    QFETCH(QString, typedName);
    QFETCH(bool, roll);
    auto score = loadedScore();
    QVERIFY(score);
    score->page->paperSize = PaperA4;
    score->page->horizontal = true;
    score->page->roll = roll;
    score->page->setPaperSize();
    QTemporaryDir dir;
    QVERIFY(score->exportSvgFile(dir.filePath(typedName)));
    QStringList expected;
    if (roll) {
        expected << QStringLiteral("song_roll.svg");
    } else {
        for (int k = 1; k <= score->page->pageCount; ++k)
            expected << QStringLiteral("song_p%1.svg").arg(k, 3, 10, QLatin1Char('0'));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    for (const QString &name : expected) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        QDomDocument document;
        QVERIFY2(document.setContent(svg), qPrintable(name));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("svg"));
        // Glyphs are exported as vector paths, not as embedded bitmaps.
        QVERIFY2(svg.contains("<path"), qPrintable(name));
        QVERIFY2(!svg.contains("<image"), qPrintable(name));
    }
}

void TestExport::unwritableTargetIsReported()
{
    auto score = loadedScore();
    QVERIFY(score);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    const QString pdf = missing + QStringLiteral("/out.pdf");
    QVERIFY(!score->exportPdfFile(pdf));
    QVERIFY(!score->exportSvgFile(missing + QStringLiteral("/out.svg")));
    const QStringList warnings = TestSupport::prompter().texts(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), 2);
    QVERIFY2(warnings.at(0).startsWith(QStringLiteral("Can't write file (%1)!:\n").arg(pdf)),
             qPrintable(warnings.at(0)));
    QVERIFY2(warnings.at(1).startsWith(
                 QStringLiteral("Can't write file (%1)!:\n").arg(missing + "/out_p001.svg")),
             qPrintable(warnings.at(1)));
    // The export state is left even after a failure.
    QVERIFY(score->page->screenDecorations);
    QVERIFY(!score->cleanOutput);
}

void TestExport::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("written");
    QTest::newRow("pdf") << "out.pdf"
                         << "out.pdf";
    QTest::newRow("svg") << "out.svg"
                         << "out_p001.svg";
}

// The disk fills up while the file is written: the export says so with the
// system's reason and the file of an earlier export stays whole.
void TestExport::failedWriteKeepsOldFile()
{
    QFETCH(QString, typedName);
    QFETCH(QString, written);
    auto score = loadedScore();
    QVERIFY(score);
    QTemporaryDir dir;
    const QString path = dir.filePath(written);
    const QByteArray old("old export\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const bool pdf = typedName.endsWith(QLatin1String(".pdf"));
    {
        TestSupport::FailingWrites failing(QStringLiteral("No space left on device"));
        const QString typed = dir.filePath(typedName);
        QVERIFY(pdf ? !score->exportPdfFile(typed) : !score->exportSvgFile(typed));
        QCOMPARE(failing.paths, QStringList{path});
    }
    QCOMPARE(
        TestSupport::prompter().texts(),
        QStringList{QStringLiteral("Can't write file (%1)!:\nNo space left on device.").arg(path)});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
    QVERIFY(score->page->screenDecorations);
    QVERIFY(!score->cleanOutput);
}

// A page that fails leaves every page of the earlier export as it was; an
// export that succeeds replaces them all and removes the earlier export's
// pages beyond its own, and nothing else.
void TestExport::svgPagesAreReplacedTogether()
{
    auto score = std::make_unique<Score>(QString::fromLatin1(Velmora::programVersion), 1, false);
    QVERIFY(TestSupport::loadScoreFile(
        *score, TestSupport::fixturePath(QStringLiteral("corpus/japanese/Echigo_Jishi.xml"))));
    score->page->paperSize = PaperB5;
    score->page->setPaperSize();
    QVERIFY(score->beginExportState());
    const int pages = score->page->pageCount;
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    score->endExportState();

    QTemporaryDir dir;
    const QByteArray old = TestSupport::earlierExportPage("old export");
    const auto page = [](int k) {
        return QStringLiteral("song_p%1.svg").arg(k, 3, 10, QLatin1Char('0'));
    };
    QStringList others = {QStringLiteral("song_p001_notes.svg"), QStringLiteral("songs_p009.svg"),
                          QStringLiteral("song_roll.svg")};
    for (int k = 1; k <= pages + 2; ++k)
        others.append(page(k));
    for (const QString &name : std::as_const(others)) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const QString typed = dir.filePath(QStringLiteral("song.svg"));
    {
        TestSupport::FailingWrites failing(QStringLiteral("No space left on device"), page(3));
        QVERIFY(!score->exportSvgFile(typed));
    }
    QCOMPARE(TestSupport::prompter().texts(),
             QStringList{QStringLiteral("Can't write file (%1)!:\nNo space left on device.")
                             .arg(dir.filePath(page(3)))});
    QStringList all = others;
    all.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), all);
    for (const QString &name : std::as_const(all)) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }

    QVERIFY(score->exportSvgFile(typed));
    QStringList expected = {QStringLiteral("song_p001_notes.svg"), QStringLiteral("songs_p009.svg"),
                            QStringLiteral("song_roll.svg")};
    for (int k = 1; k <= pages; ++k)
        expected.append(page(k));
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    QFile first(dir.filePath(page(1)));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QVERIFY(first.readAll().contains("<svg"));
    QVERIFY(first.permissions() & QFileDevice::ReadOther);
}

void TestExport::svgNeedsAFileName()
{
    auto score = loadedScore();
    QVERIFY(score);
    QTemporaryDir dir;
    QVERIFY(!score->exportSvgFile(dir.path() + QLatin1Char('/')));
    const QStringList warnings = TestSupport::prompter().texts(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QLatin1String("needs a file name")),
             qPrintable(warnings.first()));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestExport::svgPageSetIsCheckedWhole_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only page 2") << "read-only"
                                      << "Existing file %1 is not writable";
    QTest::newRow("folder named like page 3") << "folder"
                                              << "Filename refers to a directory";
    // The folder comes while the pages are written: the set is looked at
    // again before any page is replaced.
    QTest::newRow("folder made while the pages are written") << "late folder"
                                                             << "Filename refers to a directory";
    // A rename would replace the link, not the file it names.
    QTest::newRow("link named like page 3")
        << "link"
        << "the page is a symbolic link, which an export never replaces";
    QTest::newRow("link made while the pages are written") << "late link"
                                                           << "Filename refers to a symbolic link";
    // A pipe is never opened: the export would wait for a writer for ever.
    const char *const pipeReason =
        "Filename refers to a pipe, a socket or a device, which an export leaves as it is";
    QTest::newRow("pipe named like page 3") << "pipe" << pipeReason;
    QTest::newRow("pipe made while the pages are written") << "late pipe" << pipeReason;
    // Pages 1 and 2 are replaced already when page 3 fails: they are put
    // back.
    QTest::newRow("page 3 fails to take its place") << "late failure"
                                                    << "No space left on device";
    // Page 1 is new when page 3 fails, and a folder takes its place before
    // it can go back: the old page 1 is kept beside it, and named.
    QTest::newRow("page 1 turns into a folder before it goes back")
        << "folder at put back"
        << "No space left on device\nThe earlier pages that could not be put back are kept "
           "beside them:\n  song_p001.old.svg (the earlier song_p001.svg)";
}

// A page that may not or cannot be replaced refuses the export with one
// message naming it, and leaves every page of the earlier export as it was.
void TestExport::svgPageSetIsCheckedWhole()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    auto score = TestSupport::threePageScore();
    QVERIFY(score);
    QTemporaryDir dir;
    for (int k = 1; k <= score->page->pageCount; ++k) {
        QFile file(dir.filePath(songPage(k)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old page " + QByteArray::number(k));
    }
    const int failing = fault == QLatin1String("read-only") ? 2 : 3;
    const QString first = dir.filePath(songPage(1));
    const QString failingPath = dir.filePath(songPage(failing));
    if (fault == QLatin1String("read-only")) {
        QVERIFY(QFile::setPermissions(failingPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                       QFileDevice::ReadOther));
    } else if (fault == QLatin1String("folder")) {
        QVERIFY(QFile::remove(failingPath));
        QVERIFY(QDir().mkdir(failingPath));
    }
    const QString linked = dir.filePath(QStringLiteral("linked.txt"));
    if (fault.endsWith(QLatin1String("link"))) {
        QFile file(linked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a file of the user's");
    }
    if (fault == QLatin1String("link")) {
        QVERIFY(QFile::remove(failingPath));
        QVERIFY(QFile::link(linked, failingPath));
    }
    const QByteArray failingName = QFile::encodeName(failingPath);
    if (fault == QLatin1String("pipe")) {
        QVERIFY(QFile::remove(failingPath));
        QCOMPARE(::mkfifo(failingName.constData(), 0644), 0);
    }
    std::optional<TestSupport::PipeWaker> waker;
    if (fault.endsWith(QLatin1String("pipe")))
        waker.emplace(failingPath);
    // Readable to all, as a page written under the usual umask is.
    const QFileDevice::Permissions everyoneReads = QFileDevice::ReadOwner |
                                                   QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(first, everyoneReads));
    QMap<QString, QByteArray> before = filesIn(dir.path());
    TestSupport::prompter().reset();
    if (fault.startsWith(QLatin1String("late ")) && fault != QLatin1String("late failure")) {
        SafeWrite::setFaultHook([&](const QString &path) {
            if (path == failingPath) {
                QFile::remove(failingPath);
                if (fault == QLatin1String("late folder"))
                    QDir().mkdir(failingPath);
                else if (fault == QLatin1String("late pipe"))
                    ::mkfifo(failingName.constData(), 0644);
                else
                    QFile::link(linked, failingPath);
            }
            return QString();
        });
    }
    // Page 1 is new on disk when page 3 fails.
    bool firstReplaced = false;
    const bool failsLate =
        fault == QLatin1String("late failure") || fault == QLatin1String("folder at put back");
    if (failsLate) {
        SafeWrite::setReplaceFaultHook([&](const QString &path) {
            if (path != failingPath)
                return QString();
            QFile page(first);
            firstReplaced = page.open(QIODevice::ReadOnly) && page.readAll().contains("<svg");
            if (fault == QLatin1String("folder at put back")) {
                QFile::remove(first);
                QDir().mkdir(first);
            }
            return QStringLiteral("No space left on device");
        });
    }
    const bool written = score->exportSvgFile(dir.filePath(QStringLiteral("song.svg")));
    SafeWrite::setFaultHook({});
    SafeWrite::setReplaceFaultHook({});
    QCOMPARE(firstReplaced, failsLate);
    QVERIFY(!waker || !waker->woke());
    QVERIFY(!written);
    const QStringList warnings = TestSupport::prompter().texts();
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(
        warnings.first(),
        QStringLiteral("Can't write file (%1)!:\n%2.").arg(failingPath, reason.arg(failingPath)));
    // The test's hook made page 3 a folder or a link.
    if (fault == QLatin1String("late folder") || fault == QLatin1String("late pipe"))
        before.remove(songPage(3));
    if (waker) {
        struct stat status;
        QVERIFY(::lstat(failingName.constData(), &status) == 0 && S_ISFIFO(status.st_mode));
    }
    if (fault == QLatin1String("late link"))
        before.insert(songPage(3), before.value(QStringLiteral("linked.txt")));
    if (fault == QLatin1String("folder at put back")) {
        QVERIFY(QFileInfo(first).isDir());
        before.insert(QStringLiteral("song_p001.old.svg"), before.take(songPage(1)));
    }
    if (fault.endsWith(QLatin1String("link")))
        QVERIFY(QFileInfo(failingPath).isSymLink());
    const QMap<QString, QByteArray> after = filesIn(dir.path());
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.begin(); it != before.end(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + " changed"));
    // A page put back keeps who may read it.
    if (fault == QLatin1String("late failure")) {
        const QFileDevice::Permissions modeBits =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(first) & modeBits, everyoneReads);
    }
}

// A read-only file is refused by every export and by saving, with the
// same words, however mighty the user.
void TestExport::readOnlyFilesAreRefused()
{
    auto score = loadedScore();
    QVERIFY(score);
    QTemporaryDir dir;
    const QStringList names{"out.pdf", "out_p001.svg", "out.tnsx", "out.musicxml"};
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
    }
    QVERIFY(!score->exportPdfFile(dir.filePath(names.at(0))));
    QVERIFY(!score->exportSvgFile(dir.filePath(QStringLiteral("out.svg"))));
    QVERIFY(!score->saveFileAs(dir.filePath(names.at(2))));
    QVERIFY(!score->exportMusicXMLFile(dir.filePath(names.at(3)), ScoreXmlMode::PlainMusicXml));
    const QStringList warnings = TestSupport::prompter().texts(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const QString path = dir.filePath(names.at(i));
        QCOMPARE(
            warnings.at(i),
            QStringLiteral("Can't write file (%1)!:\nExisting file %1 is not writable.").arg(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept\n"));
    }
}

// A device or a pipe at the name the user gave (the null device, for the
// administrator) is never renamed over: the export and the save are
// refused and the node stays.
void TestExport::deviceOrPipeAtTheNameIsNeverReplaced()
{
    auto score = loadedScore();
    QVERIFY(score);
    QTemporaryDir dir;
    const QStringList names{"out.pdf", "out.tnsx", "out.musicxml"};
    for (const QString &name : names) {
        bool device = false;
        QVERIFY(TestSupport::makeDeviceOrPipe(dir.filePath(name), device));
    }
    QVERIFY(!score->exportPdfFile(dir.filePath(names.at(0))));
    QVERIFY(!score->saveFileAs(dir.filePath(names.at(1))));
    QVERIFY(!score->exportMusicXMLFile(dir.filePath(names.at(2)), ScoreXmlMode::PlainMusicXml));
    const QStringList warnings = TestSupport::prompter().texts(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const QString path = dir.filePath(names.at(i));
        QCOMPARE(warnings.at(i), QStringLiteral("Can't write file (%1)!:\nFilename refers to a "
                                                "pipe, a socket or a device, which is never "
                                                "replaced.")
                                     .arg(path));
        QVERIFY2(TestSupport::deviceOrPipeAt(path), qPrintable(path));
    }
}

// A page that reaches the disk only in part fails with the system's reason.
void TestExport::shortWriteGivesTheSystemsReason()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page_p001.svg"));
    QString error;
    {
        const FileSizeLimit limit(4096);
        SafeWrite::FileSet pages;
        QVERIFY(!pages.add(path, QByteArray(10000, 'x'), error));
    }
    QCOMPARE(error, QStringLiteral("File too large"));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestExport::setRefusesTargetsChangedSinceLooked_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("changed");
    QTest::newRow("nothing") << ""
                             << "";
    QTest::newRow("a page rewritten in place, same size") << "in place"
                                                          << "song_p001.svg";
    QTest::newRow("a page written anew") << "anew"
                                         << "song_p001.svg";
    QTest::newRow("a file made where none was") << "anew"
                                                << "song_p002.svg";
    QTest::newRow("a file to remove rewritten") << "in place"
                                                << "song_p003.svg";
}

// A set told what its caller found at each target replaces nothing where
// a target changed since (another program wrote it while the pages were
// drawn): commit() fails with changedOnDisk(), naming that target, and
// every file keeps what it held, the other program's bytes too, with
// nothing hidden left.
void TestExport::setRefusesTargetsChangedSinceLooked()
{
    QFETCH(QString, change);
    QFETCH(QString, changed);
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const QByteArray &bytes, bool anew) {
        if (anew)
            QFile::remove(dir.filePath(name));
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadWrite | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    };
    QVERIFY(write(songPage(1), "old 1", false));
    QVERIFY(write(songPage(3), "old 3", false));
    auto pages = std::make_unique<SafeWrite::FileSet>();
    QString error;
    for (int k = 1; k <= 3; ++k)
        pages->expect(dir.filePath(songPage(k)), SafeWrite::fileLook(dir.filePath(songPage(k))));
    QVERIFY(pages->add(dir.filePath(songPage(1)), "new 1", error));
    QVERIFY(pages->add(dir.filePath(songPage(2)), "new 2", error));
    pages->remove(dir.filePath(songPage(3)));
    if (!change.isEmpty())
        QVERIFY(write(changed, "mine!", change == QLatin1String("anew")));
    QMap<QString, QByteArray> before = filesIn(dir.path());
    for (auto it = before.begin(); it != before.end();) {
        if (it.key().startsWith(QLatin1Char('.')))
            it = before.erase(it);
        else
            ++it;
    }

    QString failedPath;
    const bool committed = pages->commit(error, failedPath);
    QCOMPARE(committed, change.isEmpty());
    QCOMPARE(pages->changedOnDisk(), !change.isEmpty());
    pages.reset();
    if (committed) {
        QCOMPARE(filesIn(dir.path()).keys(), (QStringList{songPage(1), songPage(2)}));
        return;
    }
    QCOMPARE(failedPath, dir.filePath(changed));
    QCOMPARE(filesIn(dir.path()), before);
    QCOMPARE(before.value(changed), QByteArray("mine!"));
}

namespace {

// The files of a page set killed before its second page took its place:
// page 1 replaced (its old page in a backup), page 2 still hidden, page 3
// still there to be removed, a file of the user's beside them, and the
// journal's text, which ends in "commit" (the caller adds what follows).
// Nothing is written as the journal yet.
QByteArray killedSetIn(const QString &folder)
{
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
    };
    const auto identity = [&](const QString &name) {
        return SafeWrite::fileStamp(QDir(folder).filePath(name));
    };
    const auto hash = [](const QByteArray &bytes) {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    };
    write(QStringLiteral("mine.txt"), "the user's");
    write(QStringLiteral("song_p001.svg"), "new 1");
    write(QStringLiteral(".velmora-set-t-0.old"), "old 1");
    write(QStringLiteral("song_p002.svg"), "old 2");
    write(QStringLiteral(".velmora-set-t-1"), "new 2");
    write(QStringLiteral(".velmora-set-t-1.old"), "old 2");
    write(QStringLiteral("song_p003.svg"), "old 3");
    write(QStringLiteral(".velmora-set-t-2.old"), "old 3");
    return "velmora file set 2\nreplace 1 0 song_p001.svg " + identity("song_p001.svg") + ' ' +
           hash("new 1") + "\nreplace 1 1 song_p002.svg " + identity(".velmora-set-t-1") + ' ' +
           hash("new 2") + "\nremove 1 2 song_p003.svg\ncommit\n";
}

void writeJournal(const QString &folder, const QByteArray &text)
{
    QFile file(QDir(folder).filePath(QStringLiteral(".velmora-set-t.journal")));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write the journal");
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

} // namespace

void TestExport::settlingKeepsWhatTookAPagesPlace_data()
{
    QTest::addColumn<bool>("aborted");
    QTest::addColumn<QString>("change");
    for (const bool aborted : {false, true}) {
        for (const char *change :
             {"nothing", "rewritten in place", "written anew", "folder", "link", "pipe"}) {
            QTest::addRow("%s, %s", aborted ? "putting back" : "replacing", change)
                << aborted << QString::fromLatin1(change);
        }
    }
}

// A set killed while it replaced its pages (the journal ends in "commit")
// is finished by the next look at its folder, one killed while it put them
// back ("abort") is rolled back; a page that something else took the place
// of since the kill (another program's file, written in place or anew, a
// folder, a link, a pipe that is never opened) is kept as it is. An old
// page that can't go back is kept beside its name, and one message says
// where; nothing hidden is left.
void TestExport::settlingKeepsWhatTookAPagesPlace()
{
    QFETCH(bool, aborted);
    QFETCH(QString, change);
    QTemporaryDir dir;
    std::vector<std::unique_ptr<TestSupport::PipeWaker>> wakers;
    writeJournal(dir.path(), killedSetIn(dir.path()) + (aborted ? "abort\n" : ""));
    const QStringList pages{songPage(1), songPage(2), songPage(3)};
    for (const QString &name : pages) {
        const QString path = dir.filePath(name);
        if (change == QLatin1String("rewritten in place")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
            file.write("mine");
            continue;
        }
        if (change == QLatin1String("nothing"))
            continue;
        QVERIFY(QFile::remove(path));
        if (change == QLatin1String("written anew")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine");
        } else if (change == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (change == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
            wakers.push_back(std::make_unique<TestSupport::PipeWaker>(path));
        } else {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("mine.txt")), path));
        }
    }

    const QStringList messages = SafeWrite::FileSet::recover(dir.path());

    for (const auto &waker : wakers)
        QVERIFY(!waker->woke());
    QStringList expected{QStringLiteral("mine.txt")};
    if (change == QLatin1String("nothing")) {
        expected += aborted ? pages : pages.mid(0, 2);
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        QCOMPARE(messages, QStringList());
        const char *const settled[] = {"old 1", "old 2", "old 3", "new 1", "new 2"};
        for (int k = 0; k < (aborted ? 3 : 2); ++k)
            QCOMPARE(bytesOf(dir.filePath(pages.at(k))), QByteArray(settled[aborted ? k : k + 3]));
        return;
    }
    for (const QString &name : pages) {
        const QFileInfo page(dir.filePath(name));
        struct stat status;
        if (change == QLatin1String("folder"))
            QVERIFY2(page.isDir(), qPrintable(name));
        else if (change == QLatin1String("pipe"))
            QVERIFY2(::lstat(QFile::encodeName(page.filePath()).constData(), &status) == 0 &&
                         S_ISFIFO(status.st_mode),
                     qPrintable(name));
        else if (change == QLatin1String("link"))
            QVERIFY2(page.isSymLink(), qPrintable(name));
        else
            QCOMPARE(bytesOf(page.filePath()), QByteArray("mine"));
    }
    QCOMPARE(bytesOf(dir.filePath(QStringLiteral("mine.txt"))), QByteArray("the user's"));
    // Replacing, the old pages were meant to go; putting back, old pages 1
    // and 3 have no name to go back to, and old page 2, which the set never
    // replaced, is no longer at its name either: its copy is all there is.
    const QStringList kept = QDir(dir.path())
                                 .entryList({QStringLiteral("*.old.svg"), QStringLiteral(".*")},
                                            QDir::Files | QDir::Hidden, QDir::Name);
    if (!aborted) {
        QCOMPARE(kept, QStringList());
        QCOMPARE(messages, QStringList());
        return;
    }
    QCOMPARE(kept, (QStringList{"song_p001.old.svg", "song_p002.old.svg", "song_p003.old.svg"}));
    QCOMPARE(bytesOf(dir.filePath(kept.at(0))), QByteArray("old 1"));
    QCOMPARE(bytesOf(dir.filePath(kept.at(1))), QByteArray("old 2"));
    QCOMPARE(bytesOf(dir.filePath(kept.at(2))), QByteArray("old 3"));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QLatin1String("song_p001.old.svg (the earlier "
                                                     "song_p001.svg)")) &&
                 messages.first().contains(QLatin1String("song_p002.old.svg")) &&
                 messages.first().contains(QLatin1String("song_p003.old.svg")),
             qPrintable(messages.first()));
}

// A journal cut short at any byte (the disk, or a hand) settles what it
// still tells for sure and nothing more: every old page is still at its
// name or kept beside it, unless the whole new set stands; one message
// names what was kept; nothing hidden is left and no file of the user's
// changes.
void TestExport::truncatedJournalLosesNoPage()
{
    QByteArray journal;
    {
        QTemporaryDir probe;
        journal = killedSetIn(probe.path());
    }
    for (qsizetype length = 0; length <= journal.size(); ++length) {
        QTemporaryDir dir;
        // The same identities as the probe's, but for the inode: the
        // journal is read again from this folder's files.
        const QByteArray full = killedSetIn(dir.path());
        const QMap<QString, QByteArray> hiddenBefore = filesIn(dir.path());
        writeJournal(dir.path(), full.left(length));
        const QStringList messages = SafeWrite::FileSet::recover(dir.path());
        const QString at = QStringLiteral("cut at byte %1 of %2").arg(length).arg(full.size());

        const QMap<QString, QByteArray> files = filesIn(dir.path());
        QCOMPARE(files.value(QStringLiteral("mine.txt")), QByteArray("the user's"));
        // Where the journal ends before it names a single file of the set
        // (as a set's does that ended before it made one), the files at
        // its hidden names may be anyone's: they stay as they are.
        const bool namesNone = !full.left(length).contains("\nreplace ");
        for (const QString &name : files.keys()) {
            if (namesNone && name.startsWith(QLatin1Char('.'))) {
                QCOMPARE(files.value(name), hiddenBefore.value(name));
                continue;
            }
            QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(at + ": " + name));
        }
        const QByteArray first = files.value(songPage(1));
        const QByteArray second = files.value(songPage(2));
        QVERIFY2(first == "new 1" || first == "old 1", qPrintable(at));
        QVERIFY2(second == "new 2" || second == "old 2", qPrintable(at));
        const bool wholeNew = first == "new 1" && second == "new 2" && !files.contains(songPage(3));
        if (!wholeNew) {
            const QList<QByteArray> held = files.values();
            for (const char *old : {"old 1", "old 2", "old 3"})
                QVERIFY2(held.contains(QByteArray(old)), qPrintable(at + ": " + old + " lost"));
        }
        if (length == full.size())
            QVERIFY2(wholeNew, qPrintable(at));
        // A damaged journal is told of even where nothing was kept.
        const int hidden =
            int(std::count_if(files.keyBegin(), files.keyEnd(), [](const QString &name) {
                return name.startsWith(QLatin1Char('.'));
            }));
        const int kept = int(files.size()) - hidden - 1 - int(files.contains(songPage(1))) -
                         int(files.contains(songPage(2))) - int(files.contains(songPage(3)));
        QVERIFY2(messages.size() == (kept > 0 ? 1 : messages.size()) && messages.size() <= 1,
                 qPrintable(at + ": " + messages.join(QLatin1Char('|'))));
        if (length == full.size())
            QCOMPARE(messages, QStringList());
    }
}

void TestExport::journalNamesOnlyItsOwnFolder_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("absolute");
    QTest::addRow("a page named ../x") << true << false;
    QTest::addRow("a page named by an absolute path") << true << true;
    QTest::addRow("a removal of ../x") << false << false;
    QTest::addRow("a removal by an absolute path") << false << true;
}

// A journal that names a file outside its folder is damaged: the file is
// neither replaced nor removed, whatever the rest of the journal says.
void TestExport::journalNamesOnlyItsOwnFolder()
{
    QFETCH(bool, replace);
    QFETCH(bool, absolute);
    QTemporaryDir outer;
    const QString folder = outer.filePath(QStringLiteral("set"));
    QVERIFY(QDir().mkdir(folder));
    const QString outside = outer.filePath(QStringLiteral("x"));
    for (const QString &path : {outside, folder + QStringLiteral("/.velmora-set-t-0.old")}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's");
    }
    const QString staged = folder + QStringLiteral("/.velmora-set-t-0");
    {
        QFile file(staged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("new");
    }
    const QByteArray name =
        QFile::encodeName(absolute ? outside : QStringLiteral("../x")).toPercentEncoding();
    writeJournal(
        folder, "velmora file set 2\n" +
                    (replace ? "replace 1 0 " + name + ' ' + SafeWrite::fileStamp(staged) + ' ' +
                                   QCryptographicHash::hash("new", QCryptographicHash::Sha1).toHex()
                             : "remove 1 0 " + name) +
                    "\ncommit\n");

    const QStringList messages = SafeWrite::FileSet::recover(folder);

    QCOMPARE(bytesOf(outside), QByteArray("the user's"));
    QCOMPARE(messages.size(), 1);
    for (const QString &left : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(!left.startsWith(QLatin1Char('.')), qPrintable(left));
}

void TestExport::waitCountsOnlyTheJournalsGrowth_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("looks");
    // A sync or backup tool touches a journal; its set does not go on.
    QTest::newRow("its times touched") << "times" << 1;
    QTest::newRow("its mode changed") << "mode" << 1;
    QTest::newRow("a page added to it") << "page" << 2;
}

// An export that waits for another set of its base looks, each time its
// patience runs out, whether that set went on: a journal that grew has it
// wait on; one whose times or mode another program changed ends the wait
// there, with the reason. The other set changes at the first look only,
// so a wait that goes on ends at the second, and no clock decides.
void TestExport::waitCountsOnlyTheJournalsGrowth()
{
    QFETCH(QString, change);
    QFETCH(int, looks);
    QTemporaryDir dir;
    const QString name = QStringLiteral("song");
    auto other = std::make_unique<SafeWrite::FileSet>();
    QString error;
    QVERIFY2(other->begin(dir.path(), name, error), qPrintable(error));
    const QStringList journals =
        QDir(dir.path()).entryList({QStringLiteral(".*.journal")}, QDir::Files | QDir::Hidden);
    QCOMPARE(journals.size(), 1);
    const QString journal = dir.filePath(journals.first());
    int looked = 0;
    bool changed = false;
    const auto noHook = qScopeGuard([] { SafeWrite::setWaitLookHook({}); });
    SafeWrite::setWaitLookHook([&] {
        if (++looked > 1)
            return;
        QString otherError;
        if (change == QLatin1String("times")) {
            // An hour back: a change whatever the file system's clock.
            QFile file(journal);
            changed = file.open(QIODevice::ReadWrite) &&
                      file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                       QFileDevice::FileModificationTime);
        } else if (change == QLatin1String("mode")) {
            changed =
                QFile::setPermissions(journal, QFile::permissions(journal) | QFileDevice::ExeOwner);
        } else {
            changed = other->add(dir.filePath(songPage(1)), "new 1", otherError);
        }
    });
    SafeWrite::FileSet waiting;
    QVERIFY(!waiting.begin(dir.path(), name, error, 10));
    QVERIFY(changed);
    QCOMPARE(error, QStringLiteral("another export is writing files of this name in the folder"));
    QCOMPARE(looked, looks);
    other.reset();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestExport::exportWithoutFileLocks_data()
{
    QTest::addColumn<QByteArray>("failure");
    QTest::addRow("no lock daemon") << QByteArray("ENOLCK");
    QTest::addRow("locks not supported") << QByteArray("EOPNOTSUPP");
}

// Where the folder takes no locks, an SVG export still writes its pages,
// settles the set a killed export left there (its lock taken in the
// runtime folder instead) and leaves no file behind, there or in the
// runtime folder.
void TestExport::exportWithoutFileLocks()
{
    QFETCH(QByteArray, failure);
    auto score = loadedScore();
    QVERIFY(score);
    QTemporaryDir dir;
    QTemporaryDir runtime;
    writeJournal(dir.path(), killedSetIn(dir.path()));
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv(FileLock::failureVariable, failure);
    const bool written = score->exportSvgFile(dir.filePath(QStringLiteral("other.svg")));
    qunsetenv(FileLock::failureVariable);
    qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    QVERIFY2(written, qPrintable(TestSupport::prompter().texts().join(QLatin1Char('\n'))));
    QCOMPARE(TestSupport::prompter().texts(), QStringList());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"mine.txt", "other_p001.svg", songPage(1), songPage(2)}));
    QCOMPARE(bytesOf(dir.filePath(songPage(1))), QByteArray("new 1"));
    QCOMPARE(bytesOf(dir.filePath(songPage(2))), QByteArray("new 2"));
    QVERIFY(bytesOf(dir.filePath(QStringLiteral("other_p001.svg"))).contains("<svg"));
    QCOMPARE(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestExport::journalIsJudgedByItsOwner_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<bool>("told");
    QTest::addRow("this process, running") << "running" << false << false;
    QTest::addRow("a process of this machine that ended") << "ended" << true << false;
    // A container gets a new name at every run on the same kernel.
    QTest::addRow("an ended process of this boot under another host name")
        << "renamed" << true << false;
    QTest::addRow("of this machine before it started again") << "earlier boot" << true << false;
    QTest::addRow("of another machine") << "elsewhere" << false << true;
    QTest::addRow("of another machine of this host name") << "namesake" << false << true;
    QTest::addRow("of an earlier version, ended in this boot")
        << "earlier version" << true << false;
    // Written without a machine id: judged by the machine's name, as the
    // version that wrote it judged it.
    QTest::addRow("of an earlier version, of another boot")
        << "earlier version, earlier boot" << true << false;
    QTest::addRow("of an earlier version, of another boot and host name")
        << "earlier version, earlier boot, elsewhere" << false << true;
    // An id that is not 32 hex digits tells no machine.
    QTest::addRow("of another boot, its machine id uninitialized")
        << "uninitialized, earlier boot" << false << true;
    QTest::addRow("of a later version with one more field, ended")
        << "later version" << true << false;
    QTest::addRow("a damaged owner field, cut short") << "cut short" << true << false;
    QTest::addRow("a damaged owner field, no process number") << "no process" << true << false;
    // Beside the journal of a process that ended, the claim of a settling
    // cut short.
    QTest::addRow("a damaged owner field in a settling's claim")
        << "damaged claim" << true << false;
    QTest::addRow("a settling's claim of another machine") << "claim elsewhere" << false << true;
    QTest::addRow("of another user, ended") << "another user" << true << false;
}

// A killed set's journal that names its owner is settled by the next
// export into its folder only when that process has ended, judged by the
// boot and the machine it names, not by the machine's name: one of a
// running process is left alone; one of another machine, or of a machine
// nothing tells, too, with one message that names its journal, once in
// the run. A damaged owner field is judged by the lock, as a journal
// without one; another user's journal, which this one may read but not
// write, is settled as well. The locks (on the file and in the runtime
// folder) are free throughout.
void TestExport::journalIsJudgedByItsOwner()
{
    QFETCH(QString, owner);
    QFETCH(bool, settled);
    QFETCH(bool, told);
    QList<QByteArray> record = ProcessOwner::thisProcess().split(',');
    QCOMPARE(record.size(), 6);
    const QByteArray otherBoot = "8c0d5d0e-3f4a-4b61-9d5e-2a7b1c9e4f03";
    const QByteArray otherMachine = "5f1e0c2b7a9d4e3f8b6a1c0d2e4f6a8b";
    if (owner == QLatin1String("earlier boot") && record.at(5).isEmpty())
        QSKIP("this machine has no machine id to know itself by after a new start");
    const QSet<QString> ended{"ended",        "renamed",       "earlier version", "later version",
                              "another user", "damaged claim", "claim elsewhere"};
    if (ended.contains(owner))
        record[4] = "1"; // started at the boot: another process of that id
    if (owner == QLatin1String("renamed"))
        record[0] = "velmora-test-renamed";
    if (owner.endsWith(QLatin1String("elsewhere")))
        record[0] = "velmora-test-elsewhere";
    if (owner.startsWith(QLatin1String("uninitialized")))
        record[5] = "uninitialized";
    if (owner == QLatin1String("elsewhere") || owner == QLatin1String("namesake"))
        record[5] = otherMachine;
    if (owner.contains(QLatin1String("earlier version")))
        record.resize(5);
    if (owner.contains(QLatin1String("boot")) || owner == QLatin1String("elsewhere") ||
        owner == QLatin1String("namesake"))
        record[1] = otherBoot;
    if (owner == QLatin1String("later version"))
        record.append("more");
    if (owner == QLatin1String("cut short"))
        record.resize(3);
    if (owner == QLatin1String("no process"))
        record[3] = "x";
    auto score = loadedScore();
    QVERIFY(score);
    QTemporaryDir dir;
    QByteArray journal = killedSetIn(dir.path());
    journal.insert(qsizetype(qstrlen("velmora file set 2\n")), "owner " + record.join(',') + '\n');
    writeJournal(dir.path(), journal);
    const QString journalPath = dir.filePath(QStringLiteral(".velmora-set-t.journal"));
    QString named = QStringLiteral(".velmora-set-t.journal");
    if (owner.contains(QLatin1String("claim"))) {
        named = QStringLiteral(".velmora-set-t.settle");
        QList<QByteArray> claimer = record.mid(0, 2);
        if (owner == QLatin1String("claim elsewhere")) {
            claimer = record;
            claimer[0] = "velmora-test-elsewhere";
            claimer[1] = otherBoot;
            claimer[5] = otherMachine;
        }
        QFile claim(dir.filePath(named));
        QVERIFY(claim.open(QIODevice::WriteOnly));
        claim.write("velmora file set 2\nowner " + claimer.join(',') + '\n');
        QVERIFY(claim.flush());
        // Past the moment in which its maker may still be writing it.
        QVERIFY(claim.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                  QFileDevice::FileModificationTime));
    }
    std::optional<ModesBind> anotherUser;
    if (owner == QLatin1String("another user")) {
        QVERIFY(QFile::setPermissions(journalPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                       QFileDevice::ReadOther));
        anotherUser.emplace();
        QVERIFY(!QFile(journalPath).open(QIODevice::ReadWrite));
    }
    const QMap<QString, QByteArray> before = filesIn(dir.path());

    const bool written = score->exportSvgFile(dir.filePath(QStringLiteral("other.svg")));
    anotherUser.reset();

    QVERIFY2(written, qPrintable(TestSupport::prompter().texts().join(QLatin1Char('\n'))));
    QMap<QString, QByteArray> after = filesIn(dir.path());
    QVERIFY(after.take(QStringLiteral("other_p001.svg")).contains("<svg"));
    if (!settled) {
        QCOMPARE(after, before);
    } else {
        QCOMPARE(after.keys(), (QStringList{"mine.txt", songPage(1), songPage(2)}));
        QCOMPARE(after.value(songPage(2)), QByteArray("new 2"));
    }
    const QStringList messages = TestSupport::prompter().texts();
    QCOMPARE(messages.size(), told ? 1 : 0);
    if (told) {
        QVERIFY2(messages.first().contains(named), qPrintable(messages.first()));
        const QString machine = QString::fromLatin1(
            owner == QLatin1String("claim elsewhere") ? "velmora-test-elsewhere" : record.at(0));
        QVERIFY2(messages.first().contains(machine), qPrintable(messages.first()));
        // A machine id that is not 32 hex digits (or none here) tells no
        // machine: the set may be this one's, of before it started again.
        static const QRegularExpression machineId(QStringLiteral("^[0-9a-f]{32}$"));
        const bool unknown =
            record.size() > 5 && (!machineId.match(QLatin1String(record.at(5))).hasMatch() ||
                                  ProcessOwner::thisProcess().split(',').at(5).isEmpty());
        QCOMPARE(messages.first().contains(QLatin1String("or on this one before it last started")),
                 unknown);
        // Every hidden file of the set is named with what it holds, so that
        // none stays unnamed once the user removes the journal.
        const QString claimLine = named.endsWith(QLatin1String(".settle"))
                                      ? QStringLiteral("\n  .velmora-set-t.settle (the claim of "
                                                       "its settling)")
                                      : QString();
        const QString files =
            QStringLiteral(
                ":\n  .velmora-set-t.journal (its record)%1\n  .velmora-set-t-0.old "
                "(song_p001.svg as it was before that export)\n  .velmora-set-t-1 (its new "
                "song_p002.svg)\n  .velmora-set-t-1.old (song_p002.svg as it was before that "
                "export)\n  .velmora-set-t-2.old (song_p003.svg as it was before that export, "
                "which removes it)")
                .arg(claimLine);
        QVERIFY2(messages.first().endsWith(files), qPrintable(messages.first()));
        QVERIFY2(messages.first().contains(QLatin1String("Exporting into that folder again from "
                                                         "where that export ran settles them.")),
                 qPrintable(messages.first()));
    }

    // The next export into the folder in this run says nothing again.
    QVERIFY(score->exportSvgFile(dir.filePath(QStringLiteral("again.svg"))));
    QCOMPARE(TestSupport::prompter().texts(), messages);
}

void TestExport::fileAtAJournalsNameIsTakenOnlyAsWritten_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("keptAs");
    // `base` names the set whose file it is ("song" is the export's own,
    // "0123456789abcdef" a key no base gives); `keptAs` is where the bytes
    // must stand after the export, the name itself where empty.
    const QByteArray note = "Buy strings for the koto.\n";
    QTest::newRow("a note of the user's at a journal's name")
        << "0123456789abcdef"
        << ".journal" << note << false << QString();
    QTest::newRow("a note of the user's at the export's own journal name")
        << "song"
        << ".journal" << note << false << QString();
    QTest::newRow("a note of the user's at a settling's name")
        << "0123456789abcdef"
        << ".settle" << note << false << QString();
    // Another user's file in a shared folder, which this one may not read.
    QTest::newRow("an unreadable journal at the export's own journal name")
        << "song"
        << ".journal" << QByteArray("velmora file set 2\n") << true << QString();
    QTest::newRow("an unreadable journal at a journal's name")
        << "0123456789abcdef"
        << ".journal" << QByteArray("velmora file set 2\n") << true << QString();
    // Damaged past its header: all that may tell what became of its pages.
    QTest::newRow("a journal damaged past its header at the export's own journal name")
        << "song"
        << ".journal" << QByteArray("velmora file set 2\nreplace 1 0 song_p0") << false
        << "velmora-set-%1.journal";
    QTest::newRow("a journal damaged past its header at a journal's name")
        << "0123456789abcdef"
        << ".journal" << QByteArray("velmora file set 2\nthis is no line of a journal\n") << false
        << "velmora-set-%1.journal";
}

// A file at a name a page set keeps its files under is taken for the set's
// only where it holds what a set writes there: a note of the user's, or a
// file this process may not open, is left as it is and named in one line,
// and the export, its own journal under a further name, writes its pages.
// A journal damaged past its header is settled, and kept under a name the
// user sees, named; never removed.
void TestExport::fileAtAJournalsNameIsTakenOnlyAsWritten()
{
    QFETCH(QString, base);
    QFETCH(QString, suffix);
    QFETCH(QByteArray, text);
    QFETCH(bool, unreadable);
    QFETCH(QString, keptAs);
    auto score = loadedScore();
    QVERIFY(score);
    QTemporaryDir dir;
    const QString key =
        base == QLatin1String("song")
            ? QString::fromLatin1(
                  QCryptographicHash::hash("song", QCryptographicHash::Sha1).toHex().left(16))
            : base;
    const QString name = QStringLiteral(".velmora-set-") + key + suffix;
    const QString path = dir.filePath(name);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    }
    std::optional<ModesBind> anotherUser;
    if (unreadable) {
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        anotherUser.emplace();
        QVERIFY(!QFile(path).open(QIODevice::ReadOnly));
    }

    const bool written = score->exportSvgFile(dir.filePath(QStringLiteral("song.svg")));
    anotherUser.reset();
    if (unreadable)
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    const QStringList messages = TestSupport::prompter().texts();
    QVERIFY2(written, qPrintable(messages.join(QLatin1Char('\n'))));
    const QString kept = keptAs.isEmpty() ? name : keptAs.arg(key);
    QMap<QString, QByteArray> after = filesIn(dir.path());
    QVERIFY(after.take(QStringLiteral("song_p001.svg")).contains("<svg"));
    QCOMPARE(after, (QMap<QString, QByteArray>{{kept, text}}));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(kept), qPrintable(messages.first()));
}

void TestExport::fileAtAClaimsNameIsTakenOnlyAsWritten_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("beside"); // the journal of a killed set beside it
    QTest::addColumn<bool>("claim");  // as this program writes it: removed, unnamed
    QList<QByteArray> record = ProcessOwner::thisProcess().split(',');
    record[4] = "1"; // started at the boot: another process of that id, ended
    const QByteArray header = "velmora file set 2\n";
    const QByteArray owned = header + "owner " + record.join(',') + '\n';
    const QByteArray note = "Buy strings for the koto.\n";
    // A journal being made, a settling's claim, a claim taken away.
    for (const char *suffix : {".a1B2c3.claim", ".settle", ".a1B2c3.broken"}) {
        QTest::addRow("a note of the user's after the header at %s", suffix)
            << QString::fromLatin1(suffix) << header + note << false << false;
        QTest::addRow("a note of the user's after a claim at %s", suffix)
            << QString::fromLatin1(suffix) << owned + note << false << false;
        QTest::addRow("the claim of an ended process at %s", suffix)
            << QString::fromLatin1(suffix) << owned << false << true;
        QTest::addRow("a claim cut short at %s", suffix)
            << QString::fromLatin1(suffix) << header.left(9) << false << true;
    }
    QTest::newRow("a note of the user's after the header at a killed set's settling name")
        << ".settle" << header + note << true << false;
    QTest::newRow("the claim of an ended settling of a killed set")
        << ".settle" << owned << true << true;
    // Made whole under a name of its own before it takes the journal's.
    QTest::newRow("a journal made whole at a claim's name")
        << ".a1B2c3.claim" << owned + "making 0\nskip 1\n"
        << false << true;
}

// A file at the name of a claim is the claim of a process only where it
// holds what a claim holds: the journal's header and one owner line and
// nothing more (a journal, at the name one is made under), or the start
// of them. One of an ended process goes without a word; anything else,
// a note of the user's that begins as a claim does too, is left as it is
// and named in one line, and a set beside it waits for the user.
void TestExport::fileAtAClaimsNameIsTakenOnlyAsWritten()
{
    QFETCH(QString, suffix);
    QFETCH(QByteArray, text);
    QFETCH(bool, beside);
    QFETCH(bool, claim);
    QTemporaryDir dir;
    if (beside)
        writeJournal(dir.path(), killedSetIn(dir.path()));
    const QString name = QStringLiteral(".velmora-set-t") + suffix;
    const QString path = dir.filePath(name);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        file.close();
        // Past the moment in which its maker may still be writing it.
        QVERIFY(file.open(QIODevice::ReadWrite) &&
                file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime));
    }

    const QStringList messages = SafeWrite::FileSet::recover(dir.path());

    const QString told = messages.join(QLatin1Char('\n'));
    if (claim) {
        QVERIFY2(!QFileInfo::exists(path), qPrintable(name));
        QCOMPARE(told.count(name), 0);
        QVERIFY2(!beside ||
                     !QFileInfo::exists(dir.filePath(QStringLiteral(".velmora-set-t.journal"))),
                 "the set beside it was not settled");
        return;
    }
    QCOMPARE(bytesOf(path), text);
    QCOMPARE(told.count(name), 1);
    QCOMPARE(messages.size(), 1);
    if (beside)
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral(".velmora-set-t.journal"))));
}

void TestExport::deviceNamedLikeAPageIsNeverOpened_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("at the page's name") << 1;
    QTest::newRow("beyond the last page") << 2;
}

// A device named like a page is looked at and never opened (opening one
// may be an act of its own): at the page's name it refuses the export,
// beyond the last page the pages are written; either way it stays as it
// is, named.
void TestExport::deviceNamedLikeAPageIsNeverOpened()
{
    QFETCH(int, page);
    auto score = loadedScore();
    QVERIFY(score);
    QTemporaryDir dir;
    const QString device = dir.filePath(songPage(page));
    bool isDevice = false;
    QVERIFY(TestSupport::makeDeviceOrPipe(device, isDevice));
    std::optional<TestSupport::PipeWaker> waker;
    if (!isDevice)
        waker.emplace(device);
    TestSupport::OpenWatch watch(dir.path());
    QVERIFY(watch.watching());
    // The watch sees an open of any file of the folder.
    QVERIFY(QFile(dir.filePath(QStringLiteral("probe.txt"))).open(QIODevice::WriteOnly));
    QCOMPARE(watch.opened(), QStringList{QStringLiteral("probe.txt")});

    const bool written = score->exportSvgFile(dir.filePath(QStringLiteral("song.svg")));

    QVERIFY2(!watch.opened().contains(songPage(page)), isDevice ? "a device" : "a pipe");
    QVERIFY(!waker || !waker->woke());
    QCOMPARE(written, page > 1);
    QVERIFY(TestSupport::deviceOrPipeAt(device));
    const QString told = TestSupport::prompter().texts().join(QLatin1Char('\n'));
    QVERIFY2(told.contains(songPage(page)), qPrintable(told));
}

void TestExport::filesAtHiddenNamesAreKept_data()
{
    QTest::addColumn<QStringList>("numbers");
    // The name an earlier settling tells the user it kept an old page
    // under, when it could not move it beside the page.
    QTest::addRow("the first page's backup name") << QStringList{"0.old"};
    QTest::addRow("every name of the first two pages") << QStringList{"0", "0.old", "1", "1.old"};
    QTest::addRow("the backup name of a page beyond the last") << QStringList{"3.old"};
}

// Files at the names a set of these pages hides its files under are not
// the set's: the export takes free names, and keeps them byte for byte.
void TestExport::filesAtHiddenNamesAreKept()
{
    QFETCH(QStringList, numbers);
    auto score = TestSupport::threePageScore();
    QVERIFY(score);
    QTemporaryDir dir;
    const int pages = score->page->pageCount;
    // The old set has one page more than the new one: it is removed.
    for (int k = 1; k <= pages + 1; ++k) {
        QFile file(dir.filePath(songPage(k)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TestSupport::earlierExportPage("old page " + QByteArray::number(k)));
    }
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash("song", QCryptographicHash::Sha1).toHex().left(16));
    QMap<QString, QByteArray> kept;
    for (const QString &number : numbers) {
        const QString name = QStringLiteral(".velmora-set-%1-%2").arg(key, number);
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept by an earlier settling: " + name.toUtf8());
        kept.insert(name, "kept by an earlier settling: " + name.toUtf8());
    }

    QVERIFY2(score->exportSvgFile(dir.filePath(QStringLiteral("song.svg"))),
             qPrintable(TestSupport::prompter().texts().join(QLatin1Char('\n'))));
    QCOMPARE(TestSupport::prompter().texts(),
             QStringList{QStringLiteral("The SVG export removed 1 page(s) of an earlier export: "
                                        "%1 (beyond its last page).")
                             .arg(songPage(pages + 1))});

    const QMap<QString, QByteArray> after = filesIn(dir.path());
    for (auto it = kept.begin(); it != kept.end(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
    QCOMPARE(after.size(), pages + kept.size());
    for (int k = 1; k <= pages; ++k)
        QVERIFY2(after.value(songPage(k)).contains("<svg"), qPrintable(songPage(k)));

    // The next export, and the settling it begins with, keep them too.
    QVERIFY(score->exportSvgFile(dir.filePath(QStringLiteral("song.svg"))));
    QCOMPARE(filesIn(dir.path()).size(), after.size());
    for (auto it = kept.begin(); it != kept.end(); ++it)
        QCOMPARE(bytesOf(dir.filePath(it.key())), it.value());
}

void TestExport::everyWayToSetAModeFailsWithoutModes_data()
{
    QTest::addColumn<QString>("way");
    for (const char *way : {"chmod", "fchmod", "fchmodat", "QFile by name", "QFile open"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

// The file system without modes that the next test stands on refuses a
// mode set by the file's name as it refuses one set through the open
// file, and the guard's end gives the modes back.
void TestExport::everyWayToSetAModeFailsWithoutModes()
{
    QFETCH(QString, way);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QByteArray name = QFile::encodeName(path);
    const auto modeSet = [&](mode_t mode) {
        const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if (way == QLatin1String("chmod"))
            return ::chmod(name.constData(), mode) == 0;
        if (way == QLatin1String("fchmod"))
            return ::fchmod(file.handle(), mode) == 0;
        if (way == QLatin1String("fchmodat"))
            return ::fchmodat(AT_FDCWD, name.constData(), mode, 0) == 0;
        if (way == QLatin1String("QFile by name"))
            return QFile::setPermissions(path, readable);
        return file.setPermissions(readable);
    };
    const auto mode = [&] {
        struct stat status;
        return ::stat(name.constData(), &status) == 0 ? status.st_mode & 0777 : mode_t(0);
    };
    {
        const TestSupport::FailingModes modes;
        QVERIFY(!modeSet(0644));
        QCOMPARE(TestSupport::FailingModes::refused(), 1);
    }
    QCOMPARE(mode(), mode_t(0600));
    QVERIFY(modeSet(0644));
    QCOMPARE(mode(), mode_t(0644));
}

// Where the file system keeps no modes (FAT through FUSE, whose fchmod
// fails with ENOSYS), an export over earlier pages writes its pages: their
// backups need only the bytes.
void TestExport::oldPagesNeedOnlyTheirBytes()
{
    auto score = TestSupport::threePageScore();
    QVERIFY(score);
    QTemporaryDir dir;
    for (int k = 1; k <= score->page->pageCount; ++k) {
        QFile file(dir.filePath(songPage(k)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old page " + QByteArray::number(k));
    }
    bool written = false;
    {
        const TestSupport::FailingModes modes;
        written = score->exportSvgFile(dir.filePath(QStringLiteral("song.svg")));
    }
    QVERIFY2(written, qPrintable(TestSupport::prompter().texts().join(QLatin1Char('\n'))));
    const QMap<QString, QByteArray> after = filesIn(dir.path());
    QCOMPARE(after.size(), score->page->pageCount);
    for (auto it = after.begin(); it != after.end(); ++it)
        QVERIFY2(it.value().contains("<svg"), qPrintable(it.key()));
}

void TestExport::newPagesFollowTheUmask_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mask");
    for (const char *name : {"out.svg", "out.pdf"}) {
        for (const int mask : {022, 027, 077})
            QTest::addRow("%s, umask %03o", name, mask) << QString::fromLatin1(name) << mask;
    }
}

// A new page may be read by whom the user's umask lets read it, as any
// file the user makes: SVG pages as a PDF.
void TestExport::newPagesFollowTheUmask()
{
    QFETCH(QString, name);
    QFETCH(int, mask);
    auto score = loadedScore();
    QVERIFY(score);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const mode_t before = ::umask(mode_t(mask));
    const bool written = name.endsWith(QLatin1String(".svg")) ? score->exportSvgFile(path)
                                                              : score->exportPdfFile(path);
    ::umask(before);
    QVERIFY(written);
    const QStringList pages = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(pages.size(), 1);
    struct stat status;
    QVERIFY(::stat(QFile::encodeName(dir.filePath(pages.first())).constData(), &status) == 0);
    QCOMPARE(int(status.st_mode & 0777), 0666 & ~mask);
}

// A disk that fills while the old pages are copied aside fails the export
// with the system's reason of that write (here the file-size limit, as
// a full disk gives "No space left on device"), named after the first page
// the export writes; every old page stays as it was, nothing hidden is
// left.
void TestExport::copyingAsideGivesTheSystemsReason()
{
    auto score = TestSupport::threePageScore();
    QVERIFY(score);
    QTemporaryDir dir;
    const int pages = score->page->pageCount;
    // The old page beyond the new last one, which the new set does not
    // have, is larger than the limit; the new pages are well under it.
    for (int k = 1; k <= pages + 1; ++k) {
        QFile file(dir.filePath(songPage(k)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TestSupport::earlierExportPage(
            QByteArray(k > pages ? 4 * 1024 * 1024 : 1000, char('0' + k))));
    }
    const QMap<QString, QByteArray> before = filesIn(dir.path());
    bool written = true;
    {
        const FileSizeLimit limit(2 * 1024 * 1024);
        written = score->exportSvgFile(dir.filePath(QStringLiteral("song.svg")));
    }
    QVERIFY(!written);
    QCOMPARE(TestSupport::prompter().texts(),
             QStringList{QStringLiteral("Can't write file (%1)!:\nFile too large.")
                             .arg(dir.filePath(songPage(1)))});
    QCOMPARE(filesIn(dir.path()), before);
}

// A killed set's journal whose devices and inodes a disk mounted again no
// longer shows: a hidden file the set wrote whole is known by its bytes
// and removed; one it had only begun (no hash of it in the journal) can't
// be told from a file someone put at its name, and is kept, named in one
// message.
void TestExport::filesOfADiskMountedAgainAreKnownByTheirBytes()
{
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(QStringLiteral(".velmora-set-t-0"), "new 1"));
    QVERIFY(write(QStringLiteral(".velmora-set-t-1"), "half of new"));
    // Numbers no file of the folder has.
    const auto otherNumbers = [&](const QString &name) {
        struct stat status;
        if (::stat(QFile::encodeName(dir.filePath(name)).constData(), &status) != 0)
            return QByteArray();
        return QByteArray::number(quint64(status.st_dev) + 1, 16) + ':' +
               QByteArray::number(quint64(status.st_ino) + 0x10000, 16);
    };
    writeJournal(
        dir.path(),
        "velmora file set 2\nmaking 0\nmade 0 " + otherNumbers(QStringLiteral(".velmora-set-t-0")) +
            "\nholds 0 " + QCryptographicHash::hash("new 1", QCryptographicHash::Sha1).toHex() +
            "\nmaking 1\nmade 1 " + otherNumbers(QStringLiteral(".velmora-set-t-1")) + '\n');

    const QStringList messages = SafeWrite::FileSet::recover(dir.path());

    QCOMPARE(filesIn(dir.path()), (QMap<QString, QByteArray>{{".velmora-set-t-1", "half of new"}}));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QLatin1String("\n  .velmora-set-t-1")),
             qPrintable(messages.first()));
}

VELMORA_TEST_MAIN(TestExport)

} // namespace tst_export
#include "tst_export.moc"
