// The limits the process lives under hold the memory budget: a
// container's memory limit (read from a file standing for memory.max) and
// an address-space limit (ulimit -v, set in the renderer's process), with
// bad values ignored rather than trusted. Memory that runs out all the
// same is told, never fatal: the renderer exits 1 with one message naming
// the score and what it needed, and the window stops the one action while
// the other score stays open, unchanged, and is still autosaved. The
// estimate a score is held to covers what it is loaded for: never below
// its peak, and not far above it. A renderer of several inputs holds one
// score at a time.
#include "support/testenvironment.h"

#include "app/allocationguard.h"
#include "app/mainwindow.h"
#include "document/domfromtext.h"
#include "document/layoutcost.h"
#include "model/score.h"
#include "platform/allocationfailure.h"
#include "platform/memorybudget.h"
#include "support/budgetscope.h"
#include "support/scorefile.h"
#include "view/scene.h"
#include "view/scorewindow.h"

#include <QAction>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <iterator>
#include <optional>
#include <utility>

Q_DECLARE_METATYPE(LayoutCost::Estimate)
Q_DECLARE_METATYPE(LayoutCost::Run)

namespace tst_memory_limits {

namespace {

// Sets an environment variable for the scope's lifetime, and puts back
// what was there before.
class VariableScope
{
public:
    VariableScope(const char *name, const QByteArray &value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name))
    {
        qputenv(m_name, value);
    }
    ~VariableScope()
    {
        if (m_wasSet)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }
    VariableScope(const VariableScope &) = delete;
    VariableScope &operator=(const VariableScope &) = delete;

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_before;
};

struct Run
{
    int exitCode = -1;
    bool crashed = true;
    QString out;
    QString err;
};

// The renderer with `arguments`, under an address-space limit of
// `addressSpaceMegabytes` (0: none) and the environment `variables` adds.
Run render(const QStringList &arguments, qint64 addressSpaceMegabytes = 0,
           const QStringList &variables = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    if (addressSpaceMegabytes > 0) {
        process.setChildProcessModifier([addressSpaceMegabytes] {
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = rlim_t(addressSpaceMegabytes) << 20;
            ::setrlimit(RLIMIT_AS, &limit);
        });
    }
    process.start(TestSupport::renderToolPath(), arguments);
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

// One part of `measures` measures, each one note lasting 64 whole notes:
// a short text whose layout needs over a gigabyte.
QByteArray longMeasures(int measures)
{
    const QByteArray note = "<note><pitch><step>C</step><octave>4</octave></pitch>"
                            "<duration>256</duration><voice>1</voice></note>";
    QByteArray text = "<score-partwise><part-list><score-part id=\"P1\"><part-name>P</part-name>"
                      "</score-part></part-list><part id=\"P1\"><measure number=\"1\"><attributes>"
                      "<divisions>1</divisions></attributes>" +
                      note + "</measure>";
    for (int m = 2; m <= measures; ++m)
        text += "<measure number=\"" + QByteArray::number(m) + "\">" + note + "</measure>";
    return text + "</part></score-partwise>";
}

// Four parts of `measures` measures of quarter notes with a lyric each.
QByteArray quarterNotes(int measures)
{
    const QByteArray note = "<note><pitch><step>D</step><octave>4</octave></pitch><duration>1"
                            "</duration><voice>1</voice><type>quarter</type><lyric number=\"1\">"
                            "<syllabic>single</syllabic><text>sa</text></lyric></note>";
    QByteArray text = "<score-partwise><part-list>";
    for (int p = 1; p <= 4; ++p)
        text += "<score-part id=\"P" + QByteArray::number(p) + "\"><part-name>P</part-name>"
                "</score-part>";
    text += "</part-list>";
    for (int p = 1; p <= 4; ++p) {
        text += "<part id=\"P" + QByteArray::number(p) + "\">";
        for (int m = 1; m <= measures; ++m) {
            text += "<measure number=\"" + QByteArray::number(m) + "\">";
            if (m == 1)
                text += "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4"
                        "</beat-type></time></attributes>";
            text += note.repeated(4) + "</measure>";
        }
        text += "</part>";
    }
    return text + "</score-partwise>";
}

// `parts` parts of `measures` measures as bench/make-score.py writes them
// (without --realistic): each beat a quarter note, two eighths beamed
// together or now and then a rest, on the notes of a miyako-bushi scale.
QByteArray generatedMusic(int measures, int parts)
{
    const char *const scale[] = {"D4", "E4", "F4", "A4", "B4", "D5", "E5", "F5", "A5"};
    QRandomGenerator random(quint32(measures * 100 + parts));
    const auto note = [&](int duration, const char *type, const char *beam) {
        const char *pitch = scale[random.bounded(int(std::size(scale)))];
        QByteArray text = QByteArray("<note><pitch><step>") + pitch[0] + "</step>" +
                          (pitch[0] == 'B' ? "<alter>-1</alter>" : "") + "<octave>" + pitch[1] +
                          "</octave></pitch><duration>" + QByteArray::number(duration) +
                          "</duration><voice>1</voice><type>" + type + "</type>";
        if (beam)
            text += QByteArray("<beam number=\"1\">") + beam + "</beam>";
        return text + "</note>";
    };
    QByteArray text = "<score-partwise><credit page=\"1\"><credit-words>Generated"
                      "</credit-words></credit><part-list>";
    for (int p = 1; p <= parts; ++p)
        text += "<score-part id=\"P" + QByteArray::number(p) +
                "\"><part-name>P</part-name></score-part>";
    text += "</part-list>";
    for (int p = 1; p <= parts; ++p) {
        text += "<part id=\"P" + QByteArray::number(p) + "\">";
        for (int m = 1; m <= measures; ++m) {
            text += "<measure number=\"" + QByteArray::number(m) + "\">";
            if (m == 1)
                text += "<attributes><divisions>2</divisions><key><fifths>-1</fifths></key><time>"
                        "<beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign>"
                        "<line>2</line></clef></attributes>";
            for (int beat = 0; beat < 4; ++beat) {
                const double choice = random.generateDouble();
                if (choice < 0.1)
                    text += "<note><rest/><duration>2</duration><voice>1</voice><type>quarter"
                            "</type></note>";
                else if (choice < 0.55)
                    text += note(2, "quarter", nullptr);
                else
                    text += note(1, "eighth", "begin") + note(1, "eighth", "end");
            }
            text += "</measure>";
        }
        text += "</part>";
    }
    return text + "</score-partwise>";
}

// The process's resident memory in mebibytes.
qint64 residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE) /
           MemoryBudget::mebibyte;
}

