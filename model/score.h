// The central object of one open score: the score document, the settings
// and model objects built from it, and the view that shows its scene.
//
// This header is the table of contents of Score. Its operations are spread
// over the subsystem folders; each block below names the file that defines
// it. Lengths in the model are millimetres; scene coordinates are
// millimetres times Page::scaleFactor.
//
// Ownership: the Score alone holds page, defaultPage, style, defaultStyle,
// the parts, defaultPart, process, the measures and credits (and everything
// in them). Scene, undo stack, timer, actions and dialogs are its QObject
// children. The common note-font renderer is shared through the note-font
// cache (model/notefonts.h).
#pragma once

#include "layout/linefit.h"
#include "model/layoutrun.h"
#include "notenames/glyph_char_maps.h"
#include "notenames/lyric_pitches.h"
#include "notenames/scale_builders.h"
#include "platform/diskstamp.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct ItemTags;
namespace SafeWrite {
class FileSet;
}
namespace NoteInk {
struct Shape;
}
class Credit;
class Direction;
class DrawnItems;
class DialogTranspose;
class Directive;
class Lyrics;
class Measure;
struct RoomNeed;
class Notation;
class Note;
struct OctaveMarkPlace;
class OpeningSpan;
class SlurArcs;
class TextStack;
class NoteNameDialog;
class Page;
class Part;
class QAction;
class QColor;
class QContextMenuEvent;
class QDragEnterEvent;
class QDropEvent;
class QDateTime;
class MyTextItem;
class QFont;
class QGraphicsItem;
class QGraphicsItemGroup;
class QGraphicsLineItem;
class QGraphicsRectItem;
class GlyphItem;
class QGraphicsTextItem;
class QMenu;
class QMouseEvent;
class QPointF;
class QProcess;
class QSvgRenderer;
class QTimer;
class QUndoCommand;
class QUndoStack;
class ScaleDialog;
class Scene;
class SelectedDirection;
class SelectedDirective;
class SelectedNotation;
class SelectedNote;
class Slurs;
class Style;
class Tuplet;
class Voice;
class VoiceNumbering;
namespace SafeWrite {
class StreamedFile;
}
class WatcherItem;
enum class ScoreXmlMode : int;

class Score : public QGraphicsView
{
    Q_OBJECT

public:
    // model/score.cpp: construction, default settings, changed flags and
    // the autosave timer
    // With `autoSave` the score gets a repeating 10,000 ms autosave timer;
    // without it (previews, throw-away scores) it has none.
    Score(const QString &programVersion, int scoreNumber, bool autoSave, QWidget *parent = nullptr);
    ~Score() override;

    void setDefaultPage(Page *target) const;
    void setDefaultStyle(Style *target) const;
    // True also marks the score changed since the last autosave; false
    // never clears that.
    void setChanged(bool value);

    QString programVersion;
    int scoreNumber = 0;
    QString staffLyricFontFamily;
    QString wordFontFamily;
    QString lyricFontFamily;
    QString logText;
    // Measures (indices) whose narrowing below their minimum was logged.
    QSet<int> narrowedMeasuresReported;
    // Scene units: the ink of a line-start number's figures and the
    // advances of its figures and of a space in its font, by pixel size and
    // number, which the rows and the settling of texts read at every line's
    // start, kept while the text font they were measured in
    // (`numberFiguresFont`) stays.
    struct NumberFigures
    {
        QRectF ink;
        double advance = 0.0;
        double space = 0.0;
    };
    mutable QHash<quint64, NumberFigures> numberFigures;
    QFont numberFiguresFont;
    // Scene units, per rehearsal mark of the current generation, from its
    // letters' origin: the ink of its letters and frame, and the whole box
    // the settling moves, the letters' margin included.
    struct RehearsalLetterBoxes
    {
        QRectF ink;
        QRectF box;
    };
    mutable QHash<const Direction *, RehearsalLetterBoxes> rehearsalLetterBoxes;
    const RehearsalLetterBoxes &rehearsalLetterBoxesOf(const Direction *direction) const;
    // The squeezed measures (indices) as the log last told them: the
    // strongest squeeze (a LyricSqueeze) and how many syllables were left
    // out. A drawing that squeezes them alike tells nothing again.
    QMap<int, std::pair<int, int>> squeezedLyricsReported;
    // Measures (indices) of the current drawing holding sol-fa notes
    // spelled C flat, F flat, E sharp or B sharp, which the note fonts
    // name by the same pitch.
    QSet<int> respelledNoteMeasures;
    // (note font, glyph id) pairs a part's note font lacks in the current
    // drawing, with the measures (indices) that asked for them.
    QMap<std::pair<QString, QString>, QSet<int>> missingNoteGlyphs;
    // The note notices as the log last told them.
    QStringList noteNoticesReported;
    Scene *scene = nullptr;
    Page *page = nullptr;
    Page *defaultPage = nullptr;
    QList<Part *> parts;
    double maxNoteSize = 0.0;
    Part *defaultPart = nullptr;
    Style *style = nullptr;
    Style *defaultStyle = nullptr;
    QProcess *process = nullptr;
    int numParts = 0;
    std::shared_ptr<QSvgRenderer> commonRenderer;
    QList<Measure *> measures;
    QList<Measure *> displayedMeasures;
    bool reload = false;
    QList<double> lines;
    int numMeasures = 0;
    QList<Credit *> credits;
    bool outlineNoteFonts = false;
    QList<int> selectedMeasures;
    QList<SelectedNote *> selectedNotes;
    QList<SelectedDirection *> selectedDirections;
    QList<SelectedNotation *> selectedNotations;
    QList<SelectedDirective *> selectedDirectives;
    QUndoStack *undoStack = nullptr;
    bool canUndoFlag = false;
    bool canRedoFlag = false;
    bool changed = false;
    bool changedSinceAutoSave = false;
    WatcherItem *watcher = nullptr;
    bool dSw = false;
    bool noItemCache = true;
    QDomDocument document;
    QString filePath;
    // filePath as this score last read or wrote it (platform/diskstamp.h).
    DiskStamp fileStamp;
    QString documentText;
    QString musicXmlFilePath;
    QString lastText;
    QString creatorVersion;
    QString lastUpdate;
    QString lastUpdateRest;
    QString textFontFamily;
    bool cleanOutput = false;
    // What the score is loaded for and how it is rendered (LayoutCost::Run;
    // the window's editing unless its owner says otherwise before the
    // load), and what the last load estimated it to need at its peak for
    // that, in bytes; 0 before a load has counted it. Told when memory runs
    // out all the same.
    LayoutCost::Run memoryRun{};
    qint64 memoryEstimate = 0;
    double zoomFactor = 1.0;
    bool ghostNotes = false;
    // The item context menu's actions, in menu-table order.
    QAction *actChangeFitting = nullptr;
    QAction *actDelete = nullptr;
    QAction *actFontProperty = nullptr;
    QAction *actResetPosition = nullptr;
    QAction *actSetFont = nullptr;
    QAction *actDefaultFont = nullptr;
    QAction *actHorizontal = nullptr;
    QAction *actVertical = nullptr;
    QAction *actVerticalWriting = nullptr;
    QAction *actDefaultDirection = nullptr;
    QAction *actAlignHorizontally = nullptr;
    QAction *actAlignVertically = nullptr;
    QAction *actDefaultVisibility = nullptr;
    QAction *actVisible = nullptr;
    QAction *actInvisible = nullptr;
    QAction *actSlurCurveController = nullptr;
    QAction *actInvertSlur = nullptr;
    QAction *actOtsuToDoubleQuote = nullptr;
    QAction *actDoubleQuoteToOtsu = nullptr;
    QAction *actResetScale = nullptr;
    QAction *actChangeNoteName = nullptr;
    QAction *actResetNoteShift = nullptr;
    QAction *actInvertTie = nullptr;
    QAction *actEditScale = nullptr;
    QAction *actEnterTransposeStep = nullptr;
    // Text-less; the menu sets their text and directive text (data).
    QAction *directiveAction1 = nullptr;
    QAction *directiveAction2 = nullptr;
    QAction *directiveAction3 = nullptr;
    QAction *directiveAction4 = nullptr;
    QAction *directiveAction5 = nullptr;
    NoteNameDialog *noteNameDialog = nullptr;
    // The scale editor while it runs; freed after its modal run.
    ScaleDialog *scaleDialog = nullptr;
    DialogTranspose *transposeDialog = nullptr;
    QDomElement partListElement;
    QList<QDomElement> partElements;
    // Null for a score made without autosave.
    QTimer *autoSaveTimer = nullptr;
    // The development menu switches it off; nothing reads it yet.
    bool autoSaveSwitch = true;

signals:
    void sigScoreRepainted(const QRectF &visibleSceneRect);
    void sigCanUndo(bool value);
    void sigCanRedo(bool value);
    void sigDropFile(const QString &localPath);
    void sigRefreshLog(const QString &logText);
    // A line for the window's status bar about this score's drawing.
    void sigStatusMessage(const QString &message);

public slots:
    // Mirror the undo stack's state into canUndoFlag / canRedoFlag and on
    // to the main window.
    void canUndo(bool value);
    void canRedo(bool value);
    // Every move of the undo index (push, undo, redo) is a change for the
    // autosave.
    void undoIndexChanged(int index);
    // Both do nothing on a score without autosave timer.
    void autoSaveTimerStart();
    void autoSaveTimerStop();

public:
    // document/score_document_access.cpp: the document from text, child
    // element text, the font families of the MusicXML defaults
    // False when the text is not well-formed XML (the document is then
    // empty); `errorMessage` receives the line, column and reason.
    bool setXmlContent(const QString &text, QString *errorMessage = nullptr);
    // Text of the first direct child element named exactly `tagName`, or "".
    static QString childElementText(const QDomElement &element, const QString &tagName);
    // Sets wordFontFamily and lyricFontFamily from a `defaults` element.
    void parseDefaults(const QDomElement &element);

    // document/score_page_xml.cpp: the page settings element "tarn-page"
    // Appends tarn-page, made in this score's document, to `parent`.
    void writePageXml(const Score *source, QDomElement &parent);
    // Reads tarn-page into `target`; missing children keep their values.
    // Never fails: malformed values read false, 0 or 0.0; a number that is
    // not finite, a sheet code outside 0..9 or a custom size that is not
    // positive reads as the setting's default.
    void parsePage(Page *target, const QDomElement &element) const;

    // document/score_style_xml.cpp: the style settings element "tarn-style"
    // Appends tarn-style, made in this score's document, to `parent`, from
    // the source's Style and the display switches of its Page.
    void writeStyleXml(const Score *source, QDomElement &parent);
    // Reads tarn-style into `target` and the display switches into this
    // score's current Page; missing children keep their values. The
    // time-tick ratio of older files is converted by `fileVersion`: the
    // score-file reader passes creatorVersion (read from tarn-property
    // first), the environment-file reader programVersion, as this program
    // wrote that file. Never fails, like parsePage.
    void parseStyle(Style *target, const QDomElement &element, const QString &fileVersion);

    // document/score_part_reader.cpp: the reader of one MusicXML score-part
    // Reads the names and the tarn-part settings of a score-part into
    // `target` (already given its defaults), in document order, so later
    // names win. Never fails: malformed values read false, 0 or 0.0; a
    // number that is not finite and a note size that is not positive read
    // as the setting's default; an unknown notation-style name reads 0
    // with a debug line.
    void parseScorePart(Part *target, const QDomElement &element);
    // Reads the environment file's form of tarn-part into `target`:
    // "part-collapse" is the whole-rest-line flag, "part-whole-rest-line"
    // and "part-shift" are ignored; values read as in parseScorePart.
    void parseEnvironmentPart(Part *target, const QDomElement &tarnPart);

private:
    QString resolveTextFontFamily() const;
    void createContextActions();
    void createDirectiveActions();

public:
    // model/score_part_defaults.cpp: the default settings of a part
    void setPartDefaults(Part *part) const;

public:
    // model/score_part_copies.cpp: settings copies of a part list
    // New Parts of this score, without parent, one per part of `source` in
    // order, each with the source's settings (Part::copySettingsFrom) and
    // nothing loaded; the caller owns them. Empty for an empty list.
    QList<Part *> copyPartList(const QList<Part *> &source);

public:
    // view/score_undo.cpp: the one way onto the undo stack, and the macro
    // an UndoMacro guard (view/undomacro.h) opens at its first push
    // Pushes `command` (the stack takes it and runs its redo). While a
    // guard waits for its first push, its macro begins first, so pushes
    // made by helpers, and by slots that run while a guard is open (a modal
    // dialog's), land in it.
    void pushCommand(QUndoCommand *command);

private:
    friend class UndoMacro;
    // Called by the guard's destructor: ends the macro once the outermost
    // guard goes, if it was begun.
    void closeMacroGuard();
    QString pendingMacroName; // the outermost open guard's macro name
    int openMacroGuards = 0;  // guards alive, nested ones included
    bool macroBegun = false;  // the outermost guard's macro is on the stack

public:
    // model/score_item_tags.cpp: tagging scene items with their model
    // object (model/itemtags.h). Setters write the type, then their keys in
    // ascending order; getters read the indices only and never check the
    // type (callers test data(TagType) first). Unwritten keys read 0.
    void setNoteItemTag(QGraphicsItem *item, int measure, int part, int voice, int note);
    void setNotePartItemTag(QGraphicsItem *item, int measure, int part, int voice, int note);
    void setLyricItemTag(QGraphicsItem *item, int measure, int part, int voice, int note,
                         int lyric);
    void setOctaveInstItemTag(QGraphicsItem *item, int measure, int part, int voice, int note);
    void setNotationItemTag(QGraphicsItem *item, int measure, int part, int voice, int note,
                            int notation);
    void setFingeringItemTag(QGraphicsItem *item, int measure, int part, int voice, int note,
                             int fingering);
    void setUpBowItemTag(QGraphicsItem *item, int measure, int part, int voice, int note);
    void setStoppedItemTag(QGraphicsItem *item, int measure, int part, int voice, int note);
    void setHarmonicItemTag(QGraphicsItem *item, int measure, int part, int voice, int note);
    void setDirectiveItemTag(QGraphicsItem *item, int measure, int part, int voice, int note,
                             int directive);
    void setDirectionItemTag(QGraphicsItem *item, int measure, int part, int voice, int direction);
    void setCreditItemTag(QGraphicsItem *item, int credit);
    void setEndingItemTag(QGraphicsItem *item, int measure);
    void getItemTag(const QGraphicsItem *item, int *measure, int *part, int *voice,
                    int *note) const;
    void getLyricItemTag(const QGraphicsItem *item, int *measure, int *part, int *voice, int *note,
                         int *lyric) const;
    void getOctaveInstItemTag(const QGraphicsItem *item, int *measure, int *part, int *voice,
                              int *note) const;
    void getNotationItemTag(const QGraphicsItem *item, int *measure, int *part, int *voice,
                            int *note, int *notation) const;
    void getFingeringItemTag(const QGraphicsItem *item, int *measure, int *part, int *voice,
                             int *note, int *fingering) const;
    void getUpBowItemTag(const QGraphicsItem *item, int *measure, int *part, int *voice,
                         int *note) const;
    void getStoppedItemTag(const QGraphicsItem *item, int *measure, int *part, int *voice,
                           int *note) const;
    void getHarmonicItemTag(const QGraphicsItem *item, int *measure, int *part, int *voice,
                            int *note) const;
    void getDirectiveItemTag(const QGraphicsItem *item, int *measure, int *part, int *voice,
                             int *note, int *directive) const;
    void getDirectionItemTag(const QGraphicsItem *item, int *measure, int *part, int *voice,
                             int *direction) const;
    void getCreditItemTag(const QGraphicsItem *item, int *credit) const;
    void getEndingItemTag(const QGraphicsItem *item, int *measure) const;

    // model/score_queries.cpp: pitch numbers, part output, a note's
    // accepted names, line flags, part-name length and note-name tests
    // MIDI note number minus 58 (C4 is 2); an unknown step counts as C.
    int getPitchNumber(const QString &step, int alter, int octave) const;
    // True when some part is output. With `enforce` and none output, the
    // first part is switched on (the result is still false).
    bool checkPartOutput(bool enforce);
    // Copies of the names the note's scale accepts for its pitchIndex, or
    // for `pitch`; empty without a scale or entry.
    QStringList getNoteNameList(const Note *note) const;
    QStringList getNoteNameListOfPitch(const Note *note, int pitch) const;
    // Clears every measure's stage-end and page-end flags; always true.
    bool clearMeasureLineFlags();
    // Longest part name in characters x maxNoteSize x 0.8 (millimetres).
    double getMaxPartNameLength() const;
    bool isMeriNote(const QString &name) const;
    // The name starts with a string number "1-", "2-" or "3-".
    bool hasStringPrefix(const QString &name) const;

    // model/score_note_widths.cpp: note widths and spacing of a part, as
    // ratios of its note size
    // Advance of the aligned item at the note's firstAlignItem; 0 (and one
    // debug line) when any index is out of range.
    double getNoteItemWidth(int measure, int part, int voice, int note) const;
    double getNoteWidthByLevel(int part, int level) const;
    double getNoteWidth(int part, int noteType) const;
    // By the note's type and where `time` (divisions from the measure
    // start) falls in the beat. A measure with divisions 0 counts as 1.
    double getNoteWidthAtTime(int part, const Measure *measure, const Note *note, int time) const;
    double getNoteSpacing(int part, int noteType) const;

