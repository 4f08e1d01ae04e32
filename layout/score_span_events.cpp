// Score's span dispatcher: after a voice's notes and marks, which event of
// each spanning element (tie, glissando, tuplet, slur, wavy line, long
// repeat) each note sends to its drawer and from where; then the voice's
// directions.
#include "drawing/beams.h"
#include "drawing/longrep.h"
#include "drawing/slurs.h"
#include "drawing/tie.h"
#include "drawing/tuplet.h"
#include "drawing/waveline.h"
#include "glyphs/glyph_worker_support.h"
#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/layouter.h"
#include "model/directive.h"
#include "model/fingering.h"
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

#include <QDebug>
#include <QGraphicsItem>

#include <algorithm>
#include <array>

namespace {

// A note can only anchor a span when it has aligned items to measure from.
bool hasItems(const Measure *m, int part, int voice, const Note *note)
{
    // A negative firstAlignItem means the note has no items. Both checks must pass before any
    // position is read from the measure.
    return note->firstAlignItem >= 0 && m->itemExists(part, voice, note->firstAlignItem);
}

// The item index if the voice has it, else the note's first item.
int itemOr(const Measure *m, int part, int voice, int item, const Note *note)
{
    // If the voice lacks the requested item, the position falls back to the note's first item.
    return m->itemExists(part, voice, item) ? item : note->firstAlignItem;
}

// A voice all of whose notes lie inside one chain.
bool isCoveredVoice(const Voice *voice)
{
    // An empty voice never counts as covered. Otherwise the first note's longRepeatCount must
    // equal the number of notes in the voice.
    return !voice->notes.isEmpty() &&
           voice->notes.first()->longRepeatCount == int(voice->notes.size());
}

// Styles whose tuplet line also clears the beam lines beside the notes.
bool tupletClearsBeams(int style)
{
    switch (style) {
    case NotationStyle::KinkoSimple:
    case NotationStyle::TozanTrad:
    case NotationStyle::KotoSeiha:
    case NotationStyle::Doremi:
    case NotationStyle::Percussion:
        return true;
    default:
        return false;
    }
}

} // namespace

// Koto Ikuta and sangen Ikuta send no tie events at all. In any other style a chord member sends
// them only in staff notation, so a chord note in KinkoSimple sends none.
bool Score::sendsTieEvents(int notationStyle, const Note *note)
{
    if (notationStyle == NotationStyle::KotoIkuta || notationStyle == NotationStyle::SangenIkuta)
        return false;
    return !note->chord || notationStyle == NotationStyle::StaffNotation;
}

// With tieStopBar off, every style sends its stop events. With it on, only the styles not listed
// below still send them.
bool Score::sendsTieStop(int notationStyle, bool tieStopBar)
{
    if (!tieStopBar)
        return true;
    switch (notationStyle) {
    // These draw a tied continuation as a bar, which stands for the tie.
    case NotationStyle::KinkoSimple:
    case NotationStyle::TozanSimple:
    case NotationStyle::Fue:
    case NotationStyle::KotoSeiha:
    case NotationStyle::Doremi:
    case NotationStyle::Percussion:
    case NotationStyle::Traverso:
        return false;
    default:
        return true;
    }
}

// Nothing is sent for a measure showing a rest of two or more measures, or when the part's output
// or note output is off.
bool Score::sendsSpanEvents(const Measure *measure, int part) const
{
    const Part *settings = parts.at(part);
    return measure->multiRestCount < 2 && settings->partOutput && settings->noteOutput;
}

// Ties are only queued here and are sent later by sendTieEvents. Directions are generated even
// when the span events are held back.
void Score::genSpanItems(int measureIndex, int part, int voice, Tuplet *tuplet)
{
    Measure *m = measures.at(measureIndex);
    if (sendsSpanEvents(m, part)) {
        queueTieEvents(m, part, voice);
        sendGlissandi(m, part, voice);
        sendTupletEvents(measureIndex, part, voice, tuplet);
        if (parts.at(part)->slurOutput)
            sendSlurEvents(m, part, voice);
        sendWavyLineEvents(m, part, voice);
        sendLongRepeatEvents(m, part, voice);
    }
    genVoiceDirections(measureIndex, part, voice);
}

