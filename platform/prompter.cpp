/*
 * Keeps the prompter in force and the helpers every prompter shares. savePath() asks the virtual
 * saveFileName(), passes the answer through withFormatSuffix() and reports a refused name through
 * the virtual warning(). choose() maps the caller's buttons onto question(). SilentPrompter gives
 * the answers of an absent user.
 */
#include "platform/prompter.h"

#include "platform/filenamelength.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Not owned: install() only stores the pointer, so the caller must keep the prompter alive or
// install nullptr before deleting it.
Prompter *installedPrompter = nullptr;
}

Prompter &Prompter::instance()
{
    // Built on the first call and used whenever nothing is installed.
    static SilentPrompter silentPrompter;
    return installedPrompter ? *installedPrompter : silentPrompter;
}

void Prompter::install(Prompter *prompter)
{
    installedPrompter = prompter;
}

QString Prompter::defaultSuffix(const QString &filter)
{
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    // Only the first "*.ext" counts: "Files (*.pdf *.xml)" gives "pdf", and a filter with none
    // gives an empty capture.
    return firstPattern.match(filter).captured(1);
}

namespace {

// `path`, or nothing with the reason in `problem` when its name is too long
// to be written there.
QString fitting(const QString &path, QString &problem)
{
    const QString reason = FileNameLength::tooLong(path);
    if (reason.isEmpty())
        return path;
    // The reason's first letter is raised and a full stop added, so it reads as a sentence in the
    // warning.
    problem = reason.left(1).toUpper() + reason.mid(1) + QLatin1Char('.');
    return QString();
}

// "pdf" and "xml" for "Files (*.pdf *.xml)".
QStringList filterSuffixes(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    QStringList suffixes;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(filter))
        suffixes << match.captured(1);
    return suffixes;
}

} // namespace

QString Prompter::withFormatSuffix(const QString &path, const QString &filter, QString &problem)
{
    problem.clear();
    const QStringList suffixes = filterSuffixes(filter);
    const QFileInfo chosen(path);
    // An empty path (the user cancelled), a filter without extensions or a folder comes back
    // unchanged, with `problem` still empty.
    if (path.isEmpty() || suffixes.isEmpty() || chosen.isDir())
        return path;
    const QString name = chosen.fileName();
    // What is left once the format's extension is set aside must name
    // something: "..." or ".tnsx" alone would be a hidden file of no name.
    QString stem = name;
    // Only the first matching extension is set aside, ignoring case: "Score.TNSX" under "*.tnsx"
    // leaves the stem "Score".
    for (const QString &suffix : suffixes) {
        if (stem.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive)) {
            stem.chop(suffix.size() + 1);
            break;
        }
    }
    // Also catches an empty stem: ".tnsx" leaves "", whose 0 dots and spaces equal its length of
    // 0.
    if (stem.count(QLatin1Char('.')) + stem.count(QLatin1Char(' ')) == stem.size()) {
        problem = QCoreApplication::translate(
                      "Prompter", "\"%1\" is not a file name: type a name with letters or digits.")
                      .arg(name);
        return QString();
    }
    // The name already carries one of the filter's extensions, so only its length is checked.
    if (stem != name)
        return fitting(path, problem);
    // File > Open, the recent files and drops know a file by its extension,
    // and an export must never keep a name that another format uses: a
    // name with a dot of its own ("gift.v2", "Op. 5") keeps it and gets the
    // format's extension after it.
    const QString suffix = suffixes.first();
    // A trailing dot is not doubled: "gift." becomes "gift.tnsx", not "gift..tnsx".
    return fitting(path.endsWith(QLatin1Char('.')) ? path + suffix
                                                   : path + QLatin1Char('.') + suffix,
                   problem);
}

QString Prompter::savePath(QWidget *parent, const QString &caption, const QString &dir,
                           const QString &filter)
{
    const QString path = saveFileName(parent, caption, dir, filter);
    QString problem;
    // `problem` is set only when `named` is empty; a cancelled picker gives an empty result with
    // no warning.
    const QString named = withFormatSuffix(path, filter, problem);
    if (!problem.isEmpty())
        warning(parent, caption, problem);
    return named;
}

int Prompter::choose(QWidget *parent, const QString &title, const QString &text,
                     const QStringList &buttons, int defaultIndex, int escape)
{
    // Button i is asked as standing i (0 Yes, 1 No, 2 Cancel); buttons past the third are never
    // offered.
    const QList<QMessageBox::StandardButton> standing{QMessageBox::Yes, QMessageBox::No,
                                                      QMessageBox::Cancel};
    QMessageBox::StandardButtons offered;
    for (int i = 0; i < buttons.size() && i < standing.size(); ++i)
        offered |= standing.at(i);
    const QMessageBox::StandardButton answer =
        question(parent, title, text, offered, standing.value(defaultIndex, QMessageBox::Cancel));
    const int chosen = standing.indexOf(answer);
    // An answer outside the caller's buttons gives `escape`, such as Cancel when only two were
    // given, or a closed box.
    return chosen >= 0 && chosen < buttons.size() ? chosen : escape;
}

int Prompter::runDialog(QDialog *)
{
    return QDialog::Rejected;
}

QAction *Prompter::menu(QMenu *, const QPoint &)
{
    return nullptr;
}

void SilentPrompter::information(QWidget *, const QString &, const QString &) {}

void SilentPrompter::warning(QWidget *, const QString &, const QString &) {}

QMessageBox::StandardButton SilentPrompter::question(QWidget *, const QString &, const QString &,
                                                     QMessageBox::StandardButtons,
                                                     QMessageBox::StandardButton defaultButton)
{
    return defaultButton;
}

QString SilentPrompter::openFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return QString();
}

QString SilentPrompter::saveFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return QString();
}

QString SilentPrompter::existingDirectory(QWidget *, const QString &, const QString &)
{
    return QString();
}

QFont SilentPrompter::font(bool *ok, const QFont &initial, QWidget *, const QString &)
{
    if (ok)
        *ok = false;
    return initial;
}

QString SilentPrompter::item(QWidget *, const QString &, const QString &, const QStringList &items,
                             int current, bool *ok)
{
    if (ok)
        *ok = false;
    // An index outside `items` gives an empty string.
    return items.value(current);
}

int SilentPrompter::integer(QWidget *, const QString &, const QString &, int value, int, int, int,
                            bool *ok)
{
    if (ok)
        *ok = false;
    return value;
}

void SilentPrompter::beep() {}
