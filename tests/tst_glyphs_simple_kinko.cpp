// The glyphs of the simple notations and of traditional Kinko notation,
// drawn with the bundled note fonts: the repeat sign "Prev" and what stops
// it, pizzicato circles across a chord, duration bars and dots, the rests
// of the simple notations (typed and whole-measure), two-note tremolos in
// every traditional worker, grace-note runs, sol-fa spellings the fonts do
// not name, and a name the font lacks.
#include "support/testenvironment.h"

#include "layout/alignitem.h"
#include "layout/layouter.h"
#include "model/glyphitem.h"
#include "model/itemtags.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"
#include "support/glyphscore.h"
#include "support/messagecapture.h"
#include "support/scorefile.h"
#include "view/scene.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>

namespace tst_glyphs_simple_kinko {

using TestSupport::GlyphScore;

namespace {

// Measures separated by "|", each of 4/4 with 4 divisions unless given.
void addMeasures(GlyphScore &g, const QString &tokens, int beats = 4, int beatType = 4,
                 int divisions = 4)
{
    // Each "|"-separated piece becomes one measure with the same time signature and divisions, its
    // notes trimmed first; "G4/1 | G4/1" gives two measures of "G4/1", and an empty string still
    // gives one measure with no note text.
    for (const QString &measure : tokens.split(QLatin1Char('|'))) {
        g.addMeasure(beats, beatType, divisions);
        g.addNotes(measure.trimmed());
    }
}

// Notes of part 0, voice 0 in every measure, in measure order, so an index into this list counts
// across barlines, as the noPrevAt column of repeatSign does.
QList<Note *> allNotes(const GlyphScore &g)
{
    // Only the first part's first voice is walked; notes of other parts or voices never appear
    // here.
    QList<Note *> notes;
    for (int m = 0; m < g.score.measures.size(); ++m) {
        for (int i = 0; i < g.score.measures.at(m)->parts.at(0)->voices.at(0)->notes.size(); ++i)
            notes.append(g.note(m, i));
    }
    return notes;
}

// Linear search for the measure whose first voice holds the note; -1 when no measure does.
int measureOf(const GlyphScore &g, const Note *note)
{
    for (int m = 0; m < g.score.measures.size(); ++m) {
        if (g.score.measures.at(m)->parts.at(0)->voices.at(0)->notes.contains(note))
            return m;
    }
    return -1;
}

// Whether painting the item marks any pixel.
bool hasInk(GlyphItem *item)
{
    // Transparent background, so any pixel with nonzero alpha was painted by the item; no
    // antialiasing hint is set here.
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Scaling first and then translating means the translation is in item units: the item's
    // bounding rect is stretched over the whole 400 by 400 image.
    painter.scale(400 / item->boundingRect().width(), 400 / item->boundingRect().height());
    painter.translate(-item->boundingRect().topLeft());
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    // Painting is ended before the pixels are read.
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Returns at the first pixel the item touched; a fully transparent image gives false.
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

// Counted verbatim by MessageCapture in tremolo, so this text must match the emitted message
// character for character.
const char *const tremoloError = "ERROR: =========TremoloStart does not stops=========";

} // namespace

// Each slot named with _data supplies the rows that QTest feeds to the slot of the same name
// without it.
class TestGlyphsSimpleKinko : public QObject
{
    Q_OBJECT

private slots:
    void repeatSign_data();
    void repeatSign();
    void pizzCircles_data();
    void pizzCircles();
    void simpleBars_data();
    void simpleBars();
    void simpleRests_data();
    void simpleRests();
    void restInMultiMeasureRest();
    void tremolo_data();
    void tremolo();
    void graceRun_data();
    void graceRun();
    void solfaSpellingsWithoutGlyph_data();
    void solfaSpellingsWithoutGlyph();
    void missingGlyphIsUndefinedAndTold();
    void solfaScoreTellsItsMeasuresOnce();
};

// style is the notation style number (row names tell which: 0 kinko simple, 1 kinko, 3 tozan, 5
// koto, 7 and 8 the two sangen schools); glyphs gives, for each note over all measures, the glyph
// its first align item must draw.
void TestGlyphsSimpleKinko::repeatSign_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<int>("noPrevAt"); // note index (over all measures), -1 none
    // The glyph of each note's first own item.
    QTest::addColumn<QStringList>("glyphs");

