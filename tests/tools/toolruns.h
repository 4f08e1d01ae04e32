// What the developer tools over score files share: their command line
// (FILE [--styles LIST] [--directions h,v] [--name NAME]), the render of
// the file as the page test draws its rows, and their tab-separated lines.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Score;

namespace ToolRuns {

// One render of the tool: false where the file was refused, which ends
// the run.
using Render =
    std::function<bool(const QString &path, const QString &name, int style, bool horizontal)>;

// Sets the application up as the tests do, reads the command line, and
// calls `render` for each direction and style named. `tool` names the tool
// in the usage line; `defaultStyles` is a list as --styles takes it.
// Exit status: 0 once every render ran, 1 when the file was refused, 2 for
// a bad command line.
int run(int argc, char *argv[], const char *tool, const QString &defaultStyles,
        const Render &render);

// Loads `path` into `score`, read in the direction it is drawn in, and
// draws it in `style` as the page test's rows do (stage lines drawn, lines
// as the file has them, no page break added). False when the file is
// refused.
bool loadAndDraw(Score &score, const QString &path, int style, bool horizontal);

// The first columns of a line: the name, the style and h or v.
QStringList where(const QString &name, int style, bool horizontal);

// Prints `fields` as one tab-separated line on stdout.
void printLine(const QStringList &fields);

// One field of a line: tabs and line breaks would split it.
QString field(QString text);

} // namespace ToolRuns
