// The note marks of the voice step on regenerated scores: directive
// markers and technique glyphs, articulations, fingerings with their held
// lines, and the up-bow, stopped and harmonic marks; what covered notes
// leave out, and what clean output (the exports) leaves out.
#include "support/testenvironment.h"

#include "document/directive_type.h"
#include "drawing/movableitem.h"
#include "drawing/mypath.h"
#include "layout/alignitem.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/glyphitem.h"
#include "model/harmonic.h"
#include "model/itemtags.h"
#include "model/measure.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/stopped.h"
#include "model/style.h"
#include "model/upbow.h"
#include "support/voicescore.h"
#include "view/scene.h"

#include <QDir>
#include <QFile>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tst_note_marks {

using TestSupport::VoiceScore;

namespace {

// Collects every scene item that dynamic_casts to T, walking the scene in ascending stacking
// order, so a test can pick out one concrete item class such as GlyphItem, MyPath, MovableItem or
// QGraphicsLineItem. Items of any other class are skipped, and an empty list comes back when none
// match.
template <class T> QList<T *> sceneItems(const Score &score)
{
    QList<T *> found;
    const QList<QGraphicsItem *> items = score.scene->items(Qt::AscendingOrder);
    for (QGraphicsItem *item : items) {
        if (auto *t = dynamic_cast<T *>(item))
            found.append(t);
    }
    return found;
}

// The SVG items of the scene tagged as `type`.
QList<GlyphItem *> taggedGlyphs(const Score &score, int type)
{
    // An item with no TagType entry reads as 0 through QVariant::toInt, so untagged glyphs are
    // picked up only when type is 0.
    QList<GlyphItem *> found;
    for (GlyphItem *item : sceneItems<GlyphItem>(score)) {
        if (item->data(TagType).toInt() == type)
            found.append(item);
    }
    return found;
}

// Maps glyphs to their SVG element ids in list order. This gives lists that QCOMPARE can match
// directly, and readable ids for failure messages.
QStringList elementIds(const QList<GlyphItem *> &items)
{
    QStringList ids;
    for (const GlyphItem *item : items)
        ids.append(item->elementId());
    return ids;
}

// Absolute-difference comparison with a default tolerance of 1e-6. Positions here are computed in
// millimetres and then scaled to scene units, so exact equality would fail on rounding.
bool near(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) < tolerance;
}

// -100 is a sentinel meaning "classify the text with Score::getDirectiveType". Any other value is
// stored as given, even one the classifier would not produce (the row that passes 30). The
// directive is appended to the note's list, so the next build draws it after any directives
// already there.
Directive *addDirective(Note *note, const QString &text, int kind = -100)
{
    auto *directive = new Directive(note);
    directive->text = text;
    directive->kind = kind == -100 ? Score::getDirectiveType(text) : kind;
    note->directives.append(directive);
    return directive;
}

// The kind is stored raw and not checked here. The caller may still set inverted, visibility or an
// offset on the returned notation before the build reads it.
Notation *addNotation(Note *note, int kind)
{
    auto *notation = new Notation(note);
    notation->kind = kind;
    note->notations.append(notation);
    return notation;
}

// The text is stored exactly as given. "--" continues a hold from an earlier fingering, as
// heldFingeringsDrawLines exercises.
Fingering *addFingering(Note *note, const QString &text)
{
    auto *fingering = new Fingering(note);
    fingering->text = text;
    note->fingerings.append(fingering);
    return fingering;
}

// The final position (mm) of the note's first own glyph.
QPointF anchorOf(const VoiceScore &f, int measure, const Note *note, int item = -1)
{
    // Reads the final frame position of an align item in measure `measure`, with both other
    // indices 0. A negative `item` falls back to note->firstAlignItem. The result is in
    // millimetres, so callers multiply by page->scaleFactor before comparing it with scene
    // positions.
    return f.score.measures.at(measure)->getItemFinalPosFrame(
        0, 0, item >= 0 ? item : note->firstAlignItem);
}

// One part of `style`, one 4/4 measure of `tokens`.
void fillOne(VoiceScore &f, int style, const QString &tokens)
{
    // The part must exist before the measure is added, and addNotes fills index 0, the only part,
    // in that new measure.
    f.addPart(QStringLiteral("P"), style);
    f.addMeasure();
    f.addNotes(0, tokens);
}

// Short aliases for the two styles most rows use.
constexpr int kinkoSimple = NotationStyle::KinkoSimple;
constexpr int staffStyle = NotationStyle::StaffNotation;

} // namespace

// Each slot builds its own VoiceScore, so no scene or model state is shared between tests; only
// the prompter is global and is reset in init.
class TestNoteMarks : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init before every test function and every data row, so prompter state from one
    // case cannot leak into the next.
    void init() { TestSupport::prompter().reset(); }
    void directiveGlyphs_data();
    void directiveGlyphs();
    void directiveOffsets_data();
    void directiveOffsets();
    void effectMarkAnchorsAtTheNoteName();
    void directiveItemScales();
    void exportLeavesMarkersOut();
    void articulationGlyphs_data();
    void articulationGlyphs();
    void articulationsStack();
    void movedArticulationKeepsItsOffset();
    void chordArticulationStartsFurtherOut();
    void tremoloOfTraditionalPartIsAWavyLine();
    void articulationVisibility_data();
    void articulationVisibility();
    void fingeringGlyphs_data();
    void fingeringGlyphs();
    void fingeringDefaults_data();
    void fingeringDefaults();
    void heldFingeringsDrawLines();
    void coveredNoteMarks();
    void bowMarks_data();
    void bowMarks();
    void bowMarkPlacement();
};