    // clang-format off
    QTest::newRow("kinko equal quarters") << 1 << "D4/4 D4/4" << -1 << QStringList{"Ro", "Prev"};
    // noPrevAt 1 marks the second note, so the repeat that would give "Prev" is suppressed and the
    // name "Ro" is drawn again.
    QTest::newRow("kinko .noPrev") << 1 << "D4/4 D4/4" << 1 << QStringList{"Ro", "Ro"};
    QTest::newRow("kinko twice as long") << 1 << "G4/4 G4/2" << -1 << QStringList{"Re", "Prev"};
    QTest::newRow("kinko other name") << 1 << "D4/4 G4/4 G4/4" << -1
        << QStringList{"Ro", "Re", "Prev"};
    QTest::newRow("kinko across the barline") << 1 << "G4/1 | G4/1" << -1
        << QStringList{"Re", "Prev"};
    // A rest between two equal notes stops the repeat: the third note shows "Re" again rather than
    // "Prev".
    QTest::newRow("kinko rest between") << 1 << "G4/4 r/4 G4/4" << -1
        << QStringList{"Re", "QuarterRest", "Re"};
    QTest::newRow("kinko three of three") << 1 << "G4/4 G4/4 G4/4" << -1
        << QStringList{"Re", "Prev", "Prev"};
    QTest::newRow("koto half after quarter") << 5 << "D4/4 D4/2" << -1
        << QStringList{"5", "Prev"};
    // Unlike the quarter-then-half and dotted-quarter-then-eighth rows, a dotted half after a half
    // gets no "Prev" in koto.
    QTest::newRow("koto dotted half after half") << 5 << "D4/2 D4/2." << -1
        << QStringList{"5", "5"};
    QTest::newRow("koto eighth after dotted quarter") << 5 << "D4/4. D4/8" << -1
        << QStringList{"5", "Prev"};
    QTest::newRow("sangen ikuta") << 7 << "D4/4 D4/4" << -1 << QStringList{"1-1", "Prev"};
    QTest::newRow("sangen yamada") << 8 << "D4/4 D4/4" << -1 << QStringList{"2", "Prev"};
    // Styles 0 and 3 never draw "Prev", even for identical neighbours.
    QTest::newRow("kinko simple never") << 0 << "G4/4 G4/4" << -1 << QStringList{"Re", "Re"};
    QTest::newRow("tozan never") << 3 << "G4/4 G4/4" << -1 << QStringList{"Re", "Re"};
    // clang-format on
}

// The noPrev flag is set after prepare and before draw, so drawing sees it while the notes already
// exist.
void TestGlyphsSimpleKinko::repeatSign()
{
    QFETCH(int, style);
    QFETCH(QString, tokens);
    QFETCH(int, noPrevAt);
    QFETCH(QStringList, glyphs);

    GlyphScore g(style);
    addMeasures(g, tokens);
    g.prepare();
    const QList<Note *> notes = allNotes(g);
    if (noPrevAt >= 0)
        notes.at(noPrevAt)->noPrev = true;
    g.draw();

    // One expected glyph per note; a count mismatch fails before any index is taken.
    QCOMPARE(notes.size(), glyphs.size());
    for (int i = 0; i < notes.size(); ++i) {
        const Note *note = notes.at(i);
        const int m = measureOf(g, note);
        // The voice's list holds non-const pointers, so the const note is cast back to find its
        // index within its own measure.
        const int noteIndex = int(g.score.measures.at(m)->parts.at(0)->voices.at(0)->notes.indexOf(
            const_cast<Note *>(note)));
        // The align item and the glyph item at the note's first align item must name the same
        // glyph, and the font must really contain it.
        QCOMPARE(g.items(m).at(note->firstAlignItem)->glyphId, glyphs.at(i));
        GlyphItem *svg = g.svg(m, 1, note->firstAlignItem);
        QCOMPARE(svg->elementId(), glyphs.at(i));
        QVERIFY(svg->renderer()->elementExists(glyphs.at(i)));
        // prevMark is true exactly for the notes drawn as "Prev".
        QCOMPARE(note->prevMark, glyphs.at(i) == QLatin1String("Prev"));
        // The note's glyph is the one an edit finds it by.
        QCOMPARE(svg->data(TagType).toInt(), int(NoteItem));
        QCOMPARE(itemTag(svg, TagMeasure), m);
        QCOMPARE(itemTag(svg, TagNote), noteIndex);
        QVERIFY(svg->flags() & QGraphicsItem::ItemIsSelectable);
    }
}

// plucked sets hajiki on each chord member in order; circles lists the circle glyphs in drawing
// order; states is each note's expected pizzCircle value.
void TestGlyphsSimpleKinko::pizzCircles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<QList<bool>>("plucked");
    QTest::addColumn<QStringList>("circles");
    QTest::addColumn<QList<int>>("states");