// A figure the renderer prints on stdout ("<name>: 123.4 MB"), -1 when
// it is missing.
double printedMegabytes(const QString &out, const QString &name)
{
    const QRegularExpression line(QStringLiteral("^%1: ([\\d.]+) MB$").arg(name),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(out);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A renderer's output of several inputs, split at the "input: " that opens
// each one's lines: each part begins with its input's name. What comes
// before the first input is left out.
QStringList linesOfEachInput(const QString &text)
{
    static const QRegularExpression opening(QStringLiteral("^input: "),
                                            QRegularExpression::MultilineOption);
    return text.split(opening).mid(1);
}

} // namespace

class TestMemoryLimits : public QObject
{
    Q_OBJECT

private slots:
    void limitFilesAreRead_data();
    void limitFilesAreRead();
    void containerLimitHoldsTheBudget_data();
    void containerLimitHoldsTheBudget();
    void containerLetsInWhatFits();
    void rendererRefusesUnderTheLimits_data();
    void rendererRefusesUnderTheLimits();
    void rendererTellsAFailedAllocation_data();
    void rendererTellsAFailedAllocation();
    void rendererHoldsOneInputAtATime();
    void windowKeepsTheOtherScore_data();
    void windowKeepsTheOtherScore();
    void failedPassGivesBackWhatItBorrowed_data();
    void failedPassGivesBackWhatItBorrowed();
    void closedScoreGivesItsMemoryBack();
    void estimateHoldsMeasuredPeaks_data();
    void estimateHoldsMeasuredPeaks();
    void estimateCountsACopiedPiece();
    void readCountsAttributes_data();
    void readCountsAttributes();
    void estimateCountsWhatTheFontsCostBeyondTheFit_data();
    void estimateCountsWhatTheFontsCostBeyondTheFit();
    void rendererEstimatesWhatItKeeps();
    void rendererEstimateHoldsItsPeak_data();
    void rendererEstimateHoldsItsPeak();
};

void TestMemoryLimits::limitFilesAreRead_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("bytes"); // 0: no limit

    QTest::newRow("v2 bytes with a line end") << QByteArray("1073741824\n") << qint64(1073741824);
    QTest::newRow("v2 no limit") << QByteArray("max\n") << qint64(0);
    QTest::newRow("v1 no limit") << QByteArray("9223372036854771712\n") << qint64(0);
    QTest::newRow("empty") << QByteArray() << qint64(0);
    QTest::newRow("negative") << QByteArray("-4096") << qint64(0);
    QTest::newRow("a word") << QByteArray("lots") << qint64(0);
    QTest::newRow("beyond counting") << QByteArray("99999999999999999999999") << qint64(0);
}

void TestMemoryLimits::limitFilesAreRead()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, bytes);
    QCOMPARE(MemoryBudget::limitFromText(text), bytes);
}

void TestMemoryLimits::containerLimitHoldsTheBudget_data()
{
    QTest::addColumn<QByteArray>("memoryMax");   // the file standing for memory.max
    QTest::addColumn<QByteArray>("variable");    // VELMORA_MEMORY_LIMIT_MB; empty: unset
    QTest::addColumn<qint64>("megabytes");       // the budget; -1: as without a container
    QTest::addColumn<QString>("fault");          // what variableFault() starts with

    const QString ignoredLarger = QStringLiteral("VELMORA_MEMORY_LIMIT_MB=%1 is more than the");
    // The container's memory less the headroom beside the estimates,
    // floor or not; at least half of it.
    QTest::newRow("1 GB container")
        << QByteArray("1073741824\n") << QByteArray() << qint64(768) << QString();
    QTest::newRow("3 GB container")
        << QByteArray("3221225472\n") << QByteArray() << qint64(2816) << QString();
    QTest::newRow("384 MB container")
        << QByteArray("402653184") << QByteArray() << qint64(192) << QString();
    QTest::newRow("no limit: max") << QByteArray("max\n") << QByteArray() << qint64(-1)
                                   << QString();
    QTest::newRow("garbage is no limit") << QByteArray("lots") << QByteArray() << qint64(-1)
                                         << QString();
    // The variable sets the budget within the container, and is ignored
    // beyond it.
    QTest::newRow("variable within the container")
        << QByteArray("1073741824") << QByteArray("1000") << qint64(1000) << QString();
    QTest::newRow("variable beyond the container")
        << QByteArray("1073741824") << QByteArray("2000") << qint64(768) << ignoredLarger.arg(2000);
    QTest::newRow("variable beyond any machine")
        << QByteArray("max") << QByteArray("99999999999") << qint64(-1)
        << ignoredLarger.arg(QStringLiteral("99999999999"));
    QTest::newRow("empty variable") << QByteArray("max") << QByteArray(" ") << qint64(-1)
                                    << QStringLiteral("VELMORA_MEMORY_LIMIT_MB=\"\" is not");
    QTest::newRow("negative variable")
        << QByteArray("1073741824") << QByteArray("-5") << qint64(768)
        << QStringLiteral("VELMORA_MEMORY_LIMIT_MB=\"-5\" is not");
}

