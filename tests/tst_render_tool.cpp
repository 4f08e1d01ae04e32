// velmora-render run as a child process: its outputs are the program's own
// (PDF, SVG, score file, MusicXML plain and with note names), its options
// set every part's notation style and the writing direction, bad input
// gives the program's message and exit status 1, and so does an output
// that a full disk or a file-size limit cuts short, which keeps the old
// file whole. Input names need not be UTF-8.
#include "support/testenvironment.h"

#include "document/safewrite.h"
#include "document/setjournal.h"
#include "support/earlierpages.h"
#include "support/pdftools.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace tst_render_tool {

namespace {

struct Run
{
    int exitCode = -1;
    bool crashed = true;
    QString out;
    QString err;
};

// Runs `program` (the renderer by default); `inChild` runs in the child
// just before the program starts.
Run render(const QStringList &arguments, const std::function<void()> &inChild = {},
           const QString &program = TestSupport::renderToolPath())
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString sample()
{
    return TestSupport::samplePath();
}

int reportedPages(const QString &out)
{
    static const QRegularExpression pages(QStringLiteral("^pages: (\\d+)$"),
                                          QRegularExpression::MultilineOption);
    const auto match = pages.match(out);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QDomDocument readXml(const QString &path)
{
    QDomDocument document;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        document.setContent(&file);
    return document;
}

QString writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The size in points of a PDF's first page; empty when pdfinfo can't tell.
QSizeF pdfPageSize(const QString &path)
{
    static const QRegularExpression size(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    const auto match = size.match(TestSupport::runTool(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

int countOf(const QByteArray &text, const char *what)
{
    return text.count(what);
}

// A small tmpfs mounted for one test, unmounted when it goes.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
        if (::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=256k,mode=0700") == 0)
            m_mounted = true;
        else
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallTmpfs()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;
    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    QString m_error;
};

// Takes every free block of the file system that holds `path`.
bool fillUp(const QString &path)
{
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    // The tmpfs holds 64 blocks; the bound only guards a mount gone wrong.
    for (int i = 0; i < 1024; ++i) {
        if (filler.write(block) != block.size())
            return filler.error() != QFileDevice::NoError;
    }
    return false;
}

// A Japanese score, with where its first katakana lyric stands ("line L,
// column C").
struct JapaneseScore
{
    QString text;
    qsizetype lyric = -1;
    QString place;
};

JapaneseScore japaneseScore()
{
    JapaneseScore score;
    score.text = QString::fromUtf8(
        readBytes(TestSupport::fixturePath(QStringLiteral("corpus/japanese/Echigo_Jishi.xml"))));
    score.lyric = score.text.indexOf(QStringLiteral("\u30aa\u30ce"));
    if (score.lyric < 0)
        return score;
    const qsizetype lineStart = score.text.lastIndexOf(QLatin1Char('\n'), score.lyric - 1);
    score.place = QStringLiteral("line %1, column %2")
                      .arg(score.text.left(score.lyric).count(QLatin1Char('\n')) + 1)
                      .arg(score.lyric - lineStart);
    return score;
}

// `text` as UTF-16 with its byte-order mark, the unit at `index` replaced
// by `unit`, half of a surrogate pair.
QByteArray utf16WithUnit(const QString &text, qsizetype index, char16_t unit, bool littleEndian)
{
    QString units = text;
    units[index] = QChar(unit);
    QByteArray bytes = littleEndian ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff");
    for (const QChar c : std::as_const(units)) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xff);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}

// `text` declared and written in `encoding`, the byte `from` the start of
// its first katakana lyric replaced by `damage`.
QByteArray damagedIn(const char *encoding, QString text, int from, char damage)
{
    text.replace(QStringLiteral("encoding=\"UTF-8\""),
                 QStringLiteral("encoding=\"%1\"").arg(QLatin1String(encoding)));
    const qsizetype lyric = text.indexOf(QStringLiteral("\u30aa\u30ce"));
    QStringEncoder encoder(encoding);
    QByteArray bytes = encoder.encode(text);
    const QByteArray before = encoder.encode(QStringView(text).left(lyric));
    bytes[before.size() + from] = damage;
    return bytes;
}

// A renderer of `arguments` started with these variables, and its locks
// failing as on a file system that takes none, each process keeping its
// locks in a runtime folder of its own (another user, session or sandbox).
std::unique_ptr<QProcess> startedApart(const QStringList &arguments, const QString &runtime,
                                       const QString &stopAt = QString())
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_FAIL_FILE_LOCKS"), QStringLiteral("ENOLCK"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    if (!stopAt.isEmpty())
        environment.insert(QStringLiteral("VELMORA_RENDER_STOP_AT"), stopAt);
    process->setProcessEnvironment(environment);
    process->start(TestSupport::renderToolPath(), arguments);
    return process;
}

// Whether process `pid` is stopped, waiting up to `milliseconds` for it.
bool stoppedWithin(qint64 pid, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
            const qsizetype end = line.lastIndexOf(')');
            if (end > 0 && line.mid(end + 2, 1) == "T")
                return true;
        }
        QThread::msleep(20);
    }
    return false;
}

// One part of quarter notes, `measures` long: 100 fill three pages, two
// files of two-page spreads on the default double sheet. With
// `measuresPerPage`, each page ends after that many measures.
QByteArray longScoreText(int measures, int measuresPerPage = 0)
{
    static const char *const steps[] = {"D", "E", "F", "A", "B"};
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
                      "<part-name>Shakuhachi</part-name></score-part></part-list><part id=\"P1\">";
    for (int m = 1; m <= measures; ++m) {
        text += "<measure number=\"" + QByteArray::number(m) + "\">";
        if (m == 1)
            text += "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4"
                    "</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
        for (int n = 0; n < 4; ++n)
            text += QByteArray("<note><pitch><step>") + steps[(m + n) % 5] + "</step><octave>" +
                    QByteArray::number(4 + (m + n) % 2) +
                    "</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type>"
                    "</note>";
        if (measuresPerPage > 0 && m % measuresPerPage == 0 && m < measures)
            text += "<tarn-pagebreak/>";
        text += "</measure>";
    }
    return text + "</part></score-partwise>\n";
}

// Five pages, three files of spreads, of two measures each: a page set
// drawn in a fraction of the time a long score takes.
QByteArray fivePageScoreText()
{
    return longScoreText(10, 2);
}

// The environment variable that fails every lock on the export folder.
const char *const FileLockFailure = "VELMORA_FAIL_FILE_LOCKS";
// The one that has the export folder refuse files without a name.
const char *const UnnamedFilesRefused = "VELMORA_REFUSE_UNNAMED_FILES";

// A page set's journal as a disk mounted again shows it: every device and
// inode it names (its files' "made" lines, its pages' stamps) is another.
QByteArray withOtherNumbers(const QByteArray &journal)
{
    QList<QByteArray> lines = journal.split('\n');
    for (QByteArray &line : lines) {
        QList<QByteArray> fields = line.split(' ');
        const qsizetype at = fields.first() == "made" ? 2 : fields.first() == "replace" ? 4 : -1;
        if (at < 0 || at >= fields.size())
            continue;
        QList<QByteArray> numbers = fields.at(at).split(':');
        if (numbers.size() < 2)
            continue;
        numbers[0] = QByteArray::number(numbers.at(0).toULongLong(nullptr, 16) + 1, 16);
        numbers[1] = QByteArray::number(numbers.at(1).toULongLong(nullptr, 16) + 0x10000, 16);
        fields[at] = numbers.join(':');
        line = fields.join(' ');
    }
    return lines.join('\n');
}

// An environment variable set (or, empty, left unset) for the child
// processes started while it lives.
class VariableScope
{
public:
    VariableScope(const char *name, const QByteArray &value) : m_name(name)
    {
        if (!value.isEmpty())
            qputenv(name, value);
    }
    ~VariableScope() { qunsetenv(m_name); }
    VariableScope(const VariableScope &) = delete;
    VariableScope &operator=(const VariableScope &) = delete;

private:
    const char *m_name;
};

// A folder that takes no new names and loses none while this lives: its
// write right taken away, and for the administrator, whom rights don't
// stop, the immutable flag of the file system. `error` says why not.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString &path) : m_path(QFile::encodeName(path))
    {
        if (::geteuid() != 0) {
            ::chmod(m_path.constData(), 0555);
            return;
        }
        m_fd = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (m_fd < 0 || ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) != 0 ||
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &(flags |= FS_IMMUTABLE_FL)) != 0)
            error = QStringLiteral("the file system keeps no immutable flag: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~UnwritableFolder()
    {
        if (::geteuid() != 0) {
            ::chmod(m_path.constData(), 0755);
            return;
        }
        int flags = 0;
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

    QString error;

private:
    QByteArray m_path;
    int m_fd = -1;
};

// The files of `folder` by name, hidden ones too, with their content.
QMap<QString, QByteArray> folderFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, readBytes(dir.filePath(name)));
    return files;
}

// The plain files of `folder` and what they hold; nothing else is opened
// (a pipe or a device would never end the reading).
QMap<QString, QByteArray> plainFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        struct stat status;
        if (::lstat(QFile::encodeName(dir.filePath(name)).constData(), &status) == 0 &&
            S_ISREG(status.st_mode))
            files.insert(name, readBytes(dir.filePath(name)));
    }
    return files;
}

} // namespace

class TestRenderTool : public QObject
{
    Q_OBJECT

private slots:
    void writesEveryOutputOfTheSample();
    void optionsSetStyleOfEveryPartAndDirection_data();
    void optionsSetStyleOfEveryPartAndDirection();
    void styleListSetsThePartsInOrder();
    void badInputGivesTheMessageAndStatusOne_data();
    void badInputGivesTheMessageAndStatusOne();
    void badCommandLineIsRefused_data();
    void badCommandLineIsRefused();
    void nextInputsRenderInTurn();
    void cutShortOutputsKeepOldFiles_data();
    void cutShortOutputsKeepOldFiles();
    void inputNameNeedNotBeUtf8();
    void rollIsOneLongPage_data();
    void rollIsOneLongPage();
    void regeneratesAgainAfterTheOutputs();
    void thenRendersTheLoadedScoreAgain();
    void pagesAloneDrawAsWithTheDocumentKept();
    void outputsNeverReplaceTheInputOrAScore_data();
    void outputsNeverReplaceTheInputOrAScore();
    void killedPageSetIsSettledByTheNextExport_data();
    void killedPageSetIsSettledByTheNextExport();
    void pageWrittenSinceAKillIsKept_data();
    void pageWrittenSinceAKillIsKept();
    void killedPageSetWaitsForAWritableFolder();
    void exportsToOneBaseAtOnceLeaveOneWholeSet();
    void waitForAHungExportIsBoundedAndTold();
    void pageSetsHoldAcrossRuntimeFolders_data();
    void pageSetsHoldAcrossRuntimeFolders();
    void filesOfOtherProgramsNamedLikePagesAreKept_data();
    void filesOfOtherProgramsNamedLikePagesAreKept();
    void pageWrittenWhileDrawnIsKept_data();
    void pageWrittenWhileDrawnIsKept();
    void savesLeftByEndedProcessesAreRemoved_data();
    void savesLeftByEndedProcessesAreRemoved();
    void killedLongNameSaveLeavesNothingHidden_data();
    void killedLongNameSaveLeavesNothingHidden();
    void oddFileAtASetNameIsLeftAlone_data();
    void oddFileAtASetNameIsLeftAlone();
    void oddFileAtAPagesNameIsLeftAlone_data();
    void oddFileAtAPagesNameIsLeftAlone();
    void filesAtAKilledSetsHiddenNamesAreKept_data();
    void filesAtAKilledSetsHiddenNamesAreKept();
    void leftOutSyllablesAreToldPerOutput();
};

