// Score's notation workers of the simple notations (one glyph per note,
// then duration bars and dots) and of traditional Kinko notation, with the
// bars, dots and rests of the simple notations.
#include "glyphs/glyph_worker_support.h"
#include "layout/alignitem.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"

#include <QDebug>
#include <QGraphicsItem>

#include <algorithm>

using namespace GlyphWorkers;

namespace {

// True for the Fue and Traverso styles only; their dots are added with 5 instead of 0 in the
// argument that follows AlignFollowing and false in the addNoteItem3 calls below.
bool dotsSitLow(int style)
{
    return style == NotationStyle::Fue || style == NotationStyle::Traverso;
}

// How many duration bars and how many dots follow one simple-notation note; zero for both means
// nothing is drawn after it.
struct BarsAndDots
{
    int bars = 0;
    int dots = 0;
};

// Type 1 takes 3, 5 or 6 bars for 0, 1 or 2 dots, with no dots drawn; type 2 takes 1 or 2 bars,
// and a second dot becomes one drawn dot; types 4 and up keep their dots as dots with no bars. For
// example, type 2 with two dots gives 2 bars and 1 dot, and type 8 with one dot gives 0 bars and 1
// dot. Any other case, such as type 0 or type 1 with three dots, gives nothing.
BarsAndDots barsAndDotsOf(const Note *note)
{
    if (note->noteType == 1 && note->dots <= 2) {
        static const int wholeBars[] = {3, 5, 6};
        return {wholeBars[note->dots], 0};
    }
    if (note->noteType == 2 && note->dots <= 2) {
        static const BarsAndDots halves[] = {{1, 0}, {2, 0}, {2, 1}};
        return halves[note->dots];
    }
    if (note->noteType >= 4)
        return {0, note->dots};
    return {};
}

} // namespace

// Draws one simple-notation note and then records on the note which measure items belong to it.
// Rests go to addSimpleRest. Grace notes, type-1 tremolos, which also draw their type-2 partner,
// and plain chords each add their glyphs first. An arpeggio item comes next, then the duration
// bars. The returned list is whatever the last addChordGlyphs call gave, and it stays empty for
// rests and grace notes.
QStringList Score::addNoteSimple(Measure *measure, int part, int voice, int noteIndex, int onset,
                                 const QStringList &previous)
{
    Note *note = voiceOf(measure, part, voice)->notes.at(noteIndex);
    QStringList result;
    note->glyphName.clear();

    if (note->rest) {
        // The item count taken before drawing lets markItemsFrom cover exactly the items that
        // addSimpleRest adds, however many rests and dots that is.
        const int firstNew = measure->getItemCount(part, voice);
        addSimpleRest(measure, part, voice, note, onset);
        markItemsFrom(note, measure, part, voice, firstNew);
        appendOctaveAndTie(note);
        return result;
    }

    // Cleared only for a tremolo's second note (type 2), so that no bars are drawn for it here.
    bool drawBars = true;
    if (note->grace) {
        addGraceNoteGlyph(measure, part, voice, note, onset);
        markMainItem(note, measure, part, voice);
        note->glyphName = note->noteName;
        // A short spacer after the last grace note of a run keeps it off
        // the main note.
        const Note *next = noteAfterChord(measure, part, voice, noteIndex);
        if (next && !next->grace)
            addSpacerItem(0.07, measure, part, voice, noteIndex);
    } else if (note->tremoloType == 1) {
        result = addChordGlyphs(measure, part, voice, noteIndex, onset, previous);
        markMainItem(note, measure, part, voice);
        Note *next = noteAfterChord(measure, part, voice, noteIndex);
        if (next && next->tremoloType == 2) {
            const int nextIndex = int(voiceOf(measure, part, voice)->notes.indexOf(next));
            // The partner's chord replaces the result, so the caller receives the list from the
            // second note's glyphs.
            result = addChordGlyphs(measure, part, voice, nextIndex, onset, previous);
            const int last = measure->getItemCount(part, voice) - 1;
            // All four indices of the partner point at its own glyph, the last item added, since
            // it has no items apart from that glyph.
            next->alignItemBegin = next->firstAlignItem = next->noteAlignItem = next->alignItemEnd =
                last;
            markLastItem(note, measure, part, voice);
            note->glyphName = note->noteName + QStringLiteral(":Tremolo");
        } else {
            // No type-2 partner follows, so only the debug message is written and the note keeps
            // its own chord glyphs.
            qDebug().noquote() << tremoloUnstopped;
        }
    } else if (note->tremoloType == 2) {
        drawBars = false;
        // Without an arpeggio, a second tremolo note only takes its name and octave/tie suffix
        // here. With one, it falls through so that its arpeggio item is still added.
        if (!note->arpeggiate) {
            note->glyphName = note->noteName;
            appendOctaveAndTie(note);
            return result;
        }
    } else {
        result = addChordGlyphs(measure, part, voice, noteIndex, onset, previous);
        markMainItem(note, measure, part, voice);
    }

    if (note->arpeggiate) {
        addArpeggioItem(measure, part, voice, note, onset);
        markLastItem(note, measure, part, voice);
    } else if (note->tremoloType == 2) {
        note->glyphName = note->noteName;
    } else if (note->tremoloType == 3) {
        note->glyphName = note->noteName + QStringLiteral(":Tremolo");
    }

    // Notes whose name starts with "Repeat" get no bars. markLastItem then extends the note over
    // the bars and dots just added.
    if (drawBars && !note->noteName.startsWith(QLatin1String("Repeat"))) {
        addBarsSimple(note, measure, part, voice, onset);
        markLastItem(note, measure, part, voice);
    }
    appendOctaveAndTie(note);
    return result;
}

