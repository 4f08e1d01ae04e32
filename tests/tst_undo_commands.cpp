// The undo commands through the saved score file: for each command, the
// score file built before the push (A), after it (B, which shows the
// command's change), after its undo (A again, byte for byte) and after its
// redo (B again). Then each command family's own cases on the model: what
// a move, reset, reversal, directive, break, scale, font or note-name
// command keeps and gives back.
#include "support/testenvironment.h"

#include "dialogs/dialogtranspose.h"
#include "dialogs/scaledialog.h"
#include "document/directive_type.h"
#include "document/scorexmlmode.h"
#include "drawing/mytextitem.h"
#include "model/credit.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/itemtags.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/stopped.h"
#include "model/style.h"
#include "model/upbow.h"
#include "model/voice.h"
#include "support/editablescore.h"
#include "support/messagecapture.h"
#include "support/scorefile.h"
#include "support/scriptedprompter.h"
#include "view/movecommands.h"
#include "view/notecommands.h"
#include "view/scene.h"
#include "view/settingcommands.h"
#include "view/textcommands.h"
#include "view/undomacro.h"

#include <QDateTime>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace tst_undo_commands {

using TestSupport::directiveOf;
using TestSupport::dolce;
using TestSupport::editableScore;
using TestSupport::fermata;
using TestSupport::firstNote;
using TestSupport::firstVoice;
using TestSupport::notationOfKind;
using TestSupport::noteOf;
using TestSupport::slur;