void TestMemoryLimits::containerLimitHoldsTheBudget()
{
    QFETCH(QByteArray, memoryMax);
    QFETCH(QByteArray, variable);
    QFETCH(qint64, megabytes);
    QFETCH(QString, fault);

    if (MemoryBudget::addressSpaceLimitBytes() > 0)
        QSKIP("the tests run under an address-space limit, which holds the budget too");
    qint64 withoutContainer = 0;
    {
        const TestSupport::BudgetScope unset{QByteArray()};
        withoutContainer = MemoryBudget::bytes();
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("memory.max"));
    QVERIFY(writeFile(file, memoryMax));
    const VariableScope container(MemoryBudget::containerFileVariable, QFile::encodeName(file));
    // A space stands for a variable that is set but empty.
    const TestSupport::BudgetScope budget(variable == " " ? QByteArray() : variable);
    std::optional<VariableScope> empty;
    if (variable == " ")
        empty.emplace(MemoryBudget::variable, QByteArray());

    const qint64 expected = megabytes < 0 ? withoutContainer : megabytes * MemoryBudget::mebibyte;
    QCOMPARE(MemoryBudget::bytes(), expected);
    if (megabytes >= 0 && variable.isEmpty())
        QCOMPARE(MemoryBudget::source(), MemoryBudget::Source::Container);
    if (fault.isEmpty())
        QVERIFY2(MemoryBudget::variableFault().isEmpty(), qPrintable(MemoryBudget::variableFault()));
    else
        QVERIFY2(MemoryBudget::variableFault().startsWith(fault),
                 qPrintable(MemoryBudget::variableFault()));
}

// A container of 2 GB lets in a realistic score of 4,000 measures of 4
// parts, whose PDF run peaks at about 1 GB (bench/memory-peaks.csv), and
// refuses what needs more than its limit leaves.
void TestMemoryLimits::containerLetsInWhatFits()
{
    LayoutCost::Estimate realistic;
    realistic.elements = 1158822;
    realistic.textCharacters = 1853402;
    realistic.measures = 4000;
    realistic.parts = 4;
    realistic.notes = 108781;
    realistic.marks = 64186;
    realistic.lyrics = 23943;
    realistic.ticks = 256000;
    const qint64 container = 2048 * MemoryBudget::mebibyte;
    const qint64 budget = MemoryBudget::containerBudget(container);
    const LayoutCost::Run pages{LayoutCost::Path::Pages};
    QVERIFY2(realistic.bytes(pages) <= budget,
             qPrintable(QStringLiteral("%1 MB needed, %2 MB allowed")
                            .arg(realistic.bytes(pages) >> 20)
                            .arg(budget >> 20)));
    QVERIFY(budget < container);
    // The headroom never takes more than half of a small container.
    QCOMPARE(MemoryBudget::containerBudget(256 * MemoryBudget::mebibyte),
             128 * MemoryBudget::mebibyte);
}

void TestMemoryLimits::rendererRefusesUnderTheLimits_data()
{
    QTest::addColumn<qint64>("addressSpace"); // MB; 0: none
    QTest::addColumn<QByteArray>("memoryMax");  // empty: no container file
    QTest::addColumn<QString>("message");

    // 3,000 measures of 64 whole notes need about 2.2 GB: a process limited
    // to 1 GB of address space, or a container of 2 GB (a budget of 1.75
    // GB) refuses them with the budget's message, before it runs out.
    QTest::newRow("ulimit -v 1 GB")
        << qint64(1024) << QByteArray()
        << QStringLiteral("what the process's address-space limit (ulimit -v, 1,024 MB) leaves");
    QTest::newRow("2 GB container")
        << qint64(0) << QByteArray("2147483648")
        << QStringLiteral("The limit is 1,792 MB, what the memory this computer's container "
                          "allows (2,048 MB) leaves.");
    // Too small a limit to start: said, never a crash.
    QTest::newRow("ulimit -v 150 MB")
        << qint64(150) << QByteArray()
        << QStringLiteral("address-space limit (ulimit -v) is 150 MB; Velmora needs at least");
}

void TestMemoryLimits::rendererRefusesUnderTheLimits()
{
    QFETCH(qint64, addressSpace);
    QFETCH(QByteArray, memoryMax);
    QFETCH(QString, message);

    if (VELMORA_UNDER_SANITIZER && addressSpace > 0)
        QSKIP("the sanitizer's shadow memory takes terabytes of address space");
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("long.musicxml"));
    QVERIFY(writeFile(input, longMeasures(3000)));
    QStringList variables{QStringLiteral("VELMORA_MEMORY_LIMIT_MB=")};
    if (!memoryMax.isEmpty()) {
        const QString file = dir.filePath(QStringLiteral("memory.max"));
        QVERIFY(writeFile(file, memoryMax));
        variables << QStringLiteral("%1=%2").arg(QLatin1String(MemoryBudget::containerFileVariable),
                                                 file);
    }
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const Run run = render({input, QStringLiteral("--pdf"), pdf}, addressSpace, variables);
    QVERIFY2(!run.crashed, qPrintable(run.err));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestMemoryLimits::rendererTellsAFailedAllocation_data()
{
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<bool>("warned"); // the toolkit warns on stderr first
    QTest::newRow("layout") << "layout" << QStringList{QStringLiteral("--tnsx")} << false;
    QTest::newRow("export") << "export" << QStringList{QStringLiteral("--pdf")} << false;
    QTest::newRow("export after a warning")
        << "export" << QStringList{QStringLiteral("--pdf")} << true;
}

