// The note glyph dispatch: per chord the opening marks, the beat spacer,
// the notation worker, the closing marks and the breath, with their aligned
// items, tags and grey state; the per-voice loop and the chord list.
// Assertions go through the notes' item indices, so they hold whatever the
// notation workers add between the marks.
#include "support/testenvironment.h"

#include "layout/alignitem.h"
#include "layout/layouter.h"
#include "model/directive.h"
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
#include "support/modelbuilder.h"

#include <QtTest>

namespace tst_glyph_dispatch {

namespace {

// Test fixture that owns a Score and a ModelBuilder working on it. The builder is given &score, so
// score must stay declared before builder; members are built in declaration order, and the builder
// would otherwise get a score that is not yet constructed.
struct DispatchScore
{
    // Every fixture turns insertNoteSpacer on. Tests that want only the mark items around a note
    // turn it off again before collect().
    explicit DispatchScore(bool horizontal = true)
        : score(QStringLiteral("5.3.1"), 1, false), builder(&score)
    {
        score.page->horizontal = horizontal;
        score.style->insertNoteSpacer = true;
    }

    // Adds a part named "P" in the given notation style. It takes the first font name from that
    // style's font folder, so that loadNoteFont() in collect() has a font to load.
    Part *addPart(int style)
    {
        Part *part = builder.addPart(QStringLiteral("P"), style);
        part->noteFontName = NoteFonts::firstFontName(NoteFontFolder::path(style));
        return part;
    }

    // The passes that run before the glyph collection, then the collection.
    void collect()
    {
        // Runs the passes in the same order each time: fonts, then scales, names and octave marks,
        // then per-measure layout, then note chains, then the glyph collection. ghostNotes is
        // cleared just before prepareAlignment(), so any true value the tests read afterwards was
        // set by this collection.
        for (Part *part : std::as_const(score.parts))
            part->loadNoteFont();
        score.SetNoteScales();
        score.setNoteNames();
        score.setOctaveInstMarks();
        for (Measure *measure : std::as_const(score.measures))
            measure->layouter->layout();
        score.markNoteChains();
        score.ghostNotes = false;
        score.prepareAlignment();
    }

    // Returns a reference into the voice's own alignItems, not a copy. It defaults to measure 0,
    // part 0, voice 0, and a later collect() refills the same list.
    const QList<AlignItem *> &items(int measure = 0, int part = 0, int voice = 0) const
    {
        return score.measures.at(measure)->parts.at(part)->voices.at(voice)->alignItems;
    }

    // Lists the glyph ids of one voice in collection order. Tests use it to check which glyphs
    // exist without depending on their indices.
    QStringList ids(int measure = 0, int part = 0, int voice = 0) const
    {
        QStringList result;
        for (const AlignItem *item : items(measure, part, voice))
            result.append(item->glyphId);
        return result;
    }

    Score score;
    TestSupport::ModelBuilder builder;
};

// Builds a directive the way the parser would: its text, plus a kind derived from that text by
// Score::getDirectiveType. It is appended, so the order of calls fixes its TagDirective index
// (first call 0, second call 1). The pointer is returned so callers can mark it deleted or compare
// its item.
Directive *addDirective(Note *note, const QString &text)
{
    auto *directive = new Directive(note);
    directive->text = text;
    directive->kind = Score::getDirectiveType(text);
    note->directives.append(directive);
    return directive;
}

// Gives an empty string when the graphics item is not a GlyphItem. The comparison with glyphId
// then fails instead of crashing.
QString elementId(const AlignItem *item)
{
    const auto *svg = dynamic_cast<const GlyphItem *>(item->graphicsItem);
    return svg ? svg->elementId() : QString();
}

// The along-the-reading-direction scale of a glyph over the part's base.
double relativeScale(const Score &score, const AlignItem *item)
{
    // Example: if the item's m11 equals 0.9 × noteSpacerRatio × noteFontSize × glyphScale, the
    // result is 0.9 × noteSpacerRatio. In vertical layout m22 is read instead.
    const double base = score.parts.at(0)->noteFontSize * score.page->glyphScale;
    const QTransform t = item->graphicsItem->transform();
    return (score.page->horizontal ? t.m11() : t.m22()) / base;
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name without the suffix.
class TestGlyphDispatch : public QObject
{
    Q_OBJECT

private slots:
    void parenthesesSpacerAndBreath_data();
    void parenthesesSpacerAndBreath();
    void markKeywords_data();
    void markKeywords();
    void deletedAndUnknownDirectivesDrawNothing();
    void greyMarksReduceTheGlyphsBetweenThem();
    void greyStateFollowsTheCollectionOrder();
    void beatSpacer_data();
    void beatSpacer();
    void voiceLoopAndChordList();
    void chordNotesGetConsecutiveOwnIndices();
};

// The vertical row expects every mark and breath id with "_V" appended.
void TestGlyphDispatch::parenthesesSpacerAndBreath_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("horizontal") << true << "";
    QTest::newRow("vertical") << false << "_V";
}

// One note carries both parentheses and a breath, so a single note span holds LPar, Spacer, its
// own glyphs, RPar and Breath, in that order.
void TestGlyphDispatch::parenthesesSpacerAndBreath()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, suffix);