void TestRenderTool::writesEveryOutputOfTheSample()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sakura.pdf"));
    const QString tnsx = dir.filePath(QStringLiteral("sakura.tnsx"));
    const QString xml = dir.filePath(QStringLiteral("plain.musicxml"));
    const QString named = dir.filePath(QStringLiteral("named.musicxml"));
    const Run run =
        render({sample(), QStringLiteral("--pdf"), pdf, QStringLiteral("--svg"),
                dir.filePath(QStringLiteral("sakura.svg")), QStringLiteral("--tnsx"), tnsx,
                QStringLiteral("--musicxml"), xml, QStringLiteral("--musicxml-note-names"), named});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    for (const char *phase :
         {"load", "regenerate", "pdf", "svg", "tnsx", "musicxml", "musicxml-note-names"}) {
        const QRegularExpression line(
            QStringLiteral("^%1: \\d+\\.\\d ms \\(cpu \\d+\\.\\d ms\\)$").arg(phase),
            QRegularExpression::MultilineOption);
        QVERIFY2(line.match(run.out).hasMatch(), qPrintable(run.out));
    }
    const int pages = reportedPages(run.out);
    QVERIFY(pages >= 1);

    // The default sheet is a double sheet: one PDF page and one SVG file
    // per spread of two pages.
    const int spreads = (pages + 1) / 2;
    QCOMPARE(TestSupport::pdfPageCount(pdf), spreads);
    const QString text =
        TestSupport::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QLatin1String("Produced by Velmora version 5.3.1 on")),
             qPrintable(text));
    const QStringList svgs = QDir(dir.path()).entryList({QStringLiteral("*.svg")}, QDir::Files);
    QCOMPARE(svgs.size(), spreads);
    QCOMPARE(svgs.first(), QStringLiteral("sakura_p001.svg"));

    // The score file is the program's own and loads again; the MusicXML
    // carries none of the program's elements.
    QVERIFY(!readXml(tnsx).elementsByTagName(QStringLiteral("tarn-page")).isEmpty());
    const QDomDocument plain = readXml(xml);
    QCOMPARE(plain.documentElement().tagName(), QStringLiteral("score-partwise"));
    QVERIFY(!plain.toString().contains(QLatin1String("<tarn-")));
    // The note names come on top of the sung text, in the staff lyric font.
    const QByteArray withNames = readBytes(named);
    QVERIFY(!withNames.contains("<tarn-"));
    QVERIFY(countOf(withNames, "<lyric") > countOf(readBytes(xml), "<lyric"));
    QVERIFY(withNames.contains("VelmoraStaff"));
    const Run again = render({tnsx, QStringLiteral("--pdf"), dir.filePath("again.pdf")});
    QVERIFY2(!again.crashed && again.exitCode == 0, qPrintable(again.err));
    QCOMPARE(reportedPages(again.out), pages);
}

void TestRenderTool::optionsSetStyleOfEveryPartAndDirection_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<bool>("ikutaLines");
    QTest::newRow("koto Ikuta, horizontal") << 5 << "--horizontal"
                                            << "KotoIkuta"
                                            << "Koto_Brush" << true;
    QTest::newRow("staff notation, vertical") << 12 << "--vertical"
                                              << "StaffNotation"
                                              << "Staff_Notation" << false;
    QTest::newRow("Kinko, horizontal") << 1 << "--horizontal"
                                       << "KinkoTrad"
                                       << "Kinko_Brush" << false;
}

void TestRenderTool::optionsSetStyleOfEveryPartAndDirection()
{
    QFETCH(int, style);
    QFETCH(QString, direction);
    QFETCH(QString, styleName);
    QFETCH(QString, fontName);
    QFETCH(bool, ikutaLines);
    QTemporaryDir dir;
    const QString tnsx = dir.filePath(QStringLiteral("out.tnsx"));
    // Two parts, one of them Ikuta koto with its lines on before the change.
    const Run run = render({TestSupport::fixturePath(QStringLiteral(
                                "corpus/lilypond-musicxml-testsuite/41a-MultiParts-Partorder.xml")),
                            QStringLiteral("--style"), QString::number(style), direction,
                            QStringLiteral("--tnsx"), tnsx});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    const QDomDocument document = readXml(tnsx);
    const QDomNodeList parts = document.elementsByTagName(QStringLiteral("tarn-part"));
    QVERIFY(parts.size() >= 2);
    for (int i = 0; i < parts.size(); ++i) {
        const QDomElement part = parts.at(i).toElement();
        auto field = [&](const char *tag) {
            return part.firstChildElement(QLatin1String(tag)).text();
        };
        QCOMPARE(field("notation-style"), styleName);
        QCOMPARE(field("note-font-name"), fontName);
        const QString lines = ikutaLines ? QStringLiteral("true") : QStringLiteral("false");
        QCOMPARE(field("boundary-right-top"), lines);
        QCOMPARE(field("boundary-left-bottom"), lines);
        QCOMPARE(field("time-ticks"), lines);
        QCOMPARE(field("time-ticks-16th"), QStringLiteral("false"));
    }
    const QDomElement page =
        document.elementsByTagName(QStringLiteral("tarn-page")).at(0).toElement();
    QCOMPARE(page.firstChildElement(QStringLiteral("horizontal")).text(),
             direction == QLatin1String("--horizontal") ? QStringLiteral("true")
                                                        : QStringLiteral("false"));
}

// A list of styles sets the parts in order; the last one also every part
// after it (a staff part above a traditional part, as in a sample score).
void TestRenderTool::styleListSetsThePartsInOrder()
{
    QTemporaryDir dir;
    const QString tnsx = dir.filePath(QStringLiteral("out.tnsx"));
    const QString input = TestSupport::fixturePath(
        QStringLiteral("corpus/lilypond-musicxml-testsuite/41a-MultiParts-Partorder.xml"));
    const Run run = render(
        {input, QStringLiteral("--style"), QStringLiteral("12,5"), QStringLiteral("--tnsx"), tnsx});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    const QDomNodeList parts = readXml(tnsx).elementsByTagName(QStringLiteral("tarn-part"));
    QVERIFY(parts.size() >= 3);
    for (int i = 0; i < parts.size(); ++i) {
        const QDomElement part = parts.at(i).toElement();
        QCOMPARE(part.firstChildElement(QStringLiteral("notation-style")).text(),
                 i == 0 ? QStringLiteral("StaffNotation") : QStringLiteral("KotoIkuta"));
        QCOMPARE(part.firstChildElement(QStringLiteral("note-font-name")).text(),
                 i == 0 ? QStringLiteral("Staff_Notation") : QStringLiteral("Koto_Brush"));
    }
}

void TestRenderTool::badInputGivesTheMessageAndStatusOne_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "missing.musicxml" << QByteArray() << "Can't read file (";
    QTest::newRow("not XML") << "broken.musicxml" << QByteArray("<score-partwise><part>")
                             << "The file is not XML";
    QTest::newRow("not a partwise score")
        << "timewise.xml" << QByteArray("<?xml version=\"1.0\"?><score-timewise/>")
        << "score-partwise";
    QTest::newRow("broken score file")
        << "broken.tnsx" << QByteArray("not xml at all") << "The file is not XML";
    // Text read wrong: half of a surrogate pair would be U+FFFD in every
    // output, and a damaged byte is told as damage, not as a mix of
    // encodings (the score's kanji hold bytes that read as UTF-8).
    const JapaneseScore score = japaneseScore();
    QVERIFY(score.lyric > 0);
    QTest::newRow("UTF-16LE, a high surrogate alone")
        << "utf16le.musicxml" << utf16WithUnit(score.text, score.lyric, 0xD834, true)
        << score.place + ": the file is not valid UTF-16LE, the encoding its first bytes "
                         "announce: the code 0xD834 there is half of a surrogate pair";
    QTest::newRow("UTF-16BE, a low surrogate alone")
        << "utf16be.musicxml" << utf16WithUnit(score.text, score.lyric, 0xDD1E, false)
        << score.place + ": the file is not valid UTF-16BE, the encoding its first bytes "
                         "announce: the code 0xDD1E there";
    QTest::newRow("Shift_JIS, a damaged byte")
        << "sjis.musicxml" << damagedIn("Shift_JIS", score.text, 0, '\x80')
        << score.place + ": the character that begins with the byte 0x80 is not valid "
                         "Shift_JIS, the encoding the file declares: the file is damaged there";
    QTest::newRow("EUC-JP, a damaged byte")
        << "eucjp.musicxml" << damagedIn("EUC-JP", score.text, 1, ' ')
        << score.place + ": the character that begins with the byte 0xA5 is not valid EUC-JP, "
                         "the encoding the file declares: the file is damaged there";
}

void TestRenderTool::badInputGivesTheMessageAndStatusOne()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString input = dir.filePath(name);
    if (!content.isEmpty())
        writeFile(input, content);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const Run run = render({input, QStringLiteral("--pdf"), pdf});
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(!run.out.contains(QLatin1String("regenerate:")));
}

void TestRenderTool::badCommandLineIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no input") << QStringList{QStringLiteral("--pdf"), QStringLiteral("x.pdf")}
                              << "no input file";
    QTest::newRow("style out of range")
        << QStringList{sample(), QStringLiteral("--style"), QStringLiteral("14")} << "--style";
    QTest::newRow("style not a number")
        << QStringList{sample(), QStringLiteral("--style"), QStringLiteral("koto")} << "--style";
    QTest::newRow("style list with a gap")
        << QStringList{sample(), QStringLiteral("--style"), QStringLiteral("12,,5")} << "--style";
    QTest::newRow("style list out of range")
        << QStringList{sample(), QStringLiteral("--style"), QStringLiteral("12,14")} << "--style";
    QTest::newRow("both directions")
        << QStringList{sample(), QStringLiteral("--vertical"), QStringLiteral("--horizontal")}
        << "exclude";
    QTest::newRow("missing value")
        << QStringList{sample(), QStringLiteral("--pdf")} << "--pdf needs a value";
    QTest::newRow("no regenerations")
        << QStringList{sample(), QStringLiteral("--regenerate-again"), QStringLiteral("0")}
        << "--regenerate-again takes a count";
    QTest::newRow("style out of range after --then")
        << QStringList{sample(), QStringLiteral("--then"), QStringLiteral("--style"),
                       QStringLiteral("14")}
        << "--style";
    QTest::newRow("second input after --then")
        << QStringList{sample(), QStringLiteral("--then"), sample()} << "more than one input";
    QTest::newRow("unknown option")
        << QStringList{sample(), QStringLiteral("--png"), QStringLiteral("x")} << "unknown option";
    QTest::newRow("no input after --next")
        << QStringList{sample(), QStringLiteral("--next"), QStringLiteral("--pdf"),
                       QStringLiteral("x.pdf")}
        << "no input file";
    QTest::newRow("bad option of the next input")
        << QStringList{sample(), QStringLiteral("--next"), sample(), QStringLiteral("--style"),
                       QStringLiteral("14")}
        << "--style";
}