// A tiny budget that still lets the score in, and an allocation that fails
// all the same: one message naming the score and what it needs, exit 1,
// no output left behind.
void TestMemoryLimits::rendererTellsAFailedAllocation()
{
    QFETCH(QString, phase);
    QFETCH(QStringList, outputs);
    QFETCH(bool, warned);

    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("out"));
    QStringList arguments{TestSupport::samplePath()};
    for (const QString &option : outputs)
        arguments << option << output;
    QStringList variables{
        QStringLiteral("VELMORA_MEMORY_LIMIT_MB=100"),
        QStringLiteral("%1=%2").arg(QLatin1String(AllocationFailure::variable), phase)};
    // A runtime folder others may read: the toolkit warns of it on stderr.
    if (warned) {
        const QString runtime = dir.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadGroup |
                                                   QFile::ExeGroup | QFile::ReadOther |
                                                   QFile::ExeOther));
        variables << QStringLiteral("XDG_RUNTIME_DIR=%1").arg(runtime);
    }
    const Run run = render(arguments, 0, variables);
    QCOMPARE(!run.err.startsWith(QLatin1String("velmora-render: ")), warned);
    QVERIFY2(!run.crashed, qPrintable(run.err));
    QCOMPARE(run.exitCode, 1);
    const QString expected =
        QStringLiteral("velmora-render: Not enough memory for %1: an allocation failed at ")
            .arg(TestSupport::samplePath());
    // The toolkit may warn on stderr before it: the message is one whole
    // line of its own, told once.
    const QStringList told =
        run.err.split(QLatin1Char('\n')).filter(QStringLiteral("velmora-render: "));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(expected), qPrintable(run.err));
    QVERIFY2(told.first().contains(QRegularExpression(
                 QStringLiteral("; the score needs about \\d+ MB \\(the limit: 100 MB\\)\\.$"))),
             qPrintable(run.err));
    QVERIFY2(run.err.endsWith(QLatin1Char('\n')), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(output));
}

// Twenty inputs in one run, one of them too large for the budget and one
// that cannot be read: each refusal is told among its own input's lines,
// the others are rendered. As each score goes, and its memory with it,
// before the next input loads, the run's peak stays that of its longest
// score: neither the short scores after it nor the refused text, read
// whole in blocks too large for the heap to serve from what the long
// score left, add to it.
void TestMemoryLimits::rendererHoldsOneInputAtATime()
{
    QTemporaryDir dir;
    const QString longScore = dir.filePath(QStringLiteral("long.musicxml"));
    QVERIFY(writeFile(longScore, generatedMusic(600, 4)));
    const QString shortScore = dir.filePath(QStringLiteral("short.musicxml"));
    QVERIFY(writeFile(shortScore, generatedMusic(60, 4)));
    const QString tooLarge = dir.filePath(QStringLiteral("too large.musicxml"));
    QVERIFY(writeFile(tooLarge, generatedMusic(3000, 4)));
    const QString missing = dir.filePath(QStringLiteral("missing.musicxml"));
    QStringList inputs(20, shortScore);
    inputs[0] = longScore;
    inputs[6] = tooLarge;
    inputs[13] = missing;
    const auto pdfOf = [&](qsizetype i) { return dir.filePath(QStringLiteral("%1.pdf").arg(i)); };
    QStringList arguments;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        if (i > 0)
            arguments << QStringLiteral("--next");
        arguments << inputs.at(i) << QStringLiteral("--pdf") << pdfOf(i);
    }
    // The long score is estimated at some 130 MB, more where the installed
    // fonts cost more; the refused text would need some 500 MB.
    const Run run = render(arguments, 0, {QStringLiteral("VELMORA_MEMORY_LIMIT_MB=300")});
    QVERIFY2(!run.crashed, qPrintable(run.err));
    QCOMPARE(run.exitCode, 1);
    const QStringList outs = linesOfEachInput(run.out);
    const QStringList errs = linesOfEachInput(run.err);
    QCOMPARE(outs.size(), inputs.size());
    QCOMPARE(errs.size(), inputs.size());
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        const QString &input = inputs.at(i);
        QVERIFY2(outs.at(i).startsWith(input + '\n') && errs.at(i).startsWith(input + '\n'),
                 qPrintable(run.out));
        const bool rendered = input == longScore || input == shortScore;
        QCOMPARE(errs.at(i).mid(input.size() + 1).contains(input), !rendered);
        QCOMPARE(QFileInfo::exists(pdfOf(i)), rendered);
    }
    QVERIFY2(errs.at(6).contains(QLatin1String("It is too large to read")), qPrintable(errs.at(6)));
    QVERIFY2(errs.at(13).contains(QLatin1String("Can't read file")), qPrintable(errs.at(13)));

#if !defined(__GLIBC__) || VELMORA_UNDER_SANITIZER
    QSKIP("the heap gives freed memory back to the system only as the C library's own, and "
          "the sanitizer holds it back for a while to catch its later use");
