/*
 * Draws a trill's wavy line for one part, from a start note to a stop note, with one segment for
 * each system line the span crosses. wavyLineStart records the measure, note, notation and cross
 * offset of the start. wavyLineStop takes and clears that record, finds the voices and glyph items
 * of both notes, and adds a MyPath to the scene for each line-ending measure in the span and for
 * the stop measure. Only the first segment is movable and selectable. It is watched by the score's
 * watcher and tagged with the notation, so a drag moves the notation it belongs to.
 */
#include "drawing/waveline.h"

#include "drawing/linesplit.h"
#include "drawing/mypath.h"
#include "drawing/spanmarks.h"
#include "drawing/watcheritem.h"
#include "layout/aligner.h"
#include "layout/directionreach.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "view/scene.h"

#include <QCursor>
#include <QGraphicsScene>

namespace {

// The voice of part `p` in measure m that holds `note`, -1 when none does.
int waveVoiceOf(const Measure *m, int p, const Note *note)
{
    // A part index outside this measure's parts also yields -1, so an index of -1 from indexOf
    // never reaches a voice.
    if (p < 0 || p >= m->parts.size())
        return -1;
    const VoiceSlots &voices = m->parts.at(p)->voices;
    for (int v = 0; v < voices.size(); ++v) {
        // The pointer is only compared, so the const is cast away just to match the list's element
        // type.
        if (voices.at(v)->notes.contains(const_cast<Note *>(note)))
            return v;
    }
    return -1;
}

bool waveHasItem(const Measure *m, int p, int v, int item)
{
    // A negative item index means the note has no glyph item; only indices 0 and up are passed to
    // itemExists.
    return item >= 0 && m->itemExists(p, v, item);
}

} // namespace

WaveLine::WaveLine(Score *score, Part *part, QObject *parent)
    : QObject(parent), score(score), part(part)
{
}

void WaveLine::reset()
{
    startMeasure = nullptr;
    startNote = nullptr;
    startNotation = nullptr;
    refOffset = 0.0;
}

void WaveLine::wavyLineStart(Measure *m, Note *note, Notation *wavy, double offset)
{
    startMeasure = m;
    startNote = note;
    startNotation = wavy;
    refOffset = offset;
}