// Inputs after "--next" render in turn, each with its own options; one the
// loader refuses is told under its own name and leaves the others whole.
void TestRenderTool::nextInputsRenderInTurn()
{
    QTemporaryDir dir;
    const QString shortScore =
        writeFile(dir.filePath(QStringLiteral("short.musicxml")), longScoreText(4));
    const QString refused =
        writeFile(dir.filePath(QStringLiteral("refused.musicxml")), QByteArray("<x/>"));
    const QString five =
        writeFile(dir.filePath(QStringLiteral("five.musicxml")), fivePageScoreText());
    const QString pdfs[] = {dir.filePath(QStringLiteral("a.pdf")),
                            dir.filePath(QStringLiteral("b.pdf")),
                            dir.filePath(QStringLiteral("c.pdf"))};
    const Run run =
        render({shortScore, QStringLiteral("--pdf"), pdfs[0], QStringLiteral("--next"), refused,
                QStringLiteral("--pdf"), pdfs[1], QStringLiteral("--next"), five,
                QStringLiteral("--pdf"), pdfs[2], QStringLiteral("--style"), QStringLiteral("12")});
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 1);
    const QStringList outs = run.out.split(
        QRegularExpression(QStringLiteral("^input: "), QRegularExpression::MultilineOption));
    QCOMPARE(outs.size(), 4);
    QVERIFY2(outs.at(0).isEmpty(), qPrintable(run.out));
    QVERIFY(outs.at(1).startsWith(shortScore + '\n') && reportedPages(outs.at(1)) == 1);
    QVERIFY(outs.at(2).startsWith(refused + '\n'));
    QVERIFY(!outs.at(2).contains(QLatin1String("regenerate:")));
    QVERIFY(outs.at(3).startsWith(five + '\n') && reportedPages(outs.at(3)) == 5);
    // The refusal stands among the refused input's lines.
    const qsizetype refusal = run.err.indexOf(QLatin1String("Can't load the score"));
    QVERIFY2(refusal > run.err.indexOf(QLatin1String("input: ") + refused) &&
                 refusal < run.err.indexOf(QLatin1String("input: ") + five),
             qPrintable(run.err));
    QCOMPARE(TestSupport::pdfPageCount(pdfs[0]), 1);
    QVERIFY(!QFile::exists(pdfs[1]));
    QCOMPARE(TestSupport::pdfPageCount(pdfs[2]), 3);
}

void TestRenderTool::badCommandLineIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = render(arguments);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.err.contains(QLatin1String("usage: velmora-render INPUT")));
    QVERIFY(run.out.isEmpty());
}

void TestRenderTool::cutShortOutputsKeepOldFiles_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("reason");
    QTest::newRow("file-size limit") << false << "File too large";
    QTest::newRow("full tmpfs") << true << "No space left on device";
}

// Every output fails part way for real: the tool names each file with the
// system's reason, exits 1, and every file of an earlier run stays whole.
void TestRenderTool::cutShortOutputsKeepOldFiles()
{
    QFETCH(bool, fullDisk);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString folder = dir.path();
    std::unique_ptr<SmallTmpfs> tmpfs;
    if (fullDisk) {
        folder = dir.filePath(QStringLiteral("mnt"));
        QVERIFY(QDir().mkpath(folder));
        tmpfs = std::make_unique<SmallTmpfs>(folder);
        if (!tmpfs->mounted())
            QSKIP(qPrintable(QStringLiteral("no tmpfs can be mounted here (%1); the file-size "
                                            "limit stands for the full disk")
                                 .arg(tmpfs->error())));
    }
    const QStringList options{"--tnsx", "--musicxml", "--musicxml-note-names", "--pdf", "--svg"};
    const QStringList names{"old.tnsx", "old.musicxml", "named.musicxml", "old.pdf",
                            "old_p001.svg"};
    QStringList arguments{sample()};
    for (int i = 0; i < names.size(); ++i) {
        const QString path = QDir(folder).filePath(names.at(i));
        writeFile(path, "old " + names.at(i).toUtf8());
        arguments << options.at(i) << path;
    }
    std::function<void()> limit;
    if (fullDisk) {
        QVERIFY(fillUp(QDir(folder).filePath(QStringLiteral("filler"))));
    } else {
        // The signal as a shell leaves it, which ends a process that
        // writes past the limit: the tool itself lets the write fail with
        // EFBIG instead. The limit is far below any output's size.
        limit = [] {
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit size{1024, 1024};
            ::setrlimit(RLIMIT_FSIZE, &size);
        };
    }
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    const Run run = render(arguments, limit);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 1);
    for (const QString &name : names) {
        const QString path = QDir(folder).filePath(name);
        const QString message = QStringLiteral("Can't write file (%1)!:\n%2.").arg(path, reason);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(readBytes(path), "old " + name.toUtf8());
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    for (const char *phase : {"tnsx", "musicxml", "musicxml-note-names", "pdf", "svg"}) {
        const QRegularExpression failed(QStringLiteral("^%1: .* \\(failed\\)$").arg(phase),
                                        QRegularExpression::MultilineOption);
        QVERIFY2(failed.match(run.out).hasMatch(), qPrintable(run.out));
    }
}

// Names are bytes: one that is not UTF-8 still opens as an input, while an
// output under such a name is refused rather than written elsewhere.
void TestRenderTool::inputNameNeedNotBeUtf8()
{
    QTemporaryDir dir;
    const QByteArray rawInput = QFile::encodeName(dir.path()) + "/sakura-\xe9.musicxml";
    // QTemporaryDir cannot name such a file to remove it.
    struct Unlink
    {
        QByteArray path;
        ~Unlink() { ::unlink(path.constData()); }
    } removeInput{rawInput};
    {
        const QByteArray content = readBytes(sample());
        const int fd = ::open(rawInput.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
        ::close(fd);
    }
    // The raw bytes reach the tool through the shell's printf, as no
    // string argument of QProcess could carry them.
    const QString script = QStringLiteral("exec \"$0\" \"$(printf \"$1\")\" --tnsx \"$2\"");
    auto run = [&](const QString &input, const QString &output) {
        return render({QStringLiteral("-c"), script, TestSupport::renderToolPath(), input, output},
                      {}, QStringLiteral("/bin/sh"));
    };
    const QString tnsx = dir.filePath(QStringLiteral("out.tnsx"));
    const Run opened = run(dir.path() + QStringLiteral("/sakura-\\351.musicxml"), tnsx);
    QVERIFY2(!opened.crashed && opened.exitCode == 0, qPrintable(opened.err));
    QVERIFY(readBytes(tnsx).contains("<tarn-page>"));

    const Run missing = run(dir.path() + QStringLiteral("/missing-\\351.musicxml"), tnsx);
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.err.contains(QLatin1String("Can't read file (")), qPrintable(missing.err));
    QVERIFY2(missing.err.contains(QLatin1String("No such file or directory")),
             qPrintable(missing.err));

    const QString rawOutput = dir.path() + QStringLiteral("/out-\\351.tnsx");
    const Run refused = render({QStringLiteral("-c"),
                                QStringLiteral("exec \"$0\" \"$1\" --tnsx \"$(printf \"$2\")\""),
                                TestSupport::renderToolPath(), sample(), rawOutput},
                               {}, QStringLiteral("/bin/sh"));
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains(QLatin1String("must be UTF-8")), qPrintable(refused.err));
    const QByteArray rawOutputBytes = QFile::encodeName(dir.path()) + "/out-\xe9.tnsx";
    QVERIFY(::access(rawOutputBytes.constData(), F_OK) != 0);
}

void TestRenderTool::rollIsOneLongPage_data()
{
    QTest::addColumn<QString>("direction");
    QTest::newRow("horizontal: pages stacked downwards") << "--horizontal";
    QTest::newRow("vertical: pages side by side") << "--vertical";
}

// The page roll draws the whole score on one sheet: one PDF page and one
// SVG file "<base>_roll.svg", as long as the pages it replaces together.
void TestRenderTool::rollIsOneLongPage()
{
    QFETCH(QString, direction);
    QTemporaryDir dir;
    const QString input =
        TestSupport::fixturePath(QStringLiteral("corpus/japanese/Echigo_Jishi.xml"));
    const QString pages = dir.filePath(QStringLiteral("pages.pdf"));
    const Run paged = render({input, direction, QStringLiteral("--pdf"), pages});
    QVERIFY2(!paged.crashed && paged.exitCode == 0, qPrintable(paged.err));
    const int pageCount = reportedPages(paged.out);
    QVERIFY2(pageCount >= 2, qPrintable(paged.out));

    const QString roll = dir.filePath(QStringLiteral("roll.pdf"));
    const Run run =
        render({input, direction, QStringLiteral("--roll"), QStringLiteral("--pdf"), roll,
                QStringLiteral("--svg"), dir.filePath(QStringLiteral("echigo_p1.svg"))});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(reportedPages(run.out), pageCount);
    QCOMPARE(TestSupport::pdfPageCount(roll), 1);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.svg")}, QDir::Files),
             QStringList{QStringLiteral("echigo_roll.svg")});

    // The default sheet holds two pages side by side: a roll page is half
    // of it, and the roll is pageCount of them long.
    const QSizeF sheet = pdfPageSize(pages);
    const QSizeF rolled = pdfPageSize(roll);
    QVERIFY(!sheet.isEmpty() && !rolled.isEmpty());
    const QSizeF expected = direction == QLatin1String("--horizontal")
                                ? QSizeF(sheet.width() / 2, sheet.height() * pageCount)
                                : QSizeF(sheet.width() / 2 * pageCount, sheet.height());
    QVERIFY2(qAbs(rolled.width() - expected.width()) < 2.0 &&
                 qAbs(rolled.height() - expected.height()) < 2.0,
             qPrintable(QStringLiteral("%1 x %2").arg(rolled.width()).arg(rolled.height())));
    const QDomElement svg =
        readXml(dir.filePath(QStringLiteral("echigo_roll.svg"))).documentElement();
    const QStringList viewBox = svg.attribute(QStringLiteral("viewBox")).split(QLatin1Char(' '));
    QCOMPARE(viewBox.size(), 4);
    QVERIFY(qAbs(viewBox.at(2).toDouble() / viewBox.at(3).toDouble() -
                 expected.width() / expected.height()) < 0.01);
}

