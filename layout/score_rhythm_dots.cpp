// Score's rhythm dots of traditional Kinko notation: white and black dots
// beside the note names for the beats and eighths a note lasts, and the
// linking marks where the dots have fallen behind the notes' time.
#include "glyphs/staff_glyph_support.h"
#include "layout/layouter.h"
#include "layout/rhythmdotwalk.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "view/scene.h"

#include "model/glyphitem.h"

#include <QTransform>

// Counts no beats for a measure that stands for a rest of two or more measures, and returns 1
// whether or not it draws. Otherwise the walk goes over the voice's notes against the measure's
// divisions. It hands each run of dots to genDotItems1 and each linking mark to genDotItems2, in
// the order the walk reports them.
int Score::genDotItems(Measure *measure, int part, int voice)
{
    // A rest of many measures counts no beats.
    if (measure->multiRestCount >= 2)
        return 1;
    // The part's reference line is read once, and both callbacks add it to their across position.
    const double r = measure->getPartRefLine(part);
    RhythmDotWalk::walk(
        measure->parts.at(part)->voices.at(voice)->notes, measure->divisions,
        [&](const RhythmDotWalk::Run &run) {
            genDotItems1(measure, part, voice, run.note, r, run.side, run.white, run.black);
        },
        [&](const RhythmDotWalk::Link &link) {
            genDotItems2(measure, part, voice, link.from, link.to, r, link.circle);
        });
    return 1;
}

void Score::genDotItems1(Measure *measure, int part, int voice, Note *note, double r, bool side,
                         int white, int black)
{
    const Part *settings = parts.at(part);
    const double size = settings->noteFontSize;
    const bool horizontal = page->horizontal;
    const QSizeF name = measure->getItemSize(part, voice, note->noteAlignItem);
    const QPointF first = measure->getItemFinalPosFrame(part, voice, note->firstAlignItem);
    // The lane side is inverted on a horizontal page. The same run side lands on the opposite
    // chord edge from a vertical page.
    const double edge = measure->layouter->chordEdgePos(part, voice, horizontal ? !side : side);
    // A note with tremolo type 1 takes its width from its tremolo marks level, and any other note
    // from its note type. The width sets the spacing of the dots.
    const double width = note->tremoloType == 1 ? getNoteWidthByLevel(part, note->tremoloMarks)
                                                : getNoteWidth(part, note->noteType);
    // White dots come first, then black dots. For example, white 2 and black 1 draws DotWhite,
    // DotWhite, DotBlack at j = 0, 1, 2.
    for (int j = 0; j < white + black; ++j) {
        const QString glyph = j < white ? QStringLiteral("DotWhite") : QStringLiteral("DotBlack");
        // Each dot sits j steps further along. The spacing grows with both the note width and the
        // font size, so dot j = 2 lies twice as far out as dot j = 1.
        const double step = j * RhythmDotWalk::step * width * size;
        const double lead = RhythmDotWalk::firstBeforeMiddle * size;
        QPointF at;
        // The first dot starts at the middle of the note name less the lead. Across, side true
        // moves the dot 0.3 size towards the edge and side false 0.1 size away from it; on a
        // vertical page these two offsets swap.
        if (horizontal)
            at = QPointF(name.width() / 2 + first.x() - lead + step,
                         edge + r + size * (side ? -0.3 : 0.1));
        else
            at = QPointF(edge + r + size * (side ? 0.1 : -0.3),
                         name.height() / 2 + first.y() - lead + step);
        addRhythmDotGlyph(measure, part, voice, note, glyph, at);
    }
}

void Score::genDotItems2(Measure *measure, int part, int voice, Note *a, Note *b, double r,
                         bool circle)
{
    const double size = parts.at(part)->noteFontSize;
    const bool horizontal = page->horizontal;
    const QSizeF box = measure->getItemSize(part, voice, a->firstAlignItem);
    const QPointF fa = measure->getItemFinalPosFrame(part, voice, a->firstAlignItem);
    const QPointF fb = measure->getItemFinalPosFrame(part, voice, b->firstAlignItem);
    const double edge = measure->layouter->chordEdgePos(part, voice, horizontal ? !circle : circle);
    const QString glyph = circle ? QStringLiteral("DotCircle") : QStringLiteral("DotTri");
    QPointF at;
    if (horizontal) {
        // The mark is centred between a point 0.7 into the first note's box and the second note's
        // position less 0.1 size. For example, m = 10, fb = 20 and size 4 give (20 - 10 - 0.4) / 2
        // + 10 = 14.8.
        const double m = 0.7 * box.width() + fa.x();
        at = QPointF(((fb.x() - m) - 0.1 * size) / 2 + m, edge + r + size * (circle ? -0.3 : 0.1));
    } else {
        const double m = 0.7 * box.height() + fa.y();
        at = QPointF(edge + r + size * (circle ? 0.1 : -0.3), ((fb.y() - m) - 0.1 * size) / 2 + m);
    }
    // The link is tagged with the earlier note, a, not with b.
    addRhythmDotGlyph(measure, part, voice, a, glyph, at);
}

void Score::addRhythmDotGlyph(Measure *measure, int part, int voice, const Note *note,
                              const QString &glyphId, const QPointF &at)
{
    const Part *settings = parts.at(part);
    GlyphItem *item = GlyphItems::create(settings->noteFontRenderer, glyphId);
    // The glyph is scaled by the font size times the page's glyph scale. Its position is in page
    // units and is multiplied by scaleFactor to give scene coordinates.
    const double g = settings->noteFontSize * page->glyphScale;
    item->setTransform(QTransform::fromScale(g, g));
    item->setPos(at * page->scaleFactor);
    scene->addItem(item);
    // Ink of the note it counts, which texts drawn later keep clear of.
    StaffGlyphs::tagPart(this, item, measure, part, voice, note);
    QList<QList<QRectF>> &boxes = measure->looseInkBoxes;
    // looseInkBoxes is grown so that it has one list per part up to this one before the dot's
    // scene box is appended.
    if (boxes.size() <= part)
        boxes.resize(part + 1);
    boxes[part].append(item->sceneBoundingRect());
}
