// The tuplet drawer of one voice of a part in one measure: tuplet brackets
// and tuplet numbers. The item generation makes one per voice and measure
// and drops it when the voice is drawn, so nothing open carries over.
//
// Holds the Score it draws into without owning it; the scene owns every
// item made. Points are millimetres; `part` and `voice` are indices
// (0-based). Up to five tuplet numbers (0..4) can be open at once.
#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>

#include <array>

class GlyphItem;
class Measure;
class QGraphicsItem;
class Score;

class Tuplet : public QObject
{
    Q_OBJECT

public:
    static constexpr int slotCount = 5;

    struct Slot
    {
        bool bracket = false;
        int count = 0; // actual notes shown in the bracket
        QPointF start;
        QPointF stop;
        int firstNote = 0; // index in the voice's note list
        int lastNote = 0;
        bool open = false; // started in this measure and not yet drawn
        QList<QRectF> ink; // of the notes, scene units; traditional notations
    };

    Tuplet(Score *score, int part, int voice, QObject *parent = nullptr);

    // Traditional notations: the bracket of number i from `start` to the
    // stop point, with `count` as its number. A stop whose start this
    // builder never saw (the tuplet began in another measure) draws
    // nothing, as does a number outside 0..4.
    void tupletStart(int i, int count, bool bracket, QPointF start);
    // `ink`: the boxes (scene units) of what the tuplet's notes draw
    // beside it, which the number (and bracket) of a tuplet that nests no
    // other stands clear of.
    void tupletStop(int i, QPointF stop, const QList<QRectF> &ink = {});
    // Staff notation: the number (and bracket) of tuplet i over the notes
    // firstNote..lastNote of the voice in measure m; nothing without a
    // matching setTupletShow in this builder.
    void setTupletShow(int i, int firstNote);
    void drawTupletNumber(int i, Measure *m, int part, int voice, int lastNote);

    // The two bracket forms between the stored start and stop of number i:
    // stretched common glyphs (stop point in mm), or lines with the number
    // in a gap, `highest` being the highest number in use.
    void tupletBracket(int i, double stopX, double stopY);
    void tupletBracket2(int i, int highest);
    // The number (with its line bracket when the first note asks for one)
    // over the notes of tuplet i, horizontal and vertical writing.
    void tupletNumber(int i, Measure *m, int part, int voice);
    void tupletNumberV(int i, Measure *m, int part, int voice);

    // Where across the line (scene units) a traditional tuplet's bracket
    // from `start` to `stop` stands, `depth` steps out, before it moves
    // clear of its notes: its line, or the edge of its glyph halves that
    // the number stands over.
    static double bracketAcross(const Score *score, int part, QPointF start, QPointF stop,
                                int depth);
    // The number `count` of a traditional tuplet from `start` to `stop`
    // (mm, as tupletStart and tupletStop take them), `depth` steps out
    // from the tuplets it nests, where either bracket form sets it before
    // it moves clear of its notes (scene units). The caller owns it.
    static GlyphItem *numberOnBracket(const Score *score, int part, int count, QPointF start,
                                      QPointF stop, int depth);
    // How far a traditional tuplet's `number` moves across the line (scene
    // units, signed), away from its notes, to stand `air` clear of each box
    // of `ink` beside it; `notes` tells which side is away from them. The
    // drawing asks it of the boxes drawn, the room over a row of those the
    // notes and their marks will take.
    static double shiftClearOfInk(const GlyphItem *number, const QList<QRectF> &ink,
                                  const QRectF &notes, bool horizontal, double air);
    // Note sizes between a traditional tuplet's number and its notes' ink.
    static constexpr double numberAir = 0.1;

    // Once no tuplet is open, the next one starts a nesting of its own.
    void closeNesting();

    // The scene boxes of the numbers and bracket pieces drawn since the
    // last call, the ink of a number's figure rather than its glyph's box:
    // the texts drawn later keep clear of them. The list starts again.
    QList<QRectF> takeDrawnInk();

    Score *score = nullptr;
    int part = 0;
    int voice = 0;
    std::array<Slot, slotCount> entries{};
    int highest = 0; // highest tuplet number in use, 0 when none

private:
    // Files the boxes of a drawn number or bracket piece, or of each piece
    // of a drawn group.
    void keepInk(const QGraphicsItem *item);

    QList<QRectF> drawnInk;
};
