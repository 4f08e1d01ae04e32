// The element writers of the score document: pitch, glyph lyric and default
// lyric font elements, the direction writer's pairing and extension
// elements, and the clean-up of note notations.
#include "support/testenvironment.h"

#include "app/version.h"
#include "model/direction.h"
#include "model/fingering.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"
#include "support/messagecapture.h"
#include "support/modelbuilder.h"

#include <memory>

namespace tst_element_writers {

namespace {

// Every test starts from its own score made here, so changes one test makes to the document, style
// or model never reach another.
std::unique_ptr<Score> newScore()
{
    return std::make_unique<Score>(QString::fromLatin1(Velmora::programVersion), 1, false);
}

// The score's document set to `xml`; returns its root element.
QDomElement setDocument(Score &score, const QString &xml)
{
    // A fixture that does not parse stops the whole run with qFatal, so no test goes on comparing
    // against an empty document.
    if (!score.document.setContent(xml))
        qFatal("fixture is not XML: %s", qPrintable(xml));
    return score.document.documentElement();
}

QString compact(const QDomNode &node)
{
    QString text;
    QTextStream stream(&text);
    // An indent of -1 makes QDomNode::save add no whitespace at all, so expected XML can be
    // written as one unbroken string.
    node.save(stream, -1);
    return text;
}

// A score with one part, one measure and `count` directions in voice 1.
std::unique_ptr<Score> scoreWithDirections(int count)
{
    auto score = newScore();
    TestSupport::ModelBuilder builder(score.get());
    builder.addPart(QStringLiteral("P"));
    builder.addMeasure();
    builder.addNotes(0, 1, QStringLiteral("C4/1"));
    // Each direction is appended to the same voice, so directionAt(score, i) gives the i-th one
    // made by this loop.
    for (int i = 0; i < count; ++i)
        builder.addDirection(0, 1, 0, 0, QString());
    return score;
}

Direction *directionAt(Score &score, int index)
{
    // Follows measure 0, part 0, voice 0, the one voice scoreWithDirections fills; `index` must be
    // below the count that was given to it.
    return score.measures.at(0)->parts.at(0)->voices.at(0)->directions.at(index);
}

} // namespace

// QtTest runs each private slot as a test function; a slot ending in _data fills the rows that
// QFETCH reads in the slot of the same name.
class TestElementWriters : public QObject
{
    Q_OBJECT

private slots:
    void pitchElement_data();
    void pitchElement();
    void lyricElement();
    void defaultLyricFont();
    void defaultLyricFontMissing_data();
    void defaultLyricFontMissing();
    void directionPairing();
    void directionElementsInOrder();
    void directionAtInitialValuesGetsNothing();
    void dynamicsKeepOnlyOffsetAndScale();
    void directionIndexOutsideTheList();
    void cleanNotations_data();
    void cleanNotations();
    void removeElementsByTag();
    void notationUpdateWithoutTexts();
};

// The rows show that an alter of 0 writes no <alter> element, while -1 or 2 writes one between
// <step> and <octave>.
void TestElementWriters::pitchElement_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("alter");
    QTest::addColumn<int>("octave");
    QTest::addColumn<QString>("expected");
    QTest::newRow("natural") << "C" << 0 << 4 << "<pitch><step>C</step><octave>4</octave></pitch>";
    QTest::newRow("flat") << "B" << -1 << 3
                          << "<pitch><step>B</step><alter>-1</alter><octave>3</octave></pitch>";
    QTest::newRow("double sharp")
        << "F" << 2 << 5 << "<pitch><step>F</step><alter>2</alter><octave>5</octave></pitch>";
}

void TestElementWriters::pitchElement()
{
    QFETCH(QString, step);
    QFETCH(int, alter);
    QFETCH(int, octave);
    QFETCH(QString, expected);
    auto score = newScore();
    const QDomElement pitch = score->createPitchElement(step, alter, octave);
    QCOMPARE(compact(pitch), expected);
    // The pitch comes back with no parent but owned by the score's document, so the caller can
    // insert it anywhere in that document.
    QVERIFY(pitch.parentNode().isNull());
    QCOMPARE(pitch.ownerDocument(), score->document);
}