namespace {

// A new directive as the directive palette makes one.
Directive *newDirective(const QString &text)
{
    // Builds the directive on the heap with its kind and shown text both taken from Score's static
    // helpers on the same raw text, so a row only has to give that text, e.g. ".pizz" or "'Tsu'".
    // The pointer goes straight into a command; directiveFlags shows that the note keeps the same
    // object in its list even after the add is undone.
    auto *directive = new Directive;
    directive->kind = Score::getDirectiveType(text);
    directive->text = text;
    directive->displayText = Score::getDirectiveText(text);
    return directive;
}

// Looks up the scene item of the note's first align item in measure 0 at indexes 0, 0, so it gives
// the right glyph only for a note of the first measure. Hand-edit rows select this item before
// they run their operation.
QGraphicsItem *noteGlyph(Score &score, const Note *note)
{
    return score.measures.at(0)->getItemGraphicsItem(0, 0, note->firstAlignItem);
}

// The first note of the first measure with an alternative name and no name
// of the user's.
Note *renamable(Score &score)
{
    // Scans part 0's first voice in order and takes the first note that has no name of its own and
    // at least two accepted names. Index 0 of the list is the name the key gives by default
    // (checked in noteNameChangeGivesBackTheNameText), so index 1 is always a different name to
    // switch to.
    for (Note *note : std::as_const(firstVoice(score, 0)->notes)) {
        if (note->directName.isEmpty() && score.getNoteNameList(note).size() >= 2)
            return note;
    }
    // qFatal ends the whole test run when the fixture has no such note. The return only satisfies
    // the function's type.
    qFatal("no note with an alternative name");
    return nullptr;
}

QFont titleFont()
{
    // One fixed font serves both as the font picker's scripted answer and as the value that
    // SetTextFont and CreditFontChange set. The checks can then compare a result with titleFont()
    // directly, by equality or by family.
    return QFont(QStringLiteral("Arial"), 17);
}

// Runs `edit` with a font picker that answers titleFont().
void withFontAnswer(const std::function<void()> &edit)
{
    // Queues exactly one answer before the edit and empties the queue afterwards. An answer the
    // edit did not use therefore cannot reach a later test that uses the same prompter.
    TestSupport::prompter().fontAnswers.enqueue(titleFont());
    edit();
    TestSupport::prompter().fontAnswers.clear();
}

using Prepare = std::function<void(Score &)>;
using Make = std::function<QUndoCommand *(Score &)>;
using Act = std::function<void(Score &)>;

// One command through the saved file: `prepare` sets up the model before
// A is built; B holds `added` more often than A, and `removed` less often.
struct RoundTrip
{
    QString name;
    // Text the command at index 0 of the stack must report after the round trip. For a `make` row,
    // a non-empty text is set on the command before the push. An empty text sets nothing, so that
    // row requires the command's own text to be empty. For an `act` row, it is the text the
    // operation gives its own command.
    QString text;
    // Runs on the fresh score before A is saved, writing model fields directly and not through the
    // undo stack, so A already holds the state the command must change (e.g. an offset that a
    // reset removes).
    Prepare prepare;
    // Null in operationRows and empty in handRows; those rows use `act` instead.
    Make make;
    // Substrings counted in both files. An empty string skips its count check, which leaves only
    // the checks that B differs from A and that the undo gives A back.
    QString added;
    QString removed;
    // Set for an editing operation of the score, run in place of pushing
    // `make`'s command.
    Act act = {};
};

// The saved form of `offset`: x 1.25 and y -2.5 appear as "1.25" and "-2.5". moveRows expect one
// more of this string in B and resetRows one fewer, so the two constants must change together.
const QString offsetText = QStringLiteral("<tarn-offset x=\"1.25\" y=\"-2.5\"/>");
const QPointF offset(1.25, -2.5);

// A template so that any model class with setOffset(x, y) can be used, from credits to lyrics. It
// sets the offset without a command, which is how resetRows put the offset into A.
template <class Target> void moveTo(Target *target)
{
    target->setOffset(offset.x(), offset.y());
}

// Each row pushes a move of one item to `offset` and expects one more offset element in B.
// `prepare` does nothing, so every item starts unmoved. The octave instruction writes its own
// element name, and the lyric row moves the second lyric (index 1) of the first note.
QList<RoundTrip> moveRows()
{
    const auto none = [](Score &) {};
    return {
        {"CreditMove",
         "CreditMove",
         none,
         [](Score &s) { return new CreditMove(&s, s.credits.at(0), offset); },
         offsetText,
         {}},
        {"DirectionMove",
         "DirectionMove",
         none,
         [](Score &s) { return new DirectionMove(&s, dolce(s), offset); },
         offsetText,
         {}},
        {"DirectiveMove",
         "DirectiveMove",
         none,
         [](Score &s) {
             return new DirectiveMove(&s, directiveOf(firstNote(s), ".noPrev"), offset);
         },
         offsetText,
         {}},
        {"NotationMove",
         "NotationMove",
         none,
         [](Score &s) { return new NotationMove(&s, fermata(s), offset); },
         offsetText,
         {}},
        {"FingeringMove",
         "FingeringMove",
         none,
         [](Score &s) { return new FingeringMove(&s, firstNote(s)->fingerings.at(0), offset); },
         offsetText,
         {}},
        {"HarmonicMove",
         "HarmonicMove",
         none,
         [](Score &s) { return new HarmonicMove(&s, firstNote(s)->harmonic, offset); },
         offsetText,
         {}},
        {"StoppedMove",
         "StoppedMove",
         none,
         [](Score &s) { return new StoppedMove(&s, firstNote(s)->stopped, offset); },
         offsetText,
         {}},
        {"UpBowMove",
         "UpBowMove",
         none,
         [](Score &s) { return new UpBowMove(&s, firstNote(s)->upBow, offset); },
         offsetText,
         {}},
        {"OctaveInstMove",
         "OctaveInstMove",
         none,
         [](Score &s) { return new OctaveInstMove(&s, firstNote(s), offset); },
         "<tarn-octave-instruction-offset x=\"1.25\" y=\"-2.5\"/>",
         {}},
        {"LyricMove",
         "LyricMove",
         none,
         [](Score &s) { return new LyricMove(&s, firstNote(s)->lyrics.at(1), offset); },
         offsetText,
         {}},
        {"EndingMove",
         "EndingMove",
         none,
         [](Score &s) { return new EndingMove(&s, s.measures.at(0), offset); },
         offsetText,
         {}},
    };
}

// The mirror of moveRows. `prepare` puts the item at `offset` directly, so A holds the offset
// element, and the reset must remove it. The octave instruction and the ending are set through
// their own fields because they have no setOffset.
QList<RoundTrip> resetRows()
{
    return {
        {"CreditMoveReset",
         "CreditMoveReset",
         [](Score &s) { moveTo(s.credits.at(0)); },
         [](Score &s) { return new CreditMoveReset(&s, s.credits.at(0)); },
         {},
         offsetText},
        {"DirectionMoveReset",
         "DirectionMoveReset",
         [](Score &s) { moveTo(dolce(s)); },
         [](Score &s) { return new DirectionMoveReset(&s, dolce(s)); },
         {},
         offsetText},
        {"DirectiveMoveReset",
         "DirectiveMoveReset",
         [](Score &s) { moveTo(directiveOf(firstNote(s), ".noPrev")); },
         [](Score &s) { return new DirectiveMoveReset(&s, directiveOf(firstNote(s), ".noPrev")); },
         {},
         offsetText},
        {"NotationMoveReset",
         "NotationMoveReset",
         [](Score &s) { moveTo(fermata(s)); },
         [](Score &s) { return new NotationMoveReset(&s, fermata(s)); },
         {},
         offsetText},
        {"FingeringMoveReset",
         "FingeringMoveReset",
         [](Score &s) { moveTo(firstNote(s)->fingerings.at(0)); },
         [](Score &s) { return new FingeringMoveReset(&s, firstNote(s)->fingerings.at(0)); },
         {},
         offsetText},
        {"HarmonicMoveReset",
         "HarmonicMoveReset",
         [](Score &s) { moveTo(firstNote(s)->harmonic); },
         [](Score &s) { return new HarmonicMoveReset(&s, firstNote(s)->harmonic); },
         {},
         offsetText},
        {"StoppedMoveReset",
         "StoppedMoveReset",
         [](Score &s) { moveTo(firstNote(s)->stopped); },
         [](Score &s) { return new StoppedMoveReset(&s, firstNote(s)->stopped); },
         {},
         offsetText},
        {"UpBowMoveReset",
         "UpBowMoveReset",
         [](Score &s) { moveTo(firstNote(s)->upBow); },
         [](Score &s) { return new UpBowMoveReset(&s, firstNote(s)->upBow); },
         {},
         offsetText},
        {"OctaveInstMoveReset",
         "OctaveInstMoveReset",
         [](Score &s) { firstNote(s)->setOctaveInstOffset(offset.x(), offset.y()); },
         [](Score &s) { return new OctaveInstMoveReset(&s, firstNote(s)); },
         {},
         "<tarn-octave-instruction-offset x=\"1.25\" y=\"-2.5\"/>"},
        {"LyricMoveReset",
         "LyricMoveReset",
         [](Score &s) { moveTo(firstNote(s)->lyrics.at(0)); },
         [](Score &s) { return new LyricMoveReset(&s, firstNote(s)->lyrics.at(0)); },
         {},
         offsetText},
        {"EndingMoveReset",
         "EndingMoveReset",
         [](Score &s) {
             // The ending's offset lives in two fields of the measure itself, so moveTo cannot be
             // used here.
             s.measures.at(0)->endingOffsetX = offset.x();
             s.measures.at(0)->endingOffsetY = offset.y();
         },
         [](Score &s) { return new EndingMoveReset(&s, s.measures.at(0)); },
         {},
         offsetText},
    };
}

// The slur shift row writes the two control values as y1 "3" and y2 "-6". The slur reversal with
// placement 2 must write placement "below". The three rows with empty text also require their
// commands' default text to be empty.
QList<RoundTrip> shapeRows()
{
    const auto none = [](Score &) {};
    return {
        {"SlurShiftChange",
         "SlurShiftChange",
         none,
         [](Score &s) { return new SlurShiftChange(&s, slur(s), 3.0, -6.0); },
         "<tarn-slur-control y1=\"3\" y2=\"-6\"/>",
         {}},
        {"TieReverseUserCommand",
         "",
         none,
         [](Score &s) { return new TieReverseUserCommand(&s, noteOf(s, 0, 1)); },
         "<tarn-tie-reverse/>",
         {}},
        {"SlurReverseUserCommand",
         "",
         none,
         [](Score &s) { return new SlurReverseUserCommand(&s, slur(s), 2); },
         "<tarn-slur-placement placement=\"below\"/>",
         {}},
        {"ResetNoteShift",
         "",
         [](Score &s) {
             // Both shift fields are set so that A holds the note-shift element with major 1.5 and
             // sub 0.5. ResetNoteShift must remove that whole element.
             firstNote(s)->noteShiftMajor = 1.5;
             firstNote(s)->noteShiftSub = 0.5;
         },
         [](Score &s) { return new ResetNoteShift(&s, firstNote(s)); },
         {},
         "<tarn-note-shift major=\"1.5\" sub=\"0.5\"/>"},
    };
}

// `breakOn` returns a `prepare` that sets measure 1's break type directly. The removed strings of
// these rows pin each type to its element: 1 gives tarn-linebreak, 2 tarn-pagebreak, 3
// tarn-whitepagebreak, 4 tarn-linebreak-nonfit, and 5 tarn-pagebreak-nonfit.
QList<RoundTrip> settingRows()
{
    const auto none = [](Score &) {};
    const auto breakOn = [](int type) {
        return [type](Score &s) { s.measures.at(1)->userBreakType = type; };
    };
    // An insert over an existing break expects the old element to leave the file while the new one
    // appears, so one measure keeps only one break. ChangeBreakFitting on type 2 turns
    // tarn-pagebreak into tarn-pagebreak-nonfit.
    return {
        {"UpdatePage",
         "UpdatePage",
         none,
         [](Score &s) {
             // `settings` is a local copy of the page that goes out of scope when the lambda
             // returns. The command is pushed only after that, so from then on it works with what
             // it took at construction.
             Page settings;
             settings.copyFrom(s.page);
             settings.measurePerLine = 7;
             return new UpdatePage(&s, &settings);
         },
         "<measure-per-line>7</measure-per-line>",
         {}},
        {"UpdateStyle",
         "UpdateStyle",
         none,
         [](Score &s) {
             Style settings;
             settings.copyFrom(s.style);
             // The value is flipped, not set. Because the row expects the "true" element to
             // appear, it passes only with a fixture whose style starts with multi-measure rests
             // off.
             settings.multiMeasureRests = !s.style->multiMeasureRests;
             return new UpdateStyle(&s, &settings);
         },
         "<multi-measure-rests>true</multi-measure-rests>",
         {}},
        {"UpdatePart",
         "UpdatePart",
         none,
         [](Score &s) {
             // The copied parts are deleted right after the command is built and before it is
             // pushed. As with UpdatePage, the command afterwards works only with what it took
             // from them at construction.
             QList<Part *> settings = s.copyPartList(s.parts);
             settings.at(0)->instrumentKey = 2;
             auto *command = new UpdatePart(&s, settings);
             qDeleteAll(settings);
             return command;
         },
         "<instrument-key>2</instrument-key>",
         {}},
        {"InsertLineBreak",
         "InsertLineBreak",
         none,
         [](Score &s) { return new InsertLineBreak(&s, s.measures.at(1)); },
         "<tarn-linebreak/>",
         {}},
        {"InsertPageBreak",
         "InsertPageBreak",
         none,
         [](Score &s) { return new InsertPageBreak(&s, s.measures.at(1)); },
         "<tarn-pagebreak/>",
         {}},
        {"InsertWhitePageBreak",
         "InsertWhitePageBreak",
         none,
         [](Score &s) { return new InsertWhitePageBreak(&s, s.measures.at(1)); },
         "<tarn-whitepagebreak/>",
         {}},
        {"InsertLineBreak over a page break", "InsertLineBreak", breakOn(2),
         [](Score &s) { return new InsertLineBreak(&s, s.measures.at(1)); }, "<tarn-linebreak/>",
         "<tarn-pagebreak/>"},
        {"InsertPageBreak over a line break", "InsertPageBreak", breakOn(1),
         [](Score &s) { return new InsertPageBreak(&s, s.measures.at(1)); }, "<tarn-pagebreak/>",
         "<tarn-linebreak/>"},
        {"InsertWhitePageBreak over a page break not fitted", "InsertWhitePageBreak", breakOn(5),
         [](Score &s) { return new InsertWhitePageBreak(&s, s.measures.at(1)); },
         "<tarn-whitepagebreak/>", "<tarn-pagebreak-nonfit/>"},
        {"DeleteLineBreak",
         "DeleteLineBreak",
         breakOn(4),
         [](Score &s) { return new DeleteLineBreak(&s, s.measures.at(1)); },
         {},
         "<tarn-linebreak-nonfit/>"},
        {"DeletePageBreak",
         "DeletePageBreak",
         breakOn(5),
         [](Score &s) { return new DeletePageBreak(&s, s.measures.at(1)); },
         {},
         "<tarn-pagebreak-nonfit/>"},
        {"DeleteWhitePageBreak",
         "DeleteWhitePageBreak",
         breakOn(3),
         [](Score &s) { return new DeleteWhitePageBreak(&s, s.measures.at(1)); },
         {},
         "<tarn-whitepagebreak/>"},
        {"ChangeBreakFitting", "ChangeBreakFitting", breakOn(2),
         [](Score &s) { return new ChangeBreakFitting(&s, s.measures.at(1)); },
         "<tarn-pagebreak-nonfit/>", "<tarn-pagebreak/>"},
        {"ScaleMeasure",
         "ScaleMeasure",
         none,
         [](Score &s) { return new ScaleMeasure(&s, s.measures.at(0), 1.5); },
         "<tarn-userscale>1.5</tarn-userscale>",
         {}},
        {"ScaleNotation",
         "ScaleNotation",
         none,
         [](Score &s) { return new ScaleNotation(&s, fermata(s), 1.5); },
         "<tarn-scale scale=\"1.5\"/>",
         {}},
        {"ScaleDirection",
         "ScaleDirection",
         none,
         [](Score &s) { return new ScaleDirection(&s, dolce(s), 1.5); },
         "<tarn-scale scale=\"1.5\"/>",
         {}},
        {"ScaleDirective",
         "",
         none,
         [](Score &s) { return new ScaleDirective(&s, directiveOf(firstNote(s), ".noPrev"), 1.5); },
         "<tarn-scale scale=\"1.5\"/>",
         {}},
        {"ResetMeasureScale",
         "ResetMeasureScale",
         [](Score &s) { s.measures.at(2)->userScale = 0.75; },
         [](Score &s) { return new ResetMeasureScale(&s); },
         {},
         "<tarn-userscale>0.75</tarn-userscale>"},
        {"MultiMeasureRests",
         "MultiMeasureRests",
         none,
         [](Score &s) { return new MultiMeasureRests(&s); },
         "<multi-measure-rests>true</multi-measure-rests>",
         {}},
    };
}

QList<RoundTrip> noteRows()
{
    const auto none = [](Score &) {};
    // Directives are saved as fingering elements holding their raw text. The fixture's first note
    // carries ".noPrev" and "'Ro'", note (0, 3) carries ".longRepeat{2}", and the first note has
    // lyrics "a" and "b". Adds go to note (0, 3).
    return {
        {"DirectiveAdd keyword",
         "addDirective",
         none,
         [](Score &s) { return new DirectiveAdd(&s, noteOf(s, 0, 3), newDirective(".pizz")); },
         "<fingering>.pizz</fingering>",
         {}},
        {"DirectiveAdd quoted text",
         "addDirective",
         none,
         [](Score &s) { return new DirectiveAdd(&s, noteOf(s, 0, 3), newDirective("'Tsu'")); },
         "<fingering>'Tsu'</fingering>",
         {}},
        {"DirectiveDelete keyword",
         "delete directive",
         none,
         [](Score &s) {
             // directiveFlags shows that undoing an add leaves the directive in the note's list,
             // marked deleted. So the byte-for-byte check after an undo here, and after an undone
             // add, holds only if deleted directives are left out of the saved file.
             return new DirectiveDelete(&s, firstNote(s), directiveOf(firstNote(s), ".noPrev"));
         },
         {},
         "<fingering>.noPrev</fingering>"},
        {"DirectiveDelete quoted text",
         "delete directive",
         none,
         [](Score &s) {
             return new DirectiveDelete(&s, firstNote(s), directiveOf(firstNote(s), "'Ro'"));
         },
         {},
         "<fingering>'Ro'</fingering>"},
        {"DirectiveAddLongRepeat",
         "addDirectiveLongRepeat",
         none,
         [](Score &s) {
             // The count argument 3 matches the number in the braces of the directive text, and
             // the file gains that text unchanged.
             return new DirectiveAddLongRepeat(&s, noteOf(s, 0, 1), 3,
                                               newDirective(".longRepeat{3}"));
         },
         "<fingering>.longRepeat{3}</fingering>",
         {}},
        {"DirectiveDeleteLongRepeat",
         "delete directive long repeat",
         none,
         [](Score &s) {
             // Deletes the long repeat that the fixture already gives note (0, 3), looked up by
             // its exact text.
             Note *note = noteOf(s, 0, 3);
             return new DirectiveDeleteLongRepeat(&s, note, directiveOf(note, ".longRepeat{2}"));
         },
         {},
         "<fingering>.longRepeat{2}</fingering>"},
        {"DirectiveReplace", "directive transpose change", none,
         [](Score &s) {
             // Rewrites the directive's text in place, so B gains the {4} element and loses the
             // {2} one in the same step.
             return new DirectiveReplace(&s, directiveOf(noteOf(s, 0, 3), ".longRepeat{2}"),
                                         ".longRepeat{4}");
         },
         "<fingering>.longRepeat{4}</fingering>", "<fingering>.longRepeat{2}</fingering>"},
        {"ReplaceNotePitch", "", none,
         [](Score &s) { return new ReplaceNotePitch(&s, firstNote(s), "F", 1, 5); },
         "<step>F</step>", "<step>C</step>"},
        {"DeleteLyric",
         "",
         none,
         [](Score &s) { return new DeleteLyric(firstNote(s)->lyrics.at(0)); },
         {},
         "<text>a</text>"},
        {"DeleteLyric of the last lyric",
         "",
         none,
         [](Score &s) { return new DeleteLyric(firstNote(s)->lyrics.at(1)); },
         {},
         "<text>b</text>"},
        // The lyric goes back before the note's own elements.
        {"DeleteLyric of the only lyric",
         "",
         [](Score &s) { noteOf(s, 0, 3)->setOctaveInstOffset(0.5, 0.5); },
         [](Score &s) { return new DeleteLyric(noteOf(s, 0, 3)->lyrics.at(0)); },
         {},
         "<text>c</text>"},
    };
}

// The added strings name only the element (e.g. "tarn-font"), so the count catches the element
// whatever attributes it is written with. The rotation rows use the second credit, while the font
// row uses the first.
QList<RoundTrip> textRows()
{
    const auto none = [](Score &) {};
    return {
        {"SetTextFont",
         "SetTextFont",
         none,
         [](Score &s) { return new SetTextFont(&s, dolce(s), titleFont()); },
         "tarn-font",
         {}},
        {"ResetTextFont",
         "ResetTextFont",
         [](Score &s) {
             // The font and its flag are set directly so that A holds a font element. textFonts
             // shows that the reset clears only the flag, so this row's removed check means the
             // element is written only while fontGiven is true.
             dolce(s)->font = titleFont();
             dolce(s)->fontGiven = true;
         },
         [](Score &s) { return new ResetTextFont(&s, dolce(s)); },
         {},
         "tarn-font"},
        {"CreditFontChange",
         "CreditFontChange",
         none,
         [](Score &s) { return new CreditFontChange(&s, s.credits.at(0), titleFont()); },
         "tarn-font",
         {}},
        {"SetTextRotation",
         "Set Text Rotation",
         none,
         [](Score &s) { return new SetTextRotation(&s, dolce(s), 2); },
         "tarn-rotation",
         {}},
        {"SetCreditRotation",
         "Set Credit Rotation",
         none,
         [](Score &s) { return new SetCreditRotation(&s, s.credits.at(1), 3); },
         "tarn-rotation",
         {}},
        {"ChangeVisibilityNotation",
         "ChangeVisibilityNotation",
         none,
         [](Score &s) { return new ChangeVisibilityNotation(&s, fermata(s), 2); },
         "tarn-visibility",
         {}},
        {"ChangeVisibilityDirection",
         "ChangeVisibilityDirection",
         none,
         [](Score &s) { return new ChangeVisibilityDirection(&s, dolce(s), 2); },
         "tarn-visibility",
         {}},
    };
}

// The hand edits of the score view, each one operation on a selection.
QList<RoundTrip> handRows()
{
    // Hand edits work on the scene's selection. Clearing it first makes sure the operation sees
    // only the item that `prepare` chose.
    const auto selectOnly = [](Score &s, QGraphicsItem *item) {
        s.scene->clearSelection();
        item->setSelected(true);
    };
    // These rows use `act`. Their text is checked against the stack's first command, so `prepare`
    // must leave the stack empty: it sets fields directly, or clears the stack as the scale and
    // transpose rows do.
    return {
        {"arrow move",
         "move selected items",
         [selectOnly](Score &s) { selectOnly(s, dolce(s)->item); },
         {},
         "<tarn-offset",
         {},
         [](Score &s) { s.moveItemsCommand(Score::MoveRight); }},
        {"alignment",
         "move selected items",
         [selectOnly](Score &s) {
             // Adds the fermata to the dolce without clearing, so the alignment works on the two
             // items together. The row expects at least one more offset element afterwards.
             selectOnly(s, dolce(s)->item);
             fermata(s)->item->setSelected(true);
         },
         {},
         "<tarn-offset",
         {},
         [](Score &s) { s.alignItemsCommand(false); }},
        {"inversion",
         "ReverseCommands",
         [selectOnly](Score &s) { selectOnly(s, slur(s)->item); },
         {},
         "tarn-slur-placement",
         {},
         [](Score &s) { s.reverseCommands(); }},
        {"note-shift reset",
         "ResetNoteShift",
         [selectOnly](Score &s) {
             // The part's style is changed and the note given a shift before regenerating, so the
             // scene holds the note glyph to select. With no added or removed string, this row
             // checks only that the file changes, comes back on undo and returns on redo.
             s.parts.at(0)->notationStyle = 12;
             firstNote(s)->noteShiftMajor = 0.5;
             s.generateScore();
             selectOnly(s,
                        s.measures.at(0)->getItemGraphicsItem(0, 0, firstNote(s)->firstAlignItem));
         },
         {},
         {},
         {},
         [](Score &s) { s.resetNoteShiftCommand(); }},
        {"directives",
         "Add Directives",
         [selectOnly](Score &s) { selectOnly(s, noteGlyph(s, firstNote(s))); },
         {},
         ".pizz",
         {},
         [](Score &s) { s.addDirectives(QStringLiteral(".pizz")); }},
        {"long repeat",
         "addDirectiveLongRepeat.longRepeat{1}",
         [selectOnly](Score &s) { selectOnly(s, noteGlyph(s, firstNote(s))); },
         {},
         ".longRepeat{1}",
         {},
         [](Score &s) { s.addDirectiveLongRepeat(QStringLiteral(".longRepeat{7}")); }},
        {"scale change",
         "directive replace for scale change",
         [](Score &s) {
             // The directive is added outside the row's command and the stack is then cleared, so
             // the single undo returns to a file that still has ".scale{1}'a'". The dialog is
             // handed that same text, and scaleChange then replaces it with ".scale{2}'b'".
             s.addDirectiveToNote(firstNote(s), QStringLiteral(".scale{1}'a'"));
             s.undoStack->clear();
             s.scaleDialog = new ScaleDialog(&s);
             s.scaleDialog->setDialog(firstNote(s), {}, QStringLiteral(".scale{1}'a'"));
         },
         {},
         ".scale{2}'b'",
         ".scale{1}'a'",
         [](Score &s) { s.scaleChange(QStringLiteral("{2}'b'")); }},
        {"transpose change",
         "directive transpose change",
         [](Score &s) {
             // The dialog gets the directive that addDirectiveToNote returns, and the stack is
             // cleared for the same reason as in the scale row. transposeChange(-5) must turn
             // ".transpose{2}" into ".transpose{-5}".
             s.transposeDialog->setDirective(
                 s.addDirectiveToNote(firstNote(s), QStringLiteral(".transpose{2}")));
             s.undoStack->clear();
         },
         {},
         ".transpose{-5}",
         ".transpose{2}",
         [](Score &s) { s.transposeChange(-5); }},
        {"note name",
         "NoteNameChange",
         [selectOnly](Score &s) { selectOnly(s, noteGlyph(s, renamable(s))); },
         {},
         {},
         {},
         [](Score &s) { s.noteNameChangeApply(s.getNoteNameList(renamable(s)).value(1)); }},
        {"position reset",
         "resetMoveCommand",
         [selectOnly](Score &s) {
             // The dolce is moved directly and the scene rebuilt, so the selected item belongs to
             // the moved direction. resetMoveCommand must then drop the offset element from the
             // file.
             moveTo(dolce(s));
             s.generateScore();
             selectOnly(s, dolce(s)->item);
         },
         {},
         {},
         offsetText,
         [](Score &s) { s.resetMoveCommand(); }},
        {"lyric positions reset",
         "resetMoveCommand",
         [](Score &s) { moveTo(firstNote(s)->lyrics.at(1)); },
         {},
         {},
         offsetText,
         [](Score &s) { s.resetAllMoveCommand(LyricItem); }},
        {"scale reset",
         "resetScaleCommand",
         [selectOnly](Score &s) {
             // Measure 0 gets scale 1.5 and the scene is rebuilt before its displayed measure item
             // is selected. resetScaleCommand must remove the 1.5 userscale element.
             s.measures.at(0)->userScale = 1.5;
             s.generateScore();
             selectOnly(s, s.displayedMeasures.at(0)->measureItem);
         },
         {},
         {},
         "<tarn-userscale>1.5</tarn-userscale>",
         [](Score &s) { s.resetScaleCommand(); }},
        {"text direction",
         "resetTextRotation",
         [selectOnly](Score &s) { selectOnly(s, s.credits.at(1)->item); },
         {},
         "tarn-rotation",
         {},
         [](Score &s) { s.setTextVerticalWritingCommand(); }},
        {"visibility",
         "change notation visibility",
         [selectOnly](Score &s) { selectOnly(s, fermata(s)->item); },
         {},
         "tarn-visibility",
         {},
         [](Score &s) { s.setInvisibleCommand(); }},
        {"text font",
         "setTextFont",
         [selectOnly](Score &s) { selectOnly(s, dolce(s)->item); },
         {},
         "tarn-font",
         {},
         [](Score &s) { withFontAnswer([&s] { s.setTextFontCommand(); }); }},
        {"default text font",
         "resetTextFont",
         [selectOnly](Score &s) {
             // Same starting state as the ResetTextFont row, but here the reset comes from the
             // selection-based command instead of a command built by hand.
             dolce(s)->font = titleFont();
             dolce(s)->fontGiven = true;
             selectOnly(s, dolce(s)->item);
         },
         {},
         {},
         "tarn-font",
         [](Score &s) { s.resetTextFontCommand(); }},
        {"credit font",
         "credit change",
         [selectOnly](Score &s) { selectOnly(s, s.credits.at(0)->item); },
         {},
         "tarn-font",
         {},
         [](Score &s) { withFontAnswer([&s] { s.fontChangeCommand(); }); }},
        {"Otsu to double quote",
         "otsuDoubleQuoteCommand",
         [selectOnly](Score &s) { selectOnly(s, firstNote(s)->octaveInstItem); },
         {},
         "<fingering>.otsuDoubleQuote</fingering>",
         {},
         [](Score &s) { s.otsuDoubleQuoteCommand(); }},
        {"deletion",
         "Delete Directives",
         [selectOnly](Score &s) {
             // Break type 5 (tarn-pagebreak-nonfit) is set and the scene rebuilt so that its item
             // exists. selectOnly clears on every match, so only the last item tagged 2 stays
             // selected. The ".noPrev" directive is then added to the selection, and the deletion
             // must at least remove the break element.
             s.measures.at(1)->userBreakType = 5;
             s.generateScore();
             for (QGraphicsItem *item : s.scene->items()) {
                 if (item->data(TagType).isValid() && item->data(TagType).toInt() == 2)
                     selectOnly(s, item);
             }
             directiveOf(firstNote(s), ".noPrev")->item->setSelected(true);
         },
         {},
         {},
         "<tarn-pagebreak-nonfit/>",
         [](Score &s) { s.deleteSelectedSymbol(); }},
    };
}

// The whole-score operations that push their own steps (regenerating and
// selecting again), each through the saved file as a single command is.
QList<RoundTrip> operationRows()
{
    // These rows call Score methods that push their own commands. `make` is null, and the single
    // undo must still return to A, so each operation has to leave its whole change in the stack's
    // top entry.
    const auto none = [](Score &) {};
    // Unlike selectOnly in handRows, this adds to the selection without clearing it, so the
    // page-break row ends up with measures 1 and 3 selected together.
    const auto selectMeasure = [](Score &s, int index) {
        s.displayedMeasures.at(index)->measureItem->setSelected(true);
    };
    // The measures-per-stage row pins one step: measure-per-line goes from 4 in A to 5 in B.
    return {
        {"Score::multiMeasureRests",
         "MultiMeasureRests",
         none,
         nullptr,
         "<multi-measure-rests>true</multi-measure-rests>",
         {},
         [](Score &s) { s.multiMeasureRests(); }},
        {"Score::resetSizeMeasures",
         "ResetMeasureScale",
         [](Score &s) { s.measures.at(2)->userScale = 0.75; },
         nullptr,
         {},
         "<tarn-userscale>0.75</tarn-userscale>",
         [](Score &s) { s.resetSizeMeasures(); }},
        {"Score::insertPageBreak",
         "insertPageBreak",
         none,
         nullptr,
         "<tarn-pagebreak/>",
         {},
         [selectMeasure](Score &s) {
             // Both measures are selected before the one call, and the row expects at least one
             // more page-break element and the text "insertPageBreak" at index 0.
             selectMeasure(s, 1);
             selectMeasure(s, 3);
             s.insertPageBreak();
         }},
        {"Score::scaleItemsCommand",
         "measure scale change",
         none,
         nullptr,
         "<tarn-userscale>1.1</tarn-userscale>",
         {},
         [selectMeasure](Score &s) {
             // The fixture's measures all start at scale 1.0 (resetMeasureScaleAlwaysPushes checks
             // this), so the expected 1.1 means this call moves measure 0 by 0.1.
             selectMeasure(s, 0);
             s.scaleItemsCommand(true, false);
         }},
        {"Score::changeGapVoice",
         "UpdateStyle",
         none,
         nullptr,
         "<gap-voice>0.05</gap-voice>",
         {},
         [](Score &s) { s.changeGapVoice(true); }},
        {"Score::changeMeasuresPerStage", "UpdatePage", none, nullptr,
         "<measure-per-line>5</measure-per-line>", "<measure-per-line>4</measure-per-line>",
         [](Score &s) { s.changeMeasuresPerStage(true); }},
        {"Score::changeNoteFontSize",
         "UpdatePart",
         none,
         nullptr,
         "<note-font-size>5.25</note-font-size>",
         {},
         [](Score &s) { s.changeNoteFontSize(true); }},
        {"Score::deleteLyrics2",
         "deleteLyrics2",
         none,
         nullptr,
         {},
         "<lyric number",
         [](Score &s) { s.deleteLyrics2(0, 0); }},
        {"Score::moveLyrics2",
         "moveLyrics2",
         none,
         nullptr,
         "<tarn-offset",
         {},
         [](Score &s) { s.moveLyrics2(0, 1, 0); }},
        // Pitches, the name given first with its quoted text (over the
        // note's own 'Ro'), and the names after them.
        {"Score::convLyricsToPitches, shakuhachi", "convLyricsToPitches",
         [](Score &s) {
             s.parts.at(0)->notationStyle = NotationStyle::KinkoSimple;
             firstNote(s)->lyrics.at(0)->text = QStringLiteral("hi5M");
             noteOf(s, 0, 3)->lyrics.at(0)->text = QStringLiteral("u3");
             s.generateScore();
         },
         nullptr, "<octave>6</octave>", "'Ro'", [](Score &s) { s.convLyricsToPitches(0, 1); }},
        {"Score::convLyricsToPitches, sangen technique", "convLyricsToPitches",
         [](Score &s) {
             // The same conversion under another style. Here the lyric must become the
             // ".sangen_SuriAge" directive, and a step C must leave the file.
             s.parts.at(0)->notationStyle = NotationStyle::SangenIkuta;
             firstNote(s)->lyrics.at(0)->text = QStringLiteral("u:3");
             s.generateScore();
         },
         nullptr, ".sangen_SuriAge", "<step>C</step>",
         [](Score &s) { s.convLyricsToPitches(0, 1); }},
    };
}

const QList<RoundTrip> &roundTrips()
{
    // A function-local static, built once on the first call. throughTheSavedFile_data and
    // throughTheSavedFile see the same list, so a row index means the same RoundTrip in both; the
    // order of this sum sets the indexes.
    static const QList<RoundTrip> rows = moveRows() + resetRows() + shapeRows() + settingRows() +
                                         noteRows() + textRows() + handRows() + operationRows();
    return rows;
}

// The lines of `b` that `a` lacks, for a readable failure.
QString lineDiff(const QString &a, const QString &b)
{
    // Compares lines as a set, ignoring order and how often a line occurs. For example, a = "x\ny"
    // and b = "y\nz\nx" gives "z", while a line that only moved or repeated gives nothing. The
    // result serves only as a failure message.
    const QStringList linesA = a.split(QLatin1Char('\n'));
    QStringList extra;
    for (const QString &line : b.split(QLatin1Char('\n'))) {
        if (!linesA.contains(line))
            extra << line;
    }
    return extra.join(QLatin1Char('\n'));
}

} // namespace