    DispatchScore f(horizontal);
    f.addPart(NotationStyle::KinkoSimple);
    f.builder.addMeasure();
    const QList<Note *> notes = f.builder.addNotes(0, 1, QStringLiteral("D4/4 F4/4 G4/4 A4/4"));
    Note *note = notes.at(1); // onset 4: on the second beat
    Directive *open = addDirective(note, QStringLiteral(".("));
    Directive *close = addDirective(note, QStringLiteral(".)"));
    note->breath = true;
    f.collect();

    const QList<AlignItem *> &items = f.items();
    const int begin = note->alignItemBegin;
    const int end = note->alignItemEnd;
    // These bounds make every index read below stay inside the list: begin, begin+1, begin+2,
    // end-1 and end.
    QVERIFY(begin >= 0 && end >= begin + 3 && end < items.size());

    const AlignItem *lpar = items.at(begin);
    QCOMPARE(lpar->glyphId, QStringLiteral("LPar") + suffix);
    QCOMPARE(elementId(lpar), lpar->glyphId);
    // The opening parenthesis has kind 4 and time -1, while the spacer and breath of the same note
    // carry its onset 4. The closing parenthesis has kind 2.
    QCOMPARE(lpar->kind, 4);
    QCOMPARE(lpar->time, -1);
    QCOMPARE(lpar->graphicsItem->data(TagType).toInt(), int(DirectiveItem));
    // TagDirective is the directive's position in note->directives: 0 here, and 1 for the ")"
    // added second. TagNote equals 1, the note's position in the list addNotes returned.
    QCOMPARE(itemTag(lpar->graphicsItem, TagDirective), 0);
    QCOMPARE(itemTag(lpar->graphicsItem, TagNote), 1);
    QVERIFY(lpar->graphicsItem->flags() & QGraphicsItem::ItemIsSelectable);
    // The directive is linked back to the item drawn for it, so a selection can be traced to its
    // directive.
    QCOMPARE(open->item, lpar->graphicsItem);
    // The parenthesis width is 0.6 of the part's note font size.
    QCOMPARE(lpar->width, 0.6 * f.score.parts.at(0)->noteFontSize);

    const AlignItem *spacer = items.at(begin + 1);
    QCOMPARE(spacer->glyphId, QStringLiteral("Spacer"));
    QCOMPARE(spacer->kind, 4);
    QCOMPARE(spacer->time, 4);
    QCOMPARE(note->firstAlignItem, begin + 2); // the note's own glyphs follow the marks

    const AlignItem *rpar = items.at(end - 1);
    QCOMPARE(rpar->glyphId, QStringLiteral("RPar") + suffix);
    QCOMPARE(rpar->kind, 2);
    QCOMPARE(itemTag(rpar->graphicsItem, TagDirective), 1);
    QCOMPARE(close->item, rpar->graphicsItem);

    const AlignItem *breath = items.at(end);
    QCOMPARE(breath->glyphId, QStringLiteral("Breath") + suffix);
    QCOMPARE(elementId(breath), breath->glyphId);
    QCOMPARE(breath->kind, 4);
    QCOMPARE(breath->time, 4);
    // The breath is drawn but not tagged as a directive item, unlike the parentheses.
    QCOMPARE(breath->graphicsItem->data(TagType).toInt(), 0); // not tagged
    // The breath is also recorded in the note's glyphName, as a ":Breath" suffix.
    QVERIFY(note->glyphName.endsWith(QStringLiteral(":Breath")));

    // The note at onset 0 gets no spacer.
    for (int i = notes.at(0)->alignItemBegin; i <= notes.at(0)->alignItemEnd; ++i)
        QVERIFY(items.at(i)->glyphId != QStringLiteral("Spacer"));
}

