#include "layout/notelines.h"

#include "glyphs/glyph_worker_support.h"
#include "layout/layouter.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"

#include <QGraphicsLineItem>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace NoteLines {

bool readsJoinedBeams(int notationStyle)
{
    switch (notationStyle) {
    case NotationStyle::TozanSimple:
    case NotationStyle::Fue:
    case NotationStyle::KotoSeiha:
    case NotationStyle::SangenYamada:
    case NotationStyle::Doremi:
    case NotationStyle::Percussion:
    case NotationStyle::Traverso:
        return true;
    default:
        return false;
    }
}

bool drawsStrokes(int notationStyle)
{
    return notationStyle == NotationStyle::KinkoTrad ||
           notationStyle == NotationStyle::ShamisenBunka;
}

bool drawsNoBeams(int notationStyle)
{
    return notationStyle == NotationStyle::KotoIkuta || notationStyle == NotationStyle::SangenIkuta;
}

int strokesOfNote(const Note *note, int notationStyle)
{
    if (note->grace)
        return 0;
    // A dotted eighth in KinkoTrad is marked by its rhythm dot, not a stroke.
    if (note->noteType == 8 && notationStyle == NotationStyle::KinkoTrad && note->dots > 0)
        return 0;
    return Note::beamLevelsOfType(note->noteType);
}

} // namespace NoteLines

namespace {

// Where across the reading direction the lines of one measure lie, mm from
// the note line as the scene counts (down in horizontal writing, right in
// vertical writing), each widened by half its pen.
struct LineSpan
{
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void add(double at, double halfPen)
    {
        low = std::min(low, at - halfPen);
        high = std::max(high, at + halfPen);
    }
};

// The measures of the drawer's beam geometry for one part, mm.
struct BeamGeometry
{
    double offset;  // from the notes' edge to the first line
    double spacing; // between two lines
    double halfPen;
};

BeamGeometry beamGeometry(const Score *score, int part)
{
    const double size = score->parts.at(part)->noteFontSize;
    const double unit = 0.2 * size;
    // The drawer's pen width is in scene units.
    return {score->style->beamLineOffset * unit, score->style->beamLineSpacing * unit,
            0.5 * score->style->beamLineWidth * unit / score->page->scaleFactor};
}

// Whether the drawing passes a note by for its duration lines: a chord's
// later notes and the notes inside a chain share the first one's.
bool drawsNoLinesFor(const Note *note)
{
    return note->firstAlignItem < 0 || note->chord || note->longRepeatMemberFlag;
}

// The duration lines of one voice, as the drawer sets them: a group's lines
// beside the voice's widest chord (over it in Seiha koto, beyond the group's
// lyric lines elsewhere), one line spacing apart per level.
void addBeamLines(const Score *score, const Measure *measure, int part, int voice,
                  const NoteLines::NotePick &counts, LineSpan &span)
{
    const int style = score->parts.at(part)->notationStyle;
    const BeamGeometry beam = beamGeometry(score, part);
    const Layouter *lanes = measure->layouter;
    const bool over = style == NotationStyle::KotoSeiha;
    const double nearEdge = lanes->chordEdgePos(part, voice, false);
    const double farEdge = lanes->chordEdgePos(part, voice, true);
    double line = over ? nearEdge : farEdge + beam.offset;
    const Voice *holder = measure->parts.at(part)->voices.at(voice);
    const QList<Note *> &notes = holder->notes;
    const bool joined = NoteLines::readsJoinedBeams(style);
    for (int i = 0; i < notes.size(); ++i) {
        const Note *note = notes.at(i);
        if (drawsNoLinesFor(note))
            continue;
        const auto &record = joined ? note->joinedBeams : note->beamTypes;
        const int code = record[0];
        if (code == 1 || (code >= 4 && code <= 6)) {
            if (over)
                line = nearEdge - beam.offset;
            else if (style == NotationStyle::TozanTrad)
                line = score->getBeamLyricExtent(measure, part, voice, i) + beam.offset;
            else
                line = std::max(score->getBeamLyricExtent(measure, part, voice, i), farEdge) +
                       beam.offset;
        }
        // A group's line stands where its first note set it, counted or not.
        if (!counts(holder, note))
            continue;
        int deepest = -1;
        for (int level = 0; level < Note::levelCount; ++level) {
            if (record[level] != 0)
                deepest = level;
        }
        if (deepest < 0)
            continue;
        span.add(line, beam.halfPen);
        span.add(over ? line - deepest * beam.spacing : line + deepest * beam.spacing,
                 beam.halfPen);
    }
}

// The strokes of one voice beside its names, centred on their line, and the
// line a Bunka number on another string takes beyond its own string.
void addStrokeLines(const Score *score, const Measure *measure, int part, int voice,
                    const NoteLines::NotePick &counts, LineSpan &span)
{
    const Part *settings = score->parts.at(part);
    const int style = settings->notationStyle;
    const BeamGeometry beam = beamGeometry(score, part);
    const Layouter *lanes = measure->layouter;
    const double farEdge = lanes->chordEdgePos(part, voice, true);
    const double line = farEdge + beam.offset;
    // The string's extra line is drawn with a pen of the style's width in
    // scene units.
    const double underlinePen = 0.5 * score->style->beamLineWidth / score->page->scaleFactor;
    const Voice *holder = measure->parts.at(part)->voices.at(voice);
    for (const Note *note : holder->notes) {
        if (drawsNoLinesFor(note) || !counts(holder, note))
            continue;
        const int count = NoteLines::strokesOfNote(note, style);
        if (count <= 0)
            continue;
        double first = line - ((count - 1) * 0.5 + 0.25) * beam.spacing;
        if (count % 2 == 0)
            first += 0.5 * beam.spacing;
        span.add(first, beam.halfPen);
        span.add(first + (count - 1) * beam.spacing, beam.halfPen);
        if (style != NotationStyle::ShamisenBunka || !score->hasStringPrefix(note->noteName))
            continue;
        const int string = std::clamp(GlyphWorkers::stringNumber(note->noteName), 1, 3);
        const double lane = lanes->chordNotePos2(part, string - 1, 2);
        if (std::abs(lane - farEdge) >= 0.25 * settings->noteFontSize)
            span.add(lane + beam.offset, underlinePen);
    }
}

// A voice whose every note lies inside one chain draws no lines.
bool coveredByChain(const Voice *voice)
{
    return !voice->notes.isEmpty() &&
           voice->notes.first()->longRepeatCount == int(voice->notes.size());
}

} // namespace

