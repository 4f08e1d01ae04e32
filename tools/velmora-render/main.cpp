// velmora-render: a score file in, engraved pages out, from the command line.
//
//   velmora-render INPUT [--pdf FILE] [--svg BASE] [--tnsx FILE]
//                  [--musicxml FILE] [--musicxml-note-names FILE]
//                  [--style N] [--vertical|--horizontal] [--roll]
//                  [--regenerate-again N] [--then OPTIONS...]
//                  [--next INPUT OPTIONS...]
//
// Loads a MusicXML or score file, regenerates it once and writes what is
// asked with the writers of the program's own export and save commands;
// each "--then" renders the loaded score again with the outputs and
// settings after it. Each "--next" names another input, rendered after the
// ones before with the options that follow it; with more than one input,
// a line "input: INPUT" on stdout and on stderr opens each one's lines.
// Each input's score is freed before the next one loads, so a run of
// several inputs holds one score at a time.
// Prints the time of each phase and each render's page count on stdout,
// and after each input the process's peak memory so far. A file the
// program refuses, or an output it cannot write, gives the program's own
// message (with the file and the system's reason) on stderr and exit
// status 1; an output that failed is never left half written. A bad
// command line exits with 2.
//
// For the tests of what an export killed part way leaves, the variable
// VELMORA_RENDER_DIE_AT ends the process with SIGKILL at one moment of its
// writing: "write:N" once the N-th file is written aside, "replace:N" just
// before the N-th file of a page set, or one written under a hidden name,
// takes its target's place (or goes), "sync:N" just before the N-th file
// written is synced to the disk.
// VELMORA_RENDER_STOP_AT stops it there instead (SIGSTOP), until SIGCONT.
#include "renderoptions.h"
#include "stderrprompter.h"

#include "app/version.h"
#include "document/layoutcost.h"
#include "document/safewrite.h"
#include "document/scorexmlmode.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/score.h"
#include "platform/hugepageheap.h"
#include "platform/memorybudget.h"
#include "platform/startup.h"
#include "platform/toolmessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTextStream>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Milliseconds of processor time this process has used so far.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs one phase and prints "<name>: <ms> ms (cpu <ms> ms)", wall-clock
// time first; returns the phase's result. The processor time tells the
// work apart from waiting on a busy machine.
bool timed(const QString &name, const std::function<bool()> &phase)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuMilliseconds();
    const bool ok = phase();
    out() << name << ": " << QString::number(timer.nsecsElapsed() / 1e6, 'f', 1) << " ms (cpu "
          << QString::number(cpuMilliseconds() - cpuStart, 'f', 1) << " ms)"
          << (ok ? "" : " (failed)") << Qt::endl;
    return ok;
}