void TestElementWriters::lyricElement()
{
    auto score = newScore();
    QDomElement noteElement =
        setDocument(*score, "<note><pitch/><lyric number=\"1\"><text>a</text></lyric>"
                            "<lyric number=\"2\"><text>b</text></lyric><tarn-tie-reverse/></note>");
    Note note;
    note.element = noteElement;
    for (int number : {1, 2}) {
        auto *lyric = new Lyrics(QString());
        lyric->number = number;
        // Child 0 is <pitch>, so child `number` is the lyric element of that number: 1 gives the
        // first <lyric>, 2 the second.
        lyric->element = noteElement.childNodes().at(number).toElement();
        note.lyrics << lyric;
    }

    // Writing number 2 replaces its element where it stood, before <tarn-tie-reverse/>, and puts
    // <syllabic>single</syllabic> ahead of the new text.
    score->writeLyricXml(&note, 2, QStringLiteral("X"));
    const QString replaced =
        "<lyric number=\"2\"><syllabic>single</syllabic><text>X</text></lyric>";
    QCOMPARE(compact(noteElement), "<note><pitch/><lyric number=\"1\"><text>a</text></lyric>" +
                                       replaced + "<tarn-tie-reverse/></note>");
    // The Lyrics object of number 2 must point at the replacement; otherwise later writes would
    // edit an element that is no longer in the document.
    QCOMPARE(note.lyrics.at(1)->element, noteElement.childNodes().at(2).toElement());

    // No lyric has number 3, so a new one is made and appended as the note's last child, after
    // <tarn-tie-reverse/>.
    score->writeLyricXml(&note, 3, QStringLiteral("Y"));
    QCOMPARE(
        compact(noteElement.lastChildElement()),
        QStringLiteral("<lyric number=\"3\"><syllabic>single</syllabic><text>Y</text></lyric>"));

    // An empty text leaves the lyric of that number in place.
    const QString before = compact(noteElement);
    score->writeLyricXml(&note, 1, QString());
    QCOMPARE(compact(noteElement), before);
}

void TestElementWriters::defaultLyricFont()
{
    auto score = newScore();
    // The size written is this style value, 14, not the 10 that the fixture holds.
    score->style->staffNoteFontSize = 14;
    const QDomElement root = setDocument(
        *score, "<score-partwise><defaults><lyric-font font-family=\"Arial\" font-size=\"10\" "
                "font-weight=\"bold\"/></defaults></score-partwise>");
    // Only two attributes change: font-family becomes the given name and font-size the style's
    // value, while font-weight="bold" is kept.
    QVERIFY(score->updateDefaultLyricFont(root, QStringLiteral("VelmoraStaff")));
    // The root's first child is <defaults>, and its first child is <lyric-font>.
    const QDomElement font = root.firstChildElement().firstChildElement();
    QCOMPARE(font.attribute("font-family"), QStringLiteral("VelmoraStaff"));
    QCOMPARE(font.attribute("font-size"), QStringLiteral("14"));
    QCOMPARE(font.attribute("font-weight"), QStringLiteral("bold"));
}

void TestElementWriters::defaultLyricFontMissing_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("lines");
    // Without <defaults> both messages are logged, so the lyric-font message also appears when its
    // parent is missing.
    QTest::newRow("no defaults") << "<score-partwise><part-list/></score-partwise>"
                                 << QStringList{"updateDefaultLyricFont defaults tag not found!",
                                                "updateDefaultLyricFont lyric-font tag not found!"};
    QTest::newRow("no lyric-font")
        << "<score-partwise><defaults><word-font/></defaults></score-partwise>"
        << QStringList{"updateDefaultLyricFont lyric-font tag not found!"};
}

