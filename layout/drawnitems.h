// The items of a drawn picture that the checks after drawing read (the
// note ink under syllables, the repeat signs texts keep clear of, the ink
// under measure numbers, the hairpins, the time ticks and what they stop
// at), found in one walk over the scene and filed by kind, each item's
// tags read once. Those checks move texts and shorten lines but add and
// remove no item until the time ticks are cut, so one gathering, made
// once the picture stands, serves them all; boxes are not kept, as texts
// move. Holds the scene's items, not owned: valid while the scene holds
// the same items.
#pragma once

#include <QList>
#include <optional>

class Direction;
class QGraphicsItem;
class QGraphicsItemGroup;
class QGraphicsLineItem;
class QGraphicsScene;
class Score;

class DrawnItems
{
public:
    explicit DrawnItems(const QGraphicsScene &scene);

    // The gathering the score's regeneration made for its picture, or,
    // outside it, one made now into `own`.
    static const DrawnItems &of(const Score &score, std::optional<DrawnItems> &own);

    // The directions of the score's shown measures whose items stand
    // visible in its scene, in the order of the measures, parts and voices.
    static QList<const Direction *> shownDirections(const Score &score);

    struct NoteInk
    {
        const QGraphicsItem *item;
        int part;
        int measure;
    };
    // Visible note glyphs, and the stems, flags, beams, ledger lines and
    // accidentals of staff notes, with the part and measure they are
    // tagged with.
    QList<NoteInk> noteInk;
    // The lines and dots of repeat signs, shown or not.
    QList<const QGraphicsItem *> repeatSigns;
    // The segments of hairpins.
    QList<QGraphicsItemGroup *> hairpins;
    // Time tick lines, in the order they were drawn.
    QList<QGraphicsLineItem *> timeTicks;
    // Visible glyphs and texts of the model's notes and measures and the
    // numbers of tuplets, no line among them: what a time tick stops at.
    QList<const QGraphicsItem *> tickInk;
};