void TestGlyphDispatch::markKeywords_data()
{
    QTest::addColumn<QString>("directive");
    QTest::addColumn<bool>("horizontal");
    // The rows give the expected ids, kinds and directive tagging in drawing order, one entry per
    // item a mark produces.
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QList<bool>>("tagged");

    QTest::newRow("su") << ".su" << true << QStringList{"Suru"} << QList<int>{0}
                        << QList<bool>{true};
    QTest::newRow("katakana su") << QString(QStringLiteral(".") + QChar(0x30B9)) << true
                                 << QStringList{"Suru"} << QList<int>{0} << QList<bool>{true};
    QTest::newRow("su vertical has no _V form")
        << ".su" << false << QStringList{"Suru"} << QList<int>{0} << QList<bool>{true};
    QTest::newRow("kinkoRa") << ".kinkoRa" << false << QStringList{"KinkoRa"} << QList<int>{4}
                             << QList<bool>{true};
    QTest::newRow("whiteSpaceBefore") << ".whiteSpaceBefore" << false << QStringList{"WhiteSpace_V"}
                                      << QList<int>{4} << QList<bool>{true};
    QTest::newRow("whiteSpaceAfter") << ".whiteSpaceAfter" << true << QStringList{"WhiteSpace"}
                                     << QList<int>{2} << QList<bool>{true};
    // The only row with two items: an untagged spacer precedes the tagged rest. Both have kind 2,
    // so both are read from the end of the note's span.
    QTest::newRow("restKinko: an untagged spacer, then the rest")
        << ".restKinko" << false << QStringList{"Spacer", "RestKinko"} << QList<int>{2, 2}
        << QList<bool>{false, true};
    QTest::newRow("gray parentheses")
        << ".gray(" << false << QStringList{"GrayLPar_V"} << QList<int>{4} << QList<bool>{true};
}

void TestGlyphDispatch::markKeywords()
{
    QFETCH(QString, directive);
    QFETCH(bool, horizontal);
    QFETCH(QStringList, ids);
    QFETCH(QList<int>, kinds);
    QFETCH(QList<bool>, tagged);

    DispatchScore f(horizontal);
    // With the beat spacer off, a lone note at onset 0 is flanked only by the items its mark
    // produces.
    f.score.style->insertNoteSpacer = false;
    f.addPart(NotationStyle::KinkoSimple);
    f.builder.addMeasure();
    Note *note = f.builder.addNotes(0, 1, QStringLiteral("D4/4")).first();
    addDirective(note, directive);
    f.collect();

    // Opening marks come first, closing marks last.
    const QList<AlignItem *> &items = f.items();
    // Kind 1 marks an opening directive, whose items are read from alignItemBegin forward. Any
    // other kind is read so that its last item lands on alignItemEnd. Example: restKinko has 2
    // ids, so the first one is read at alignItemEnd − 1.
    const bool opening = note->directives.first()->kind == 1;
    const int first = opening ? note->alignItemBegin : note->alignItemEnd - int(ids.size()) + 1;
    for (int i = 0; i < ids.size(); ++i) {
        const AlignItem *item = items.at(first + i);
        QCOMPARE(item->glyphId, ids.at(i));
        QCOMPARE(elementId(item), ids.at(i));
        QCOMPARE(item->kind, kinds.at(i));
        const bool isDirective = item->graphicsItem->data(TagType).toInt() == DirectiveItem;
        QCOMPARE(isDirective, tagged.at(i));
    }
}

// Deleted marks, a scale directive and a quoted text all leave no directive-tagged item. The LPar
// of the deleted "(" is not drawn either.
void TestGlyphDispatch::deletedAndUnknownDirectivesDrawNothing()
{
    DispatchScore f;
    f.score.style->insertNoteSpacer = false;
    f.addPart(NotationStyle::KinkoSimple);
    f.builder.addMeasure();
    Note *note = f.builder.addNotes(0, 1, QStringLiteral("D4/4")).first();
    addDirective(note, QStringLiteral(".("))->deleted = true;
    addDirective(note, QStringLiteral(".)"))->deleted = true;
    addDirective(note, QStringLiteral(".scale{Kumoi}"));
    addDirective(note, QStringLiteral("'text'"));
    f.collect();
    for (const AlignItem *item : f.items())
        QVERIFY(item->graphicsItem->data(TagType).toInt() != DirectiveItem);
    QVERIFY(!f.ids().contains(QStringLiteral("LPar")));
}