// --- ties ---

QPointF Score::tiePoint(Measure *m, int part, int voice, const Note *note, bool start) const
{
    const Part *settings = parts.at(part);
    const int notation = settings->notationStyle;
    const double size = settings->noteFontSize;
    const bool horizontal = page->horizontal;
    const int first = note->firstAlignItem;
    // The cast exists because the note scale getters take a non-const Note.
    Note *mutableNote = const_cast<Note *>(note);

    double along;
    if (notation == NotationStyle::StaffNotation) {
        // The head's own place: the user's note shifts move it in its frame.
        const double scale = horizontal ? getNoteItemScaleX(m, mutableNote, part, voice)
                                        : getNoteItemScaleY(m, mutableNote, part, voice);
        // The user's note shift is divided by the font size and then scaled by the head's scale
        // along the line.
        along = m->getItemFinalRefPos(part, voice, first) +
                scale * (note->noteShiftMajor + note->noteShiftSub) / size;
    } else if (start) {
        // From late in the start note, past its extension and dots...
        const int last = itemOr(m, part, voice, note->alignItemEnd, note);
        const QSizeF box = m->getItemSize(part, voice, last);
        // The start point lies 0.7 and the stop point 0.3 along the item's extent. For a box 10
        // wide, that is ref + 7 for a start and ref + 3 for a stop.
        along = m->getItemFinalRefPos(part, voice, last) +
                0.7 * (horizontal ? box.width() : box.height());
    } else {
        // ...to early in the stop note.
        const QSizeF box = m->getItemSize(part, voice, first);
        along = m->getItemFinalRefPos(part, voice, first) +
                0.3 * (horizontal ? box.width() : box.height());
    }

    const bool farSide = style->tieRightBottom;
    // tieRightBottom selects the far side and a positive offset; otherwise the offset is negated.
    const double offset = size * (farSide ? style->tieOffset : -style->tieOffset);
    const double ref = m->getPartRefLine(part);
    double across;
    if (notation == NotationStyle::ShamisenBunka) {
        // The note's own string, as its glyphs stand (no prefix: string 1).
        const int string = GlyphWorkers::stringNumber(note->noteName);
        // The string number is mapped to lanes 0 to 2 and clamped. String 1 gives lane 0, and
        // string 5 would clamp to lane 2.
        across = m->layouter->chordNotePos2(part, std::clamp(string - 1, 0, 2), 2) + ref + offset;
    } else if (notation == NotationStyle::StaffNotation) {
        const QPointF head = m->getItemFinalPosFrame(part, voice, first);
        across = horizontal ? head.y() : head.x();
    } else {
        across = m->layouter->chordEdgePos(part, voice, farSide) + offset + ref;
    }
    return horizontal ? QPointF(along, across) : QPointF(across, along);
}

QPointF Score::lineEndPoint(const Measure *measure, const QPointF &from) const
{
    // The last displayed measure of the measure's line.
    const Measure *last = measure;
    // The walk starts at the measure's own index. If the measure is not displayed, indexOf gives
    // -1, the loop is skipped and the measure itself counts as the last one. If no later measure
    // ends the line, the walk stops at the last displayed measure.
    for (int i = int(displayedMeasures.indexOf(const_cast<Measure *>(measure)));
         i >= 0 && i < displayedMeasures.size(); ++i) {
        last = displayedMeasures.at(i);
        if (measureEndsLine(last))
            break;
    }
    if (page->horizontal)
        return QPointF(last->originX + last->width, from.y());
    return QPointF(from.x(), last->originY + last->height);
}