// Each private slot is a test, and a slot with the _data suffix supplies the rows of the slot of
// the same name.
class TestUndoCommands : public QObject
{
    Q_OBJECT

private slots:
    void throughTheSavedFile_data();
    void throughTheSavedFile();

    void moveAndResetKeepTheOldOffset();
    void reversalsAndNoteShift();
    void directiveFlags_data();
    void directiveFlags();
    void quotedTextDeletion();
    void longRepeatKinds_data();
    void longRepeatKinds();
    void breakCommandsKeepTheUsersBreak();
    void breakFittingSwap_data();
    void breakFittingSwap();
    void resetMeasureScaleAlwaysPushes();
    void textFonts();
    void creditFontChangeRegeneratesOnce();
    void noteNameChangeGivesBackTheNameText();
};

void TestUndoCommands::throughTheSavedFile_data()
{
    QTest::addColumn<int>("row");
    // Each row carries only an index into roundTrips(), so the column is a plain int and
    // RoundTrip, with its std::function members, never has to travel through QFETCH.
    for (int i = 0; i < roundTrips().size(); ++i)
        QTest::newRow(qPrintable(roundTrips().at(i).name)) << i;
}

void TestUndoCommands::throughTheSavedFile()
{
    QFETCH(int, row);
    const RoundTrip &trip = roundTrips().at(row);
    // Every row starts from a fresh fixture score, so no row sees another's changes or undo
    // history.
    auto score = editableScore();
    QVERIFY(score);
    trip.prepare(*score);
    const QString a = TestSupport::savedScoreFile(*score);

    // An `act` row runs its operation instead of pushing a command, and `make` is then never
    // called.
    if (trip.act) {
        trip.act(*score);
    } else {
        QUndoCommand *command = trip.make(*score);
        if (!trip.text.isEmpty())
            command->setText(trip.text);
        score->pushCommand(command);
    }
    const QString b = TestSupport::savedScoreFile(*score);
    // Guards the rows whose added and removed strings are both empty: without this check they
    // would pass even if nothing happened.
    QVERIFY2(b != a, "the command changed nothing in the file");
    if (!trip.added.isEmpty())
        QVERIFY2(b.count(trip.added) > a.count(trip.added), qPrintable(lineDiff(a, b)));
    if (!trip.removed.isEmpty())
        QVERIFY2(a.count(trip.removed) > b.count(trip.removed), qPrintable(lineDiff(b, a)));

    // One undo must restore A exactly. The failure message shows both directions of the line
    // difference, separated by "---".
    score->undoStack->undo();
    const QString undone = TestSupport::savedScoreFile(*score);
    QVERIFY2(undone == a, qPrintable(lineDiff(a, undone) + "\n---\n" + lineDiff(undone, a)));
    // The redo must rebuild B exactly, and the stack's first command must carry the row's text.
    // When the stack started empty, that is the command this row pushed.
    score->undoStack->redo();
    QCOMPARE(TestSupport::savedScoreFile(*score), b);
    QCOMPARE(score->undoStack->command(0)->text(), trip.text);
}