// Grey opens on note 0 and closes on note 2. Note 1's spacer and breath, and note 2's su, fall
// between the two marks; note 3's spacer comes after the close.
void TestGlyphDispatch::greyMarksReduceTheGlyphsBetweenThem()
{
    DispatchScore f;
    f.addPart(NotationStyle::KinkoSimple);
    f.builder.addMeasure();
    const QList<Note *> notes = f.builder.addNotes(0, 1, QStringLiteral("D4/4 F4/4 G4/4 A4/4"));
    addDirective(notes.at(0), QStringLiteral(".gray("));
    notes.at(1)->breath = true;
    addDirective(notes.at(2), QStringLiteral(".su"));
    addDirective(notes.at(2), QStringLiteral(".gray)"));
    f.collect();
    const QList<AlignItem *> &items = f.items();

    // Looks only inside one note's span and returns null if the id is absent. The QVERIFY below
    // catches that case before any pointer is used.
    auto find = [&](const Note *note, const QString &id) -> const AlignItem * {
        for (int i = note->alignItemBegin; i <= note->alignItemEnd; ++i) {
            if (items.at(i)->glyphId == id)
                return items.at(i);
        }
        return nullptr;
    };
    const AlignItem *grayOpen = find(notes.at(0), QStringLiteral("GrayLPar"));
    const AlignItem *spacer = find(notes.at(1), QStringLiteral("Spacer"));
    const AlignItem *breath = find(notes.at(1), QStringLiteral("Breath"));
    const AlignItem *suru = find(notes.at(2), QStringLiteral("Suru"));
    const AlignItem *grayClose = find(notes.at(2), QStringLiteral("GrayRPar"));
    const AlignItem *after = find(notes.at(3), QStringLiteral("Spacer"));
    QVERIFY(grayOpen && spacer && breath && suru && grayClose && after);

    // Made by addNoteItem3 in between: faint and 0.9 of their size.
    QCOMPARE(spacer->graphicsItem->opacity(), 0.6);
    QCOMPARE(relativeScale(f.score, spacer), 0.9 * f.score.style->noteSpacerRatio);
    QCOMPARE(suru->graphicsItem->opacity(), 0.6);
    // The grey marks themselves, the breath and what follows are full.
    QCOMPARE(grayOpen->graphicsItem->opacity(), 1.0);
    QCOMPARE(relativeScale(f.score, grayOpen), 1.0);
    QCOMPARE(grayClose->graphicsItem->opacity(), 1.0);
    QCOMPARE(breath->graphicsItem->opacity(), 1.0);
    QCOMPARE(after->graphicsItem->opacity(), 1.0);
    QCOMPARE(relativeScale(f.score, after), f.score.style->noteSpacerRatio);
    // A grey run closed in the same voice leaves ghostNotes false. An unclosed run, as in the next
    // test, sets it.
    QVERIFY(!f.score.ghostNotes);
}

// Voices outermost, then parts, then measures: an unclosed "gray(" in
// measure 1 of voice 1 of part 1 greys part 2's voice 1 and part 1's
// voice 2 in measure 1, but not part 1's voice 1 in measure 0.
void TestGlyphDispatch::greyStateFollowsTheCollectionOrder()
{
    DispatchScore f;
    f.addPart(NotationStyle::KinkoSimple);
    f.addPart(NotationStyle::KinkoSimple);
    // Each of the two measures gets part 1 voice 1, part 2 voice 1 and part 1 voice 2, all with
    // beat spacers at 4, 8 and 12.
    for (int m = 0; m < 2; ++m) {
        f.builder.addMeasure();
        f.builder.addNotes(0, 1, QStringLiteral("D4/4 F4/4 G4/4 A4/4"));
        f.builder.addNotes(1, 1, QStringLiteral("D4/4 F4/4 G4/4 A4/4"));
        f.builder.addNotes(0, 2, QStringLiteral("D4/4 F4/4 G4/4 A4/4"));
    }
    // The mark goes on the last note of measure 1, part 1, voice 1. Nothing later in that voice
    // can close it, so the grey state carries into whatever the collection visits next.
    Note *opener = f.score.measures.at(1)->parts.at(0)->voices.at(0)->notes.at(3);
    addDirective(opener, QStringLiteral(".gray("));
    f.collect();

    // Returns -1 when a voice has no spacer, so a missing spacer fails each comparison below
    // instead of passing.
    auto spacerOpacity = [&](int measure, int part, int voice) {
        for (const AlignItem *item : f.items(measure, part, voice)) {
            if (item->glyphId == QLatin1String("Spacer"))
                return item->graphicsItem->opacity();
        }
        return -1.0;
    };
    QCOMPARE(spacerOpacity(0, 0, 0), 1.0);
    QCOMPARE(spacerOpacity(1, 0, 0), 1.0); // before the mark
    QCOMPARE(spacerOpacity(0, 1, 0), 0.6); // part 2, voice 1: after it
    QCOMPARE(spacerOpacity(0, 0, 1), 0.6); // part 1, voice 2: after it
    QVERIFY(f.score.ghostNotes);

    // Every generation starts clear: with the mark gone, nothing is grey.
    opener->directives.first()->deleted = true;
    // A full regeneration must succeed with the directive deleted and must end with ghostNotes
    // false.
    QVERIFY(f.score.generateScore());
    QVERIFY(!f.score.ghostNotes);
}