    // model/score_directions.cpp: where directions stand and their default
    // offsets
    bool isMeasureLevelDirection(int kind) const;
    // Millimetres: across the time axis the part's note line (or the
    // measure edge for measure-level kinds), along it the note's item, or
    // the measure's start or end. (0, 0) and a debug line for bad indices.
    QPointF getDirectionPosition(int measure, int part, int voice, int direction) const;
    // Writes the default offset of the direction's kind into x and y
    // without setting its moved flag; a moved direction is left alone.
    void setDefaultItemOffset(Direction *direction) const;
    // The anchor the direction is drawn from: getDirectionPosition, except
    // that in a part whose notes stand on strings across the row (Bunka) a
    // direction at its default offset starts from the outer string on its
    // side, as other styles start from their single note line.
    QPointF directionAnchor(int measure, int part, int voice, int index,
                            const Direction *direction) const;
    // mm along the line: how far a direction of `voice` at its default
    // offset starts past its note for the note's octave mark on its side;
    // 0 for none.
    double pastOctaveMark(int part, const Voice *voice, const Direction *direction) const;
    // How far the part's notes reach from its note line to either side
    // beyond a single note: the outer strings of Bunka, 0 elsewhere. mm.
    double noteSpread(int part) const;
    // layout/score_staff_note_reach.cpp: how far the staff notes of a
    // part's row on the displayed measures first..last stand beyond the
    // room the row keeps around its staff, away from the lyrics' side and
    // towards it (mm; 0 and 0 for any other notation).
    std::pair<double, double> staffNoteReachOf(int part, int first, int last) const;
    // layout/score_tuplet_side.cpp: whether the number of a staff tuplet
    // starting at `first` (of `voice` of `part` in `m`) stands on its notes'
    // lyrics side (down in horizontal writing, left in vertical writing),
    // where standing on its stems' side it would reach `reach` towards the
    // lyrics (mm: the frame's y in horizontal writing, minus its x in
    // vertical writing).
    bool tupletNumberTowardLyrics(const Measure *m, int part, int voice, const Note *first,
                                  double reach) const;
    // layout/score_direction_room.cpp: the room of direction texts
    // A default-placed direction item over the edge of its part's row moves
    // back inside the row.
    void keepDirectionInRow(QGraphicsItem *item, int measureIndex, int part,
                            const Direction *direction) const;
    // After drawing: default-placed words and dynamics move away from the
    // note line until clear of their stage's note glyphs (along it past the
    // glyph when that would leave their row), and along it past an earlier
    // text of the same row or an ending number ("1.") that they would
    // cover, as repeat signs and rehearsal marks do. A bracket or dashes
    // line that carries on settled words starts after them.
    void settleDirectionTexts();
    // mm: the room a part's row needs beyond its extent on the stage
    // first..last (displayed indices), above its notes and below them
    // (before its lyrics): what default-placed words above a staff and
    // octave-shift, hairpin and bracket lines on either side in every
    // notation need past the notes' ink (heads, stems, flags, beams,
    // strings) that the row does not hold, and in horizontal writing, in
    // the stage's first row, the rehearsal marks that hang from the
    // stage's top edge over it. 0 where the row suffices.
    struct DirectionBands
    {
        double above = 0.0;
        double below = 0.0;
        // Of `below`, what does not keep clear of the lyric line, and the
        // room past the notes that what does keep clear of it needs (none
        // when nothing does): below = max(belowApart, lyricSideNeed -
        // room before the lyric line).
        double belowApart = 0.0;
        double lyricSideNeed = -std::numeric_limits<double>::infinity();
        // The first part's: how far the lines running from the line's start
        // reach over its notes, which its number stands over.
        double linesAtStart = 0.0;
        // Of `above`, what the words beside the number opening a line
        // across a page leave to the rest: they are measured again once the
        // line is fitted.
        double aboveApart = 0.0;
        // The words beside them, mm along from the line's first measure and
        // how deep they stand past what is under them; none where `wordsEnd`
        // is 0.
        double wordsAlong = 0.0;
        double wordsEnd = 0.0;
        double wordsDepth = 0.0;
        // Words at the first beat of a measure whose rehearsal mark hangs
        // from the top edge over them: the displayed measure, the mark's
        // and the words' lengths along the line (mm), and the band above
        // the row that holds the mark hung over the words.
        struct WordsUnderLetter
        {
            int measure = 0;
            double letter = 0.0;
            double words = 0.0;
            double band = 0.0;
        };
        QList<WordsUnderLetter> wordsUnderLetters;
    };
    DirectionBands directionBandsOf(int part, int first, int last);
    // Whether words `words` mm long at the first beat of displayed measure
    // `i` can't stand beside its rehearsal mark, `letter` mm long, in the
    // measure's fitted length, where the next measure on the line opens
    // an ending: they stand under the mark then, at their beat, and the
    // row holds both.
    bool wordsUnderLetterOf(int i, double letter, double words) const;
    // A direction like `direction` at its default place, made in `probe`.
    Direction *defaultPlaceOf(const Direction *direction, Direction *probe) const;
    // Whether a one-line words direction above a part's notes would stand
    // on them at its offset: notes of several voices or a chord stacked
    // across the row reach past it, and it has no room along the line to
    // dodge them.
    bool wordsOnStackedNotes(const Measure *measure, int part, const Direction *direction) const;
    // mm out from a part's note line: the edge toward the notes of
    // default-placed words above them at their offset.
    double nearAtOffset(int part, const Direction *direction) const;
    // mm out from the note line: where the default-placed words `direction`
    // of `voice` in `measure`, drawn as `text`, whose edge toward the notes
    // stands `near` mm out in the row nearest them, stand once settled
    // after the words of its side before it, which `stack` holds (see
    // TextStack), where they stack over those; none in that row.
    std::optional<double> stackedNear(TextStack &stack, const Measure *measure, const Voice *voice,
                                      const Direction *direction, const QString &text,
                                      double near) const;
    // mm outward from a part's note line above its notes (up, or right in
    // vertical writing): how far the number and bracket of a tuplet over
    // the notes of `staff` (-1 any) at `time` (divisions from the
    // measure's start) reach, its notes' ink and the tuplet's rise; 0 where
    // no tuplet above the notes holds a note then.
    double tupletOverBeatBeyond(const Measure *measure, int part, int staff, int time) const;
    // The same for the tuplets that hold a note of `staff` that `holds`
    // picks: a bracket stands at one height over all its notes.
    double tupletsOverBeyond(const Measure *measure, int part, int staff,
                             const std::function<bool(const Voice *, const Note *)> &holds) const;
    // mm outward from a part's note line on a default-placed dynamic's
    // side: the room it needs when at its offset it would stand on what it
    // cannot move along past: the strings of a Bunka row in displayed
    // measure `i` down a column, the lines drawn with the notes across a
    // page that run under its glyph at its beat, where the line's fit `fit`
    // sets them (and the glyphs it meets there, where moving along past
    // them would set it on lines), and the ink reaching `noteInk` mm out
    // on its side (its note's, at the end of a line); just beyond them, and
    // beyond a hairpin it then meets that runs on past it, reaching
    // `hairpin` mm out. 0 when its offset keeps it clear of them.
    double dynamicPastStrings(const LineFit &fit, int i, int part, const Voice *voice,
                              const Direction *direction, double noteInk = 0.0,
                              double hairpin = 0.0) const;
    // The room below `part`'s row on a stage whose bands `bands` tells,
    // with the lyric line where it stands now.
    double directionBandBelow(int part, const DirectionBands &bands) const;
    // mm outward from the note line of a default-placed octave-shift,
    // hairpin or bracket line's staff, on its side: where a piece of it
    // over the measures first..last (indices into `measures`) stands, its
    // offset or farther, clear of the notes' ink and of the strings of a
    // Bunka row. A bracket line's `stop`
    // tells which way its end hook points.
    double lineAcross(int part, const Direction *start, int first, int last,
                      const Direction *stop = nullptr) const;
    // mm after a part's lyric band when its lyrics stand `below` mm farther
    // from their notes, past the band below the notes: the same room again,
    // so that they stay nearer their own notes than the next row's.
    double lyricNearness(int part, double below) const;
    // A default-placed octave-shift, hairpin or bracket line: its start
    // and stop records and the displayed measures it runs over (an
    // octave-shift line that never stops runs to the last one, with no
    // stop), and the times in its first and last measure where it starts
    // and stops.
    struct LineRun
    {
        const Direction *start = nullptr;
        const Direction *stop = nullptr;
        int from = 0;
        int to = 0;
        int fromTime = 0;
        int toTime = std::numeric_limits<int>::max();
    };
    // Fills lineRuns, per part, once per layout before the stages are
    // broken, so that each stage reads only its own lines.
    void collectLineRuns();
    QList<QList<LineRun>> lineRuns; // computed by layout
    // Scene units: the move that brings a measure-level mark (rehearsal,
    // repeat sign, tempo) across its stage's edge back inside the stage;
    // (0, 0) when it needs none. A user-moved mark is not asked.
    // In vertical writing a mark brought inside then moves down the column
    // past the part's notes it would cover, where `pastNotes`.
    QPointF measureLevelShiftIntoStage(const QGraphicsItem *item, int measureIndex, int part,
                                       bool pastNotes = true) const;
    // Fills `notes` (one list per part) with the note glyph boxes of the
    // stage that starts at displayed measure `first`, and `lines` with
    // those of the lines drawn with its notes.
    void collectStageNotes(int first, QList<QList<QRectF>> &notes,
                           QList<QList<QRectF>> &lines) const;
    // The boxes (scene units) of the ending numbers over the stage that
    // starts at displayed measure `first`, and of the measure number in its
    // corner with a word space after it (lineStartNumberRoom): the
    // texts over the first row stand clear of them.
    QList<QRectF> stageEndingNumbers(int first) const;
    // The boxes (scene units) of the bracket lines of the endings over
    // the stage that starts at displayed measure `first`, those at the
    // reader's offset.
    QList<QRectF> stageEndingLines(int first) const;
    // Scene units: moves a text that an ending's bracket line (`lines`)
    // runs along or through into the stage (down, or left in vertical
    // writing), a text's air past the line; true when it moved.
    bool dropUnderEndingLines(QGraphicsItem *item, const QList<QRectF> &lines) const;
    // Scene units: a text that stood at `from` on one of `texts` (an
    // ending's number, a rehearsal mark) may move away from the notes into
    // the row of the deepest of them, short of the bracket lines over it
    // (`lines`), and on along the line past `others` as moveAlongPast does.
    // It takes that place where it found none clear (`clear` false) or
    // where that place is nearer `from` along the line than where it is;
    // else it stays put. True when it moved.
    bool moveAlongInRowOf(QGraphicsItem *item, QPointF from, bool clear, const QList<QRectF> &texts,
                          const QList<QRectF> &lines, const QList<QRectF> &others, double limit,
                          double startLimit) const;
    // mm from the stage's top (right) edge that a text over displayed
    // measure `i` keeps clear of for the ending's bracket line over it, the
    // text's air included; 0 under none.
    double endingLineClearance(int i) const;
    // mm from the row's centre across the reading direction: how far a
    // direction text below the notes (left of them in vertical writing)
    // may reach before its band: the row's own edge, or where the lyrics
    // start, as the band below is measured.
    double textReachBelow(const Measure *measure, int part) const;
    // Scene units: the drawn boxes of the syllables of `part`'s notes in
    // `measure`.
    QList<QRectF> drawnSyllableBoxes(const Measure *measure, int part) const;
    // Scene units: the boxes of the hairpins drawn.
    QList<QRectF> hairpinBoxes() const;
    // Scene units: moves a direction item away from the note line (down or
    // left, or up or right) until it clears `notes`; where that would take
    // it across its row's edge it moves along instead (see moveAlongPast);
    // where it would land on a syllable it was clear of, it moves along
    // instead if that clears it within its own length, or else within
    // `limit` clear of the hairpins too. A glyph (a dynamic) may keep in
    // its row by its letters' ink, not by the air its box holds around
    // them, and may clear `notes` by them across the line too: see
    // TextClearing.
    enum class TextClearing { Box, LettersInRow, Letters };
    void clearDirectionOfNotes(QGraphicsItem *item, const Measure *measure, int part,
                               bool downOrLeft, const QList<QRectF> &notes, double limit,
                               TextClearing clearing = TextClearing::Box) const;
    // Moves the item along the reading direction until it clears `others`;
    // one that would run past `limit` (scene units) with its end or past
    // `startLimit` with its start, or that nothing clears, stays put. True
    // when it ends clear of them.
    bool moveAlongPast(QGraphicsItem *item, const QList<QRectF> &others, double limit,
                       double startLimit = std::numeric_limits<double>::max()) const;
    // Scene units: moves a text of `part` in `measure` away from the notes
    // (down or left, or up or right) until it clears the `texts` placed
    // before it: stacked over them where it found no room beside them in
    // its own measure. Where that would take it out of its row's band, it
    // stays put.
    void stackOver(QGraphicsItem *item, const Measure *measure, int part, bool downOrLeft,
                   const QList<QRectF> &texts) const;
    // Scene units: moves a text over the first part's notes at the first
    // beat of line-start displayed measure `first`, whose number stands in
    // its corner, to stand after `texts` (the number and the texts placed
    // after it), starting before `startLimit`, and then across clear of
    // the `ink` of the notes (their slurs, marks and lines) where its row
    // holds it. True where it ends clear of them all; else it is put back
    // where it stood and the answer is false.
    bool standBesideNumber(QGraphicsItem *item, int first, const QList<QRectF> &texts,
                           const QList<QRectF> &ink, double startLimit) const;
    // Scene units: moves a text standing after `texts` over the first
    // part's notes of `measure` across, away from the notes, to stand
    // level with the one it follows (their edges toward the notes on one
    // line), where its row holds it there and it meets none of them. With
    // `leaders`, it follows only one of those.
    void levelWithTextBefore(QGraphicsItem *item, const Measure *measure,
                             const QList<QRectF> &texts,
                             const QList<QRectF> *leaders = nullptr) const;
    // Scene units, across a page: whether `item`, words at the first beat
    // of displayed measure `i`, stand under the rehearsal mark of its bar
    // line among `letters` (wordsUnderLetterOf).
    bool wordsUnderLetterOfBar(const QGraphicsItem *item, int i,
                               const QList<QRectF> &letters) const;
    // Scene units, across a page: moves a text at the first beat of
    // `measure`, over the notes of part `part`, that stands under or after
    // one of `letters` (rehearsal marks, a word space wider along) marking
    // the measure's bar line, on past it and up level with it, where its
    // row holds it there, it meets none of `texts` and `ink`, ends before
    // `limit` and starts before `startLimit`. False where it stays.
    bool levelBesideLetterOfBar(QGraphicsItem *item, const Measure *measure, int part,
                                const QList<QRectF> &texts, const QList<QRectF> &letters,
                                const QList<QRectF> &ink, double limit, double startLimit) const;
    // Scene units: moves a rehearsal mark to its measure's start, past
    // `texts` (the signs and texts opening it), starting before
    // `startLimit`; at the first beat of line-start displayed measure
    // `lineStart` from the line's number on. There it rises across, away
    // from the notes, clear of their `ink` (glyphs, marks, slurs, lines),
    // where the row made it room. False where it finds no start before
    // `startLimit` past the texts: it is put back where it stood.
    bool standRaisedAtStart(QGraphicsItem *item, std::optional<int> lineStart,
                            const QList<QRectF> &texts, const QList<QRectF> &ink,
                            double startLimit) const;
    // Whether `item` reaches past the edge of the first row's room over
    // `measure`, away from the notes, by more than a touch, or past where
    // it `hung` from that edge.
    bool pastRowEdge(const QGraphicsItem *item, const QRectF &hung, const Measure *measure) const;
    // Scene units: a text raised past its row's edge from where it `hung`
    // `beside` the line's number stands past the ink that only grazes its
    // start there instead, raised clear of the rest, where that keeps it
    // in its row; else it stays raised.
    void standPastGrazingInk(QGraphicsItem *item, QPointF beside, const QRectF &hung,
                             const Measure *measure, const QList<QRectF> &ink) const;
    // Moves a text across a page to where the number of the line that
    // displayed measure `first` starts begins, from where it then moves on
    // past the number and the texts beside it.
    QGraphicsItem *toLineStart(QGraphicsItem *item, int first) const;
    // Scene units: the trills' wavy lines and the harmonics' circles at the
    // first part's notes in `measure`.
    QList<QRectF> wavesAndCircles(const Measure *measure) const;
    // Scene units: a tempo mark that runs past the bar line closing its
    // measure, or words or a tempo mark through a repeat sign (`signs`,
    // the boxes of the stage's repeat signs), move back along the line
    // to end before it, not before their measure's start; one that then
    // covers an earlier text of its row or a note (`others`) stands past
    // them away from the notes, stacked.
    void keepTextBeforeBar(QGraphicsItem *item, const Measure *measure, int part,
                           const Direction *direction, const QList<QRectF> &signs,
                           const QList<QRectF> &others) const;
    // model/score_directions.cpp (continued): the direction a direction
    // item's tags name. `index` counts in Voice::shownDirections(), as the
    // item's tag does, so a direction a multi-measure rest shows is found
    // too. Null when any index is out of range.
    Direction *directionAt(int measure, int part, int voice, int index) const;

    // model/score_note_chains.cpp: the long-repeat marks of every note
    void markNoteChains();

    // model/score_item_factories.cpp: glyph and bold text items, and the
    // centring of a glyph in a box
    // New items without parent; the caller (or the scene) owns them. The
    // glyph item holds its renderer for as long as it lives.
    GlyphItem *createSvgItem(int part, bool common, const QString &glyphId, bool grace, bool swap,
                             double a, double b) const;
    QGraphicsTextItem *createBoldTextItem(const QString &text, double factor) const;
    // Millimetres: the glyph (scaled by `factor`) centred in, or set
    // against the far end of, a box of length `size`.
    double getItemCenterX(const QGraphicsItem *item, double factor, double size) const;
    double getItemCenterY(const QGraphicsItem *item, double factor, double size) const;
    double getItemFarX(const QGraphicsItem *item, double factor, double size) const;
    double getItemFarY(const QGraphicsItem *item, double factor, double size) const;

    // glyphs/score_staff_geometry.cpp: staff-notation geometry
    // Millimetres across the staff from its middle line: steps x note size
    // x 0.125, negated in horizontal writing (higher pitch, smaller y).
    double getStaffStepOffset(int part, int steps) const;
    // The x (m11) and y (m22) scale of the glyph item of the note's first
    // aligned item; 1.0 when that item or its glyph is missing.
    double getNoteItemScaleX(Measure *measure, Note *note, int part, int voice) const;
    double getNoteItemScaleY(Measure *measure, Note *note, int part, int voice) const;
    // The note's staff step from its step letter, octave, clef ("G": B4 is
    // 0, "F": D3 is 0, any other clef 0) and octave shift; the measure and
    // part are not read.
    int getStaffStep(Measure *measure, int part, Note *note) const;
    // The five lines of each staff of the part, from the start of the
    // page's stage to the end of `measure` (the last of its line): one
    // untagged rectangle per line. Nothing for a part not in this score.
    void addStaffLines(Part *part, Measure *measure);

    // glyphs/score_staff_signatures.cpp: clefs, key and time signatures of
    // staff notation. Each glyph goes to the scene at the measure's
    // signature position (Aligner::signatureX, mm); clefs and keys move it
    // on. Unsupported clefs and keys write a debug line and draw nothing.
    void addMeasureStaffClefs(Measure *measure);
    void addMeasureStaffKeySignatures(Measure *measure);
    void addMeasureStaffTimeSignatures(Measure *measure);
    void addStaffClef(Measure *measure, int part, int staff, const QString &sign, int line);
    void genStaffKeySignature(Measure *measure, int part, int staff, int fifths);
    void addStaffTimeSignature(Measure *measure, int part, int staff, int beats,
                               const QString &beatsText, int beatType);
    // The room a key signature takes, in units of the largest note size:
    // |fifths| x 0.26 + 0.3, plus keySignatureGap when accidentals show,
    // and 0 before any key (fifths -99). The head width keeps the same room.
    double keySignatureRoom(const Measure *measure) const;
    static double keySignatureWidth(int fifths);
    static constexpr double keySignatureGap = 0.2;
    // How far the clef at the start of a line reaches above the note line
    // of the first part's first staff in the measure `measure`, mm; 0
    // where the first part draws no clef.
    double lineStartClefReach(const Measure *measure) const;

    // glyphs/score_glyph_dispatch.cpp: the glyphs of every chord of a
    // voice: opening marks, beat spacer, the notation worker's glyphs,
    // closing marks and breath. Glyph items are made without parent and
    // recorded in the voice's aligned items; the item generation puts them
    // into the scene, and the next regeneration deletes those it left out.
    // Lengths are millimetres. Indices must name existing objects.
    //
    // The chord list to pass to the next measure of the voice: empty for a
    // part without notes, a multi-measure rest or a voice without notes.
    QStringList collectVoiceGlyphIds(Measure *measure, int part, int voice,
                                     const QStringList &previous);
    // The chord (or note or rest) that starts at `noteIndex`; sets the
    // notes' item indices (alignItemBegin: first item with opening marks;
    // firstAlignItem: first own item; alignItemEnd: last item).
    QStringList addNoteGlyphs(Measure *measure, int part, int voice, int noteIndex, int onset,
                              const QStringList &previous);
    // Marks of the note's undeleted opening and closing directives, tagged
    // as directive items and stored on their directive. "gray(" sets
    // ghostNotes, "gray)" clears it.
    void addNoteOpenMarks(Measure *measure, int part, int voice, Note *note, int onset);
    void addNoteCloseMarks(Measure *measure, int part, int voice, Note *note, int onset);
    // The beat spacer before a note on a beat (quarter beats, or dotted
    // quarters in 3n/8); none where the measure has no beat length.
    void addSpacer(Measure *measure, int part, int voice, int noteIndex, int onset);
    // Appends ":Breath" to the note's display name (Note::glyphName).
    void addBreathItem(Measure *measure, int part, int voice, Note *note, int onset);
    QGraphicsItem *createNoteSvgItem(int part, const QString &glyphId, bool common);
    QGraphicsItem *createScaledMarkItem(const QString &glyphId, double lengthFactor,
                                        double scaleFactor, Measure *measure, int part, int voice,
                                        int noteIndex, int kind);
    // Returns the new item's index in the voice's aligned items.
    int appendNoteAlignItem(Measure *measure, int part, int voice, int staff, double width,
                            const QString &glyphId, double along, double across, int kind, int time,
                            QGraphicsItem *item, double cross, double offsetX, double offsetY);

    // glyphs/score_staff_notes.cpp: the staff-notation note worker. Each
    // glyph becomes one aligned item of the voice, as in the glyph
    // dispatch; glyphs the font lacks (dot counts above 4, rest
    // types without a glyph, clefs other than G and F) keep their aligned
    // item but draw nothing. Lengths are millimetres; `noteIndex` names the
    // chord's first (lowest) note and must be valid.
    void addStaffNote(Measure *measure, int part, int voice, int noteIndex, int onset);
    // Accidentals, heads (seconds displaced to the stem's other side), then
    // tremolo strokes, stem and flag, and ledger lines of the chord. Sets
    // each note's headShifted and the first note's chordHasSeconds.
    void addStaffNoteHead(Measure *measure, int part, int voice, int noteIndex, int onset);
    // The accidentals of a chord (notes lowest first, with their staff
    // steps) in columns before its heads, each clear of the heads and of
    // the accidentals beside it.
    void addStaffAccidentals(Measure *measure, int part, int voice, const QList<Note *> &chord,
                             const std::vector<int> &steps, int onset);
    void addStaffDots(Measure *measure, int part, int voice, int noteIndex, int onset);
    // Sets the note's dottedRest.
    void addStaffRest(Measure *measure, int part, int voice, Note *note, int onset);
    void addStaffArpeggio(Measure *measure, int part, int voice, Note *note);
    void addStaffClefChange(Measure *measure, int part, int voice, Note *note);
    // True when the note after the graces that follow `note` stops a
    // two-note tremolo.
    bool isNoteTiedInChord(Measure *measure, int part, int voice, Note *note) const;

