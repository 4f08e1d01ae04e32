// A check of the generated pages as a reader sees them: it collects, from
// the score's scene, the boxes of the note glyphs (with the stems, flags,
// beams, ledger lines and accidentals of staff notes), lyrics, credits, part
// names, direction items, octave marks and frame lines, and reports what a
// reader would stumble over:
//   (a) an item outside every sheet, or reaching past its sheet's edge;
//   (b) a lyric or other text over a note glyph or a part of one, over
//       another text, or over a frame line (stage, bar or header lines);
//   (c) a lyric nearer to a note glyph of another row (another stage or
//       part) than to a glyph of its own note;
//   (d) a note of the model that should be drawn but has no visible glyph
//       on a sheet;
//   (e) a note glyph over a glyph of a neighbouring note of its voice (a
//       later or earlier note, not one of its chord);
//   (f) a note glyph or a part of a staff note (stem, beam, ledger line,
//       accidental) over a line along a stage (its frame or the stage
//       lines between rows), where notes of one row run into the next;
//   (g) a text whose characters include one that no font draws (it would
//       show as a missing-glyph box);
//   (h) a text crossed by a line drawn along the notes: a dynamic or other
//       direction by a hairpin, any text by a lyric hyphen or a time tick
//       (the beat and half-beat lines of a koto or sangen row), a measure
//       number by a line of an ending's bracket or by a slur's arc, an
//       ending's number by a slur's arc, and
//       tempo or other words, a metronome or a rehearsal mark by a slur's
//       arc;
//   (i) a hairpin, a hyphen or a time tick over a note glyph or a part of
//       one;
//   (j) a lyric with a note glyph of another staff of its part, in its
//       measure, between it and its own note across the reading direction:
//       a verse stands with its own staff, under it or over it (not in
//       the Bunka shamisen style, whose notes stand on their strings
//       whatever their staff);
//   (k) a syllable off its verse's line: within a stage, the syllables of
//       one verse of one staff and side stand on one line, except in a
//       measure where two voices sing that verse (there each voice keeps a
//       line of its own), and a syllable drawn smaller or stacked in a
//       narrowed measure or placed by hand;
//   (l) a measure number drawn at another size than the score's other
//       measure numbers (those at the size most of them have): the numbers
//       of a score read as one series, and one that has no room where it
//       goes moves rather than shrinks;
//   (m) a measure number of horizontal writing outside its sheet's stage
//       frame, or on its lines: it stands in its line, at its bar line;
//   (n) tempo or other words, a metronome or a rehearsal mark that the
//       user did not move, beginning along the reading direction past its
//       own measure's end bar line: over a later measure, it would say
//       that what it tells begins there. Marks of one measure set end to
//       end ("C Moderato ♩ = 96") read as one mark, which begins where
//       its first one does: a long one may run on over the next measures.
// For (b), a note's ink is that of every part of the page, not only the
// text's own: its glyphs, the marks drawn with it and the lines along it.
// Every word placed at the notes (a direction, a lyric, a measure number,
// an ending's or a tuplet's number) keeps clear of the signs drawn without
// a note of their own (rests, duration lines, clefs, key and time
// signatures, the "8" of an octave line), told by the ink of their glyph,
// and is crossed by no rhythm line, tuplet bracket or octave line; ink
// thinner than the allowance (a duration dash, an arpeggio's wavy line, a
// stem) is such a line, struck through the text's box shrunk by the
// allowance; a word other than a lyric keeps clear of the marks at the notes
// (accents, staccato dots) too, and none but an ending's number of an
// ending's bracket. An octave mark is a mark of its note, not a word: it
// is checked against the notes and the texts only.
// A measure number (told by its tag) counts as a text for (a), (b) and
// (h), bar lines included and with no allowance: it stands clear of every
// frame, stage and bar line, of the notes and of the other texts, of an
// ending's bracket and hooks as of its number, inside the printer's margin. The number of an ending ("1.", "2.", told by its
// tag, by the box of its letters without the text item's margin) counts
// as a text for (a) and (b) against the notes and the other texts, and
// against the lines along its stage (its frame, the stage lines between
// rows), which it never crosses into the line before; it stands inside
// its bracket, which may touch the frame lines. A rehearsal
// mark counts by its letters and frame (told by their tag), wherever they
// stand, not by the drag handle that carries them.
//
// Units: the findings' rectangles are scene units (mm x Page::scaleFactor).
// Tolerances, in millimetres:
//   - sheet edges: every printed item, the measure numbers, footer and page
//     number among them, keeps the printer's margin of 5 mm from every
//     edge, less 0.5 mm (antialiasing, pen);
//   - overlaps: two boxes collide only when they overlap by more than
//     0.4 mm in both directions: text boxes hold the font's full ascent and
//     descent, glyph boxes the glyph's advance, so edges that merely touch
//     are not ink over ink; a beam counts by its outline, not its box,
//     which a slanting beam fills only along its band;
//   - nearness: a lyric counts as nearer another row only by more than
//     0.5 mm;
//   - air: a measure or an ending number is judged by the ink of its
//     figures too (an italic figure leans out of its text box), which keeps
//     0.25 mm from the lines it may not cross, from the ink of the notes,
//     signs and marks, from rehearsal marks and from the other numbers:
//     less reads as touching at print size;
//   - a mark's measure: a mark begins past its measure's end only by more
//     than 0.5 mm (the bar line's pen and air), and marks of a measure
//     read as one when less than 3 mm stand between them.
// Two direction texts (words, metronome marks) overlap for (b) when they
// stand less than 0.5 mm apart along the line: texts end to end read as
// one.
// Allowed by design, never reported: words, dynamics or a rehearsal mark
// across a plain bar line: such texts may run over the bar lines of the
// measures they govern, as they do in engraved music. A repeat sign (its
// bar lines and dots), the lines along a stage (its frame) and, for a
// metronome mark, every bar line are out of bounds for them. No
// overlap of syllables is allowed, not even in a measure narrowed below
// what they need: there they are drawn smaller or stacked instead.
//
// The check reads the scene and the model; it changes neither.
#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QGraphicsItem;
class Score;

