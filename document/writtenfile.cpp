#include "document/writtenfile.h"

#include "document/writesteps.h"

#include <QSaveFile>

namespace SafeWrite {

WrittenFile::WrittenFile(const QString &writing, const QString &target) : m_hidden(writing)
{
    if (writing == target)
        m_saveFile = std::make_unique<QSaveFile>(writing);
}

WrittenFile::~WrittenFile()
{
    if (!m_done)
        cancel();
}

bool WrittenFile::open(QString &error)
{
    QFileDevice &file = device();
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    if (file.open(m_saveFile ? mode : mode | QIODevice::NewOnly))
        return true;
    error = file.errorString();
    m_done = true;
    return false;
}

QFileDevice &WrittenFile::device()
{
    if (m_saveFile)
        return *m_saveFile;
    return m_hidden;
}

void WrittenFile::cancel()
{
    m_done = true;
    if (m_saveFile) {
        m_saveFile->cancelWriting();
        return;
    }
    if (!m_hidden.isOpen())
        return;
    m_hidden.close();
    m_hidden.remove();
}

bool WrittenFile::commit(QString &error)
{
    if (m_saveFile) {
        m_done = true;
        if (m_saveFile->commit())
            return true;
        error = m_saveFile->errorString();
        return false;
    }
    if (!syncToDisk(m_hidden, error)) {
        cancel();
        return false;
    }
    m_hidden.close();
    if (m_hidden.error() != QFileDevice::NoError) {
        error = m_hidden.errorString();
        m_hidden.remove();
        m_done = true;
        return false;
    }
    m_done = true;
    return true;
}

} // namespace SafeWrite
