// The reader of a note's `notations`: the Notation kinds in document order
// and the spanner states, the user adjustments kept in `tarn-` elements,
// fingering texts split into fingerings and directives, technical marks,
// several `notations` elements on one note, and the pairing rule that the
// writers share (one Notation per element MarkPairing counts).
#include "support/testenvironment.h"

#include "document/directive_type.h"
#include "document/markpairing.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/score.h"
#include "model/stopped.h"
#include "model/upbow.h"
#include "support/messagecapture.h"

#include <QDomDocument>
#include <QFile>

#include <memory>

namespace tst_notations_parser {

namespace {

// A `note` element from its inner text; the document stays alive in `doc`.
QDomElement noteElement(QDomDocument &doc, const QString &inner)
{
    // The argument fills the `%1` slot, so callers pass markup. The returned element belongs to
    // `doc`'s node tree, so `doc` must outlive every element taken from it. Q_ASSERT checks the
    // parse only in debug builds.
    const bool ok = doc.setContent(QStringLiteral("<note>%1</note>").arg(inner));
    Q_ASSERT(ok);
    return doc.documentElement();
}

// What the note parser does with the `notations` children of a note.
void readNotations(Score &score, Note *note, const QDomElement &noteElement)
{
    // Only direct `notations` children are visited, in document order. Siblings such as `lyric`
    // are stepped over by the tag-filtered nextSiblingElement. The count that parseNoteNotations
    // returns is dropped here; kindsAndStates checks it.
    for (QDomElement child = noteElement.firstChildElement(QStringLiteral("notations"));
         !child.isNull(); child = child.nextSiblingElement(QStringLiteral("notations")))
        score.parseNoteNotations(note, child);
}

// How many Notations the writers will pair with the note's elements.
int pairedElementCount(const QDomElement &noteElement)
{
    // This mirrors how the writers pair Notations with elements. Children of `articulations` and
    // `ornaments` are judged one by one. Every other child of `notations` (fermata, slur,
    // technical, tuplet and so on) is judged as a single element.
    int count = 0;
    for (QDomElement notations = noteElement.firstChildElement(QStringLiteral("notations"));
         !notations.isNull();
         notations = notations.nextSiblingElement(QStringLiteral("notations"))) {
        for (QDomElement child = notations.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            // A container like `articulations` never counts as an element itself; only the marks
            // inside it can. So a list of twelve articulations can contribute up to twelve.
            if (child.tagName() == QLatin1String("articulations") ||
                child.tagName() == QLatin1String("ornaments")) {
                for (QDomElement mark = child.firstChildElement(); !mark.isNull();
                     mark = mark.nextSiblingElement())
                    count += MarkPairing::makesNotation(mark);
            } else {
                // makesNotation's result is added as a number, so a true counts 1 and a false
                // counts 0.
                count += MarkPairing::makesNotation(child);
            }
        }
    }
    return count;
}

// The kinds ("i" marks an inverted fermata), then every state that is set.
QString summary(const Note *note)
{
    // The format is the Notation kinds in list order, each followed by "i" when inverted, then the
    // note-level states. The tests compare this single string, so its order is part of every
    // expected value.
    QStringList parts;
    for (const Notation *notation : note->notations)
        parts << QString::number(notation->kind) + (notation->inverted ? "i" : "");
    // Slur numbers are one-based in the output; array slot i holds slur i+1. In the rows below, a
    // start alone reads 1, a stop alone 2, and both on one note 3.
    for (int i = 0; i < Note::levelCount; ++i) {
        if (note->slurs[i])
            parts << QStringLiteral("slur%1=%2").arg(i + 1).arg(note->slurs[i]);
    }
    for (int i = 0; i < Note::tupletCount; ++i) {
        // The tuplet part is the state, then "b" when a bracket is set, then the actual count when
        // it is nonzero. For example, a start with a bracket and tuplet-number 5 prints as
        // "tuplet1=1b5".
        if (note->tupletState[i] || note->tupletBracket[i] || note->tupletActual[i])
            parts << QStringLiteral("tuplet%1=%2%3%4")
                         .arg(i + 1)
                         .arg(note->tupletState[i])
                         .arg(note->tupletBracket[i] ? "b" : "")
                         .arg(note->tupletActual[i] ? QString::number(note->tupletActual[i])
                                                    : QString());
    }
    // Printed as type/marks. A tremolo without a type attribute and text 3 gives "trem=3/3"; a
    // start with text 2 gives "trem=1/2".
    if (note->tremoloType || note->tremoloMarks)
        parts << QStringLiteral("trem=%1/%2").arg(note->tremoloType).arg(note->tremoloMarks);
    if (note->wavyLine)
        parts << QStringLiteral("wavy=%1").arg(note->wavyLine);
    if (note->glissando)
        parts << QStringLiteral("gliss=%1").arg(note->glissando);
    if (note->slide)
        parts << QStringLiteral("slide=%1").arg(note->slide);
    if (note->breath)
        parts << QStringLiteral("breath");
    if (note->arpeggiate)
        parts << QStringLiteral("arp");
    return parts.join(QLatin1Char(' '));
}

// Fingerings ("f:"), directives ("d:" text and kind) and the note flags
// that directives and marks set.
QString fingeringSummary(const Note *note)
{
    // All fingerings come before all directives, whatever order they had in the text. So
    // "1/.noPrev" and ".noPrev/1" would summarise the same way.
    QStringList parts;
    for (const Fingering *fingering : note->fingerings)
        parts << "f:" + fingering->text;
    for (const Directive *directive : note->directives)
        parts << QStringLiteral("d:%1(%2)").arg(directive->text).arg(directive->kind);
    if (note->noPrev)
        parts << QStringLiteral("noPrev");
    if (note->hajiki)
        parts << QStringLiteral("pizz");
    if (!note->visible)
        parts << QStringLiteral("invisible");
    if (note->otsuDoubleQuote)
        parts << QStringLiteral("otsuDQ");
    if (!note->directName.isEmpty())
        parts << "name:" + note->directName;
    // Printed as kind x count. For ".longRepeatBeat2{3}" the count 3 comes from the braces.
    if (note->longRepeatKind)
        parts
            << QStringLiteral("repeat=%1x%2").arg(note->longRepeatKind).arg(note->longRepeatCount);
    return parts.join(QLatin1Char(' '));
}

QString fingeringNotations(const QString &text, const QString &extensions = QString())
{
    // Only the text is HTML-escaped, so characters such as `&` or `<` in a fingering stay text.
    // `extensions` goes in as raw markup after the text.
    return QStringLiteral("<notations><technical><fingering>%1%2</fingering></technical>"
                          "</notations>")
        .arg(text.toHtmlEscaped(), extensions);
}

} // namespace

class TestNotationsParser : public QObject
{
    Q_OBJECT

private slots:
    void kindsAndStates_data();
    void kindsAndStates();
    void unexpectedTremoloType();
    void markExtensions_data();
    void markExtensions();
    void slurEnds();
    void fingeringTexts_data();
    void fingeringTexts();
    void fingeringOffsetsAndScales();
    void technicalMarks();
    void severalNotationsElements();
    void breathMarkOnGraceNote();
    void corpusNotations();
    void corpusMultipleNotationChildren();

private:
    // One shared Score parses every case. So a case must not rely on state that an earlier case
    // might leave in it.
    Score m_score{QStringLiteral("5.3.1"), 1, false};
};

void TestNotationsParser::kindsAndStates_data()
{
    QTest::addColumn<QString>("notations");
    QTest::addColumn<QString>("expected");

    // The "inverted" type yields an inverted Notation ("0i"); "upright" yields a plain one. Both
    // have the same kind.
    QTest::newRow("fermatas") << R"(<fermata type="inverted"/><fermata type="upright"/>)"
                              << "0i 0";
    // Twelve marks yield nine Notations, so three of them make none. The breath-mark shows only as
    // the note's breath flag.
    QTest::newRow("articulations in their order")
        << "<articulations><staccato/><breath-mark/><accent/><caesura/><tenuto/>"
           "<staccatissimo/><detached-legato/><strong-accent/><stress/><unstress/>"
           "<soft-accent/><spiccato/></articulations>"
        << "1 3 5 2 13 14 15 16 17 breath";
    // Five ornaments give three Notations; the other two make none.
    QTest::newRow("ornaments") << "<ornaments><trill-mark/><turn/><mordent/><inverted-mordent/>"
                                  "<schleifer/></ornaments>"
                               << "4 8 9";
    // Start and stop on one note give one Notation each, and the wavy state becomes 3 (start 1
    // plus stop 2).
    QTest::newRow("wavy line start and stop")
        << R"(<ornaments><wavy-line type="start"/><wavy-line type="stop"/></ornaments>)"
        << "11 12 wavy=3";
    QTest::newRow("wavy line stop") << R"(<ornaments><wavy-line type="stop"/></ornaments>)"
                                    << "12 wavy=2";
    // A continue still takes a Notation, with kind -1, so the writers' pairing stays one per
    // element. It sets no wavy state.
    QTest::newRow("wavy line continue takes a stateless notation")
        << R"(<ornaments><wavy-line type="continue"/><trill-mark/></ornaments>)"
        << "-1 4";
    QTest::newRow("tremolo without type is single") << "<ornaments><tremolo>3</tremolo></ornaments>"
                                                    << "10 trem=3/3";
    QTest::newRow("tremolo start") << R"(<ornaments><tremolo type="start">2</tremolo></ornaments>)"
                                   << "10 trem=1/2";
    // A tremolo stop records type and marks on the note, but it adds no Notation.
    QTest::newRow("tremolo stop makes no notation")
        << R"(<ornaments><tremolo type="stop">2</tremolo></ornaments>)"
        << "trem=2/2";
    // The order of stop and start does not change the combined state 3. It only changes the order
    // of the two Notations.
    QTest::newRow("slur stop then start") << R"(<slur type="stop" number="1"/>)"
                                             R"(<slur type="start" number="1"/>)"
                                          << "6 6 slur1=3";
    QTest::newRow("slur start then stop") << R"(<slur type="start" number="2"/>)"
                                             R"(<slur type="stop" number="2"/>)"
                                          << "6 6 slur2=3";
    // Each slur number keeps its own state. A start of 1 and a stop of 2 do not merge.
    QTest::newRow("slur start and stop of other numbers stay apart")
        << R"(<slur type="start" number="1"/><slur type="stop" number="2"/>)"
        << "6 6 slur1=1 slur2=2";
    QTest::newRow("slur without number is slur 1") << R"(<slur type="start"/>)"
                                                   << "6 slur1=1";
    QTest::newRow("slur 5") << R"(<slur type="stop" number="5"/>)"
                            << "6 slur5=2";
    // A slur continue leaves no Notation and no state.
    QTest::newRow("slur continue") << R"(<slur type="continue" number="1"/>)"
                                   << "";
    // Only numbers 1 to 5 are accepted; 6, 0 and non-numeric numbers are dropped. The fermata
    // after each one shows that parsing goes on past the dropped slur.
    QTest::newRow("slur 6 is ignored") << R"(<slur type="start" number="6"/><fermata/>)"
                                       << "0";
    QTest::newRow("slur 0 is ignored") << R"(<slur type="stop" number="0"/><fermata/>)"
                                       << "0";
    QTest::newRow("slur number not a number is ignored")
        << R"(<slur type="start" number="x"/><fermata/>)"
        << "0";
    QTest::newRow("tuplet without number")
        << R"(<tuplet type="start" bracket="yes"><tuplet-actual><tuplet-number>5</tuplet-number>)"
           "</tuplet-actual></tuplet>"
        << "tuplet1=1b5";
    QTest::newRow("tuplet 3 stop, no bracket") << R"(<tuplet type="stop" number="3" bracket="no"/>)"
                                               << "tuplet3=2";
    // An empty `tuplet-actual` leaves the actual count at 0, so the summary shows no count.
    QTest::newRow("tuplet-actual without tuplet-number")
        << R"(<tuplet type="start" number="2"><tuplet-actual/></tuplet>)"
        << "tuplet2=1";
    // Only tuplet numbers 1 to 3 are stored, matching Note::tupletCount slots, so 0 and 4 leave
    // nothing.
    QTest::newRow("tuplet 0 and 4 are ignored") << R"(<tuplet type="start" number="0"/>)"
                                                   R"(<tuplet type="start" number="4"/>)"
                                                << "";
    // Glissando and slide set states only, with no Notation. Stop then start sums to 3.
    QTest::newRow("glissando stop then start, slide")
        << R"(<glissando type="stop"/><glissando type="start"/><slide type="start"/>)"
        << "gliss=3 slide=1";
    QTest::newRow("arpeggio") << R"(<arpeggiate direction="up"/>)"
                              << "arp";
    // These elements are read without adding a Notation or any state that summary shows.
    QTest::newRow("marks without a notation")
        << R"(<tied type="start"/><dynamics><f/></dynamics><accidental-mark>sharp</accidental-mark>)"
           "<non-arpeggiate/><other-notation/>"
        << "";
}

void TestNotationsParser::kindsAndStates()
{
    QFETCH(QString, notations);
    QFETCH(QString, expected);
    QDomDocument doc;
    const QDomElement element =
        noteElement(doc, QStringLiteral("<notations>%1</notations>").arg(notations));
    Note note;
    // The return value is the number of Notations this call added. Here it must equal the list
    // size, because the note starts empty.
    const int count =
        m_score.parseNoteNotations(&note, element.firstChildElement(QStringLiteral("notations")));

    QCOMPARE(summary(&note), expected);
    QCOMPARE(count, note.notations.size());
    // If this count and the parser's list ever differ, the writers would pair Notations with the
    // wrong elements.
    QCOMPARE(pairedElementCount(element), note.notations.size());
}

void TestNotationsParser::unexpectedTremoloType()
{
    QDomDocument doc;
    const QDomElement element = noteElement(
        doc,
        R"(<notations><ornaments><tremolo type="unmeasured">4</tremolo></ornaments></notations>)");
    Note note;
    // The preset type shows whether the note's type stays unchanged when the tremolo type is
    // unknown.
    note.tremoloType = 1;
    TestSupport::MessageCapture capture;
    readNotations(m_score, &note, element);

    // The type stays 1 while the marks are still taken from the text 4. A message is logged
    // instead of a state being set.
    QCOMPARE(summary(&note), QStringLiteral("trem=1/4"));
    // The expected text must match the logged message exactly, including its spelling and doubled
    // space.
    QVERIFY(capture.contains("**** Unexpected! Parse Notation Tremoro type, unit =  unmeasured 4"));
}

void TestNotationsParser::markExtensions_data()
{
    QTest::addColumn<QString>("notations");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("visibility");

    // Every mark kind below is read with the same three `tarn-` children. "invisible" is expected
    // to read as visibility 2.
    const QString all = R"(<tarn-offset x="1.5" y="-2"/><tarn-scale scale="1.2"/>)"
                        R"(<tarn-visibility visibility="invisible"/>)";
    QTest::newRow("fermata") << "<fermata>" + all + "</fermata>" << true << 1.5 << -2.0 << 1.2 << 2;
    QTest::newRow("accent") << "<articulations><accent>" + all + "</accent></articulations>" << true
                            << 1.5 << -2.0 << 1.2 << 2;
    QTest::newRow("mordent") << "<ornaments><mordent>" + all + "</mordent></ornaments>" << true
                             << 1.5 << -2.0 << 1.2 << 2;
    QTest::newRow("tremolo") << R"(<ornaments><tremolo type="single">3)" + all +
                                    "</tremolo></ornaments>"
                             << true << 1.5 << -2.0 << 1.2 << 2;
    QTest::newRow("wavy line keeps its visibility")
        << R"(<ornaments><wavy-line type="start">)" + all + "</wavy-line></ornaments>" << true
        << 1.5 << -2.0 << 1.2 << 2;
    // A missing y reads 0. A "visible" visibility reads 1.
    QTest::newRow("offset without y, visible")
        << R"(<fermata><tarn-offset x="3"/><tarn-visibility visibility="visible"/></fermata>)"
        << true << 3.0 << 0.0 << 1.0 << 1;
    // A scale that is zero, negative or not a number falls back to 1. Without an offset, moved
    // stays false and x and y stay 0.
    QTest::newRow("zero scale reads 1")
        << R"(<fermata><tarn-scale scale="0"/></fermata>)" << false << 0.0 << 0.0 << 1.0 << 0;
    QTest::newRow("negative scale reads 1")
        << R"(<fermata><tarn-scale scale="-2"/></fermata>)" << false << 0.0 << 0.0 << 1.0 << 0;
    QTest::newRow("malformed scale reads 1")
        << R"(<fermata><tarn-scale scale="big"/></fermata>)" << false << 0.0 << 0.0 << 1.0 << 0;
    // An unrecognised visibility value leaves the default 0.
    QTest::newRow("unknown visibility") << R"(<fermata><tarn-visibility visibility="x"/></fermata>)"
                                        << false << 0.0 << 0.0 << 1.0 << 0;
}

void TestNotationsParser::markExtensions()
{
    QFETCH(QString, notations);
    QDomDocument doc;
    const QDomElement element =
        noteElement(doc, QStringLiteral("<notations>%1</notations>").arg(notations));
    Note note;
    readNotations(m_score, &note, element);

    QCOMPARE(note.notations.size(), 1);
    const Notation *notation = note.notations.first();
    QTEST(notation->moved, "moved");
    QTEST(notation->x, "x");
    QTEST(notation->y, "y");
    QTEST(notation->scale, "scale");
    QTEST(notation->visibility, "visibility");
}

void TestNotationsParser::slurEnds()
{
    QDomDocument doc;
    const QDomElement element = noteElement(doc, R"(<notations>
                  <slur type="stop" number="2" placement="above"><tarn-offset x="1" y="2"/>
                    <tarn-slur-control y1="5" y2="6"/><tarn-scale scale="2"/></slur>
                  <slur type="start" number="2" placement="below"><tarn-offset x="-1" y="-2"/>
                    <tarn-slur-placement placement="above"/><tarn-slur-control y1="0.5" y2="-1.5"/>
                    <tarn-visibility visibility="invisible"/><tarn-scale scale="2"/></slur>
                </notations>)");
    Note note;
    readNotations(m_score, &note, element);

    QCOMPARE(note.notations.size(), 2);
    const Notation *stop = note.notations.at(0);
    const Notation *start = note.notations.at(1);
    // Both arrays are indexed by slur number minus one, so slur 2 sits in slot 1.
    QCOMPARE(note.slurStopNotations[1], stop);
    QCOMPARE(note.slurStartNotations[1], start);
    QCOMPARE(note.slurs[1], 3);
    // A stop keeps only its offset.
    QVERIFY(stop->moved);
    QCOMPARE(QPointF(stop->x, stop->y), QPointF(1, 2));
    // Although the stop says placement "above", it stores placement 0, and its control heights and
    // scale are ignored.
    QCOMPARE(stop->placement, 0);
    QCOMPARE(stop->slurControlY1, 0.0);
    QCOMPARE(stop->scale, 1.0);
    // A start keeps placement, the user's placement, control heights and
    // visibility; slurs take no scale.
    QCOMPARE(QPointF(start->x, start->y), QPointF(-1, -2));
    // In this case "below" reads as 2 and the `tarn-slur-placement` "above" reads as 1. The
    // attribute and the user adjustment are kept apart.
    QCOMPARE(start->placement, 2);
    QCOMPARE(start->userPlacement, 1);
    QCOMPARE(start->slurControlY1, 0.5);
    QCOMPARE(start->slurControlY2, -1.5);
    QCOMPARE(start->visibility, 2);
    // The start's `tarn-scale` of 2 is not applied.
    QCOMPARE(start->scale, 1.0);
}

void TestNotationsParser::fingeringTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The text is split at "/". A piece starting with "." or a quote becomes a directive; any
    // other piece becomes a fingering.
    QTest::newRow("number and no-previous") << "1/.noPrev"
                                            << "f:1 d:.noPrev(4) noPrev";
    // The braces stay in the directive text, and the value inside becomes the repeat count.
    QTest::newRow("long repeat") << ".longRepeatBeat2{3}"
                                 << "d:.longRepeatBeat2{3}(18) repeat=8x3";
    QTest::newRow("long step down") << ".longStepDown{2}"
                                    << "d:.longStepDown{2}(23) repeat=10x2";
    // The quotes stay in the directive text, and the name between them is stored without them.
    QTest::newRow("quoted name") << "'Ro'"
                                 << "d:'Ro'(0) name:Ro";
    QTest::newRow("pizzicato") << ".pizz"
                               << "d:.pizz(9) pizz";
    QTest::newRow("invisible") << ".invisible"
                               << "d:.invisible(21) invisible";
    QTest::newRow("otsu double quote") << ".otsuDoubleQuote"
                                       << "d:.otsuDoubleQuote(20) otsuDQ";
    QTest::newRow("scale directive sets no flag") << ".scale{Hira}"
                                                  << "d:.scale{Hira}(3)";
    // An empty piece after the final slash still makes a fingering with empty text.
    QTest::newRow("trailing slash gives an empty fingering") << "2/"
                                                             << "f:2 f:";
    // A brace option holding two values is cut from the piece's text before it is stored.
    QTest::newRow("option cut off a fingering") << "3{1.5,-2}/4"
                                                << "f:3 f:4";
    QTest::newRow("option cut off a directive") << ".noPrev{1,2}"
                                                << "d:.noPrev(4) noPrev";
}