    // Both members of a two-note chord plucked.
    const QList<bool> two{true, true};
    // clang-format off
    QTest::newRow("pair, vertical") << 5 << false << "D4/4 +G4/4" << two
        << QStringList{"PizzCircleStart", "PizzCircleStop"} << QList<int>{2, 4};
    QTest::newRow("pair, horizontal") << 5 << true << "D4/4 +G4/4" << two
        << QStringList{"PizzCircleStart_V", "PizzCircleStop_V"} << QList<int>{2, 4};
    QTest::newRow("three, horizontal") << 5 << true << "D4/4 +G4/4 +A4/4"
        << QList<bool>{true, true, true}
        << QStringList{"PizzCircleStart_V", "PizzCircleContinue_V", "PizzCircleStop_V"}
        << QList<int>{2, 3, 4};
    // With the middle note unplucked, each outer note gets a lone circle (state 1) instead of a
    // start and stop pair.
    QTest::newRow("middle one unplucked") << 5 << true << "D4/4 +G4/4 +A4/4"
        << QList<bool>{true, false, true} << QStringList{"PizzCircle", "PizzCircle"}
        << QList<int>{1, 0, 1};
    QTest::newRow("single note") << 5 << true << "D4/4" << QList<bool>{true}
        << QStringList{"PizzCircle"} << QList<int>{1};
    QTest::newRow("single note, vertical") << 5 << false << "D4/4" << QList<bool>{true}
        << QStringList{"PizzCircle"} << QList<int>{1};
    QTest::newRow("koto seiha") << 6 << false << "D4/4 +G4/4" << two
        << QStringList{"PizzCircleStart", "PizzCircleStop"} << QList<int>{2, 4};
    // Style 7 draws no circle at all, whatever is plucked.
    QTest::newRow("sangen has none") << 7 << true << "D4/4 +G4/4" << two << QStringList{}
        << QList<int>{0, 0};
    // clang-format on
}

void TestGlyphsSimpleKinko::pizzCircles()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(QString, tokens);
    QFETCH(QList<bool>, plucked);
    QFETCH(QStringList, circles);
    QFETCH(QList<int>, states);

    // The second argument picks horizontal layout, which the data tie to the "_V" glyph names.
    GlyphScore g(style, horizontal);
    addMeasures(g, tokens);
    g.prepare();
    // Only measure 0 is filled, so g.note(0, i) covers every chord member; hajiki is set between
    // prepare and draw.
    for (int i = 0; i < plucked.size(); ++i)
        g.note(0, i)->hajiki = plucked.at(i);
    g.draw();

    QStringList drawn;
    // The same index i addresses both the align items and the glyph items of measure 0, so the two
    // lists line up item by item.
    for (int i = 0; i < g.items().size(); ++i) {
        if (!g.items().at(i)->glyphId.startsWith(QLatin1String("PizzCircle")))
            continue;
        drawn.append(g.items().at(i)->glyphId);
        // The circles come from the common glyph file, over their note.
        GlyphItem *svg = g.svg(0, 1, i);
        // Circles are drawn with the score's common renderer, not the part's note font.
        QCOMPARE(svg->renderer(), g.score.commonRenderer.get());
        QVERIFY(svg->renderer()->elementExists(svg->elementId()));
        // AlignOverlay kind: the circle sits over its note instead of taking a time slot.
        QCOMPARE(g.items().at(i)->kind, int(AlignOverlay));
    }
    QCOMPARE(drawn, circles);
    for (int i = 0; i < states.size(); ++i) {
        const Note *note = g.note(0, i);
        QCOMPARE(note->pizzCircle, states.at(i));
        // glyphName gains a ":Pizz" suffix exactly when the note has a circle state above zero.
        QCOMPARE(note->glyphName.endsWith(QLatin1String(":Pizz")), states.at(i) > 0);
    }
    // The chord list passed on marks the pizzicato notes.
    QCOMPARE(g.chordLists.size(), 1);
    for (int i = 0; i < plucked.size(); ++i)
        QCOMPARE(g.chordLists.first().at(i).endsWith(QLatin1String("-pizz")), plucked.at(i));
}