// The bench's figure for a regeneration after an edit: one timed line per
// regeneration asked, after outputs that are already whole.
void TestRenderTool::regeneratesAgainAfterTheOutputs()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sakura.pdf"));
    const Run run =
        render({sample(), QStringLiteral("--pdf"), pdf, QStringLiteral("--regenerate-again"), "3"});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    static const QRegularExpression again(
        QStringLiteral("^regenerate again: \\d+\\.\\d ms \\(cpu \\d+\\.\\d ms\\)$"),
        QRegularExpression::MultilineOption);
    int regenerations = 0;
    for (auto it = again.globalMatch(run.out); it.hasNext(); it.next())
        ++regenerations;
    QCOMPARE(regenerations, 3);
    QVERIFY(run.out.indexOf(QLatin1String("pdf:")) <
            run.out.indexOf(QLatin1String("regenerate again:")));
    QCOMPARE(TestSupport::pdfPageCount(pdf), 1);
}

// One load, two renders: each "--then" applies its own style and direction
// and writes its own outputs, and each render reports its pages.
void TestRenderTool::thenRendersTheLoadedScoreAgain()
{
    QTemporaryDir dir;
    const QString input = TestSupport::fixturePath(
        QStringLiteral("corpus/lilypond-musicxml-testsuite/41a-MultiParts-Partorder.xml"));
    const QString firstPdf = dir.filePath(QStringLiteral("first.pdf"));
    const QString firstTnsx = dir.filePath(QStringLiteral("first.tnsx"));
    const QString secondPdf = dir.filePath(QStringLiteral("second.pdf"));
    const QString secondTnsx = dir.filePath(QStringLiteral("second.tnsx"));
    const Run run =
        render({input, QStringLiteral("--style"), QStringLiteral("5"),
                QStringLiteral("--horizontal"), QStringLiteral("--pdf"), firstPdf,
                QStringLiteral("--tnsx"), firstTnsx, QStringLiteral("--then"),
                QStringLiteral("--style"), QStringLiteral("12"), QStringLiteral("--vertical"),
                QStringLiteral("--pdf"), secondPdf, QStringLiteral("--tnsx"), secondTnsx});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out.count(QLatin1String("\npages: ")), 2);
    QCOMPARE(run.out.count(QLatin1String("load:")), 1);
    struct Expected
    {
        QString tnsx;
        QString pdf;
        QString style;
        QString horizontal;
    };
    const QList<Expected> renders{
        {firstTnsx, firstPdf, QStringLiteral("KotoIkuta"), QStringLiteral("true")},
        {secondTnsx, secondPdf, QStringLiteral("StaffNotation"), QStringLiteral("false")}};
    for (const Expected &expected : renders) {
        const QDomDocument document = readXml(expected.tnsx);
        const QDomNodeList parts = document.elementsByTagName(QStringLiteral("tarn-part"));
        QVERIFY(parts.size() >= 2);
        for (int i = 0; i < parts.size(); ++i)
            QCOMPARE(parts.at(i).firstChildElement(QStringLiteral("notation-style")).text(),
                     expected.style);
        QCOMPARE(document.elementsByTagName(QStringLiteral("tarn-page"))
                     .at(0)
                     .firstChildElement(QStringLiteral("horizontal"))
                     .text(),
                 expected.horizontal);
        QVERIFY(TestSupport::pdfPageCount(expected.pdf) >= 1);
    }
}

// A render that only draws pages lets go of the document after the load:
// its pages are those of a render that keeps it for a score file, and a
// score file asked for only after "--then" is still written whole.
void TestRenderTool::pagesAloneDrawAsWithTheDocumentKept()
{
    QTemporaryDir dir;
    const QString input = TestSupport::fixturePath(QStringLiteral(
        "corpus/lilypond-musicxml-testsuite/46d-PickupMeasure-ImplicitMeasures.xml"));
    const QString pagesOnly = dir.filePath(QStringLiteral("released.svg"));
    const QString kept = dir.filePath(QStringLiteral("kept.svg"));
    const QString beforeLate = dir.filePath(QStringLiteral("before-late.svg"));
    const QString late = dir.filePath(QStringLiteral("late.tnsx"));
    const QString direct = dir.filePath(QStringLiteral("direct.tnsx"));
    // Only the first run writes nothing but pages, so only it lets go.
    for (const QStringList &arguments :
         {QStringList{input, QStringLiteral("--svg"), pagesOnly},
          QStringList{input, QStringLiteral("--svg"), kept, QStringLiteral("--tnsx"), direct},
          QStringList{input, QStringLiteral("--svg"), beforeLate, QStringLiteral("--then"),
                      QStringLiteral("--tnsx"), late}}) {
        const Run run = render(arguments);
        QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    }
    // The page footer and the score file carry the day they were written.
    static const QRegularExpression day(QStringLiteral("\\d{4}[-/]\\d{2}[-/]\\d{2}[^<\"]*"));
    const auto dayless = [](const QString &path) {
        return QString::fromUtf8(readBytes(path)).remove(day);
    };
    const QString keptPage = dayless(dir.filePath(QStringLiteral("kept_p001.svg")));
    QVERIFY(keptPage.contains(QLatin1String("<svg")));
    QCOMPARE(dayless(dir.filePath(QStringLiteral("released_p001.svg"))), keptPage);
    const QString directScore = dayless(direct);
    QVERIFY(directScore.count(QLatin1String("<note")) > 10);
    QCOMPARE(dayless(late), directScore);
}

void TestRenderTool::outputsNeverReplaceTheInputOrAScore_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    const QString input = QStringLiteral("it is the MusicXML file this score was imported from");
    for (const QString &option :
         {QStringLiteral("--pdf"), QStringLiteral("--svg"), QStringLiteral("--musicxml"),
          QStringLiteral("--musicxml-note-names"), QStringLiteral("--tnsx")}) {
        const auto row = [&](const char *target, const char *what, const QString &reason) {
            QTest::addRow("%s, %s", qPrintable(option), what) << option << target << reason;
        };
        row("input", "the input", input);
        row("dots", "the input through ..", input);
        row("link", "a link to the input", input);
        // Another name of the same file, as another letter case is on a file
        // system that ignores case.
        row("hard link", "a hard link to the input", input);
        // A score file replaces any other file the user names.
        if (option != QLatin1String("--tnsx")) {
            const QString score = QStringLiteral("it holds a score");
            row("score", "a score by another name", score);
            row("UTF-16 score", "a score saved again as UTF-16", score);
            row("late score", "a score whose property stands a mebibyte in", score);
        }
        if (option != QLatin1String("--svg") && option != QLatin1String("--tnsx"))
            row("tnsx", "a .tnsx name", QStringLiteral("the name is that of a score file (.tnsx)"));
        row("earlier", "an earlier export", QString());
    }
}

// Every output refuses the file the score was loaded from, however it is
// named, and every export any score: a message, exit 1, the file as it was.
// An earlier export is replaced.
void TestRenderTool::outputsNeverReplaceTheInputOrAScore()
{
    QFETCH(QString, option);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString input =
        writeFile(dir.filePath(QStringLiteral("song.musicxml")), readBytes(sample()));
    const QString score = dir.filePath(QStringLiteral("kept.tnsx"));
    QVERIFY(render({input, QStringLiteral("--tnsx"), score}).exitCode == 0);
    const bool svg = option == QLatin1String("--svg");
    // The file the output lands on; for SVG the first page.
    QString written =
        dir.filePath(svg ? QStringLiteral("out_p001.svg") : QStringLiteral("out.xml"));
    QString named = svg ? dir.filePath(QStringLiteral("out.svg")) : written;
    if (target == QLatin1String("input")) {
        written = input;
        named = svg ? dir.filePath(QStringLiteral("song_p001.svg")) : input;
        if (svg)
            QVERIFY(QFile::rename(input, named));
        written = named;
    } else if (target == QLatin1String("dots")) {
        written = input;
        named = dir.filePath(QStringLiteral("sub/../song.musicxml"));
        if (svg) {
            written = dir.filePath(QStringLiteral("song_p001.svg"));
            QVERIFY(QFile::rename(input, written));
            named = dir.filePath(QStringLiteral("sub/../song.svg"));
        }
    } else if (target == QLatin1String("link")) {
        QVERIFY(QFile::link(input, written));
    } else if (target == QLatin1String("hard link")) {
        QVERIFY(::link(QFile::encodeName(input).constData(),
                       QFile::encodeName(written).constData()) == 0);
    } else if (target == QLatin1String("score")) {
        QVERIFY(QFile::copy(score, written));
    } else if (target == QLatin1String("UTF-16 score")) {
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        writeFile(written, encoder.encode(QString::fromUtf8(readBytes(score))));
    } else if (target == QLatin1String("late score")) {
        // A long comment before the root, as an editor may leave one, puts
        // the property across the first mebibyte's end.
        QByteArray text = readBytes(score);
        const qsizetype root = text.indexOf("<score-partwise");
        const qsizetype property = text.indexOf("<tarn-property");
        QVERIFY(root > 0 && property > root);
        const QByteArray comment =
            "<!--" + QByteArray(1024 * 1024 - 5 - property - 8, 'x') + "-->\n";
        text.insert(root, comment);
        QCOMPARE(text.indexOf("<tarn-property"), 1024 * 1024 - 5);
        writeFile(written, text);
    } else if (target == QLatin1String("tnsx")) {
        written = named = dir.filePath(QStringLiteral("out.tnsx"));
    } else {
        writeFile(written, "an earlier export\n");
    }
    const QString source =
        svg && (target == QLatin1String("input") || target == QLatin1String("dots")) ? written
                                                                                     : input;
    const QByteArray inputBefore = readBytes(source);
    const QByteArray before = readBytes(written);
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    const Run run = render({source, option, named});
    QVERIFY(!run.crashed);
    QCOMPARE(readBytes(source), inputBefore);
    if (reason.isEmpty()) {
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(readBytes(written) != before);
        return;
    }
    QCOMPARE(run.exitCode, 1);
    const QString page =
        svg ? QFileInfo(named).path() + QLatin1Char('/') + QFileInfo(written).fileName() : named;
    const QString message = QStringLiteral("Can't export to (%1)!:\n%2, and an export never "
                                           "replaces a score.")
                                .arg(page, reason);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(readBytes(written), before);
    QCOMPARE(QFileInfo(written).isSymLink(), target == QLatin1String("link"));
    // Nothing else was written beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

void TestRenderTool::killedPageSetIsSettledByTheNextExport_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("renumbered");
    // The set writes three files aside, then replaces the three old pages
    // and removes the two beyond the new last page, five steps in all.
    QTest::newRow("killed with the second page written aside")
        << "write:2" << false << QByteArray() << QByteArray() << false;
    QTest::newRow("killed before the first page is replaced")
        << "replace:1" << true << QByteArray() << QByteArray() << false;
    QTest::newRow("killed before the second page is replaced")
        << "replace:2" << true << QByteArray() << QByteArray() << false;
    QTest::newRow("killed before the third page is replaced")
        << "replace:3" << true << QByteArray() << QByteArray() << false;
    QTest::newRow("killed before the last old page is removed")
        << "replace:5" << true << QByteArray() << QByteArray() << false;
    // A folder whose file system takes no locks: the lock is kept in the
    // runtime folder.
    QTest::newRow("killed with the second page written aside, no file locks")
        << "write:2" << false << QByteArray(FileLockFailure) << QByteArray("ENOLCK") << false;
    QTest::newRow("killed before the second page is replaced, no file locks")
        << "replace:2" << true << QByteArray(FileLockFailure) << QByteArray("EOPNOTSUPP") << false;
    // A folder that makes no file without a name (FAT, NFS): the journal
    // is made under a name of its own first.
    QTest::newRow("killed with the second page written aside, no unnamed files")
        << "write:2" << false << QByteArray(UnnamedFilesRefused) << QByteArray("1") << false;
    QTest::newRow("killed before the second page is replaced, no unnamed files")
        << "replace:2" << true << QByteArray(UnnamedFilesRefused) << QByteArray("1") << false;
    // The disk mounted again before the next export (FAT, NFS, FUSE, a disk
    // plugged in again): every file has another device and inode than the
    // journal names.
    QTest::newRow("killed with the second page written aside, its disk mounted again")
        << "write:2" << false << QByteArray() << QByteArray() << true;
    QTest::newRow("killed before the second page is replaced, its disk mounted again")
        << "replace:2" << true << QByteArray() << QByteArray() << true;
    QTest::newRow("killed before the last old page is removed, its disk mounted again")
        << "replace:5" << true << QByteArray() << QByteArray() << true;
}