#endif
    const double longPeak = printedMegabytes(outs.first(), QStringLiteral("peak memory"));
    const double runPeak = printedMegabytes(outs.last(), QStringLiteral("peak memory"));
    QVERIFY2(longPeak > 0 && runPeak <= 1.25 * longPeak,
             qPrintable(QStringLiteral("the long score %1 MB, the run %2 MB")
                            .arg(longPeak)
                            .arg(runPeak)));
}

void TestMemoryLimits::windowKeepsTheOtherScore_data()
{
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("action"); // the window's action that fails
    QTest::newRow("layout") << "layout" << "actionStretch";
    QTest::newRow("export") << "export" << "actionExportPdf";
}

void TestMemoryLimits::windowKeepsTheOtherScore()
{
    QFETCH(QString, phase);
    QFETCH(QString, action);

    TestSupport::ScriptedPrompter &prompter = TestSupport::prompter();
    prompter.reset();
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.musicxml"));
    const QString second = dir.filePath(QStringLiteral("second.musicxml"));
    QVERIFY(QFile::copy(TestSupport::samplePath(), first));
    QVERIFY(QFile::copy(TestSupport::samplePath(), second));
    MainWindow window;
    QVERIFY(window.importNewFromPath(first));
    QVERIFY(window.importNewFromPath(second));
    QCOMPARE(window.tabWidget->count(), 2);
    window.tabWidget->setCurrentIndex(1);
    Score *other = window.scoreWindows.at(0)->score;
    Score *failing = window.scoreWindows.at(1)->score;
    QVERIFY(other && failing && other != failing);
    QVERIFY(other->generateScore() && failing->generateScore());
    other->setChanged(true);
    const int otherItems = int(other->scene->items().size());
    QVERIFY(otherItems > 0);

    QAction *triggered = window.findChild<QAction *>(action);
    QVERIFY(triggered);
    prompter.fileAnswers << dir.filePath(QStringLiteral("second.pdf"));
    bool survived = false;
    {
        const VariableScope failure(AllocationFailure::variable, phase.toUtf8());
        const TestSupport::BudgetScope tiny(100);
        survived = AllocationGuard::run(AllocationGuard::actionOf(triggered),
                                        [&] { triggered->trigger(); });
    }
    QVERIFY(!survived);
    const QStringList warnings = prompter.texts(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith(
                 QStringLiteral("\"%1\" failed: this computer did not give Velmora the memory")
                     .arg(AllocationGuard::actionOf(triggered))),
             qPrintable(warnings.first()));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("second.pdf"))));

    // Both tabs stay; the other score is as it was and still autosaves.
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.scoreWindows.at(0)->score, other);
    QCOMPARE(int(other->scene->items().size()), otherItems);
    QVERIFY(other->changed);
    other->autoSave();
    QVERIFY(QFileInfo::exists(other->autoSavePath()));
    // The window goes on working: the score that failed exports now.
    const QString pdf = dir.filePath(QStringLiteral("again.pdf"));
    QVERIFY(failing->exportPdfFile(pdf));
    QVERIFY(QFileInfo::exists(pdf));
}

void TestMemoryLimits::failedPassGivesBackWhatItBorrowed_data()
{
    QTest::addColumn<QString>("phase");
    QTest::addColumn<bool>("horizontal");
    // The reach of stems and beams into the syllables, measured on a scene
    // of its own lent to the score; the checks after the drawing, on a
    // gathering of the drawn items lent to it.
    QTest::newRow("lyric ink, horizontal") << "lyric ink" << true;
    QTest::newRow("lyric ink, vertical") << "lyric ink" << false;
    QTest::newRow("clearances, horizontal") << "clearances" << true;
}

// Memory that runs out inside a step of the regeneration that points the
// score at something of the step's own leaves the score pointing at its
// own scene and at no gathering: the action is stopped and told, and the
// next regeneration draws the same picture as before.
void TestMemoryLimits::failedPassGivesBackWhatItBorrowed()
{
    QFETCH(QString, phase);
    QFETCH(bool, horizontal);

    TestSupport::ScriptedPrompter &prompter = TestSupport::prompter();
    prompter.reset();
    // Staff notation with lyrics: the reach of its stems is measured.
    const std::unique_ptr<Score> score = TestSupport::generatedScore(
        TestSupport::fixturePath(QStringLiteral("lyrics/lyrics-StaffPlacement.xml")), 12,
        horizontal);
    QVERIFY(score);
    Scene *const own = score->scene;
    const int items = int(own->items().size());
    QVERIFY(items > 0);

    bool survived = true;
    {
        const VariableScope failure(AllocationFailure::variable, phase.toUtf8());
        survived = AllocationGuard::run(QStringLiteral("Regenerate"),
                                        [&] { score->generateScore(); });
    }
    QVERIFY2(!survived, "the failure was never reached");
    QCOMPARE(prompter.texts(QStringLiteral("warning")).size(), 1);
    QCOMPARE(score->scene, own);
    QCOMPARE(score->drawnItems, nullptr);

    QVERIFY(score->generateScore());
    QCOMPARE(score->scene, own);
    QCOMPARE(int(own->items().size()), items);
}