// Each glyph is written "id@time" in divisions (4 per quarter here), with dots at -1; barsAndDots
// is the count of bars plus dots, e.g. a double-dotted half has two bars and one dot, so 3.
void TestGlyphsSimpleKinko::simpleBars_data()
{
    QTest::addColumn<int>("beats");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<QStringList>("glyphs"); // "id@time"
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<int>("barsAndDots");

    // clang-format off
    QTest::newRow("whole") << 4 << true << "G4/1"
        << QStringList{"Re@0", "QuarterBar@4", "QuarterBar@8", "QuarterBar@12"} << "Re:NBar3:Otsu" << 3;
    QTest::newRow("dotted whole") << 6 << true << "G4/1."
        << QStringList{"Re@0", "QuarterBar@4", "QuarterBar@8", "QuarterBar@12", "QuarterBar@16",
                       "QuarterBar@20"} << "Re:NBar5:Otsu" << 5;
    QTest::newRow("double-dotted whole") << 7 << true << "G4/1.."
        << QStringList{"Re@0", "QuarterBar@4", "QuarterBar@8", "QuarterBar@12", "QuarterBar@16",
                       "QuarterBar@20", "QuarterBar@24"} << "Re:NBar6:Otsu" << 6;
    QTest::newRow("half") << 4 << true << "G4/2" << QStringList{"Re@0", "QuarterBar@4"}
        << "Re:NBar1:Otsu" << 1;
    QTest::newRow("dotted half") << 4 << true << "G4/2."
        << QStringList{"Re@0", "QuarterBar@4", "QuarterBar@8"} << "Re:NBar2:Otsu" << 2;
    QTest::newRow("double-dotted half") << 4 << true << "G4/2.."
        << QStringList{"Re@0", "QuarterBar@4", "QuarterBar@9", "Dot@-1"} << "Re:NBar2:Dot1:Otsu" << 3;
    QTest::newRow("dotted quarter") << 4 << true << "G4/4." << QStringList{"Re@0", "Dot@-1"}
        << "Re:Dot1:Otsu" << 1;
    QTest::newRow("double-dotted eighth") << 4 << true << "G4/8.."
        << QStringList{"Re@0", "Dot@-1", "Dot@-1"} << "Re:Dot2:Otsu" << 2;
    QTest::newRow("quarter") << 4 << true << "G4/4" << QStringList{"Re@0"} << "Re:Otsu" << 0;
    QTest::newRow("half, vertical") << 4 << false << "G4/2"
        << QStringList{"Re@0", "QuarterBar_V@4"} << "Re:NBar1:Otsu" << 1;
    // D5 takes the upper register suffix "Kan" where G4 and the others take "Otsu".
    QTest::newRow("upper octave") << 4 << true << "D5/2"
        << QStringList{"Ro@0", "QuarterBar@4"} << "Ro:NBar1:Kan" << 1;
    // The tie continuation is the second note, and its name begins with "Bar" and ends with
    // "TieStop".
    QTest::newRow("tied continuation") << 4 << true << "G4/2~1 G4/2~2"
        << QStringList{"Re@0", "QuarterBar@4", "QuarterBar@8", "QuarterBar@12"} << "Bar:NBar1:TieStop" << 1;
    QTest::newRow("chord member has none") << 4 << true << "G4/2 +A4/2"
        << QStringList{"Re@0", "Chi@0", "QuarterBar@4"} << "Re:NBar1:Otsu" << 1;
    // clang-format on
}

void TestGlyphsSimpleKinko::simpleBars()
{
    QFETCH(int, beats);
    QFETCH(bool, horizontal);
    QFETCH(QString, tokens);
    QFETCH(QStringList, glyphs);
    QFETCH(QString, displayName);
    QFETCH(int, barsAndDots);

    // build runs the whole pipeline at once, unlike the tests that change notes between prepare
    // and draw.
    GlyphScore g(NotationStyle::KinkoSimple, horizontal);
    g.addMeasure(beats, 4, 4);
    g.addNotes(tokens);
    g.build();

    QCOMPARE(g.ids(0, 1, true), glyphs);
    for (int i = 0; i < glyphs.size(); ++i) {
        GlyphItem *svg = g.svg(0, 1, i);
        QVERIFY2(svg->renderer()->elementExists(svg->elementId()), qPrintable(svg->elementId()));
    }
    // The last note carries the name: a tied continuation is drawn as a bar
    // where its name would stand; a chord's bars belong to its first note.
    const Note *shown = g.note(0, tokens.contains(QLatin1Char('~')) ? 1 : 0);
    QCOMPARE(shown->glyphName, displayName);
    QCOMPARE(shown->glyphKind, barsAndDots);
}

