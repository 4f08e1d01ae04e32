// The files of a page set (SafeWrite::FileSet) beside its targets: their
// hidden names, the journal that says what the set does, and the settling
// of a set whose process ended part way, by what its journal says.
#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <functional>

class QCryptographicHash;

namespace SafeWrite {

inline const QLatin1String setPrefix(".velmora-set-");
inline const QLatin1String journalSuffix(".journal");
inline const QLatin1String backupSuffix(".old");
// A journal being made beside its name, before it takes it; the claim of
// the process that settles a set; a claim of an ended process on its way
// out.
inline const QLatin1String claimSuffix(".claim");
inline const QLatin1String settleSuffix(".settle");
inline const QLatin1String brokenSuffix(".broken");

// The hidden name of the page numbered `number` of the set named `stem`,
// and that of the copy of the target it replaces.
QString stagedName(const QString &stem, int number);
QString backupName(const QString &stem, int number);
bool pathExists(const QString &path);
// Copies the bytes of `from` to the new file `to`; `made` is told the new
// file as soon as it is made, before any byte, and `hash` (if given) is
// fed every byte copied.
bool copiedToNewFile(const QString &from, const QString &to, QString &error, bool &readFailed,
                     const std::function<bool(int fd)> &made = {},
                     QCryptographicHash *hash = nullptr);
bool renamedTo(const QString &from, const QString &to);
void removePath(const QString &path);
QString systemReason(int error);
// Opens the plain file at `path` for reading, never through a link, never
// waiting for a pipe's other end and never opening a device; -1 with errno
// otherwise (EINVAL where something that is not a plain file stands there).
int openPlainFile(const QString &path);
// Whether a pipe, a socket or a device stands at `path` (a folder or a
// link is told apart by its own reason).
bool specialFileAt(const QString &path);
// Why such a file is never taken as a page: it is left as it is.
QString notPlainFileReason();
QByteArray bytesHash(const QByteArray &bytes);
QByteArray fileHash(const QString &path);
// The device and inode of the file open as `fd`, as a journal names a
// hidden file the set made.
QByteArray inodeOf(int fd);
// Whether `text` may be what a set or a settling wrote into its journal
// (its header, or a part of it, or nothing yet, and whatever lines follow
// the header: a damaged journal is settled and kept): anything else at
// such a name is another program's.
bool writtenAsClaim(const QByteArray &text);
// Whether `text` is what this program writes at a claim's name (".claim",
// ".settle", ".broken"): the journal's header and one owner line naming a
// process, and nothing more, or the start of them (nothing yet, or a write
// cut short). At a ".claim" name (`journalCopy`) also a whole journal: a
// journal made there before it takes its name, or a copy of another
// user's, is one. Anything else at such a name is another program's.
bool claimAsWritten(const QByteArray &text, bool journalCopy);
bool fileSystemSynced(const QString &folder);
QString setStem(const QString &folder, const QString &name);
QString keptBeside(const QString &backup, const QString &target);
// Moves the file at `path` to `base` + `suffix`, or to the first of
// `base`-2 + `suffix` and on that is free, never over a file; where it is
// now (`path` when it can't move).
QString keptUnder(const QString &path, const QString &base, const QString &suffix);
QString keptLine(const QString &kept, const QString &target);
QString keptBesideThem(const QStringList &keptLines);
// The ends of a message naming the pages a set put back as they were
// before it, and the pages it made new that another program wrote since,
// which are not removed as the set is put back; nothing where none.
QString putBackThem(const QStringList &pageLines);
QString newPagesLeft(const QStringList &pageLines);
// What a page holds once its set is over, for a line that names another
// program's file at one of the set's hidden names.
enum class PageHolds
{
    AsItWas,    // never replaced, or put back
    NotWritten, // a new page the set never placed
    NewPage,    // the set's page
    Removed,    // removed by the set
    Others      // what another program wrote there since
};
// One line naming `hidden`, another program's file put at the hidden name
// where a set kept the earlier `target` (`copy`) or wrote its new page,
// and what `target` holds now.
QString othersFileLine(const QString &hidden, const QString &target, bool copy, PageHolds holds);
// The end of a message naming such files, which stay; nothing where none.
QString othersFilesLeft(const QStringList &lines);

// The owner record a journal or claim names; the header of one owned by
// this process.
QByteArray ownerOf(const QByteArray &text);
QByteArray ownedHeader();

// The longest a journal can be: each page adds under 2 KB (its name, of at
// most 255 bytes percent-encoded, with its stamp and hash, and the lines of
// its hidden files), and no score the memory budget lets in has 32,768
// pages.
constexpr qint64 journalBytesBound = qint64(32768) * 2048;
// Opens the set's file at `path` (its journal or a claim) with `flags`,
// never through a link and never waiting for a pipe's other end, and only
// where it is a plain file of at most `bound` bytes; -1 with errno
// otherwise. `odd` where something else stands at the name (a folder, a
// link, a pipe, a device, a file too long to be the set's): it is never
// the set's, and stays as it is.
int openSetFile(const QString &path, int flags, qint64 bound, bool &odd);
// What the open file holds, up to `bound` bytes.
QByteArray readAllFrom(int fd, qint64 bound = journalBytesBound);
// The line that tells the user of such an odd file at `path`.
QString leftAsItIs(const QString &path);
// The line for a plain file at `path` that does not hold what a set writes
// at such a name (a journal's header, a claim), which stays.
QString notWrittenBySet(const QString &path);
// The line for a file at `path` that can't be opened (`error`: another
// user's, a lost device), which stays too.
QString unopenedSetFile(const QString &path, int error);
// Why a page's file at its hidden name `staged` is not placed: another
// program's file took that name since the page was written.
QString notTheSetsPage(const QString &staged);

QString cannotSettleNow(const QString &folder, int error);
// Why a set can't be settled while another program's file `path` stands at
// the name its settling claims.
QString cannotSettleBeside(const QString &folder, const QString &path);
// Settles the set of the journal open as `fd`, which this process holds
// locked; the message for the user, if any.
QString recoverJournal(const QString &journalPath, int fd);
// The hidden files in its folder of the set named `stem`, one line each
// with what it holds, as its journal tells: for a user who removes a set
// that this program leaves alone.
QStringList setFilesListed(const QString &stem);

} // namespace SafeWrite