void TestElementWriters::defaultLyricFontMissing()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, lines);
    auto score = newScore();
    const QDomElement root = setDocument(*score, xml);
    const QString before = compact(root);
    TestSupport::MessageCapture capture;
    // A missing tag is not a failure: the call still returns true, leaves the document byte for
    // byte as it was and only logs.
    QVERIFY(score->updateDefaultLyricFont(root, QStringLiteral("VelmoraStaff")));
    QCOMPARE(compact(root), before);
    for (const QString &line : lines)
        QVERIFY2(capture.contains(line), qPrintable(capture.lines().join(QLatin1Char('|'))));
}

void TestElementWriters::directionPairing()
{
    // words, then dynamics f and p (with an unknown mark between), a
    // wedge "continue" (no Direction) and an unknown item, from index 4.
    auto score = scoreWithDirections(8);
    // Direction i gets x offset i, so each tarn-offset's x attribute names the Direction that was
    // paired with its element.
    for (int i = 0; i < 8; ++i)
        directionAt(*score, i)->setOffset(i, 0.0);
    QDomElement direction =
        setDocument(*score, "<direction><direction-type><words>a</words></direction-type>"
                            "<sound/><direction-type><dynamics><f/><other-dynamics/><p/>"
                            "</dynamics></direction-type><direction-type><wedge type=\"continue\"/>"
                            "<image/><segno/></direction-type></direction>");
    // Starting at index 4, words takes direction 4, f takes 5, p takes 6 and segno takes 7; the
    // call returns 4, one for each of those elements, while <sound/>, <other-dynamics/>, the
    // continuing wedge and <image/> take none.
    QCOMPARE(score->writeDirectionXml(score.get(), direction, 0, 0, 0, 4), 4);
    const QDomNodeList offsets = direction.elementsByTagName(QStringLiteral("tarn-offset"));
    QStringList pairs;
    for (int i = 0; i < offsets.size(); ++i)
        pairs << offsets.at(i).parentNode().toElement().tagName() + QLatin1Char('=') +
                     offsets.at(i).toElement().attribute("x");
    QCOMPARE(pairs, (QStringList{"words=4", "f=5", "p=6", "segno=7"}));
}