// "r/0" is the whole-measure rest token, "r/1" and the others typed rests; barsAndDots -1 and an
// empty displayName are what rows expect when the rest gets no composed name.
void TestGlyphsSimpleKinko::simpleRests_data()
{
    QTest::addColumn<int>("beats");
    QTest::addColumn<int>("beatType");
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<bool>("wholeMeasureVoice");
    QTest::addColumn<bool>("wholeRestOutput");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QStringList>("glyphs");
    QTest::addColumn<int>("barsAndDots");
    QTest::addColumn<QString>("displayName");

    const QString q = QStringLiteral("QuarterRest");
    // clang-format off
    QTest::newRow("3/4") << 3 << 4 << "r/0" << false << true << true
        << QStringList{q + "@0", q + "@4", q + "@8"} << 0 << "QuarterRestKinko:Rest2";
    QTest::newRow("2/2") << 2 << 2 << "r/0" << false << true << true
        << QStringList{q + "@0", q + "@4", q + "@8", q + "@12"} << 0 << "QuarterRestKinko:Rest3";
    QTest::newRow("6/8") << 6 << 8 << "r/0" << false << true << true
        << QStringList{q + "@0", "Dot@-1", q + "@6", "Dot@-1"} << -1 << "";
    // The same 6/8 measure gains the name "QuarterRestKinko:Rest1" only once its voice is flagged
    // as a whole-measure voice.
    QTest::newRow("6/8, whole-measure voice") << 6 << 8 << "r/0" << true << true << true
        << QStringList{q + "@0", "Dot@-1", q + "@6", "Dot@-1"} << -1 << "QuarterRestKinko:Rest1";
    QTest::newRow("4/8") << 4 << 8 << "r/0" << false << true << true
        << QStringList{q + "@0", q + "@4"} << -1 << "";
    QTest::newRow("5/8") << 5 << 8 << "r/0" << false << true << true
        << QStringList{q + "@0", q + "@4", "Dot@-1"} << -1 << "";
    QTest::newRow("3/8") << 3 << 8 << "r/0" << false << true << true
        << QStringList{q + "@0", "Dot@-1"} << -1 << "QuarterRestKinko";
    QTest::newRow("1/8") << 1 << 8 << "r/0" << false << true << true
        << QStringList{q + "@0"} << -1 << "QuarterRestKinko";
    // In 3/16 the measure is shorter than a quarter, and a single WholeRest glyph is drawn instead
    // of quarter rests.
    QTest::newRow("3/16") << 3 << 16 << "r/0" << false << true << true
        << QStringList{"WholeRest@0"} << 0 << "QuarterRestKinko";
    QTest::newRow("3/16, vertical") << 3 << 16 << "r/0" << false << true << false
        << QStringList{"WholeRest_V@0"} << 0 << "QuarterRestKinko";
    // With whole rests not output, the flagged 3/4 measure still draws its three quarter rests but
    // gets no name.
    QTest::newRow("3/4, flag set, whole rests not output") << 3 << 4 << "r/0" << true << false
        << true << QStringList{q + "@0", q + "@4", q + "@8"} << 0 << "";
    QTest::newRow("typed whole") << 4 << 4 << "r/1" << false << true << true
        << QStringList{q + "@0", q + "@4", q + "@8", q + "@12"} << 0 << "QuarterRestKinko:Rest3";
    QTest::newRow("half") << 4 << 4 << "r/2" << false << true << true
        << QStringList{q + "@0", q + "@4"} << 0 << "";
    QTest::newRow("dotted half, whole-measure voice") << 4 << 4 << "r/2." << true << true << true
        << QStringList{q + "@0", q + "@4", q + "@8"} << 0 << "QuarterRestKinko:Rest2";
    QTest::newRow("dotted quarter") << 4 << 4 << "r/4." << false << true << true
        << QStringList{q + "@0", "Dot@-1"} << 1 << "QuarterRestKinko";
    QTest::newRow("double-dotted eighth") << 4 << 4 << "r/8.." << false << true << true
        << QStringList{q + "@0", "Dot@-1", "Dot@-1"} << 2 << "QuarterRestKinko";
    // clang-format on
}