void TestUndoCommands::moveAndResetKeepTheOldOffset()
{
    auto score = editableScore();
    QVERIFY(score);
    QUndoStack *stack = score->undoStack;
    Notation *mark = fermata(*score);
    // Never moved, but with values of its own: the flag decides.
    mark->x = 0.5;
    mark->y = 0.25;

    // The move sets the flag together with the offset. The undo gives back both the old values
    // 0.5, 0.25 and the false flag, not the unmoved default of zero.
    score->pushCommand(new NotationMove(score.get(), mark, QPointF(1, 2)));
    QVERIFY(mark->moved);
    QCOMPARE(QPointF(mark->x, mark->y), QPointF(1, 2));
    stack->undo();
    QVERIFY(!mark->moved);
    QCOMPARE(QPointF(mark->x, mark->y), QPointF(0.5, 0.25));

    // A reset of an unmoved item zeroes it; its undo gives the values and
    // the false flag back.
    score->pushCommand(new NotationMoveReset(score.get(), mark));
    QVERIFY(!mark->moved);
    QCOMPARE(QPointF(mark->x, mark->y), QPointF(0, 0));
    stack->undo();
    QVERIFY(!mark->moved);
    QCOMPARE(QPointF(mark->x, mark->y), QPointF(0.5, 0.25));

    // A second move keeps the first one's new offset as its old one.
    score->pushCommand(new NotationMove(score.get(), mark, QPointF(1, 2)));
    // Built before it is pushed and read at once, so the old values and the old flag come from the
    // constructor. At that moment the mark is at (1, 2) and moved.
    auto *second = new NotationMove(score.get(), mark, QPointF(3, 4));
    QVERIFY(second->oldMoved);
    QCOMPARE(QPointF(second->oldX, second->oldY), QPointF(1, 2));
    score->pushCommand(second);
    // The first undo returns the mark to the first move's state, and the second to the unmoved
    // state that existed before both moves.
    stack->undo();
    QCOMPARE(QPointF(mark->x, mark->y), QPointF(1, 2));
    QVERIFY(mark->moved);
    stack->undo();
    QVERIFY(!mark->moved);

    // The octave mark and the ending keep their own fields alike.
    Note *note = firstNote(*score);
    // The move and then the reset are pushed. The single undo removes only the reset, so the flag
    // and the (0.3, 0.4) offset from the move return.
    score->pushCommand(new OctaveInstMove(score.get(), note, QPointF(0.3, 0.4)));
    score->pushCommand(new OctaveInstMoveReset(score.get(), note));
    QVERIFY(!note->octaveInstMoved);
    QCOMPARE(QPointF(note->octaveInstOffsetX, note->octaveInstOffsetY), QPointF(0, 0));
    stack->undo();
    QVERIFY(note->octaveInstMoved);
    QCOMPARE(QPointF(note->octaveInstOffsetX, note->octaveInstOffsetY), QPointF(0.3, 0.4));
    Measure *measure = score->measures.at(0);
    // The ending is handled the same way but keeps no moved flag, so only its two offset fields
    // are checked.
    score->pushCommand(new EndingMove(score.get(), measure, QPointF(-1, 2)));
    score->pushCommand(new EndingMoveReset(score.get(), measure));
    QCOMPARE(QPointF(measure->endingOffsetX, measure->endingOffsetY), QPointF(0, 0));
    stack->undo();
    QCOMPARE(QPointF(measure->endingOffsetX, measure->endingOffsetY), QPointF(-1, 2));
}