int WaveLine::wavyLineStop(Measure *m, Note *note)
{
    Measure *first = startMeasure;
    Note *start = startNote;
    Notation *wavy = startNotation;
    // A stop closes its start: a second stop without a new start has
    // nothing to draw from.
    reset();
    // Every path through this method returns 1, drawn or not.
    if (!first || !start || !wavy || !m || !note)
        return 1;
    const int a = first->indexInScore();
    const int b = m->indexInScore();
    const int p = int(score->parts.indexOf(part));
    const int sv = waveVoiceOf(first, p, start);
    const int ev = waveVoiceOf(m, p, note);
    // Nothing to measure from: ends outside the score or without glyphs,
    // or a stop before its start.
    if (a < 0 || b < a || sv < 0 || ev < 0 || !waveHasItem(first, p, sv, start->firstAlignItem) ||
        !waveHasItem(m, p, ev, note->alignItemEnd))
        return 1;

    const bool horizontal = score->page->horizontal;
    const double k = score->page->scaleFactor;
    const double n = part->noteFontSize;
    const int startIndex = int(first->parts.at(p)->voices.at(sv)->notes.indexOf(start));
    // The line begins after the start note's chord in horizontal writing.
    Note *anchor = first->parts.at(p)->voices.at(sv)->findNextUnflaggedNote(start);
    // If the next unflagged note has no glyph item, the start note itself serves as the anchor.
    if (!waveHasItem(first, p, sv, anchor->firstAlignItem))
        anchor = start;
    const QPointF startPos = first->getItemFinalPosFrame(p, sv, start->firstAlignItem);
    const QPointF anchorPos = first->getItemFinalPosFrame(p, sv, anchor->firstAlignItem);

    // s is where the current segment begins along the reading direction, in mm. A line the user
    // moved keeps its stored x, counted in note sizes from the start glyph's frame. Otherwise it
    // starts at the anchor's reference position in horizontal writing, or at the start note's in
    // vertical writing.
    double s;
    if (horizontal)
        s = wavy->moved ? wavy->x * n + startPos.x()
                        : first->getItemFinalRefPos(p, sv, anchor->firstAlignItem);
    else
        s = wavy->moved ? wavy->x * n + startPos.y()
                        : first->getItemFinalRefPos(p, sv, start->firstAlignItem);

    const int last = note->alignItemEnd;
    const QSizeF lastBox = m->getItemSize(p, ev, last);
    const QPointF lastPos = m->getItemFinalPosFrame(p, ev, last);
    // The end lies past the far side of the stop note's last glyph: that glyph's width
    // (horizontal) or height (vertical) is added to its position.
    double end = horizontal ? lastBox.width() : lastBox.height();
    end += wavy->moved ? wavy->x * n + (horizontal ? lastPos.x() : lastPos.y())
                       : m->getItemFinalRefPos(p, ev, last);

    wavy->shown = wavy->visibility != 2;
    const double startRef = first->getPartRefLine(p);
    // Counts the segments drawn so far; segment 1 is the one the user can grab.
    int segment = 0;
    for (int i = a; i <= b; ++i) {
        Measure *cur = score->measures.at(i);
        const bool isStop = i == b;
        const bool endsLine = score->measureEndsLine(cur);
        // Measures inside a system add no segment; a segment runs on until its system ends or the
        // stop measure is reached.
        if (!isStop && !endsLine)
            continue;
        ++segment;
        double length;
        // Only the last segment is stretched by the notation's scale. Example: a system ending at
        // originX 100 with width 50, and s at 120, gives a 30 mm segment, drawn 30 * k scene units
        // long.
        if (isStop)
            length = (end - s) * wavy->scale;
        else
            length = horizontal ? cur->originX + cur->width - s : cur->originY + cur->height - s;

        auto *path = new MyPath;
        path->setWavePath(2, length * k, true, n * k);
        // How far this system's reference line lies from the start measure's, so an unmoved later
        // segment follows its own system and not the first one.
        const double shift = cur->getPartRefLine(p) - startRef;
        if (horizontal) {
            double y;
            if (wavy->moved)
                y = cur->getPartRefLine(p) + refOffset + wavy->y * n;
            else
                y = (wavy->y - DirectionReach::wavyLineRise) * n + anchorPos.y() +
                    (segment > 1 ? shift : 0.0);
            path->setPos(s * k, y * k);
        } else {
            double x;
            if (wavy->moved)
                x = cur->getPartRefLine(p) + refOffset + wavy->y * n;
            else
                x = (1.8 + wavy->y) * n + startPos.x() + (segment > 1 ? shift : 0.0);
            // The wave path is built along x, so in vertical writing it is turned a quarter turn
            // and s becomes its y coordinate.
            path->setRotation(90.0);
            path->setPos(x * k, s * k);
        }
        // A line over high notes of the staff would leave its system; one
        // the user placed stays where it was put.
        if (!wavy->moved)
            keepInsideSystem(path, score, cur);
        path->setZValue(10.0);
        score->scene->addItem(path);
        if (segment == 1) {
            path->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
            path->setAcceptHoverEvents(true);
            path->setCursor(Qt::ArrowCursor);
            if (score->watcher)
                path->installSceneEventFilter(score->watcher);
            score->setNotationItemTag(path, a, p, sv, startIndex,
                                      int(start->notations.indexOf(wavy)));
            // Only the first segment is stored on the notation; the later segments are held by the
            // scene alone.
            wavy->item = path;
        }
        showUnlessHidden(path, wavy->shown, score->cleanOutput);

        if (!isStop && i + 1 < score->measures.size()) {
            // The next system's notes begin after its head.
            const Measure *next = score->measures.at(i + 1);
            // A following measure without an aligner has no head width, so s falls on its origin.
            const double head = next->aligner ? next->aligner->headWidth() : 0.0;
            s = (horizontal ? next->originX : next->originY) + head;
        }
    }
    return 1;
}
