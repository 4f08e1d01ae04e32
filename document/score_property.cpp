// Score's creation property, "tarn-property": which program and version
// wrote the document, and when.
#include "model/score.h"

#include "document/autosavefolder.h"
#include "document/settingsvalues.h"

#include <QDateTime>

#include <algorithm>
#include <iterator>

namespace {

// The attributes of "autosave-source" that keep what the file it names was
// when the autosaving window last read or wrote it. The hash of a stamp
// holds within one run only, so it is not kept: a stamp read back is
// judged by the file's identity where it was settled, and is otherwise
// never taken for the same file.
const QString stampSize = QStringLiteral("size");
const QString stampDevice = QStringLiteral("device");
const QString stampInode = QStringLiteral("inode");
const QString stampModified = QStringLiteral("modified-ns");
const QString stampChanged = QStringLiteral("changed-ns");
const QString stampSettled = QStringLiteral("settled");

void writeSourceStamp(QDomElement &source, const DiskStamp &stamp)
{
    if (!stamp.known)
        return;
    source.setAttribute(stampSize, QString::number(stamp.size));
    source.setAttribute(stampDevice, QString::number(stamp.device));
    source.setAttribute(stampInode, QString::number(stamp.inode));
    source.setAttribute(stampModified, QString::number(stamp.modifiedNs));
    source.setAttribute(stampChanged, QString::number(stamp.changedNs));
    source.setAttribute(stampSettled, stamp.settled ? QStringLiteral("1") : QStringLiteral("0"));
}

// Unknown unless every attribute reads: an autosave file of an earlier
// version keeps none of them.
DiskStamp readSourceStamp(const QDomElement &source)
{
    bool ok[5] = {};
    DiskStamp stamp;
    stamp.size = source.attribute(stampSize).toLongLong(&ok[0]);
    stamp.device = source.attribute(stampDevice).toULongLong(&ok[1]);
    stamp.inode = source.attribute(stampInode).toULongLong(&ok[2]);
    stamp.modifiedNs = source.attribute(stampModified).toLongLong(&ok[3]);
    stamp.changedNs = source.attribute(stampChanged).toLongLong(&ok[4]);
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool read) { return read; }) ||
        stamp.size < 0)
        return DiskStamp();
    stamp.known = true;
    stamp.settled = source.attribute(stampSettled) == QLatin1String("1");
    return stamp;
}

} // namespace

void Score::writePropertyXml(QDomElement &scorePartwise)
{
    QDomElement property = document.createElement(QStringLiteral("tarn-property"));
    const QDomElement first = scorePartwise.firstChildElement();
    if (first.isNull())
        scorePartwise.appendChild(property);
    else
        scorePartwise.insertBefore(property, first);

    QDomElement program = document.createElement(QStringLiteral("creation-program"));
    property.appendChild(program);
    program.setAttribute(QStringLiteral("name"), QStringLiteral("Velmora"));
    program.setAttribute(QStringLiteral("version"), programVersion);

    lastUpdate = lastUpdateText(updateClock ? updateClock() : QDateTime::currentDateTime());
    SettingsValues::appendTextElement(document, property, QStringLiteral("last-update-date-time"),
                                      lastUpdate);
    // Only an autosave file names the file it stands for; every build
    // removes it again, so a score file never carries it.
    if (buildingAutoSave && !sourcePath().isEmpty()) {
        QDomElement source = SettingsValues::appendTextElement(
            document, property, QStringLiteral("autosave-source"), sourcePath());
        writeSourceStamp(source, sourceStamp());
    }
}

DiskStamp Score::sourceStamp() const
{
    if (!recoveredSourcePath.isEmpty() && AutoSaveFolder::contains(filePath))
        return recoveredSourceStamp;
    return filePath.isEmpty() ? DiskStamp() : fileStamp;
}

QString Score::sourcePath() const
{
    if (!recoveredSourcePath.isEmpty() && AutoSaveFolder::contains(filePath))
        return recoveredSourcePath;
    return filePath.isEmpty() ? musicXmlFilePath : filePath;
}

QString Score::importedSourcePath() const
{
    if (!musicXmlFilePath.isEmpty())
        return musicXmlFilePath;
    // An autosave stands for its score's file, else for the MusicXML file.
    if (recoveredSourcePath.endsWith(QLatin1String(".tnsx"), Qt::CaseInsensitive))
        return QString();
    return recoveredSourcePath;
}

void Score::parseProperty(const QDomElement &element)
{
    SettingsValues::forEachChildElement(element, [this](const QDomElement &child) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("creation-program"))
            creatorVersion = child.attribute(QStringLiteral("version"));
        else if (tag == QLatin1String("last-update-date-time"))
            lastUpdate = child.text();
        else if (tag == QLatin1String("autosave-source")) {
            recoveredSourcePath = child.text();
            recoveredSourceStamp = readSourceStamp(child);
        }
    });
}

QString Score::lastUpdateText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy/MM/dd - HH:mm:ss"));
}