// The process's own peak (VmHWM). The resource usage's maxrss is kept
// across exec: started by a large process, the renderer would report its
// parent's size. Read without the heap, which may be full. Never reset
// between inputs: the reset would lower what the parent is told of the
// whole run's peak too (/usr/bin/time reads the same mark).
double peakResidentMegabytes()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char text[8192];
        const ssize_t got = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        if (got > 0) {
            text[got] = '\0';
            if (const char *line = std::strstr(text, "VmHWM:"))
                return std::strtod(line + 6, nullptr) / 1024.0; // kilobytes
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// The most address space the process has mapped (VmPeak), 0 where the
// system does not tell: an address-space limit (ulimit -v) counts this.
double peakAddressSpaceMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmPeak:"))
            return line.mid(7).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// What the memory estimate counts of the loaded score, for the report;
// counted only when `countsVariable` is set (for bench/memory-peaks.py), as
// walking a long score's document again costs a few per cent of its load.
constexpr const char *countsVariable = "VELMORA_REPORT_ESTIMATE_COUNTS";

std::optional<LayoutCost::Estimate> &loadedCounts()
{
    static std::optional<LayoutCost::Estimate> counts;
    return counts;
}

// `path` is where the input opens, options.input what the user named.
bool load(Score &score, const RenderOptions &options, const QString &path)
{
    // The budget holds what this run keeps: the document too, or only the
    // model and the pages; and what its SVG pages and its renders after
    // the first add.
    score.memoryRun = {options.writesDocument() ? LayoutCost::Path::Saving
                                                : LayoutCost::Path::Pages,
                       options.drawsSvg(), !options.then.empty()};
    const bool read =
        options.inputIsScoreFile() ? score.readFile(path) : score.readMusicXmlFile(path);
    if (!read || !score.parseScoreXml(false).has_value())
        return false;
    if (qEnvironmentVariableIsSet(countsVariable))
        loadedCounts() = LayoutCost::of(score.document, score.measures);
    // Only the score file and the MusicXML export read the document again.
    if (!options.writesDocument())
        score.releaseDocument();
    return true;
}

// Applies one render's settings to the loaded score, regenerates it and
// writes that render's outputs; false when an output could not be written.
bool renderOnce(Score &score, const RenderOptions &options)
{
    options.applyTo(score);
    // One regeneration serves every output. Pages to draw want the export
    // state (no screen decorations, no selection); the score is never shown
    // again, so the state is not left and the score not regenerated back.
    const bool drawsPages = !options.pdf.isEmpty() || !options.svgBase.isEmpty();
    timed(QStringLiteral("regenerate"),
          [&] { return drawsPages ? score.beginExportState() : score.generateScore(); });

    bool written = true;
    if (!options.pdf.isEmpty())
        written &= timed(QStringLiteral("pdf"), [&] { return score.writePdfFile(options.pdf); });
    if (!options.svgBase.isEmpty())
        written &=
            timed(QStringLiteral("svg"), [&] { return score.writeSvgFiles(options.svgBase); });
    // Pages that lack syllables, or draw notes otherwise than spelled, say
    // so, one line for each output drawn.
    QStringList notices = drawsPages ? score.noteNoticeLines() : QStringList();
    const QString leftOut = drawsPages ? score.leftOutLyricsLine() : QString();
    if (!leftOut.isEmpty())
        notices.append(leftOut);
    for (const QString &output : {options.pdf, options.svgBase}) {
        for (const QString &notice : std::as_const(notices)) {
            if (!output.isEmpty())
                QTextStream(stderr) << output << ": " << notice << '\n';
        }
    }
    // The input is named in the same command: a score file over it would
    // be a slip of the hand, and the MusicXML would be gone.
    if (!options.tnsx.isEmpty())
        written &= timed(QStringLiteral("tnsx"), [&] {
            return !score.refuseScoreFileOverSource(options.tnsx) && score.saveFileAs(options.tnsx);
        });
    if (!options.musicXml.isEmpty())
        written &= timed(QStringLiteral("musicxml"), [&] {
            return score.exportMusicXMLFile(options.musicXml, ScoreXmlMode::PlainMusicXml);
        });
    if (!options.musicXmlNoteNames.isEmpty())
        written &= timed(QStringLiteral("musicxml-note-names"), [&] {
            return score.exportMusicXMLFile(options.musicXmlNoteNames,
                                            ScoreXmlMode::NoteNameLyrics);
        });
    return written;
}

void reportPages(const Score &score)
{
    out() << "pages: " << score.page->pageCount << Qt::endl;
}

// Ends the process without freeing the last score item by item, which on
// a long score costs a twentieth of its render. Every output is
// complete and closed by now (each is written whole and closed, or
// refused, before its phase returns); only the standard streams may hold
// text.
[[noreturn]] void leave(int status)
{
    out().flush();
    std::fflush(nullptr);
    _exit(status);
}

// A name whose bytes are not UTF-8 has no string that turns back into the
// same bytes: opened by its string, it would be another file. Such an input
// is opened by its bytes and reached through its descriptor; an output
// name is refused, as no file may be written under the wrong name.
bool namesRoundTrip(const QByteArray &raw)
{
    return QFile::encodeName(QFile::decodeName(raw)) == raw;
}

// Where the input opens: its own name, or the descriptor of the file
// opened by the raw bytes (`descriptor`, closed by the caller once the
// input is loaded; -1 for a name). Empty with `error` set when it cannot be
// opened.
QString openableInput(const QByteArray &raw, int &descriptor, QString &error)
{
    descriptor = -1;
    if (namesRoundTrip(raw))
        return QFile::decodeName(raw);
    descriptor = ::open(raw.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }
    return QStringLiteral("/proc/self/fd/%1").arg(descriptor);
}

// Writes every render's outputs of the loaded score, then regenerates as
// often as asked; false when an output could not be written.
bool renderLoaded(Score &score, const RenderOptions &options)
{
    bool written = renderOnce(score, options);
    for (const RenderOptions &pass : options.then) {
        reportPages(score);
        written &= renderOnce(score, pass);
    }

    // A regeneration after an edit finds the scene full of the last one's
    // items and the score on screen: the first goes back to the screen
    // state, the rest regenerate it as it is.
    for (int i = 0; i < options.regenerateAgain; ++i) {
        timed(QStringLiteral("regenerate again"), [&] {
            return i == 0 && score.cleanOutput ? score.endExportState() : score.generateScore();
        });
    }
    return written;
}

// One line on stderr for a score the memory did not hold after all: an
// allocation failed although the budget let the score in. What the load
// estimated is what the score needed; the process held its peak when the
// system refused more. Writes with the C library: the heap may be full.
void reportOutOfMemory(const Score &score, const QString &input)
{
    const QByteArray name = QFile::encodeName(input);
    std::fprintf(stderr,
                 "velmora-render: Not enough memory for %s: an allocation failed at %.0f MB in "
                 "use",
                 name.constData(), peakResidentMegabytes());
    if (score.memoryEstimate > 0)
        std::fprintf(stderr, "; the score needs about %lld MB",
                     (long long)((score.memoryEstimate + (1 << 20) - 1) >> 20));
    std::fprintf(stderr, " (the limit: %lld MB).\n", (long long)(MemoryBudget::bytes() >> 20));
}

// Installs the moment of VELMORA_RENDER_DIE_AT or VELMORA_RENDER_STOP_AT,
// if one names one.
void dieAtTheMomentAsked()
{
    const bool stop = qEnvironmentVariableIsSet("VELMORA_RENDER_STOP_AT");
    const QList<QByteArray> moment =
        qgetenv(stop ? "VELMORA_RENDER_STOP_AT" : "VELMORA_RENDER_DIE_AT").split(':');
    if (moment.size() != 2)
        return;
    const int count = moment.at(1).toInt();
    auto dieAtCall = [count, stop, calls = 0](const QString &) mutable {
        if (++calls == count)
            ::raise(stop ? SIGSTOP : SIGKILL);
        return QString();
    };
    if (moment.at(0) == "write")
        SafeWrite::setFaultHook(dieAtCall);
    else if (moment.at(0) == "replace")
        SafeWrite::setReplaceFaultHook(dieAtCall);
    else if (moment.at(0) == "sync")
        SafeWrite::setSyncFaultHook(dieAtCall);
}

// One input of the command line with the options that follow it, up to
// the next "--next".
struct Input
{
    RenderOptions options;
    QByteArray name; // the input's name as given, in bytes
};

// Splits the arguments at each "--next" and reads each part's options;
// empty when they are valid, otherwise the reason they are not.
QString parseInputs(const QList<QByteArray> &rawArguments, const QStringList &arguments,
                    std::vector<Input> &inputs)
{
    qsizetype start = 0;
    while (start <= arguments.size()) {
        qsizetype end = arguments.indexOf(QStringLiteral("--next"), start);
        if (end < 0)
            end = arguments.size();
        Input input;
        QString error = input.options.parse(arguments.mid(start, end - start));
        for (qsizetype i = start; error.isEmpty() && i < end; ++i) {
            if (i - start != input.options.inputArgument && !namesRoundTrip(rawArguments.at(i)))
                error =
                    QStringLiteral("an output name must be UTF-8 text (%1)").arg(arguments.at(i));
        }
        if (!error.isEmpty())
            return error;
        input.name = rawArguments.at(start + input.options.inputArgument);
        inputs.push_back(input);
        start = end + 1;
    }
    return QString();
}

void reportRun(const Score &score)
{
    reportPages(score);
    out() << "estimated memory: "
          << QString::number(score.memoryEstimate / double(MemoryBudget::mebibyte), 'f', 1) << " MB"
          << Qt::endl;
    if (const std::optional<LayoutCost::Estimate> &counts = loadedCounts()) {
        out() << "estimate counts: elements " << counts->elements << ", characters "
              << counts->textCharacters << ", measures " << counts->measures << ", parts "
              << counts->parts << ", notes " << counts->notes << ", marks " << counts->marks
              << ", lyrics " << counts->lyrics << ", ticks " << counts->ticks << ", attributes "
              << counts->attributes << Qt::endl;
    }
    out() << "installed fonts: "
          << QString::number(MemoryBudget::installedFontBytes() / double(MemoryBudget::mebibyte),
                             'f', 1)
          << " MB" << Qt::endl;
    out() << "peak memory: " << QString::number(peakResidentMegabytes(), 'f', 1) << " MB"
          << Qt::endl;
    out() << "peak address space: " << QString::number(peakAddressSpaceMegabytes(), 'f', 1) << " MB"
          << Qt::endl;
}

// Loads one input into a new `score` and writes its renders' outputs;
// false when it cannot be read or loaded (the message is given) or an
// output could not be written.
bool renderInput(const Input &input, std::unique_ptr<Score> &score)
{
    QString error;
    int descriptor = -1;
    const QString path = openableInput(input.name, descriptor, error);
    if (path.isEmpty()) {
        QTextStream(stderr) << "velmora-render: Can't read file (" << input.options.input << ")!:\n"
                            << error << ".\n";
        return false;
    }
    const auto closeInput = qScopeGuard([descriptor] {
        if (descriptor >= 0)
            ::close(descriptor);
    });
    score = std::make_unique<Score>(QString::fromLatin1(Velmora::programVersion), 1, false);
    bool written = false;
    try {
        if (!timed(QStringLiteral("load"), [&] { return load(*score, input.options, path); }))
            return false;
        written = renderLoaded(*score, input.options);
    } catch (const std::bad_alloc &) {
        reportOutOfMemory(*score, input.options.input);
        leave(1);
    }
    reportRun(*score);
    return written;
}

} // namespace