void TestGlyphDispatch::beatSpacer_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("beats");
    QTest::addColumn<int>("beatType");
    QTest::addColumn<int>("divisions");
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<QList<int>>("spacerTimes");

    const int kinko = NotationStyle::KinkoSimple;
    // Quarters at onsets 0, 4, 8 and 12: every note on a beat gets a spacer except the one at
    // onset 0.
    QTest::newRow("4/4 quarters") << kinko << 4 << 4 << 4 << "D4/4 F4/4 G4/4 A4/4"
                                  << QList<int>{4, 8, 12};
    // With 2 divisions per quarter, the eighths fall at onsets 0, 1, 2 and 3. Only onset 2 starts
    // a quarter beat past the first, so only it gets a spacer.
    QTest::newRow("4/4 eighths: beats only")
        << kinko << 4 << 4 << 2 << "D4/8 F4/8 G4/8 A4/8" << QList<int>{2};
    // In 6/8 with 2 divisions, eighths fall at 0 to 5. Only onset 3, which starts the second
    // dotted quarter, gets a spacer.
    QTest::newRow("6/8, divisions 2: onset 3 only")
        << kinko << 6 << 8 << 2 << "D4/8 F4/8 G4/8 A4/8 D4/8 F4/8" << QList<int>{3};
    QTest::newRow("2/2: none") << kinko << 2 << 2 << 4 << "D4/4 F4/4 G4/4 A4/4" << QList<int>{};
    QTest::newRow("5/8: none") << kinko << 5 << 8 << 2 << "D4/8 F4/8 G4/8 A4/8 D4/8"
                               << QList<int>{};
    QTest::newRow("divisions 0: no beat")
        << kinko << 4 << 4 << 0 << "D4/4=1 F4/4=1" << QList<int>{};
    QTest::newRow("divisions -4: no beat")
        << kinko << 4 << 4 << -4 << "D4/4=4 F4/4=4" << QList<int>{};
    QTest::newRow("6/8, divisions 1: no beat")
        << kinko << 6 << 8 << 1 << "D4/4=2 F4/4=2 G4/4=2" << QList<int>{};
    QTest::newRow("after a grace note: none")
        << kinko << 4 << 4 << 4 << "D4/4 gF4/8 G4/4" << QList<int>{};
    // Under TozanTrad the quarters at 4 and 8 get spacers even in 2/2, where the KinkoSimple row
    // gets none.
    QTest::newRow("TozanTrad quarter in 2/2: always")
        << int(NotationStyle::TozanTrad) << 2 << 2 << 4 << "D4/4 F4/4 G4/4" << QList<int>{4, 8};
    QTest::newRow("KinkoTrad: never")
        << int(NotationStyle::KinkoTrad) << 4 << 4 << 4 << "D4/4 F4/4" << QList<int>{};
    QTest::newRow("KotoIkuta: never")
        << int(NotationStyle::KotoIkuta) << 4 << 4 << 4 << "D4/4 F4/4" << QList<int>{};
    QTest::newRow("SangenIkuta: never")
        << int(NotationStyle::SangenIkuta) << 4 << 4 << 4 << "D4/4 F4/4" << QList<int>{};
    QTest::newRow("StaffNotation: never")
        << int(NotationStyle::StaffNotation) << 4 << 4 << 4 << "D4/4 F4/4" << QList<int>{};
}