void TestGlyphsSimpleKinko::simpleRests()
{
    QFETCH(int, beats);
    QFETCH(int, beatType);
    QFETCH(QString, tokens);
    QFETCH(bool, wholeMeasureVoice);
    QFETCH(bool, wholeRestOutput);
    QFETCH(bool, horizontal);
    QFETCH(QStringList, glyphs);
    QFETCH(int, barsAndDots);
    QFETCH(QString, displayName);

    GlyphScore g(NotationStyle::KinkoSimple, horizontal);
    // The voice flag is set after the notes exist and before build, and wholeRestOutput is a part
    // setting, not a measure one.
    Measure *measure = g.addMeasure(beats, beatType, 4);
    g.addNotes(tokens);
    measure->parts.at(0)->voiceFlags[0] = wholeMeasureVoice;
    g.part->wholeRestOutput = wholeRestOutput;
    g.build();

    QCOMPARE(g.ids(0, 1, true), glyphs);
    const Note *rest = g.note(0, 0);
    QCOMPARE(rest->glyphKind, barsAndDots);
    QCOMPARE(rest->glyphName, displayName);
    // Only the first rest glyph stands for the note.
    for (int i = 0; i < glyphs.size(); ++i) {
        GlyphItem *svg = g.svg(0, 1, i);
        QVERIFY(svg->renderer()->elementExists(svg->elementId()));
        // Only the first rest glyph carries the NoteItem tag, so selecting any other glyph of the
        // rest does not count as the note.
        QCOMPARE(svg->data(TagType).toInt() == NoteItem, i == 0);
        // Dots come from the common renderer and the rests from the note font, for every glyph of
        // the row.
        QCOMPARE(svg->renderer() == g.score.commonRenderer.get(), glyphs.at(i).startsWith("Dot"));
    }
    // The main glyph is that first rest; the note runs on to its last glyph.
    QCOMPARE(rest->noteAlignItem, 0);
    QCOMPARE(rest->alignItemEnd, int(glyphs.size()) - 1);
}

void TestGlyphsSimpleKinko::restInMultiMeasureRest()
{
    GlyphScore g(NotationStyle::KinkoSimple);
    Measure *measure = g.addMeasure(3, 4, 4);
    g.addNotes(QStringLiteral("r/0"));
    // A measure folded into a three-measure rest draws no glyph, and its rest is left with glyph
    // kind -1.
    measure->multipleRest = 3;
    g.build();
    QVERIFY(g.items().isEmpty());
    QCOMPARE(g.note(0, 0)->glyphKind, -1);
}

// tremolo holds the tremoloType of the two notes: 1 and 2 form a pair, 1 with 0 is a start left
// alone (one error logged, no tremolo in the name), 3 is a single-note tremolo.
void TestGlyphsSimpleKinko::tremolo_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("tremolo"); // types of the notes "G4/4 A4/4"
    QTest::addColumn<QStringList>("glyphs");
    QTest::addColumn<QString>("displayName"); // of the first note
    QTest::addColumn<int>("errors");

    // clang-format off
    QTest::newRow("simple pair") << 0 << QList<int>{1, 2} << QStringList{"Re", "Chi"}
        << "Re:Tremolo:Otsu" << 0;
    QTest::newRow("simple start alone") << 0 << QList<int>{1, 0} << QStringList{"Re", "Chi"}
        << "Re:Otsu" << 1;
    QTest::newRow("simple single") << 0 << QList<int>{3, 0} << QStringList{"Re", "Chi"}
        << "Re:Tremolo:Otsu" << 0;
    // In styles 1, 3 and 5 a pair writes both names into the first note's name; style 0 writes
    // only its own.
    QTest::newRow("kinko pair") << 1 << QList<int>{1, 2} << QStringList{"Re", "Chi"}
        << "Re:Chi:Tremolo:Otsu" << 0;
    QTest::newRow("kinko start alone") << 1 << QList<int>{1, 0} << QStringList{"Re", "Chi"}
        << "Re:Otsu" << 1;
    QTest::newRow("tozan pair") << 3 << QList<int>{1, 2} << QStringList{"Re", "Chi"}
        << "Re:Chi:Tremolo:Otsu" << 0;
    QTest::newRow("tozan start alone") << 3 << QList<int>{1, 0} << QStringList{"Re", "Chi"}
        << "Re:Otsu" << 1;
    QTest::newRow("koto pair") << 5 << QList<int>{1, 2} << QStringList{"7", "8"}
        << "7:8:Tremolo" << 0;
    QTest::newRow("koto start alone") << 5 << QList<int>{1, 0} << QStringList{"7", "8"}
        << "7" << 1;
    QTest::newRow("koto single") << 5 << QList<int>{3, 0} << QStringList{"7", "8"}
        << "7:Tremolo" << 0;
    // clang-format on
}

void TestGlyphsSimpleKinko::tremolo()
{
    QFETCH(int, style);
    QFETCH(QList<int>, tremolo);
    QFETCH(QStringList, glyphs);
    QFETCH(QString, displayName);
    QFETCH(int, errors);

    // The default measure from addMeasure holds both quarters.
    GlyphScore g(style);
    g.addMeasure();
    g.addNotes(QStringLiteral("G4/4 A4/4"));
    g.prepare();
    g.note(0, 0)->tremoloType = tremolo.at(0);
    g.note(0, 1)->tremoloType = tremolo.at(1);
    // The capture starts just before draw, so only messages from drawing are counted.
    TestSupport::MessageCapture capture;
    g.draw();

    QCOMPARE(g.ids(), glyphs);
    QCOMPARE(g.note(0, 0)->glyphName, displayName);
    QCOMPARE(capture.count(QString::fromLatin1(tremoloError)), errors);
    // The second note of a pair stands on the tremolo's last glyph.
    if (tremolo.at(1) == 2) {
        QCOMPARE(g.note(0, 1)->noteAlignItem, 1);
        QCOMPARE(g.items().at(1)->kind == AlignTime, false);
    }
}

