// pagecheck-run: the page check of the tests over any score file, for
// counting what it finds over many files (bench/page-check-count.py runs it).
// A developer tool, not a test: it passes or fails nothing.
//
//   pagecheck-run FILE [--styles LIST] [--directions h,v] [--name NAME]
//
// Loads the MusicXML or score file afresh for each render, draws it in each
// notation style of LIST ("0-13", "0,5,12"; all fourteen by default) and
// each writing direction (h horizontal, v vertical; both by default) as the
// page test draws its rows (read in the direction drawn, the style set on
// every part, the paper of the direction, stage lines, clean output), and
// runs the page check. Prints tab-separated lines on stdout, NAME (the
// file's path by default) in the second column:
//   finding  NAME  STYLE  h|v  KIND  SUBJECT  OBJECT  DESCRIPTION
//   render   NAME  STYLE  h|v  NOTES_DRAWN  NOTES_EXPECTED  FINDINGS  PAGES  MS
// one "render" line after each render's findings; a file the program
// refuses gives one "render" line with "refused" for the notes. Exit
// status 0 once every render ran, 1 when the file was refused, 2 for a bad
// command line.
#include "support/pagecheck.h"

#include "tools/toolruns.h"

#include "model/page.h"
#include "model/score.h"

#include <QElapsedTimer>

namespace {

using TestSupport::PageFinding;
using ToolRuns::printLine;

// One render of `path`: its findings, then its "render" line. False when
// the file is refused.
bool checkRender(const QString &path, const QString &name, int style, bool horizontal)
{
    const QStringList where = ToolRuns::where(name, style, horizontal);
    Score score(QStringLiteral("test"), 1, false);
    QElapsedTimer timer;
    timer.start();
    if (!ToolRuns::loadAndDraw(score, path, style, horizontal)) {
        printLine(QStringList{QStringLiteral("render")} + where +
                  QStringList{QStringLiteral("refused")});
        return false;
    }
    const TestSupport::PageReport report = TestSupport::checkPages(score);
    const qint64 milliseconds = timer.elapsed();
    for (const PageFinding &f : report.findings) {
        printLine(QStringList{QStringLiteral("finding")} + where +
                  QStringList{TestSupport::kindName(f.kind), TestSupport::categoryName(f.subject),
                              TestSupport::categoryName(f.object), ToolRuns::field(f.toString())});
    }
    printLine(QStringList{QStringLiteral("render")} + where +
              QStringList{QString::number(report.notesDrawn), QString::number(report.notesExpected),
                          QString::number(report.findings.size()),
                          QString::number(score.page->pageCount), QString::number(milliseconds)});
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    return ToolRuns::run(argc, argv, "pagecheck-run", QStringLiteral("0-13"), checkRender);
}