// Draws one Kinko note, and it adds no duration bars. A tremolo's second note returns the incoming
// list untouched, because its first note draws it as a grace-size glyph right after its own glyph.
// Every rest becomes a single QuarterRest item, whatever its type.
QStringList Score::addNote(Measure *measure, int part, int voice, Note *note, int onset,
                           const QStringList &previous)
{
    note->glyphName.clear();
    // Returning `previous` rather than an empty list passes the last chord state through a note
    // that draws nothing.
    if (note->tremoloType == 2)
        return previous;
    note->glyphKind = 0;
    const int noteIndex = int(voiceOf(measure, part, voice)->notes.indexOf(note));
    QStringList result;

    if (!note->rest) {
        if (dSw)
            qDebug().noquote() << "addNote noteName = " + note->noteName;
        if (note->grace) {
            addGraceNoteGlyph(measure, part, voice, note, onset);
            markMainItem(note, measure, part, voice);
            note->glyphName = note->noteName;
        } else {
            result = addChordGlyphs(measure, part, voice, noteIndex, onset, previous);
            markMainItem(note, measure, part, voice);
        }
        if (note->tremoloType == 1) {
            Note *next = noteAfterChord(measure, part, voice, noteIndex);
            if (next && next->tremoloType == 2) {
                // The second note of the tremolo follows small, right after.
                addGraceNoteGlyph(measure, part, voice, next, onset);
                const int last = measure->getItemCount(part, voice) - 1;
                next->alignItemBegin = next->firstAlignItem = next->noteAlignItem =
                    next->alignItemEnd = last;
                // With note names X and Y the pair is named "X:Y:Tremolo".
                note->glyphName =
                    note->noteName + QLatin1Char(':') + next->noteName + QStringLiteral(":Tremolo");
            } else {
                qDebug().noquote() << tremoloUnstopped;
            }
        } else if (note->tremoloType == 3) {
            note->glyphName = note->noteName + QStringLiteral(":Tremolo");
        }
    } else {
        QString id = QStringLiteral("QuarterRest");
        QGraphicsItem *item = measure->addNoteItem3(
            part, voice, id, note->noteType, false, AlignTime, false, 0,
            noteLine(measure, part, voice), onset, getNoteWidth(part, note->noteType), 1.0);
        tagNoteGlyph(this, item, measure, part, voice, noteIndex);
        markMainItem(note, measure, part, voice);
    }

    appendOctaveAndTie(note);
    return result;
}