// Each row gives a style, a reading direction, a clean-output flag, the directive text, a kind and
// the expected element id; an empty id means nothing may be drawn. Markers (.noPrev, .scale)
// vanish in clean output while technique marks (hole number, koto_A) stay. Some glyphs take a _V
// variant when vertical, but the effect mark does not, and a staff part draws no quoted name.
void TestNoteMarks::directiveGlyphs_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("clean");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind"); // -100: as the reader classifies the text
    QTest::addColumn<QString>("glyph");

    // Local aliases for the two extra styles used below.
    const int koto = NotationStyle::KotoIkuta;
    const int bunka = NotationStyle::ShamisenBunka;
    QTest::newRow("no-prev marker")
        << kinkoSimple << true << false << ".noPrev" << -100 << "NoPrev";
    QTest::newRow("no-prev marker, clean")
        << kinkoSimple << true << true << ".noPrev" << -100 << "";
    QTest::newRow("scale marker") << koto << true << false << ".scale{D4}"
                                  << int(DirectiveType::Scale) << "Scale";
    QTest::newRow("scale marker, clean")
        << koto << true << true << ".scale{D4}" << int(DirectiveType::Scale) << "";
    QTest::newRow("transpose marker")
        << kinkoSimple << false << false << ".transpose{0}" << -100 << "Transpose";
    QTest::newRow("long repeat marker")
        << kinkoSimple << true << false << ".longRepeat2{1}" << -100 << "DirLongRepeat";
    QTest::newRow("quoted name") << kinkoSimple << true << false << "'Ro'" << -100 << "NoteName";
    QTest::newRow("quoted name, staff") << staffStyle << true << false << "'Ro'" << -100 << "";
    QTest::newRow("hole number, vertical")
        << kinkoSimple << false << false << ".holeNo_3" << -100 << "holeNo_3_V";
    QTest::newRow("hole number, horizontal")
        << kinkoSimple << true << false << ".holeNo_3" << -100 << "holeNo_3";
    QTest::newRow("hole number, clean")
        << kinkoSimple << false << true << ".holeNo_3" << -100 << "holeNo_3_V";
    QTest::newRow("koto_A") << koto << false << false << ".koto_A" << -100 << "An";
    QTest::newRow("koto_A, clean") << koto << true << true << ".koto_A" << -100 << "An";
    QTest::newRow("bunka_Fing2") << bunka << true << false << ".bunka_Fing2" << -100 << "Finger2";
    QTest::newRow("tilde, vertical") << kinkoSimple << false << false << ".~" << -100 << "Tild_V";
    QTest::newRow("effect stays unturned")
        << kinkoSimple << false << false << ".effect_C" << -100 << "Effect_C";
    // The kind is forced to 30 instead of being classified from the text, yet the expected glyph
    // is still the one named by the text.
    QTest::newRow("code above 23 by name")
        << kinkoSimple << true << false << ".Scoop" << 30 << "Scoop";
    // One extra letter is enough to draw nothing, so the name must match exactly.
    QTest::newRow("misspelt koto mark") << koto << true << false << ".koto_Aa" << -100 << "";
    QTest::newRow("unknown text") << kinkoSimple << true << false << ".whatever" << -100 << "";
}

// Puts the directive on the second note of a three-note measure, builds, and checks that exactly
// the expected DirectiveItem-tagged glyph exists and is linked back to the directive. It also
// checks the glyph's tags, its z value of 10, that it is movable and selectable, that its bounds
// are non-empty, and that an automatic placement leaves moved false.
void TestNoteMarks::directiveGlyphs()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(bool, clean);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, glyph);

    // The constructor argument picks the reading direction: true for horizontal, false for
    // vertical.
    VoiceScore f(horizontal);
    fillOne(f, style, QStringLiteral("D4/4 F4/4 G4/2"));
    Note *note = f.note(0, 0, 1);
    Directive *directive = addDirective(note, text, kind);
    // cleanOutput must be set before build, because that is when the glyphs are created or left
    // out.
    f.score.cleanOutput = clean;
    f.build();

    const QList<GlyphItem *> marks = taggedGlyphs(f.score, DirectiveItem);
    // With nothing expected, the directive's item must also stay null; the failure message lists
    // whatever ids were drawn anyway.
    if (glyph.isEmpty()) {
        QVERIFY2(marks.isEmpty(), qPrintable(elementIds(marks).join(u',')));
        QCOMPARE(directive->item, nullptr);
        return;
    }
    QCOMPARE(elementIds(marks), QStringList{glyph});
    GlyphItem *item = marks.first();
    QCOMPARE(directive->item, item);
    // TagNote 1 is the index of f.note(0, 0, 1), and TagDirective 0 is the directive's index in
    // that note's list, since it is the only one.
    QCOMPARE(itemTag(item, TagNote), 1);
    QCOMPARE(itemTag(item, TagDirective), 0);
    QCOMPARE(item->zValue(), 10.0);
    QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(!item->boundingRect().isEmpty()); // the common font holds it
    QVERIFY(!directive->moved);
}

// Expected offsets are in note sizes (multiples of noteFontSize): x along the reading direction, y
// across it. The moved rows set the offset themselves and expect it kept unchanged in both
// directions.
void TestNoteMarks::directiveOffsets_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QPointF>("expected"); // note sizes, along and across

    QTest::newRow("hole number, horizontal") << true << ".holeNo_3" << false << QPointF(-0.5, -0.5);
    QTest::newRow("hole number, vertical") << false << ".holeNo_3" << false << QPointF(-0.3, 0.8);
    QTest::newRow("tilde, horizontal") << true << ".~" << false << QPointF(0.8, -0.5);
    QTest::newRow("slide out, vertical") << false << ".SlideOutUp" << false << QPointF(0.8, -0.8);
    QTest::newRow("koto mark, vertical") << false << ".koto_Kesu" << false << QPointF(0.0, -1.0);
    QTest::newRow("marker, vertical") << false << ".noPrev" << false << QPointF(0.0, 0.5);
    QTest::newRow("bunka finger, horizontal")
        << true << ".bunka_Fing1" << false << QPointF(0.0, -0.8);
    QTest::newRow("moved, horizontal") << true << ".holeNo_3" << true << QPointF(1.5, -2.0);
    QTest::newRow("moved, vertical") << false << ".holeNo_3" << true << QPointF(1.5, -2.0);
}

// Checks the stored offset, then the scene position: anchor plus offset times noteFontSize, times
// scaleFactor. When vertical the axes turn: the along value goes to scene y and the across value
// is subtracted from scene x. For the vertical hole number (-0.3, 0.8), pos.x = (a.x - 0.8p)s and
// pos.y = (a.y - 0.3p)s.
void TestNoteMarks::directiveOffsets()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, text);
    QFETCH(bool, moved);
    QFETCH(QPointF, expected);

    VoiceScore f(horizontal);
    fillOne(f, kinkoSimple, QStringLiteral("D4/4 F4/4 G4/2"));
    Note *note = f.note(0, 0, 1);
    Directive *directive = addDirective(note, text);
    // setOffset before build stores the offset and marks the directive moved, so the build keeps
    // it instead of computing a default.
    if (moved)
        directive->setOffset(expected.x(), expected.y());
    f.build();

    QVERIFY(directive->item);
    QCOMPARE(directive->moved, moved);
    QVERIFY(near(directive->x, expected.x()));
    QVERIFY(near(directive->y, expected.y()));
    const QPointF a = anchorOf(f, 0, note);
    const double p = f.score.parts.at(0)->noteFontSize;
    const double s = f.score.page->scaleFactor;
    const QPointF pos = directive->item->pos();
    if (horizontal) {
        QVERIFY(near(pos.x(), (a.x() + expected.x() * p) * s));
        QVERIFY(near(pos.y(), (a.y() + expected.y() * p) * s));
    } else {
        QVERIFY(near(pos.x(), (a.x() - expected.y() * p) * s));
        QVERIFY(near(pos.y(), (a.y() + expected.x() * p) * s));
    }

    // The next regeneration places an unmoved mark by its default again.
    QVERIFY(f.score.generateScore());
    // moved must come through regeneration unchanged: a set offset is not replaced by the default,
    // and a default placement is not turned into a moved one.
    QCOMPARE(directive->moved, moved);
    QVERIFY(near(directive->x, expected.x()));
}

