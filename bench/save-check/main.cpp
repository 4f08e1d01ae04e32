// Times the checks of saves of one score file: the look before the save
// asks anything (MainWindow::saveScoreFile), the look just before the
// rename (inside SafeWrite::replaceFile, as Score::saveFile asks it) and
// the stamp of the new bytes. Each save changes one byte of the file, as
// an edit of the same size would. Built and run by save-check.sh.
//
//   save-check SCORE [SECONDS]    SECONDS: the pause between two saves
#include "document/safewrite.h"
#include "platform/diskstamp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const unsigned long pause = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QByteArray bytes = file.readAll();
    file.close();
    DiskStamp stamp = DiskStamp::of(path, bytes); // as the load leaves it
    for (int save = 1; save <= 4; ++save) {
        QByteArray next = bytes;
        next[next.size() / 2] = char('a' + save);
        QElapsedTimer timer;
        timer.start();
#ifdef SAVE_CHECK_BEFORE_SETTLING
        const bool unchanged = stamp.stateOf(path) == DiskStamp::State::Unchanged;
        DiskStamp replacing = stamp;
#else
        DiskStamp replacing = stamp;
        const bool unchanged = replacing.check(path) == DiskStamp::State::Unchanged;
#endif
        const qint64 asking = timer.nsecsElapsed();
        qint64 beforeRename = 0;
        QString error;
        timer.restart();
        const bool written = SafeWrite::replaceFile(path, next, error, [&]() -> QString {
            QElapsedTimer look;
            look.start();
#ifdef SAVE_CHECK_BEFORE_SETTLING
            const bool same = replacing.stateOf(path) == DiskStamp::State::Unchanged;
#else
            const bool same = replacing.check(path) == DiskStamp::State::Unchanged;
#endif
            beforeRename = look.nsecsElapsed();
            return same ? QString() : QStringLiteral("changed on disk");
        });
        const qint64 writing = timer.nsecsElapsed();
        timer.restart();
        stamp = DiskStamp::of(path, next);
        const qint64 stamping = timer.nsecsElapsed();
        std::printf("save %d: %s; before asking %.0f ms, before the rename %.0f ms, new stamp "
                    "%.0f ms: checks %.0f ms (the whole write %.0f ms)\n",
                    save, unchanged && written ? "written" : qPrintable(error), asking / 1e6,
                    beforeRename / 1e6, stamping / 1e6, (asking + beforeRename + stamping) / 1e6,
                    writing / 1e6);
        bytes = next;
        QThread::sleep(pause);
    }
    return 0;
}