void Score::queueTieEvents(Measure *m, int part, int voice)
{
    const int notation = parts.at(part)->notationStyle;
    const bool stops = sendsTieStop(notation, style->tieStopBar);
    const Voice *v = m->parts.at(part)->voices.at(voice);
    for (Note *note : v->notes) {
        if (note->tie == 0 || !sendsTieEvents(notation, note) || !hasItems(m, part, voice, note))
            continue;
        // One event is reused for the stop and the start of a tie-3 note, so the start overwrites
        // point and visible.
        TieEvent event;
        event.measure = m;
        event.note = note;
        event.onset = note->startTime;
        // Tie values: 1 starts a tie, 2 stops one, 3 does both. The stop is appended first so that
        // the stable sort keeps it ahead of the note's own start.
        if ((note->tie == 2 || note->tie == 3) && stops) {
            event.start = false;
            event.point = tiePoint(m, part, voice, note, false);
            // A stop on a note inside a long repeat is sent but marked invisible.
            event.visible = !note->longRepeatMemberFlag;
            pendingTieEvents.append(event);
        }
        if (note->tie == 1 || note->tie == 3) {
            event.start = true;
            event.point = tiePoint(m, part, voice, note, true);
            // Only start events carry lineEnd, the end of the measure's line from lineEndPoint.
            event.lineEnd = lineEndPoint(m, event.point);
            event.visible = true;
            pendingTieEvents.append(event);
        }
    }
}

void Score::sendTieEvents(int part)
{
    // Voices were queued one after another; in time order a tie that one
    // voice starts and another ends meets its start first. Within one
    // onset the queue order stands (a note's stop before its own start).
    std::stable_sort(pendingTieEvents.begin(), pendingTieEvents.end(),
                     [](const TieEvent &a, const TieEvent &b) { return a.onset < b.onset; });
    Tie *tie = parts.at(part)->tie;
    const bool staff = parts.at(part)->notationStyle == NotationStyle::StaffNotation;
    for (const TieEvent &event : std::as_const(pendingTieEvents)) {
        Measure *m = event.measure;
        const int system = m->lineIndex;
        if (event.start) {
            if (staff)
                tie->tieStart2(m, event.note, system, event.point, event.lineEnd);
            else
                tie->tieStart(event.note, system, event.point, event.lineEnd);
        } else if (staff) {
            // A measure without an aligner passes a head width of 0.
            const double head = m->aligner ? m->aligner->headWidth() : 0.0;
            tie->tieStop2(m, event.note, system, event.point, event.visible, head);
        } else {
            tie->tieStop(event.note, system, event.point, event.visible);
        }
    }
    // Clearing the queue means the next part or call starts empty.
    pendingTieEvents.clear();
}

// --- glissandi ---

void Score::sendGlissandi(Measure *m, int part, int voice)
{
    const bool staff = parts.at(part)->notationStyle == NotationStyle::StaffNotation;
    const Voice *v = m->parts.at(part)->voices.at(voice);
    auto send = [&](Note *note, bool wavy) {
        if (staff)
            addStaffGlissando(m, part, voice, note, wavy);
        else
            addGlissando(m, part, voice, note, wavy);
    };
    for (Note *note : v->notes) {
        if (!hasItems(m, part, voice, note))
            continue;
        // A glissando is wavy, a slide straight; both are drawn at their end.
        if (note->glissando == 2 || note->glissando == 3)
            send(note, true);
        if (note->slide == 2 || note->slide == 3)
            send(note, false);
    }
}

// --- tuplets ---

QPointF Score::tupletPoint(Measure *m, int part, int voice, const Note *note, bool start) const
{
    // A start point begins at the main item's reference position, and a stop point at that item's
    // end location.
    const int main = itemOr(m, part, voice, note->noteAlignItem, note);
    const double along = start ? m->getItemFinalRefPos(part, voice, main)
                               : m->getFinalEndLocation(part, voice, main);
    const double across = m->getPartRefLine(part) + tupletAcross(m, part, voice, note);
    return page->horizontal ? QPointF(along, across) : QPointF(across, along);
}