void TestElementWriters::directionElementsInOrder()
{
    auto score = scoreWithDirections(1);
    Direction *d = directionAt(*score, 0);
    // An offset of (0, 0) still marks the direction as moved, so tarn-offset is written with
    // x="0".
    d->setOffset(0.0, 0.0);
    d->scale = 1.21;
    d->fontGiven = true;
    d->font = QFont(QStringLiteral("FreeSerif"), 15);
    // Rotation 3 and visibility 2 come out as the words vertical-writing and invisible, as the
    // checks below show.
    d->rotation = 3;
    d->visibility = 2;
    QDomElement direction =
        setDocument(*score, "<direction><direction-type><words>a</words></direction-type>"
                            "</direction>");
    QCOMPARE(score->writeDirectionXml(score.get(), direction, 0, 0, 0, 0), 1);
    const QDomElement words = direction.firstChildElement().firstChildElement();
    QStringList tags;
    for (QDomElement e = words.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    // The elements go into <words> in this fixed order, after its text.
    QCOMPARE(tags, (QStringList{"tarn-offset", "tarn-scale", "tarn-font", "tarn-rotation",
                                "tarn-visibility"}));
    QCOMPARE(words.firstChildElement("tarn-offset").attribute("x"), QStringLiteral("0"));
    QCOMPARE(words.firstChildElement("tarn-scale").attribute("scale"), QStringLiteral("1.21"));
    // The font attribute holds the QFont::toString() form of the direction's font.
    QCOMPARE(words.firstChildElement("tarn-font").attribute("font"), d->font.toString());
    QCOMPARE(words.firstChildElement("tarn-rotation").attribute("rotation"),
             QStringLiteral("vertical-writing"));
    QCOMPARE(words.firstChildElement("tarn-visibility").attribute("visibility"),
             QStringLiteral("invisible"));
    // The words text itself stays first.
    QCOMPARE(words.firstChild().toText().data(), QStringLiteral("a"));
}

void TestElementWriters::directionAtInitialValuesGetsNothing()
{
    auto score = scoreWithDirections(1);
    QDomElement direction = setDocument(
        *score, "<direction><direction-type><rehearsal>A</rehearsal></direction-type></direction>");
    const QString before = compact(direction);
    // A direction left at its initial values adds no element, yet its item is still counted in the
    // return value of 1.
    QCOMPARE(score->writeDirectionXml(score.get(), direction, 0, 0, 0, 0), 1);
    QCOMPARE(compact(direction), before);
}

void TestElementWriters::dynamicsKeepOnlyOffsetAndScale()
{
    auto score = scoreWithDirections(1);
    Direction *d = directionAt(*score, 0);
    d->setOffset(1.5, 2.5);
    d->scale = 0.8;
    d->fontGiven = true;
    d->rotation = 2;
    d->visibility = 1;
    QDomElement direction = setDocument(
        *score,
        "<direction><direction-type><dynamics><mf/></dynamics></direction-type></direction>");
    // For dynamics, font, rotation and visibility are dropped even when set; only offset and scale
    // are written, in that order.
    score->writeDirectionXml(score.get(), direction, 0, 0, 0, 0);
    QCOMPARE(
        compact(direction.firstChildElement().firstChildElement().firstChildElement()),
        QStringLiteral("<mf><tarn-offset x=\"1.5\" y=\"2.5\"/><tarn-scale scale=\"0.8\"/></mf>"));
}

void TestElementWriters::directionIndexOutsideTheList()
{
    // Items beyond the list, and lists outside the model, are counted and
    // left alone.
    auto score = scoreWithDirections(1);
    directionAt(*score, 0)->setOffset(1.0, 1.0);
    QDomElement direction = setDocument(
        *score, "<direction><direction-type><words>a</words><words>b</words></direction-type>"
                "</direction>");
    // Start 0: words a takes the only direction; words b would be index 1, past the list, so it is
    // counted (2) but left without an offset.
    QCOMPARE(score->writeDirectionXml(score.get(), direction, 0, 0, 0, 0), 2);
    QCOMPARE(direction.elementsByTagName("tarn-offset").size(), 1);
    // Start -1: words a falls at index -1 and is skipped, while words b takes direction 0 and
    // gains the second tarn-offset.
    QCOMPARE(score->writeDirectionXml(score.get(), direction, 0, 0, 0, -1), 2);
    QCOMPARE(direction.elementsByTagName("tarn-offset").size(), 2);
    for (const auto &[measure, part, voice] :
         {std::tuple{5, 0, 0}, std::tuple{0, 3, 0}, std::tuple{0, 0, 40}})
        QCOMPARE(score->writeDirectionXml(score.get(), direction, measure, part, voice, 0), 2);
    QCOMPARE(direction.elementsByTagName("tarn-offset").size(), 2);
}

void TestElementWriters::cleanNotations_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("start"); // tag of the node to clean
    QTest::addColumn<QString>("expected");
    // When cleaning starts at <technical>, the emptied <notations> stays; cleaning from <measure>
    // also removes an emptied <notations>, as the third row shows.
    QTest::newRow("technical of fingerings only")
        << "<note><notations><technical><fingering>1</fingering><fingering>2</fingering>"
           "</technical></notations></note>"
        << "technical"
        << "<note><notations/></note>";
    // A <technical> that still holds anything besides fingerings is kept, with only that
    // remainder.
    QTest::newRow("technical with an up-bow")
        << "<note><notations><technical><fingering>1</fingering><up-bow/></technical>"
           "</notations></note>"
        << "technical"
        << "<note><notations><technical><up-bow/></technical></notations></note>";
    // Both of the second note's technicals go, the empty one too, while <slur/> keeps its
    // <notations>; the bare <note/> and the <direction/> are untouched.
    QTest::newRow("measure")
        << "<measure><note><pitch/><notations><technical><fingering>1</fingering></technical>"
           "</notations></note><note><notations><slur/><technical><fingering>2</fingering>"
           "</technical><technical/></notations></note><note/><direction/></measure>"
        << "measure"
        << "<measure><note><pitch/></note><note><notations><slur/></notations></note><note/>"
           "<direction/></measure>";
    // A <fingering> directly under <notations>, outside any <technical>, is removed as well.
    QTest::newRow("nested fingering")
        << "<measure><note><notations><fingering>x</fingering><tied/></notations></note>"
           "</measure>"
        << "measure"
        << "<measure><note><notations><tied/></notations></note></measure>";
}