void TestNoteMarks::effectMarkAnchorsAtTheNoteName()
{
    // A half note's duration bar follows its name: the effect mark keeps
    // to the name, never to the bar.
    VoiceScore f(true);
    // The half note comes first so that it has a name glyph and a separate duration bar. Three
    // marks go on it: a default effect, an effect moved to (0, 0), and a hole-number glyph mark.
    fillOne(f, kinkoSimple, QStringLiteral("D4/2 F4/8 G4/8 gC4/8 A4/4"));
    Note *note = f.note(0, 0, 0);
    Directive *effect = addDirective(note, QStringLiteral(".effect_C"));
    Directive *movedEffect = addDirective(note, QStringLiteral(".effect_S"));
    // A zero offset still marks the effect moved, so its x lands exactly on the first glyph's x,
    // with no default shift.
    movedEffect->setOffset(0.0, 0.0);
    Directive *glyphMark = addDirective(note, QStringLiteral(".holeNo_1"));
    QVERIFY(f.score.generateScore());

    QCOMPARE(effect->kind, int(DirectiveType::EffectMark));
    // alignItemEnd lying after noteAlignItem shows that the bar is its own align item after the
    // name.
    QVERIFY(note->alignItemEnd > note->noteAlignItem);
    const QPointF first = anchorOf(f, 0, note);
    const QPointF name = anchorOf(f, 0, note, note->noteAlignItem);
    const QPointF bar = anchorOf(f, 0, note, note->alignItemEnd);
    // The first glyph coincides with the name while the bar lies elsewhere, so the assertions
    // below can tell a name anchor from a bar anchor.
    QVERIFY(near(first.x(), name.x()));
    QVERIFY(!near(bar.x(), name.x()));
    const double p = f.score.parts.at(0)->noteFontSize;
    const double s = f.score.page->scaleFactor;
    QVERIFY(effect->item && movedEffect->item && glyphMark->item);
    // The default effect sits 0.6 note sizes before the name along the line and 0.5 across it.
    // With p = 10 and name.x = 50, pos.x = 44 * s.
    QVERIFY(near(effect->item->pos().x(), (name.x() - 0.6 * p) * s));
    QVERIFY(near(effect->item->pos().y(), (name.y() + 0.5 * p) * s));
    QVERIFY(near(movedEffect->item->pos().x(), first.x() * s));
    // The hole mark uses the first glyph with the -0.5 along offset found in directiveOffsets.
    QVERIFY(near(glyphMark->item->pos().x(), (first.x() - 0.5 * p) * s));
}

void TestNoteMarks::directiveItemScales()
{
    VoiceScore f(true);
    fillOne(f, kinkoSimple, QStringLiteral("D4/4 F4/4 G4/2"));
    // The style scale must be set before the build that creates the octave-parenthesis glyph.
    f.score.style->octaveInstructionScale = 1.4;
    Directive *kan = addDirective(f.note(0, 0, 0), QStringLiteral(".Kan_Paren"));
    Directive *hole = addDirective(f.note(0, 0, 1), QStringLiteral(".holeNo_2"));
    hole->scale = 2.0;
    f.build();
    QVERIFY(kan->item && hole->item);
    // Octave parentheses are stretched along the reading direction only.
    const QTransform k = kan->item->transform();
    // Only the along axis is stretched, so m11/m22 equals the style scale whatever the base glyph
    // unit is.
    QVERIFY(near(k.m11() / k.m22(), 1.4));
    // One glyph unit is noteFontSize times the page's glyphScale; the directive's own scale
    // multiplies it on both axes.
    const double unit = f.score.parts.at(0)->noteFontSize * f.score.page->glyphScale;
    QVERIFY(near(hole->item->transform().m11(), 2.0 * unit));
    QVERIFY(near(hole->item->transform().m22(), 2.0 * unit));
    // All of the scaling is carried in the transform, so the item's own QGraphicsItem::scale stays
    // 1.0.
    QCOMPARE(hole->item->scale(), 1.0);

    VoiceScore staff(true);
    fillOne(staff, staffStyle, QStringLiteral("B4/4 D5/4 G4/2"));
    Directive *onStaff = addDirective(staff.note(0, 0, 0), QStringLiteral(".holeNo_2"));
    staff.build();
    QVERIFY(onStaff->item);
    // On a staff part the same mark carries an item scale of 0.5 instead of 1.0.
    QCOMPARE(onStaff->item->scale(), 0.5);
}