// A closed score's memory goes back to the system: the window holds what it
// held before the score was opened, give or take the allocator's spread.
void TestMemoryLimits::closedScoreGivesItsMemoryBack()
{
#if !defined(__GLIBC__) || VELMORA_UNDER_SANITIZER
    QSKIP("the heap is the C library's own only without the sanitizer");
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.musicxml"));
    QVERIFY(writeFile(path, quarterNotes(1200)));
    MainWindow window;
    // A first score opened and closed: what the window keeps for any score
    // (fonts, glyph tables) is made before the measure is taken.
    const QString small = dir.filePath(QStringLiteral("small.musicxml"));
    QVERIFY(QFile::copy(TestSupport::samplePath(), small));
    QVERIFY(window.importNewFromPath(small));
    QVERIFY(window.currentScore()->generateScore());
    window.removeScoreTab(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 before = residentMegabytes();

    QVERIFY(window.importNewFromPath(path));
    QVERIFY(window.currentScore()->generateScore());
    const qint64 open = residentMegabytes();
    // The score is large enough for the check to mean something.
    QVERIFY2(open - before > 150, qPrintable(QStringLiteral("%1 MB open").arg(open - before)));
    window.removeScoreTab(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.tabWidget->count(), 0);
    const qint64 after = residentMegabytes();
    QVERIFY2(after - before <= 60, qPrintable(QStringLiteral("%1 MB before, %2 MB open, %3 MB "
                                                             "after")
                                                  .arg(before)
                                                  .arg(open)
                                                  .arg(after)));
}

void TestMemoryLimits::estimateHoldsMeasuredPeaks_data()
{
    QTest::addColumn<LayoutCost::Estimate>("counts");
    QTest::addColumn<LayoutCost::Run>("run");
    QTest::addColumn<double>("peak"); // MB
    QTest::addColumn<double>("most"); // how far above the peak the estimate may be

    // Every peak the bench measured (the renderer's PDF, SVG and MusicXML
    // runs, alone and as two renders of one load, and the window with the
    // score shown), with the counts of its score.
    using LayoutCost::Path;
    const QHash<QString, LayoutCost::Run> runs = {
        {QStringLiteral("pages"), {Path::Pages}},
        {QStringLiteral("saving"), {Path::Saving}},
        {QStringLiteral("editing"), {Path::Editing}},
        {QStringLiteral("svg"), {Path::Pages, true}},
        {QStringLiteral("then-saving"), {Path::Saving, false, true}},
        {QStringLiteral("then-svg"), {Path::Pages, true, true}},
    };
    QFile table(TestSupport::fixturePath(QStringLiteral("memory/memory-peaks.csv")));
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList header;
    int rows = 0;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        if (header.isEmpty()) {
            header = fields;
            continue;
        }
        const auto field = [&](const char *name) {
            return fields.value(header.indexOf(QLatin1String(name))).toLongLong();
        };
        const QString kind = fields.value(header.indexOf(QStringLiteral("path")));
        // A phase of a run (the load, the drawing), not what a score is
        // loaded for.
        if (!runs.contains(kind))
            continue;
        // A generated, realistic or copied score of 1,000 to 20,000
        // measures of a few whole notes each is held closest; tens of
        // thousands of one-rest measures are drawn for less.
        const bool close = field("measures") >= 1000 && field("measures") <= 20000 &&
                           field("ticks") <= 256 * field("measures");
        const double most = close ? 1.25 : (kind == QLatin1String("pages") ? 1.55 : 1.3);
        LayoutCost::Estimate counts;
        counts.elements = field("elements");
        counts.attributes = field("attributes");
        counts.textCharacters = field("characters");
        counts.measures = field("measures");
        counts.parts = field("parts");
        counts.notes = field("notes");
        counts.marks = field("marks");
        counts.lyrics = field("lyrics");
        counts.ticks = field("ticks");
        const double peak = fields.value(header.indexOf(QStringLiteral("peak_mb"))).toDouble();
        QVERIFY(counts.measures > 0 && counts.attributes > 0 && peak > 0);
        QTest::addRow("%s %s", qPrintable(fields.first()), qPrintable(kind))
            << counts << runs.value(kind) << peak << most;
        ++rows;
    }
    QVERIFY(rows > 100);
}

void TestMemoryLimits::estimateHoldsMeasuredPeaks()
{
    QFETCH(LayoutCost::Estimate, counts);
    QFETCH(LayoutCost::Run, run);
    QFETCH(double, peak);
    QFETCH(double, most);

    const double estimate = double(counts.bytes(run)) / double(MemoryBudget::mebibyte);
    QVERIFY2(estimate >= peak && estimate <= most * peak,
             qPrintable(QStringLiteral("estimate %1 MB, peak %2 MB").arg(estimate).arg(peak)));
}