void TestElementWriters::cleanNotations()
{
    QFETCH(QString, xml);
    QFETCH(QString, start);
    QFETCH(QString, expected);
    auto score = newScore();
    const QDomElement root = setDocument(*score, xml);
    // The node to clean is the root when its tag matches, otherwise the first descendant with that
    // tag.
    const QDomElement node =
        root.tagName() == start ? root : root.elementsByTagName(start).at(0).toElement();
    // cleanNoteNotationsXml returns true in every row, whatever it removed.
    QVERIFY(score->cleanNoteNotationsXml(node));
    QCOMPARE(compact(root), expected);
}

void TestElementWriters::removeElementsByTag()
{
    auto score = newScore();
    const QDomElement root =
        setDocument(*score, "<measure><print new-system=\"yes\"/><note><print/><pitch/></note>"
                            "<direction><print><print/></print></direction><barline/></measure>");
    // Every <print> goes, at any depth, including one nested inside another; the <direction> that
    // held one is kept, now empty.
    QVERIFY(score->removeElementsByTag(root, QStringLiteral("print")));
    QCOMPARE(compact(root),
             QStringLiteral("<measure><note><pitch/></note><direction/><barline/></measure>"));
}

void TestElementWriters::notationUpdateWithoutTexts()
{
    auto score = newScore();
    const QDomElement root = setDocument(*score, "<note><pitch/></note>");
    Note note;
    note.element = root;
    note.noPrev = true;
    note.longRepeatCount = 3;
    note.directName = QStringLiteral("x");
    note.hajiki = true;
    // An empty list writes no <notations>, yet it still clears noPrev, hajiki, longRepeatCount and
    // directName on the note.
    score->updateNoteNotationXml(&note, QStringList());
    QCOMPARE(compact(root), QStringLiteral("<note><pitch/></note>"));
    QVERIFY(!note.noPrev && !note.hajiki);
    QCOMPARE(note.longRepeatCount, 0);
    QVERIFY(note.directName.isEmpty());

    // Each text becomes a <fingering>, in list order, inside one new <technical> under a new
    // <notations>; ".noPrev" is written this way too.
    score->updateNoteNotationXml(&note, {QStringLiteral(".noPrev"), QStringLiteral("2")});
    QCOMPARE(compact(root), QStringLiteral("<note><pitch/><notations><technical><fingering>.noPrev"
                                           "</fingering><fingering>2</fingering></technical>"
                                           "</notations></note>"));
    // Read again: the flag, the directive and the fingering.
    QVERIFY(note.noPrev);
    // ".noPrev" sets the flag and is read back as the one directive; only "2" becomes a Fingering.
    QCOMPARE(note.directives.size(), 1);
    QCOMPARE(note.fingerings.size(), 1);
    QCOMPARE(note.fingerings.at(0)->text, QStringLiteral("2"));

    // A second update reads every list afresh: nothing is doubled.
    score->updateNoteNotationXml(&note, {QStringLiteral("3")});
    QCOMPARE(note.directives.size(), 1);
    QCOMPARE(note.fingerings.size(), 2);
    // The first <technical> stays and a second one holds "3"; reading both back gives fingerings
    // "2" and "3" and still only one directive.
    QCOMPARE(root.elementsByTagName(QStringLiteral("technical")).size(), 2);
}

VELMORA_TEST_MAIN(TestElementWriters)

} // namespace tst_element_writers
#include "tst_element_writers.moc"