void TestNoteMarks::exportLeavesMarkersOut()
{
    // The same score exported with a marker, with a technique mark and
    // with neither: only the technique mark changes the picture.
    auto exported = [](const QString &directiveText) -> QByteArray {
        // Each call builds a fresh koto score, optionally adds the directive on the second note,
        // and exports it. Any failure returns an empty array.
        VoiceScore f(true);
        fillOne(f, NotationStyle::KotoIkuta, QStringLiteral("D4/4 F4/4 G4/2"));
        if (!directiveText.isEmpty())
            addDirective(f.note(0, 0, 1), directiveText);
        QTemporaryDir dir;
        // exportSvgFile is called without a prior build.
        if (!f.score.exportSvgFile(dir.filePath(QStringLiteral("marks.svg"))))
            return QByteArray();
        // The check reads whichever single .svg sits in the directory, not the requested path; any
        // other count yields an empty result.
        const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.svg")});
        if (files.size() != 1)
            return QByteArray();
        QFile file(dir.filePath(files.first()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray plain = exported(QString());
    // A non-empty plain export is required first; otherwise two failed exports would compare equal
    // as empty arrays and the marker check would pass without testing anything.
    QVERIFY(!plain.isEmpty());
    // Byte-for-byte equality with the plain export proves the marker leaves no trace in the file,
    // while the technique mark must change it.
    QCOMPARE(exported(QStringLiteral(".noPrev")), plain);
    QVERIFY(exported(QStringLiteral(".koto_A")) != plain);

    // On screen the marker is there, and stays after the export.
    VoiceScore f(true);
    fillOne(f, NotationStyle::KotoIkuta, QStringLiteral("D4/4 F4/4 G4/2"));
    addDirective(f.note(0, 0, 1), QStringLiteral(".noPrev"));
    // generateScore builds the on-screen scene, where the marker is drawn.
    QVERIFY(f.score.generateScore());
    QCOMPARE(elementIds(taggedGlyphs(f.score, DirectiveItem)), QStringList{"NoPrev"});
    QTemporaryDir dir;
    QVERIFY(f.score.exportSvgFile(dir.filePath(QStringLiteral("marks.svg"))));
    // The marker is still in the scene after exporting, so the export's clean output does not
    // carry over into the screen scene.
    QCOMPARE(elementIds(taggedGlyphs(f.score, DirectiveItem)), QStringList{"NoPrev"});
}

// Kinds are raw numbers whose meanings come from the row names: 0 fermata, 1 staccato, 3 accent, 4
// trill, 5 tenuto, 6 slur, 11 wavy-line start, 17 soft accent, and -1 undefined. The _V variant
// depends on both style and kind; Fue and Traverso have their own staccato. A grace note drops a
// fermata but keeps a trill, and slur and wavy-line start draw no glyph.
void TestNoteMarks::articulationGlyphs_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("tokens"); // the mark goes on the first note
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QString>("glyph");

    const QString plain = QStringLiteral("D4/4 F4/4 G4/2");
    QTest::newRow("staccato, vertical kinko")
        << kinkoSimple << false << plain << 1 << false << "Staccato";
    QTest::newRow("staccato, vertical staff")
        << staffStyle << false << plain << 1 << false << "Staccato";
    QTest::newRow("accent, vertical kinko")
        << kinkoSimple << false << plain << 3 << false << "Accent";
    QTest::newRow("accent, vertical staff")
        << staffStyle << false << plain << 3 << false << "Accent_V";
    QTest::newRow("accent, horizontal staff")
        << staffStyle << true << plain << 3 << false << "Accent";
    QTest::newRow("tenuto, vertical kinko")
        << kinkoSimple << false << plain << 5 << false << "Tenuto_V";
    QTest::newRow("inverted fermata, vertical")
        << kinkoSimple << false << plain << 0 << true << "FermataInverted_V";
    QTest::newRow("staccato, fue")
        << int(NotationStyle::Fue) << true << plain << 1 << false << "Staccato_Fue";
    QTest::newRow("staccato, vertical traverso")
        << int(NotationStyle::Traverso) << false << plain << 1 << false << "Staccato_Fue_V";
    QTest::newRow("soft accent") << kinkoSimple << true << plain << 17 << false << "SoftAccent";
    QTest::newRow("undefined kind") << kinkoSimple << true << plain << -1 << false << "Undefined";
    QTest::newRow("undefined kind, vertical")
        << kinkoSimple << false << plain << -1 << false << "Undefined";
    // The grace token is first, so the mark lands on the grace note itself.
    QTest::newRow("fermata on a grace note")
        << kinkoSimple << true << QStringLiteral("gC4/8 D4/4 F4/4 G4/2") << 0 << false << "";
    QTest::newRow("trill on a grace note")
        << kinkoSimple << true << QStringLiteral("gC4/8 D4/4 F4/4 G4/2") << 4 << false << "Trill";
    QTest::newRow("slur") << kinkoSimple << true << plain << 6 << false << "";
    QTest::newRow("wavy-line start") << kinkoSimple << true << plain << 11 << false << "";
}

// Puts the notation on the first note, sets inverted before the build, and checks the single
// NotationItem glyph. The checks cover its link back to the notation, its notation index tag 0,
// its z value of 10, non-empty bounds, and an unmoved placement.
void TestNoteMarks::articulationGlyphs()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(QString, tokens);
    QFETCH(int, kind);
    QFETCH(bool, inverted);
    QFETCH(QString, glyph);

    VoiceScore f(horizontal);
    fillOne(f, style, tokens);
    Notation *notation = addNotation(f.note(0, 0, 0), kind);
    notation->inverted = inverted;
    f.build();

    const QList<GlyphItem *> marks = taggedGlyphs(f.score, NotationItem);
    if (glyph.isEmpty()) {
        QVERIFY2(marks.isEmpty(), qPrintable(elementIds(marks).join(u',')));
        QCOMPARE(notation->item, nullptr);
        return;
    }
    QCOMPARE(elementIds(marks), QStringList{glyph});
    QCOMPARE(notation->item, marks.first());
    QCOMPARE(itemTag(marks.first(), TagNotation), 0);
    QCOMPARE(marks.first()->zValue(), 10.0);
    QVERIFY(!marks.first()->boundingRect().isEmpty());
    QVERIFY(!notation->moved);
}

void TestNoteMarks::articulationsStack()
{
    VoiceScore f(true);
    fillOne(f, kinkoSimple, QStringLiteral("D4/4 F4/4 G4/2"));
    Note *note = f.note(0, 0, 1);
    // Order matters: the staccato is added first, so the accent is stacked beyond it.
    Notation *staccato = addNotation(note, 1);
    Notation *accent = addNotation(note, 3);
    // notationOffset is a style-wide shift across the line; it appears again as the 0.3 term in
    // the y check below.
    f.score.style->notationOffset = 0.3;
    f.build();
    QVERIFY(staccato->item && accent->item);

    const double size = f.score.parts.at(0)->noteFontSize;
    const double k = f.score.page->scaleFactor;
    const QTransform t = accent->item->transform();
    // Converts the accent's drawn height back into note sizes: bounding height times the
    // transform's vertical scale, divided by scaleFactor times noteFontSize.
    const double accentHeight = accent->item->boundingRect().height() * t.m22() / (k * size);
    // The accent stands one accent height and a 0.1 gap beyond the staccato.
    QVERIFY(staccato->y < 0.0);
    // Both marks go to negative y, and the accent goes further out by its own height plus a 0.1
    // gap. With a staccato at -0.5 and an accent height of 0.4, the accent sits at -1.0.
    QVERIFY(near(staccato->y - accent->y, accentHeight + 0.1));

    const Measure *m = f.score.measures.at(0);
    // x is measured from the align item's final reference position, not from the anchor frame
    // position used for y.
    const double r = m->getItemFinalRefPos(0, 0, note->firstAlignItem);
    const QPointF final = anchorOf(f, 0, note);
    for (const Notation *n : {staccato, accent}) {
        QVERIFY(near(n->item->pos().x(), (n->x * size + r) * k));
        // The style's notationOffset is added to each mark's own y before scaling, so it shifts
        // the whole stack equally.
        QVERIFY(near(n->item->pos().y(), ((0.3 + n->y) * size + final.y()) * k));
    }
}

void TestNoteMarks::movedArticulationKeepsItsOffset()
{
    // Staff notes without stems: marks go above, the first with the small gap.
    auto accentAlone = [](bool withMovedStaccato) {
        VoiceScore f(true);
        fillOne(f, staffStyle, QStringLiteral("G4/4 D5/4 G4/2"));
        Note *note = f.note(0, 0, 0);
        if (withMovedStaccato)
            addNotation(note, 1)->setOffset(0.5, -2.0);
        Notation *accent = addNotation(note, 3);
        f.build();
        return accent->y;
    };
    QVERIFY(near(accentAlone(true), accentAlone(false)));

    VoiceScore f(true);
    fillOne(f, staffStyle, QStringLiteral("G4/4 D5/4 G4/2"));
    Note *note = f.note(0, 0, 0);
    Notation *staccato = addNotation(note, 1);
    // Set before build, the offset marks the staccato moved; the build must keep (0.5, -2.0)
    // exactly.
    staccato->setOffset(0.5, -2.0);
    f.build();
    QVERIFY(staccato->moved);
    QVERIFY(near(staccato->x, 0.5));
    QVERIFY(near(staccato->y, -2.0));
    const double size = f.score.parts.at(0)->noteFontSize;
    const double k = f.score.page->scaleFactor;
    const double r = f.score.measures.at(0)->getItemFinalRefPos(0, 0, note->firstAlignItem);
    // A moved mark is positioned like an automatic one: x from the reference position, y from the
    // anchor, offset times noteFontSize, all times scaleFactor.
    QVERIFY(near(staccato->item->pos().x(), (0.5 * size + r) * k));
    QVERIFY(near(staccato->item->pos().y(), (-2.0 * size + anchorOf(f, 0, note).y()) * k));
}

void TestNoteMarks::chordArticulationStartsFurtherOut()
{
    // Puts an accent on the first note and returns its across offset after the build.
    auto accentOffset = [](const QString &tokens) {
        VoiceScore f(true);
        fillOne(f, staffStyle, tokens);
        Notation *accent = addNotation(f.note(0, 0, 0), 3);
        f.build();
        return accent->y;
    };
    // G4 (step -2) with D5 (step 2) above it: four steps further out.
    const double single = accentOffset(QStringLiteral("G4/4 r/4 r/2"));
    // "+D5/4" joins D5 to the G4 as a chord; the rests fill out the 4/4 measure in both variants.
    const double chord = accentOffset(QStringLiteral("G4/4 +D5/4 r/4 r/2"));
    // With 0.125 note sizes per step, four steps give 0.5, so the chord's accent sits 0.5 further
    // out (more negative) than the single note's.
    QVERIFY(near(single - chord, 0.125 * 4));
}

void TestNoteMarks::tremoloOfTraditionalPartIsAWavyLine()
{
    for (int style : {kinkoSimple, staffStyle}) {
        VoiceScore f(true);
        fillOne(f, style, QStringLiteral("D4/4 F4/4 G4/2"));
        Note *note = f.note(0, 0, 1);
        // The tremolo type is set on the note itself as well as being added as notation kind 10.
        note->tremoloType = 3;
        Notation *tremolo = addNotation(note, 10);
        f.build();
        // In both styles no glyph is drawn for the tremolo; only a MyPath may stand for it.
        QVERIFY(taggedGlyphs(f.score, NotationItem).isEmpty());
        QList<MyPath *> waves;
        for (MyPath *path : sceneItems<MyPath>(f.score)) {
            if (path->data(TagType).toInt() == NotationItem)
                waves.append(path);
        }
        // The staff part draws no wavy line and leaves the item null; the traditional part draws
        // exactly one path, linked to the notation and tagged with note index 1.
        if (style == staffStyle) {
            QVERIFY(waves.isEmpty());
            QCOMPARE(tremolo->item, nullptr);
        } else {
            QCOMPARE(waves.size(), 1);
            QCOMPARE(tremolo->item, waves.first());
            QCOMPARE(itemTag(waves.first(), TagNote), 1);
        }
    }
}

void TestNoteMarks::articulationVisibility_data()
{
    // Visibility values from the row names: 0 default, 1 visible, 2 invisible. A covered note
    // hides a default mark unless it is forced visible.
    QTest::addColumn<int>("visibility");
    QTest::addColumn<bool>("covered");
    QTest::addColumn<bool>("shown");
    QTest::newRow("default") << 0 << false << true;
    QTest::newRow("invisible") << 2 << false << false;
    QTest::newRow("default on a covered note") << 0 << true << false;
    QTest::newRow("visible on a covered note") << 1 << true << true;
}

// Runs each row both on screen and in clean output. The item is always created and shown carries
// the verdict. Clean output hides an unshown mark outright, while on screen it stays visible at
// half opacity so it can still be selected and edited.
void TestNoteMarks::articulationVisibility()
{
    QFETCH(int, visibility);
    QFETCH(bool, covered);
    QFETCH(bool, shown);

    for (bool clean : {false, true}) {
        VoiceScore f(true);
        fillOne(f, kinkoSimple, QStringLiteral("D4/4 D4/4 G4/2"));
        // A two-note chain covers its second note.
        if (covered)
            f.note(0, 0, 0)->longRepeatCount = 2;
        Notation *accent = addNotation(f.note(0, 0, 1), 3);
        accent->visibility = visibility;
        f.score.cleanOutput = clean;
        f.build();
        // Confirms the chain really covered the second note, so the covered rows test what they
        // claim.
        QCOMPARE(f.note(0, 0, 1)->longRepeatMemberFlag, covered);
        QVERIFY(accent->item);
        QCOMPARE(accent->shown, shown);
        if (clean) {
            QCOMPARE(accent->item->isVisible(), shown);
        } else {
            QVERIFY(accent->item->isVisible());
            QCOMPARE(accent->item->opacity(), shown ? 1.0 : 0.5);
        }
    }
}

// Rows map fingering text to glyph ids. Seiha has its own 3, but its 1 uses the common glyph. "6"
// and "12" draw nothing, and "--" with no earlier fingering to continue also draws nothing.
void TestNoteMarks::fingeringGlyphs_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("glyph");

    const int seiha = NotationStyle::KotoSeiha;
    QTest::newRow("3, KotoSeiha") << seiha << "3"
                                  << "Fingering3_Seiha";
    QTest::newRow("1, KotoSeiha") << seiha << "1"
                                  << "Fingering1";
    QTest::newRow("3, KotoIkuta") << int(NotationStyle::KotoIkuta) << "3"
                                  << "Fingering3";
    QTest::newRow("0") << kinkoSimple << "0"
                       << "Fingering0";
    QTest::newRow("naka") << kinkoSimple << QString(QChar(0x4E2D)) << "FingeringNaka";
    QTest::newRow("katakana e") << seiha << QString(QChar(0x30A8)) << "FingeringE";
    QTest::newRow("6 draws nothing") << kinkoSimple << "6"
                                     << "";
    QTest::newRow("12 draws nothing") << kinkoSimple << "12"
                                      << "";
    QTest::newRow("hold on a later note draws nothing") << kinkoSimple << "--"
                                                        << "";
}