// Adds the duration bars and dots of a non-chord note and writes their counts into glyphKind and
// the glyph name. A type-1 tremolo spreads its bars over twice its duration. For a type-1 note
// with no dots and a duration of 960, three bars fall at onset + 240, 480 and 720, and the name
// gains ":NBar3".
void Score::addBarsSimple(Note *note, Measure *measure, int part, int voice, int onset)
{
    // Notes flagged as chord members get no bars or dots, so glyphKind is set to 0 for them.
    if (note->chord) {
        note->glyphKind = 0;
        return;
    }
    const int notation = parts.at(part)->notationStyle;
    // ShamisenBunka places the marks on the line of the note's string; every other style uses the
    // voice's note line.
    const double cross = notation == NotationStyle::ShamisenBunka
                             ? stringLine(measure, part, stringNumber(note->noteName))
                             : noteLine(measure, part, voice);
    const double across = squeezeRatio(measure, part, voice, 1);
    const double along = getNoteWidth(part, note->noteType);
    const int step = note->tremoloType == 1 ? 2 * note->duration : note->duration;
    const BarsAndDots drawn = barsAndDotsOf(note);

    // The bars stand at equal subdivisions of the note's length.
    for (int i = 1; i <= drawn.bars; ++i) {
        QString id = verticalForm(this, QStringLiteral("QuarterBar"));
        measure->addNoteItem3(part, voice, id, 4, false, AlignTime, false, 0, cross,
                              int(onset + qint64(i) * step / (drawn.bars + 1)), along, across);
    }
    for (int i = 0; i < drawn.dots; ++i) {
        QString id = QStringLiteral("Dot");
        // Dots have no time of their own (-1) and are aligned after the previous item with type
        // 32; the low styles shift them by 5.
        measure->addNoteItem3(part, voice, id, 32, true, AlignFollowing, false,
                              dotsSitLow(notation) ? 5 : 0, cross, -1, along, across);
    }

    note->glyphKind = drawn.bars + drawn.dots;
    if (drawn.bars > 0)
        note->glyphName += QStringLiteral(":NBar") + QString::number(drawn.bars);
    if (drawn.dots > 0)
        note->glyphName += QStringLiteral(":Dot") + QString::number(drawn.dots);
}