    // glyphs/score_staff_voice_sides.cpp: the drawn stem direction
    // (Note::stemShown) of each note of a staff-notation voice; the file's
    // `stem` wins, else a voice sharing its staff takes its side (the
    // first voice up, the others down), else the head farthest from the
    // middle line decides, for a beamed group the whole group's.
    void setStaffStemDirections(Measure *measure, int part, int voice);
    // Staff steps (up positive) that a rest of a voice sharing its staff
    // moves to its voice's side, clear of the other voices' heads that
    // sound meanwhile; 0 for a voice alone on its staff.
    int restStepShift(Measure *measure, int part, int voice, const Note *rest);
    // Up (1) or down (2) for heads from staff step `lowest` to `highest`.
    static int stemFromSteps(int lowest, int highest);

    // glyphs/score_staff_stems.cpp: stems, flags and single-note tremolo
    // strokes of unbeamed staff notes; lengths in staff steps unless said.
    // 6.6 steps for quarters to 16ths, 7.6, 8.6 and 10.6 for shorter types,
    // 0 for others.
    static double getStemBaseLength(int noteType);
    // The stem of a note at `step` with `strokes` tremolo strokes.
    double getStemLength(const Note *note, bool up, int step, int strokes) const;
    // A chord's stem: its spread plus the stem at its far head.
    double getFlagOffset(const Note *note, bool up, int lowest, int highest) const;
    void scaleItemNonUniform(QGraphicsItem *item, int part, double fx, double fy) const;
    void addStaffTremolo(Measure *measure, int part, int voice, int noteIndex);
    // Nothing for a beamed note (the beam draws its stem), a whole note or
    // a breve. Writes the first note's stemEnd (mm from the middle line)
    // and stemAlignItem.
    void addStaffStemFlag(Measure *measure, int part, int voice, int noteIndex, bool seconds);
    void addStaffStemFlagV(Measure *measure, int part, int voice, int noteIndex, bool seconds);

    // glyphs/score_staff_ledger_lines.cpp: ledger lines below (1) and above
    // (2) the staff in horizontal (H) and vertical (V) writing. `extreme`
    // is the step of the outermost displaced head beyond the staff, else 0;
    // `shifted`: the chord's stem is down and its heads moved for seconds.
    void addLedgerLinesH1(Measure *measure, Note *note, int part, int voice, int step, int extreme,
                          bool shifted, bool seconds, double stepLength);
    void addLedgerLinesH2(Measure *measure, Note *note, int part, int voice, int step, int extreme,
                          bool shifted, bool seconds, double stepLength);
    void addLedgerLinesV1(Measure *measure, Note *note, int part, int voice, int step, int extreme,
                          bool shifted, bool seconds, double stepLength);
    void addLedgerLinesV2(Measure *measure, Note *note, int part, int voice, int step, int extreme,
                          bool shifted, bool seconds, double stepLength);

private:
    void addLedgerLines(Measure *measure, Note *note, int part, int voice, int step, int extreme,
                        bool shifted, bool seconds, double stepLength, bool above, bool horizontal);

public:
    // glyphs/score_staff_beams.cpp: the stems and beam polygons of one
    // beamed group of staff notes (first..last, main notes), added to the
    // scene; needs the notes' final positions. A group whose first note has
    // no stem direction draws nothing. Writes each stemmed note's stemEnd
    // (mm from the middle line of its staff). Given `shapes`, makes no
    // item: the stems and beams are appended there, where they would stand.
    void addStaffBeam(Measure *measure, int part, int voice, int first, int last,
                      QList<NoteInk::Shape> *shapes = nullptr);
    void addStaffBeamH(Measure *measure, int part, int voice, int first, int last,
                       QList<NoteInk::Shape> *shapes = nullptr);
    void addStaffBeamV(Measure *measure, int part, int voice, int first, int last,
                       QList<NoteInk::Shape> *shapes = nullptr);
    void addStaffBeamCrossH(Measure *measure, int part, int voice, int first, int last,
                            QList<NoteInk::Shape> *shapes = nullptr);
    void addStaffBeamCrossV(Measure *measure, int part, int voice, int first, int last,
                            QList<NoteInk::Shape> *shapes = nullptr);
    // True when a head of the chord of main note `note` lies beyond its
    // stem; false, with a debug line, for a note that is not a main note.
    bool flipExistsInChord(Measure *measure, int part, int voice, int note) const;

    // document/score_parse_measures.cpp: filling the measures from their
    // `measure` elements, then the passes that span measures and notes
    // (carried time, key and clefs, beams across rests, octave shifts, the
    // clef of every note). Runs on the measures the measure builder made.
    // False when a note names a voice or staff outside the model, or a
    // duration is too long (checkMeasureLengths); `refusal`
    // then receives the warning for the user, and the caller abandons the
    // load (the measures are incomplete).
    bool parseMeasures(QString *refusal = nullptr);
    // Reads every part of one measure. `carried` holds per part the
    // attributes that followed the last note of the part in the previous
    // measure: they belong to the part's next note, here.
    // `refusal` receives the warning when a note is refused. `voices` holds
    // the voice numbering of each part.
    bool parseMeasure(Measure *measure, QList<QList<QDomElement>> &carried,
                      const QList<VoiceNumbering> &voices, QString *refusal);
    // Joins the joined-beam codes of two neighbouring chord heads at one
    // level (0..4) across a rest.
    static void joinBeamLevel(Note *previous, Note *current, int level);
    // The passes, in the order parseMeasures runs them.
    void carryMeasureValues(int measureIndex);
    void joinBeamsAcrossRests();
    void applyOctaveShifts();
    void applyClefs();

    // document/score_measure_lengths.cpp: the bound on durations. False,
    // with `refusal` set to the warning, when a note or forward of the
    // measure, or one of its voices, lasts longer than
    // ReadBounds::longestDuration of its divisions, or a backup goes back
    // further than ReadBounds::divisionsCeiling.
    bool checkMeasureLengths(const Measure *measure, QString *refusal) const;

private:
    // The measure's own elements: its user scale and user break.
    void readMeasureExtension(Measure *measure, const QDomElement &element);

public:
    // document/score_parse_note.cpp: the reader of one `note` element
    // False (with `refusal` set to the warning text) for a voice outside
    // 1..32 or a staff outside 1..8; the note is then not to be used.
    // Voices come from `voices`, the numbering of the note's part; without
    // it the part the element stands in is numbered.
    bool parseMeasureNote(Note *note, const QDomElement &element, QString *refusal = nullptr,
                          const VoiceNumbering *voices = nullptr);

    // document/score_measure_elements.cpp: forward, barline and attributes
    // Duration of a `forward` in divisions; 0 when missing or malformed.
    static int parseForwardDuration(const QDomElement &element);
    // Bar style, repeat and ending of one side; a barline without a known
    // location changes nothing. Always true.
    bool parseMeasureBarline(Measure *measure, const QDomElement &element) const;
    // Divisions, key, time, multiple rest, staves and clefs. A clef before
    // note `noteIndex` > 0 of voice `voiceIndex` marks that note as a clef
    // change; clef numbers outside 1..8 and note indices that name no note
    // are ignored. Always true.
    bool parseMeasureAttributes(int partIndex, Measure *measure, int voiceIndex, int noteIndex,
                                const QDomElement &element);

private:
    void readClef(int partIndex, Measure *measure, int voiceIndex, int noteIndex,
                  const QDomElement &clef);

public:
public:
    // glyphs/score_worker_services.cpp: the services of the glyph dispatch
    // that the notation workers call: the chord-list comparison and the
    // spacer items. Items are made without parent; the generator adds
    // them to the scene.
    // True when both lists are non-empty, of equal length and equal
    // element by element (case-sensitive).
    bool isSameStringList(const QStringList &a, const QStringList &b) const;
    // A "Spacer" of the note-spacer width anchored at `onset`.
    void addSpacerTozan(Measure *measure, int part, int voice, int noteIndex, int onset);
    // A "Spacer" of `lengthFactor` note sizes along the reading direction.
    void addSpacerItem(double lengthFactor, Measure *measure, int part, int voice, int noteIndex);

public:
    // glyphs/score_chord_glyphs.cpp: the steps that the traditional
    // notation workers share: a chord's glyphs (or its repeat sign "Prev"),
    // a grace note and the arpeggio mark. Each appends glyph items and
    // aligned items to (part, voice) of the measure and records the item
    // indices on the notes it draws.
    // Draws the chord that starts at `noteIndex`; returns its note names
    // ("-pizz" appended for pizzicato notes), to compare the next chord with.
    QStringList addChordGlyphs(Measure *measure, int part, int voice, int noteIndex, int onset,
                               const QStringList &previous);
    // Draws a grace note at grace size (every note of a grace chord,
    // stacked), or a tremolo's second note small after its first.
    void addGraceNoteGlyph(Measure *measure, int part, int voice, Note *note, int onset);
    void addArpeggioItem(Measure *measure, int part, int voice, Note *note, int onset);

public:
    // glyphs/score_glyphs_simple_kinko.cpp: the notation workers of the
    // simple notations (one glyph per note, duration bars and dots) and of
    // traditional Kinko notation, with the simple notations' bars, dots and
    // rests. Workers return the chord list to pass to the next chord (empty
    // after a rest or a grace note) and write the note's display name
    // (Note::glyphName) and bar-and-dot count (Note::glyphKind).
    QStringList addNoteSimple(Measure *measure, int part, int voice, int noteIndex, int onset,
                              const QStringList &previous);
    QStringList addNote(Measure *measure, int part, int voice, Note *note, int onset,
                        const QStringList &previous);
    void addBarsSimple(Note *note, Measure *measure, int part, int voice, int onset);
    void addSimpleRest(Measure *measure, int part, int voice, Note *note, int onset);

public:
    // glyphs/score_glyphs_tozan_ikuta.cpp: the notation workers of
    // traditional Tozan notation and of the Ikuta koto and sangen
    // notations, with the Tozan duration bars and the rests of both. Same
    // conventions as the simple and Kinko workers.
    QStringList addNoteTozan(Measure *measure, int part, int voice, Note *note, int onset,
                             const QStringList &previous);
    QStringList addNoteIkuta(Measure *measure, int part, int voice, int noteIndex, int onset,
                             const QStringList &previous);
    void addBarsTozan(Note *note, Measure *measure, int part, int voice, int onset);
    void addTozanRest(Measure *measure, int part, int voice, Note *note, int onset);
    void addRestIkuta(Measure *measure, int part, int voice, Note *note, int onset);

public:
    // glyphs/score_ikuta_extensions.cpp: the Ikuta extension marks, one per
    // later time frame that a note covers, and the marks that stand for a
    // tied continuation in place of its note glyph.
    void addNoteExtensionsTimeFrame(Note *note, Measure *measure, int part, int voice, int onset);
    void addNoteExtensions(Note *note, Measure *measure, int part, int voice, int onset);