// Builds vertically with the fingering on the second note. Fingerings get z 20, above directives
// and articulations at 10, and carry their note index 1 and fingering index 0 as tags.
void TestNoteMarks::fingeringGlyphs()
{
    QFETCH(int, style);
    QFETCH(QString, text);
    QFETCH(QString, glyph);

    VoiceScore f(false);
    fillOne(f, style, QStringLiteral("D4/4 F4/4 G4/2"));
    Fingering *fingering = addFingering(f.note(0, 0, 1), text);
    f.build();

    const QList<GlyphItem *> marks = taggedGlyphs(f.score, FingeringItem);
    if (glyph.isEmpty()) {
        QVERIFY(marks.isEmpty());
        QCOMPARE(fingering->item, nullptr);
        return;
    }
    QCOMPARE(elementIds(marks), QStringList{glyph});
    QCOMPARE(fingering->item, marks.first());
    QCOMPARE(itemTag(marks.first(), TagNote), 1);
    QCOMPARE(itemTag(marks.first(), TagFingering), 0);
    QCOMPARE(marks.first()->zValue(), 20.0);
    QVERIFY(!marks.first()->boundingRect().isEmpty());
}

void TestNoteMarks::fingeringDefaults_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    // Two fingerings, "1" and "2", go on the first note; first and second are their expected
    // offsets (along, across) in note sizes.
    QTest::addColumn<QString>("tokens"); // two fingerings on the first note
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<bool>("moved");

    const QString single = QStringLiteral("D4/4 F4/4 G4/2");
    const QString chord = QStringLiteral("D4/4 +F4/4 G4/4 A4/2");
    // On a single kinko note the second fingering is stacked 0.4 further across (1.05 to 1.45). In
    // chord, koto and staff rows both fingerings share one offset.
    QTest::newRow("kinko, vertical")
        << kinkoSimple << false << single << QPointF(0.0, 1.05) << QPointF(0.0, 1.45) << false;
    QTest::newRow("kinko, horizontal")
        << kinkoSimple << true << single << QPointF(0.2, 1.05) << QPointF(0.2, 1.45) << false;
    QTest::newRow("kinko chord, vertical")
        << kinkoSimple << false << chord << QPointF(1.0, 0.2) << QPointF(1.0, 0.2) << false;
    QTest::newRow("kinko chord, horizontal")
        << kinkoSimple << true << chord << QPointF(1.1, 0.2) << QPointF(1.1, 0.2) << false;
    QTest::newRow("koto, vertical") << int(NotationStyle::KotoIkuta) << false << single
                                    << QPointF(-0.2, 0.9) << QPointF(-0.2, 0.9) << false;
    QTest::newRow("koto, horizontal") << int(NotationStyle::KotoSeiha) << true << single
                                      << QPointF(0.3, 0.7) << QPointF(0.3, 0.7) << false;
    // The staff row expects moved to be true although no offset was set.
    QTest::newRow("staff") << staffStyle << false << single << QPointF(0.03, 0.3)
                           << QPointF(0.03, 0.3) << true;
}