namespace TestSupport {

struct PageFinding
{
    enum Kind
    {
        OutsideSheet,        // (a)
        TextOverNote,        // (b)
        TextOverText,        // (b)
        TextOverFrame,       // (b)
        LyricNearerOtherRow, // (c)
        NoteMissing,         // (d)
        NoteOverNote,        // (e)
        NoteOverFrame,       // (f)
        MissingGlyph,        // (g)
        TextOverLine,        // (h)
        LineOverNote,        // (i)
        VerseAcrossStaff,    // (j)
        VerseOffItsLine,     // (k)
        NumberOfOtherSize,   // (l)
        NumberOutsideFrame,  // (m)
        MarkPastItsMeasure,  // (n)
    };
    // What an item shows; the subject of a finding is the text (or the
    // item outside the sheet), the object what it collides with.
    enum Category
    {
        NoteGlyph,
        Lyric,
        Credit,
        PartName,
        Direction,
        OctaveMark,
        FrameLine,
        NotePart,  // a staff note's stem, flag, beam, ledger line or accidental; a rhythm dot;
                   // an arpeggio's wavy line
        SheetText, // the footer or the page number
        Hairpin,
        Hyphen,
        TimeTick,
        MeasureNumber, // the number at the start of a line
        NoteMark,      // an accent or other glyph marked at a note
        EndingNumber,  // "1.", "2." over an ending's bracket
        EndingBracket, // a line of an ending's bracket, its hooks included
        TupletNumber,  // the number of a tuplet
        Sign,          // a rest, a duration line's glyph, a clef, a key or time
                       // signature's glyph, the "8" of an octave line
        NoteLine,      // a line drawn with the notes: a rhythm line under
                       // traditional notes, a tuplet's or an octave line
        Slur,          // a slur's arc, by its outline
        None,
    };

    Kind kind = OutsideSheet;
    Category subject = None;
    Category object = None;
    int page = -1;     // sheet index, -1 when on no sheet
    QString subjectId; // e.g. "lyric m3 p0 v0 n1 #0 'sa'"
    QString objectId;
    QRectF subjectRect; // scene units
    QRectF objectRect;

    QString toString() const;
};

struct PageReport
{
    QList<PageFinding> findings; // empty: a clean picture
    int notesExpected = 0;       // notes of the model that should show
    int notesDrawn = 0;          // of those, the ones with a glyph on a sheet
    int measureNumbers = 0;      // measure numbers on the sheets
};

// The findings over every page of the score's scene as it stands (generate
// it first).
PageReport checkPages(const Score &score);

// A rehearsal mark as printed, scene units: its letters and the frame
// around them, or the letters' outline where they stand without one.
// `group` holds the letters and the frame.
QRectF rehearsalMarkInk(const QGraphicsItem *group);

// Only the findings of kind (g), for a quick look over many scores.
QList<PageFinding> missingGlyphs(const Score &score);

// Readable lines, one per finding, for a failing test's message; at most
// `limit` of them, followed by a count of the rest.
QString describeFindings(const QList<PageFinding> &findings, int limit = 20);

QString kindName(PageFinding::Kind kind);
QString categoryName(PageFinding::Category category);

} // namespace TestSupport