double Score::tupletAcross(const Measure *m, int part, int voice, const Note *note) const
{
    const Part *settings = parts.at(part);
    const int notation = settings->notationStyle;
    const double size = settings->noteFontSize;
    const bool horizontal = page->horizontal;
    const bool bunka = notation == NotationStyle::ShamisenBunka;
    const bool farSide = style->tupletRightBottom;
    // Shamisen Bunka always uses the negative offset, even when tupletRightBottom is set.
    const double t = (farSide && !bunka) ? style->tupletOffset : -style->tupletOffset;
    // The chord size is raised to at least 1 so that lane n - 1 is never negative.
    const int n = std::max(note->chordSize, 1);
    const Layouter *lanes = m->layouter;
    if (bunka)
        return lanes->chordNotePos2(part, horizontal ? 2 : 0, 0) + size * t;
    if (farSide) {
        // The far side takes lane 0 on a horizontal page and lane n - 1 on a vertical one; the
        // near side below uses the opposite lanes.
        double across = lanes->chordNotePos(part, voice, n, horizontal ? 0 : n - 1, true);
        // Beyond the beam lines, whose units are a fifth of the note size.
        across += style->beamLineOffset * size * 0.2;
        if (tupletClearsBeams(notation))
            across += note->countBeamLevels() * style->beamLineSpacing * size * 0.2;
        return across + size * t;
    }
    return lanes->chordNotePos(part, voice, n, horizontal ? n - 1 : 0, false) + size * t;
}

QList<QRectF> Score::tupletNoteInk(const Measure *m, int part, int voice, int first, int last) const
{
    const Voice *v = m->parts.at(part)->voices.at(voice);
    QList<QRectF> ink;
    QRectF notes;
    int levels = 0;
    // The range first to last is inclusive and is cut off at the voice's note count.
    for (int i = first; i <= last && i < v->notes.size(); ++i) {
        const Note *note = v->notes.at(i);
        // A negative alignItemBegin is raised to 0.
        for (int k = std::max(0, note->alignItemBegin);
             k <= note->alignItemEnd && k < v->alignItems.size(); ++k) {
            const QGraphicsItem *glyph = v->alignItems.at(k)->graphicsItem;
            // Glyphs that are missing, hidden or not yet in a scene add no ink.
            if (!glyph || !glyph->isVisible() || !glyph->scene())
                continue;
            // The glyph's whole box: a name's marks have their place in it.
            const QRectF box = glyph->sceneBoundingRect();
            if (box.isEmpty())
                continue;
            ink.append(box);
            // The union of the note boxes is the span along which the beam strips are laid below.
            notes |= box;
        }
        // The deepest beam level among the group's notes sets how many strips are added.
        levels = std::max(levels, note->countBeamLevels());
        // The marks drawn beside the note.
        QList<const QGraphicsItem *> marks{note->octaveInstItem};
        for (const Notation *notation : note->notations)
            marks.append(notation->item);
        for (const Fingering *fingering : note->fingerings)
            marks.append(fingering->item);
        for (const Directive *directive : note->directives)
            marks.append(directive->item);
        for (const QGraphicsItem *mark : std::as_const(marks)) {
            if (mark && mark->isVisible() && mark->scene())
                ink.append(mark->sceneBoundingRect());
        }
    }
    // A flipped beam (the koto's duration lines over its names) stacks its
    // lines outwards from the notes on the tuplet's side, along the group.
    const Beams *beams = parts.at(part)->beams.at(voice);
    if (beams->flipped() && !notes.isEmpty()) {
        const double k = page->scaleFactor;
        // Each strip is the line width plus 1 thick, centred on the level's cross position.
        const double half = 0.5 * beams->lineWidth() + 0.5;
        for (int level = 0; level < levels; ++level) {
            // levelCross is multiplied by scaleFactor so the strip is in the same scene units as
            // the glyph boxes.
            const double cross = beams->levelCross(level) * k;
            ink.append(page->horizontal
                           ? QRectF(notes.left(), cross - half, notes.width(), 2.0 * half)
                           : QRectF(cross - half, notes.top(), 2.0 * half, notes.height()));
        }
    }
    return ink;
}