// Sets the style's along and across fingering offsets before the build, then checks the default
// offsets and flags of both fingerings and the scene position of the first. The style offsets are
// added to the fingering's own offset, and the orientation decides which scene axis each one
// feeds.
void TestNoteMarks::fingeringDefaults()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(QString, tokens);
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QFETCH(bool, moved);

    VoiceScore f(horizontal);
    fillOne(f, style, tokens);
    f.score.style->fingeringOffsetL = 0.3;
    f.score.style->fingeringOffsetW = 0.7;
    Note *note = f.note(0, 0, 0);
    Fingering *one = addFingering(note, QStringLiteral("1"));
    Fingering *two = addFingering(note, QStringLiteral("2"));
    f.build();

    QVERIFY(one->item && two->item);
    QCOMPARE(one->moved, moved);
    QCOMPARE(two->moved, moved);
    QVERIFY(near(one->x, first.x()) && near(one->y, first.y()));
    QVERIFY(near(two->x, second.x()) && near(two->y, second.y()));

    // Without a held line the glyph stands beside the note's first glyph.
    double size = f.score.parts.at(0)->noteFontSize;
    const double k = f.score.page->scaleFactor;
    const QPointF a = anchorOf(f, 0, note);
    const double along = (0.3 + one->x) * size;
    const double across = (0.7 + one->y) * size;
    const QPointF pos = one->item->pos();
    // For the kinko vertical row, (0, 1.05) gives along = 0.3 * size and across = 1.75 * size, so
    // pos.x = (a.x + 1.75 size)k and pos.y = (a.y + 0.3 size)k.
    QVERIFY(near(pos.x(), (a.x() + (horizontal ? along : across)) * k));
    QVERIFY(near(pos.y(), (a.y() + (horizontal ? across : along)) * k));
}