namespace {

// `text` with the measures of its one part copied in turn until it has
// `count`, as bench/copy-measures.py --to copies them.
QString copiedMeasures(const QString &text, int count)
{
    const QRegularExpression measure(QStringLiteral("<measure\\b[^>]*>.*?</measure>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    QStringList measures;
    for (auto it = measure.globalMatch(text); it.hasNext();)
        measures << it.next().captured();
    const QRegularExpression number(QStringLiteral("(<measure\\b[^>]*?\\bnumber=\")[^\"]*(\")"));
    QString copies;
    for (qsizetype i = measures.size(); i < count; ++i) {
        QString copy = measures.at(i % measures.size());
        const QRegularExpressionMatch found = number.match(copy);
        copy.replace(found.capturedStart(), found.capturedLength(),
                     found.captured(1) + QString::number(i + 1) + found.captured(2));
        copies += QLatin1Char('\n') + copy;
    }
    const qsizetype end = text.lastIndexOf(QLatin1String("</measure>")) + 10;
    return text.left(end) + copies + text.mid(end);
}

// The read estimate of `text` in MB: what the streaming pass counts it
// for, before any document is built.
double readEstimateMegabytes(const QString &text)
{
    QDomDocument unread;
    qsizetype counted = 0;
    if (DomFromText::read(text, unread, nullptr, 0, LayoutCost::readWeights(), &counted) !=
        DomFromText::Fault::TooLarge)
        return -1;
    return double(LayoutCost::readBaseBytes + counted * LayoutCost::bytesPerElementRead) /
           double(MemoryBudget::mebibyte);
}

} // namespace

// The counts of the measured table are what the program counts of the
// score: the koto piece's 47 measures copied in turn to 2,000, as
// bench/copy-measures.py --to 2000 copies them. The read estimate, made
// before the document is built, holds the peaks of its loads copied to
// 2,000 and to 10,000 measures, within 1.25 times.
void TestMemoryLimits::estimateCountsACopiedPiece()
{
    QFile source(TestSupport::fixturePath(QStringLiteral("corpus/japanese/Echigo_Jishi.xml")));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());
    QCOMPARE(text.count(QLatin1String("<measure ")), 47);
    const QString copied = copiedMeasures(text, 2000);

    // The table's rows: elements, characters, measures, parts, notes,
    // marks, lyrics, time steps, attributes; the loads' peaks in MB.
    const qint64 expected[] = {81252, 154606, 2000, 1, 7185, 4451, 3943, 64000, 34479};
    const struct
    {
        int measures;
        double peak;
    } loads[] = {{2000, 141.6}, {10000, 565.8}};
    for (const auto &load : loads) {
        const double read = readEstimateMegabytes(copiedMeasures(text, load.measures));
        QVERIFY2(read >= load.peak && read <= 1.25 * load.peak,
                 qPrintable(QStringLiteral("%1 measures: read estimate %2 MB, load peak %3 MB")
                                .arg(load.measures)
                                .arg(read)
                                .arg(load.peak)));
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copied.xml"));
    QVERIFY(writeFile(path, copied.toUtf8()));
    Score score(QStringLiteral("test"), 1, false);
    QVERIFY(score.readMusicXmlFile(path));
    QVERIFY(score.parseScoreXml(false).has_value());
    const LayoutCost::Estimate counts = LayoutCost::of(score.document, score.measures);
    const qint64 actual[] = {counts.elements, counts.textCharacters, counts.measures,
                             counts.parts,    counts.notes,          counts.marks,
                             counts.lyrics,   counts.ticks,          counts.attributes};
    for (int i = 0; i < 9; ++i)
        QCOMPARE(actual[i], expected[i]);
}

// The read counts every attribute as more elements, whichever pass reads
// the text: the plain walk, or the reader's (for a text with CDATA), and
// the count of the rest of a text refused at its first element.
namespace {

// What the texts of readCountsAttributes count for: three elements with
// four attributes, one a measure and one a note.
qsizetype attributesTextCount()
{
    return 3 + LayoutCost::extraPerMeasureRead + LayoutCost::extraPerNoteRead +
           4 * LayoutCost::extraPerAttributeRead;
}

} // namespace

void TestMemoryLimits::readCountsAttributes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<bool>("refused");

    QVERIFY(LayoutCost::extraPerAttributeRead > 0);
    const QString plain = QStringLiteral("<r a=\"1\" b='2'><measure number=\"1\"/>"
                                         "<note x=\"3\"></note></r>");
    const QString cdata = QStringLiteral("<r a=\"1\" b='2'><![CDATA[y]]><measure number=\"1\"/>"
                                         "<note x=\"3\"></note></r>");
    const qsizetype whole = attributesTextCount();
    for (const auto &[name, text] : {std::pair{"plain walk", plain}, {"reader", cdata}}) {
        QTest::addRow("%s, at the limit", name) << text << whole << false;
        QTest::addRow("%s, one above", name) << text << whole - 1 << true;
        QTest::addRow("%s, refused at the root", name) << text << qsizetype(1) << true;
    }
}

void TestMemoryLimits::readCountsAttributes()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, limit);
    QFETCH(bool, refused);

    QDomDocument document;
    qsizetype counted = 0;
    const DomFromText::Fault fault =
        DomFromText::read(text, document, nullptr, limit, LayoutCost::readWeights(), &counted);
    QCOMPARE(fault, refused ? DomFromText::Fault::TooLarge : DomFromText::Fault::None);
    QCOMPARE(counted, refused ? attributesTextCount() : qsizetype(0));
}

// The renderer holds a score to the estimate of what it keeps: drawing
// pages lets the document go, a MusicXML export keeps it. Each estimate is
// at or above the run's own peak, and within 1.25 times it; a budget
// between the two lets the pages through and refuses the export.
void TestMemoryLimits::estimateCountsWhatTheFontsCostBeyondTheFit_data()
{
    QTest::addColumn<qint64>("fonts"); // what reading the installed fonts cost, in MB
    QTest::addColumn<qint64>("more");  // what the estimates count more, in MB
    const qint64 fitted = LayoutCost::fittedInstalledFontBytes / LayoutCost::mebibyte;
    QTest::newRow("not measured") << qint64(0) << qint64(0);
    QTest::newRow("as where the weights were measured") << fitted << qint64(0);
    QTest::newRow("thousands of fonts") << fitted + 9 << qint64(9);
}

