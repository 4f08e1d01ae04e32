// Score: the autosave timer's slot and the name of the autosave file.
#include "model/score.h"

#include "document/autosavefolder.h"
#include "document/safewrite.h"
#include "document/scorexmlmode.h"
#include "platform/diskstamp.h"
#include "platform/prompter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

namespace {

const QString autoSaveSuffix = QStringLiteral("_autosave");

// The file name without its folder and without everything from its first
// dot on: "song.final.tnsx" gives "song".
QString baseNameOf(const QString &path)
{
    return QFileInfo(path).baseName();
}

// Whether autosave fails, over every open score: a folder that can't be
// written or a full disk fails them all at once, and each tick again.
// The user is told once when it starts failing and once when every score
// that failed has been written again; the status line and the log say
// each failed tick in between.
struct AutoSaveTrouble
{
    QSet<const QObject *> failing;
    bool told = false;
};

AutoSaveTrouble &autoSaveTrouble()
{
    static AutoSaveTrouble trouble;
    return trouble;
}

} // namespace

QString Score::autoSavePath() const
{
    const QString source = filePath.isEmpty() ? musicXmlFilePath : filePath;
    const QString base = baseNameOf(source);
    // A score reopened from an autosave file keeps writing into it: its
    // lock was taken over when it was offered.
    const QString name = base.endsWith(autoSaveSuffix)
                             ? base + QStringLiteral(".tnsx")
                             : AutoSaveFolder::fileName(base, scoreNumber);
    return AutoSaveFolder::path() + QLatin1Char('/') + name;
}

void Score::autoSave()
{
    if (!changedSinceAutoSave)
        return;
    // Said once: the timer stops with it.
    if (refuseReleased()) {
        if (autoSaveTimer)
            autoSaveTimer->stop();
        return;
    }
    const QString path = autoSavePath();
    // The autosave file keeps what the score's file was when this window
    // last read or wrote it, for a recovery to judge whether another saved
    // it since: a look now, while the file is still the one read, settles
    // that record, so that it is told by the file's identity alone. Where
    // the file system's times can't settle it (NFS, FUSE), the look would
    // read the whole file at every tick for nothing.
    if (!filePath.isEmpty() && !filePath.startsWith(QLatin1String(":/")) &&
        !AutoSaveFolder::contains(filePath) && DiskStamp::changeTimeMovesOnWrite(filePath))
        fileStamp.check(filePath);
    buildingAutoSave = true;
    const QString text = buildScoreXml(ScoreXmlMode::ScoreFile);
    buildingAutoSave = false;
    // A box the write shows of files it removed runs its own event loop:
    // no second write starts beneath it, before this one is counted. The
    // timer runs again before the write is told of, so that the attempts
    // go on every interval while the warning of a failure stands open.
    const bool timerRan = autoSaveTimer && autoSaveTimer->isActive();
    if (timerRan)
        autoSaveTimer->stop();
    QString error;
    const bool written = SafeWrite::replaceFile(path, text.toUtf8(), error);
    if (written)
        changedSinceAutoSave = false;
    if (timerRan)
        autoSaveTimer->start();
    // A failed write keeps the flag, so the next tick tries again.
    if (written)
        autoSaveWritten();
    else
        autoSaveFailed(path, error);
}

void Score::autoSaveFailed(const QString &path, const QString &error)
{
    const QString line = tr("Autosave failed: can't write file (%1): %2.").arg(path, error);
    appendLog(line + QLatin1Char('\n'));
    emit sigStatusMessage(line);
    AutoSaveTrouble &trouble = autoSaveTrouble();
    if (!trouble.failing.contains(this)) {
        trouble.failing.insert(this);
        // A closed score no longer waits to be written again; once no
        // score fails, a new failure is told anew.
        connect(this, &QObject::destroyed, [](QObject *gone) {
            AutoSaveTrouble &left = autoSaveTrouble();
            if (left.failing.remove(gone) && left.failing.isEmpty())
                left.told = false;
        });
    }
    // Never over a dialog the user is working in (a save dialog of
    // another score): told at the first tick with none open.
    if (trouble.told || QApplication::activeModalWidget())
        return;
    trouble.told = true;
    Prompter::instance().warning(
        this, tr("Velmora"),
        tr("Can't write file (%1)!:\n%2.\n\nAutosave tries again every 10 seconds and says so "
           "here once it works again; until then, save your work.")
            .arg(path, error));
}

void Score::autoSaveWritten()
{
    AutoSaveTrouble &trouble = autoSaveTrouble();
    if (!trouble.failing.remove(this) || !trouble.failing.isEmpty())
        return;
    const QString line = tr("Autosave works again: %1 is written.").arg(autoSavePath());
    appendLog(line + QLatin1Char('\n'));
    emit sigStatusMessage(line);
    if (!trouble.told)
        return;
    trouble.told = false;
    Prompter::instance().information(this, tr("Velmora"), line);
}
