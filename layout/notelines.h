// The lines the traditional notations draw with their notes: the duration
// lines beside the names (over them in Seiha koto), the strokes of Kinko
// and Bunka notes, and the three strings of a Bunka shamisen row. Which
// lines a notation draws, and, before they are drawn, how far across the
// reading direction they reach, so that the texts over the notes take
// their room beyond them. Positions are millimetres; nothing is owned.
#pragma once

#include <QList>
#include <QRectF>

#include <functional>
#include <limits>

class Measure;
class QGraphicsLineItem;
class Note;
class Score;
class Voice;

namespace NoteLines {

// Notations that draw from the beam record joined across rests.
bool readsJoinedBeams(int notationStyle);
// Notations that mark note values with strokes beside the names.
bool drawsStrokes(int notationStyle);
// Notations without any duration line or stroke.
bool drawsNoBeams(int notationStyle);
// The strokes a note value takes: one for an eighth, one more per halving.
int strokesOfNote(const Note *note, int notationStyle);

// How far, in mm from the note line of `part`, the lines drawn with the
// measure's notes reach to one side of it (above: up in horizontal
// writing, right in vertical writing), pen included, as the drawing will
// set them from the measure's lanes; 0 for none (staff notation, whose
// beams the stems' reach counts, and the notations without lines). With
// `before` (divisions from the measure's start), only the lines of the
// notes that start earlier count, besides the strings.
double reachBeyond(const Score *score, const Measure *measure, int part, bool above,
                   int before = std::numeric_limits<int>::max());

// Whether the lines drawn with a note count: the note, and its voice.
using NotePick = std::function<bool(const Voice *voice, const Note *note)>;

// As above, for the lines of the notes `counts` picks, which each run
// along the measure from their note's glyph: what stands beside a text set
// over some of the notes only. The strings run through the whole measure
// and count always.
double reachBeyond(const Score *score, const Measure *measure, int part, bool above,
                   const NotePick &counts);

// The scene box of a line item that stands in the scene as drawn (no
// parent, no transform): the line with its pen's half breadth all round,
// found without stroking its outline as the item's own box does, which
// over the lines of a long score costs more than their layout.
QRectF lineBox(const QGraphicsLineItem *line);

// Files the scene boxes of lines drawn with the part's notes in `measure`
// (Measure::noteLineBoxes), which the texts drawn later settle clear of
// and the measure numbers keep off.
void keepAsInk(Measure *measure, int part, const QList<QRectF> &boxes);

// As reachBeyond, for the lines that run through the whole measure alone:
// the three strings of a Bunka row; 0 in the other notations.
double stringsBeyond(const Score *score, const Measure *measure, int part, bool above);

} // namespace NoteLines
