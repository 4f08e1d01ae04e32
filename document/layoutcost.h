// What a score will cost in memory, in bytes, checked twice while it loads
// against the memory budget (MemoryBudget): its text before the document
// is built (elementLimit, counted by DomFromText's streaming pass), and
// the whole score, laid out and drawn, once its measures are read (of),
// for what it is loaded for and how it is rendered (Run).
//
// The document's elements and texts stay in memory for editing and
// saving, and until the model is read when only pages are drawn; every
// measure and every part of it (a measure cell) holds its voices, aligner,
// bar lines and header; every note, and every mark on it (lyric, notation,
// fingering, directive, direction), makes scene items and aligned items;
// and every measure makes one time tick per sixty-fourth note of its
// length, whatever its notes. A file of a few hundred kilobytes whose
// measures each last 64 whole notes, or of a few hundred thousand one-rest
// measures, would otherwise take gigabytes; counted here, it is refused at
// load with a message that says what it would need.
#pragma once

#include "document/domfromtext.h"
#include "model/layoutrun.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class Measure;

namespace LayoutCost {

constexpr qint64 mebibyte = 1024 * 1024;

// Bytes each thing costs, at a peak of the resident memory (the weights
// fitted by bench/fit-memory.py to the peaks of generated scores: 250 to
// 8,000 measures of 4 parts, 1,000 measures of 1 to 16 parts, in plain
// in realistic music and with a lyric on every note; a piano piece with
// its last measure copied 1,000 and 4,000 times, a string quartet's 16
// measures copied to 2,000 and 8,000; 3,000 and 6,000 measures of 64
// whole notes; 50,000 and 200,000 one-rest measures; corpus pieces, a
// koto piece with lyrics, a piano piece, a quartet, a song with piano
// and a percussion duet, copied to 1,000 to 20,000 measures; the
// saves writing a score file and an export at once; the SVG exports, and
// two renders of one load, PDF then a save or SVG, of generated and
// realistic scores of 1,000 to 4,000 measures of 1, 2 and 4 parts), and
// the program itself, its fonts and an empty scene (`base`). Each is at
// or above its peaks, and for a generated, realistic or copied score of
// 1,000 to 20,000 measures at most 1.25 times; beyond them at most 1.3
// times (the pages of 50,000 one-rest measures or more, 1.55). An attribute counts apart from
// its element: the document holds it as a node of its own, and a piece
// exported by a notation program carries four times as many to an element
// as one written by hand.
struct Weights
{
    qint64 base;
    qint64 element;
    qint64 attribute;
    qint64 textCharacter;
    qint64 measure;
    qint64 cell; // a measure's part
    qint64 note;
    qint64 mark; // but a lyric
    qint64 lyric;
    qint64 tick;
};

// The document and the model, when the load has read every measure.
constexpr Weights loaded = {37195566, 375, 1250, 223, 2945, 2038, 8, 1, 1, 0};
// The model, its layout, scene and pages, once the document is gone.
constexpr Weights drawn = {65313912, 1, 1060, 1, 3559, 14940, 737, 3005, 808, 170};
// Document, model, layout and scene, and the export's or save's writing.
constexpr Weights saving = {55777102, 531, 1756, 74, 9, 8405, 2845, 1924, 629, 212};
// Document, model, layout and scene in the window, with its view.
constexpr Weights editing = {68602244, 12, 2297, 1, 2396, 751, 6771, 5168, 2816, 187};
// What writing the pages as SVG adds to the peak of the pages or the save.
constexpr Weights svgPages = {6916975, 1, 39, 3, 392, 1, 7, 769, 1, 17};
// What a render after the first adds to it, laying out on what the first
// left.
constexpr Weights renderedAgain = {5035993, 1, 1, 1, 2725, 1, 1, 834, 1, 1};

// Reading a text costs this much per element (long texts counted by their
// length), from the text to the model, before the layout (checked by
// bench/fit-memory.py against the peak of every load measured): the
// document stays for saving, and every element makes its part of the
// model. A measure element makes a measure (or a measure's part) with its
// voices and aligner, and a note element a note: they count for more; so
// does every attribute, a node of the document.
constexpr qint64 bytesPerElementRead = 543;
// The program itself, its fonts and an empty scene, as the text is read.
constexpr qint64 readBaseBytes = 37 * mebibyte;
constexpr qsizetype extraPerMeasureRead = 9;
constexpr qsizetype extraPerNoteRead = 1;
constexpr qsizetype extraPerAttributeRead = 3;

// What reading the installed fonts cost the program on the machine the
// weights were measured on (about forty families: 1.3 to 3.3 MB; see
// Startup::readInstalledFonts). Where the fonts cost more (thousands of
// fonts: 12 MB), every estimate counts what they cost beyond it.
constexpr qint64 fittedInstalledFontBytes = 4 * mebibyte;
qint64 fontsBeyondFit();

// The most elements (see DomFromText::read) a text may hold for its
// document and model to fit in `budget` bytes, and the weights to count
// them with.
qsizetype elementLimit(qint64 budget);
QList<DomFromText::ElementWeight> readWeights();

// The time ticks the aligner makes for `measure` (see Aligner::setUpTics).
qint64 timeTicks(const Measure *measure);

struct Estimate
{
    qsizetype elements = 0;
    qint64 attributes = 0; // of the elements
    qint64 textCharacters = 0;
    qsizetype measures = 0;
    qsizetype parts = 0;
    qint64 notes = 0;
    qint64 marks = 0;  // lyrics, notations, fingerings, directives, directions
    qint64 lyrics = 0; // of the marks
    qint64 ticks = 0;
    // The peak of what `run` holds at once.
    qint64 bytes(const Run &run) const;
    qint64 bytes(const Weights &weights) const;
};

Estimate of(const QDomDocument &document, const QList<Measure *> &measures);

// The refusal of a score that `estimate` says would need more than
// `budget` bytes for `run`: how large it is, what it would need, the
// limit and how to raise it.
QString refusal(const Estimate &estimate, const Run &run, qint64 budget);

// The refusal of a text that counts as `counted` elements (see
// elementLimit), more than `budget` allows.
QString readRefusal(qsizetype counted, qint64 budget);

// The limit of `budget` bytes and how to raise it, one sentence; for every
// refusal of a score too large for the memory.
QString limitText(qint64 budget);

} // namespace LayoutCost