// Draws the rest glyphs of a simple-notation rest. A measure that is part of a multiple rest draws
// nothing and sets glyphKind to -1. Type 0 is spread over the measure's beats, types 1 and 2 over
// several quarter rests, and other types draw one rest with their dots. The glyph name is then set
// from how many rests were drawn.
void Score::addSimpleRest(Measure *measure, int part, int voice, Note *note, int onset)
{
    if (measure->multipleRest > 1) {
        note->glyphKind = -1;
        return;
    }
    const int notation = parts.at(part)->notationStyle;
    const int noteIndex = int(voiceOf(measure, part, voice)->notes.indexOf(note));
    const double cross = notation == NotationStyle::ShamisenBunka ? stringLine(measure, part, 1)
                                                                  : noteLine(measure, part, voice);
    const double across = squeezeRatio(measure, part, voice, 1);
    const int d = note->duration;
    const int beats = measure->beats;
    int restCount = 0; // rest glyphs drawn, dots not counted

    // Each rest is an AlignTime item at its own time. Only the first one is tagged as the note's
    // glyph.
    auto addRest = [&](const QString &glyphId, int type, int time, int widthType) {
        QString id = glyphId;
        QGraphicsItem *item =
            measure->addNoteItem3(part, voice, id, type, false, AlignTime, false, 0, cross, time,
                                  getNoteWidth(part, widthType), across);
        if (restCount++ == 0)
            tagNoteGlyph(this, item, measure, part, voice, noteIndex);
    };
    // n quarter rests at equal subdivisions of the rest's length.
    auto spread = [&](int n, int widthType) {
        // Offsets are i*d/n: n = 4 and d = 1920 give onset + 0, 480, 960 and 1440. The qint64
        // product keeps i*d from overflowing int.
        for (int i = 0; i < n; ++i)
            addRest(QStringLiteral("QuarterRest"), 4, int(onset + qint64(i) * d / n), widthType);
    };
    // A rest's dots follow it; those of an eighth-beat measure rest count
    // as eighths.
    auto addDot = [&](bool eighthBeat) {
        const bool low = dotsSitLow(notation);
        // Dot type is 8 when an eighth-beat measure rest is completed, 4 in TozanTrad, and 32
        // otherwise.
        int type = 32;
        if (eighthBeat)
            type = 8;
        else if (notation == NotationStyle::TozanTrad)
            type = 4;
        QString id = QStringLiteral("Dot");
        measure->addNoteItem3(part, voice, id, type, true, AlignFollowing, false, low ? 5 : 0,
                              cross, -1, getNoteWidth(part, eighthBeat ? 8 : note->noteType),
                              across);
    };

    // Whether a spread's name waits for the voice's whole-measure flag.
    bool nameNeedsFlag = false;
    const int type = note->noteType;
    // Type 0 with beat type 4 draws one quarter rest per beat; with beat type 2 it draws two per
    // beat.
    if (type == 0 && measure->beatType == 4) {
        spread(beats, 4);
    } else if (type == 0 && measure->beatType == 2) {
        spread(2 * beats, 4);
    } else if (type == 0 && measure->beatType == 8) {
        nameNeedsFlag = true;
        // Eighth-beat measures: a beat count divisible by 3 draws beats/3 rests, each followed by
        // a dot. For example, 6 beats draw rests at onset and onset + d/2. Other counts draw
        // beats/2 rests, with one dot when the count is odd, so 5 beats draw rests at onset and
        // onset + 2d/5 and then a dot.
        if (beats % 3 == 0 && beats > 0) {
            for (int j = 0; j < beats / 3; ++j) {
                addRest(QStringLiteral("QuarterRest"), 8, int(onset + qint64(j) * 3 * d / beats),
                        8);
                addDot(true);
            }
        } else if (beats == 1) {
            // One eighth beat: one eighth rest, no half-beat dot on its own.
            addRest(QStringLiteral("QuarterRest"), 8, onset, 8);
        } else if (beats > 0) {
            for (int j = 0; j < beats / 2; ++j)
                addRest(QStringLiteral("QuarterRest"), 8, int(onset + qint64(j) * 2 * d / beats),
                        8);
            if (beats % 2 == 1)
                addDot(true);
        }
        note->glyphKind = -1;
    } else if (type == 0) {
        // Any other beat type draws one whole rest, in vertical form where that applies.
        addRest(verticalForm(this, QStringLiteral("WholeRest")), 0, onset, 0);
        note->glyphKind = 0;
    } else if (type == 1) {
        // One quarter-width rest per `divisions` of duration, at least one. A duration of 4 ×
        // divisions draws four. When divisions is not positive, one rest is drawn.
        spread(measure->divisions > 0 ? std::max(1, d / measure->divisions) : 1, 1);
    } else if (type == 2) {
        nameNeedsFlag = true;
        // Three quarter rests for a dotted type 2, two otherwise.
        spread(note->dots > 0 ? 3 : 2, 4);
    } else {
        addRest(QStringLiteral("QuarterRest"), type, onset, type);
        for (int i = 0; i < note->dots; ++i)
            addDot(false);
        note->glyphKind = note->dots;
    }

    // A voice flagged as whole-measure gets no name when the part's wholeRestOutput is off.
    const bool wholeMeasureVoice = measure->parts.at(part)->voiceFlags.value(voice, false);
    const bool wholeRestOutput = parts.at(part)->wholeRestOutput;
    if (wholeMeasureVoice && !wholeRestOutput)
        return;
    // One rest is named "QuarterRestKinko" and n rests add ":Rest" with n - 1, so four spread
    // rests give ":Rest3". The eighth-beat and type-2 spreads are named this way only in a flagged
    // voice.
    if (restCount == 1)
        note->glyphName = QStringLiteral("QuarterRestKinko");
    else if (restCount >= 2 && (!nameNeedsFlag || wholeMeasureVoice))
        note->glyphName = QStringLiteral("QuarterRestKinko:Rest") + QString::number(restCount - 1);
}