// The renderer killed at a moment of an SVG export leaves the old pages,
// or the old and new mixed, and the set's hidden files. The next export
// into that folder settles the set before its own: the new pages once the
// replacing had begun, else the old ones, never a mix, and none of the
// set's files left.
void TestRenderTool::killedPageSetIsSettledByTheNextExport()
{
    QFETCH(QString, moment);
    QFETCH(bool, replaced);
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(bool, renumbered);
    const VariableScope scope(variable.isEmpty() ? FileLockFailure : variable.constData(), value);
    QTemporaryDir dir;
    const QString input =
        writeFile(dir.filePath(QStringLiteral("long.musicxml")), fivePageScoreText());
    const QStringList oldPages{"song_p001.svg", "song_p003.svg", "song_p005.svg", "song_p007.svg",
                               "song_p009.svg"};
    for (const QString &name : oldPages)
        writeFile(dir.filePath(name), TestSupport::earlierExportPage("old " + name.toUtf8()));
    const QMap<QString, QByteArray> before = folderFiles(dir.path());

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_RENDER_DIE_AT"), moment);
    process.setProcessEnvironment(environment);
    process.start(TestSupport::renderToolPath(),
                  {input, QStringLiteral("--svg"), dir.filePath(QStringLiteral("song.svg"))});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    const QMap<QString, QByteArray> killed = folderFiles(dir.path());
    QStringList hidden;
    int newPages = 0;
    for (auto it = killed.begin(); it != killed.end(); ++it) {
        if (it.key().startsWith(QLatin1Char('.')))
            hidden << it.key();
        else if (it.value().contains("<path"))
            ++newPages;
    }
    QVERIFY2(!hidden.isEmpty(), "the kill came after the set was done");
    const int replacedAtKill = moment == QLatin1String("replace:2")   ? 1
                               : moment == QLatin1String("replace:3") ? 2
                               : moment == QLatin1String("replace:5") ? 3
                                                                      : 0;
    QCOMPARE(newPages, replacedAtKill);
    if (renumbered) {
        const QStringList journals =
            QDir(dir.path()).entryList({QStringLiteral(".*.journal")}, QDir::Files | QDir::Hidden);
        QCOMPARE(journals.size(), 1);
        const QString journal = dir.filePath(journals.first());
        writeFile(journal, withOtherNumbers(readBytes(journal)));
    }

    // An export of another base into the same folder.
    const Run next =
        render({input, QStringLiteral("--svg"), dir.filePath(QStringLiteral("other.svg"))});
    QVERIFY2(next.exitCode == 0, qPrintable(next.err));
    QMap<QString, QByteArray> after = folderFiles(dir.path());
    for (const char *name : {"other_p001.svg", "other_p003.svg", "other_p005.svg"})
        QVERIFY2(after.take(QLatin1String(name)).contains("<svg"), name);
    if (!replaced) {
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(after.keys(),
             (QStringList{"long.musicxml", "song_p001.svg", "song_p003.svg", "song_p005.svg"}));
    for (const char *name : {"song_p001.svg", "song_p003.svg", "song_p005.svg"})
        QVERIFY2(after.value(QLatin1String(name)).contains("<path"), name);
}

void TestRenderTool::pageWrittenSinceAKillIsKept_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("written anew") << false;
    // As a shell's ">" or "cp" writes: the same file, other bytes.
    QTest::newRow("rewritten in place") << true;
}

