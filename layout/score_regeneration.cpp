// Score's regeneration: every derived datum and every graphic item of the
// score rebuilt from the model, in one call, in a fixed order.
#include "layout/alignitem.h"
#include "layout/barlinestops.h"
#include "layout/drawnitems.h"
#include "layout/hairpinends.h"
#include "layout/layouter.h"
#include "layout/tickclearance.h"
#include "model/credit.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/stopped.h"
#include "model/style.h"
#include "model/upbow.h"
#include "model/voice.h"
#include "platform/allocationfailure.h"
#include "platform/hugepageheap.h"
#include "view/scene.h"

#include <QDateTime>
#include <QDebug>
#include <QGraphicsItem>
#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

void resetNote(Note *note)
{
    note->glyphName.clear();
    note->octaveInstItem = nullptr;
    note->prevMark = false;
    note->glyphKind = 0;
    note->pizzCircle = 0;
    note->dottedRest = false;
    note->firstAlignItem = -1;
    note->noteAlignItem = -1;
    note->alignItemBegin = -1;
    note->alignItemEnd = -1;
    note->stemAlignItem = -1;
    note->stemShown = 0;
    for (Notation *notation : std::as_const(note->notations))
        notation->item = nullptr;
    for (Fingering *fingering : std::as_const(note->fingerings))
        fingering->item = nullptr;
    for (Directive *directive : std::as_const(note->directives))
        directive->item = nullptr;
    for (Lyrics *lyric : std::as_const(note->lyrics))
        lyric->item = nullptr;
    if (note->upBow)
        note->upBow->item = nullptr;
    if (note->stopped)
        note->stopped->item = nullptr;
    if (note->harmonic)
        note->harmonic->item = nullptr;
}

template <class Visit> void forEachVoice(const QList<Measure *> &measures, Visit visit)
{
    for (Measure *measure : measures) {
        for (MePart *cell : std::as_const(measure->parts)) {
            for (Voice *voice : cell->voices.madeVoices())
                visit(voice);
        }
    }
}

// Where each measure starts along its line and how long it is: what the
// fit of the syllables along the lines reads of the layout, with the glyphs'
// places in the measures.
std::vector<double> measureSpans(const QList<Measure *> &measures, bool horizontal)
{
    std::vector<double> spans;
    spans.reserve(2 * size_t(measures.size()));
    for (const Measure *measure : measures) {
        spans.push_back(horizontal ? measure->originX : measure->originY);
        spans.push_back(horizontal ? measure->width : measure->height);
    }
    return spans;
}

// Whether a syllable placed by hand stands in a measure narrowed below
// what its syllables need: its fit reads where its line stands across.
bool placedInNarrowedMeasure(const QList<Measure *> &measures)
{
    for (const Measure *measure : measures) {
        if (!measure->belowMinimum)
            continue;
        for (const MePart *cell : measure->parts) {
            for (const Voice *voice : cell->voices) {
                for (const Note *note : voice->notes) {
                    for (const Lyrics *lyric : note->lyrics) {
                        if (lyric->moved)
                            return true;
                    }
                }
            }
        }
    }
    return false;
}

} // namespace

bool Score::generateScore()
{
    qDebug().noquote() << "generateScore: entered----------.";
    const qint64 start = QDateTime::currentMSecsSinceEpoch();

    layOutAndDraw();

    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - start;
    qDebug().noquote() << QStringLiteral("generate score elapsed time (ms) = ") +
                              QString::number(elapsed);
    return true;
}