// A machine whose fonts cost the program more than they did where the
// weights were measured (a desktop with thousands of fonts) counts the
// difference in every estimate, and lets in fewer elements as it reads.
void TestMemoryLimits::estimateCountsWhatTheFontsCostBeyondTheFit()
{
    QFETCH(qint64, fonts);
    QFETCH(qint64, more);
    LayoutCost::Estimate estimate;
    estimate.elements = 60000;
    estimate.measures = 1000;
    estimate.parts = 1;
    estimate.notes = 6000;
    estimate.ticks = 64000;
    const LayoutCost::Run runs[] = {{LayoutCost::Path::Editing, false, false},
                                    {LayoutCost::Path::Pages, true, true}};
    const qint64 budget = 512 * LayoutCost::mebibyte;
    qint64 counted[2] = {};
    for (int i = 0; i < 2; ++i)
        counted[i] = estimate.bytes(runs[i]);
    const qsizetype elements = LayoutCost::elementLimit(budget);

    MemoryBudget::setInstalledFontBytes(fonts * LayoutCost::mebibyte);
    const auto measuredAgain = qScopeGuard([] { MemoryBudget::setInstalledFontBytes(0); });
    for (int i = 0; i < 2; ++i)
        QCOMPARE(estimate.bytes(runs[i]) - counted[i], more * LayoutCost::mebibyte);
    // Within the rounding of a whole element.
    QVERIFY(qAbs(LayoutCost::elementLimit(budget) -
                 (elements - more * LayoutCost::mebibyte / LayoutCost::bytesPerElementRead)) <= 1);
}

void TestMemoryLimits::rendererEstimatesWhatItKeeps()
{
    if (VELMORA_UNDER_SANITIZER)
        QSKIP("the sanitizer's own memory is no part of the estimate");
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("lyrics.musicxml"));
    QVERIFY(writeFile(input, quarterNotes(1000)));
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const QString musicXml = dir.filePath(QStringLiteral("out.musicxml"));
    const QStringList unset{QStringLiteral("VELMORA_MEMORY_LIMIT_MB=")};

    double estimates[2] = {};
    const QStringList outputs[2] = {{QStringLiteral("--pdf"), pdf},
                                    {QStringLiteral("--musicxml"), musicXml}};
    for (int i = 0; i < 2; ++i) {
        const Run run = render(QStringList{input} + outputs[i], 0, unset);
        QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
        estimates[i] = printedMegabytes(run.out, QStringLiteral("estimated memory"));
        const double peak = printedMegabytes(run.out, QStringLiteral("peak memory"));
        QVERIFY2(peak > 0 && estimates[i] >= peak && estimates[i] <= 1.25 * peak,
                 qPrintable(QStringLiteral("%1: estimate %2 MB, peak %3 MB")
                                .arg(outputs[i].first())
                                .arg(estimates[i])
                                .arg(peak)));
    }
    QVERIFY2(estimates[0] < 226 && estimates[1] > 226,
             qPrintable(QStringLiteral("%1 MB, %2 MB").arg(estimates[0]).arg(estimates[1])));
    QFile::remove(pdf);
    const QStringList budget{QStringLiteral("VELMORA_MEMORY_LIMIT_MB=226")};
    const Run pages = render({input, QStringLiteral("--pdf"), pdf}, 0, budget);
    QVERIFY2(pages.exitCode == 0 && QFileInfo::exists(pdf), qPrintable(pages.err));
    const Run saving = render({input, QStringLiteral("--musicxml"), musicXml}, 0, budget);
    QCOMPARE(saving.exitCode, 1);
    QVERIFY2(saving.err.contains(QLatin1String("It is too large to lay out.")),
             qPrintable(saving.err));
}

// SVG pages and a second render of one load cost more than the PDF alone:
// the renderer's estimate holds the peak of each, within 1.25 times, for a
// generated score of one part (whose drawing is its peak) and of four.
void TestMemoryLimits::rendererEstimateHoldsItsPeak_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<QStringList>("outputs"); // "DIR" stands for a folder

    const QString pdf = QStringLiteral("--pdf DIR/out.pdf");
    const QString svg = QStringLiteral("--svg DIR/page");
    const QString saving = QStringLiteral("--tnsx DIR/out.tnsx --musicxml DIR/out.musicxml");
    const QString then = QStringLiteral(" --then ");
    const struct
    {
        const char *name;
        QString outputs;
    } runs[] = {{"svg", svg},
                {"pdf, then score file and MusicXML", pdf + then + saving},
                {"pdf, then svg", pdf + then + svg},
                {"svg and score file", svg + QLatin1Char(' ') + saving}};
    for (const int parts : {1, 4}) {
        for (const auto &run : runs)
            QTest::addRow("%d part(s), %s", parts, run.name)
                << parts << run.outputs.split(QLatin1Char(' '));
    }
}

void TestMemoryLimits::rendererEstimateHoldsItsPeak()
{
    if (VELMORA_UNDER_SANITIZER)
        QSKIP("the sanitizer's own memory is no part of the estimate");
    QFETCH(int, parts);
    QFETCH(QStringList, outputs);

    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("generated.musicxml"));
    QVERIFY(writeFile(input, generatedMusic(1000, parts)));
    outputs.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const Run run =
        render(QStringList{input} + outputs, 0, {QStringLiteral("VELMORA_MEMORY_LIMIT_MB=")});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    const double estimate = printedMegabytes(run.out, QStringLiteral("estimated memory"));
    const double peak = printedMegabytes(run.out, QStringLiteral("peak memory"));
    QVERIFY2(peak > 0 && estimate >= peak && estimate <= 1.25 * peak,
             qPrintable(QStringLiteral("estimate %1 MB, peak %2 MB").arg(estimate).arg(peak)));
}

VELMORA_TEST_MAIN(TestMemoryLimits)

} // namespace tst_memory_limits

#include "tst_memory_limits.moc"