// kinds are the AlignItem kind numbers of each drawn item in order; the last entry is the main
// note D4.
void TestGlyphsSimpleKinko::graceRun_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("endsSlur");
    QTest::addColumn<QStringList>("glyphs");
    QTest::addColumn<QList<int>>("kinds");

    // clang-format off
    QTest::newRow("simple, placed before the note") << 0 << false
        << QStringList{"Re", "Chi", "Spacer", "Ro"} << QList<int>{4, 4, 4, 1};
    // When the run ends a slur, its two grace glyphs take kind 2 instead of 4, while the spacer
    // keeps 4.
    QTest::newRow("simple, run ends a slur") << 0 << true
        << QStringList{"Re", "Chi", "Spacer", "Ro"} << QList<int>{2, 2, 4, 1};
    // Style 1 draws no Spacer between the grace run and the main note.
    QTest::newRow("kinko: no spacer") << 1 << false
        << QStringList{"Re", "Chi", "Ro"} << QList<int>{4, 4, 1};
    QTest::newRow("tozan") << 3 << true
        << QStringList{"Re", "Chi", "Spacer", "Ro"} << QList<int>{2, 2, 4, 1};
    // clang-format on
}

void TestGlyphsSimpleKinko::graceRun()
{
    QFETCH(int, style);
    QFETCH(bool, endsSlur);
    QFETCH(QStringList, glyphs);
    QFETCH(QList<int>, kinds);

    GlyphScore g(style);
    g.addMeasure();
    // The "g" prefix marks grace notes; the slur end is set on the second grace note between
    // prepare and draw.
    g.addNotes(QStringLiteral("gG4/8 gA4/8 D4/4"));
    g.prepare();
    if (endsSlur)
        g.note(0, 1)->slurs[0] = 2;
    g.draw();

    QCOMPARE(g.ids(), glyphs);
    QList<int> drawnKinds;
    for (const AlignItem *item : g.items())
        drawnKinds.append(item->kind);
    QCOMPARE(drawnKinds, kinds);
    // Note 0 is the first grace note, and it keeps its plain name.
    QCOMPARE(g.note(0, 0)->glyphName, QStringLiteral("Re:Otsu"));
    // Grace glyphs are drawn at the grace-note scale.
    const double base = g.part->noteFontSize * g.score.page->glyphScale;
    if (style != NotationStyle::TozanTrad)
        QCOMPARE(g.svg(0, 1, 0)->transform().m22(),
                 base * g.score.style->graceNoteScale *
                     g.score.measures.at(0)->layouter->chordSqueezeRatio(0, 0, 1));
}

// For each octave 1 to 7, four spellings with no glyph of their own: Cb4 maps to Si3 and B#4 to
// Do5, while Fb and E# stay in their octave as Mi and Fa; Cb1 and B#7 fall outside and map to
// Undefined.
void TestGlyphsSimpleKinko::solfaSpellingsWithoutGlyph_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("glyph");

    const QString undefined = QStringLiteral("Undefined");
    for (int octave = 1; octave <= 7; ++octave) {
        const QString o = QString::number(octave);
        // Each row is named by spelling and octave, such as "Cb4", with the token as a quarter,
        // "Cb4/4".
        const auto row = [&o](const char *spelling, const QString &glyph) {
            QTest::addRow("%s%s", spelling, qPrintable(o))
                << QLatin1String(spelling) + o + QStringLiteral("/4") << glyph;
        };
        row("Cb", octave > 1 ? QStringLiteral("Si%1").arg(octave - 1) : undefined);
        row("Fb", QStringLiteral("Mi") + o);
        row("E#", QStringLiteral("Fa") + o);
        row("B#", octave < 7 ? QStringLiteral("Do%1").arg(octave + 1) : undefined);
    }
}