void Score::layOutAndDraw()
{
    rehearsalLetterBoxes.clear();
    if (numberFiguresFont != style->defaultFont) {
        numberFigures.clear();
        numberFiguresFont = style->defaultFont;
    }
    stackedLyricParts.clear();
    lyricStackRoomParts.clear();
    lyricInkRoom.clear();
    resetComputedFields();
    ghostNotes = false;
    // after this: no model object points into the previous picture, and
    // no grey parenthesis is open

    for (Part *part : std::as_const(parts)) {
        part->loadNoteFont();
        part->resetDrawingHelpers();
    }
    // after this: every part has its note font and glyph maps, and no
    // tie, slur, wedge, bracket, shift, lyric line, long repeat or beam
    // of the previous picture is open

    maxNoteSize = largestNoteSize();
    SetNoteScales();
    setNoteNames();
    setOctaveInstMarks();
    // after this: every note has its scale, pitch index, name and octave mark

    for (Measure *measure : std::as_const(measures)) {
        measure->layouter->layout();
        HugePageHeap::follow();
    }
    // after this: every measure has its lyric lines and voice lanes

    markNoteChains();
    setMultiMeasureRests(style->multiMeasureRests);
    buildDisplayedMeasures();
    // after this: chains are marked and displayedMeasures holds what is
    // shown; a merge lives in computed fields, so the model stays as it is

    assignVerseRows();
    // after this: every verse of every staff and voice has a line of its
    // own in its part's lyric band

    alignAndLayOutLines();
    // after this: every voice holds the aligned items of its glyphs, none
    // of those at a time tick stands on its line, the first page's header
    // is deep enough for its credits, and every measure has its width,
    // origin and line and page flags

    const std::vector<double> fittedSpans = measureSpans(measures, page->horizontal);
    fitLyricsInTheirBands();
    // after this: every syllable has its size and line, each lyric band
    // the room its stacked syllables take, and every stage its page and
    // place across it

    measureLyricInk();
    if (!lyricInkDepths.isEmpty()) {
        // Syllables reached by stems and beams: the lines are laid out
        // again with that room. The measure lengths and beams do not depend
        // on the bands, so the same beams reach as far.
        lyricInkRoom = lyricInkDepths;
        const QSet<int> stacked = stackedLyricParts;
        stackedLyricParts.clear();
        lyricStackRoomParts.clear();
        layOutStagesAndBandsAcrossAgain();
        if (fittedSpans == measureSpans(measures, page->horizontal) &&
            !placedInNarrowedMeasure(measures)) {
            // Nothing the fit along the lines reads has moved: the syllables
            // keep their fit, and the bands whose syllables stack their room.
            stackedLyricParts = stacked;
            if (!stackedLyricParts.isEmpty()) {
                lyricStackRoomParts = stackedLyricParts;
                layOutStagesAcrossAgain();
            }
        } else {
            fitLyricsInTheirBands();
        }
    }
    fitLyricLinesToPage();
    // after this: no stem or beam reaches into a syllable, and no stage is
    // wider across than its page for its lyric lines

    generateGraphicItems();
    reportNoteNotices();
    hideTiedNoteGlyphs();
    releaseUnplacedGlyphItems();
    // after this: the scene holds the whole picture and owns every glyph
    // item; those of voices left undrawn are gone

    {
        // Lent to the checks below, and taken back on every way out.
        const DrawnItems drawn(*scene);
        const QScopedValueRollback<const DrawnItems *> lent(drawnItems, &drawn);
        AllocationFailure::injectAt("clearances");
        // after this: the items the checks below read are gathered by kind

        settleDirectionTexts();
        // after this: default-placed words and dynamics stand clear of their
        // notes, of the ending numbers and of each other

        BarLineStops::underTexts(*this);
        // after this: no bar line but a repeat sign's runs through a tempo
        // mark, words or a rehearsal mark

        HairpinEnds::clearOfDynamics(*this);
        // after this: no hairpin runs through a dynamic at its ends

        TickClearance::clearOfInk(*this);
    }
    // after this: no time tick runs through a glyph or a text; the pieces
    // of cut ticks are new items, which the gathering, gone, did not hold

    scene->updateSceneRect();
    scene->update(QRectF());
}

void Score::fitLyricsInTheirBands()
{
    fitLyricsAlongLines();
    if (!stackedLyricParts.isEmpty()) {
        // A lyric band takes the room of a second line only where its
        // syllables stack, which the fit along the lines tells. The stages
        // keep their measures and their lengths along: only their extents
        // across, and with them the page breaks, follow.
        lyricStackRoomParts = stackedLyricParts;
        layOutStagesAcrossAgain();
    }
}

void Score::alignAndLayOutLines()
{
    prepareAlignment();
    keepGlyphsOffTheirTicks();
    creditHeaderGrowth();
    if (page->horizontal)
        layoutHorizontalScore();
    else
        layoutVerticalScore();
}

int Score::prepareAlignment()
{
    releaseUnplacedGlyphItems();
    missingNoteGlyphs.clear();
    const int partCount = int(parts.size());
    for (Measure *measure : std::as_const(measures)) {
        for (int p = 0; p < partCount && p < measure->parts.size(); ++p) {
            for (Voice *voice : measure->parts.at(p)->voices.madeVoices()) {
                if (!voice->alignItems.isEmpty())
                    voice->clearAlignItems();
            }
        }
        setUpMeasureTics(measure);
    }

    // The chord list flows from measure to measure within one part and
    // voice, never across voices or parts.
    QList<quint32> usedVoices;
    for (int p = 0; p < partCount; ++p)
        usedVoices.append(voicesHoldingNotes(p));
    for (int v = 0; v < MePart::voiceCount; ++v) {
        for (int p = 0; p < partCount; ++p) {
            if (!(usedVoices.at(p) & (1u << v)))
                continue;
            QStringList list;
            for (Measure *measure : std::as_const(measures)) {
                if (p >= measure->parts.size()) {
                    list.clear();
                    continue;
                }
                list = collectVoiceGlyphIds(measure, p, v, list);
            }
        }
    }
    return 1;
}

void Score::resetComputedFields()
{
    watcher = nullptr;
    measureNumberItems.clear();
    barLineItems.clear();
    syllableBoxes.clear();
    lyricFonts.clear();
    lyricBreadths.clear();
    lyricHeights.clear();
    lyricPageScale = 1.0;
    for (Credit *credit : std::as_const(credits))
        credit->item = nullptr;
    for (Measure *measure : std::as_const(measures)) {
        measure->measureItem = nullptr;
        measure->endingItem = nullptr;
        measure->endingNumberBox = QRectF();
        measure->endingLineBox = QRectF();
        measure->headSignBoxes.clear();
        measure->headSignInk.clear();
        measure->timeSignatureBoxes.clear();
        measure->looseInkBoxes.clear();
        measure->noteLineBoxes.clear();
    }
    forEachVoice(measures, [](Voice *voice) {
        for (Note *note : std::as_const(voice->notes))
            resetNote(note);
        for (Direction *direction : std::as_const(voice->directions))
            direction->item = nullptr;
    });
}

void Score::releaseUnplacedGlyphItems()
{
    // Aligned items may share one glyph item; each goes once.
    QSet<QGraphicsItem *> unplaced;
    forEachVoice(measures, [&unplaced](Voice *voice) {
        for (AlignItem *item : std::as_const(voice->alignItems)) {
            if (item->graphicsItem && !item->graphicsItem->scene()) {
                unplaced.insert(item->graphicsItem);
                item->graphicsItem = nullptr;
            }
        }
    });
    qDeleteAll(unplaced);
}