double NoteLines::reachBeyond(const Score *score, const Measure *measure, int part, bool above,
                              int before)
{
    return reachBeyond(score, measure, part, above, [before](const Voice *, const Note *note) {
        return note->startTime < before;
    });
}

double NoteLines::reachBeyond(const Score *score, const Measure *measure, int part, bool above,
                              const NotePick &counts)
{
    const Part *settings = score->parts.at(part);
    const int style = settings->notationStyle;
    const MePart *cell = measure->parts.value(part);
    if (style == NotationStyle::StaffNotation || !cell || !measure->layouter ||
        score->page->scaleFactor <= 0.0)
        return 0.0;
    const bool horizontal = score->page->horizontal;
    const bool multiRest = measure->multiRestCount >= 2;
    LineSpan span;
    // The three strings of the Bunka shamisen, on the lanes of its notes,
    // through the whole measure.
    if (style == NotationStyle::ShamisenBunka && (!horizontal || !multiRest)) {
        const double s = score->page->scaleFactor;
        const double halfPen = 0.5 * int(score->style->partLineWidth * 0.5 * s) / s;
        for (int lane = 0; lane < 3; ++lane)
            span.add(measure->layouter->chordNotePos2(part, lane, 1), halfPen);
    }
    if (!multiRest && !measure->simileParts.value(part) && !drawsNoBeams(style)) {
        for (int v = 0; v < MePart::voiceCount; ++v) {
            const Voice *voice = cell->voices.made(v);
            if (!voice || !voice->hasNotes || coveredByChain(voice))
                continue;
            if (drawsStrokes(style))
                addStrokeLines(score, measure, part, v, counts, span);
            else
                addBeamLines(score, measure, part, v, counts, span);
        }
    }
    if (span.low > span.high)
        return 0.0;
    // Outward from the note line: up (negative y) or right (positive x)
    // above it.
    const double out = above == horizontal ? -1.0 : 1.0;
    return std::max({0.0, out * span.low, out * span.high});
}

QRectF NoteLines::lineBox(const QGraphicsLineItem *line)
{
    const QLineF ends = line->line();
    const double half = 0.5 * line->pen().widthF();
    return QRectF(ends.p1(), ends.p2())
        .normalized()
        .adjusted(-half, -half, half, half)
        .translated(line->pos());
}

void NoteLines::keepAsInk(Measure *measure, int part, const QList<QRectF> &boxes)
{
    if (boxes.isEmpty() || part < 0)
        return;
    QList<QList<QRectF>> &ink = measure->noteLineBoxes;
    if (ink.size() <= part)
        ink.resize(part + 1);
    ink[part] += boxes;
}

double NoteLines::stringsBeyond(const Score *score, const Measure *measure, int part, bool above)
{
    // No note starts before the measure: the strings alone count.
    return reachBeyond(score, measure, part, above, 0);
}