    // notenames/score_scales.cpp: the note scale of every notation style
    // and the staff lyric font's character maps; each returns a new object
    // that the caller owns.
    NoteScale *createScaleKinko() const;
    NoteScale *createScaleTozan() const;
    NoteScale *createScaleShinobue(int partIndex) const;
    NoteScale *
    createScaleKoto(const QString &tuning, const QString &scaleName, bool seiha,
                    NoteNames::ScaleNameWarning warning = NoteNames::ScaleNameWarning::Show);
    NoteScale *createScaleSangenIkuta(const QString &tuning) const;
    NoteScale *createScaleSangenYamada() const;
    NoteScale *createScaleShamisenBunka(const QString &tuning) const;
    NoteScale *createScaleDoremi() const;
    NoteScale *createScalePercussion() const;
    NoteNames::GlyphCharMap *getStaffNoteMapKinko() const;
    NoteNames::GlyphCharMap *getStaffNoteMapTozan() const;
    NoteNames::GlyphCharMap *getStaffNoteMapTozan_Circled() const;
    NoteNames::GlyphCharMap *getStaffNoteMapShinobue_Numeric() const;
    NoteNames::GlyphCharMap *getStaffNoteMapShinobue_Kanji() const;
    NoteNames::GlyphCharMap *getStaffNoteMapKoto() const;
    NoteNames::GlyphCharMap *getStaffNoteMapSangen() const;
    NoteNames::GlyphCharMap *getStaffNoteMapShamisen() const;
    NoteNames::GlyphCharMap *getStaffNoteMapDoremi() const;
    int getMinNumber(const QStringList &numbers) const;
    int getMaxNumber(const QStringList &numbers) const;

public:
    // layout/score_time_alignment.cpp: the time ticks of each measure
    // Rebuilds the measure's ticks from its time signature, divisions and
    // the length of its first voice (making its Aligner when it has none).
    // Returns 1.
    int setUpMeasureTics(Measure *measure);
    // In a row that draws time ticks, moves every glyph that stands at a
    // tick (and the chord glyphs stacked on it) along inside its place, so
    // that its ink starts a little after the tick instead of on it.
    void keepGlyphsOffTheirTicks();

public:
    // layout/score_regeneration.cpp: one regeneration, from the model to
    // the complete picture of every page
    // Runs every pass in order and writes its entry line and elapsed time
    // to the debug output. It never rebuilds the model (the multi-measure
    // rest merge lives in computed fields; `reload` is not read), so undo
    // commands and selections stay valid. Completes with no parts or no
    // measures. Always true.
    bool generateScore();
    // Empties every voice's aligned items, sets up each measure's ticks,
    // then collects the glyphs of every voice, part and measure. Returns 1.
    int prepareAlignment();
    // Forgets every pointer into the previous picture and every glyph
    // selection result: items of model objects and measures, the lists of
    // measure numbers and bar lines, note item indices (-1) and display
    // names.
    void resetComputedFields();
    // Deletes the glyph items that the glyph selection made and no scene
    // took (the scene owns the others), and clears the aligned items'
    // pointers to them. The regeneration does this when it ends (a voice
    // left undrawn keeps no item) and before it collects new glyphs.
    void releaseUnplacedGlyphItems();

public:
    // layout/score_graphic_items.cpp: every graphic item, in the order the
    // frame steps list below (layout/score_item_frame.cpp); returns 1.
    int generateGraphicItems();

public:
    // document/score_model_rebuild.cpp: the one deliberate rebuild of the
    // model from a document text (the clean refresh)
    // On success `text` is the document text and everything that pointed
    // into the old model is gone with it: the scene's items, the undo stack,
    // the selections, the drawing helpers' slots and the remembered scale
    // warnings. An undo stack that was not clean marks the score changed,
    // so unsaved edits still count after their history is gone. False when
    // the loader refuses the text (it has told the user); the score is then
    // exactly as it was.
    bool rebuildModel(const QString &text);

public:
    // document/score_release_document.cpp: a score kept only for drawing
    // Lets go of the MusicXML document and of every element of it the
    // model holds: on a long score the document takes more memory than the
    // model and the drawing together. The document is kept for saving,
    // the MusicXML export and the edits, which all write into it; a score
    // that only regenerates and draws its pages (the renderer writing PDF
    // and SVG) never reads it after the load. Afterwards the score still
    // regenerates and exports pages alike; saving, the MusicXML export, the
    // autosave and the edits refuse it from then on (see refuseReleased).
    void releaseDocument();
    // True, after one warning naming the score, when the document has been
    // released: the caller then writes or changes nothing. False otherwise.
    bool refuseReleased();
    bool documentReleased = false;

public:
    // layout/score_after_generation.cpp: passes over the generated items
    // Hides the glyphs of notes that continue a chain (tie continuations,
    // repeated notes) in every output part, except "Prev" and "Breath..."
    // glyphs. Nothing moves and nothing leaves the scene.
    void hideTiedNoteGlyphs();
    // The same for one part, output or not.
    void hideTiedNoteGlyphsOf(int part);

public:
    // layout/score_text_forms.cpp: character forms of drawn texts for the
    // writing direction; pure conversions of a copy of the text.
    static QString toVerticalPunctuation(const QString &text);
    static QString convertCharsForHorizontal(const QString &text);
    static QString convertCharsForVertical(const QString &text);

public:
    // notenames/score_note_scales.cpp: every part's note scales, and every
    // note's pitch number, shift, key and scale
    // Rebuilds each part's scales and scaleTexts from its style and its
    // scale and transpose directives, then stamps every note. The koto
    // builder's 25-string warning is shown once per faulty directive.
    void SetNoteScales();
    // The scales the notes point to, owned here. Every SetNoteScales
    // replaces them, so a note's noteScale is valid until the next call.
    std::vector<std::unique_ptr<NoteScale>> noteScales;
    // Faulty ".scale{" directives (object, text) whose warning was shown;
    // one that leaves the score or changes its text may warn again.
    QSet<QPair<const Directive *, QString>> warnedScaleDirectives;

public:
    // notenames/score_note_names.cpp: every note's name, from its scale or
    // directly from its value, spelling or voice
    void setNoteNames();
    void setPartNoteNames(int partIndex);
    QString getStaffNoteNames(Note *note) const;
    // Also rewrites the note's pitchNumber from its spelling.
    QString getTraversoNoteNames(Note *note) const;
    QString getDoremiNoteName(Note *note) const;
    // notenames/score_note_notices.cpp: the lines that tell of notes drawn
    // otherwise than spelled, or by a glyph their note font lacks; the log
    // and the status line hear them when they change.
    QStringList noteNoticeLines() const;
    void reportNoteNotices();
public slots:
    // True when the note's scale lists `name` under `key`; false without a
    // scale or entry.
    bool noteNameValidateNew(Note *note, int key, const QString &name);

public:
    // notenames/score_octave_marks.cpp: the shakuhachi octave-instruction
    // marks, cleared in every other part
    void setOctaveInstMarks();
    void setOctaveInstMarksOfPart(int partIndex);

public:
    // document/score_parse_notations.cpp: a note's `notations` elements
    // Reads one `notations` element into the note: its Notations (one per
    // element that document/markpairing.h says makes one, in document
    // order), slur, tuplet, tremolo, wavy-line, glissando and slide states,
    // marks, fingerings and directives. The note's first `notations`
    // element starts it afresh; later ones add to it. Never fails; returns
    // the note's notation count.
    int parseNoteNotations(Note *note, const QDomElement &notations);

private:
    void resetNoteNotations(Note *note);
    void parseSlur(Note *note, const QDomElement &slur);
    void parseArticulations(Note *note, const QDomElement &articulations);
    void parseOrnaments(Note *note, const QDomElement &ornaments);
    void parseWavyLine(Note *note, const QDomElement &wavyLine);
    void parseTremolo(Note *note, const QDomElement &tremolo);
    void parseTuplet(Note *note, const QDomElement &tuplet);
    void parseTechnical(Note *note, const QDomElement &technical);
    void parseFingeringText(Note *note, const QDomElement &fingering);
    void applyDirectiveToNote(Note *note, const Directive *directive);

public:
    // document/score_parse_direction.cpp: one `direction` element
    // Appends one Direction per item that document/markpairing.h counts, in
    // document order, to voice `voiceIndex` of part `partIndex`, at note
    // `noteIndex` (-2: the end of the measure). False, with `refusal` set
    // to the warning for the user, when its staff number exceeds the
    // part's 8 staves: the caller abandons the load. Bad part or voice
    // indices add nothing.
    bool parseMeasureDirection(Measure *measure, int partIndex, int voiceIndex, int noteIndex,
                               const QDomElement &element, QString *refusal = nullptr);

private:
    void readDirectionType(const QDomElement &directionType, int noteIndex,
                           QList<Direction *> &made, bool &tilde, bool &caret);
    Direction *readWords(const QDomElement &words, const QDomElement &directionType, int noteIndex,
                         bool &tilde, bool &caret);
    Direction *readMetronome(const QDomElement &metronome, const QDomElement &directionType,
                             int noteIndex);
    Direction *readWedge(const QDomElement &wedge, int noteIndex);
    Direction *readLine(const QDomElement &line, int noteIndex, bool tilde, bool caret);

public:
    // document/score_directive_texts.cpp: reading directive texts; pure
    // functions of the text
    // The DirectiveType (document/directive_type.h) of the text.
    static int getDirectiveType(QString text);
    // What the directive shows: a quoted text without its quotes, a scale
    // directive's tuning, any other "." text without the dot.
    static QString getDirectiveText(QString text);
    // The integer between the first "{" and the next "}"; 0 when that is no
    // 32-bit integer; -1 without "{" or without "}" after it.
    static int getDirectiveNumber(QString text);
    // The text between the first and the last "'"; all after a lone quote;
    // the whole text without quotes.
    static QString getQuotedText(QString text);

public:
    // layout/score_regeneration_request.cpp: regeneration asked for from
    // inside an event handler
    // Posts one regeneration to the event loop; requests made before it
    // runs are served by that one. An item's mouse handler must not
    // regenerate at once: the regeneration clears the scene and deletes the
    // item whose handler is still running.
    void requestRegeneration();
    bool regenerationPending = false;
signals:
    // Sent from the event loop for each served request; the regeneration
    // is connected to it.
    void sigRegenerate();

public:
    // layout/score_item_frame.cpp: the frame of every generation (pages,
    // measure items, stage brackets, measure numbers, stage lines, break
    // marks, footer). The item generation calls them in this order:
    //   1. beginGraphicItems: the scene cleared, a new watcher, the page
    //      cursor on the first page, its number and stage frame;
    //   2. genMeasureFrames: the first pass over the displayed measures;
    //   3. page->resetPages(), so the second pass counts pages afresh;
    //   4. the second pass over every measure (skipping the measures merged
    //      into a multi-measure rest): the measure phase, which calls
    //      genBreakMark, then the parts, with advancePageAfterMeasure after
    //      the first part;
    //   5. genFooterLine; 6. the credit texts; 7. drawClosingFrames.
    // The drawing helpers of every part are reset by the regeneration
    // before step 1. Measures need their origin, width and height (mm) and
    // their stageEnd/pageEnd flags from the line and page layout.
    void beginGraphicItems();
    void genMeasureFrames();
    void advancePageAfterMeasure(const Measure *measure);
    // The break mark of the measure at `measureIndex` (full list), unless
    // the output is clean or the measure has no break. Null when none.
    QGraphicsItem *genBreakMark(int measureIndex);
    void genFooterLine();
    void drawClosingFrames();

public:
    // layout/score_page_frames.cpp: stage frames, stage lines, grid
    // outline, double-sheet frames and debugging frames. Arguments in mm,
    // except drawDebugLine (scene units); items go to the scene.
    void drawStageFrame();
    void drawStageLineHorizontal(double y);
    void drawStageLineVertical(double x);
    // Moves the page cursor to the last page.
    void drawGridOutline();
    int drawDebugFrames();
    // False (nothing drawn) unless the sheet is a double sheet; leaves the
    // page cursor on the last page.
    bool drawDoublePageFrames();
    void drawDebugLine(const QColor &color, double x1, double y1, double x2, double y2);

public:
    // layout/score_frame_texts.cpp: measure numbers, the footer line and
    // the page number label. Positions in mm; each returns 1.
    // In horizontal writing the number of the line that displayed measure
    // `lineStart` starts stands where lineStartNumber puts it.
    int drawMeasureNumber(double x, double y, int measureIndex, int lineStart = -1);
    // Where the measure number of a line stands in horizontal writing,
    // mm: its box starts `along` past the line's start (its first bar
    // line; before it, negative, where the part names leave it room), its
    // top `top` under the line's top edge (in the corner, so that the
    // figures' ink stands half a millimetre under it: the font's leading
    // over the figures is no room it needs), and it reaches `depth` down
    // from that edge, the figures and the air under them (0 where it
    // stands before the line, over no note). `reach` is how far along the
    // line past its start the number's ink and a word space after it
    // reach: an ending's bracket begins there, and the notes under that
    // stretch stand below the number, their row making the room
    // (lineStartNumberBand). `inkEnd` is where the figures' ink ends.
    struct LineStartNumber
    {
        double along = 0.0;
        double reach = 0.0;
        double inkEnd = 0.0;
        double top = 0.0;
        double depth = 0.0;
    };
    // The place of the number of the line that displayed measure `first`
    // starts; none in vertical writing or where no number is drawn. The
    // rows are sized and the number drawn by it.
    std::optional<LineStartNumber> lineStartNumber(int first) const;
    // Scene units: the box of the number of the line that displayed
    // measure `first` starts where it stands in the line's corner, from its
    // place to its reach and depth; null where `first` starts no line or
    // its number stands before the line or is not drawn. An ending's
    // bracket, or a running-on slur that would strike the number, begins
    // after it; the texts over the first row stand clear of it.
    QRectF lineStartNumberRoom(int first) const;
    // The measure numbers of the current generation, in the scene.
    QList<QGraphicsItem *> measureNumberItems;
    // The bar lines of the current generation but a repeat sign's, in the
    // scene: they give way to the texts over them, a line across staves
    // split into pieces where a text stands between two staves.
    QList<QGraphicsLineItem *> barLineItems;
    // The items of the picture the checks after drawing read, gathered
    // once the picture stands; none outside those checks.
    const DrawnItems *drawnItems = nullptr;
    int drawFooterText(const QString &text);
    int genPageNumber();
    // `position` (scene units) moved right and down as far as needed to
    // keep the printer's margin from the current sheet's left and upper
    // edges.
    QPointF keptOffSheetEdge(QPointF position) const;
    // The highest scene y a printed thing may start at on the current sheet.
    double printableTop() const;
    // The lowest scene y a text above a vertical column starting at
    // `columnTop` (mm) may reach without touching its bracket or frame.
    double lowestFootAboveColumn(double columnTop) const;

public:
    // layout/score_stage_bracket.cpp: the bracket that joins the parts of
    // one line, thin lines with `thin`, else note-font glyphs; returns 1.
    int genBracketItems(const Measure *measure, bool thin);

public:
    // layout/score_mark_lines.cpp: the movable tremolo wavy line of a note
    // and the hooked line of a movable text group.
    // A tremolo (start or single) note's wavy line, movable and tagged as
    // its notation; `k` scales the offsets (a note size, mm). The default
    // offset of an unmoved notation is used without being stored on it.
    // Returns 1.
    int genNotationWavyLine(int measure, int part, int voice, int noteIndex, int notationIndex,
                            Note *note, Notation *notation, double k);
    // lineStyle 1 solid, 2 dashed, 3 dotted (others solid); hooks 0 none,
    // 1 and 2 the two sides; length in mm. The lines go into `group`.
    void addHookedLineToGroup(QGraphicsItemGroup *group, int lineStyle, double length,
                              int startHook, int endHook);

public:
    // layout/score_beam_lyric_extent.cpp: how far the lyrics under a beam
    // group reach across the reading direction (mm from the part offset);
    // 0.0 for a note that starts no beam group.
    double getBeamLyricExtent(const Measure *measure, int part, int voice, int noteIndex) const;

public:
    // layout/score_articulation_items.cpp: the articulation and ornament
    // marks of a note (movable glyphs, z 10), stacked outward from it; the
    // tremolos of traditional notations become wavy lines. `size` is the
    // part's note size (mm). An unmoved notation gets its default offset
    // (note sizes) without being marked moved. Slurs, wavy lines and a
    // grace note's fermata draw nothing here.
    void genArticulationItems(int measureIndex, int part, int voice, int noteIndex, Note *note,
                              double size);
    // Scene units along the line in horizontal writing, from where the
    // note's glyph `glyph` stands: where the mark `notation` of `note` starts
    // and ends at its default place, as genArticulationItems sets it; `f`
    // is the part's note size. None for a notation drawn as no mark there.
    std::optional<std::pair<double, double>> markSpanAlong(int part, const Note *note,
                                                           const Notation *notation,
                                                           const QGraphicsItem *glyph,
                                                           double f) const;

public:
    // layout/score_fingering_items.cpp: the fingering glyphs of a note
    // (z 20) and the continuation lines of held ("--") fingerings, each
    // fingering's group moved by one handle. `size` is the part's note
    // size (mm). Texts other than 0-5, "中" and "エ" draw nothing.
    void genFingeringItems(int measureIndex, int part, int voice, int noteIndex, Note *note,
                           double size);

public:
    // layout/score_bow_marks.cpp: the up-bow and stopped marks (staff
    // notation only) and the harmonic mark of a note, movable, z 10. `k`
    // scales the user offsets (the part's note size, mm). Returns 0.
    int genBowingItems(int measureIndex, int part, int voice, int noteIndex, Note *note, double k);

public:
    // layout/score_directive_items.cpp: the movable glyph (z 10) of one
    // directive of a note: a technique mark found by the directive's name,
    // or the on-screen marker of a setting, which clean output leaves out.
    // A name that matches no mark draws nothing. An unmoved directive gets
    // its default offset (note sizes) without being marked moved.
    void genTechniqueItems(int measureIndex, int part, int voice, int noteIndex, Note *note,
                           int directiveIndex, Directive *directive);

public:
    // layout/score_bar_lines.cpp: bar lines, repeat dots and the beam line
    // Bar lines and repeat signs of every output part at both ends of the
    // measure (its shown right end for a multi-measure rest), and the
    // plain lines of measure-display-barline. `leftDrawn`: the measure
    // before ended with a bar line. True when a right bar line was drawn
    // and the measure does not end its line.
    bool genMeasureBarLines(Measure *measure, bool leftDrawn);
    // How far the lines drawn at a measure's end reach back into it along
    // the reading direction, mm, pens included, in the rows of `part`.
    double closingLinesReach(const Measure *measure, int part) const;
    // One line item in mm, z-value -20, owned by the scene. `kind`: 0 no
    // pen, 1 plain, 2 dashed, 3 dotted, 4 thin; `thick` wins over it.
    QGraphicsItem *drawBarLineVertical(bool thick, int kind, double x, double y1, double y2);
    QGraphicsItem *drawBarLineHorizontal(bool thick, int kind, double y, double x1, double x2);
    // A black dot in the square (x, y, 2r, 2r), mm, owned by the scene.
    QGraphicsItem *drawRepeatDot(double x, double y, double r);
    // Beam line n at offset o across, from a to b along (mm); owned by the
    // scene.
    QGraphicsLineItem *drawBeamLine(int n, bool horizontal, double offset, double from, double to);

public:
    // layout/score_multi_rest.cpp: the bar of a multi-measure rest in one
    // part, one per staff, with `count` beside it; returns 1.
    int genMultiRestItems(Measure *measure, int part, int count);

public:
    // layout/score_ending_items.cpp: the ending bracket from `first` to
    // `last` (measures of this score), one segment per line; the first
    // carries the label and becomes first->endingItem's handle.
    void genEndingItems(Measure *first, Measure *last);
    // mm from its stage's top edge (in vertical writing its right edge)
    // into the stage to an ending's bracket line: at the reader's offset a
    // little air inside the frame line, never over the line before it; at
    // any other offset where the offset says, outside too.
    double endingInset(const Measure *first) const;
    // mm an ending reaches past its bracket line into its stage over one
    // measure: the line's pen, with a hook there (`hook`) the hook.
    double endingDepth(bool hook) const;
    // Where the number of the ending that `first` opens reaches, mm: past
    // its bracket line into its stage, its digits' ink (`ink`) and the box
    // of its letters, the font's descent under the digits (`letters`);
    // along the line from the start of the measure it opens, the far end
    // of its ink (`end`), where no measure number at the start of a line
    // moves it on.
    struct EndingLabelReach
    {
        double ink = 0.0;
        double letters = 0.0;
        double end = 0.0;
    };
    EndingLabelReach endingLabelReach(const Measure *first) const;
    // mm the closing hook of an ending stands before its last measure's end.
    static constexpr double endingEndInset = 2.0;
    // Fills endingReach once per layout before the stages are broken, so
    // that each stage makes room for the endings over it at the reader's
    // offset; one the user or a file placed stands where it was put.
    void collectEndingReach();
    // Per displayed measure: how far (mm) from its stage's top (right)
    // edge the endings over it reach into the stage along the bracket
    // line, under a number and opening hook at its start and under a
    // closing hook at its end; 0 under none.
    struct EndingReach
    {
        double line = 0.0;
        double start = 0.0;
        double end = 0.0;
        // Under the number alone (its ink, and the box of its letters),
        // and under the opening hook alone.
        double label = 0.0;
        double letters = 0.0;
        double openingHook = 0.0;
        // Along the line from the measure's start, where its number's ink
        // ends; 0 where no number starts.
        double labelEnd = 0.0;
    };
    QList<EndingReach> endingReach; // computed by layout
    // mm the band above the first part's row needs over displayed
    // measures `first` to `last`, past the room beside its notes, for the
    // endings over them; 0 when none needs more. Once the line is
    // `fitted`, over the slurs' arcs under them too.
    double endingBandOf(int first, int last, bool fitted = false) const;
    // mm from the stage's top (right) edge: how far into the stage the
    // endings over displayed measure `i`, reaching as `reach` tells, stand
    // over the slurs' arcs `arcs` of their fitted line under them, the
    // number over those of a line's start where `numberMayMove`.
    double endingOverArcs(const SlurArcs &arcs, int i, const EndingReach &reach,
                          bool numberMayMove) const;
    // mm along displayed measure `i` from its start: where the number of
    // the ending opening it stands once its line is fitted, from its
    // opening hook to its ink's end.
    std::pair<double, double> fittedEndingNumberSpan(int i, const EndingReach &reach,
                                                     bool numberMayMove) const;
    // mm from the stage's top edge: how far into the stage the number of
    // the ending opening displayed measure `i` stands over the first
    // part's traditional notes, their marks and tuplets under it where the
    // fit set them; 0 for none.
    double fittedEndingNumberOverInk(int i, const EndingReach &reach, bool numberMayMove) const;
    // mm the band above the first part's row needs at the start of the
    // line that displayed measure `first` starts, past the room beside its
    // notes, for the measure number standing there (lineStartNumber) over
    // the notes and signs under it and over `lines` (mm past the note
    // line), the reach of the lines running over them.
    // With `fitted`, the notes stand where the line's fit put them.
    double lineStartNumberBand(int first, double lines, bool fitted = false) const;
    // Of those, what the number needs standing at `number`. Given `arcs`,
    // it is a text beside the number once the line is fitted: the slurs
    // under it reach `arcs` mm past the note line, a note counts where its
    // glyph's middle stands under it, and the tuplets' brackets as the row
    // counted them before the fit. With `wholeGlyphs` a note counts wherever
    // its glyph reaches under the text, and the tuplets stand as drawn.
    double numberNeed(int first, const LineStartNumber &number, double lines, bool fitted = false,
                      std::optional<double> arcs = std::nullopt, bool wholeGlyphs = false) const;
    // What the words opening the line at displayed measure `first` (`bands`
    // tells where they stand) need over what the line's fit set under them:
    // the notes, their marks and slurs where numberNeed counts them beside
    // the number, and the tuplets' numbers and brackets as the drawing sets
    // them. None where no such words stand, or they run on past the first
    // measure, which that does not measure.
    std::optional<double> fittedOpeningWordsBand(int first, int last, double lines,
                                                 const DirectionBands &bands) const;
    // Of those, what the rehearsal mark beside the number needs over the
    // notes where the line's fit put them; 0 where none stands there.
    // The line ends at displayed measure `last`.
    double fittedOpeningMarkBand(int first, int last, double lines) const;
    // mm past the note line: how far the numbers of `part`'s traditional
    // tuplets in `measure` reach, or their brackets, where they stand from
    // `from` to `to` mm along it in the line's fit, each moved out clear
    // of its notes and their marks as the drawing moves it. 0 for none.
    double fittedTupletsUnder(const Measure *measure, int part, double from, double to) const;
    // mm: how far those of `part` over displayed measures `first` to
    // `last` reach past the edge of its row, 0 for none and for a part
    // that draws no boundary line over its band.
    double fittedTupletsPastRow(int part, int first, int last) const;
    // Once the lines are fitted: the first row of each line made as deep
    // as its number and its rehearsal mark need over the notes where the
    // fit put them, and the stages broken into pages again where one grew.
    void keepRoomOverFittedNumbers();
    // mm along from displayed measure `first`'s origin: where the
    // rehearsal mark at its first beat ends, standing a word space and
    // `air` after the line's number in its corner; where no mark stands
    // there, where the number's room ends. 0 where no number stands there.
    double openingMarkEnd(int first, double air) const;
    // mm: how long the longest rehearsal mark at the first beat of displayed
    // measure `first` is along the line; 0 for none.
    double openingMarkLength(int first) const;
    // That mark; none for none.
    const Direction *openingMark(int first) const;
    // The number of the line that displayed measure `first` starts where
    // the texts at its first beat stand beside it: in the corner over a
    // row of a traditional notation. None elsewhere.
    std::optional<LineStartNumber> openingNumber(int first) const;
    // The start of the line that displayed measures `first` to `last` make
    // up, where its number, a rehearsal mark and words stand side by side.
    OpeningSpan openingSpan(int first, int last) const;
    // How the line of displayed measures `first` to `last` shares its
    // length among them: as placed once it is, else as foretold.
    LineFit lineFitOf(int first, int last) const;
    // mm past the note line: the room the row keeps under rehearsal mark
    // `mark` at the first beat of displayed measure `first`, which starts a
    // line that `last` ends: what rises beside the number in the line's
    // corner, a word space after it (the notes with their marks, tuplet
    // brackets and slurs), which the mark stands raised over. None where no
    // number stands in the corner.
    std::optional<double> openingMarkUnder(int first, int last, const Direction *mark) const;
    // mm: how far past the note line the ink reaches under the words
    // `shown[index]` at the first beat of displayed measure `first`, which
    // starts a line that `last` ends, standing a word space after its
    // number and its rehearsal mark: the notes there and those of the next
    // measures the words run on over, with their slurs and tuplets.
    double openingWordsUnder(int first, int last, const QList<Direction *> &shown, int index) const;
    // mm: how high past the note line the slurs' arcs of part `part` (staff
    // `staff`, -1 any) stand under the words `block` at `direction` of
    // `voice` in displayed measure `i` of the line from `first` to `last`,
    // along the whole of them from their beat; `arcs` holds the line's
    // arcs, read the first time they are needed.
    double wordsOverArcs(std::optional<SlurArcs> &arcs, int part, int staff, int first, int last,
                         int i, const Voice *voice, const Direction *direction,
                         const QString &block) const;
    // mm: how high past the note line the notes of part `part` stand under
    // the words `block` at `direction` of `voice` in displayed measure `i`
    // where they run on past its bar line, in the fit `fit` of the line
    // ending at displayed measure `last`, with their marks and the slurs
    // they leave or reach; 0 where the words end in their own measure.
    double wordsRunOnInk(int i, int last, int part, const Voice *voice, const Direction *direction,
                         const QString &block, const LineFit &fit) const;
    // mm: how long the words over the first part's notes at the first beat
    // of displayed measure `first` are along the line, side by side, each
    // with a word space and a text's air before it; 0 for none.
    double openingWordsLength(int first) const;
    // mm: the least length of displayed measure `first` starting a line
    // whose number stands in its corner, that holds the number and the
    // texts at its first beat side by side before its bar line: the
    // rehearsal mark, then the words over the notes, each a word space
    // after what stands before it. 0 where no texts stand there.
    double lineStartLength(int first) const;

public:
    // layout/score_measure_phase.cpp: the measure phase of the item
    // generation, called for every measure of the full list that is shown
    // (measures merged into a multi-measure rest are skipped), in order
    // from measure 0, after the first pass over the displayed measures.
    // Draws the measure's bar lines, signatures, ending, staff, boundary
    // and string lines, tick lines and break mark, then the part step with
    // the page step after the first part. Needs the line and page layout
    // (origins, sizes, line-end flags, part cells) and maxNoteSize.
    void genMeasureItems(int measureIndex);
    // Line starts and ends among the displayed measures: a measure starts
    // a line when it is the first shown or the one shown before it ends a
    // line or page; the last shown measure ends its line.
    bool measureStartsLine(const Measure *measure) const;
    bool measureEndsLine(const Measure *measure) const;
    // Room (mm) the opening bar line and forward repeat take before the
    // signatures, in the bar-line unit 0.06 x the largest note size.
    double openingBarOffset(const Measure *measure) const;
    // Of that room, what the opening bar lines alone take (mm): how far into
    // the measure the second line of a double or heavy-light bar stands.
    double openingBarLinesReach(const Measure *measure) const;
    // Where the first header sign (a clef, key or time signature) of a
    // measure stands, mm past its start: past its opening bar lines and
    // repeat dots and a gap.
    double signaturesStart(const Measure *measure) const;

private:
    void genMeasureOpeningBarLine(Measure *measure);
    void genMeasurePartLines(Measure *measure, int part);
    // Carried from one measure to the next within one generation.
    bool carriedBarLine = false;
    Measure *openEndingStart = nullptr;

public:
    // layout/score_voice_items.cpp: the part and voice step of the item
    // generation, run by the measure phase for each part of a shown measure
    // after the measure's own items (positions in mm).
    // The part label at line starts (once per part), then every voice in
    // use: its glyphs placed, rhythm dots, note marks, octave-instruction
    // marks and beam strokes. Needs the line layout and the watcher item.
    void genPartItems(int measureIndex, int part);
    // One voice; (x, y) is the part's reference point: the measure origin
    // along the reading direction, the part's reference line across it.
    void genVoiceItems(int measureIndex, int part, int voice, double x, double y);
    // A syllable as genVoiceItems would draw it: its measure's stage and
    // the scene box of its text.
    struct SyllableInk
    {
        int stage;
        QRectF box;
    };
    // Of one voice, only what genVoiceItems draws of its notes' ink, where
    // it would draw it: its glyphs placed and hidden as there, but left out
    // of the scene and appended to `glyphs` where genVoiceItems would add
    // them to it; its rhythm dots added to the scene; its staff beams and
    // their stems, made into no item, appended to `shapes`. And the boxes
    // of the syllables it would draw, not placed by hand, appended to
    // `syllables`. For a picture that is thrown away: the glyphs' places
    // and visibility, the notes' stem ends and the measures' loose ink
    // boxes are the caller's to put back.
    void placeVoiceInk(int measureIndex, int part, int voice, double x, double y,
                       QList<QGraphicsItem *> &glyphs, QList<NoteInk::Shape> &shapes,
                       QList<SyllableInk> &syllables);
    // The note's movable octave-instruction mark at `pos` (mm, the final
    // position of the note's first item); none for an empty mark.
    void genOctaveInstItem(int measureIndex, int part, int voice, int noteIndex, const QPointF &pos,
                           bool coveredVoice);

private:
    // A voice's stroke run within one measure.
    struct VoiceStrokes
    {
        bool started = false; // the score's first measure cleared the drawer
        bool open = false;    // a run waits for its end
        double lastEnd = 0.0; // mm along: end of the last note passed
    };
    void drawPartDebugLines(Measure *measure, int part, double ref);
    void configureVoiceBeams(Measure *measure, int part, int voice);
    void hideNoteItems(Measure *measure, int part, int voice, const Note *note);
    void genNoteMarks(int measureIndex, int part, int voice, int noteIndex, Note *note);
    void genNoteBeams(Measure *measure, int part, int voice, int noteIndex, VoiceStrokes &strokes,
                      int &staffBeamStart);
    void genNoteStrokes(Measure *measure, int part, int voice, const Note *note,
                        VoiceStrokes &strokes);
    // A Bunka number with strokes on a string away from them: one more
    // beam line beyond its own string, from `from` to `to` (mm along).
    void genStringUnderline(Measure *measure, int part, int voice, const Note *note, double from,
                            double to);
    void genNoteBeamLevels(Measure *measure, int part, int voice, int noteIndex,
                           const std::array<int, 5> &record);

public:
    // layout/score_voice_placement.cpp: final positions of one voice's
    // aligned items (mm) and their glyphs in the scene (scene units). The
    // horizontal variant reads the x shift, the vertical one the y shift.
    // Glyphs enter the scene only with the part's note output on; a hidden
    // (collapsed) cell places nothing.
    void placeVoiceItems(Measure *measure, int part, int voice, double xShift, double yShift,
                         bool shown);
    void placeVoiceItemsVertical(Measure *measure, int part, int voice, double xShift,
                                 double yShift, bool shown);
    // An outline rectangle in scene units, pen width 0.5, added to the scene.
    QGraphicsRectItem *genRectDispItem(const QColor &color, double x, double y, double w, double h);

private:
    // Places the voice's glyphs and adds those shown to the scene, or with
    // `intoScene` false leaves them out of it.
    void placeVoiceItemsAlong(Measure *measure, int part, int voice, double shift, bool shown,
                              bool horizontal, bool intoScene = true);
    // Sets only the coordinate along the line of each aligned item's final
    // position, as placeVoiceItemsAlong does (mm); a hidden cell keeps its.
    void setVoiceItemsAlong(Measure *measure, int part, int voice, double shift, bool horizontal);

public:
    // layout/score_rhythm_dots.cpp: the rhythm dots of a KinkoTrad voice
    // (glyphs of the part's note font, added to the scene). A measure
    // without divisions or standing for a multi-measure rest gets none.
    // Returns 1.
    int genDotItems(Measure *measure, int part, int voice);
    // `white` and `black` dots of one note on the side `side`; `r` is the
    // part's reference line (mm).
    void genDotItems1(Measure *measure, int part, int voice, Note *note, double r, bool side,
                      int white, int black);
    // "DotCircle" (`circle`) or "DotTri" between notes a and b.
    void genDotItems2(Measure *measure, int part, int voice, Note *a, Note *b, double r,
                      bool circle);

private:
    void addRhythmDotGlyph(Measure *measure, int part, int voice, const Note *note,
                           const QString &glyphId, const QPointF &at);

public:
    // layout/score_part_name_items.cpp: the part's full name (`full`) or
    // abbreviation as a plain text item beside the line start at (x, y) mm,
    // in the room the stage keeps in front of its first measure (or, for a
    // vertical abbreviation, above the column and clear of the measure
    // number of `lineStart`); not tagged, not movable. Returns 1.
    int genPartNameItem(double x, double y, int part, bool full,
                        const Measure *lineStart = nullptr);
    // The room (mm along the stage) in front of the first measure of the
    // stage that starts at displayed measure `firstDisplayed`: 0 when the
    // stage shows no label there; never more than a share of the stage.
    double partLabelRoom(int firstDisplayed) const;
    // Which label that stage shows in front: 0 none, 1 abbreviations,
    // 2 full names.
    int partLabelKind(int firstDisplayed) const;
    double largestPartLabelRoom() const;
    QFont partLabelFont(int part, bool full) const;
    // The label's extent along the reading direction in `font` (mm).
    double partLabelLength(int part, bool full, const QFont &font) const;

public:
    // layout/score_lyric_fit.cpp: how each syllable of a measure fits the
    // room its notes leave along the line. Where a measure is too short for
    // its syllables (its line holds a fixed number of measures), the
    // syllables of a verse are drawn smaller, down to half their size; then
    // on two half-height lines in the room of one, every other syllable on
    // the second; then, at the least size, those that still find no room
    // are left out. Never one over another; the measure is named in the
    // log once per score. The syllables of a line placed by hand fit the
    // same way among themselves, each from the place it was put, inside
    // the box it stands in there, in a narrowed measure only.
    struct LyricFit
    {
        double scale = 1.0;
        int subLine = 0; // 1: the second of two stacked lines
        bool omitted = false;
    };
    enum class LyricSqueeze
    {
        None,
        Smaller,
        Stacked,
        LeftOut
    };
    // Fits the syllables of one voice of a placed measure (its notes'
    // final positions known); genLyricItem draws them by the fit.
    void fitMeasureLyrics(Measure *m, int part, int voice);
    // Fits the syllables of every measure drawn, once the lines are laid
    // out and before anything is drawn, and fills stackedLyricParts: the
    // fit depends only on where the notes stand along the line.
    void fitLyricsAlongLines();
    LyricFit lyricFit(const Lyrics *lyric) const;
    // Logs each measure whose syllables were squeezed in this drawing
    // otherwise than the log last told; where what is left out changed,
    // logs leftOutLyricsLine (or that nothing is left out any more) and
    // sends it to the status line.
    void reportSqueezedLyrics();
    // One line naming the measures of the current drawing whose syllables
    // were left out and how many; empty when none was.
    QString leftOutLyricsLine() const;

private:
    QHash<const Lyrics *, LyricFit> lyricFits;
    // This drawing's squeezed measures (indices): the strongest squeeze
    // and how many syllables were left out.
    QMap<int, std::pair<LyricSqueeze, int>> squeezedLyrics;
    // Parts whose syllables stood on two stacked lines in this drawing, and
    // those whose lyric band was given room for that: the second line
    // stands half a line farther from the notes, and must still read as
    // theirs.
    QSet<int> stackedLyricParts;
    QSet<int> lyricStackRoomParts;
    // The voices aligned, then the line and page layout in the page's
    // direction (generateScore's steps between the notes and the drawing).
    void alignAndLayOutLines();
    // The picture from the model, laid out and drawn in one pass:
    // generateScore runs it and tells how long it took.
    void layOutAndDraw();
    // Fits the syllables along the laid-out lines, then gives the lyric
    // bands whose syllables stack the room of it, across.
    void fitLyricsInTheirBands();
    // layout/score_lyric_page_fit.cpp: where a stage with its lyric lines
    // is wider across than its page holds (many verses on many staves),
    // draws every lyric line smaller (lyricPageScale), down to half size,
    // and lays the stages out across again, so that the verses stay on the
    // sheet and clear of the notes instead of the stage running off it.
    void fitLyricLinesToPage();
    // The lyric lines' extent across of the stage `stage` holds, mm.
    double stageLyricExtent(int stage) const;
    // The blank room in the lyric bands of the stage `stage`, mm.
    double stageLyricSlack(int stage) const;
    // The size the lyric fonts and lines are drawn at (1: the part's own).
    double lyricPageScale = 1.0;

public:
    // layout/score_lyric_items.cpp: the movable text item of each lyric of
    // a note and the events that draw its hyphens and extender lines
    // (drawing/syllabics.h). `pos` is the final position (mm) of the note's
    // first aligned item; items are placed in scene units. A lyric whose
    // text is empty after conversion makes no item and sends no event.
    void genLyricItems(int measureIndex, int part, int voice, int noteIndex, const QPointF &pos);
    // Scene units along the reading direction by which a text of the staff
    // lyric font moves back so its offset mark stands at the note; `h` is
    // the font's height.
    static double lyricCharOffset(const QString &text, bool horizontal, double h);

private:
    QGraphicsItem *genLyricItem(int measureIndex, int part, int voice, int noteIndex,
                                int lyricIndex, const QPointF &pos);
    // The lyric's text item as genLyricItem draws it, placed by its fit but
    // in no scene and sending no event; none where genLyricItem draws none.
    // The caller owns it.
    MyTextItem *newLyricItem(int measureIndex, int part, int voice, int noteIndex, int lyricIndex,
                             const QPointF &pos);
    // The lyric's drawn place moved for its fit: a smaller text keeps its
    // edge towards the notes, the second of two stacked lines stands half
    // a lyric line farther from them. `h` is the lyric line pitch (scene
    // units).
    QPointF placedForFit(const LyricFit &fit, const Part *part, QPointF at, double h) const;
    // The note's breath glyph (its last item); null when it has none.
    QGraphicsItem *breathItem(const Measure *m, int part, int voice, const Note *note) const;

public:
    // layout/score_credit_items.cpp: the credit texts in the header area of
    // the first score page, as movable items tagged with their index, and
    // the header frame when asked; returns 1.
    int genCreditItems();
    // Before the layout: how much deeper (mm) the first page's header must
    // be for its credits, stored as the Page's computed header growth.
    double creditHeaderGrowth();
    // The credit's text item, font and turn, not yet placed; its default
    // size is that of its place (see CreditPlaces). The caller owns it.
    MyTextItem *makeCreditItem(int index, int place) const;
    // Places the items of every credit inside `header` (mm): unmoved ones
    // at the default spot of their place (one per item), then stacked
    // apart from the ones before them away from the header's start and kept
    // inside its ends; one that would reach past the most the header may
    // grow is hidden (one log line). Returns how far (mm) they reach past
    // the header's far side, within a share of the sheet.
    double placeCreditItems(const QList<MyTextItem *> &items, const QList<int> &places,
                            const QRectF &header) const;

public:
    // layout/score_span_events.cpp: the spanning elements of a voice (ties,
    // glissandi, tuplets, slurs, wavy lines, long repeats) sent to their
    // drawers, and the voice's directions. Positions are millimetres.
    // After the voice's notes and marks: every span event of its notes,
    // then its directions (those a multi-measure rest shows included).
    // `tuplet` is the voice's builder for this measure.
    void genSpanItems(int measureIndex, int part, int voice, Tuplet *tuplet);
    // After every voice of the part in the measure: the tie events the
    // voices queued, in time order, so that a tie whose ends lie in two
    // voices finds its start.
    void sendTieEvents(int part);
    // After every voice of the part in the measure: the slur stops that
    // found no start in any voice are dropped with a debug line, and at
    // the score's last measure the slurs never stopped are named.
    void dropUnmatchedSlurs(int measureIndex, int part);
    // Which notes of a part in `notationStyle` send tie events: none in the
    // Ikuta styles, and outside staff notation only a chord's first note.
    static bool sendsTieEvents(int notationStyle, const Note *note);
    // Whether tie stops are sent: not by the styles that draw a tied
    // continuation as a bar while `tieStopBar` is set.
    static bool sendsTieStop(int notationStyle, bool tieStopBar);
    // Span events are sent for output parts with note output, outside
    // multi-measure rests.
    bool sendsSpanEvents(const Measure *measure, int part) const;

private:
    struct TieEvent
    {
        Measure *measure = nullptr;
        Note *note = nullptr;
        int onset = 0; // divisions from the measure start
        bool start = false;
        QPointF point;   // mm
        QPointF lineEnd; // mm: the end of the start's line, for a broken tie
        bool visible = true;
    };
    void queueTieEvents(Measure *measure, int part, int voice);
    QPointF tiePoint(Measure *measure, int part, int voice, const Note *note, bool start) const;
    QPointF lineEndPoint(const Measure *measure, const QPointF &from) const;
    void sendGlissandi(Measure *measure, int part, int voice);
    void sendTupletEvents(int measureIndex, int part, int voice, Tuplet *tuplet);
    QPointF tupletPoint(Measure *measure, int part, int voice, const Note *note, bool start) const;
    // Where across the reading direction a traditional tuplet's bracket
    // stands at `note`, mm from the part's reference line: from the voice's
    // lanes, known before any note is placed.
    double tupletAcross(const Measure *measure, int part, int voice, const Note *note) const;
    // The ink beside which a tuplet's number over the notes first..last of
    // a voice must stand clear (scene units): their glyphs and marks as
    // drawn, and the duration lines a flipped beam draws on the tuplet's
    // side.
    QList<QRectF> tupletNoteInk(const Measure *measure, int part, int voice, int first,
                                int last) const;
    void sendSlurEvents(Measure *measure, int part, int voice);
    // A slur stop: the note, its stop notation and slur number (0..4), in
    // voice index `voice` of `part`.
    struct SlurStop
    {
        Measure *measure = nullptr;
        Note *note = nullptr;
        Notation *notation = nullptr;
        int number = 0;
        int part = 0;
        int voice = 0;
    };
    // Closes the slur in the stop's voice or, when that voice has none
    // open, one another voice of the part opened before it; with none, the
    // stop waits for a start later in the measure.
    void stopSlur(const SlurStop &stop);
    Slurs *openSlurElsewhere(const SlurStop &stop) const;
    // After a start in `voice`: closes a waiting stop of the same number
    // from another voice of the measure at or after the start.
    void sendWaitingSlurStop(Measure *measure, int part, int voice, const Note *start, int number);
    void sendWavyLineEvents(Measure *measure, int part, int voice);
    void sendLongRepeatEvents(Measure *measure, int part, int voice);
    void genVoiceDirections(int measureIndex, int part, int voice);
    QList<TieEvent> pendingTieEvents;
    QList<SlurStop> waitingSlurStops;

public:
    // layout/score_glissandi.cpp: glissando and slide lines, drawn at their
    // end note from the note before its chord (in the previous measure when
    // the chord comes first). Straight lines or wavy paths with the
    // "Glissando" glyph along longer ones; across a line break a second,
    // tilted piece enters the new line after its head. Nothing is drawn
    // without a start note with glyphs. Items go to the scene untagged.
    void addStaffGlissando(Measure *measure, int part, int voice, Note *end, bool wavy);
    void addGlissando(Measure *measure, int part, int voice, Note *end, bool wavy);

private:
    struct GlissandoEnds
    {
        Measure *startMeasure = nullptr;
        Note *start = nullptr;
    };
    bool findGlissandoStart(Measure *measure, int part, int voice, const Note *end,
                            GlissandoEnds *ends) const;
    void drawGlissando(Measure *measure, int part, int voice, const GlissandoEnds &ends,
                       const Note *end, QPointF from, QPointF to, bool wavy, bool staff);

public:
    // layout/score_direction_items.cpp: the items of one direction
    // (dynamics, words, rehearsal marks, repeat signs, metronome marks) and
    // the hairpin, bracket and octave-shift events sent to the part's
    // drawers. Positions are millimetres; items go to the scene.
    // One direction of the voice; `index` is its place among the voice's
    // shown directions (Voice::shownDirections); `size` is the part's note
    // size (mm). With the part's output off only the measure-level marks
    // and the "D.C."/"D.S." words are drawn.
    void genDirectionItems(int measureIndex, int part, int voice, int index, Direction *direction,
                           double size);
    // Whether a direction of `kind` with `text` is drawn for a part whose
    // output is off.
    static bool drawnWithoutPartOutput(int kind, const QString &text);
    // mm: how far a rehearsal mark's letters and frame reach from the
    // edge it hangs from at its default place: down the stage in
    // horizontal writing, left from the stage's right edge in vertical
    // writing, where it stands its offset in notes of `size` (mm, its
    // part's note size) from the edge, or farther in when it is wide.
    double rehearsalMarkDepth(const Direction *direction, double size) const;
    // mm: how long a rehearsal mark's letters and frame are along the line.
    double rehearsalMarkLength(const Direction *direction) const;
    // Whether the rehearsal mark `direction` of `voice` opens a column of
    // the traditional notations, where, unless moved by hand, it stands
    // over the column beside the stage's number and takes no room of the
    // stage.
    bool letterOverColumn(const Measure *measure, const Voice *voice,
                          const Direction *direction) const;
    // The place of `direction` among the voice's shown directions; -1 when
    // it is not there.
    int shownDirectionIndex(const Measure *measure, int part, int voice,
                            const Direction *direction) const;
    // Makes `item` the direction's draggable scene item: movable,
    // selectable, hover, arrow cursor, tagged, in the scene, watched.
    void makeMovableDirectionItem(QGraphicsItem *item, int measure, int part, int voice, int index,
                                  Direction *direction);

private:
    void genWordsItem(int measureIndex, int part, int voice, int index, Direction *direction,
                      const QPointF &anchor, double size);
    void genMetronomeItems(int measureIndex, int part, int voice, int index, Direction *direction,
                           const QPointF &anchor, double size);
    void genRehearsalItems(int measureIndex, int part, int voice, int index, Direction *direction,
                           const QPointF &anchor, double size);
    // A rehearsal mark's letters, bold, at the mark's size; the caller owns
    // them.
    QGraphicsTextItem *rehearsalMarkLetters(const Direction *direction) const;
    // Sets `letters` over the column `measure` opens, left of the stage's
    // number and of the marks before `direction` there.
    void placeLetterOverColumn(QGraphicsItem *letters, const QRectF &ink, const Measure *measure,
                               const Direction *direction) const;
    void sendDirectionSpan(Measure *measure, int part, int voice, Direction *direction,
                           const QPointF &anchor, double size);

public slots:
    // document/score_autosave.cpp: the autosave timer's slot and the
    // autosave file's name
    // Does nothing unless changedSinceAutoSave is set. Writes the score-file
    // build to autoSavePath() without touching documentText or filePath,
    // and clears the flag only when the file was written; a failed write is
    // told (autoSaveFailed) and tried again at the next tick.
    void autoSave();

public:
    // "<home>/velmora_autosave/<name>.tnsx" from the base name of filePath,
    // else of musicXmlFilePath: a base ending in "_autosave" is kept, any
    // other gets "_<scoreNumber>-<instance key>_autosave" (see
    // document/autosavefolder.h). The writer and the remover use this one
    // rule, so no autosave file is left behind.
    QString autoSavePath() const;

private:
    // Tell of a failed and of a written autosave: the status line and the
    // log each time, the user once when autosave starts failing and once
    // when it works again.
    void autoSaveFailed(const QString &path, const QString &error);
    void autoSaveWritten();

public:
    // layout/score_displayed_measures.cpp: multi-measure rests and the list
    // of displayed measures
    // Sets every measure's multiRestCount: the count read from the file
    // when `enabled` is false, else the runs of whole-rest measures found
    // anew.
    void setMultiMeasureRests(bool enabled);
    // Rebuilds displayedMeasures from multiRestCount. A multi-measure rest
    // shows the right barline, ending end and directions of the measures it
    // swallows through its computed fields (Measure::shownRight...,
    // Voice::mergedDirections); the model itself is never changed, so the
    // score need not be reloaded. True when the list is shorter than
    // measures.
    bool buildDisplayedMeasures();

public:
    // layout/score_measure_head_width.cpp: the room before a measure's
    // first time tick and after its last
    // Millimetres, into the measure's Aligner (made when missing): the head
    // width (stored per part, the last part's stands; left as it was with
    // no parts) and the tail pad. A measure without a key, or with one
    // outside -7..7, reserves no key room.
    void calcMeasureHeadWidth(Measure *measure);

public:
    // layout/score_measure_sizing.cpp: the head and natural width of a
    // measure before the line layout reads it, and fitting it to its share
    // of a stage (the bridge from the line layout to the time alignment)
    // Head and pad width, then the time alignment that sets the natural
    // width (Aligner::width) for them.
    void alignMeasure(Measure *measure);
    // Fits the aligned measure to `length` mm along the reading direction.
    void fitMeasure(Measure *measure, double length);

private:
    // layout/score_measure_minimum.cpp: the shortest length a measure may
    // be fitted to: the sum of what its stretches between notes need, for
    // the glyphs of every voice and the syllables of every verse.
    // Hands the measure's needs to its aligner for the fit and sets its
    // minimumLength from them (millimetres; 0 for a multi-measure rest),
    // with the air some texts keep beyond what they need (the dashes after
    // "cresc.", a last syllable's air from the closing line); the aligner
    // holds the needs without that air for leaveOutMeasureAir. The measure
    // must be aligned.
    void setMeasureNeeds(Measure *measure);
    // The measure goes without the air, as a line too short for its
    // measures' needs does: its aligner takes the needs without it and its
    // minimumLength follows.
    void leaveOutMeasureAir(Measure *measure);
    // What the syllables of one part's cell need between their notes, with
    // and without the air after the last syllable of each verse.
    void appendSyllableNeeds(const Measure *measure, int partIndex, QList<RoomNeed> &needs,
                             QList<RoomNeed> &needsWithoutAir) const;
    // layout/score_direction_room.cpp: what the tempo marks, words and
    // dynamics of one part's cell need between their notes, so that texts
    // on one side at successive beats stand apart, each at its own beat.
    void appendDirectionNeeds(const Measure *measure, int partIndex, QList<RoomNeed> &needs,
                              bool withAir = true) const;
    // layout/score_glissandi.cpp: what the glissandi and slides of one
    // part's cell need between their notes outside staff notation.
    void appendGlissandoNeeds(const Measure *measure, int partIndex, QList<RoomNeed> &needs) const;
    // The head (mm) a measure that starts a line needs so that a glissando
    // or slide entering it from the line before draws a piece of its own
    // least length before its end note; 0 when none enters.
    double glissandoEntryHead(const Measure *measure) const;
    // True when a tempo mark, words or a dynamic stands at the start of the
    // measure after `before`, on `side` (-1 above, 1 below) of `staff` of
    // `part`.
    bool textAtMeasureStart(const Measure *before, int part, int side, int staff) const;
    // True when a repeat sign closes `measure`: its own backward repeat or
    // the next measure's forward one. No text runs on through it.
    bool repeatSignAtEnd(const Measure *measure) const;
    // The extent of a lyric text along the reading direction, as drawn.
    // At `scale` of the lyric font's size where below 1.
    // Measured once per regeneration for each part, scale and text: the
    // measure's room, the fit and its checks at smaller sizes ask for the
    // same syllables many times.
    double lyricSyllableLength(const Part *part, const QString &text, double scale = 1.0) const;
    // The box of a syllable's text item as genLyricItem draws it at
    // `scale` (scene units, in the item's own coordinates); null when it
    // shows nothing. Measured once per regeneration, as above.
    QRectF lyricSyllableBox(const Part *part, const QString &text, double scale) const;
    // The same, measured on a text item.
    QRectF measuredSyllableBox(const Part *part, const QString &text, double scale) const;
    // The font at `scale` of its size.
    static QFont scaledLyricFont(QFont font, double scale);
    // This regeneration's measured syllables, by part, scale and text;
    // emptied at the start of each regeneration, when fonts, direction and
    // scale may have changed. The part stands for its lyric font.
    struct SyllableKey
    {
        const Part *part = nullptr;
        double scale = 1.0;
        QString text;
        bool operator==(const SyllableKey &other) const
        {
            return part == other.part && scale == other.scale && text == other.text;
        }
    };
    friend size_t qHash(const SyllableKey &key, size_t seed)
    {
        return qHashMulti(seed, key.part, key.scale, key.text);
    }
    mutable QHash<SyllableKey, QRectF> syllableBoxes;
    // The lyric font of `part` at `scale` of its size, built once per
    // regeneration and size: every syllable measured or drawn at one size
    // shares one font, so the toolkit finds its font engine only once.
    const QFont &lyricFontAt(const Part *part, double scale) const;
    struct LyricFontKey
    {
        const Part *part = nullptr;
        double scale = 1.0;
        bool operator==(const LyricFontKey &other) const
        {
            return part == other.part && scale == other.scale;
        }
    };
    friend size_t qHash(const LyricFontKey &key, size_t seed)
    {
        return qHashMulti(seed, key.part, key.scale);
    }
    mutable QHash<LyricFontKey, QFont> lyricFonts;
    // This regeneration's lyricLineBreadth and lyricLineHeight, by part:
    // asked for by every measure's room and fit and every syllable drawn,
    // measured once.
    mutable QHash<const Part *, double> lyricBreadths;
    mutable QHash<const Part *, double> lyricHeights;

public:
public:
    // layout/score_line_layout.cpp: breaking the displayed measures into
    // stages (lines) and pages. Lengths are millimetres; `lines` receives
    // one extent per stage. Every step starts with Page::resetPages and
    // leaves the page cursor on the last page; none fails.
    int layoutHorizontalScore();
    int layoutVerticalScore();
    // Once the lines are laid out: the lyric bands settled again, and the
    // stages, as they were broken and placed along, broken into pages and
    // placed across them again with those bands.
    void layOutStagesAcrossAgain();
    // The same, every stage, where the lyric line moved away from the
    // notes: the direction bands that keep clear of it follow it.
    void layOutStagesAndBandsAcrossAgain();
    // The stages, their extents known, broken into pages and placed
    // across them again.
    void placeStagesOnPagesAgain();
    void breakStagesAuto();
    void breakStagesFixed();
    void breakPages();