void TestUndoCommands::reversalsAndNoteShift()
{
    auto score = editableScore();
    QVERIFY(score);
    QUndoStack *stack = score->undoStack;

    // Note (0, 1) carries the tie the fixture gives, and it starts unreversed.
    Note *tied = noteOf(*score, 0, 1);
    QVERIFY(!tied->tieReverse);
    score->pushCommand(new TieReverseUserCommand(score.get(), tied));
    QVERIFY(tied->tieReverse);
    stack->undo();
    QVERIFY(!tied->tieReverse);
    stack->redo();
    QVERIFY(tied->tieReverse);

    // The placement to give back is the one the slur has at each redo.
    Notation *curve = slur(*score);
    QCOMPARE(curve->userPlacement, 0);
    auto *reverse = new SlurReverseUserCommand(score.get(), curve, 2);
    score->pushCommand(reverse);
    QCOMPARE(curve->userPlacement, 2);
    stack->undo();
    QCOMPARE(curve->userPlacement, 0);
    // The placement is changed behind the stack's back between the undo and the redo. Trace: 0,
    // pushed to 2, undone to 0, set to 1, redone to 2 with oldPlacement 1, then undone to 1 and
    // not 0.
    curve->userPlacement = 1;
    stack->redo();
    QCOMPARE(curve->userPlacement, 2);
    QCOMPARE(reverse->oldPlacement, 1);
    stack->undo();
    QCOMPARE(curve->userPlacement, 1);

    // The two control values are set outright. The undo gives back the fixture's zeros.
    score->pushCommand(new SlurShiftChange(score.get(), curve, 3.0, -3.0));
    QCOMPARE(curve->slurControlY1, 3.0);
    QCOMPARE(curve->slurControlY2, -3.0);
    stack->undo();
    QCOMPARE(curve->slurControlY1, 0.0);
    QCOMPARE(curve->slurControlY2, 0.0);

    Note *shifted = firstNote(*score);
    // The reset must zero both shift fields, and its undo must restore each field on its own, with
    // its own sign.
    shifted->noteShiftMajor = 1.5;
    shifted->noteShiftSub = -0.5;
    score->pushCommand(new ResetNoteShift(score.get(), shifted));
    QCOMPARE(shifted->noteShiftMajor, 0.0);
    QCOMPARE(shifted->noteShiftSub, 0.0);
    stack->undo();
    QCOMPARE(shifted->noteShiftMajor, 1.5);
    QCOMPARE(shifted->noteShiftSub, -0.5);
}