void TestGlyphDispatch::beatSpacer()
{
    QFETCH(int, style);
    QFETCH(int, beats);
    QFETCH(int, beatType);
    QFETCH(int, divisions);
    QFETCH(QString, tokens);
    QFETCH(QList<int>, spacerTimes);
    // Beat spacers stand at their note's onset; a worker's own spacer
    // (after a grace run) has no time.

    DispatchScore f;
    f.addPart(style);
    f.builder.addMeasure(beats, beatType, divisions);
    f.builder.addNotes(0, 1, tokens);
    f.collect();
    QList<int> times;
    // Spacers with a negative time come from a notation worker rather than from a beat, so they
    // are left out.
    for (const AlignItem *item : f.items()) {
        if (item->glyphId == QLatin1String("Spacer") && item->time >= 0)
            times.append(item->time);
    }
    QCOMPARE(times, spacerTimes);

    // A note after a breath or one that continues a beam gets none either.
    if (spacerTimes.size() == 3) {
        Voice *voice = f.score.measures.at(0)->parts.at(0)->voices.use(0);
        voice->notes.at(0)->breath = true;
        voice->notes.at(2)->beamTypes[0] = 2;
        f.collect();
        times.clear();
        for (const AlignItem *item : f.items()) {
            if (item->glyphId == QLatin1String("Spacer") && item->time >= 0)
                times.append(item->time);
        }
        QCOMPARE(times, QList<int>({12}));
    }
}

void TestGlyphDispatch::voiceLoopAndChordList()
{
    DispatchScore f;
    f.addPart(NotationStyle::KinkoSimple);
    Measure *plain = f.builder.addMeasure();
    f.builder.addNotes(0, 1, QStringLiteral("D4/4 F4/4 G4/4 A4/4"));
    Measure *multiRest = f.builder.addMeasure();
    f.builder.addNotes(0, 1, QStringLiteral("r/0"));
    addDirective(multiRest->parts.at(0)->voices.at(0)->notes.first(), QStringLiteral(".("));
    // The multiple rest is set before collect(), so measure 1 is collected as a multi-measure rest
    // even though its rest carries a "(" mark.
    multiRest->multipleRest = 3;
    f.collect();

    const QStringList carried{QStringLiteral("Ro")};
    // A voice without notes passes nothing on, whatever it was given.
    QCOMPARE(f.score.collectVoiceGlyphIds(plain, 0, 5, carried), QStringList());
    // A multi-measure rest draws no glyph for any part and resets the list.
    QCOMPARE(f.score.collectVoiceGlyphIds(multiRest, 0, 0, carried), QStringList());
    // Even the parenthesis on the multi-measure rest produces no item.
    QVERIFY(f.items(1).isEmpty());
    // So does a part the measure marks as without notes.
    plain->emptyParts[0] = true;
    const int before = int(f.items(0).size());
    QCOMPARE(f.score.collectVoiceGlyphIds(plain, 0, 0, carried), QStringList());
    QCOMPARE(f.items(0).size(), before);
}

void TestGlyphDispatch::chordNotesGetConsecutiveOwnIndices()
{
    // A style without a worker: the dispatcher's own indices stay.
    DispatchScore f;
    f.score.style->insertNoteSpacer = false;
    Part *part = f.addPart(NotationStyle::KinkoSimple);
    f.builder.addMeasure();
    // Notes prefixed with "+" join the preceding note's chord. The first three notes form one
    // chord and G4 follows on its own.
    const QList<Note *> notes = f.builder.addNotes(0, 1, QStringLiteral("D4/2 +F4/2 +A4/2 G4/2"));
    addDirective(notes.at(3), QStringLiteral(".("));
    f.collect();
    // The style is switched to a value with no notation worker after the first collection. The
    // second prepareAlignment() then reports only the dispatcher's indices.
    part->notationStyle = 99;
    f.score.prepareAlignment();

    // Each chord note gets the next index in turn (0, 1, 2) even though the final id list shows no
    // items for them.
    QCOMPARE(notes.at(0)->firstAlignItem, 0);
    QCOMPARE(notes.at(1)->firstAlignItem, 1);
    QCOMPARE(notes.at(2)->firstAlignItem, 2);
    QCOMPARE(notes.at(3)->alignItemBegin, 0);
    // Note 3's only item is its LPar at index 0, so alignItemBegin and alignItemEnd are both 0.
    // firstAlignItem points one past it, at 1.
    QCOMPARE(notes.at(3)->firstAlignItem, 1); // after its parenthesis
    QCOMPARE(notes.at(3)->alignItemEnd, 0);
    QCOMPARE(f.ids(), QStringList{QStringLiteral("LPar")});
}

VELMORA_TEST_MAIN(TestGlyphDispatch)

} // namespace tst_glyph_dispatch
#include "tst_glyph_dispatch.moc"