    // layout/score_measure_placement.cpp: fitting each stage's measures to
    // the stage length and placing them along it
    void placeMeasuresAutoHorizontal();
    void placeMeasuresAutoVertical();
    void placeMeasuresFixedHorizontal();
    void placeMeasuresFixedVertical();
    void placeMeasuresEqualHorizontal();
    void placeMeasuresEqualVertical();

    // layout/score_stage_placement.cpp: placing the stages and part rows of
    // each page across it
    void placeStages();
    // Places the displayed measures first..last (indices) as one page.
    void placeStagesHorizontal(int first, int last);
    void placeStagesVertical(int first, int last);

    // layout/score_line_layout.cpp: how far the middle of `staff` (0 for
    // the first) lies from the edge of its part's row where the first staff
    // stands (the top, or in vertical writing the right), in a row `row` mm
    // across. Staff notation shares the row among its staves, with the
    // room the verses under each staff above the last take between them.
    double staffMiddleInRow(int part, int staff, double row) const;
    // The room between two staves of a staff notation part beyond the one
    // line of verses the row keeps there, mm: what the verses of the staff
    // above that sings the most lines need; 0 in the other notations.
    double verseRoomBetweenStaves(int part) const;

private:
    // layout/score_line_layout.cpp: shared by the steps above; `horizontal`
    // picks the mirrored quantity of the writing direction.
    double stageLength(bool horizontal) const;
    double pageRoomForStages(bool horizontal) const;
    double stageStartOffset(int firstDisplayed) const;
    double largestNoteSize() const;
    double partRowExtent(int part) const;
    // Decides which parts are hidden on the stage first..last (displayed
    // indices), marks their cells and returns the stage's extent; keeps
    // its rows in stageRows.
    double stageExtent(int first, int last);
    // The rows of one stage, per part: shown or not, and the direction
    // bands before and after the note row (mm, as the stage was broken).
    struct StageRow
    {
        bool shown = false;
        double above = 0.0;
        double below = 0.0;
        DirectionBands bands; // what `above` and `below` were measured from
        // What its lyric band is measured from on this line (see
        // lyricBandOf): its own syllables and notes, and the next row's
        // glyphs there.
        double lyricOwnReach = 0.0;
        double lyricNextReach = 0.0;
        // Some of its syllables stand on the second of two stacked lines.
        bool lyricsStack = false;
    };
    // The lyric band of row `part` of a stage, as its own notes and the
    // next row's there need it: no wider than lyricBand, which the
    // farthest-reaching glyphs of the whole score set.
    double rowLyricBand(int part, const StageRow &row) const;
    // What of that band keeps the next row away, past the room its lines
    // take; for a part with lines.
    double rowLyricBlank(int part, const StageRow &row) const;
    // The same of stage `stage`; lyricBand where no stage is laid out.
    double stageLyricBand(int stage, int part) const;
    // Whether a syllable of `part` over displayed measures `first` to
    // `last` takes the second of two stacked lines in a band given room
    // for them: only such a row of a single verse line needs that room.
    bool lyricsStackOn(int first, int last, int part) const;
    // Fills `row`'s lyric band inputs from the glyphs of `part` and of the
    // row after it over displayed measures `first` to `last`.
    void measureRowLyricReach(int first, int last, int part, StageRow &row) const;
    // Once the lines are broken: the band of a line's last rows from the
    // glyphs of the next line's row after them, and the lines' extents
    // with it.
    void measureLyricReachIntoNextLines();
    // Marks the cells of `part` on the stage first..last with its row.
    void markStageRow(int first, int last, int part, const StageRow &row);
    // mm: how much farther row `lower` of a stage over displayed measures
    // `first` to `last` must stand from row `upper` before it for the
    // octave marks under `upper`'s notes to stand clear of `lower`'s
    // tuplet numbers and brackets where they meet along the fitted line;
    // 0 where they meet nowhere. `places` keeps where `upper`'s octave
    // marks stand from one stage to the next.
    double fittedMarksOverTuplets(int first, int last, int upper, int lower,
                                  const QList<StageRow> &rows,
                                  QHash<QString, OctaveMarkPlace> &places) const;
    // A stage's extent from its rows, with the lyric bands as they stand.
    double stageRowsExtent(const QList<StageRow> &rows) const;
    // What stage `stage` takes of its page, mm: its extent, less (across a
    // page) the blank that keeps its last row's verses nearer that row than
    // the next, where the next stage's first row keeps its band over the
    // notes (its measure number, its words) in that blank. The verses keep
    // their distance from the next row's notes; only empty room is shared.
    double stageSpan(int stage) const;
    // Per stage, in the order of `lines`.
    QList<QList<StageRow>> stageRows;
    // Per stage, in the order of `lines`: how the line shares its length
    // among its measures, foretold when it is broken and made again from
    // the lengths its measures are placed at.
    QList<LineFit> lineFits;
    // The line of displayed measures `first` to `last` as the placement
    // shares it, from its measures' natural and least lengths.
    LineFit foretoldLineFit(int first, int last) const;
    // The lengths the placement gives displayed measures `first` to `last`
    // of a stage `room` mm long before it holds any at its least length;
    // `fitted` whether the stage fills its room.
    QList<double> placementShares(int first, int last, double room, bool &fitted) const;
    // Time-proportional or width-based length of the automatic breaking.
    double naturalLength(const Measure *measure) const;
    // Length of the fixed placement: width x the measure's user scale.
    double fixedLength(const Measure *measure) const;
    void clearStageFlags();
    // The automatic placement (`automatic`: aligned again, natural lengths)
    // or the fixed one (fixed-mode lengths); both scale each stage's
    // lengths by one ratio.
    void placeMeasuresScaled(bool horizontal, bool automatic);
    void placeMeasuresEqual(bool horizontal);
    // Raises the stage's lengths of displayed measures first.. to their
    // minimum lengths, taking the room from the others in proportion to
    // their lengths: a `fitted` stage keeps filling `room`, an unfitted one
    // grows up to it. When the minima alone exceed that, every measure is
    // narrowed in one proportion, marked below its minimum and named in
    // the log; the lengths then add up to the room.
    void keepMinimumLengths(int first, QList<double> &lengths, bool fitted, double room);
    // A measure's units of length in the equal placement.
    double equalShare(const Measure *measure) const;
    // Names a measure narrowed below its minimum in the log, once; `alone`
    // on its stage, it needs more than a whole line.
    void reportNarrowedMeasure(const Measure *measure, bool alone);
    // Fits and places displayed measures first..last along their stage.
    void placeStageMeasures(int first, int last, const QList<double> &lengths, bool horizontal);
    void advancePageAfter(const Measure *measure);
    void placeStagesOfPage(int first, int last, bool horizontal);
    // Sets each displayed measure's origin along the reading direction on
    // the page breakPages gave it, at its place along its stage.
    void placeMeasuresOnPages();
    double carriedStageRatio = 1.0;
    double carriedStageGap = 0.0;