void Score::sendTupletEvents(int measureIndex, int part, int voice, Tuplet *tuplet)
{
    Measure *m = measures.at(measureIndex);
    const Voice *v = m->parts.at(part)->voices.at(voice);
    // A voice lying wholly inside one long-repeat chain sends no tuplet events.
    if (!tuplet || isCoveredVoice(v))
        return;
    const bool staff = parts.at(part)->notationStyle == NotationStyle::StaffNotation;
    // Starts are kept per tuplet level. A stop whose start was not met in this voice pairs with
    // note 0, because the array is zero-initialised.
    std::array<int, Note::tupletCount> starts{};
    for (int i = 0; i < v->notes.size(); ++i) {
        const Note *note = v->notes.at(i);
        // Chord members and long-repeat members neither start nor stop tuplets.
        if (note->chord || note->longRepeatMemberFlag || !hasItems(m, part, voice, note))
            continue;
        for (int level = 0; level < Note::tupletCount; ++level) {
            const int kind = note->tupletState[level];
            if (kind == 1) {
                if (staff) {
                    tuplet->setTupletShow(level, i);
                } else {
                    starts[size_t(level)] = i;
                    const int shown = note->tupletActual[level];
                    // A positive tupletActual for the level is shown; otherwise the note's
                    // actualNotes is used.
                    const int count = shown > 0 ? shown : note->actualNotes;
                    tuplet->tupletStart(level, count, note->tupletBracket[level],
                                        tupletPoint(m, part, voice, note, true));
                }
            } else if (kind == 2) {
                if (staff)
                    tuplet->drawTupletNumber(level, m, part, voice, i);
                else
                    tuplet->tupletStop(level, tupletPoint(m, part, voice, note, false),
                                       tupletNoteInk(m, part, voice, starts[size_t(level)], i));
            }
        }
    }
    // The numbers and brackets are ink over the notes, which the texts
    // drawn later settle clear of as they do of a beam.
    const QList<QRectF> drawn = tuplet->takeDrawnInk();
    if (drawn.isEmpty())
        return;
    QList<QList<QRectF>> &ink = m->looseInkBoxes;
    if (ink.size() <= part)
        ink.resize(part + 1);
    ink[part] += drawn;
}

// --- slurs ---

void Score::sendSlurEvents(Measure *m, int part, int voice)
{
    Slurs *slurs = parts.at(part)->slurs.at(voice);
    const double ref = m->getPartRefLine(part);
    const Voice *v = m->parts.at(part)->voices.at(voice);
    for (Note *note : v->notes) {
        if (!hasItems(m, part, voice, note))
            continue;
        const QPointF pos = m->getItemFinalPosFrame(part, voice, note->firstAlignItem);
        // The note's offset across from the part's reference line is what slurStart receives.
        const double refOffset = (page->horizontal ? pos.y() : pos.x()) - ref;
        for (int number = 0; number < Note::levelCount; ++number) {
            const int kind = note->slurs[number];
            // A note that ends one slur and starts the next ends the old one first.
            if (kind == 2 || kind == 3)
                stopSlur({m, note, note->slurStopNotations[number], number, part, voice});
            Notation *start = note->slurStartNotations[number];
            // A start is sent only when its notation exists; a stop goes out without that check.
            if ((kind == 1 || kind == 3) && start) {
                slurs->slurStart(m, note, start, number, refOffset);
                // Once the start is open, a stop from another voice of this measure that was
                // waiting for it can be sent.
                sendWaitingSlurStop(m, part, voice, note, number);
            }
        }
    }
}