// A page another program writes after the kill, before the next export
// settles the set, is the user's: neither replaced nor removed.
void TestRenderTool::pageWrittenSinceAKillIsKept()
{
    QFETCH(bool, inPlace);
    QTemporaryDir dir;
    const QString input =
        writeFile(dir.filePath(QStringLiteral("long.musicxml")), fivePageScoreText());
    for (const char *name : {"song_p001.svg", "song_p003.svg", "song_p005.svg", "song_p007.svg"})
        writeFile(dir.filePath(QLatin1String(name)), TestSupport::earlierExportPage("old"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_RENDER_DIE_AT"), QStringLiteral("replace:2"));
    process.setProcessEnvironment(environment);
    process.start(TestSupport::renderToolPath(),
                  {input, QStringLiteral("--svg"), dir.filePath(QStringLiteral("song.svg"))});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    for (const char *name : {"song_p005.svg", "song_p007.svg"}) {
        QFile page(dir.filePath(QLatin1String(name)));
        if (inPlace) {
            QVERIFY(page.open(QIODevice::ReadWrite | QIODevice::Truncate));
            QCOMPARE(page.write("mine"), 4);
        } else {
            QVERIFY(page.remove());
            writeFile(page.fileName(), "mine");
        }
    }

    const Run next =
        render({input, QStringLiteral("--svg"), dir.filePath(QStringLiteral("other.svg"))});
    QVERIFY2(next.exitCode == 0, qPrintable(next.err));
    const QMap<QString, QByteArray> after = folderFiles(dir.path());
    QCOMPARE(after.value(QStringLiteral("song_p005.svg")), QByteArray("mine"));
    QCOMPARE(after.value(QStringLiteral("song_p007.svg")), QByteArray("mine"));
    for (const QString &name : after.keys())
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
}

// A folder that takes no change between the kill and the next export
// keeps every file as the kill left it, and the export is refused with one
// message; once the folder takes changes again, the next export settles
// the set.
void TestRenderTool::killedPageSetWaitsForAWritableFolder()
{
    QTemporaryDir dir;
    const QString input =
        writeFile(dir.filePath(QStringLiteral("long.musicxml")), fivePageScoreText());
    const QString folder = dir.filePath(QStringLiteral("pages"));
    QVERIFY(QDir().mkdir(folder));
    for (const char *name : {"song_p001.svg", "song_p003.svg", "song_p005.svg", "song_p007.svg"})
        writeFile(folder + QLatin1Char('/') + QLatin1String(name),
                  TestSupport::earlierExportPage("old"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_RENDER_DIE_AT"), QStringLiteral("replace:2"));
    process.setProcessEnvironment(environment);
    process.start(TestSupport::renderToolPath(),
                  {input, QStringLiteral("--svg"), folder + QStringLiteral("/song.svg")});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    const QMap<QString, QByteArray> killed = folderFiles(folder);

    Run refused;
    {
        const UnwritableFolder unwritable(folder);
        if (!unwritable.error.isEmpty())
            QSKIP(qPrintable(unwritable.error));
        refused = render({input, QStringLiteral("--svg"), folder + QStringLiteral("/other.svg")});
    }
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.err.count(QStringLiteral("Can't write file")), 1);
    QVERIFY2(refused.err.contains(QStringLiteral("can't be settled now")), qPrintable(refused.err));
    QCOMPARE(folderFiles(folder), killed);

    const Run next =
        render({input, QStringLiteral("--svg"), folder + QStringLiteral("/other.svg")});
    QVERIFY2(next.exitCode == 0, qPrintable(next.err));
    QMap<QString, QByteArray> after = folderFiles(folder);
    for (const QString &name : after.keys())
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
    for (const char *name : {"song_p001.svg", "song_p003.svg", "song_p005.svg"})
        QVERIFY2(after.value(QLatin1String(name)).contains("<path"), name);
    QVERIFY(!after.contains(QStringLiteral("song_p007.svg")));
}

// Ten exports of one base name into one folder at once, of two scores
// whose sets differ in their pages and their number: every export ends
// with exit status 0 however long the others make it wait (each waits for
// the others' turns, never for a fixed time), and the folder ends with the
// whole set of one of them, never pages of both, and nothing hidden.
void TestRenderTool::exportsToOneBaseAtOnceLeaveOneWholeSet()
{
    QTemporaryDir dir;
    // Three pages (two files of spreads) and one.
    const QStringList inputs{
        writeFile(dir.filePath(QStringLiteral("long.musicxml")), longScoreText(100)),
        writeFile(dir.filePath(QStringLiteral("short.musicxml")), longScoreText(30))};
    QList<QMap<QString, QByteArray>> sets;
    for (int k = 0; k < inputs.size(); ++k) {
        const QString alone = dir.filePath(QStringLiteral("alone%1").arg(k));
        QVERIFY(QDir().mkdir(alone));
        const Run run = render({inputs.at(k), QStringLiteral("--svg"), alone + "/song.svg"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        sets.append(folderFiles(alone));
    }
    QVERIFY(sets.at(0).size() > sets.at(1).size());

    const QString folder = dir.filePath(QStringLiteral("together"));
    QVERIFY(QDir().mkdir(folder));
    // Each process exports its score three times over, so that the exports
    // of different processes meet.
    QStringList arguments{QStringLiteral("--svg"), folder + "/song.svg"};
    for (int again = 1; again < 3; ++again)
        arguments += {QStringLiteral("--then"), QStringLiteral("--svg"), folder + "/song.svg"};
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int k = 0; k < 10; ++k) {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->start(TestSupport::renderToolPath(),
                           QStringList(inputs.at(k % 2)) + arguments);
    }
    // However long their turns take: the test's own time limit is the one
    // that ends a hung export.
    for (const auto &run : runs) {
        QVERIFY(run->waitForFinished(-1));
        QVERIFY2(run->exitStatus() == QProcess::NormalExit && run->exitCode() == 0,
                 run->readAllStandardError().constData());
    }
    const QMap<QString, QByteArray> after = folderFiles(folder);
    // Whose each file is, for a folder that is neither set.
    QStringList found;
    for (auto it = after.begin(); it != after.end(); ++it) {
        const bool ofLong = sets.at(0).value(it.key()) == it.value();
        const bool ofShort = sets.at(1).value(it.key()) == it.value();
        found << it.key() + (ofLong ? " (long)" : ofShort ? " (short)" : " (neither)");
    }
    QVERIFY2(after == sets.at(0) || after == sets.at(1), qPrintable(found.join(' ')));
}

// An export of a base whose other export hangs (held after its first page)
// waits for it with one line that names the base and the folder, and is
// refused once its wait's bound (here two seconds) has passed. The held
// export then ends whole. (What counts as the other's progress is
// tst_export's waitCountsOnlyTheJournalsGrowth.)
void TestRenderTool::waitForAHungExportIsBoundedAndTold()
{
    QTemporaryDir dir;
    const QString input =
        writeFile(dir.filePath(QStringLiteral("long.musicxml")), fivePageScoreText());
    QProcess held;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_RENDER_STOP_AT"), QStringLiteral("write:1"));
    held.setProcessEnvironment(environment);
    held.start(TestSupport::renderToolPath(),
               {input, QStringLiteral("--svg"), dir.filePath(QStringLiteral("song.svg"))});
    QVERIFY(held.waitForStarted());
    QVERIFY2(stoppedWithin(held.processId(), 60000), "the export did not get so far");
    const QStringList journals =
        QDir(dir.path()).entryList({QStringLiteral(".*.journal")}, QDir::Files | QDir::Hidden);
    QCOMPARE(journals.size(), 1);

    QProcess waiting;
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_SET_WAIT_BOUND_MS"), QStringLiteral("2000"));
    waiting.setProcessEnvironment(environment);
    waiting.start(TestSupport::renderToolPath(),
                  {input, QStringLiteral("--svg"), dir.filePath(QStringLiteral("song.svg"))});
    QVERIFY(waiting.waitForStarted());
    // The test's own limit ends a wait that never does.
    QVERIFY(waiting.waitForFinished(120000));
    QCOMPARE(waiting.exitCode(), 1);
    const QString err = QString::fromUtf8(waiting.readAllStandardError());
    const QString line = QStringLiteral("Waiting for another export of song into %1 to finish "
                                        "its pages.\n")
                             .arg(dir.path());
    QCOMPARE(err.count(line), 1);
    QVERIFY2(err.contains(QLatin1String("another export is writing files of this name in the "
                                        "folder")),
             qPrintable(err));

    ::kill(pid_t(held.processId()), SIGCONT);
    QVERIFY(held.waitForFinished(120000));
    QCOMPARE(held.exitCode(), 0);
    const QMap<QString, QByteArray> after = folderFiles(dir.path());
    QCOMPARE(after.keys(),
             (QStringList{"long.musicxml", "song_p001.svg", "song_p003.svg", "song_p005.svg"}));
}

void TestRenderTool::pageSetsHoldAcrossRuntimeFolders_data()
{
    QTest::addColumn<QString>("otherBase");
    QTest::newRow("another base") << "other";
    QTest::newRow("the same base") << "song";
}

// Where the folder takes no locks, two exports whose processes keep their
// locks apart (another runtime folder) judge each other's sets by the
// process each journal names: an export held while it has written pages
// aside keeps its set whole whatever the other does meanwhile (one of
// another base goes on beside it, one of the same base waits for it), and
// both end with exit status 0, whole sets and nothing hidden left.
void TestRenderTool::pageSetsHoldAcrossRuntimeFolders()
{
    QFETCH(QString, otherBase);
    QTemporaryDir dir;
    QTemporaryDir runtimeA;
    QTemporaryDir runtimeB;
    const QString input =
        writeFile(dir.filePath(QStringLiteral("long.musicxml")), fivePageScoreText());
    for (const char *name : {"song_p001.svg", "song_p003.svg", "song_p005.svg", "song_p007.svg"})
        writeFile(dir.filePath(QLatin1String(name)), TestSupport::earlierExportPage("old"));

    const auto first =
        startedApart({input, QStringLiteral("--svg"), dir.filePath(QStringLiteral("song.svg"))},
                     runtimeA.path(), QStringLiteral("write:2"));
    QVERIFY(first->waitForStarted());
    QVERIFY2(stoppedWithin(first->processId(), 60000), "the first export did not get so far");
    const QMap<QString, QByteArray> held = folderFiles(dir.path());

    const auto second = startedApart(
        {input, QStringLiteral("--svg"), dir.filePath(otherBase + QStringLiteral(".svg"))},
        runtimeB.path());
    QVERIFY(second->waitForStarted());
    const bool sameBase = otherBase == QLatin1String("song");
    if (sameBase) {
        // It waits while the first is held; nothing of the first changes.
        QVERIFY(!second->waitForFinished(1500));
    } else {
        QVERIFY(second->waitForFinished(120000));
    }
    QMap<QString, QByteArray> beside = folderFiles(dir.path());
    for (const QString &name : beside.keys()) {
        if (name.startsWith(otherBase + QStringLiteral("_p")) && !sameBase)
            beside.remove(name);
    }
    QCOMPARE(beside.keys(), held.keys());
    QVERIFY(beside == held);

    ::kill(pid_t(first->processId()), SIGCONT);
    for (QProcess *run : {first.get(), second.get()})
        QVERIFY(run->state() == QProcess::NotRunning || run->waitForFinished(120000));
    for (QProcess *run : {first.get(), second.get()}) {
        QVERIFY2(run->exitStatus() == QProcess::NormalExit && run->exitCode() == 0,
                 run->readAllStandardError().constData());
    }
    const QMap<QString, QByteArray> after = folderFiles(dir.path());
    QStringList expected{"long.musicxml", "song_p001.svg", "song_p003.svg", "song_p005.svg"};
    if (!sameBase)
        expected += {"other_p001.svg", "other_p003.svg", "other_p005.svg"};
    expected.sort();
    QCOMPARE(after.keys(), expected);
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (it.key().endsWith(QLatin1String(".svg")))
            QVERIFY2(it.value().contains("<path"), qPrintable(it.key()));
    }
    for (const QTemporaryDir *runtime : {&runtimeA, &runtimeB})
        QCOMPARE(
            QDir(runtime->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
}

void TestRenderTool::filesOfOtherProgramsNamedLikePagesAreKept_data()
{
    QTest::addColumn<QByteArray>("other");
    QTest::newRow("text") << QByteArray("notes of another program\n");
    QTest::newRow("an SVG drawing of another program")
        << QByteArray("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">"
                      "<title>Drawn elsewhere</title></svg>\n");
}

// An export shorter than the earlier one (of spreads: pages 1, 3 and 5)
// removes the earlier pages it does not write, and only them, naming each
// with where it stood in one line: files of other programs named like its
// pages stay byte for byte, named in one message with where they stand,
// and the export succeeds.
void TestRenderTool::filesOfOtherProgramsNamedLikePagesAreKept()
{
    QFETCH(QByteArray, other);
    QTemporaryDir dir;
    const QString input =
        writeFile(dir.filePath(QStringLiteral("long.musicxml")), fivePageScoreText());
    for (const char *name :
         {"song_p001.svg", "song_p002.svg", "song_p003.svg", "song_p005.svg", "song_p007.svg"})
        writeFile(dir.filePath(QLatin1String(name)), TestSupport::earlierExportPage(name));
    for (const char *name : {"song_p000.svg", "song_p004.svg", "song_p009.svg"})
        writeFile(dir.filePath(QLatin1String(name)), other);

    const Run run =
        render({input, QStringLiteral("--svg"), dir.filePath(QStringLiteral("song.svg"))});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QMap<QString, QByteArray> after = folderFiles(dir.path());
    QCOMPARE(after.keys(),
             (QStringList{"long.musicxml", "song_p000.svg", "song_p001.svg", "song_p003.svg",
                          "song_p004.svg", "song_p005.svg", "song_p009.svg"}));
    for (const char *name : {"song_p000.svg", "song_p004.svg", "song_p009.svg"})
        QCOMPARE(after.value(QLatin1String(name)), other);
    QVERIFY(after.value(QStringLiteral("song_p005.svg")).contains("<path"));
    QVERIFY2(run.err.contains(QLatin1String(
                 "The SVG export removed 2 page(s) of an earlier export: song_p002.svg (among "
                 "its pages), song_p007.svg (beyond its last page).\n")),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(QLatin1String(
                 "The SVG export kept 3 file(s) named like its pages, which Velmora did not "
                 "write:\n  song_p000.svg (before its first page)\n  song_p004.svg (among its "
                 "pages)\n  song_p009.svg (beyond its last page)")),
             qPrintable(run.err));
    QCOMPARE(run.err.count(QLatin1String("song_p004.svg")), 1);
    QCOMPARE(run.err.count(QLatin1String("song_p007.svg")), 1);
}

void TestRenderTool::pageWrittenWhileDrawnIsKept_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    // Held after its first page is drawn, or before the set's Nth step of
    // replacing: pages 1, 3 and 5 take their places, then page 7 goes.
    QTest::newRow("a page rewritten in place while drawn") << "write:1"
                                                           << "song_p003.svg"
                                                           << "in place";
    QTest::newRow("an earlier page beyond the last, rewritten while drawn") << "write:1"
                                                                            << "song_p007.svg"
                                                                            << "in place";
    QTest::newRow("a file made at a new page's name while drawn") << "write:1"
                                                                  << "song_p005.svg"
                                                                  << "in place";
    QTest::newRow("the first page rewritten just before it is replaced") << "replace:1"
                                                                         << "song_p001.svg"
                                                                         << "in place";
    QTest::newRow("the second page rewritten between the replacements") << "replace:2"
                                                                        << "song_p003.svg"
                                                                        << "in place";
    QTest::newRow("the second page rewritten, same size, its times put back")
        << "replace:2"
        << "song_p003.svg"
        << "same size, times put back";
    QTest::newRow("the second page renamed over between the replacements") << "replace:2"
                                                                           << "song_p003.svg"
                                                                           << "renamed over";
    QTest::newRow("a file made at a new page's name between the replacements") << "replace:3"
                                                                               << "song_p005.svg"
                                                                               << "in place";
    QTest::newRow("an earlier page beyond the last, rewritten before it goes") << "replace:4"
                                                                               << "song_p007.svg"
                                                                               << "in place";
}

// A file that another program writes at one of the export's names while
// the pages are drawn, or while they take their places (the renderer held
// there), in place, with its size and times put back, or renamed over it,
// is compared with what the export found there before it is replaced: the
// export refuses with the changed-on-disk message, every file stays or is
// put back as it was (that program's bytes too) and nothing hidden is
// left.
void TestRenderTool::pageWrittenWhileDrawnIsKept()
{
    QFETCH(QString, moment);
    QFETCH(QString, name);
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString input =
        writeFile(dir.filePath(QStringLiteral("long.musicxml")), fivePageScoreText());
    for (const char *page : {"song_p001.svg", "song_p003.svg", "song_p007.svg"})
        writeFile(dir.filePath(QLatin1String(page)), TestSupport::earlierExportPage(page));
    QMap<QString, QByteArray> expected = folderFiles(dir.path());

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_RENDER_STOP_AT"), moment);
    process.setProcessEnvironment(environment);
    process.start(TestSupport::renderToolPath(),
                  {input, QStringLiteral("--svg"), dir.filePath(QStringLiteral("song.svg"))});
    QVERIFY(process.waitForStarted());
    QVERIFY2(stoppedWithin(process.processId(), 60000), "the export did not get so far");
    const QString changed = dir.filePath(name);
    QByteArray mine = "mine";
    if (how == QLatin1String("renamed over")) {
        const QString aside = writeFile(dir.filePath(QStringLiteral("mine.tmp")), mine);
        QCOMPARE(
            ::rename(QFile::encodeName(aside).constData(), QFile::encodeName(changed).constData()),
            0);
    } else {
        QFile page(changed);
        const bool sameSize = how == QLatin1String("same size, times put back");
        const QDateTime modified = QFileInfo(changed).lastModified();
        if (sameSize)
            mine = QByteArray(expected.value(name).size(), 'm');
        QVERIFY(page.open(QIODevice::ReadWrite | QIODevice::Truncate));
        QCOMPARE(page.write(mine), mine.size());
        if (sameSize)
            QVERIFY(page.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    expected.insert(name, mine);
    ::kill(pid_t(process.processId()), SIGCONT);
    QVERIFY(process.waitForFinished(120000));

    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("The file %1 has changed on disk while the pages were "
                                         "being exported: another window or program has saved "
                                         "it.")
                              .arg(changed)),
             qPrintable(err));
    QCOMPARE(folderFiles(dir.path()), expected);
}

void TestRenderTool::filesAtAKilledSetsHiddenNamesAreKept_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("hiddenName");
    // The set of three pages numbers its hidden files 0 to 2 (a page, and
    // ".old" the copy of the page it replaces), then 3 for the page it
    // removes; "replace:2" is past its "commit".
    QTest::newRow("a page's backup name, killed while drawing") << "write:2"
                                                                << "-0.old";
    QTest::newRow("a page's backup name, killed while replacing") << "replace:2"
                                                                  << "-0.old";
    QTest::newRow("a page's hidden name, killed while drawing") << "write:2"
                                                                << "-1";
    QTest::newRow("a hidden name the set had not reached") << "write:2"
                                                           << "-2";
    QTest::newRow("a page's hidden name, killed while replacing") << "replace:2"
                                                                  << "-2";
    QTest::newRow("the settling's claim") << "write:2"
                                          << ".settle";
}

// A file put at one of the hidden names of a killed set before the next
// export settles it (an old page an earlier settling kept there, put back
// by the user or a sync tool) is not the set's: the settling keeps it byte
// for byte, and leaves nothing else hidden. Where it stands at the name
// the settling claims, the set waits, with one message naming the file.
void TestRenderTool::filesAtAKilledSetsHiddenNamesAreKept()
{
    QFETCH(QString, moment);
    QFETCH(QString, hiddenName);
    QTemporaryDir dir;
    const QString input =
        writeFile(dir.filePath(QStringLiteral("long.musicxml")), fivePageScoreText());
    for (const char *name : {"song_p001.svg", "song_p003.svg", "song_p005.svg", "song_p007.svg"})
        writeFile(dir.filePath(QLatin1String(name)), TestSupport::earlierExportPage(name));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_RENDER_DIE_AT"), moment);
    process.setProcessEnvironment(environment);
    process.start(TestSupport::renderToolPath(),
                  {input, QStringLiteral("--svg"), dir.filePath(QStringLiteral("song.svg"))});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);

    // Put in place as a sync tool does: written beside, then renamed over
    // whatever stands at the name.
    const QString stem =
        QStringLiteral(".velmora-set-") +
        QString::fromLatin1(
            QCryptographicHash::hash("song", QCryptographicHash::Sha1).toHex().left(16));
    const QString name = stem + hiddenName;
    const QByteArray kept = TestSupport::earlierExportPage("kept by an earlier settling");
    const QString aside = writeFile(dir.filePath(QStringLiteral("put-back.tmp")), kept);
    // Written a while ago, as a kept page is: not a file a process is
    // making at this moment.
    {
        QFile file(aside);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                 QFileDevice::FileModificationTime));
    }
    QCOMPARE(::rename(QFile::encodeName(aside).constData(),
                      QFile::encodeName(dir.filePath(name)).constData()),
             0);

    const Run next =
        render({input, QStringLiteral("--svg"), dir.filePath(QStringLiteral("other.svg"))});
    QVERIFY2(next.exitCode == 0, qPrintable(next.err));
    const QMap<QString, QByteArray> after = folderFiles(dir.path());
    QCOMPARE(after.value(name), kept);
    if (hiddenName == QLatin1String(".settle")) {
        QCOMPARE(next.err.count(name), 1);
        QVERIFY2(next.err.contains(QLatin1String("can't be settled while ") + name),
                 qPrintable(next.err));
        return;
    }
    QVERIFY2(next.err.isEmpty() || !next.err.contains(QLatin1String("warning")),
             qPrintable(next.err));
    for (const QString &file : after.keys())
        QVERIFY2(file == name || !file.startsWith(QLatin1Char('.')), qPrintable(file));
}