    // layout/score_verse_rows.cpp: the side of its notes each verse stands
    // on and the line of that side's lyric band it is drawn on. Verse n
    // stands on line n; only in a measure where two staves or voices sing
    // the same verse in one band does each take lines of its own, after
    // those of the ones before it. Staff notation draws each staff's verses
    // under that staff (the first staff's over it where the file places
    // them above), the staves moving apart for them; the
    // other notations draw the verses of the last staff under the row and
    // those of the staves above it, and of a part of one staff placed
    // above, over it. Computed from
    // the model at each regeneration, before the lines are laid out.
    void assignVerseRows();
    // Whether the lyric of a note on `staff` (0-based) stands over the
    // notes, in the band before the row.
    bool verseAbove(int part, int staff, const Lyrics *lyric) const;
    // The line, 0 for the first, of verse `number` of the voice's notes on
    // `staff` in `measure`, within its band (over the notes when `above`);
    // a verse the model did not hold at the last assignVerseRows takes its
    // own number's line, less those left out of the band.
    int verseRow(const Measure *measure, int part, int staff, int voice, int number,
                 bool above) const;
    // The staff whose note line the verses under the notes of `staff` are
    // drawn from: its own where each staff keeps its verses, else the
    // part's last.
    int verseStaff(int part, int staff) const;
    // The lines of the part's band over its notes; 0 for none.
    int verseLinesAboveOf(int part) const;
    // Per measure that needs them: by part, staff and voice, the lines a
    // verse moves past its number's.
    QHash<const Measure *, QHash<quint32, int>> verseRowShifts;
    QSet<int> versesUnderOwnStaff;   // parts whose staves keep bands of their own
    QHash<int, int> verseLinesAbove; // per part with verses over its notes: their lines
    // Per part and band: the verses, in order, whose lines the band leaves
    // out, sung there by none but elsewhere by a staff that sings there.
    QHash<quint64, QList<int>> verseLinesSkipped;
    template <typename BandOf> void skipVersesSungElsewhere(int part, const BandOf &bandOf);
    // The line of verse `number` in the part's band `band` (-1 over the
    // notes, else the staff under whose notes it stands), before shifts.
    int verseLineInBand(int part, int band, int number) const;
    // Per staff notation part: the most lines the verses under one staff
    // above its last take, where that is more than one.
    QHash<int, int> verseLinesBetweenStaves;
    // Per part with such verses: see verseRoomBetweenStaves. A first guess
    // from the lines alone; measureLyricBands makes it what the verses
    // and the notes of the staff below them need.
    QHash<int, double> verseRoomsBetweenStaves;

    // layout/score_lyric_room.cpp: the room lyrics take beside their notes.
    // Millimetres; computed by layout and rebuilt each regeneration.
    // Fills lyricBands: per part, the band its lyrics need beyond its note
    // row (0 for a part that shows none).
    void measureLyricBands();
    // The bands again from what measureLyricBands found, with the room of
    // the syllables that stack.
    void settleLyricBands();
    double lyricBand(int part) const;
    // The band a part's verses over its notes need beyond its row and the
    // directions over it, mm; 0 for a part that draws none there.
    double lyricBandAbove(int part) const;
    // Distance of the first lyric line of the verses under staff `staff`
    // above a part's last from that staff's note line, mm, where each staff
    // keeps its verses: past the notes of that staff.
    double lyricStaffOffset(int part, int staff) const;
    // Distance of the first line of the verses over a part's notes from the
    // note line of its first staff, mm, outwards: past its glyphs and the
    // octave marks on that side.
    double lyricAboveOffset(int part) const;
    // Distance of the first lyric line from the part's note line, mm: the
    // style's offset, moved out past the part's note glyphs and boundary
    // line.
    double lyricLineOffset(int part) const;
    double lyricBaseOffset(int part) const;
    // The offset in a row `rowExtent` mm across: past the boundary line
    // along the row's edge, for a part that draws one there.
    double lyricOffsetInRow(int part, double rowExtent) const;
    // The band of `lines` lyric lines of `part`, followed by the row of
    // part `next`. `ownReach` is what its syllables ask of the next row's
    // distance: the most any asks, its lines past the band's start counted
    // twice less the ink edge of its own note towards the lyrics (see
    // syllableReaches), minus infinity for none; `nextReach` how far the
    // next row's ink reaches back towards them from its note line (towards
    // the lyrics positive). `stacked`: some of its syllables take the
    // second of two stacked lines. Without `nearer`, only the room the
    // lines take, not the distance that keeps them nearer their own row
    // than the next.
    double lyricBandOf(int part, int lines, double ownReach, int next, double nextReach,
                       bool stacked, bool nearer = true) const;
    // How far one lyric line's text box reaches across, mm.
    double lyricLineBreadth(const Part *part) const;
    // The line height of the part's lyric font, scene units.
    double lyricLineHeight(const Part *part) const;
    // Fills lyricInkDepths once the lines are laid out, before anything is
    // drawn: per part, how far (mm, with the lyrics' clearance) the stems,
    // flags and beams of its notes, whose ends the lyric line's offset
    // does not know, would reach into its syllables; none for a part they
    // reach nowhere. Syllables placed by hand do not count. Places the ink
    // and the syllables of the parts with lyrics in staff notation and
    // KinkoTrad: the stems and beams as shapes made into no item, the
    // rhythm dots on a scene of its own lent to the score while it runs
    // and thrown away after; leaves the glyphs as the alignment made them.
    void measureLyricInk();
    // The scene box of a drawn syllable of `part`, as its item's; and
    // those of every drawn syllable, by item.
    QRectF drawnLyricBox(const Lyrics *lyric, int part) const;
    QHash<const QGraphicsItem *, QRectF> drawnLyricBoxes() const;
    QList<double> lyricBands;
    QList<double> lyricOffsets;
    QHash<quint32, double> lyricStaffOffsets; // by part and staff above its last
    QList<int> lyricLinesAbove;               // per part: lines of its verses over the notes
    QList<double> lyricAboveOffsets;          // per part: see lyricAboveOffset
    // Per part, what its band was measured from (see lyricBandOf); no
    // lines for a part that shows none.
    struct LyricBandInput
    {
        int lines = 0;
        double ownReach = 0.0;
        int next = 0;
        double nextReach = 0.0;
    };
    QList<LyricBandInput> lyricBandInputs;
    // Per part and displayed measure: how far its note glyphs' ink reaches
    // away from the lyrics, none for a measure without glyphs; and what
    // its syllables there ask of the next row (see lyricBandOf).
    struct MeasureLyricReach
    {
        double otherSide = 0.0;
        bool any = false;
        double syllables = -std::numeric_limits<double>::infinity();
    };
    QList<QList<MeasureLyricReach>> measureLyricReaches;
    // Fills the syllables' asks of measureLyricReaches of `part`; returns
    // the most any measure asks.
    double measureSyllableReaches(int part);
    // Each line's first and last displayed measure.
    QList<std::pair<int, int>> lineSpans() const;
    // Whether `part` keeps the band its whole score's glyphs need on every
    // line, measured from their boxes (see measureLyricBands).
    bool bandOfWholePart(int part) const;
    // The same of `part` over displayed measures `first` to `last`.
    MeasureLyricReach lineLyricReach(int first, int last, int part) const;
    QHash<int, double> lyricInkDepths;
    // The room given past the lyric line's offset in this drawing: the
    // depths measureLyricInk found with none, as the beams stand where
    // they stood.
    QHash<int, double> lyricInkRoom;