void Score::stopSlur(const SlurStop &stop)
{
    const QList<Slurs *> &drawers = parts.at(stop.part)->slurs;
    Slurs *own = drawers.at(stop.voice);
    // If this voice has no open slur at the number, an earlier start in another voice is taken
    // over. Failing that, the stop is parked in waitingSlurStops and nothing is drawn yet.
    if (!own->isOpen(stop.number)) {
        // A slur may begin in another voice of the part, one read earlier;
        // a start read later in this measure may still come.
        Slurs *other = openSlurElsewhere(stop);
        if (!other) {
            waitingSlurStops.append(stop);
            return;
        }
        own->takeOver(other, stop.number);
    }
    if (parts.at(stop.part)->notationStyle == NotationStyle::StaffNotation)
        own->slurStop2(stop.measure, stop.note, stop.notation, stop.number);
    else
        own->slurStop(stop.measure, stop.note, stop.notation, stop.number);
}

Slurs *Score::openSlurElsewhere(const SlurStop &stop) const
{
    const QList<Slurs *> &drawers = parts.at(stop.part)->slurs;
    const int stopMeasure = stop.measure->indexInScore();
    for (int v = 0; v < drawers.size(); ++v) {
        Slurs *other = drawers.at(v);
        if (v == stop.voice || !other->isOpen(stop.number))
            continue;
        // Only a start that comes before the stop in time.
        const Slurs::Slot &slot = other->startSlots[stop.number];
        const int startMeasure = slot.startMeasure->indexInScore();
        // The other voice qualifies only if its start lies in an earlier measure, or in the same
        // measure at a start time no later than the stop.
        if (startMeasure < stopMeasure ||
            (startMeasure == stopMeasure && slot.startNote->startTime <= stop.note->startTime))
            return other;
    }
    return nullptr;
}

void Score::sendWaitingSlurStop(Measure *m, int part, int voice, const Note *start, int number)
{
    for (int i = 0; i < waitingSlurStops.size(); ++i) {
        const SlurStop stop = waitingSlurStops.at(i);
        // A waiting stop matches only in the same measure and part, from another voice, at the
        // same number, and not earlier in time than the new start.
        if (stop.measure != m || stop.part != part || stop.voice == voice ||
            stop.number != number || stop.note->startTime < start->startTime)
            continue;
        // Only the first match is sent; the return leaves any later waiting stops for other
        // starts.
        waitingSlurStops.removeAt(i);
        Slurs *own = parts.at(part)->slurs.at(stop.voice);
        // The stop's voice takes over the slot just opened, so the stopSlur call below finds it
        // open.
        own->takeOver(parts.at(part)->slurs.at(voice), number);
        stopSlur(stop);
        return;
    }
}

void Score::dropUnmatchedSlurs(int measureIndex, int part)
{
    // Measures, parts, voices and numbers are printed counting from 1.
    for (const SlurStop &stop : std::as_const(waitingSlurStops)) {
        qDebug().noquote() << QStringLiteral("slur stop without start: measure %1, part %2, "
                                             "voice %3, number %4")
                                  .arg(stop.measure->indexInScore() + 1)
                                  .arg(stop.part + 1)
                                  .arg(stop.voice + 1)
                                  .arg(stop.number + 1);
    }
    // Waiting stops are cleared on every call, so they never carry into another measure.
    waitingSlurStops.clear();
    // Only the score's last measure reports slurs still open. They are logged and left as they
    // are.
    if (measureIndex != measures.size() - 1)
        return;
    // Slurs still open at the end of the score have nothing to end at.
    const QList<Slurs *> &drawers = parts.at(part)->slurs;
    for (int v = 0; v < drawers.size(); ++v) {
        for (int number = 0; number < Slurs::slotCount; ++number) {
            if (!drawers.at(v)->isOpen(number))
                continue;
            qDebug().noquote() << QStringLiteral("slur never stopped: part %1, voice %2, number %3")
                                      .arg(part + 1)
                                      .arg(v + 1)
                                      .arg(number + 1);
        }
    }
}

// --- wavy lines ---

