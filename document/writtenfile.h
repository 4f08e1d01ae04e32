// The file a writer of SafeWrite fills before it takes its target's place.
// Beside a target written under its own name it is QSaveFile's (a file
// without a name, or one under the target's name and six characters
// more). A long target's is written without a name where the file system
// makes such a file, and given its hidden name only for the rename: a
// process that ends in the middle leaves nothing. Elsewhere (FAT through
// FUSE, some network disks) the file is made new at exactly its hidden
// name: the one name a process that ends in the middle leaves behind,
// which tells the writer's leftovers from a user's copies of them
// (`NAME.backup`, `NAME.before`).
#pragma once

#include <QFile>
#include <QString>

#include <memory>

class QSaveFile;

namespace SafeWrite {

class WrittenFile
{
public:
    // `writing`: `target` itself, or the hidden name it is written under.
    WrittenFile(const QString &writing, const QString &target);
    // A file neither committed nor cancelled is cancelled.
    ~WrittenFile();
    WrittenFile(const WrittenFile &) = delete;
    WrittenFile &operator=(const WrittenFile &) = delete;

    // False with the system's reason in `error`; a hidden name that is
    // taken already is never written through.
    bool open(QString &error);
    QFileDevice &device();
    // Leaves no file of its own behind.
    void cancel();
    // Has every byte reach the disk under the name it was opened with;
    // false with the system's reason, and no file left.
    bool commit(QString &error);

private:
    bool openUnnamed(QString &error, bool &refused);
    bool linkedAtName(QString &error);

    std::unique_ptr<QSaveFile> m_saveFile; // under the target's own name
    QFile m_hidden;                        // under a hidden name, or none yet
    QString m_writing;
    bool m_unnamed = false; // given m_writing only by commit()
    bool m_done = false;
};

} // namespace SafeWrite