void TestNoteMarks::heldFingeringsDrawLines()
{
    VoiceScore f(true);
    f.addPart(QStringLiteral("P"), kinkoSimple);
    f.addMeasure();
    f.addNotes(0, QStringLiteral("D4/4 F4/4 G4/4 A4/4"));
    f.addMeasure();
    f.addNotes(0, QStringLiteral("D4/4 F4/4 G4/2"));
    // held will hold seven fingerings, indices 0 to 3 from the first measure and 4 to 6 from the
    // second.
    const QStringList first = {"1", "--", "--", "2"};
    const QStringList second = {"--", "--", "4"};
    QList<Fingering *> held;
    for (int i = 0; i < 4; ++i)
        held.append(addFingering(f.note(0, 0, i), first.at(i)));
    for (int i = 0; i < 3; ++i)
        held.append(addFingering(f.note(1, 0, i), second.at(i)));
    // The unusual pen width lets the test tell hold lines apart from every other line in the
    // scene.
    f.score.style->fingeringLineWidth = 1.5;
    f.build();

    const Score &score = f.score;
    const double size = score.parts.at(0)->noteFontSize;
    const double k = score.page->scaleFactor;
    const double l = score.style->fingeringOffsetL;
    const Measure *m0 = score.measures.at(0);
    const Measure *m1 = score.measures.at(1);

    // Glyph and line move together by one handle, which carries the tags.
    auto *handle = dynamic_cast<MovableItem *>(held.at(0)->item);
    QVERIFY(handle);
    QCOMPARE(handle->data(TagType).toInt(), int(FingeringItem));
    QCOMPARE(itemTag(handle, TagNote), 0);
    QVERIFY(handle->flags() & QGraphicsItem::ItemIsMovable);
    QCOMPARE(held.at(1)->item, nullptr);
    QCOMPARE(held.at(2)->item, nullptr);
    QVERIFY(dynamic_cast<MovableItem *>(held.at(3)->item));
    // Only the two holds in the first measure produce handles.
    QCOMPARE(sceneItems<MovableItem>(score).size(), 2);

    // The lines: the first hold to its last note, the second to the end of
    // the measure, the carried one from the next measure's start.
    QList<QGraphicsLineItem *> lines;
    for (QGraphicsLineItem *line : sceneItems<QGraphicsLineItem>(score)) {
        // Lines are told apart by the 1.5 pen width alone.
        if (line->pen().widthF() == 1.5)
            lines.append(line);
    }
    QCOMPARE(lines.size(), 3);
    auto groupLine = [&](const Fingering *fingering) -> QGraphicsLineItem * {
        for (QGraphicsLineItem *line : lines) {
            // A line is matched to its fingering when its parent sits at the same position as that
            // fingering's handle.
            if (line->parentItem() && line->parentItem()->pos() == fingering->item->pos())
                return line;
        }
        return nullptr;
    };
    const Note *n0 = f.note(0, 0, 0);
    const Note *n2 = f.note(0, 0, 2);
    const Note *n3 = f.note(0, 0, 3);
    QGraphicsLineItem *toLast = groupLine(held.at(0));
    QVERIFY(toLast);
    const QPointF p1 = m0->getItemFinalPosFrame(0, 0, n0->firstAlignItem);
    const QPointF p2 = m0->getItemFinalPosFrame(0, 0, n2->firstAlignItem);
    const double a = m0->getItemSize(0, 0, n2->firstAlignItem).width();
    // Line coordinates are local to the handle, so the end is the distance from the note 0 anchor
    // to the note 2 anchor, plus 0.2 note sizes, plus 0.7 of note 2's glyph width. With a gap of
    // 30, size 5 and a width of 4, x2 = 33.8 * k.
    QVERIFY(near(toLast->line().x2(), (p2.x() - p1.x() + 0.2 * size + 0.7 * a) * k));
    // The line starts after the glyph and runs level (y1 equals y2).
    QVERIFY(toLast->line().x1() > 0.0);
    QVERIFY(near(toLast->line().y1(), toLast->line().y2()));
    const auto glyphs = toLast->parentItem()->childItems();
    // The handle's children include the Fingering1 glyph at z 20, so glyph and line are moved
    // together.
    QVERIFY(std::any_of(glyphs.cbegin(), glyphs.cend(), [](QGraphicsItem *child) {
        auto *svg = dynamic_cast<GlyphItem *>(child);
        return svg && svg->elementId() == QLatin1String("Fingering1") && svg->zValue() == 20.0;
    }));

    QGraphicsLineItem *toEnd = groupLine(held.at(3));
    QVERIFY(toEnd);
    const QPointF p3 = m0->getItemFinalPosFrame(0, 0, n3->firstAlignItem);
    // The open hold runs to the measure's right edge: originX plus width, minus the note 3 anchor,
    // minus the fingering's own along offset.
    QVERIFY(
        near(toEnd->line().x2(), (m0->originX + m0->width - p3.x() - size * held.at(3)->x) * k));

    // The "--" that carries the hold into the second measure gets a bare line item with no parent,
    // tagged measure 1 and note 0.
    auto *carried = dynamic_cast<QGraphicsLineItem *>(held.at(4)->item);
    QVERIFY(carried);
    QVERIFY(!carried->parentItem());
    QCOMPARE(itemTag(carried, TagMeasure), 1);
    QCOMPARE(itemTag(carried, TagNote), 0);
    const Note *m1n1 = f.note(1, 0, 1);
    const QPointF q2 = m1->getItemFinalPosFrame(0, 0, m1n1->firstAlignItem);
    const double qa = m1->getItemSize(0, 0, m1n1->firstAlignItem).width();
    QVERIFY(near(carried->line().x1(), 0.0));
    // The carried line starts at 0 and ends at the right edge of note 1's first glyph, measured
    // from the measure origin.
    QVERIFY(near(carried->line().x2(), (q2.x() - m1->originX + qa) * k));
    // Its position is the measure origin plus the along style offset and the fingering's own x, in
    // note sizes.
    QVERIFY(near(carried->pos().x(), (m1->originX + (l + held.at(4)->x) * size) * k));
    // The second "--" gets no item, and the closing "4" is a plain glyph.
    QCOMPARE(held.at(5)->item, nullptr);
    auto *last = dynamic_cast<GlyphItem *>(held.at(6)->item);
    QVERIFY(last);
    QCOMPARE(last->elementId(), QStringLiteral("Fingering4"));
}

void TestNoteMarks::coveredNoteMarks()
{
    VoiceScore f(true);
    fillOne(f, kinkoSimple, QStringLiteral("D4/4 D4/4 G4/2"));
    // A two-note chain on the first note covers the second.
    f.note(0, 0, 0)->longRepeatCount = 2;
    Note *covered = f.note(0, 0, 1);
    Fingering *fingering = addFingering(covered, QStringLiteral("1"));
    covered->harmonic = new Harmonic(covered);
    Directive *hole = addDirective(covered, QStringLiteral(".holeNo_1"));
    Directive *effect = addDirective(covered, QStringLiteral(".effect_C"));
    Notation *accent = addNotation(covered, 3);
    // Five marks go on the covered note, to show which kinds the cover suppresses.
    f.build();

    QVERIFY(covered->longRepeatMemberFlag);
    // The fingering, the harmonic and the hole-number glyph are left out for the covered note,
    // while the effect mark and the articulation still get items.
    QCOMPARE(fingering->item, nullptr);
    QCOMPARE(covered->harmonic->item, nullptr);
    QCOMPARE(hole->item, nullptr);
    QVERIFY(effect->item);
    QVERIFY(accent->item);
}

void TestNoteMarks::bowMarks_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("marks"); // 1 up-bow, 2 stopped, 4 harmonic, 8 stopped flag only
    QTest::addColumn<QStringList>("glyphs");
    QTest::addColumn<QList<int>>("types");

    // all = 7 requests up-bow, stopped and harmonic together.
    const int all = 1 | 2 | 4;
    QTest::newRow("staff, horizontal")
        << staffStyle << true << all << QStringList{"UpBow", "Stopped", "Harmonic"}
        << QList<int>{UpBowItem, StoppedItem, HarmonicItem};
    QTest::newRow("staff, vertical")
        << staffStyle << false << all << QStringList{"UpBow_V", "Stopped", "Harmonic"}
        << QList<int>{UpBowItem, StoppedItem, HarmonicItem};
    // KinkoTrad keeps only the harmonic out of all three.
    QTest::newRow("KinkoTrad draws only the harmonic")
        << int(NotationStyle::KinkoTrad) << true << all << QStringList{"Harmonic"}
        << QList<int>{HarmonicItem};
    QTest::newRow("KotoSeiha harmonic") << int(NotationStyle::KotoSeiha) << false << 4
                                        << QStringList{"Harmonic_8"} << QList<int>{HarmonicItem};
    // Mark value 8 sets stoppedFlag without creating a Stopped object, and nothing is drawn.
    QTest::newRow("stopped flag without its mark")
        << staffStyle << true << 8 << QStringList{} << QList<int>{};
}