    // layout/score_lyric_direction_room.cpp: how far the directions on the
    // lyrics' side of a part's row reach from its note line, mm (0 for
    // none), so that its lyrics start past them.
    double lyricSideDirectionsReach(int part) const;
    // One direction on the lyrics' side; `endHookDown` for a bracket line
    // whose stop hooks towards the lyrics.
    double lyricSideDirectionReach(int part, const Direction *direction,
                                   bool endHookDown = false) const;
    // How far `box` (scene units, at an item's offset point, `lift` scene
    // units further across in vertical writing) reaches towards the lyrics.
    double lyricSideReachOf(const QRectF &box, double lift) const;
    // A words direction's text box at its offset point, as drawn; `lift`
    // receives how far across it stands beyond that point.
    QRectF wordsBoxAtOffset(const Direction *direction, double &lift) const;
    // The same for `text` drawn as the direction draws its own (a block's).
    QRectF wordsBoxAtOffset(const Direction *direction, const QString &text, double &lift) const;
    // A dynamics direction's glyph box at its offset point, as drawn; into
    // `ink`, when given, the box of its letters' ink there.
    QRectF dynamicsBoxAtOffset(int part, const Direction *direction,
                               QRectF *ink = nullptr) const;
    // A words direction's text as drawn: without its leading "." and with
    // punctuation turned where it stands in vertical writing.
    QString wordsTextAsDrawn(const Direction *direction) const;

public:
    // view/score_context_menu.cpp: the item context menu, the fitting
    // switch of breaks, the double click and file drops
    // Retranslates the two dialogs and sets the text of every texted menu
    // action again, in the language now in force.
    void retranslateContextMenu();
    // The menu for the scene's selection, chosen by the kind of its first
    // item; null with nothing selected, for a kind without a menu and for
    // tags that name no model object. It holds the score's own actions
    // (not owned); the caller owns the menu.
    std::unique_ptr<QMenu> buildContextMenu();
public slots:
    void changeBreakFitting();

protected:
    // Runs the menu of the selection through the prompter; never passed on.
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Opens the slur curve controller on a first selected slur.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Both accept every drag; a drop emits sigDropFile per local file, in
    // order, with the URL's decoded path.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool fillContextMenu(QMenu *menu, const QGraphicsItem *first, bool several);

public slots:
    // view/score_delete.cpp: deleting selected symbols
    // Break marks and directives, in one "Delete Directives" step;
    // regenerates only when something was deleted.
    void deleteSelectedSymbol();

private:
    QUndoCommand *makeDeleteCommand(const QGraphicsItem *item);

public slots:
    // view/score_resets_fonts_visibility.cpp: resets, text fonts, text
    // direction and visibility
    void resetMoveCommand();
    void setTextFontCommand();
    void resetTextFontCommand();
    void setTextHorizontalCommand();
    void setTextVerticalCommand();
    void setTextVerticalWritingCommand();
    void setTextDefaultDirectionCommand();
    void setDefaultVisibilityCommand();
    void setVisibleCommand();
    void setInvisibleCommand();
    void otsuDoubleQuoteCommand();
    void otsuResetDoubleQuoteCommand();
    void resetScaleCommand();

public:
    // Resets one kind of item in the whole score, selected or not: every
    // lyric (`type` LyricItem) or every moved notation but slurs
    // (NotationItem); other types push nothing. Then marks the score
    // changed and regenerates.
    void resetAllMoveCommand(int type);
    // TextDirection of the selected credits and directions: 0 default, 1
    // horizontal, 2 vertical, 3 vertical writing.
    void setTextDirectionCommand(int direction);
    // ItemVisibility of the selected notations and directions: 0 default,
    // 1 visible, 2 invisible. Nothing with nothing selected.
    void changeVisibilityCommand(int visibility);
    // The selected octave-instruction marks: Otsu to the double quote (a
    // ".otsuDoubleQuote" directive added to the note) or back (its live
    // one deleted). Nothing with nothing selected.
    void setDoubleQuoteOtsu(bool toDoubleQuote);

private:
    // The reset of the item's model object, its text set; null for kinds
    // without one and stale tags.
    QUndoCommand *makeMoveResetCommand(const QGraphicsItem *item);
    QUndoCommand *makeScaleResetCommand(const QGraphicsItem *item);
    void pushAllMoveResets(const Note *note, int type);

public slots:
    // view/score_align.cpp: aligning items
    void alignItemsHorizontallyCommand();
    void alignItemsVerticallyCommand();

public:
    // view/score_align.cpp (continued)
    // Lines the selected movable items up on the first of them in the
    // scene's order (topmost first), the same in every run: across the
    // alignment direction they take its coordinate, along it they keep
    // their own. One "move selected items" step; lyrics are left alone on
    // a vertical page. The score is marked changed and regenerated.
    void alignItemsCommand(bool horizontally);

public:
    // view/score_item_offsets.cpp: the one rule from a hand-placed item's
    // scene position to the user offset of its model object, for dragging,
    // the arrow keys and aligning alike
    // The item's tags read with the reader of its type (model/itemtags.h).
    ItemTags readItemTags(const QGraphicsItem *item) const;
    // Millimetres: the point the item's offset counts from. False for note
    // glyphs, untagged items and tags that name no model object.
    bool itemOffsetOrigin(const QGraphicsItem *item, QPointF *origin) const;
    // The offset (note sizes; credits millimetres) that makes the next
    // regeneration draw the item's model object with its position at
    // `scenePos`. False where itemOffsetOrigin is false.
    bool itemOffsetAt(const QGraphicsItem *item, const QPointF &scenePos, QPointF *offset) const;
    // Millimetres: where a placed slur's offset counts from.
    QPointF slurOrigin(const ItemTags &t, Note *note) const;
    // Note sizes a notation of `part` is drawn off its note across the line
    // beside its stored offset.
    double notationCorrection(const Notation *notation, int part) const;
    // The move command that stores `offset` on the item's model object,
    // its text set; with `spanRefresh` a slur or wavy line asks for a
    // refresh too. Null for kinds without one and stale tags.
    QUndoCommand *makeItemMoveCommand(const QGraphicsItem *item, const QPointF &offset,
                                      bool spanRefresh);
    // The scene item the generation made for the item's model object (the
    // item itself when the object keeps none).
    QGraphicsItem *modelItemOf(QGraphicsItem *item) const;

public:
    // view/score_moves.cpp: the arrow keys, the view's key handler, slur
    // curve shifts and the redraw of spans after a move
    // The argument of moveItemsCommand.
    enum MoveDirection : int
    {
        MoveRight = 0,
        MoveLeft = 1,
        MoveUp = 2,
        MoveDown = 3
    };
    // Moves every selected item one scene unit in one "move selected items"
    // step; a selected staff-notation note glyph shifts its chord instead
    // (no undo) and the score regenerates. False only with nothing selected.
    bool moveItemsCommand(int direction);
    // Bends the left (shift1) or right half of every selected slur up or
    // down by one step, one undo step per slur, then regenerates and
    // selects the notations again. Nothing without a selection.
    void slurShiftUpDownCommand(bool shift1, bool up);
    // After a move whose commands reshape spans: notes the selected
    // notations, directions and directives, asks for one regeneration from
    // the event loop and selects them again once it has run.
    void requestMoveRefresh();
    bool reselectAfterRegeneration = false;

public slots:
    // The slur curve controller's buttons (DialogSlurControl).
    void slurLeftStrong();
    void slurLeftWeak();
    void slurRightStrong();
    void slurRightWeak();
    void slurWholeStrong();
    void slurWholeWeak();

protected:
    // Arrows move the selection (or scroll by 30 with nothing selected),
    // Ctrl/Alt with the arrows across the line bend slurs, X and Ctrl+X
    // invert. Always accepted; the base view never sees a key.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void shiftStaffNote(const QGraphicsItem *item, int direction);
    void reverseByKey();

public slots:
    // view/score_view.cpp: the view's zoom, scrolling, painting and view
    // slots
    void slurShiftControl();
    // Centres the view on a scene point / zooms by 1.05 or 1 / 1.05; fed by
    // the navigator.
    void navigatePos(const QPointF &scenePoint);
    void navigateMagnify(bool magnify);

public:
    // view/score_view.cpp (continued): zoom, hand offsets and selecting
    // again after a regeneration
    // The view's transform becomes a pure scale by `factor` (no bounds).
    void setZoom(double factor);
    // By 1.02 or 1 / 1.02 under the mouse.
    void zoomIn();
    void zoomOut();
    // Back to 0.6, centred on the middle of the first page (the rightmost
    // one in vertical writing).
    void zoomReset();
    // Clears the hand offsets of credits (the flag only), directions,
    // octave-instruction marks, notations and lyrics, without undo; the
    // score is marked changed and drawn anew at the next regeneration.
    void resetAllItemOffsets();
    // Select the new items of the objects the selection lists name (see
    // view/score_selection.cpp). A record that names no object or no item
    // any more is passed over with a debug line; an empty list leaves the
    // scene's selection as it is.
    void reselectNoteItems();
    void reselectDirectionItems();
    void reselectNotationItems();
    void reselectDirectiveItems();
    void reselectMeasures();

protected:
    // Alt: sideways by 30; Ctrl: zoom under the mouse; plain: up or down by
    // 30. Always accepted.
    void wheelEvent(QWheelEvent *event) override;
    // Accepts every move, so that a drop can follow anywhere.
    void dragMoveEvent(QDragMoveEvent *event) override;
    // Reports the visible scene rectangle (sigScoreRepainted), then paints.
    void paintEvent(QPaintEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

public slots:
    // view/score_font_reverse.cpp: font change, reversal and note-shift
    // reset
    void fontChangeCommand();
    void reverseCommands();
    void resetNoteShiftCommand();

public slots:
    // view/score_note_names.cpp: note-name changes
    // Opens the note-name dialog on the first selected note glyph when its
    // pitch has two or more accepted names; changes nothing itself.
    void noteNameChangeCommand();
    // Gives `name` to every selected note glyph in one undo step, then
    // regenerates.
    void noteNameChangeApply(const QString &name);

public:
    // Pushes what naming `note` `name` takes (no macro, no regeneration):
    // nothing when it already bears that name; else its quoted name is
    // deleted, a new one added for an alternative name (for any name when
    // `onlyForAlternatives` is false), and the chosen name set.
    void changeNoteName(Note *note, const QString &name, bool onlyForAlternatives);

public slots:
    // view/score_scale_transpose.cpp: scale and transpose edits
    // Both open their dialog only when the first selected item is a
    // directive of the matching kind.
    void noteDirectiveScaleChangeCommand();
    void noteDirectiveTransposeChangeCommand();
    // The scale editor's report: one undo step replacing the edited note's
    // live scale directive, then a regeneration. Nothing without one.
    void scaleChange(const QString &scaleText);
    // The transpose dialog's report: one undo step writing `step` into the
    // directive last handed to the dialog, then a regeneration.
    void transposeChange(int step);

public:
    // Opens a new scale editor on the note's directive `directiveIndex`,
    // with a message naming part `partIndex` (shown 1-based).
    void editScaleDirective(Note *note, int partIndex, int directiveIndex);

private:
    void openScaleEditor(Note *note, int partIndex, Directive *directive, bool withMessage);
    Directive *firstSelectedDirective(Note **note, int *partIndex) const;

public slots:
    // view/score_directives.cpp: directive commands
    // Each passes the directive text of its context-menu action to
    // addDirectiveLongRepeat or addDirectives.
    void directiveCommand1();
    void directiveCommand2();
    void directiveCommand3();
    void directiveCommand4();
    void directiveCommand5();

public:
    // Gives `text` to every selected note glyph that may take it, in one
    // undo step, warning once per refused note; then regenerates. An empty
    // text adds nothing.
    void addDirectives(QString text);
    // Turns the first one or two selected note glyphs into a long-repeat
    // range and pushes its directive. 0: done, or no range; 1: an end is a
    // chord member other than the first; 2: the range overlaps a long
    // repeat.
    int addDirectiveLongRepeat(QString text);
    // One undoable addition of a new directive for `text` to the note; no
    // macro, no regeneration. The note owns the directive.
    Directive *addDirectiveToNote(Note *note, const QString &text);
    // The index in the note's list of its first live directive of
    // DirectiveType `type`; -1 when none.
    int noteDirectiveIndex(const Note *note, int type) const;

private:
    void runDirectiveAction(const QAction *action);
    // The warning a note refuses `text` with (empty: it may take it).
    QString directiveRefusal(const Note *note, int voiceIndex, const QString &text) const;
    // Opens the transpose dialog on the transpose directive.
    void editTranspose(Directive *directive);
    // The notes inside some long repeat of the voice, read through every
    // measure in order.
    QSet<const Note *> notesInLongRepeats(int partIndex, int voiceIndex) const;

public:
    // view/score_lyric_macros.cpp: whole lyric lines of one part: deleting
    // them, placing them by the staff, and turning note names typed as
    // lyrics into pitches and names. A part index out of range does nothing.
    // Marks every live lyric of the part numbered `number` (0: every
    // number) deleted, in the macro "deleteLyrics2"; does not regenerate.
    void deleteLyrics2(int part, int number);
    // Places every lyric numbered exactly `number` above the notes
    // (`position` 0), below them (1) or close to them (2), as a user offset
    // in note sizes, in the macro "moveLyrics2"; does not regenerate. Reads
    // the stem ends of the last regeneration.
    void moveLyrics2(int part, int number, int position);
    // Gives each note of the part of a shakuhachi, koto or sangen style the
    // pitch and name its lyrics numbered `number` (0: every lyric) name, in
    // the macro "convLyricsToPitches", then regenerates once when anything
    // changed. The lyrics stay.
    void convLyricsToPitches(int part, int number);

private:
    // One syllable's result pushed onto its note.
    void applyLyricPitch(Note *note, const NoteNames::LyricPitch &choice);

public:
    // notenames/score_lyric_pitches.cpp: what a note name typed as a lyric
    // asks of its note; computes only, pushes nothing
    // The pitch and name `token` asks of `note` in a part of style
    // `notationStyle`, given the voice's two previous results (before, then
    // last; NoteNames::noLyricPitch when none). Pitch 0 for a note without a
    // pitch element; NoteNames::noLyricPitch when the token names no pitch
    // the note's scale lists or a pitch cannot spell, and for styles
    // without syllables (4, 8 to 13).
    NoteNames::LyricPitch convLyricToPitch(int notationStyle, const Note *note,
                                           const QString &token, int before, int last) const;
    // The first key, ascending, of the note's scale listing `name` (compared
    // lower-cased), less the note's shift; NoteNames::noLyricPitch when none.
    int getPitchOfNoteName(const Note *note, const QString &name) const;
    // The MusicXML spelling of a pitch number (inverse of getPitchNumber),
    // black keys as flats; "" with alter and octave 0 when it cannot spell.
    static QString pitchToStepAlterOctave(int pitch, int &alter, int &octave);
    // A live directive of the note has exactly this text.
    static bool noteHasDirective(const Note *note, const QString &text);
    // The note's element has a `pitch` (rests and unpitched notes have none).
    static bool noteHasPitch(const Note *note);

public:
    // view/score_selection.cpp: selection tracking
    // The scene's selected items in the order of the score: by measure
    // (credits before the first), part, voice and note, then by kind and
    // the mark's own index; the items of one mark top to bottom, then left
    // to right. The scene keeps its selection in a set whose order may
    // change from one reading to the next, so what builds an undo step or
    // takes "the first" selected item reads the selection here.
    QList<QGraphicsItem *> selectedInOrder() const;

public slots:
    // Each rebuilds its list from the scene's selection, in the order of
    // selectedInOrder(), from the items of its kind: measures (the
    // displayed-measure index), note glyphs, directions, notations and
    // directives. The other lists keep what they hold.
    void setSelectedMeasures();
    void setSelectedNotes();
    void setSelectedDirections();
    void setSelectedNotationItems();
    void setSelectedDirectiveItems();
    // The scene's selection changed: repaints the scene; the lists stay.
    void selectionChanged();

public:
    // view/score_settings_updates.cpp: whole-score settings changes, each
    // one undo step outside any macro, and the regeneration that shows it
    // Pushes an UpdateStyle of `newStyle` (copied; the caller keeps it) and
    // regenerates, unless the style equals the current one: then nothing.
    void updateStyleCommand(const Style *newStyle);
    // Always pushes an UpdatePart and regenerates, even for equal parts.
    // `newParts` holds one entry per part of the score (copied).
    void updatePartCommand(const QList<Part *> &newParts);
    // With `resetOffsets` first clears every hand offset (no undo; marks
    // the score changed). Then like updateStyleCommand for the page.
    void updatePageCommand(const Page *newPage, bool resetOffsets);
    // Pushes the switch of the style's multi-measure rests; regenerates.
    void multiMeasureRests();
    // Pushes every measure back to scale 1.0, marks changed, regenerates.
    void resetSizeMeasures();

public:
    // view/score_development.cpp: the development menu's operations
    // Rebuilds the model from its own score-file text and regenerates. The
    // undo history and the selection go with the old model (see
    // rebuildModel); unsaved changes still count afterwards.
    void cleanRefresh();
    // Stores `on` in dSw; switching on says so in the debug output.
    void setDebugSwitch(bool on);
    // Writes every command of the undo stack and its index to the debug
    // output.
    void listUndoCommands();

public:
    // view/score_log.cpp: the log of completed commands (logText), shown by
    // the log dialog
    // Appends `text` as it is (no separator) and sends the whole log.
    void appendLog(const QString &text);
    // Empties the log and sends it, also when it was empty.
    void clearLog();

public:
    // view/score_adjusters.cpp: the layout controller's adjusters. Each call
    // is one click: the changed setting goes through the settings update
    // commands above (one undo step; none when nothing changed), the score
    // is marked changed and regenerated exactly once.
    // Stepped: true is the wider, larger or longer button.
    void changeGapChordNote(bool wider);
    void changeGapVoice(bool wider);
    void changeMaxChordWidth(bool wider);
    void changeHeaderWidth(bool wider);
    void changeNoteFontSize(bool larger);
    void changeNotePosOffset(bool larger);
    void changeMeasuresPerStage(bool more);
    void changePartWidth(bool wider);
    void changeSpaceBetweenStages(bool wider);
    void changeMeasureLength(bool longer);
    // Switches: the page setting takes the argument.
    void setScoreHorizontal(bool horizontal);
    void setGridLayout(bool grid);
    void setMeasuresAutomatic(bool automatic);
    void setEqualLength(bool equal);
    void setTimeProportional(bool proportional);
    void setExpandLastStage(bool expand);
    void setExpandLastPage(bool expand);
    // The time-tick ratio `percent` of the way from the style's lower to its
    // upper bound; not clamped (the controller passes 0..100).
    void setUniformity(int percent);

private:
    // Apply `step` to a copy of the page or style settings, push the copy
    // when it differs, then mark changed and regenerate once.
    void adjustPage(const std::function<void(Page *)> &step);
    void adjustStyle(const std::function<void(Style *)> &step);
    void finishAdjustment(bool pushed);

public:
    // view/score_breaks_scaling.cpp: user breaks on the selected measures
    // and the user scale of selected measures and marks
    // One macro of one break command per selected measure item (the
    // displayed measure its tag names; none for a tag past the list), then
    // the regeneration and the same measures selected again.
    void insertLineBreak();
    void insertPageBreak();
    void insertWhitePageBreak();
    // One macro "measure scale change": every selected measure, notation
    // and directive scaled by 1.1 (little: 1.01), every direction by 1.1
    // (little: 1.005); `longer` multiplies, else divides. With automatic
    // line breaks the line breaking starts afresh. Regenerates and selects
    // the same objects again.
    void scaleItemsCommand(bool longer, bool little);

private:
    // `make` builds the break command of one measure.
    void insertBreaks(const QString &macroName, const QString &commandText,
                      const std::function<QUndoCommand *(Measure *)> &make);

public:
    // document/score_text_options.cpp: the offset and font options at the
    // end of a text, and the offset and font elements
    // Splits a trailing "{x,y}" off the text. `found` tells whether one was
    // there; `offset` (millimetres) is written only then.
    static QString parseOffsetString(QString text, bool &found, QPointF &offset);
    // Splits a trailing "{f:description}" off the text; when `found`, the
    // description has been applied to `font` (a rejected one leaves it).
    static QString parseFontString(QString text, bool &found, QFont &font);
    // "{x,y}" with three significant digits each.
    static QString makeOffsetString(double x, double y);
    // "{f:" + QFont::toString + "}".
    static QString makeFontString(const QFont &font);
    // Attributes x and y of a tarn-offset; absent or malformed reads 0.
    static QPointF parseOffsetXml(const QDomElement &element);
    // The font described by the element's text; the default font when the
    // text is no description.
    static QFont parseFontXml(const QDomElement &element);

    // document/score_part_list.cpp: the part list and the tarn-part of each
    // score-part
    // Appends a tarn-part with the source's part k to the k-th score-part
    // of `partList` (part groups skipped); made in this score's document.
    void writePartListXml(const Score *source, QDomElement &partList);
    // Appends one new score-part holding a tarn-part (with "part-collapse")
    // per part of the source to `parent`.
    void createScorePartXml(const Score *source, QDomElement &parent);
    // Replaces the parts (the old ones are deleted) by one Part per
    // score-part of `partList`, in document order; ids play no part.
    void parsePartList(const QDomElement &partList);

    // document/score_credits.cpp: the credit texts and their tarn- elements
    // Appends one Credit per credit-words child of `credit`. A credit without
    // a font of its own takes the current style's default font.
    void parseCredit(const QDomElement &credit);
    // Appends to `creditWords` (an element of this score's document) the
    // tarn- elements of the source's credit `index` that `mode` carries.
    // `index` must be valid in source->credits.
    void writeCreditXml(const Score *source, QDomElement &creditWords, int index,
                        ScoreXmlMode mode);

    // document/score_property.cpp: the creation property "tarn-property"
    // Inserts tarn-property as the first child element of `scorePartwise`
    // and renews lastUpdate.
    void writePropertyXml(QDomElement &scorePartwise);
    // creatorVersion and lastUpdate from a tarn-property, and
    // recoveredSourcePath from an autosave file's.
    void parseProperty(const QDomElement &element);
    // The file an autosave file stands for: written into its tarn-property
    // (never into a score file) and read back when it is reopened, so that
    // Save offers that file and the tab bears its name. Empty when unknown.
    QString recoveredSourcePath;
    // What that file was when the window that wrote the autosave file last
    // read or saved it, as written beside its name: saving the recovered
    // score over it asks first when it is no longer so. Not known for an
    // autosave file that keeps no such record.
    DiskStamp recoveredSourceStamp;
    // Set while autoSave builds its text.
    bool buildingAutoSave = false;
    // The file this score stands for: the one it was recovered from while
    // it is kept in the autosave folder, else its file, else the MusicXML
    // file it was imported from.
    QString sourcePath() const;
    // The MusicXML file this score was imported from: the one it read, else,
    // recovered from an autosave of an imported score never saved, the one
    // that autosave stands for. Empty for a score made from a score file.
    QString importedSourcePath() const;
    // What the file of sourcePath() was when this score (or, recovered, the
    // window that autosaved it) last read or wrote it; unknown for a
    // MusicXML file.
    DiskStamp sourceStamp() const;
    // The last-update text of a moment: "yyyy/MM/dd - hh:mm:ss", local time.
    static QString lastUpdateText(const QDateTime &moment);
    // Where writePropertyXml takes the current time from; null means the
    // system clock. Tests fix it to compare two builds byte for byte.
    QDateTime (*updateClock)() = nullptr;

    // document/score_loading.cpp: loading the score document into the model
    // Each load rebuilds the whole model. The new model is built while the
    // old one is held aside; only when the new one stands do the old parts,
    // credits and measures go, and with them everything that points into
    // them: the scene's items, the undo stack, the selection and the drawing
    // helpers' open slots. A refused load changes nothing at all (document,
    // model, settings, picture, undo stack, selection): the user is told why
    // through the prompter and the result is empty. Refused are text that is
    // not XML or nests deeper than DomFromText::maxDepth, a document that
    // cannot be a score, music the model cannot hold (a voice outside
    // 1..32, a staff outside 1..8), and a score that would take more memory
    // than MemoryBudget allows: a text of more elements than the budget
    // holds is refused before its document is built, and a score whose
    // layout would not fit (LayoutCost) once its measures are read.
    // Texts longer than DomFromText::longestText are cut to it, with one
    // line in the log.
    void cutLongTexts(QDomDocument &document);
    // Loads documentText, then lets the text go (the document holds what
    // it said, and saving builds it anew); with `readEnv` the environment
    // file is then applied (imports of MusicXML as a new score only). The
    // result is the name of the software that wrote it ("Unknow" when it
    // names none).
    std::optional<QString> parseScoreXml(bool readEnv);
    // Reads settings, parts and credits of the document as it stands into
    // a model emptied first, and collects the part elements; no measures.
    // Refuses a document that cannot be a score like parseScoreXml, before
    // anything changes.
    std::optional<QString> parseScorePartwise();
    // Loads the document as it stands, without touching documentText.
    bool reparseScore();
    // One Measure (with its Aligner and one MePart per part) per measure
    // element of the first part; the other parts' measures pair by position.
    bool createMeasures();

private:
    // The part of the score a load replaces, held aside while the new one
    // is built (see swapModel).
    struct HeldModel
    {
        QDomDocument document;
        QList<Part *> parts;
        int numParts = 0;
        QList<Credit *> credits;
        QList<Measure *> measures;
        int numMeasures = 0;
        QDomElement partListElement;
        QList<QDomElement> partElements;
        QString creatorVersion;
        QString lastUpdate;
        QString wordFontFamily;
        QString lyricFontFamily;
    };
    // Parses `text` into a document of its own and loads that.
    std::optional<QString> loadText(QString text);
    // Builds a new model from `candidate`, which becomes the score's
    // document only when the load succeeds.
    std::optional<QString> loadDocument(const QDomDocument &candidate);
    void swapModel(HeldModel &held);
    // The walk over the children of score-partwise; returns the software.
    QString readScorePartwise(const QDomElement &scorePartwise);
    // Why the document cannot be loaded, or "" when it can.
    QString documentFault(const QDomDocument &candidate) const;
    void refuseLoad(const QString &reason) const;
    // Forgets everything that points into the model, then deletes it.
    void releaseModel();
    // Deletes the model objects and empties their lists, nothing else.
    void deleteModelObjects();

public:
    // document/score_build_document.cpp: the whole-document builder
    // Writes the model back into the score document in place, in `mode`,
    // and returns the document's text (one space of indentation). Every
    // `tarn-` element is written afresh, so two builds add nothing twice.
    // A document without score-partwise is returned unchanged.
    QString buildScoreXml(ScoreXmlMode mode);
    // The build of everything but the parts' measures into `root` (the
    // document's score-partwise, or a copy of it): the score-wide settings,
    // the credits and the part list.
    void buildScoreHeadXml(QDomElement &root, ScoreXmlMode mode);
    // Removes every descendant element whose tag begins with "tarn-".
    // Always true.
    bool removeExtensionElements(QDomElement element);

private:
    // Mode 4: the parts whose lyrics are output take the staff lyric font.
    void useStaffLyricFontForLyricParts();

public:
    // document/score_build_part.cpp: the part writer
    // Writes the model's part `partIndex` into the measures of `part`:
    // measure-level elements (first part only), ending offsets, notes and
    // directions. Measures and notes the model does not hold stay as they
    // are. Always true.
    bool buildPartXml(QDomElement &part, int partIndex, ScoreXmlMode mode);
    // Note `noteIndex` of a voice (0..31) of a part in a measure; null for
    // indices outside the model.
    Note *noteAt(int measureIndex, int partIndex, int voiceIndex, int noteIndex) const;

private:
    void buildMeasureXml(QDomElement &element, int measureIndex, int partIndex, ScoreXmlMode mode,
                         const NoteNames::GlyphCharMap &glyphMap, const VoiceNumbering &voices);

public:
    // document/score_build_note.cpp: the note writer
    // Writes `note` into its element: pitch, the user's adjustments of its
    // notation marks, fingering and directive texts, its own elements and
    // its lyrics (deleted ones taken out, except in mode 3).
    void buildNoteXml(QDomElement &element, Note *note, ScoreXmlMode mode);

    // document/score_direction_writer.cpp: the direction writer
    // Appends the adjustments of the source's Directions to the items of
    // `direction` (an element of this score's document), pairing its k-th
    // item with Direction firstIndex + k of that voice. Returns the number
    // of items counted; items without a Direction are counted but not
    // written.
    int writeDirectionXml(const Score *source, QDomElement &direction, int measureIndex,
                          int partIndex, int voiceIndex, int firstIndex);

private:
    void appendDirectionItemXml(QDomElement &item, const Direction *direction);

public:
    // document/score_pitch_lyric_xml.cpp: pitch, glyph lyric and default
    // lyric font elements
    // A new `pitch` of this score's document, not inserted anywhere; no
    // `alter` for alteration 0.
    QDomElement createPitchElement(const QString &step, int alter, int octave);
    // A lyric of `number` with `text` in the note's element, in place of
    // the note's lyric of that number or after its children. An empty text
    // writes nothing.
    void writeLyricXml(Note *note, int number, const QString &text);
    // Sets defaults/lyric-font to `family` and the style's staff-note font
    // size; without that element nothing changes (debug lines). Always true.
    bool updateDefaultLyricFont(const QDomElement &scorePartwise, const QString &family);

    // document/score_notation_cleanup.cpp: notations clean-up
    // Removes every `fingering` below `node`, then every `technical` or
    // `notations` at or below it that is left without children. Always
    // true.
    bool cleanNoteNotationsXml(QDomNode node);
    // Removes every element named `tag` below `node`. Always true.
    bool removeElementsByTag(QDomNode node, const QString &tag);
    // Writes `texts` as fingering texts of a new `technical` of the note
    // and reads its notations, fingerings and directives again.
    void updateNoteNotationXml(Note *note, const QStringList &texts);

public:
    // document/score_file_io.cpp: reading and writing score files, removing
    // the autosave file and the file property box
    // Reads a score file (decoded by its BOM or declaration) into
    // documentText and sets filePath. A file that cannot be read is
    // reported ("Can't read file") and nothing changes; false.
    bool readFile(const QString &path);
    // Reads an imported MusicXML file: musicXmlFilePath = `path` as passed,
    // filePath = "". A "/" before a drive letter ("/C:/...") is dropped
    // before opening; other paths open as given.
    bool readMusicXmlFile(const QString &path);
    // Builds the score file into documentText, then writes it to filePath,
    // clears the changed flags and marks the undo stack clean. False without writing for an empty
    // filePath (silently) or a failed write (reported, old file untouched).
    // The file is replaced only while it still is what `onDisk` describes
    // (by default fileStamp, what this score last read or wrote there),
    // compared once the new content is written, just before the replace:
    // a file another program saved meanwhile is kept, and the save is
    // refused with a warning that says so.
    bool saveFile();
    bool saveFile(const DiskStamp &onDisk);
    // Sets filePath to `path` (also when the write then fails) and writes
    // the score file there. The changed flag is left to the caller.
    bool saveFileAs(const QString &path);
    bool removeFile(const QString &path);
    // Deletes autoSavePath(); false when there was none.
    bool deleteAutoSavedFile();
    void showFileProperty();
    // Writes `text` as UTF-8 (no BOM) through SafeWrite: the target is
    // replaced only by a complete file. Failures are reported with the
    // write warning naming the file and the system's reason; false then.
    bool writeTextFile(const QString &path, const QString &text);
    bool writeFileBytes(const QString &path, const QByteArray &bytes);
    // The warning "Can't write file (path)!:\n<error>.".
    void reportWriteFailure(const QString &path, const QString &error);

public:
    // document/score_environment_file.cpp: the environment file that
    // carries page, style and part settings into an imitating import
    // The text of "<home>/VelmoraEnv.xml" for this score; the score document
    // is not touched.
    QString buildVelmoraEnvXml();
    // Applies the environment file to the current page, style and parts by
    // position. False when there is no file or it cannot be read (the
    // latter reported); true otherwise, also when nothing was usable.
    bool readVelmoraEnv();
    // Writes buildVelmoraEnvXml() to velmoraEnvPath(), replacing an older
    // file only by a complete one. False after a failed write (reported).
    bool writeVelmoraEnv();
    static QString velmoraEnvPath();

public:
    // document/score_musicxml_export.cpp: MusicXML export and the MuseScore
    // hand-off
    // Builds the score file into documentText, then writes `mode` (plain or
    // note-name lyrics) without any tarn- element, in one pass through the
    // document: the score-wide part, then measure by measure, each built
    // on a copy of its own and streamed to the file. Note-name lyrics
    // regenerate the score first. The score's document, model, undo
    // history and changed flag stay as they are. False when the file could
    // not be written (reported).
    bool exportMusicXMLFile(const QString &path, ScoreXmlMode mode);

public:
    // document/score_export_target.cpp: the files an export never replaces
    // True, after a warning naming the file and why, when `path` is the
    // score's own file or the MusicXML file it was imported from (the same
    // file by another name too: a link, "..", another letter case), is
    // named like a score file (".tnsx") or holds a score whatever its name;
    // the export then writes nothing. Every writer of an export asks it.
    bool refuseExportTarget(const QString &path);
    // Why an export may not replace `path`, in the words of that warning;
    // empty when it may.
    QString exportTargetRefusal(const QString &path) const;
    // True, after the same warning, when `path` is the MusicXML file the
    // score was imported from, however named: a score file written there
    // would replace the user's MusicXML. The renderer asks it before a save
    // it was told to write, where the input is named in the same command.
    bool refuseScoreFileOverSource(const QString &path);
    // Exports to "<home>/velmora_exported.musicxml"; false when that failed.
    bool exportMusicXMLToMuseScore(ScoreXmlMode mode);
    static QString museScoreHandOffPath();

private:
    // The export's text of the whole document into `file`.
    bool streamMusicXml(SafeWrite::StreamedFile &file, ScoreXmlMode mode, QString &error);
    // The text of one part (from its start tag to its end tag) into `file`.
    bool streamPartXml(SafeWrite::StreamedFile &file, const QDomElement &part, int partIndex,
                       ScoreXmlMode mode, QString &error);
    // A copy of `child`, a child of the part `partIndex`, built in `mode` and
    // settled as the written text read back; `measureIndex` counts the
    // part's measures and moves on past a measure.
    QDomNode builtPartChild(const QDomNode &child, int partIndex, int &measureIndex,
                            ScoreXmlMode mode, const NoteNames::GlyphCharMap &glyphMap,
                            const VoiceNumbering &voices);

public:
    // document/score_glyph_texts.cpp: a note's glyphs as characters of the
    // staff lyric font
    // The characters of the note's glyphs (Note::glyphName, made by the last
    // regeneration) through `map`, with the marks the part's staff-note
    // switches select; "" before a regeneration and for a part index out
    // of range. An id the map lacks gives the "Undefined" character.
    QString getNoteGlyphText(const NoteNames::GlyphCharMap &map, const Note *note, int partIndex,
                             ScoreXmlMode mode) const;
    // The texts of the grace notes right before, or right after, note
    // `index` of a voice's `notes`, in document order; "" when there are
    // none or `index` is -1. A grace chord is written as its first note:
    // the run reads as one line of notes in time.
    QString getPrecedingGraceGlyphText(const NoteNames::GlyphCharMap &map,
                                       const QList<Note *> &notes, int index, int partIndex,
                                       ScoreXmlMode mode) const;
    QString getFollowingGraceGlyphText(const NoteNames::GlyphCharMap &map,
                                       const QList<Note *> &notes, int index, int partIndex,
                                       ScoreXmlMode mode) const;
    // Glyph lyrics take the plain forms in the MusicXML export, else the
    // forms of the page's writing direction.
    bool glyphLyricsHorizontal(ScoreXmlMode mode) const;

public:
    // document/score_glyph_lyrics.cpp: the glyph lyric lines of the lyric
    // modes
    // In the lyric modes, when the part writes staff notes: the note's
    // glyph text (its grace notes bracketed beside it) as lyric number base
    // + staff-note lyric start - 1, base being the note's line among the
    // part's voices and chords (its string for ShamisenBunka), and with
    // staff-note beams its beam glyph on the next line. Indices must be
    // valid; the score must have been regenerated.
    void writeGlyphLyricsXml(Note *note, int measureIndex, int partIndex, int voiceIndex,
                             const NoteNames::GlyphCharMap &map, ScoreXmlMode mode);
    // Gives `scorePartwise` a defaults/lyric-font when it has none, in
    // their MusicXML places, for the staff lyric font to be named there.
    void ensureDefaultLyricFont(QDomElement &scorePartwise);

private:
    QString trailingGraceGlyphText(const NoteNames::GlyphCharMap &map, const QList<Note *> &notes,
                                   int index, int partIndex, ScoreXmlMode mode) const;

public:
    // document/score_element_compare.cpp: whether two measure children of
    // two documents stand for the same music
    // Same tag, same text, the same identifying attributes of spanners
    // (beam number, slur type and number, ...) and, pairwise and in order,
    // the same child elements; every other attribute is ignored.
    static bool isSameSpannerXml(const QDomElement &a, const QDomElement &b);

    // document/score_duplicate_part.cpp: one part copied in the document
    // The score-file text of this score with part `partIndex` (from 0)
    // copied: the copied score-part (id + "-Dup") right before its source
    // in the part-list, the copied part right after its source part. Made
    // from the score-file text of the model as a save builds it (documentText
    // for a score never loaded), in a document of its own: the model keeps
    // its elements. A partIndex that matches no part gives the text
    // unchanged; empty (and a debug line) when the text has no
    // score-partwise.
    std::optional<QString> duplicateScoreXmlPart(int partIndex);

    // document/score_note_editors.cpp: a directive or a text below a note,
    // and a note's lyrics removed, in the note's own element
    // A new `fingering` holding the directive's text (and its tarn-offset
    // when moved) in the note's first notations/technical, made when
    // missing.
    QDomElement appendDirectiveFingeringXml(Note *note, const Directive *directive);
    // A `direction` placed below with `text` as words, right after the
    // note; nothing for an empty text.
    void insertWordsDirectionXml(Note *note, const QString &text);
    void removeNoteLyricXml(Note *note);

    // document/score_imported_update.cpp: the layout of a source score
    // carried into this freshly imported score
    // Writes the source's settings and per-item layout into this score's
    // document by position (credit i, part i, measure m, a voice's n-th
    // note, a note's k-th mark), then rebuilds the model from the text,
    // regenerates and marks the score changed; the file name stays. The
    // source is only read. Structure that differs is never an error: what
    // has no counterpart is left as imported.
    void updateImportedMusicXML(const Score *source);
    // The measures of one `part` element of this document amended from the
    // source's part `partIndex`.
    void updateImportedPartXml(const Score *source, QDomElement &part, int partIndex);

    // document/score_update_merge.cpp: the credits and measures of a revised
    // document merged into this score's document
    // Moves every credit and measure of newScore's document that differs
    // from this document's into it (newScore is unusable afterwards) and
    // returns how many were replaced, added or removed; -1 when the part
    // counts differ (a warning) or the user cancels the question on the
    // first part's measure counts. Only the parts both documents have are
    // walked. With cleanNotations fingering and directive texts do not
    // count. The caller rebuilds the model.
    int mergeUpdatedMusicXML(Score *newScore, bool cleanNotations);
    // The texts of `a` (its tarn- elements left out) and `b` are equal.
    bool isSameElementXml(const QDomElement &a, const QDomElement &b);
    // The forward, attributes, direction and note children stand for the
    // same music, position by position; print and tarn- elements never
    // count. Neither measure changes.
    bool isSameMeasureXml(const QDomElement &a, const QDomElement &b, bool cleanNotations);

public:
    // view/score_view.cpp: setting file name and document text together
    // Stores both and marks the score changed. Always true.
    bool setFileNameAndText(const QString &name, const QString &text);

public:
    // model/score_voice_usage.cpp: which voice slots a part uses
    // Bit v set when voice slot v of `part` holds a note in some measure.
    // Read afresh on each call (one pass over the measures in storage
    // order), so edits never leave it stale; whole-score passes that walk
    // one voice slot through every measure skip the unused slots with it.
    quint32 voicesHoldingNotes(int part) const;

public:
    // document/score_export_svg_pdf.cpp: SVG and PDF export of the pages
    // Both regenerate the score for output (no screen decorations, no
    // measure selection, clean output), render the scene page by page and
    // then restore the screen state and regenerate again. Each file is
    // written atomically; a file that cannot be written is reported ("Can't
    // write file ...") and the result is false (files written before it
    // stay). SVG: "<dir>/<base>_pNNN.svg" per page, per two-page spread for
    // landscape pages and the double sheets (numbered by the spread's first
    // page), or "<dir>/<base>_roll.svg" for the page roll. PDF: one PDF page
    // per page (per spread on the double sheets, one for the roll).
    // Neither writes (nor does the MusicXML export) where refuseExportTarget
    // refuses, for an SVG export for any of its pages. The SVG pages
    // replace the earlier export's together, and its pages beyond the new
    // last page go (a score, a link, a read-only file or a file this
    // program did not write among them stays: the last are named in one
    // warning); a page that is a symbolic link refuses the export. Each
    // file is compared with what the export found before the pages were
    // drawn as it is copied aside: one another program wrote meanwhile is
    // asked about again, or (without asking) refuses the export with the
    // changed-on-disk message, nothing replaced. With
    // `askBeforeReplacing` (the window's command) the user is asked once,
    // through the prompter, before existing files other than the chosen one
    // are replaced or removed; No exports nothing. The question comes
    // before the pages' lock, and is asked again where the pages changed
    // by the time the lock is held; that export refuses at once where
    // another process exports pages of the same name into the folder (the
    // others wait for it up to a minute).
    bool exportSvgFile(const QString &path, bool askBeforeReplacing = false);
    bool exportPdfFile(const QString &path);
    // The base name of an SVG export: the file name without its extension,
    // without a trailing "_roll" or a trailing "_p" with digits.
    static QString svgExportBaseName(const QString &path);
    // The two halves of an export, for a caller that writes several outputs
    // from one regeneration and never shows the score again (the command-
    // line renderer): beginExportState regenerates for output (false when
    // the regeneration fails); the writers render the scene as it stands,
    // with the names and checks of the exports above; endExportState goes
    // back to the screen state and regenerates.
    bool beginExportState();
    bool writeSvgFiles(const QString &path, bool askBeforeReplacing = false);
    bool writePdfFile(const QString &path);
    bool endExportState();

private:
    // One source rectangle (scene units, truncated) per output sheet.
    QList<QRectF> exportSourceRects(bool spreads) const;
    bool exportSpreads() const;
    // One sheet as SVG bytes, drawn from the sheet's items (view/
    // sheetitems.h); empty (with the failure reported) when the generator
    // could not start.
    QByteArray renderSvgSheet(const QString &path, const QRectF &source, const QSizeF &sizeMm,
                              const QList<QGraphicsItem *> &items);
    bool renderPdf(QIODevice *device);
    // The question of an SVG export whose pages end at `lastPage` and
    // that would replace `existing` files (the one `chosen` in the dialog
    // aside while `chosenAsked`: the dialog asked about it) and remove
    // `stale` ones, asked again with the `changed` files named when they
    // changed since the user answered; true when there are none, or the
    // user answered Yes.
    bool mayReplaceSvgPages(const QString &chosen, bool chosenAsked, const QStringList &existing,
                            const QStringList &stale, int lastPage, const QStringList &changed);
    // Draws the pages and writes each aside into `pages`; false (reported)
    // when one fails.
    bool stageSvgPages(SafeWrite::FileSet &pages, const QString &dir, const QStringList &names,
                       const QList<QRectF> &sheets, const QSizeF &size);
    // The message of an export refused because another program wrote
    // `path` while the pages were drawn, with the set's `putBackNote` of
    // the pages it had replaced already.
    static QString changedWhileExporting(const QString &path, const QString &putBackNote);
    void tellOthersKept(const QStringList &others, int lastPage);
    void tellPagesRemoved(const QStringList &removed, int lastPage);
};