// Pages that lack syllables (a measure of 64 syllables of ten letters, in
// lines of four measures) say so on stderr, one line naming the measure
// for each page output of each render, and the render still succeeds; a
// score whose syllables all find room says nothing of them, nor does a
// score file written without pages.
void TestRenderTool::leftOutSyllablesAreToldPerOutput()
{
    QTemporaryDir dir;
    const QString input =
        TestSupport::fixturePath(QStringLiteral("lyrics/lyrics-SixtyFourTenLetterSyllables.xml"));
    const QString pdf = dir.filePath(QStringLiteral("dense.pdf"));
    const QString svg = dir.filePath(QStringLiteral("dense"));
    const QString vertical = dir.filePath(QStringLiteral("dense-v.pdf"));
    const Run run = render({input, QStringLiteral("--pdf"), pdf, QStringLiteral("--svg"), svg,
                            QStringLiteral("--then"), QStringLiteral("--vertical"),
                            QStringLiteral("--pdf"), vertical, QStringLiteral("--then"),
                            QStringLiteral("--tnsx"), dir.filePath(QStringLiteral("d.tnsx"))});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    const QStringList lines =
        run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("left out"));
    QCOMPARE(lines.size(), 3);
    const QStringList outputs{pdf, svg, vertical};
    for (int i = 0; i < lines.size(); ++i) {
        static const QRegularExpression told(QStringLiteral(
            "^(.*): \\d+ syllable\\(s\\) left out, too long for their measures: measures? 1[,.]"));
        const QRegularExpressionMatch match = told.match(lines.at(i));
        QVERIFY2(match.hasMatch(), qPrintable(lines.at(i)));
        QCOMPARE(match.captured(1), outputs.at(i));
    }

    const Run roomy =
        render({sample(), QStringLiteral("--pdf"), dir.filePath(QStringLiteral("sakura.pdf"))});
    QVERIFY2(!roomy.crashed && roomy.exitCode == 0, qPrintable(roomy.err));
    QVERIFY2(!roomy.err.contains(QStringLiteral("left out")), qPrintable(roomy.err));
}

void TestRenderTool::savesLeftByEndedProcessesAreRemoved_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<bool>("removed");
    QTest::newRow("of a save killed before its rename") << "killed" << true;
    QTest::newRow("of a save stopped there, its process alive") << "alive" << false;
    QTest::newRow("of this machine before it started again") << "earlier boot" << true;
    QTest::newRow("of another machine") << "another machine" << false;
    QTest::newRow("of another process space") << "another space" << false;
    QTest::newRow("of another user's save killed there") << "another user" << false;
    // Names no process of this version gives to a file of its own.
    QTest::newRow("of an earlier version, named by its process only") << "earlier version" << false;
    QTest::newRow("named so, with more after it") << "longer name" << false;
    QTest::newRow("a link named so") << "link" << false;
    // Beside a killed save's file, which goes, the user's own things at
    // names like it stay.
    QTest::newRow("beside the user's copy of it, named .backup") << "copy .backup" << true;
    QTest::newRow("beside the user's copy of it, named .before") << "copy .before" << true;
    QTest::newRow("beside the user's copy of it, six letters and digits after")
        << "copy .Ab3xZ9" << true;
    QTest::newRow("beside a second name of a user's file") << "second name" << true;
    QTest::newRow("beside a link to a user's file") << "link beside" << true;
    QTest::newRow("beside a folder") << "folder" << true;
}

// A save of a name too long for the writer's own temporary name writes
// under a short hidden one, which its process leaves when it ends before
// the rename. The next save into the folder removes such a file where its
// name shows its process ended (in this boot, or in an earlier one of this
// machine), and keeps a live process's, one that nothing here can judge,
// and anything else at a name like it: a copy of it under another ending,
// a second name of a file (whose other name keeps its bytes), a link (and
// the file it names), a folder.
void TestRenderTool::savesLeftByEndedProcessesAreRemoved()
{
    QFETCH(QString, made);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString input =
        writeFile(dir.filePath(QStringLiteral("short.musicxml")), longScoreText(4));
    const QString longName = dir.filePath(QString(246, QLatin1Char('a')) + QStringLiteral(".pdf"));
    QProcess first;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(made == QLatin1String("alive") ? QStringLiteral("VELMORA_RENDER_STOP_AT")
                                                      : QStringLiteral("VELMORA_RENDER_DIE_AT"),
                       QStringLiteral("replace:1"));
    first.setProcessEnvironment(environment);
    first.start(TestSupport::renderToolPath(), {input, QStringLiteral("--pdf"), longName});
    QVERIFY(first.waitForStarted());
    if (made == QLatin1String("alive"))
        QVERIFY2(stoppedWithin(first.processId(), 60000), "the save did not get so far");
    else
        QVERIFY(first.waitForFinished(120000));
    const QStringList left =
        QDir(dir.path()).entryList({QStringLiteral(".velmora-save-*")}, QDir::Files | QDir::Hidden);
    QCOMPARE(left.size(), 1);

    // ".velmora-save-", then its process, start, boot, process space and
    // machine, and a random part.
    QStringList parts = left.first().split(QLatin1Char('-'));
    QCOMPARE(parts.size(), 8);
    const QString other = QStringLiteral("0123456789");
    if (made == QLatin1String("earlier boot") && parts.at(6) == QLatin1String("x"))
        QSKIP("this machine has no machine id to know itself by after a new start");
    if (made == QLatin1String("another user") &&
        ::lchown(QFile::encodeName(dir.filePath(left.first())).constData(), 65534, 65534) != 0)
        QSKIP("only the administrator gives a file to another user");
    // A name the same process might have given another save.
    QStringList twinParts = parts;
    twinParts.last() = QStringLiteral("zz1");
    const QString twin = dir.filePath(twinParts.join(QLatin1Char('-')));
    if (made == QLatin1String("earlier boot") || made == QLatin1String("another machine"))
        parts[4] = other;
    if (made == QLatin1String("another machine"))
        parts[6] = other;
    if (made == QLatin1String("another space"))
        parts[5] = other;
    if (made == QLatin1String("earlier version"))
        parts.remove(3, 3);
    QString name = parts.join(QLatin1Char('-'));
    if (made == QLatin1String("longer name"))
        name += QStringLiteral(".pdf");
    const QString leftover = dir.filePath(name);
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    if (made == QLatin1String("link")) {
        QVERIFY(QFile::rename(dir.filePath(left.first()), kept));
        QVERIFY(QFile::link(QStringLiteral("kept.pdf"), leftover));
    } else if (name != left.first()) {
        QVERIFY(QFile::rename(dir.filePath(left.first()), leftover));
    }
    if (made.startsWith(QLatin1String("copy ")))
        QVERIFY(QFile::copy(leftover, leftover + made.mid(5)));
    if (made == QLatin1String("second name") || made == QLatin1String("link beside"))
        writeFile(kept, "the user's own");
    if (made == QLatin1String("second name"))
        QCOMPARE(::link(QFile::encodeName(kept).constData(), QFile::encodeName(twin).constData()),
                 0);
    if (made == QLatin1String("link beside"))
        QVERIFY(QFile::link(QStringLiteral("kept.pdf"), twin));
    if (made == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(twin));
    QMap<QString, QByteArray> expected = folderFiles(dir.path());

    const Run run = render({input, QStringLiteral("--pdf"), dir.filePath(QStringLiteral("b.pdf"))});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QMap<QString, QByteArray> after = folderFiles(dir.path());
    QVERIFY(after.take(QStringLiteral("b.pdf")).startsWith("%PDF"));
    if (removed)
        expected.remove(name);
    QCOMPARE(after, expected);
    if (made == QLatin1String("link beside"))
        QCOMPARE(QFileInfo(twin).symLinkTarget(), kept);
    if (made == QLatin1String("folder"))
        QVERIFY(QFileInfo(twin).isDir());

    if (made == QLatin1String("alive")) {
        ::kill(pid_t(first.processId()), SIGCONT);
        QVERIFY(first.waitForFinished(120000));
        QCOMPARE(first.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(leftover));
        QVERIFY(readBytes(longName).startsWith("%PDF"));
    }
}

