// Score's note notices: sol-fa notes drawn under the name of their pitch,
// and glyphs a note font lacks, each told as one line naming its measures.
#include "model/pickupmeasure.h"
#include "model/score.h"

#include <QSet>

#include <algorithm>

namespace {

// A long score may hold such notes in hundreds of measures: the first are
// named, the rest counted.
QString noticeMeasureList(const QList<Measure *> &measures, const QSet<int> &indices)
{
    constexpr int namedAtMost = 20;
    QList<int> sorted(indices.cbegin(), indices.cend());
    std::sort(sorted.begin(), sorted.end());
    QStringList named;
    for (int i = 0; i < sorted.size() && i < namedAtMost; ++i)
        named.append(QString::number(PickupMeasure::shownNumber(measures, sorted.at(i))));
    QString list = named.join(QStringLiteral(", "));
    const int unnamed = int(sorted.size()) - int(named.size());
    if (unnamed > 0)
        list = Score::tr("%1 and %n more", nullptr, unnamed).arg(list);
    return named.size() == 1 ? Score::tr("measure %1").arg(list)
                             : Score::tr("measures %1").arg(list);
}

} // namespace

QStringList Score::noteNoticeLines() const
{
    QStringList lines;
    if (!respelledNoteMeasures.isEmpty())
        lines.append(tr("Sol-fa notes spelled C flat, F flat, E sharp or B sharp, which the note "
                        "fonts do not name, are drawn under the name of the same pitch (beyond "
                        "the seven octaves as undefined notes) in %1.")
                         .arg(noticeMeasureList(measures, respelledNoteMeasures)));
    for (auto it = missingNoteGlyphs.cbegin(); it != missingNoteGlyphs.cend(); ++it)
        lines.append(
            tr("Note font %1 has no glyph %2: drawn as an undefined note in %3.")
                .arg(it.key().first, it.key().second, noticeMeasureList(measures, it.value())));
    return lines;
}

void Score::reportNoteNotices()
{
    // Every regeneration finds the same notes again: only a change is told.
    const QStringList lines = noteNoticeLines();
    if (lines == noteNoticesReported)
        return;
    noteNoticesReported = lines;
    for (const QString &line : lines) {
        appendLog(line + QLatin1Char('\n'));
        emit sigStatusMessage(line);
    }
}
