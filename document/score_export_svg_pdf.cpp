// Score's SVG and PDF export: the generated pages of the scene rendered
// page by page (or spread by spread, or as one roll) into files.
#include "model/score.h"

#include "document/printstate.h"
#include "document/safewrite.h"
#include "document/setjournal.h"
#include "document/svgsharing.h"
#include "model/page.h"
#include "platform/allocationfailure.h"
#include "platform/filenamelength.h"
#include "platform/hugepageheap.h"
#include "platform/prompter.h"
#include "platform/startup.h"
#include "view/scene.h"
#include "view/sheetitems.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <cmath>
#include <memory>

#include <unistd.h>

namespace {

// Truncated towards zero, as the page cuts must not depend on rounding.
QRectF truncated(double x, double y, double w, double h)
{
    return QRectF(std::trunc(x), std::trunc(y), std::trunc(w), std::trunc(h));
}

QPageSize pdfPageSize(const Page *page)
{
    switch (page->paperSize) {
    case PaperA3:
    case PaperA3DoubleA4:
        return QPageSize(QPageSize::A3);
    case PaperA4:
        return QPageSize(QPageSize::A4);
    case PaperB4:
    case PaperB4DoubleB5:
        return QPageSize(QPageSize::B4);
    case PaperB5:
        return QPageSize(QPageSize::B5);
    case PaperJisB4:
    case PaperJisB4DoubleJisB5:
        return QPageSize(QPageSize::JisB4);
    case PaperJisB5:
        return QPageSize(QPageSize::JisB5);
    default:
        // Custom: the real page size, whatever its resolution.
        return QPageSize(QSizeF(page->pageWidth, page->pageHeight), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    }
}

} // namespace

QString Score::svgExportBaseName(const QString &path)
{
    // Only the extension goes: "gift.v2.svg" and "Op. 5.svg" keep the
    // names the user gave them.
    QString base = QFileInfo(path).completeBaseName();
    // Only a trailing suffix is one of ours: "my_piano" keeps its "_p".
    base.remove(QRegularExpression(QStringLiteral("_roll$")));
    base.remove(QRegularExpression(QStringLiteral("_p[0-9]*$")));
    return base;
}

bool Score::beginExportState()
{
    PrintState::enter(*this, PrintState::Reach::Sheets);
    return generateScore();
}

bool Score::endExportState()
{
    PrintState::leave(*this, PrintState::Reach::Sheets);
    return generateScore();
}

bool Score::exportSpreads() const
{
    return !page->roll && (page->landscape || isDoubleSheet(page->paperSize));
}

QList<QRectF> Score::exportSourceRects(bool spreads) const
{
    const double s = page->scaleFactor;
    const double w = page->pageWidth;
    const double h = page->pageHeight;
    QList<QRectF> sources;
    if (page->roll) {
        const QRectF &r = page->scoreRect;
        sources.append(truncated(r.x() * s, 0.0, r.width() * s, r.height() * s));
        return sources;
    }
    const int pages = page->pageCount;
    const double d = page->horizontal ? 1.0 : -1.0;
    if (spreads) {
        for (int k = 0; k < pages; k += 2) {
            // In vertical writing the later page lies to the left.
            const double x = page->horizontal ? k * w : -(k + 1) * w;
            sources.append(truncated(x * s, 0.0, 2 * w * s, h * s));
        }
    } else {
        for (int k = 0; k < pages; ++k)
            sources.append(truncated(d * k * w * s, 0.0, w * s, h * s));
    }
    return sources;
}

// The text fonts' in-memory copies are unknown to any SVG viewer; the
// installed fonts they were made from draw the same glyphs.
static QByteArray namingInstalledFamilies(QByteArray svg)
{
    const QHash<QString, QString> families = Startup::derivedTextFamilies();
    for (auto it = families.begin(); it != families.end(); ++it) {
        svg.replace("font-family=\"" + it.key().toUtf8() + '"',
                    "font-family=\"" + it.value().toUtf8() + '"');
    }
    return svg;
}

namespace {

// The title every SVG page of this program holds, near its start: what
// tells its pages from other files of the same names.
const QString svgPageTitle = QStringLiteral("Velmora svg file made by Velmora");

} // namespace

QByteArray Score::renderSvgSheet(const QString &path, const QRectF &source, const QSizeF &sizeMm,
                                 const QList<QGraphicsItem *> &items)
{
    // The generator reports no write errors of its own; rendering into
    // memory leaves the writing, and its checks, to one place.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    const double mmpix = generator.resolution() / 25.3998 * 250.0 / 249.8;
    if (dSw)
        qDebug() << "res, mmpix =" << generator.resolution() << mmpix << "path=" << path;
    generator.setOutputDevice(&buffer);
    generator.setTitle(svgPageTitle);
    generator.setDescription(QStringLiteral("An SVG drawing created by the Velmora"));
    const QRectF target(0.0, 0.0, sizeMm.width() * mmpix, sizeMm.height() * mmpix);
    generator.setSize(QSize(int(target.width()), int(target.height())));
    generator.setViewBox(target);
    QPainter painter;
    if (!painter.begin(&generator)) {
        reportWriteFailure(path, tr("the SVG generator could not start"));
        return QByteArray();
    }
    scene->renderSheet(&painter, target, source, items);
    painter.end();
    return SvgSharing::shared(namingInstalledFamilies(buffer.data()));
}

bool Score::exportSvgFile(const QString &path, bool askBeforeReplacing)
{
    if (refuseExportTarget(path))
        return false;
    if (dSw)
        qDebug() << "exportSvgFile in score entered";
    bool written = false;
    // The print state ends with the block on every way out; the screen
    // picture is drawn after it.
    {
        const PrintState print(*this, PrintState::Reach::Sheets);
        generateScore();
        written = writeSvgFiles(path, askBeforeReplacing);
    }
    generateScore();
    return written;
}

namespace {

QString svgPageName(const QString &base, int number)
{
    return base + QStringLiteral("_p") + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) +
           QStringLiteral(".svg");
}

// Whether the file at `path` is an SVG page this program wrote: its title
// stands in the first lines the generator writes, so that a look at the
// head of each file is enough where a folder holds many. Only a plain file
// is looked into: a pipe would have the export wait for ever.
bool pageOfThisProgram(const QString &path)
{
    static const QByteArray title = "<title>" + svgPageTitle.toUtf8() + "</title>";
    const int fd = SafeWrite::openPlainFile(path);
    if (fd < 0)
        return false;
    QFile file;
    const bool page = file.open(fd, QIODevice::ReadOnly) && file.read(4096).contains(title);
    file.close();
    ::close(fd);
    return page;
}

// The files named like pages of `base` in `dir` that this export does not
// write: the pages of an earlier export, which left behind would read as
// the end of the new score, and the files of other programs, which stay.
struct BeyondLastPage
{
    QStringList pages;
    QStringList others;
};

BeyondLastPage filesBeyondLastPage(const QString &dir, const QString &base,
                                   const QStringList &written)
{
    const QRegularExpression page(QStringLiteral("^") + QRegularExpression::escape(base) +
                                  QStringLiteral("_p[0-9]{3,}\\.svg$"));
    const QDir folder(dir);
    // A folder, a link or a pipe named like a page is another's too, and named.
    const QStringList candidates = folder.entryList({base + QStringLiteral("_p*.svg")},
                                                    QDir::Files | QDir::Dirs | QDir::System |
                                                        QDir::Hidden | QDir::NoDotAndDotDot);
    BeyondLastPage found;
    for (const QString &name : candidates) {
        if (!page.match(name).hasMatch() || written.contains(name))
            continue;
        const QString path = folder.filePath(name);
        (pageOfThisProgram(path) ? found.pages : found.others).append(path);
    }
    return found;
}

// The pages an SVG export finds before it writes: those it replaces, those
// of an earlier export beyond its last page that it removes, and what each
// of them holds, to tell whether they changed since it asked; and the files of
// other programs beyond its last page, which it keeps.
struct PagesOnDisk
{
    QStringList existing;
    QStringList stale;
    QList<QByteArray> looks; // of `existing`, then of `stale` (fileLookWithBytes), for a question
    QStringList others;
};

// The files that `now` finds otherwise than `before` did: made, gone, or
// holding other bytes. A file written again with the bytes it held (a
// sync tool, or a page the export put back after it stopped) loses nothing
// if it is replaced, and is not named.
QStringList changedBetween(const PagesOnDisk &before, const PagesOnDisk &now)
{
    const auto bytesOf = [](const PagesOnDisk &found) {
        QHash<QString, QByteArray> hashes;
        const QStringList paths = found.existing + found.stale;
        for (qsizetype i = 0; i < paths.size() && i < found.looks.size(); ++i) {
            const QByteArray &look = found.looks.at(i);
            hashes.insert(paths.at(i), look.isEmpty() ? look : look.mid(look.indexOf(' ') + 1));
        }
        return hashes;
    };
    const QHash<QString, QByteArray> was = bytesOf(before);
    const QHash<QString, QByteArray> is = bytesOf(now);
    QStringList changed;
    for (const QString &path : now.existing + now.stale) {
        if (!was.contains(path) || was.value(path) != is.value(path))
            changed.append(path);
    }
    for (const QString &path : before.existing + before.stale) {
        if (!is.contains(path))
            changed.append(path);
    }
    return changed;
}

// The names of `paths` for a question, at most `shown` of them.
QString listedNames(const QStringList &paths, int shown)
{
    QStringList names;
    for (int i = 0; i < paths.size() && i < shown; ++i)
        names.append(QStringLiteral("  ") + QFileInfo(paths.at(i)).fileName());
    if (paths.size() > shown)
        names.append(QStringLiteral("  …"));
    return names.join(QLatin1Char('\n'));
}

// The number in a page's name ("song_p007.svg": 7); -1 for another name.
int pageNumberOf(const QString &path)
{
    static const QRegularExpression number(QStringLiteral("_p([0-9]+)\\.svg$"));
    const QRegularExpressionMatch match = number.match(path);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A file named like a page, with where its number stands among the pages
// an export writes up to `lastPage`: a file the export does not write
// may lie between its pages (of a single-page export, among spreads) as
// well as past them.
QString namedWithPlace(const QString &path, int lastPage)
{
    const int number = pageNumberOf(path);
    const QString place = number > lastPage ? Score::tr("beyond its last page")
                                            : (number < 1 ? Score::tr("before its first page")
                                                          : Score::tr("among its pages"));
    return Score::tr("%1 (%2)").arg(QFileInfo(path).fileName(), place);
}

// As listedNames, each name with its place.
QString listedWithPlaces(const QStringList &paths, int lastPage, int shown)
{
    QStringList names;
    for (int i = 0; i < paths.size() && i < shown; ++i)
        names.append(QStringLiteral("  ") + namedWithPlace(paths.at(i), lastPage));
    if (paths.size() > shown)
        names.append(QStringLiteral("  …"));
    return names.join(QLatin1Char('\n'));
}

} // namespace

bool Score::mayReplaceSvgPages(const QString &chosen, bool chosenAsked, const QStringList &existing,
                               const QStringList &stale, int lastPage, const QStringList &changed)
{
    const QFileInfo chosenFile(chosen);
    QStringList replaced;
    for (const QString &path : existing) {
        if (!chosenAsked || QFileInfo(path) != chosenFile)
            replaced.append(path);
    }
    if (replaced.isEmpty() && stale.isEmpty())
        return true;
    QString text;
    // Every file that changed is named: a Yes replaces those it was told of.
    if (!changed.isEmpty())
        text = tr("Since you answered, another window or program changed %n of these file(s) "
                  "on disk:\n%1\n\n",
                  nullptr, int(changed.size()))
                   .arg(listedNames(changed, int(changed.size())));
    if (!replaced.isEmpty())
        text += tr("The SVG export replaces %n existing file(s) in %1:\n%2\n", nullptr,
                   int(replaced.size()))
                    .arg(QFileInfo(chosen).absolutePath(), listedNames(replaced, 10));
    if (!stale.isEmpty())
        text += tr("It removes %n page(s) of an earlier export that it does not write again:\n"
                   "%1\n",
                   nullptr, int(stale.size()))
                    .arg(listedWithPlaces(stale, lastPage, 10));
    text += tr("Do you want to replace them?");
    return Prompter::instance().question(this, tr("Velmora"), text,
                                         QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
}

bool Score::writeSvgFiles(const QString &path, bool askBeforeReplacing)
{
    const QString dir = QFileInfo(path).path();
    const QString base = svgExportBaseName(path);
    if (dSw)
        qDebug() << "baseName after =" << base;
    if (base.isEmpty()) {
        reportWriteFailure(path, tr("an SVG export needs a file name, not only a folder"));
        return false;
    }
    AllocationFailure::injectAt("export");
    const HugePageHeap::SmallPagesAhead smallPages;
    const bool spreads = exportSpreads();
    const QList<QRectF> sources = exportSourceRects(spreads);
    QStringList names;
    QList<QRectF> sheets;
    QSizeF size((spreads ? 2 : 1) * page->pageWidth, page->pageHeight);
    if (page->roll) {
        names.append(base + QStringLiteral("_roll.svg"));
        sheets.append(sources.first());
        size = page->scoreRect.size();
    } else {
        const int step = spreads ? 2 : 1;
        for (int i = 0; i < sources.size(); ++i) {
            names.append(svgPageName(base, i * step + 1));
            sheets.append(sources.at(i));
        }
    }
    // The whole set is looked at before any page is drawn: a page that
    // may not be replaced refuses the export as it would refuse a PDF.
    for (const QString &name : std::as_const(names)) {
        const QString pagePath = dir + QLatin1Char('/') + name;
        QString error = FileNameLength::tooLong(pagePath);
        if (error.isEmpty() && SafeWrite::specialFileAt(pagePath))
            error = SafeWrite::notPlainFileReason();
        if (!error.isEmpty() || !SafeWrite::canReplace(pagePath, error)) {
            reportWriteFailure(pagePath, error);
            return false;
        }
        if (refuseExportTarget(pagePath))
            return false;
        if (QFileInfo(pagePath).isSymLink()) {
            reportWriteFailure(pagePath, tr("the page is a symbolic link, which an export never "
                                            "replaces"));
            return false;
        }
    }
    // The pages an earlier export left that this one replaces or removes.
    // Only a plain page file of an earlier export goes; a score, a link or
    // a file the user may not replace stays where it is.
    const auto pagesOnDisk = [&] {
        PagesOnDisk found;
        for (const QString &name : std::as_const(names)) {
            const QString pagePath = dir + QLatin1Char('/') + name;
            if (QFileInfo::exists(pagePath))
                found.existing.append(pagePath);
        }
        if (!page->roll) {
            const BeyondLastPage beyond = filesBeyondLastPage(dir, base, names);
            for (const QString &pagePath : beyond.pages) {
                QString error;
                if (!QFileInfo(pagePath).isSymLink() && SafeWrite::canReplace(pagePath, error) &&
                    exportTargetRefusal(pagePath).isEmpty())
                    found.stale.append(pagePath);
            }
            found.others = beyond.others;
        }
        if (askBeforeReplacing) {
            for (const QString &pagePath : found.existing + found.stale)
                found.looks.append(SafeWrite::fileLookWithBytes(pagePath));
        }
        return found;
    };
    // The user is asked before the set takes its lock, so that no other
    // export of this base waits on an open question; once the lock is held
    // (and an earlier set of this base settled), the pages are looked at
    // again, and asked about again where they changed meanwhile. The
    // window never waits for another process's export on its thread: it
    // refuses at once with the reason. Drawing takes its time (minutes on
    // a long score): each page is compared with this look again as it is
    // copied aside, the last moment before the pages are replaced, and one
    // another program wrote meanwhile is asked about again (the chosen
    // file too), or refuses the export where no one is asked.
    PagesOnDisk asked = askBeforeReplacing ? pagesOnDisk() : PagesOnDisk();
    const int lastPage = page->roll ? 0 : pageNumberOf(names.last());
    // The file the user chose in the dialog was asked about there.
    bool chosenAsked = true;
    // What changed since the user last answered, named when asked again.
    QStringList changed;
    // Another program's files the set left at its hidden names, named once
    // the pages are in place.
    QString finishedNote;
    for (;;) {
        if (askBeforeReplacing &&
            !mayReplaceSvgPages(path, chosenAsked, asked.existing, asked.stale, lastPage, changed))
            return false;
        // From here until the pages are replaced, no other export writes
        // pages of this base here.
        auto pages = std::make_unique<SafeWrite::FileSet>();
        QString error;
        if (!pages->begin(QFileInfo(path).absolutePath(), base, error,
                          askBeforeReplacing ? 0 : SafeWrite::FileSet::defaultWaitMilliseconds)) {
            const QStringList told = QStringList(error) + pages->notices();
            reportWriteFailure(dir + QLatin1Char('/') + names.first(),
                               told.join(QStringLiteral("\n\n")));
            return false;
        }
        for (const QString &notice : pages->notices())
            Prompter::instance().warning(this, tr("Velmora"), notice);
        if (askBeforeReplacing) {
            const PagesOnDisk now = pagesOnDisk();
            changed = changedBetween(asked, now);
            asked = now;
            // Asked again, every file is named: the chosen one too, which
            // may be what changed since the dialog asked about it.
            if (!changed.isEmpty()) {
                chosenAsked = false;
                continue;
            }
        } else {
            asked = pagesOnDisk();
        }
        for (const QString &name : std::as_const(names))
            pages->expect(dir + QLatin1Char('/') + name, QByteArray());
        // The looks the user answered to, where asked: a page that changes
        // after the answer is asked about again.
        const QStringList found = asked.existing + asked.stale;
        for (qsizetype i = 0; i < found.size(); ++i)
            pages->expect(found.at(i), askBeforeReplacing ? asked.looks.at(i)
                                                          : SafeWrite::fileLook(found.at(i)));
        if (!stageSvgPages(*pages, dir, names, sheets, size))
            return false;
        for (const QString &pagePath : std::as_const(asked.stale))
            pages->remove(pagePath);
        QString failedPath;
        if (pages->commit(error, failedPath)) {
            finishedNote = pages->finishedNote();
            break;
        }
        if (!pages->changedOnDisk()) {
            reportWriteFailure(failedPath, error);
            return false;
        }
        if (!askBeforeReplacing) {
            Prompter::instance().warning(this, tr("Velmora"),
                                         changedWhileExporting(failedPath, pages->putBackNote()));
            return false;
        }
        // Files the folder did not hold before are named before the question.
        if (pages->keptFiles())
            Prompter::instance().warning(this, tr("Velmora"),
                                         changedWhileExporting(failedPath, pages->putBackNote()));
        pages.reset();
        // The set stopped at the first page it found changed; others may
        // have changed too, and each is named before Yes replaces it.
        const PagesOnDisk now = pagesOnDisk();
        changed = changedBetween(asked, now);
        if (changed.isEmpty())
            changed = QStringList{failedPath}; // written back as it was since
        asked = now;
        chosenAsked = false;
    }
    if (!finishedNote.isEmpty())
        Prompter::instance().warning(this, tr("Velmora"), finishedNote);
    tellPagesRemoved(asked.stale, lastPage);
    tellOthersKept(asked.others, lastPage);
    return true;
}

// Every page is drawn and written aside first: a page that fails leaves
// the earlier export whole, never a mix of new and old pages.
bool Score::stageSvgPages(SafeWrite::FileSet &pages, const QString &dir, const QStringList &names,
                          const QList<QRectF> &sheets, const QSizeF &size)
{
    const QList<QList<QGraphicsItem *>> sheetItems = itemsOfSheets(*scene, sheets);
    for (int i = 0; i < names.size(); ++i) {
        const QString pagePath = dir + QLatin1Char('/') + names.at(i);
        const QByteArray svg = renderSvgSheet(pagePath, sheets.at(i), size, sheetItems.at(i));
        if (svg.isEmpty())
            return false;
        QString error;
        if (!pages.add(pagePath, svg, error)) {
            reportWriteFailure(pagePath, error + pages.drop());
            return false;
        }
    }
    return true;
}

QString Score::changedWhileExporting(const QString &path, const QString &putBackNote)
{
    if (putBackNote.isEmpty())
        return tr("The file %1 has changed on disk while the pages were being exported: another "
                  "window or program has saved it.\n\nNothing was written, and the file keeps "
                  "what the other saved. Export again to replace it.")
            .arg(QDir::toNativeSeparators(path));
    return tr("The file %1 has changed on disk while the pages were being exported: another "
              "window or program has saved it.\n\nThe export stopped before replacing it, and "
              "the file keeps what the other saved.%2")
        .arg(QDir::toNativeSeparators(path), putBackNote);
}

// Files named like pages that another program wrote are kept, and named
// once with where they stand, as they may read as part of the new pages.
void Score::tellOthersKept(const QStringList &others, int lastPage)
{
    if (others.isEmpty())
        return;
    Prompter::instance().warning(this, tr("Velmora"),
                                 tr("The SVG export kept %n file(s) named like its pages, which "
                                    "Velmora did not write:\n%1",
                                    nullptr, int(others.size()))
                                     .arg(listedWithPlaces(others, lastPage, 10)));
}

// The pages of an earlier export that the export removed are named, every
// one, in one line: a page edited elsewhere may still hold this program's
// title.
void Score::tellPagesRemoved(const QStringList &removed, int lastPage)
{
    if (removed.isEmpty())
        return;
    QStringList names;
    for (const QString &path : removed)
        names.append(namedWithPlace(path, lastPage));
    Prompter::instance().information(
        this, tr("Velmora"),
        tr("The SVG export removed %n page(s) of an earlier export: %1.", nullptr,
           int(removed.size()))
            .arg(names.join(tr(", "))));
}

bool Score::renderPdf(QIODevice *device)
{
    QPdfWriter writer(device);
    // Glyph outlines are written on the writer's device grid (glyphoutline.h).
    // At 600 dpi it is 0.04 mm, below what the eye or a printer resolves,
    // and the numbers of a page's thousands of outline points stay short.
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Velmora"));
    const bool spreads = isDoubleSheet(page->paperSize) && !page->roll;
    if (page->roll) {
        writer.setPageSize(QPageSize(page->scoreRect.size(), QPageSize::Millimeter, QString(),
                                     QPageSize::FuzzyMatch));
    } else {
        writer.setPageSize(pdfPageSize(page));
        const bool portrait = !page->landscape && !spreads;
        writer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    }
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const QList<QRectF> sources = exportSourceRects(spreads);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, !page->roll);
    // Items set the pen they draw with. Without one here, the writer does
    // not write a pen and a transformation for every item it visits.
    painter.setPen(Qt::NoPen);
    const QRectF target(0.0, 0.0, writer.width(), writer.height());
    const QList<QList<QGraphicsItem *>> sheetItems = itemsOfSheets(*scene, sources);
    for (int i = 0; i < sources.size(); ++i) {
        if (i > 0)
            writer.newPage();
        scene->renderSheet(&painter, target, sources.at(i), sheetItems.at(i));
    }
    return painter.end();
}

bool Score::exportPdfFile(const QString &path)
{
    if (refuseExportTarget(path))
        return false;
    bool written = false;
    // As for SVG: the print state ends with the block on every way out.
    {
        const PrintState print(*this, PrintState::Reach::Sheets);
        generateScore();
        written = writePdfFile(path);
    }
    generateScore();
    return written;
}

bool Score::writePdfFile(const QString &path)
{
    if (refuseExportTarget(path))
        return false;
    AllocationFailure::injectAt("export");
    // As for SVG: the writer ignores failed writes to its device, so the
    // PDF is made in memory and written out, checked, in one piece.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool written = false;
    {
        const HugePageHeap::SmallPagesAhead smallPages;
        written = renderPdf(&buffer);
    }
    if (written) {
        buffer.close();
        written = writeFileBytes(path, buffer.data());
    } else {
        reportWriteFailure(path, tr("the PDF writer could not start"));
    }
    return written;
}