namespace {

// Whether the note shows the effect of a live directive of `text`.
bool flagOn(const Note *note, const QString &text)
{
    // Maps each directive text that directiveFlags_data uses to the note field it sets. Any other
    // text falls through to the visibility check, so a new row needs its own branch here.
    if (text == QLatin1String(".noPrev"))
        return note->noPrev;
    if (text == QLatin1String(".pizz"))
        return note->hajiki;
    if (text == QLatin1String(".otsuDoubleQuote"))
        return note->otsuDoubleQuote;
    return !note->visible; // ".invisible"
}

} // namespace

void TestUndoCommands::directiveFlags_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no repeat") << ".noPrev";
    QTest::newRow("pizzicato") << ".pizz";
    QTest::newRow("otsu as double quote") << ".otsuDoubleQuote";
    QTest::newRow("invisible") << ".invisible";
}

void TestUndoCommands::directiveFlags()
{
    QFETCH(QString, text);
    auto score = editableScore();
    QVERIFY(score);
    QUndoStack *stack = score->undoStack;
    // Note (0, 2) starts with none of the four effects, which is checked for each row before the
    // add.
    Note *note = noteOf(*score, 0, 2);
    QVERIFY(!flagOn(note, text));
    const int before = note->directives.size();

    Directive *directive = newDirective(text);
    // The add turns the effect on at once. The undo turns it off but only marks the directive, so
    // the list keeps one more entry than before.
    score->pushCommand(new DirectiveAdd(score.get(), note, directive));
    QVERIFY(flagOn(note, text));
    QVERIFY(!directive->deleted);
    stack->undo();
    QVERIFY(!flagOn(note, text));
    // Undo only marks it: the note keeps it, deleted.
    QCOMPARE(note->directives.size(), before + 1);
    QCOMPARE(note->directives.last(), directive);
    QVERIFY(directive->deleted);
    // The redo revives the very same directive object, so the following delete can name it by
    // pointer.
    stack->redo();
    QVERIFY(flagOn(note, text));

    // The delete and its undo flip the same deleted flag that the add's undo set, and they turn
    // the note's effect off and on with it.
    score->pushCommand(new DirectiveDelete(score.get(), note, directive));
    QVERIFY(!flagOn(note, text));
    QVERIFY(directive->deleted);
    stack->undo();
    QVERIFY(flagOn(note, text));
    QVERIFY(!directive->deleted);
}

