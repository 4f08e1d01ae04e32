#include "layout/slurarcs.h"

#include "drawing/slurarc.h"
#include "layout/aligner.h"
#include "layout/directionreach.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"

#include <algorithm>
#include <array>
#include <optional>

using namespace DirectionReach;

namespace {

// Whether the slur `start` opens is set under the notes, by hand or by
// the file: a staff slur there leaves the texts over them alone.
bool setUnder(const Notation *start)
{
    return start && (start->userPlacement != 0 ? start->userPlacement : start->placement) == 2;
}

// mm past the note line: the highest ink of the chord that `index` of
// `voice` opens.
double chordInk(const Score *score, const Voice *voice, int index, double size)
{
    double ink = 0.0;
    for (int c = index; c < voice->notes.size(); ++c) {
        const Note *member = voice->notes.at(c);
        if (c > index && !member->chord)
            break;
        ink = std::max(ink, noteInkBeyond(score, voice, member, size, true));
    }
    return ink;
}

} // namespace

SlurArcs SlurArcs::ofFittedLine(const Score *score, int part, int staff, int first, int last)
{
    return SlurArcs(score, part, staff, score->lineFitOf(first, last));
}

SlurArcs::SlurArcs(const Score *score, int part, int staff, const LineFit &fit)
    : score(score), part(part), staff(staff), first(fit.first()), fitted(fit.placed())
{
    const Part *settings = score->parts.value(part);
    if (!settings)
        return;
    staffNotation = settings->notationStyle == NotationStyle::StaffNotation;
    size = settings->noteFontSize;
    const int last = fit.last();
    const double room = last >= first ? fit.in(last).start + fit.in(last).length : 0.0;
    for (int i = first; i <= last; ++i) {
        const Measure *measure = score->displayedMeasures.at(i);
        // A rest of many measures holds no notes, nor does anything after
        // it stand near the line's start.
        if (!measure->parts.value(part) || measure->multiRestCount >= 2)
            break;
        offsets.append(fit.in(i).start);
    }
    lift = -score->style->slurOffset * size;
    for (int v = 0; v < MePart::voiceCount; ++v) {
        // Per slur number: the arc opened in this voice, while open.
        std::array<std::optional<Arc>, Note::levelCount> open{};
        // Per slur number: whether a mark of it was met in the line; the
        // first one, a stop, ends a slur from the line before.
        std::array<bool, Note::levelCount> met{};
        for (int k = 0; k < offsets.size(); ++k) {
            const Measure *measure = score->displayedMeasures.at(first + k);
            const MePart *cell = measure->parts.at(part);
            if (v >= cell->voices.size())
                continue;
            const Voice *voice = cell->voices.at(v);
            for (int n = 0; n < voice->notes.size(); ++n) {
                const Note *note = voice->notes.at(n);
                if (!inkedOn(note, staff) || note->chord)
                    continue;
                const auto along = fit.noteAlong(first + k, part, voice, note);
                if (!along)
                    continue;
                const double middle = 0.5 * (along->first + along->second);
                const double height = chordHeight(first + k, v, n);
                for (int level = 0; level < Note::levelCount; ++level) {
                    const int slur = note->slurs[level];
                    if ((slur == 2 || slur == 3) && !met[level])
                        open[level] = runningIn(v, level);
                    met[level] = met[level] || slur != 0;
                    if ((slur == 2 || slur == 3) && open[level]) {
                        open[level]->end = middle;
                        open[level]->runsOn = false;
                        // In staff notation the chord runs from end to end,
                        // and a piece from the line before lies level
                        // with its stop; elsewhere it stands level with
                        // its start.
                        if (staffNotation && open[level]->runsIn)
                            open[level]->startHeight = height;
                        if (staffNotation)
                            open[level]->endHeight = height;
                        arcs.append(*open[level]);
                        open[level].reset();
                    }
                    if (slur != 1 && slur != 3)
                        continue;
                    if (staffNotation && setUnder(note->slurStartNotations[level]))
                        continue;
                    open[level] = Arc{middle, room, false, true, height, height};
                }
            }
        }
        for (const std::optional<Arc> &arc : open) {
            if (arc)
                arcs.append(*arc);
        }
    }
}

double SlurArcs::chordHeight(int i, int v, int index) const
{
    const Voice *voice = score->displayedMeasures.at(i)->parts.at(part)->voices.at(v);
    const Note *note = voice->notes.at(index);
    return chordInk(score, voice, index, size) + lift * (note->grace ? 0.5 : 1.0);
}

std::optional<SlurArcs::Arc> SlurArcs::runningIn(int v, int level) const
{
    // The note it leaves: the last mark of its number before the line.
    for (int i = first - 1; i >= 0; --i) {
        const MePart *cell = score->displayedMeasures.at(i)->parts.value(part);
        if (!cell || v >= cell->voices.size())
            continue;
        const Voice *voice = cell->voices.at(v);
        for (int n = int(voice->notes.size()) - 1; n >= 0; --n) {
            const Note *note = voice->notes.at(n);
            const int slur = note->slurs[level];
            if (note->chord || slur == 0)
                continue;
            if ((slur != 1 && slur != 3) || !inkedOn(note, staff))
                return std::nullopt;
            if (staffNotation && setUnder(note->slurStartNotations[level]))
                return std::nullopt;
            // Its piece in this line begins past the line's head, before
            // its first note, however the line spreads its notes; it ends
            // at its stop.
            const Measure *opening = score->displayedMeasures.at(first);
            Arc arc;
            arc.start = SlurArc::runningOnStart(score, opening);
            arc.runsIn = true;
            arc.startHeight = arc.endHeight = chordHeight(i, v, n);
            return arc;
        }
    }
    return std::nullopt;
}

double SlurArcs::offsetOf(int i) const
{
    return offsets.value(i - first, -1.0);
}

double SlurArcs::over(double from, double to, bool inPieces) const
{
    const double s = score->page->scaleFactor;
    const double height = staffNotation ? SlurArc::staffHeight : SlurArc::nameHeight;
    double reach = 0.0;
    for (const Arc &arc : arcs) {
        const double a = arc.start;
        const double b = arc.end;
        // Texts settle clear of a drawn slur by pieces of its ink,
        // each as high as the arc within it.
        // Where the notes' places are only foretold, a piece may reach
        // the text from as far as its own length; once the line is
        // placed, the arc's ends are known.
        const double piece = inPieces ? SlurArc::pieceLength(b - a) : 0.0;
        const double near = fitted ? touchMm : piece;
        if (b <= a || b < from - near || a > to + near)
            continue;
        const double rise = SlurArc::riseOver((b - a) * s, height, (from - piece - a) * s,
                                              (to + piece - a) * s);
        // A slanting chord is highest at one end of the stretch.
        const auto chordAt = [&](double along) {
            const double part = std::clamp((along - a) / (b - a), 0.0, 1.0);
            return arc.startHeight + part * (arc.endHeight - arc.startHeight);
        };
        const double chord = std::max(chordAt(from - piece), chordAt(to + piece));
        reach = std::max(reach, chord + rise / s);
    }
    return reach;
}