void Score::sendWavyLineEvents(Measure *m, int part, int voice)
{
    WaveLine *line = parts.at(part)->waveLine;
    const double ref = m->getPartRefLine(part);
    const Voice *v = m->parts.at(part)->voices.at(voice);
    for (Note *note : v->notes) {
        if (note->wavyLine == 0 || !hasItems(m, part, voice, note))
            continue;
        // A start needs wavyLineNotation, but a stop with value 2 or 3 is sent without that check.
        if ((note->wavyLine == 1 || note->wavyLine == 3) && note->wavyLineNotation) {
            const int main = itemOr(m, part, voice, note->noteAlignItem, note);
            const QPointF pos = m->getItemFinalPosFrame(part, voice, main);
            // As for slurs, the start carries the main item's offset across from the reference
            // line.
            const double offset = (page->horizontal ? pos.y() : pos.x()) - ref;
            line->wavyLineStart(m, note, note->wavyLineNotation, offset);
        }
        if (note->wavyLine == 2 || note->wavyLine == 3)
            line->wavyLineStop(m, note);
    }
}

// --- long repeats ---

void Score::sendLongRepeatEvents(Measure *m, int part, int voice)
{
    LongRep *mark = parts.at(part)->longRepeats.at(voice);
    const bool horizontal = page->horizontal;
    const double size = parts.at(part)->noteFontSize;
    // The marks stand on the voice's first note lane.
    const double across =
        m->getPartRefLine(part) + m->layouter->chordNotePos(part, voice, 1, 0, false) + size / 2;
    const double measureEnd = horizontal ? m->originX + m->width : m->originY + m->height;
    const Voice *v = m->parts.at(part)->voices.at(voice);
    for (Note *note : v->notes) {
        const int kind = note->longRepeatMark;
        if (kind == 0 || !hasItems(m, part, voice, note))
            continue;
        const QPointF pos = m->getItemFinalPosFrame(part, voice, note->firstAlignItem);
        const double along = horizontal ? pos.x() : pos.y();
        // The mark runs up to the next item of the voice, or to the
        // measure's end.
        double farEnd = measureEnd;
        const int next = note->alignItemEnd + 1;
        if (m->itemExists(part, voice, next)) {
            const QPointF at = m->getItemFinalPosFrame(part, voice, next);
            const QSizeF box = m->getItemSize(part, voice, next);
            // The far end is the next item's leading edge. For example, an item at x 50 and 8 wide
            // gives 46.
            farEnd = horizontal ? at.x() - 0.5 * box.width() : at.y() - 0.5 * box.height();
        }
        const int main = itemOr(m, part, voice, note->noteAlignItem, note);
        QGraphicsItem *item = m->getItemGraphicsItem(part, voice, main);
        // A linked group shows its own notes and takes no mark.
        const bool suppressed = note->longRepeatHeadFlag;
        // Mark value 1 starts a passage, 3 draws a single mark and 2 stops one. The head flag
        // suppresses only starts and singles, so a stop is still sent.
        if (kind == 1 && !suppressed)
            mark->longRepStart(m, item, across, along, note->longRepeatKind);
        else if (kind == 3 && !suppressed)
            mark->longRepSingle(m, item, across, along, farEnd, note->longRepeatKind);
        else if (kind == 2)
            mark->longRepStop(m, across, farEnd);
    }
    // A passage counted past the last note of the score ends with it.
    if (mark->started && m == measures.last()) {
        qDebug().noquote() << QStringLiteral("long repeat runs past the end: part %1, voice %2")
                                  .arg(part + 1)
                                  .arg(voice + 1);
        mark->longRepStop(m, across, measureEnd);
    }
}

// --- directions ---

void Score::genVoiceDirections(int measureIndex, int part, int voice)
{
    const Voice *v = measures.at(measureIndex)->parts.at(part)->voices.at(voice);
    const QList<Direction *> shown = v->shownDirections();
    const double size = parts.at(part)->noteFontSize;
    // Each direction receives its index among the voice's shown directions, not among all of them.
    for (int i = 0; i < shown.size(); ++i)
        genDirectionItems(measureIndex, part, voice, i, shown.at(i), size);
}