void TestUndoCommands::quotedTextDeletion()
{
    auto score = editableScore();
    QVERIFY(score);
    QUndoStack *stack = score->undoStack;
    Note *note = firstNote(*score);
    QCOMPARE(note->directName, QStringLiteral("Ro"));

    // Adding a quoted text changes no note field but its own flag.
    Directive *added = newDirective(QStringLiteral("'Tsu'"));
    score->pushCommand(new DirectiveAdd(score.get(), note, added));
    QCOMPARE(note->directName, QStringLiteral("Ro"));
    stack->undo();
    QCOMPARE(note->directName, QStringLiteral("Ro"));
    QVERIFY(added->deleted);

    // The first note's own name comes from its 'Ro' directive. Deleting that directive empties
    // directName, and the undo puts "Ro" back.
    score->pushCommand(
        new DirectiveDelete(score.get(), note, directiveOf(note, QStringLiteral("'Ro'"))));
    QCOMPARE(note->directName, QString());
    stack->undo();
    QCOMPARE(note->directName, QStringLiteral("Ro"));
}

void TestUndoCommands::longRepeatKinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("kind");
    // Each long-repeat keyword selects its own kind, from 1 to 10. The `before` column is what the
    // note holds before the add.
    QTest::newRow("simile") << ".longRepeatSimile{3}" << 0 << 1;
    QTest::newRow("plain") << ".longRepeat{3}" << 0 << 2;
    QTest::newRow("2") << ".longRepeat2{3}" << 0 << 3;
    QTest::newRow("3") << ".longRepeat3{3}" << 0 << 4;
    QTest::newRow("4") << ".longRepeat4{3}" << 0 << 5;
    QTest::newRow("accelerating") << ".longRepeatAccel{3}" << 0 << 6;
    QTest::newRow("one beat") << ".longRepeatBeat1{3}" << 0 << 7;
    QTest::newRow("two beats") << ".longRepeatBeat2{3}" << 0 << 8;
    QTest::newRow("step up") << ".longStepUp{3}" << 0 << 9;
    QTest::newRow("step down") << ".longStepDown{3}" << 0 << 10;
    // No long repeat: the note keeps the kind it had.
    QTest::newRow("no long repeat") << ".pizz" << 4 << 4;
}

void TestUndoCommands::longRepeatKinds()
{
    QFETCH(QString, text);
    QFETCH(int, before);
    QFETCH(int, kind);
    auto score = editableScore();
    QVERIFY(score);
    QUndoStack *stack = score->undoStack;
    Note *note = noteOf(*score, 0, 2);
    // Starting count 1 makes it visible whether the undo restores the count and not just some
    // default.
    note->longRepeatKind = before;
    note->longRepeatCount = 1;

    Directive *directive = newDirective(text);
    // The add sets the kind from the text and the count from the argument 3. The undo restores
    // only the count: the kind stays where the add left it, as the next checks show.
    score->pushCommand(new DirectiveAddLongRepeat(score.get(), note, 3, directive));
    QCOMPARE(note->longRepeatKind, kind);
    QCOMPARE(note->longRepeatCount, 3);
    stack->undo();
    QCOMPARE(note->longRepeatCount, 1);
    QCOMPARE(note->longRepeatKind, kind);
    QVERIFY(directive->deleted);
    stack->redo();

    // The deletion sets the kind when it is made, and only then.
    note->longRepeatKind = before;
    // Trace for the plain row: the kind is reset to 0, the constructor sets it to 2, and the test
    // then sets 11. The push zeroes the count, and the undo restores the count 3 while leaving the
    // kind at 11.
    auto *deletion = new DirectiveDeleteLongRepeat(score.get(), note, directive);
    QCOMPARE(note->longRepeatKind, kind);
    note->longRepeatKind = 11;
    score->pushCommand(deletion);
    QCOMPARE(note->longRepeatCount, 0);
    QVERIFY(directive->deleted);
    stack->undo();
    QCOMPARE(note->longRepeatCount, 3);
    QCOMPARE(note->longRepeatKind, 11);
    QVERIFY(!directive->deleted);
}