void TestRenderTool::killedLongNameSaveLeavesNothingHidden_data()
{
    QTest::addColumn<int>("sync");
    QTest::addColumn<bool>("unnamedFiles");
    // A long-named save syncs its file once written, and again as it
    // gives it its hidden name.
    for (int sync = 1; sync <= 2; ++sync) {
        QTest::addRow("killed at sync %d", sync) << sync << true;
        QTest::addRow("killed at sync %d, no unnamed files", sync) << sync << false;
    }
}

// A save of a name too long for a temporary name beside it, killed at one
// of its syncs, leaves the user's files as they were. Where the folder
// makes files without a name it leaves nothing else either; where it
// doesn't, its file stays at its hidden name until the next save into the
// folder, which removes it and says so in one line naming it.
void TestRenderTool::killedLongNameSaveLeavesNothingHidden()
{
    QFETCH(int, sync);
    QFETCH(bool, unnamedFiles);
    QTemporaryDir dir;
    if (unnamedFiles) {
        const int probe =
            ::open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
        if (probe < 0)
            QSKIP("the temporary folder's file system makes no file without a name");
        ::close(probe);
    }
    const QString input =
        writeFile(dir.filePath(QStringLiteral("short.musicxml")), longScoreText(4));
    const QString longName = dir.filePath(QString(248, QLatin1Char('a')) + QStringLiteral(".tnsx"));
    QCOMPARE(QFile::encodeName(QFileInfo(longName).fileName()).size(), 253);
    writeFile(longName, "the user's earlier score");
    const QMap<QString, QByteArray> before = folderFiles(dir.path());

    QProcess killed;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_RENDER_DIE_AT"),
                       QStringLiteral("sync:%1").arg(sync));
    if (!unnamedFiles)
        environment.insert(QString::fromLatin1(SafeWrite::unnamedFilesRefusedVariable),
                           QStringLiteral("1"));
    killed.setProcessEnvironment(environment);
    killed.start(TestSupport::renderToolPath(), {input, QStringLiteral("--tnsx"), longName});
    QVERIFY(killed.waitForFinished(120000));
    QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
    QMap<QString, QByteArray> left = folderFiles(dir.path());
    QStringList hidden;
    for (auto it = left.begin(); it != left.end();) {
        if (it.key().startsWith(QLatin1String(".velmora-save-"))) {
            hidden.append(it.key());
            it = left.erase(it);
        } else {
            ++it;
        }
    }
    QCOMPARE(left, before);
    QCOMPARE(hidden.size(), unnamedFiles ? 0 : 1);

    const QString next = dir.filePath(QStringLiteral("next.tnsx"));
    const Run run = render({input, QStringLiteral("--tnsx"), next});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    QMap<QString, QByteArray> after = folderFiles(dir.path());
    QVERIFY(!after.take(QStringLiteral("next.tnsx")).isEmpty());
    QCOMPARE(after, before);
    const QStringList told =
        run.err.split(QLatin1Char('\n')).filter(QStringLiteral(".velmora-save-"));
    QCOMPARE(told.size(), hidden.size());
    if (!hidden.isEmpty())
        QVERIFY2(told.first().contains(dir.filePath(hidden.first())), qPrintable(told.first()));
}

void TestRenderTool::oddFileAtASetNameIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("suffix");
    const char *const kinds[] = {"pipe", "link to /dev/zero", "dangling link", "folder"};
    // The journal's name, a journal's being made, a settling's claim, a
    // claim taken away.
    const char *const suffixes[] = {".journal", ".a1B2c3.claim", ".settle", ".a1B2c3.broken"};
    for (const char *kind : kinds) {
        for (const char *suffix : suffixes)
            QTest::addRow("%s at %s", kind, suffix)
                << QString::fromLatin1(kind) << QString::fromLatin1(suffix);
    }
}

// Something other than a plain file at a name an SVG export keeps its own
// files under is never read through, waited on or removed: the export over
// earlier pages finishes, writes its pages and names the odd file in one
// line. The child's time bound only keeps a hang from holding up the run.
void TestRenderTool::oddFileAtASetNameIsLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    const QString input =
        writeFile(dir.filePath(QStringLiteral("short.musicxml")), longScoreText(4));
    const QString page = dir.filePath(QStringLiteral("song_p001.svg"));
    writeFile(page, TestSupport::earlierExportPage("old page"));
    const QString odd = SafeWrite::setStem(dir.path(), QStringLiteral("song")) + suffix;
    const QByteArray oddName = QFile::encodeName(odd);
    const QByteArray linkTo =
        kind == QLatin1String("link to /dev/zero") ? "/dev/zero" : "nothing-here";
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(oddName.constData(), 0644), 0);
    else if (kind.endsWith(QLatin1String("link")) || kind.contains(QLatin1String("link to")))
        QCOMPARE(::symlink(linkTo.constData(), oddName.constData()), 0);
    else
        QVERIFY(QDir().mkdir(odd));
    struct stat planted;
    QCOMPARE(::lstat(oddName.constData(), &planted), 0);
    QMap<QString, QByteArray> expected = plainFiles(dir.path());

    const Run run =
        render({input, QStringLiteral("--svg"), dir.filePath(QStringLiteral("song.svg"))});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    QMap<QString, QByteArray> after = plainFiles(dir.path());
    const QByteArray written = after.take(QStringLiteral("song_p001.svg"));
    QVERIFY(written.contains("<path"));
    QVERIFY(written != expected.take(QStringLiteral("song_p001.svg")));
    QCOMPARE(after, expected);
    struct stat left;
    QCOMPARE(::lstat(oddName.constData(), &left), 0);
    QCOMPARE(left.st_ino, planted.st_ino);
    QCOMPARE(left.st_mode, planted.st_mode);
    if (S_ISLNK(planted.st_mode)) {
        char target[64] = {};
        QVERIFY(::readlink(oddName.constData(), target, sizeof target - 1) > 0);
        QCOMPARE(QByteArray(target), linkTo);
    }
    const QStringList told = run.err.split(QLatin1Char('\n')).filter(odd);
    QCOMPARE(told.size(), 1);
}

void TestRenderTool::oddFileAtAPagesNameIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    // `page` of the earlier set: 1 for its first, -1 for the last one the
    // export writes again, 0 for the one beyond it. A folder or a link at a
    // page the export writes refuses it as the page checks of every export
    // do; a link beyond the last page is named as any file of another's.
    QTest::newRow("pipe at page 1") << "pipe" << 1;
    QTest::newRow("pipe at the last page") << "pipe" << -1;
    for (const char *kind : {"pipe", "folder"})
        QTest::addRow("%s beyond the last page", kind) << QString::fromLatin1(kind) << 0;
}

// A pipe or a folder at the name of a page of an earlier export is never
// opened, read through, waited on or removed: at a page the export writes
// it stops the export with a message that names it, every earlier page as
// it was; beyond the last page it is named in one line, and the export
// writes its pages. Nothing hidden is left. The child's time bound only
// keeps a hang from holding up the run.
void TestRenderTool::oddFileAtAPagesNameIsLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(int, page);
    QTemporaryDir dir;
    const QString input =
        writeFile(dir.filePath(QStringLiteral("long.musicxml")), longScoreText(100));
    const QStringList exportArgs{input, QStringLiteral("--svg"),
                                 dir.filePath(QStringLiteral("song.svg"))};
    const Run earlier = render(exportArgs);
    QVERIFY2(!earlier.crashed && earlier.exitCode == 0, qPrintable(earlier.err));
    // Spreads are named after their first page: song_p001.svg, song_p003.svg.
    const QStringList pages =
        QDir(dir.path()).entryList({QStringLiteral("song_p*.svg")}, QDir::Files, QDir::Name);
    QVERIFY(pages.size() >= 2);
    const int lastNumber = QStringView(pages.last()).mid(6, 3).toInt();
    // The earlier set had a page more: a page of this program's.
    const QString beyond =
        QStringLiteral("song_p%1.svg").arg(lastNumber + 2, 3, 10, QLatin1Char('0'));
    QVERIFY(QFile::copy(dir.filePath(pages.first()), dir.filePath(beyond)));
    const QString odd = dir.filePath(page > 0 ? pages.first() : page < 0 ? pages.last() : beyond);
    const QByteArray oddName = QFile::encodeName(odd);
    QVERIFY(QFile::remove(odd));
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(oddName.constData(), 0644), 0);
    else
        QVERIFY(QDir().mkdir(odd));
    struct stat planted;
    QCOMPARE(::lstat(oddName.constData(), &planted), 0);
    const QMap<QString, QByteArray> before = plainFiles(dir.path());

    const Run run = render(exportArgs);

    QVERIFY2(!run.crashed, "the export did not end");
    struct stat left;
    QCOMPARE(::lstat(oddName.constData(), &left), 0);
    QCOMPARE(left.st_ino, planted.st_ino);
    QCOMPARE(left.st_mode, planted.st_mode);
    const QMap<QString, QByteArray> after = plainFiles(dir.path());
    for (const QString &name : after.keys())
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
    const QString oddFile = QFileInfo(odd).fileName();
    QCOMPARE(run.err.split(QLatin1Char('\n')).filter(oddFile).size(), 1);
    if (page != 0) {
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(odd), qPrintable(run.err));
        QCOMPARE(after, before);
        return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("  %1 (beyond its last page)").arg(oddFile)),
             qPrintable(run.err));
    QCOMPARE(after.keys(), before.keys());
    for (const QString &name : pages)
        QVERIFY2(after.value(name).contains("<path"), qPrintable(name));
}

VELMORA_TEST_MAIN(TestRenderTool)

} // namespace tst_render_tool
#include "tst_render_tool.moc"