void TestGlyphsSimpleKinko::solfaSpellingsWithoutGlyph()
{
    QFETCH(QString, token);
    QFETCH(QString, glyph);

    GlyphScore g(NotationStyle::Doremi);
    // The spelled quarter plus r/4 and r/2 fills the second 4/4 measure, between two measures with
    // nothing unusual.
    addMeasures(g, QStringLiteral("C4/1 | ") + token + QStringLiteral(" r/4 r/2 | D4/1"));
    g.build();

    QCOMPARE(g.svg(1, 1, g.note(1, 0)->firstAlignItem)->elementId(), glyph);
    // Even an Undefined glyph must put ink on the page.
    QVERIFY(hasInk(g.svg(1, 1, g.note(1, 0)->firstAlignItem)));
    // One line, naming the second measure only; no glyph is missing.
    const QStringList lines = g.score.noteNoticeLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QLatin1String("C flat")), qPrintable(lines.first()));
    QVERIFY2(lines.first().endsWith(QLatin1String(" in measure 2.")), qPrintable(lines.first()));
    QVERIFY(g.score.missingNoteGlyphs.isEmpty());
}

void TestGlyphsSimpleKinko::missingGlyphIsUndefinedAndTold()
{
    GlyphScore g(NotationStyle::KinkoSimple);
    g.addMeasure();
    g.addNotes(QStringLiteral("G4/4 G4/4"));
    g.addMeasure();
    g.addNotes(QStringLiteral("G4/1"));
    g.prepare();
    // The names are replaced after prepare, so draw looks up a glyph the font does not have, in
    // measures 1 and 2.
    g.note(0, 1)->noteName = QStringLiteral("NoSuchGlyph");
    g.note(1, 0)->noteName = QStringLiteral("NoSuchGlyph");
    g.draw();

    // The note is drawn as the undefined note, and the user is told which
    // glyph of which font the measures asked for, in one line.
    QCOMPARE(g.ids(), (QStringList{QStringLiteral("Re"), QStringLiteral("NoSuchGlyph")}));
    QCOMPARE(g.svg(0, 1, 1)->elementId(), QStringLiteral("Undefined"));
    QVERIFY(hasInk(g.svg(0, 1, 1)));
    const QStringList lines = g.score.noteNoticeLines();
    QCOMPARE(lines.size(), 1);
    // Both measures are listed, 1-based, in one line rather than one line per note.
    QCOMPARE(lines.first(), QStringLiteral("Note font %1 has no glyph NoSuchGlyph: drawn as an "
                                           "undefined note in measures 1, 2.")
                                .arg(g.part->noteFontName));
    // Checked non-empty so the compared line really names a font.
    QVERIFY(!g.part->noteFontName.isEmpty());

    // The window's log hears it once, however often the score is drawn.
    g.score.reportNoteNotices();
    g.score.reportNoteNotices();
    QCOMPARE(g.score.logText.count(QLatin1String("NoSuchGlyph")), 1);
}

void TestGlyphsSimpleKinko::solfaScoreTellsItsMeasuresOnce()
{
    // C flat in G flat major, E sharp in F sharp major, B sharp and F flat
    // written out in C major; the last measure spells nothing unusual.
    Score score(QStringLiteral("5.3.1"), 0, false);
    QVERIFY(TestSupport::loadScoreFile(
        score, TestSupport::fixturePath(QStringLiteral("solfa/enharmonic-spellings.xml"))));
    // The notation style is switched after loading, and the score is generated twice, so the
    // notice must not repeat across generations.
    score.parts.at(0)->changeNotationStyle(NotationStyle::Doremi);
    score.generateScore();
    score.generateScore();

    QStringList drawn;
    // Only glyphs drawn with the part's own note font are gathered; circles, dots and other common
    // glyphs are left out.
    for (QGraphicsItem *item : score.scene->items(Qt::AscendingOrder)) {
        const auto *glyph = dynamic_cast<GlyphItem *>(item);
        if (glyph && glyph->renderer() == score.parts.at(0)->noteFontRenderer.get())
            drawn.append(glyph->elementId());
    }
    // Each respelled pitch must appear under its mapped name, and every gathered name must exist
    // in the font.
    for (const char *name : {"Si3", "Si4", "Fa4", "Fa5", "Do4", "Mi4"})
        QVERIFY2(drawn.contains(QLatin1String(name)), name);
    for (const QString &id : std::as_const(drawn))
        QVERIFY2(score.parts.at(0)->noteFontRenderer->elementExists(id), qPrintable(id));

    // value(0) gives an empty string when there is no line, which then fails the endsWith check
    // rather than crashing.
    const QString line = score.noteNoticeLines().value(0);
    QVERIFY2(line.endsWith(QLatin1String(" in measures 1, 2, 3.")), qPrintable(line));
    QCOMPARE(score.noteNoticeLines().size(), 1);
    QCOMPARE(score.logText.count(line), 1);
}

VELMORA_TEST_MAIN(TestGlyphsSimpleKinko)

} // namespace tst_glyphs_simple_kinko
#include "tst_glyphs_simple_kinko.moc"