void TestUndoCommands::breakCommandsKeepTheUsersBreak()
{
    auto score = editableScore();
    QVERIFY(score);
    QUndoStack *stack = score->undoStack;
    Measure *measure = score->measures.at(1);

    // Type 1 is a line break, and the page-break insert replaces it with 2. The undo gives back
    // the user's 1, not an empty break.
    measure->userBreakType = 1;
    score->pushCommand(new InsertPageBreak(score.get(), measure));
    QCOMPARE(measure->userBreakType, 2);
    stack->undo();
    QCOMPARE(measure->userBreakType, 1);

    // Type 5 is a page break that is not fitted. The page-break delete clears it to 0, and the
    // undo gives back 5 and not the fitted 2.
    measure->userBreakType = 5;
    score->pushCommand(new DeletePageBreak(score.get(), measure));
    QCOMPARE(measure->userBreakType, 0);
    stack->undo();
    QCOMPARE(measure->userBreakType, 5);

    // The capture is created before the push, so it records the constructor's, redo's and undo's
    // trace lines in that order. The push itself runs the redo.
    measure->userBreakType = 6;
    TestSupport::MessageCapture capture;
    score->pushCommand(new DeleteWhitePageBreak(score.get(), measure));
    stack->undo();
    QCOMPARE(measure->userBreakType, 6);
    const QStringList expected = {"DeleteWhitePageBreak command entered",
                                  "DeleteWhitePageBreak redo entered",
                                  "DeleteWhitePageBreak undo entered"};
    QCOMPARE(capture.lines(), expected);
}

void TestUndoCommands::breakFittingSwap_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // The command swaps a break between fitted and not fitted: types 1 to 3 gain 3, types 4 to 6
    // lose 3, and type 0 stays 0.
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("line") << 1 << 4;
    QTest::newRow("page") << 2 << 5;
    QTest::newRow("white page") << 3 << 6;
    QTest::newRow("line not fitted") << 4 << 1;
    QTest::newRow("page not fitted") << 5 << 2;
    QTest::newRow("white page not fitted") << 6 << 3;
}

void TestUndoCommands::breakFittingSwap()
{
    QFETCH(int, before);
    QFETCH(int, after);
    auto score = editableScore();
    QVERIFY(score);
    Measure *measure = score->measures.at(1);
    measure->userBreakType = before;
    // Each of the redo and the undo prints the break type it leaves, so the capture holds the new
    // value first and the old one second.
    TestSupport::MessageCapture capture;
    score->pushCommand(new ChangeBreakFitting(score.get(), measure));
    QCOMPARE(measure->userBreakType, after);
    score->undoStack->undo();
    QCOMPARE(measure->userBreakType, before);
    const QString line = QStringLiteral("ChangeBreakFitting this->measure->userBreakType = ");
    QCOMPARE(capture.lines(),
             QStringList({line + QString::number(after), line + QString::number(before)}));
}

void TestUndoCommands::resetMeasureScaleAlwaysPushes()
{
    auto score = editableScore();
    QVERIFY(score);
    // The fixture's scales are all 1.0, yet the command still lands on the stack.
    score->pushCommand(new ResetMeasureScale(score.get()));
    QCOMPARE(score->undoStack->count(), 1);
    score->undoStack->undo();
    for (const Measure *measure : std::as_const(score->measures))
        QCOMPARE(measure->userScale, 1.0);

    // Only measures 0 and 4 are changed, so the fixture has at least five measures. The undo must
    // restore each measure's own value, and measure 2 stays at 1.0.
    score->measures.at(0)->userScale = 1.5;
    score->measures.at(4)->userScale = 0.5;
    score->pushCommand(new ResetMeasureScale(score.get()));
    QCOMPARE(score->measures.at(0)->userScale, 1.0);
    QCOMPARE(score->measures.at(4)->userScale, 1.0);
    score->undoStack->undo();
    QCOMPARE(score->measures.at(0)->userScale, 1.5);
    QCOMPARE(score->measures.at(4)->userScale, 0.5);
    QCOMPARE(score->measures.at(2)->userScale, 1.0);
}

void TestUndoCommands::textFonts()
{
    auto score = editableScore();
    QVERIFY(score);
    QUndoStack *stack = score->undoStack;
    Direction *words = dolce(*score);
    // The font the direction has without a font of its own, kept so the undo of SetTextFont can be
    // checked against it.
    const QFont styleFont = words->font;
    QVERIFY(!words->fontGiven);

    // The set stores both the font and the flag, and its undo gives back both. The redo afterwards
    // puts the title font back for the reset that follows.
    score->pushCommand(new SetTextFont(score.get(), words, titleFont()));
    QVERIFY(words->fontGiven);
    QCOMPARE(words->font, titleFont());
    stack->undo();
    QVERIFY(!words->fontGiven);
    QCOMPARE(words->font, styleFont);
    stack->redo();

    // The reset drops only the flag; its undo shows the own font again.
    score->pushCommand(new ResetTextFont(score.get(), words));
    QVERIFY(!words->fontGiven);
    QCOMPARE(words->font, titleFont());
    stack->undo();
    QVERIFY(words->fontGiven);
    QCOMPARE(words->font, titleFont());
}

void TestUndoCommands::creditFontChangeRegeneratesOnce()
{
    auto score = editableScore();
    QVERIFY(score);
    Credit *title = score->credits.at(0);
    const QFont before = title->font;
    // The trace line that generateScore prints on entry. Counting it shows how many regenerations
    // each step runs.
    const QString entered = QStringLiteral("generateScore: entered----------.");

    TestSupport::MessageCapture capture;
    // Exactly one regeneration per push, and the drawn text item's font family must already be the
    // new one.
    score->pushCommand(new CreditFontChange(score.get(), title, titleFont()));
    QCOMPARE(capture.count(entered), 1);
    QVERIFY(title->fontGiven);
    auto *item = dynamic_cast<MyTextItem *>(title->item);
    QVERIFY(item);
    QCOMPARE(item->font.family(), titleFont().family());

    capture.clear();
    score->undoStack->undo();
    QCOMPARE(capture.count(entered), 1);
    QVERIFY(!title->fontGiven);
    QCOMPARE(title->font, before);
    // The item pointer is read again after the undo instead of reusing the one from before it, and
    // it must show the old family.
    item = dynamic_cast<MyTextItem *>(title->item);
    QVERIFY(item);
    QCOMPARE(item->font.family(), before.family());
}

void TestUndoCommands::noteNameChangeGivesBackTheNameText()
{
    auto score = editableScore();
    QVERIFY(score);
    Note *note = nullptr;
    QStringList accepted;
    // The same search as renamable(), but it keeps the accepted list so the default name and the
    // alternative can be compared afterwards.
    for (Note *candidate : std::as_const(firstVoice(*score, 0)->notes)) {
        accepted = score->getNoteNameList(candidate);
        if (candidate->directName.isEmpty() && accepted.size() >= 2) {
            note = candidate;
            break;
        }
    }
    QVERIFY(note);
    const QString keyDefault = accepted.first();
    QCOMPARE(note->noteName, keyDefault);

    // The command sets directName at once. noteName follows only after generateScore, which is why
    // the score is regenerated before each noteName check.
    score->pushCommand(new NoteNameChange(score.get(), note, accepted.at(1)));
    QCOMPARE(note->directName, accepted.at(1));
    score->generateScore();
    QCOMPARE(note->noteName, accepted.at(1));

    // The undo clears directName again, and the next regeneration brings noteName back to the
    // key's default, the first accepted name.
    score->undoStack->undo();
    QVERIFY(note->directName.isEmpty());
    score->generateScore();
    QCOMPARE(note->noteName, keyDefault);
}

VELMORA_TEST_MAIN(TestUndoCommands)

} // namespace tst_undo_commands
#include "tst_undo_commands.moc"