int main(int argc, char *argv[])
{
    // Never opens a window: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Read before the application object, which takes "--style" for itself.
    QList<QByteArray> rawArguments;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        rawArguments.append(QByteArray(argv[i]));
        arguments.append(QFile::decodeName(rawArguments.last()));
    }
    std::vector<Input> inputs;
    const QString error = parseInputs(rawArguments, arguments, inputs);
    if (!error.isEmpty()) {
        QTextStream(stderr) << "velmora-render: " << error << '\n' << RenderOptions::usage();
        return 2;
    }

    const QString tooSmall = Startup::addressSpaceTooSmall();
    if (!tooSmall.isEmpty()) {
        QTextStream(stderr) << "velmora-render: " << tooSmall << '\n';
        return 1;
    }
    qInstallMessageHandler(ToolMessages::quietHandler);
    Startup::prepareProcess();
    // The toolkit's own options stay out of its reach.
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QString::fromLatin1(Velmora::programVersion));
    Startup::readInstalledFonts();
    Startup::prepareFonts();
    StderrPrompter prompter;
    Prompter::install(&prompter);
    dieAtTheMomentAsked();

    // One score at a time: each input's score and its scene items go before
    // the next input loads, and the heap gives their pages back. Kept, they
    // would add to what the next input takes outside them: blocks of 32 MB
    // and more, as a long text read whole, are mappings of their own. The
    // last score ends with the process (leave()). The note fonts a score
    // drew with stay for the next one, which most likely draws with them
    // too: made again, each font would be read and its outlines captured
    // anew.
    std::unique_ptr<Score> score;
    std::vector<std::shared_ptr<QSvgRenderer>> noteFonts;
    bool written = true;
    for (const Input &input : inputs) {
        if (score) {
            noteFonts = NoteFonts::heldRenderers();
            score.reset();
            HugePageHeap::giveBack();
        }
        if (inputs.size() > 1) {
            out() << "input: " << input.options.input << Qt::endl;
            QTextStream(stderr) << "input: " << input.options.input << '\n';
        }
        written &= renderInput(input, score);
    }
    leave(written ? 0 : 1);
}