// Marks the second note per the mark value, builds, and gathers glyphs per type in the fixed order
// UpBow, Stopped, Harmonic, so the comparison does not depend on scene stacking order. Each glyph
// must carry note index 1, z 10, be movable and have non-empty bounds.
void TestNoteMarks::bowMarks()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(int, marks);
    QFETCH(QStringList, glyphs);
    QFETCH(QList<int>, types);

    VoiceScore f(horizontal);
    fillOne(f, style, QStringLiteral("D4/4 F4/4 G4/2"));
    Note *note = f.note(0, 0, 1);
    if (marks & 1) {
        note->upBowFlag = true;
        note->upBow = new UpBow(note);
    }
    // The stopped flag is set for both 2 and 8, but only 2 creates the Stopped object, which
    // separates the flag from the mark.
    if (marks & (2 | 8))
        note->stoppedFlag = true;
    if (marks & 2)
        note->stopped = new Stopped(note);
    if (marks & 4)
        note->harmonic = new Harmonic(note);
    f.build();

    QStringList drawn;
    QList<int> drawnTypes;
    for (int type : {int(UpBowItem), int(StoppedItem), int(HarmonicItem)}) {
        for (GlyphItem *item : taggedGlyphs(f.score, type)) {
            drawn.append(item->elementId());
            drawnTypes.append(type);
            QCOMPARE(itemTag(item, TagNote), 1);
            QCOMPARE(item->zValue(), 10.0);
            QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
            QVERIFY(!item->boundingRect().isEmpty());
        }
    }
    QCOMPARE(drawn, glyphs);
    QCOMPARE(drawnTypes, types);
    // The up-bow item exists exactly when an UpBowItem glyph is expected, so KinkoTrad leaves it
    // null.
    if (note->upBow)
        QCOMPARE(note->upBow->item != nullptr, types.contains(UpBowItem));
    if (note->harmonic)
        QVERIFY(note->harmonic->item);
}

void TestNoteMarks::bowMarkPlacement()
{
    VoiceScore f(true);
    fillOne(f, kinkoSimple, QStringLiteral("D4/8 F4/8 gC4/4 G4/4 A4/2"));
    // Harmonics go on the eighth D4, the grace C4, the quarter G4 and the half A4, skipping the
    // second eighth.
    const QList<Note *> notes = {f.note(0, 0, 0), f.note(0, 0, 2), f.note(0, 0, 3),
                                 f.note(0, 0, 4)};
    for (Note *note : notes)
        note->harmonic = new Harmonic(note);
    // Only the half note's harmonic is moved, to (0.5, -1.0) in note sizes.
    notes.at(3)->harmonic->setOffset(0.5, -1.0);
    // The quarter width is set before the build, so the eighth's room is based on 1.2.
    f.score.parts.at(0)->noteWidth4 = 1.2;
    f.build();

    const Score &score = f.score;
    const double p = score.parts.at(0)->noteFontSize;
    const double s = score.page->scaleFactor;
    const double g = score.page->glyphScale;
    const Measure *m = score.measures.at(0);

    // An eighth is placed in a quarter's room.
    QGraphicsItem *eighth = notes.at(0)->harmonic->item;
    QVERIFY(eighth);
    const double wc = 1.2;
    const double length = p * wc;
    const double w = eighth->boundingRect().width();
    const QPointF a = anchorOf(f, 0, notes.at(0));
    // The glyph is centred in the quarter's room: half the room, minus half the glyph's drawn
    // width along the line, plus the anchor x.
    QVERIFY(near(eighth->pos().x(), (length / 2 - (g * length * w / s) * wc / 2 + a.x()) * s));
    // y sits half the room before the anchor; with p = 5 the room is 6, so y = (a.y - 3)s.
    QVERIFY(near(eighth->pos().y(), (a.y() - length / 2) * s));
    // Its glyph keeps the eighth's own width along the reading direction.
    const double s0 = score.style->fingeringSize * p * g;
    // The base size is fingeringSize times noteFontSize times glyphScale; only the along axis is
    // further multiplied by noteWidth8.
    QVERIFY(near(eighth->transform().m11(), score.parts.at(0)->noteWidth8 * s0));
    QVERIFY(near(eighth->transform().m22(), s0));

    // A grace note's mark is smaller by the grace-note scale.
    QGraphicsItem *grace = notes.at(1)->harmonic->item;
    QGraphicsItem *quarter = notes.at(2)->harmonic->item;
    QVERIFY(grace && quarter);
    QVERIFY(
        near(grace->transform().m22() / quarter->transform().m22(), score.style->graceNoteScale));

    // A moved mark keeps its offset in note sizes.
    QGraphicsItem *moved = notes.at(3)->harmonic->item;
    // As with articulations, x for a moved mark comes from the reference position and y from the
    // anchor.
    const double r = m->getItemFinalRefPos(0, 0, notes.at(3)->firstAlignItem);
    const QPointF am = anchorOf(f, 0, notes.at(3));
    QVERIFY(near(moved->pos().x(), (r + p * 0.5) * s));
    QVERIFY(near(moved->pos().y(), (am.y() - p * 1.0) * s));

    // Staff marks sit above the staff.
    VoiceScore staff(true);
    // B4 is the first note and carries both an up-bow and a harmonic. Scene values use the first
    // score's scale factor s.
    fillOne(staff, staffStyle, QStringLiteral("B4/4 D5/4 G4/2"));
    Note *note = staff.note(0, 0, 0);
    note->upBowFlag = true;
    note->upBow = new UpBow(note);
    note->harmonic = new Harmonic(note);
    staff.build();
    const Measure *sm = staff.score.measures.at(0);
    const double sp = staff.score.parts.at(0)->noteFontSize;
    const double sr = sm->getItemFinalRefPos(0, 0, note->firstAlignItem);
    // The staff line for the note's staff gives the vertical reference for marks above the staff.
    const double line = sm->getPartNoteLine(note->staff, 0);
    QVERIFY(near(note->upBow->item->pos().x(), (sr + 0.1 * sp) * s));
    // The up-bow sits one note size above that line, 0.1 note sizes past the reference; the
    // harmonic sits 0.02 past it.
    QVERIFY(near(note->upBow->item->pos().y(), (line - sp) * s));
    QVERIFY(near(note->harmonic->item->pos().x(), (sr + 0.02 * sp) * s));
}

VELMORA_TEST_MAIN(TestNoteMarks)

} // namespace tst_note_marks
#include "tst_note_marks.moc"