void TestNotationsParser::fingeringTexts()
{
    QFETCH(QString, text);
    QDomDocument doc;
    const QDomElement element = noteElement(doc, fingeringNotations(text));
    Note note;
    readNotations(m_score, &note, element);

    QTEST(fingeringSummary(&note), "expected");
    const QDomElement fingering = element.firstChildElement()
                                      .firstChildElement(QStringLiteral("technical"))
                                      .firstChildElement(QStringLiteral("fingering"));
    // Every directive keeps a handle to the `fingering` element it came from. Its display text is
    // derived from its raw text through Score::getDirectiveText.
    for (const Directive *directive : std::as_const(note.directives)) {
        QCOMPARE(directive->element, fingering);
        QCOMPARE(directive->displayText, Score::getDirectiveText(directive->text));
    }
    // Without a `tarn-offset`, no fingering counts as moved, even when an option was cut from its
    // text.
    for (const Fingering *finger : std::as_const(note.fingerings))
        QVERIFY(!finger->moved);
}

void TestNotationsParser::fingeringOffsetsAndScales()
{
    QDomDocument doc;
    const QDomElement element = noteElement(doc, R"(<notations><technical>
                  <fingering>1/.noPrev<tarn-offset x="3" y="4"/><tarn-scale scale="1.5"/></fingering>
                  <fingering>.pizz{1.5,-2}/2</fingering>
                  <fingering>.(<tarn-scale scale="0"/></fingering>
                </technical></notations>)");
    Note note;
    readNotations(m_score, &note, element);

    // The third element ".(" still becomes a directive, with text ".(" and kind 1.
    QCOMPARE(fingeringSummary(&note), QStringLiteral("f:1 f:2 d:.noPrev(4) d:.pizz(9) d:.((1) "
                                                     "noPrev pizz"));
    // Both pieces of the first element take its offset; its scale is for
    // the directive only.
    const Fingering *one = note.fingerings.at(0);
    const Directive *noPrev = note.directives.at(0);
    QVERIFY(one->moved);
    QCOMPARE(QPointF(one->x, one->y), QPointF(3, 4));
    QVERIFY(noPrev->moved);
    QCOMPARE(QPointF(noPrev->x, noPrev->y), QPointF(3, 4));
    QCOMPARE(noPrev->scale, 1.5);
    // A directive's own text option places it; a fingering ignores one.
    const Directive *pizz = note.directives.at(1);
    QVERIFY(pizz->moved);
    QCOMPARE(QPointF(pizz->x, pizz->y), QPointF(1.5, -2));
    // The second element's fingering "2" has no offset of its own, so it stays unmoved while the
    // pizz directive in the same element is placed.
    QVERIFY(!note.fingerings.at(1)->moved);
    // A scale of 0 would draw nothing.
    QCOMPARE(note.directives.at(2)->scale, 1.0);
}

void TestNotationsParser::technicalMarks()
{
    QDomDocument doc;
    const QDomElement element = noteElement(doc, R"(<notations><technical>
                  <up-bow/><stopped><tarn-offset x="1" y="2"/></stopped><harmonic><natural/></harmonic>
                  <up-bow><tarn-offset x="-1" y="0"/></up-bow><down-bow/>
                </technical></notations>)");
    Note note;
    readNotations(m_score, &note, element);

    // Technical marks add no Notation; they fill the note's own fields and flags instead.
    QVERIFY(note.notations.isEmpty());
    QVERIFY(note.upBowFlag);
    QVERIFY(note.stoppedFlag);
    QVERIFY(note.hajiki); // a stopped note is plucked
    QVERIFY(note.stopped && note.stopped->moved);
    QCOMPARE(QPointF(note.stopped->x, note.stopped->y), QPointF(1, 2));
    // An empty `harmonic` is created without an offset, so it is not moved.
    QVERIFY(note.harmonic && !note.harmonic->moved);
    // The second up-bow replaces the first; the first stays owned by the note.
    QVERIFY(note.upBow && note.upBow->moved);
    QCOMPARE(note.upBow->x, -1.0);
    // Only one UpBow child is found on the note after two up-bow elements.
    QCOMPARE(note.findChildren<UpBow *>().size(), 1);

    QDomDocument harmonicDoc;
    const QDomElement harmonicOnly =
        noteElement(harmonicDoc, "<notations><technical><harmonic/></technical></notations>");
    Note plain;
    readNotations(m_score, &plain, harmonicOnly);
    QVERIFY(plain.harmonic);
    // A harmonic by itself sets none of the flags that stopped or up-bow set.
    QVERIFY(!plain.hajiki && !plain.stoppedFlag && !plain.upBowFlag);
}

void TestNotationsParser::severalNotationsElements()
{
    QDomDocument doc;
    const QDomElement element = noteElement(
        doc, R"(<notations><articulations><staccato><tarn-offset x="1" y="1"/></staccato>
                </articulations><technical><fingering>1/.noPrev</fingering></technical></notations>
                <lyric><text>a</text></lyric>
                <notations><slur type="start"/><articulations><accent><tarn-offset x="2" y="2"/>
                </accent></articulations><technical><fingering>.pizz/2</fingering></technical>
                </notations>)");
    Note note;
    readNotations(m_score, &note, element);

    // The marks of both elements, each with its own offset.
    QCOMPARE(summary(&note), QStringLiteral("1 6 3 slur1=1"));
    // Index 1 is the slur, so the accent with its offset 2 is at index 2.
    QCOMPARE(note.notations.at(0)->x, 1.0);
    QCOMPARE(note.notations.at(2)->x, 2.0);
    QCOMPARE(fingeringSummary(&note),
             QStringLiteral("f:1 f:2 d:.noPrev(4) d:.pizz(9) noPrev pizz"));
    QCOMPARE(pairedElementCount(element), note.notations.size());

    // Reading the note again starts it afresh at its first element.
    readNotations(m_score, &note, element);
    // The results match the first reading rather than doubling. So reading the first `notations`
    // element resets the lists before the second element adds to them.
    QCOMPARE(summary(&note), QStringLiteral("1 6 3 slur1=1"));
    QCOMPARE(fingeringSummary(&note),
             QStringLiteral("f:1 f:2 d:.noPrev(4) d:.pizz(9) noPrev pizz"));
    // The objects of the first reading are kept by the note, not lost.
    QCOMPARE(note.findChildren<Notation *>().size(), 3);
}

void TestNotationsParser::breathMarkOnGraceNote()
{
    QDomDocument doc;
    const QDomElement element =
        noteElement(doc, "<notations><articulations><breath-mark/></articulations></notations>");
    Note grace;
    // The grace flag must be set before reading, because it decides whether the breath-mark sets
    // breath.
    grace.grace = true;
    readNotations(m_score, &grace, element);
    QVERIFY(!grace.breath);
    Note plain;
    readNotations(m_score, &plain, element);
    QVERIFY(plain.breath);
}

void TestNotationsParser::corpusNotations()
{
    QFile file(TestSupport::fixturePath("corpus/lilypond-musicxml-testsuite/32a-Notations.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    QVERIFY(doc.setContent(&file));

    QStringList kinds;
    // The notes stay alive after the loop so that the later searches can still inspect their
    // parsed fields.
    std::vector<std::unique_ptr<Note>> notes;
    const QDomNodeList elements = doc.elementsByTagName(QStringLiteral("note"));
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        auto note = std::make_unique<Note>();
        readNotations(m_score, note.get(), element);
        // Every note of the fixture must satisfy the pairing rule, not only the cases written
        // above.
        QCOMPARE(pairedElementCount(element), note->notations.size());
        for (const Notation *notation : std::as_const(note->notations))
            kinds << QString::number(notation->kind) + (notation->inverted ? "i" : "");
        notes.push_back(std::move(note));
    }

    // Fermatas, articulations, ornaments (wavy line start, continue, stop;
    // the tremolo without type is a single one), the last trill, the
    // fermata over the whole-measure rest, the combined articulations.
    QCOMPARE(kinds.join(' '), QStringLiteral("0 0i 0 0 0 3 14 1 5 13 2 15 16 17 4 11 -1 12 8 9 "
                                             "10 4 0 14 1 3 5 1"));
    // The first note whose first Notation has kind 10, the tremolo kind seen in kindsAndStates, is
    // the tremolo to check.
    const auto tremolo = std::find_if(notes.begin(), notes.end(), [](const auto &note) {
        return !note->notations.isEmpty() && note->notations.first()->kind == 10;
    });
    QVERIFY(tremolo != notes.end());
    // That tremolo has no type in the fixture, so it reads as type 3 with its 3 marks, as the
    // "tremolo without type is single" row shows.
    QCOMPARE((*tremolo)->tremoloType, 3);
    QCOMPARE((*tremolo)->tremoloMarks, 3);
    const int breaths = int(
        std::count_if(notes.begin(), notes.end(), [](const auto &note) { return note->breath; }));
    // Exactly one note in the fixture sets breath and exactly one sets the up-bow flag.
    QCOMPARE(breaths, 1);
    const int upBows = int(std::count_if(notes.begin(), notes.end(),
                                         [](const auto &note) { return note->upBowFlag; }));
    QCOMPARE(upBows, 1);
}

void TestNotationsParser::corpusMultipleNotationChildren()
{
    QFile file(TestSupport::fixturePath(
        "corpus/lilypond-musicxml-testsuite/32c-MultipleNotationChildren.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    QVERIFY(doc.setContent(&file));

    const QDomNodeList elements = doc.elementsByTagName(QStringLiteral("note"));
    // The fixture has three notes. Each one spreads its marks over several `notations` children
    // and must read as the same two kinds.
    QCOMPARE(elements.size(), 3);
    for (int i = 0; i < elements.size(); ++i) {
        Note note;
        readNotations(m_score, &note, elements.at(i).toElement());
        QCOMPARE(summary(&note), QStringLiteral("1 3"));
    }
}

VELMORA_TEST_MAIN(TestNotationsParser)

} // namespace tst_notations_parser
#include "tst_notations_parser.moc"
