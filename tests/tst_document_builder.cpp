// The whole-document builder: the layout of a built document, builds that
// repeat without change, the user's adjustments surviving a save and a
// reload, what each output mode writes, the mends for documents whose
// parts or marks outrun the model, and the round trip of the whole corpus.
#include "support/testenvironment.h"

#include "app/version.h"
#include "document/scorexmlmode.h"
#include "model/credit.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/part.h"
#include "model/score.h"
#include "model/stopped.h"
#include "model/style.h"
#include "model/upbow.h"
#include "model/voice.h"
#include "support/modelbuilder.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace tst_document_builder {

namespace {

// Every test here builds its score through this, with the program version as the score's version
// text.
std::unique_ptr<Score> newScore()
{
    return std::make_unique<Score>(QString::fromLatin1(Velmora::programVersion), 1, false);
}

// The whole file as UTF-8; a file that cannot be opened stops the run.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

// Writer fixtures live under tests/fixtures/writer in the source tree.
QString fixture(const QString &name)
{
    return readText(TestSupport::sourcePath(QStringLiteral("tests/fixtures/writer/") + name));
}

// The fixture most tests load; the comment in userEditsSurvive_data lists the marks and directions
// the targets rely on.
QString editableItems()
{
    return fixture(QStringLiteral("Writer-EditableItems.xml"));
}

// The score loaded from `text`, or null when the loader refused it.
std::unique_ptr<Score> loaded(const QString &text)
{
    // Loading goes through the same text the program keeps: documentText is set first, then
    // parsed.
    auto score = newScore();
    score->documentText = text;
    if (!score->parseScoreXml(false))
        return nullptr;
    return score;
}

// Saved in `mode`, then loaded again as a new score.
std::unique_ptr<Score> reloaded(Score &score, ScoreXmlMode mode = ScoreXmlMode::ScoreFile)
{
    // The round trip each save test uses: build in `mode`, then load the result into a fresh
    // score.
    return loaded(score.buildScoreXml(mode));
}

// Only the time of the build differs between two builds of one model.
QString withoutUpdateTime(QString text)
{
    // Compiled once; removes the whole element with its text, so two builds made at different
    // times compare equal.
    static const QRegularExpression time(
        QStringLiteral("<last-update-date-time>[^<]*</last-update-date-time>"));
    return text.replace(time, QString());
}

// Each `fingering` of the first note as its text and its attributes, sorted
// by name: "1 placement=below substitution=yes".
QStringList fingeringsWithAttributes(const QString &text)
{
    QDomDocument document;
    if (!document.setContent(text))
        qFatal("built text is not XML");
    QStringList result;
    // Only the first note element of the document is looked at; its fingering elements are found
    // at any depth below it.
    const QDomElement note = document.elementsByTagName("note").at(0).toElement();
    const QDomNodeList fingerings = note.elementsByTagName("fingering");
    for (int i = 0; i < fingerings.size(); ++i) {
        const QDomElement fingering = fingerings.at(i).toElement();
        QStringList attributes;
        const QDomNamedNodeMap map = fingering.attributes();
        // Attributes are sorted by their "name=value" text, because a named node map gives no
        // fixed order.
        for (int k = 0; k < map.count(); ++k)
            attributes << map.item(k).nodeName() + QLatin1Char('=') + map.item(k).nodeValue();
        attributes.sort();
        QString own;
        // Only text nodes directly under the fingering count, so a tarn- child element adds
        // nothing to the text.
        for (QDomNode n = fingering.firstChild(); !n.isNull(); n = n.nextSibling())
            own += n.isText() ? n.toText().data() : QString();
        result << (QStringList{own} + attributes).join(QLatin1Char(' '));
    }
    return result;
}

// Built text that does not parse stops the run.
QDomDocument parsed(const QString &text)
{
    QDomDocument document;
    if (!document.setContent(text))
        qFatal("built text is not XML");
    return document;
}

// Direct child elements only, in document order.
QStringList childTags(const QDomElement &element)
{
    QStringList tags;
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    return tags;
}

QList<QDomElement> elementsNamed(const QDomNode &root, const QString &tag)
{
    QList<QDomElement> result;
    // elementsByTagName exists on QDomDocument and QDomElement but not on QDomNode, so the node is
    // converted to whichever it is; the result holds descendants at any depth, in document order.
    const QDomNodeList list = root.toElement().isNull() ? root.toDocument().elementsByTagName(tag)
                                                        : root.toElement().elementsByTagName(tag);
    for (int i = 0; i < list.size(); ++i)
        result << list.at(i).toElement();
    return result;
}

// Measure `m` of part `p` of a built document.
QDomElement measureElement(const QDomDocument &document, int p, int m)
{
    // Indices are 0-based and count part elements only, since the part list uses score-part; the
    // part comes before the measure here, while noteOf takes the measure first.
    return elementsNamed(elementsNamed(document, QStringLiteral("part")).at(p),
                         QStringLiteral("measure"))
        .at(m);
}

// Note `n` (in document order) of measure `m` of part `p`.
QDomElement noteElement(const QDomDocument &document, int p, int m, int n)
{
    return elementsNamed(measureElement(document, p, m), QStringLiteral("note")).at(n);
}

// The extension elements that stand twice under one parent, as
// "parent/tag" texts.
QStringList repeatedExtensions(const QDomElement &element)
{
    // Walks the whole tree; under each parent, every tarn- tag met again after its first time is
    // listed, so two tarn-offset children of a slur give "slur/tarn-offset" once and a third gives
    // it twice.
    QStringList repeated;
    QStringList seen;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag.startsWith(QLatin1String("tarn-"))) {
            if (seen.contains(tag))
                repeated << element.tagName() + QLatin1Char('/') + tag;
            seen << tag;
        }
        repeated << repeatedExtensions(child);
    }
    return repeated;
}

// All indices are 0-based, in the order measure, part, voice, note.
Note *noteOf(Score &score, int m, int p, int v, int n)
{
    return score.measures.at(m)->parts.at(p)->voices.at(v)->notes.at(n);
}

// Positions as written (float, 8 significant digits); scales with 3.
QString pos(double value)
{
    // Rounded through float first: editX becomes "192.34599" and editY "-0.76948798", as
    // notationAdjustments expects.
    return QString::number(double(float(value)), 'g', 8);
}

QString offsetText(const UserOffset &offset)
{
    // An offset set to (0, 0) reads "(0, 0)", not "unmoved", which is what the AtOrigin edits rely
    // on.
    return offset.moved ? QStringLiteral("(%1, %2)").arg(pos(offset.x), pos(offset.y))
                        : QStringLiteral("unmoved");
}

// Awkward values, so that a writer with too few digits shows.
constexpr double editX = 192.345987654321;
constexpr double editY = -0.76948798123456;

// Each value names one user adjustment; applyEdit makes it and describeEdit reads back every field
// of its kind.
enum class Edit
{
    LyricOffset,
    LyricOffsetAtOrigin,
    CreditOffset,
    CreditRotation,
    CreditFont,
    OctaveInstOffset,
    NoteShift,
    TieReverse,
    MeasureUserScale,
    Break,
    EndingOffset,
    NotationOffset,
    NotationOffsetAtOrigin,
    NotationScale,
    NotationVisibility,
    SlurPlacement,
    SlurControl,
    FingeringOffset,
    DirectiveOffset,
    DirectiveScale,
    MarkOffset,
    DirectionOffset,
    DirectionScale,
    DirectionFont,
    DirectionRotation,
    DirectionVisibility,
};

// Target 0.. a mark of the first note; 100.. one of the first note of the
// second measure.
Notation *notationAt(Score &score, int target)
{
    // Target 101 reads notation 1 of the first note of measure index 1.
    return noteOf(score, target / 100, 0, 0, 0)->notations.at(target % 100);
}

// Target 0.. a direction of the first measure; 100.. of the second.
Direction *directionAt(Score &score, int target)
{
    // The same split as notationAt: 100 is direction 0 of the second measure; all are in part 0,
    // voice 0.
    return score.measures.at(target / 100)->parts.at(0)->voices.at(0)->directions.at(target % 100);
}

// `target` picks the item for the notation, direction and mark edits; `value` is the new
// visibility, placement, rotation or break type, and for SlurControl it chooses between one end
// and both.
void applyEdit(Score &score, Edit edit, int target, int value)
{
    Note *note = noteOf(score, 0, 0, 0, 0);
    switch (edit) {
    case Edit::NotationOffset:
        notationAt(score, target)->setOffset(editX, editY);
        break;
    case Edit::NotationOffsetAtOrigin:
        notationAt(score, target)->setOffset(0.0, 0.0);
        break;
    case Edit::NotationScale:
        notationAt(score, target)->scale = 1.2345;
        break;
    case Edit::NotationVisibility:
        notationAt(score, target)->visibility = value;
        break;
    case Edit::SlurPlacement:
        notationAt(score, target)->userPlacement = value;
        break;
    case Edit::SlurControl:
        // With value 0 only the first control point moves, and y2 is set back to 0.
        notationAt(score, target)->slurControlY1 = editX;
        notationAt(score, target)->slurControlY2 = value == 0 ? 0.0 : editY;
        break;
    case Edit::FingeringOffset:
        note->fingerings.at(0)->setOffset(editX, editY);
        break;
    case Edit::DirectiveOffset:
        note->directives.at(0)->setOffset(editX, editY);
        break;
    case Edit::DirectiveScale:
        note->directives.at(0)->scale = 0.6789;
        break;
    case Edit::MarkOffset:
        // Target 0 moves the up-bow; any other target moves the stopped mark, with x and y swapped
        // so the two marks hold different values.
        if (target == 0)
            note->upBow->setOffset(editX, editY);
        else
            note->stopped->setOffset(editY, editX);
        break;
    case Edit::DirectionOffset:
        directionAt(score, target)->setOffset(editX, editY);
        break;
    case Edit::DirectionScale:
        directionAt(score, target)->scale = 1.777;
        break;
    case Edit::DirectionFont:
        directionAt(score, target)->font = QFont(QStringLiteral("FreeSerif"), 17);
        // directionText shows the font only when fontGiven is set, so both change together.
        directionAt(score, target)->fontGiven = true;
        break;
    case Edit::DirectionRotation:
        directionAt(score, target)->rotation = value;
        break;
    case Edit::DirectionVisibility:
        directionAt(score, target)->visibility = value;
        break;
    case Edit::LyricOffset:
        note->lyrics.at(1)->setOffset(editX, editY);
        break;
    case Edit::LyricOffsetAtOrigin:
        // Moves lyric 0 to the origin: the moved flag changes while x and y stay 0.
        note->lyrics.at(0)->setOffset(0.0, 0.0);
        break;
    case Edit::CreditOffset:
        score.credits.at(1)->setOffset(editX, editY);
        break;
    case Edit::CreditRotation:
        score.credits.at(2)->rotation = value;
        break;
    case Edit::CreditFont:
        score.credits.at(0)->font = QFont(QStringLiteral("FreeSerif"), 21);
        score.credits.at(0)->fontGiven = true;
        break;
    case Edit::OctaveInstOffset:
        note->setOctaveInstOffset(editX, editY);
        break;
    case Edit::NoteShift:
        note->noteShiftMajor = editX;
        note->noteShiftSub = editY;
        break;
    case Edit::TieReverse:
        noteOf(score, 1, 0, 0, 0)->tieReverse = true;
        break;
    case Edit::MeasureUserScale:
        score.measures.at(1)->userScale = 1.2345;
        break;
    case Edit::Break:
        score.measures.at(1)->userBreakType = value;
        break;
    case Edit::EndingOffset:
        score.measures.at(0)->endingOffsetX = editX;
        score.measures.at(0)->endingOffsetY = editY;
        break;
    }
}

QString notationText(const Notation *n)
{
    return QStringLiteral("kind %1 %2 scale %3 vis %4 place %5 control %6/%7")
        .arg(n->kind)
        .arg(offsetText(*n), QString::number(n->scale, 'g', 3))
        .arg(n->visibility)
        .arg(n->userPlacement)
        .arg(pos(n->slurControlY1), pos(n->slurControlY2));
}

// The font enters only when fontGiven is set, so an unset font reads empty.
QString directionText(const Direction *d)
{
    return QStringLiteral("kind %1 %2 scale %3 font %4 rotation %5 vis %6")
        .arg(d->kind)
        .arg(offsetText(*d), QString::number(d->scale, 'g', 3),
             d->fontGiven ? d->font.toString() : QString())
        .arg(d->rotation)
        .arg(d->visibility);
}

// What the edit changed, as the model holds it.
QString describeEdit(Score &score, Edit edit)
{
    // Each case covers every item of the edit's kind rather than just the target, so an edit that
    // lands on the wrong item, or spreads to another, also changes the text.
    Note *note = noteOf(score, 0, 0, 0, 0);
    switch (edit) {
    case Edit::NotationOffset:
    case Edit::NotationOffsetAtOrigin:
    case Edit::NotationScale:
    case Edit::NotationVisibility:
    case Edit::SlurPlacement:
    case Edit::SlurControl: {
        QStringList texts;
        // Both first measures, so targets from 0 and from 100 are covered.
        for (int m = 0; m < 2; ++m) {
            for (const Notation *n : std::as_const(noteOf(score, m, 0, 0, 0)->notations))
                texts << notationText(n);
        }
        return texts.join(QStringLiteral("; "));
    }
    case Edit::FingeringOffset:
    case Edit::DirectiveOffset:
    case Edit::DirectiveScale: {
        QStringList texts;
        for (const Fingering *f : std::as_const(note->fingerings))
            texts << f->text + QLatin1Char(' ') + offsetText(*f);
        for (const Directive *d : std::as_const(note->directives))
            texts << QStringLiteral("%1 %2 scale %3")
                         .arg(d->text, offsetText(*d), QString::number(d->scale, 'g', 3));
        return texts.join(QStringLiteral("; "));
    }
    case Edit::MarkOffset:
        return offsetText(*note->upBow) + QLatin1Char(' ') + offsetText(*note->stopped);
    case Edit::DirectionOffset:
    case Edit::DirectionScale:
    case Edit::DirectionFont:
    case Edit::DirectionRotation:
    case Edit::DirectionVisibility: {
        QStringList texts;
        for (int m = 0; m < 2; ++m) {
            const Voice *voice = score.measures.at(m)->parts.at(0)->voices.at(0);
            for (const Direction *d : voice->directions)
                texts << directionText(d);
        }
        return texts.join(QStringLiteral("; "));
    }
    case Edit::LyricOffset:
    case Edit::LyricOffsetAtOrigin: {
        QStringList lyrics;
        for (const Lyrics *lyric : std::as_const(note->lyrics))
            lyrics << lyric->text + QLatin1Char(' ') + offsetText(*lyric);
        return lyrics.join(QStringLiteral("; "));
    }
    case Edit::CreditOffset:
    case Edit::CreditRotation:
    case Edit::CreditFont: {
        QStringList texts;
        for (const Credit *credit : std::as_const(score.credits))
            texts << QStringLiteral("%1 %2 r%3 %4")
                         .arg(credit->text, offsetText(*credit))
                         .arg(credit->rotation)
                         .arg(credit->fontGiven ? credit->font.toString() : QString());
        return texts.join(QStringLiteral("; "));
    }
    case Edit::OctaveInstOffset:
        return QStringLiteral("%1 %2 %3")
            .arg(note->octaveInstMoved)
            .arg(pos(note->octaveInstOffsetX), pos(note->octaveInstOffsetY));
    case Edit::NoteShift:
        return pos(note->noteShiftMajor) + QLatin1Char(' ') + pos(note->noteShiftSub);
    case Edit::TieReverse:
        return QString::number(noteOf(score, 1, 0, 0, 0)->tieReverse);
    case Edit::MeasureUserScale:
    case Edit::Break:
    case Edit::EndingOffset: {
        QStringList texts;
        // Every measure, so an adjustment written to the wrong measure shows too.
        for (const Measure *measure : std::as_const(score.measures))
            texts << QStringLiteral("scale %1 break %2 ending (%3, %4)")
                         .arg(QString::number(measure->userScale, 'g', 3))
                         .arg(measure->userBreakType)
                         .arg(pos(measure->endingOffsetX), pos(measure->endingOffsetY));
        return texts.join(QStringLiteral("; "));
    }
    }
    // Only reached for a value the switch does not list.
    return QString();
}

// What the model dump leaves out: per note its marks, texts and lyrics, per
// voice the adjustments of its directions.
QString marksDump(Score &score)
{
    // Appended to the model dump in the corpus round trip; each note and direction line starts
    // with part/voice, so an item that moves to another voice shows.
    QStringList lines;
    for (int m = 0; m < score.measures.size(); ++m) {
        const Measure *measure = score.measures.at(m);
        lines << QStringLiteral("measure %1 ending (%2, %3)")
                     .arg(m)
                     .arg(pos(measure->endingOffsetX), pos(measure->endingOffsetY));
        for (int p = 0; p < measure->parts.size(); ++p) {
            // Each of the MePart::voiceCount voices, not only those with notes.
            for (int v = 0; v < MePart::voiceCount; ++v) {
                const Voice *voice = measure->parts.at(p)->voices.at(v);
                for (const Direction *d : voice->directions)
                    lines << QStringLiteral(" %1/%2 direction ").arg(p).arg(v) + directionText(d);
                for (const Note *note : voice->notes) {
                    QStringList parts;
                    for (const Notation *n : note->notations)
                        parts << notationText(n);
                    for (const Fingering *f : note->fingerings)
                        parts << QStringLiteral("fingering ") + f->text;
                    for (const Directive *d : note->directives)
                        parts << QStringLiteral("directive ") + d->text;
                    for (const Lyrics *l : note->lyrics)
                        parts << QStringLiteral("lyric %1 %2 %3")
                                     .arg(l->number)
                                     .arg(l->text)
                                     .arg(l->syllabic);
                    // noPrev, hajiki and visible are joined with no separator, followed by whether
                    // the up-bow and stopped marks exist.
                    parts << QStringLiteral("flags %1%2%3 up %4 stopped %5")
                                 .arg(note->noPrev)
                                 .arg(note->hajiki)
                                 .arg(note->visible)
                                 .arg(note->upBow != nullptr)
                                 .arg(note->stopped != nullptr);
                    lines << QStringLiteral(" %1/%2 note ").arg(p).arg(v) +
                                 parts.join(QStringLiteral(", "));
                }
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace


class TestDocumentBuilder : public QObject
{
    Q_OBJECT

private slots:
    void documentLayout();
    void buildsRepeatWithoutChange();
    void encodingDeclarationIsUtf8();
    void documentWithoutScoreIsUnchanged();
    void userEditsSurvive_data();
    void userEditsSurvive();
    void pitchChangeReachesPitch();
    void deletedLyricAndDirectiveAreNotWritten();
    void measureLevelElementsOnlyInFirstPart();
    void notationAdjustments();
    void fingeringTextsByMode_data();
    void fingeringTextsByMode();
    void fingeringAttributesSurvive_data();
    void fingeringAttributesSurvive();
    void exportKeepsTheDeclaration();
    void newDirectiveMakesNotationsBeforeLyrics();
    void directionsPairPerVoice();
    void staffLyricFontInMode4();
    void plainExportHasNoExtensionElements();
    void partsBeyondTheModelAreSkipped();
    void namedVoicesKeepTheirNotes();
    void marksBeyondTheNotationsAreSkipped();
    void pairingFollowsTheReader();
    void corpusRoundTrip();
};

// Checks the shape of a score-file build: the exact prologue, one space of indentation per level,
// the order of the root's children, and where the extension elements go.
void TestDocumentBuilder::documentLayout()
{
    auto score = loaded(editableItems());
    QVERIFY(score);
    const QString text = score->buildScoreXml(ScoreXmlMode::ScoreFile);

    // The declaration and DOCTYPE are written with single quotes and the MusicXML 3.1 partwise
    // identifiers.
    QVERIFY2(text.startsWith(QStringLiteral(
                 "<?xml version='1.0' encoding='UTF-8'?>\n"
                 "<!DOCTYPE score-partwise PUBLIC '-//Recordare//DTD MusicXML 3.1 Partwise//EN' "
                 "'http://www.musicxml.org/dtds/partwise.dtd'>\n")),
             qPrintable(text.left(300)));
    // One space per level.
    QVERIFY(text.contains(QStringLiteral("\n <tarn-property>\n  <creation-program ")));
    QVERIFY(text.contains(QStringLiteral("\n  <score-part id=\"P1\">\n   <part-name>")));

    const QDomDocument document = parsed(text);
    const QDomElement root = document.documentElement();
    const QStringList tags = childTags(root);
    // The tarn-property element comes first under the root, ahead of identification.
    QCOMPARE(tags.first(), QStringLiteral("tarn-property"));
    QCOMPARE(tags.mid(1, 5),
             (QStringList{"identification", "defaults", "credit", "credit", "part-list"}));
    // The page and style extensions come last, after the two parts.
    QCOMPARE(tags.mid(tags.size() - 4), (QStringList{"part", "part", "tarn-page", "tarn-style"}));
    for (const QDomElement &scorePart : elementsNamed(root, QStringLiteral("score-part")))
        QCOMPARE(childTags(scorePart).last(), QStringLiteral("tarn-part"));
    const QDomElement lyricFont =
        root.firstChildElement("defaults").firstChildElement("lyric-font");
    // The score file keeps the document's own lyric font.
    QCOMPARE(lyricFont.attribute("font-family"), QStringLiteral("Arial"));
    QCOMPARE(lyricFont.attribute("font-size"), QStringLiteral("10"));
    // The document's own comment stays where it was.
    const qsizetype comment = text.indexOf(QStringLiteral("<!--\n  Writer-EditableItems"));
    // The comment must lie before the root element, though not at the very start.
    QVERIFY(comment > 0 && comment < text.indexOf(QStringLiteral("<score-partwise")));
}

// Two builds of the same edited model, then a build from the reloaded result, must give the same
// text apart from the update time.
void TestDocumentBuilder::buildsRepeatWithoutChange()
{
    auto score = loaded(editableItems());
    QVERIFY(score);
    noteOf(*score, 0, 0, 0, 0)->setOctaveInstOffset(1.5, 2.5);
    score->measures.at(1)->userBreakType = 2;
    score->credits.at(0)->setOffset(3.0, 4.0);
    const QString first = score->buildScoreXml(ScoreXmlMode::ScoreFile);
    const QString second = score->buildScoreXml(ScoreXmlMode::ScoreFile);
    QCOMPARE(withoutUpdateTime(second), withoutUpdateTime(first));
    // A second build replaces the extension elements of the first rather than adding more beside
    // them.
    QVERIFY(repeatedExtensions(parsed(second).documentElement()).isEmpty());

    // A reloaded score file builds to the same text, so nothing accumulates
    // over saves.
    auto again = loaded(second);
    QVERIFY(again);
    const QString third = again->buildScoreXml(ScoreXmlMode::ScoreFile);
    QCOMPARE(withoutUpdateTime(third), withoutUpdateTime(first));
    // The one break set on measure 2 is written once, not once per build.
    QCOMPARE(third.count(QStringLiteral("<tarn-pagebreak/>")), 1);
}

void TestDocumentBuilder::encodingDeclarationIsUtf8()
{
    // A UTF-16 file has been decoded through its byte-order mark; the
    // declaration still names UTF-16, but the text is saved as UTF-8.
    QString text = editableItems();
    // Only the declaration changes; the text itself is already decoded.
    text.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\""));
    auto score = loaded(text);
    QVERIFY(score);
    const QString built = score->buildScoreXml(ScoreXmlMode::ScoreFile);
    QVERIFY2(built.startsWith(QStringLiteral("<?xml version='1.0' encoding='UTF-8'")),
             qPrintable(built.left(80)));
    // The built text, passed through UTF-8 bytes and back, still loads.
    QVERIFY(loaded(QString::fromUtf8(built.toUtf8())));
}

// The builder leaves a timewise document as it is, so the build returns the document's text with
// one space of indent.
void TestDocumentBuilder::documentWithoutScoreIsUnchanged()
{
    auto score = newScore();
    QVERIFY(score->setXmlContent(QStringLiteral("<score-timewise><part/></score-timewise>")));
    const QString before = score->document.toString(1);
    QCOMPARE(score->buildScoreXml(ScoreXmlMode::ScoreFile), before);
}

// Each row: an Edit, the target it picks and the value it sets; the rows for the six break types
// and three rotations come from loops.
void TestDocumentBuilder::userEditsSurvive_data()
{
    // Marks of the first note: 0 slur, 1 fermata, 2 staccato, 3 trill,
    // 4 wavy line; of the second measure's first note: 100 slur stop, 101
    // wavy-line stop. Directions of the first measure: 0 words, 1 f, 2 p;
    // of the second: 100 octave shift, 101 wedge.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("value");
    QTest::newRow("lyric offset") << Edit::LyricOffset << 0 << 0;
    QTest::newRow("lyric moved to the origin") << Edit::LyricOffsetAtOrigin << 0 << 0;
    QTest::newRow("credit offset") << Edit::CreditOffset << 0 << 0;
    QTest::newRow("credit rotation horizontal") << Edit::CreditRotation << 0 << 1;
    QTest::newRow("credit rotation vertical") << Edit::CreditRotation << 0 << 2;
    QTest::newRow("credit rotation vertical writing") << Edit::CreditRotation << 0 << 3;
    QTest::newRow("credit font") << Edit::CreditFont << 0 << 0;
    QTest::newRow("octave-instruction offset") << Edit::OctaveInstOffset << 0 << 0;
    QTest::newRow("note shift") << Edit::NoteShift << 0 << 0;
    QTest::newRow("tie reversal") << Edit::TieReverse << 0 << 0;
    QTest::newRow("measure user scale") << Edit::MeasureUserScale << 0 << 0;
    // addRow formats the row name, one row per break type 1 to 6.
    for (int type = 1; type <= 6; ++type)
        QTest::addRow("break type %d", type) << Edit::Break << 0 << type;
    QTest::newRow("ending offset") << Edit::EndingOffset << 0 << 0;
    QTest::newRow("fermata offset") << Edit::NotationOffset << 1 << 0;
    QTest::newRow("staccato moved to the origin") << Edit::NotationOffsetAtOrigin << 2 << 0;
    QTest::newRow("trill offset") << Edit::NotationOffset << 3 << 0;
    QTest::newRow("staccato scale") << Edit::NotationScale << 2 << 0;
    QTest::newRow("fermata scale") << Edit::NotationScale << 1 << 0;
    QTest::newRow("trill invisible") << Edit::NotationVisibility << 3 << 2;
    QTest::newRow("fermata visible") << Edit::NotationVisibility << 1 << 1;
    QTest::newRow("wavy line invisible") << Edit::NotationVisibility << 4 << 2;
    QTest::newRow("wavy line stop visible") << Edit::NotationVisibility << 101 << 1;
    QTest::newRow("wavy line offset") << Edit::NotationOffset << 4 << 0;
    QTest::newRow("slur offset") << Edit::NotationOffset << 0 << 0;
    QTest::newRow("slur stop offset") << Edit::NotationOffset << 100 << 0;
    QTest::newRow("slur above") << Edit::SlurPlacement << 0 << 1;
    QTest::newRow("slur below") << Edit::SlurPlacement << 0 << 2;
    QTest::newRow("slur control, one end") << Edit::SlurControl << 0 << 0;
    QTest::newRow("slur control, both ends") << Edit::SlurControl << 0 << 1;
    QTest::newRow("slur invisible") << Edit::NotationVisibility << 0 << 2;
    QTest::newRow("fingering offset") << Edit::FingeringOffset << 0 << 0;
    QTest::newRow("directive offset") << Edit::DirectiveOffset << 0 << 0;
    QTest::newRow("directive scale") << Edit::DirectiveScale << 0 << 0;
    QTest::newRow("up-bow offset") << Edit::MarkOffset << 0 << 0;
    QTest::newRow("stopped offset") << Edit::MarkOffset << 1 << 0;
    QTest::newRow("words offset") << Edit::DirectionOffset << 0 << 0;
    QTest::newRow("dynamics offset") << Edit::DirectionOffset << 2 << 0;
    QTest::newRow("octave shift offset") << Edit::DirectionOffset << 100 << 0;
    QTest::newRow("wedge offset") << Edit::DirectionOffset << 101 << 0;
    QTest::newRow("words scale") << Edit::DirectionScale << 0 << 0;
    QTest::newRow("dynamics scale") << Edit::DirectionScale << 1 << 0;
    QTest::newRow("words font") << Edit::DirectionFont << 0 << 0;
    for (int rotation = 1; rotation <= 3; ++rotation)
        QTest::addRow("words rotation %d", rotation) << Edit::DirectionRotation << 0 << rotation;
    QTest::newRow("words invisible") << Edit::DirectionVisibility << 0 << 2;
    QTest::newRow("octave shift visible") << Edit::DirectionVisibility << 100 << 1;
}

// Each edit must change what describeEdit reports, then survive one save and reload and a second
// save that starts from the score file.
void TestDocumentBuilder::userEditsSurvive()
{
    QFETCH(Edit, edit);
    QFETCH(int, target);
    QFETCH(int, value);
    auto score = loaded(editableItems());
    QVERIFY(score);
    const QString before = describeEdit(*score, edit);
    applyEdit(*score, edit, target, value);
    const QString edited = describeEdit(*score, edit);
    // Rejects an edit that matches what the fixture already holds, which would let the test pass
    // without anything being written.
    QVERIFY2(edited != before, qPrintable(edited));

    auto saved = reloaded(*score);
    QVERIFY(saved);
    QCOMPARE(describeEdit(*saved, edit), edited);
    // And through a second save, which starts from the score file.
    auto savedAgain = reloaded(*saved);
    QVERIFY(savedAgain);
    QCOMPARE(describeEdit(*savedAgain, edit), edited);
}

void TestDocumentBuilder::pitchChangeReachesPitch()
{
    auto score = loaded(editableItems());
    QVERIFY(score);
    // The first note becomes G with alter 1 in octave 5.
    Note *note = noteOf(*score, 0, 0, 0, 0);
    note->step = QStringLiteral("G");
    note->alter = 1;
    note->octave = 5;
    Note *flat = noteOf(*score, 1, 0, 0, 0);
    // The second measure's first note drops its alter, so its pitch loses the alter element.
    flat->alter = 0;
    const QDomDocument document = parsed(score->buildScoreXml(ScoreXmlMode::ScoreFile));

    const QDomElement pitch = noteElement(document, 0, 0, 0).firstChildElement("pitch");
    // The new alter element goes between step and octave.
    QCOMPARE(childTags(pitch), (QStringList{"step", "alter", "octave"}));
    QCOMPARE(pitch.firstChildElement("step").text(), QStringLiteral("G"));
    QCOMPARE(pitch.firstChildElement("alter").text(), QStringLiteral("1"));
    QCOMPARE(pitch.firstChildElement("octave").text(), QStringLiteral("5"));
    // The pitch keeps its place among the note's children.
    QCOMPARE(childTags(noteElement(document, 0, 0, 0)).first(), QStringLiteral("pitch"));
    QCOMPARE(childTags(noteElement(document, 0, 1, 0).firstChildElement("pitch")),
             (QStringList{"step", "octave"}));
    // A rest gets none.
    QVERIFY(noteElement(document, 0, 0, 1).firstChildElement("pitch").isNull());
    QVERIFY(!noteElement(document, 0, 0, 1).firstChildElement("rest").isNull());
}

void TestDocumentBuilder::deletedLyricAndDirectiveAreNotWritten()
{
    auto score = loaded(editableItems());
    QVERIFY(score);
    Note *note = noteOf(*score, 0, 0, 0, 0);
    // Lyric 0 is marked deleted but stays in the list; lyric 1 is moved so that it gets an offset
    // element.
    note->lyrics.at(0)->deleted = true;
    note->lyrics.at(1)->setOffset(1.0, 2.0);
    auto *kept = new Directive;
    kept->text = QStringLiteral(".pizz");
    auto *deleted = new Directive;
    deleted->text = QStringLiteral(".longRepeat{2}");
    deleted->deleted = true;
    // The old directives are freed before the list is replaced.
    qDeleteAll(note->directives);
    note->directives = {kept, deleted};

    // Built twice, because the second build starts from the document the first one wrote; the
    // deleted items must stay out both times.
    for (int build = 0; build < 2; ++build) {
        const QDomDocument document = parsed(score->buildScoreXml(ScoreXmlMode::ScoreFile));
        const QDomElement element = noteElement(document, 0, 0, 0);
        const QList<QDomElement> lyrics = elementsNamed(element, QStringLiteral("lyric"));
        QCOMPARE(lyrics.size(), 1);
        // The written lyric is the one numbered 2, and its offset is its last child.
        QCOMPARE(lyrics.at(0).attribute("number"), QStringLiteral("2"));
        QCOMPARE(childTags(lyrics.at(0)).last(), QStringLiteral("tarn-offset"));
        QStringList fingerings;
        for (const QDomElement &f : elementsNamed(element, QStringLiteral("fingering")))
            fingerings << f.text();
        QVERIFY2(fingerings.contains(".pizz") && !fingerings.contains(".longRepeat{2}"),
                 qPrintable(fingerings.join(',')));
    }
    // The model keeps the deleted lyric, so an undo can bring it back.
    QCOMPARE(note->lyrics.size(), 2);
}

// Measure adjustments go into the first part's measure only; the ending offset goes into every
// part.
void TestDocumentBuilder::measureLevelElementsOnlyInFirstPart()
{
    auto score = loaded(editableItems());
    QVERIFY(score);
    const QDomDocument plain = parsed(score->buildScoreXml(ScoreXmlMode::ScoreFile));
    // Scale 1.0 and no break: nothing at measure level.
    QCOMPARE(childTags(measureElement(plain, 0, 1)).filter("tarn-").size(), 0);

    score->measures.at(1)->userScale = 0.85;
    // Scale 0.85 and break type 4.
    score->measures.at(1)->userBreakType = 4;
    const QDomDocument document = parsed(score->buildScoreXml(ScoreXmlMode::ScoreFile));
    // After the measure's first four children come the scale and the break element for type 4.
    QCOMPARE(childTags(measureElement(document, 0, 1)).mid(4),
             (QStringList{"tarn-userscale", "tarn-linebreak-nonfit"}));
    QCOMPARE(measureElement(document, 0, 1).firstChildElement("tarn-userscale").text(),
             QStringLiteral("0.85"));
    // The same measure of the second part keeps only its note.
    QCOMPARE(childTags(measureElement(document, 1, 1)), QStringList{"note"});
    // The ending offset is written for every part, moved or not.
    for (int p = 0; p < 2; ++p) {
        const QDomElement ending =
            measureElement(document, p, 0).firstChildElement("barline").firstChildElement("ending");
        QCOMPARE(childTags(ending), QStringList{"tarn-offset"});
    }
}

// Checks how each notation's adjustments are written and which one a slur ignores.
void TestDocumentBuilder::notationAdjustments()
{
    auto score = loaded(editableItems());
    QVERIFY(score);
    Note *note = noteOf(*score, 0, 0, 0, 0);
    // The fixture's note has, in order: slur, fermata, staccato, trill.
    qDeleteAll(note->notations);
    note->notations.clear();
    // Fresh Notation objects pair by position with the marks already in the document.
    for (int i = 0; i < 4; ++i)
        note->notations << new Notation;
    Notation *slur = note->notations.at(0);
    slur->setOffset(editX, editY);
    slur->userPlacement = 2;
    slur->slurControlY1 = 1.25;
    slur->visibility = 2;
    // Nothing is written for it: the slur's children hold no tarn-scale.
    slur->scale = 2.0; // a slur has no scale of its own
    note->notations.at(1)->setOffset(0.0, 0.0);
    note->notations.at(2)->scale = 1.331;
    note->notations.at(3)->visibility = 1;

    const QDomElement element =
        noteElement(parsed(score->buildScoreXml(ScoreXmlMode::ScoreFile)), 0, 0, 0);
    const QDomElement notations = element.firstChildElement("notations");
    const QDomElement slurElement = notations.firstChildElement("slur");
    // Offset, placement, control and visibility, in that order.
    QCOMPARE(childTags(slurElement), (QStringList{"tarn-offset", "tarn-slur-placement",
                                                  "tarn-slur-control", "tarn-visibility"}));
    const QDomElement offset = slurElement.firstChildElement("tarn-offset");
    // Offsets are written at float precision with 8 significant digits.
    QCOMPARE(offset.attribute("x"), QStringLiteral("192.34599"));
    QCOMPARE(offset.attribute("y"), QStringLiteral("-0.76948798"));
    QCOMPARE(slurElement.firstChildElement("tarn-slur-placement").attribute("placement"),
             QStringLiteral("below"));
    const QDomElement control = slurElement.firstChildElement("tarn-slur-control");
    QCOMPARE(control.attribute("y1"), QStringLiteral("1.25"));
    // The unset second control point is still written, as 0.
    QCOMPARE(control.attribute("y2"), QStringLiteral("0"));
    QCOMPARE(slurElement.firstChildElement("tarn-visibility").attribute("visibility"),
             QStringLiteral("invisible"));

    const QDomElement fermataOffset =
        notations.firstChildElement("fermata").firstChildElement("tarn-offset");
    // Moved to the origin, so the offset is written, as zeros.
    QCOMPARE(fermataOffset.attribute("x"), QStringLiteral("0"));
    QCOMPARE(fermataOffset.attribute("y"), QStringLiteral("0"));
    const QDomElement staccato =
        notations.firstChildElement("articulations").firstChildElement("staccato");
    QCOMPARE(childTags(staccato), QStringList{"tarn-scale"});
    // The scale is written with 3 significant digits: 1.331 becomes "1.33".
    QCOMPARE(staccato.firstChildElement("tarn-scale").attribute("scale"), QStringLiteral("1.33"));
    const QDomElement trill = notations.firstChildElement("ornaments").firstChildElement();
    QCOMPARE(trill.firstChildElement("tarn-visibility").attribute("visibility"),
             QStringLiteral("visible"));
    // The slur stop of the next measure pairs with that note's own list,
    // which holds nothing here.
    QVERIFY(noteElement(parsed(score->buildScoreXml(ScoreXmlMode::ScoreFile)), 0, 1, 0)
                .firstChildElement("notations")
                .firstChildElement("slur")
                .firstChildElement()
                .isNull());
}

// Plain MusicXML joins the fingerings into one "1/2" and leaves the directive out; the other two
// modes write each fingering and the directive as separate fingering elements.
void TestDocumentBuilder::fingeringTextsByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("plain MusicXML") << int(ScoreXmlMode::PlainMusicXml) << QStringList{"1/2"};
    QTest::newRow("score file") << int(ScoreXmlMode::ScoreFile) << QStringList{"1", "2", ".noPrev"};
    QTest::newRow("note-name rewrite")
        << int(ScoreXmlMode::NoteNameRewrite) << QStringList{"1", "2", ".noPrev"};
}

void TestDocumentBuilder::fingeringTextsByMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, texts);
    auto score = loaded(editableItems());
    QVERIFY(score);
    Note *note = noteOf(*score, 0, 0, 0, 0);
    qDeleteAll(note->fingerings);
    note->fingerings.clear();
    // Two fingerings with texts "1" and "2" replace the fixture's.
    for (const char *text : {"1", "2"}) {
        auto *finger = new Fingering;
        finger->text = QLatin1String(text);
        note->fingerings << finger;
    }
    // Only the second fingering is moved, so only it gets an offset.
    note->fingerings.at(1)->setOffset(0.5, 0.25);
    qDeleteAll(note->directives);
    auto *directive = new Directive;
    directive->text = QStringLiteral(".noPrev");
    directive->scale = 1.5;
    // The old directives were freed just above; the list now holds only ".noPrev".
    note->directives = {directive};

    const QDomElement element =
        noteElement(parsed(score->buildScoreXml(ScoreXmlMode(mode))), 0, 0, 0);
    const QDomElement technical =
        element.firstChildElement("notations").firstChildElement("technical");
    QStringList written;
    for (const QDomElement &f : elementsNamed(technical, QStringLiteral("fingering"))) {
        QString own;
        for (QDomNode n = f.firstChild(); !n.isNull(); n = n.nextSibling())
            own += n.isText() ? n.toText().data() : QString();
        written << own;
    }
    QCOMPARE(written, texts);
    // The other technical marks stay, before the texts; `technical` is the
    // last child of `notations`.
    QCOMPARE(childTags(technical).mid(0, 2), (QStringList{"up-bow", "stopped"}));
    QCOMPARE(childTags(element.firstChildElement("notations")).last(), QStringLiteral("technical"));
    // Outside plain export, the first fingering has no extension child, the moved one has an
    // offset, and the directive has its scale.
    if (mode != int(ScoreXmlMode::PlainMusicXml)) {
        const QList<QDomElement> f = elementsNamed(technical, QStringLiteral("fingering"));
        QCOMPARE(childTags(f.at(0)), QStringList());
        QCOMPARE(childTags(f.at(1)), QStringList{"tarn-offset"});
        QCOMPARE(childTags(f.at(2)), QStringList{"tarn-scale"});
    }
}

// Each row: the mode, and each fingering written as its text followed by its sorted attributes;
// the plain row joins the texts and keeps the first fingering's attributes.
void TestDocumentBuilder::fingeringAttributesSurvive_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("score file") << int(ScoreXmlMode::ScoreFile)
                                << QStringList{"1 placement=below substitution=yes",
                                               "2 alternate=yes font-size=8",
                                               ".noPrev placement=above"};
    QTest::newRow("plain MusicXML")
        << int(ScoreXmlMode::PlainMusicXml) << QStringList{"1/2 placement=below substitution=yes"};
}

void TestDocumentBuilder::fingeringAttributesSurvive()
{
    QFETCH(int, mode);
    QFETCH(QStringList, written);
    auto score = loaded(fixture(QStringLiteral("Writer-FingeringAttributes.xml")));
    QVERIFY(score);
    // Moving the second fingering makes the build rewrite it, and its attributes must still come
    // through.
    noteOf(*score, 0, 0, 0, 0)->fingerings.at(1)->setOffset(0.5, 0.5);
    QCOMPARE(fingeringsWithAttributes(score->buildScoreXml(ScoreXmlMode(mode))), written);

    // A saved score file keeps them for the next build: the attributes
    // travel with the texts, not with the source file.
    auto source = loaded(fixture(QStringLiteral("Writer-FingeringAttributes.xml")));
    // Loaded fresh, then saved and loaded twice, so the last build starts from a score file rather
    // than from the fixture.
    auto saved = reloaded(*source);
    QVERIFY(saved);
    saved = reloaded(*saved);
    QVERIFY(saved);
    QCOMPARE(fingeringsWithAttributes(saved->buildScoreXml(ScoreXmlMode(mode))), written);
}

// Exported through a file: the file starts with the same prologue as a build, holds the plain
// fingering, and the score's document still has its DOCTYPE.
void TestDocumentBuilder::exportKeepsTheDeclaration()
{
    auto score = loaded(fixture(QStringLiteral("Writer-FingeringAttributes.xml")));
    QVERIFY(score);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // QTemporaryDir removes the folder and the file when it goes out of scope.
    const QString path = folder.filePath(QStringLiteral("plain.musicxml"));
    QVERIFY(score->exportMusicXMLFile(path, ScoreXmlMode::PlainMusicXml));
    const QString exported = readText(path);
    QVERIFY2(exported.startsWith(QStringLiteral(
                 "<?xml version='1.0' encoding='UTF-8'?>\n"
                 "<!DOCTYPE score-partwise PUBLIC '-//Recordare//DTD MusicXML 3.1 Partwise//EN' "
                 "'http://www.musicxml.org/dtds/partwise.dtd'>\n")),
             qPrintable(exported.left(300)));
    QCOMPARE(fingeringsWithAttributes(exported),
             QStringList{"1/2 placement=below substitution=yes"});
    // The score's own document keeps its declaration too.
    QCOMPARE(score->document.doctype().publicId(),
             QStringLiteral("-//Recordare//DTD MusicXML 3.1 Partwise//EN"));
}

// A directive added to a note that has no notations gets a new notations element, placed before
// the lyric.
void TestDocumentBuilder::newDirectiveMakesNotationsBeforeLyrics()
{
    auto score = loaded(editableItems());
    QVERIFY(score);
    // Part 2's first note has a lyric and no notations.
    Note *note = noteOf(*score, 0, 1, 0, 0);
    auto *directive = new Directive;
    // Text in quote marks; after reloading, directName holds the text between them.
    directive->text = QStringLiteral("'Ro'");
    directive->setOffset(0.5, 0.5);
    note->directives << directive;
    const QString built = score->buildScoreXml(ScoreXmlMode::ScoreFile);
    // The new notations element comes after type and before lyric.
    QCOMPARE(childTags(noteElement(parsed(built), 1, 0, 0)),
             (QStringList{"pitch", "duration", "voice", "type", "notations", "lyric"}));
    auto saved = loaded(built);
    QVERIFY(saved);
    const Note *again = noteOf(*saved, 0, 1, 0, 0);
    QCOMPARE(again->directives.size(), 1);
    QCOMPARE(again->directives.at(0)->text, QStringLiteral("'Ro'"));
    QCOMPARE(offsetText(*again->directives.at(0)), QStringLiteral("(0.5, 0.5)"));
    QCOMPARE(again->directName, QStringLiteral("Ro"));
    QCOMPARE(again->lyrics.size(), 1);
}

// A direction is paired with the voice it belongs to, not only with its place in the measure.
void TestDocumentBuilder::directionsPairPerVoice()
{
    auto score = loaded(editableItems());
    QVERIFY(score);
    // Part 2: the "pizz." words follow a backup and stand before the voice 2
    // note, so they belong to voice 2.
    Voice *voice2 = score->measures.at(0)->parts.at(1)->voices.use(1);
    QCOMPARE(voice2->directions.size(), 1);
    voice2->directions.at(0)->setOffset(1.0, -1.0);
    const QDomDocument document = parsed(score->buildScoreXml(ScoreXmlMode::ScoreFile));
    const QDomElement words = measureElement(document, 1, 0)
                                  .firstChildElement("direction")
                                  .firstChildElement("direction-type")
                                  .firstChildElement("words");
    QCOMPARE(childTags(words), QStringList{"tarn-offset"});
    // The offset is written on that words element in the second part.
    QCOMPARE(words.firstChildElement("tarn-offset").attribute("y"), QStringLiteral("-1"));
}

// A note-name rewrite build changes the lyric font of the parts whose lyrics are written, in the
// model too, and writes it into tarn-part; a score-file build leaves it alone.
void TestDocumentBuilder::staffLyricFontInMode4()
{
    auto score = loaded(editableItems());
    QVERIFY(score);
    // Part 0's lyrics are turned off, so its font must stay as it is.
    score->parts.at(0)->lyricsOutput = false;
    const QFont first = score->parts.at(0)->lyricsFont;
    const QFont second = score->parts.at(1)->lyricsFont;
    score->buildScoreXml(ScoreXmlMode::ScoreFile);
    // A score-file build does not change part 1's font.
    QCOMPARE(score->parts.at(1)->lyricsFont, second);

    const QDomDocument document = parsed(score->buildScoreXml(ScoreXmlMode::NoteNameRewrite));
    QCOMPARE(score->parts.at(0)->lyricsFont, first);
    // The rewrite sets part 1's lyric font to VelmoraStaff, not italic.
    QCOMPARE(score->parts.at(1)->lyricsFont.family(), QStringLiteral("VelmoraStaff"));
    QVERIFY(!score->parts.at(1)->lyricsFont.italic());
    const QDomElement tarnPart = elementsNamed(document, QStringLiteral("tarn-part")).at(1);
    QVERIFY2(tarnPart.text().contains(QStringLiteral("VelmoraStaff")), qPrintable(tarnPart.text()));
}

// The build writes extension elements in every mode; removeExtensionElements is the step that
// takes them out for export.
void TestDocumentBuilder::plainExportHasNoExtensionElements()
{
    auto score = loaded(editableItems());
    QVERIFY(score);
    noteOf(*score, 0, 0, 0, 0)->setOctaveInstOffset(1.0, 1.0);
    noteOf(*score, 0, 0, 0, 0)->lyrics.at(0)->setOffset(1.0, 1.0);
    score->measures.at(0)->userBreakType = 1;
    score->credits.at(0)->setOffset(1.0, 1.0);
    const QString built = score->buildScoreXml(ScoreXmlMode::PlainMusicXml);
    // The build itself writes the mode-independent elements ...
    QVERIFY(built.contains(QStringLiteral("<tarn-linebreak/>")));
    // ... which the export strips, everywhere.
    score->removeExtensionElements(score->document.documentElement());
    const QString exported = score->document.toString(1);
    QVERIFY2(!exported.contains(QStringLiteral("<tarn-")), qPrintable(exported));
    // Ordinary lyrics of the re-imported file keep their font.
    QVERIFY(
        exported.contains(QStringLiteral("<lyric-font font-family=\"Arial\" font-size=\"10\"/>")));
    auto again = loaded(exported);
    QVERIFY(again);
    // The re-imported parts take their lyric font from the lyric-font in defaults.
    for (const Part *part : std::as_const(again->parts))
        QCOMPARE(part->lyricsFont.family(), QStringLiteral("Arial"));
}

// A document with more part elements than the model has parts: the build writes into the first and
// leaves every other part exactly as it was.
void TestDocumentBuilder::partsBeyondTheModelAreSkipped()
{
    const QString path =
        TestSupport::fixturePath("corpus/lilypond-musicxml-testsuite/41h-TooManyParts.xml");
    auto score = loaded(readText(path));
    QVERIFY(score);
    QCOMPARE(score->parts.size(), 1);
    // Each part element saved with no added white space, in document order.
    const auto partTexts = [&score] {
        QStringList texts;
        for (const QDomElement &part : elementsNamed(score->document, QStringLiteral("part"))) {
            QString text;
            QTextStream stream(&text);
            part.save(stream, -1);
            texts << text;
        }
        return texts;
    };
    const QStringList before = partTexts();
    // The fixture must hold more than one part element for the comparison below to mean anything.
    QVERIFY(before.size() > 1);
    score->measures.at(0)->userBreakType = 1;
    score->buildScoreXml(ScoreXmlMode::ScoreFile);
    const QStringList after = partTexts();
    QVERIFY(after.at(0).contains(QStringLiteral("<tarn-linebreak/>")));
    // All parts after the first compare equal as text.
    QCOMPARE(after.mid(1), before.mid(1));
}

// When the model has fewer notations than the note has marks, the build pairs them in order and
// leaves the extra marks as they are.
void TestDocumentBuilder::marksBeyondTheNotationsAreSkipped()
{
    const QString path = TestSupport::fixturePath(
        "corpus/lilypond-musicxml-testsuite/32c-MultipleNotationChildren.xml");
    auto score = loaded(readText(path));
    QVERIFY(score);
    // One Notation for a note with two marks: the first mark takes it, the
    // second stays as it is.
    Note *note = noteOf(*score, 0, 0, 0, 0);
    qDeleteAll(note->notations);
    note->notations = {new Notation};
    note->notations.at(0)->visibility = 2;
    const QDomElement element =
        noteElement(parsed(score->buildScoreXml(ScoreXmlMode::ScoreFile)), 0, 0, 0);
    const QList<QDomElement> visibilities =
        elementsNamed(element, QStringLiteral("tarn-visibility"));
    // Only one tarn-visibility is written, on the staccato, the note's first mark.
    QCOMPARE(visibilities.size(), 1);
    QCOMPARE(visibilities.at(0).parentNode().toElement().tagName(), QStringLiteral("staccato"));
}

// The build pairs model items with document elements in the order the reader made them, across
// more than one notations element.
void TestDocumentBuilder::pairingFollowsTheReader()
{
    // A note with two `notations`: an unnumbered slur (slur 1), a slur
    // numbered 7 (without a slot: read as nothing, written back untouched)
    // and a fingering in the first, a fermata and two texts in the second.
    auto score = loaded(QStringLiteral(
        "<score-partwise><part-list><score-part id=\"P1\"><part-name>P</part-name>"
        "</score-part></part-list><part id=\"P1\"><measure number=\"1\"><note><pitch><step>C"
        "</step><octave>4</octave></pitch><duration>4</duration><voice>1</voice><type>whole"
        "</type><notations><slur type=\"start\"/><slur number=\"7\" type=\"start\"/>"
        "<technical><fingering>1</fingering></technical></notations><notations><fermata/>"
        "<technical><fingering>2</fingering><fingering>.noPrev</fingering></technical>"
        "</notations></note></measure></part></score-partwise>"));
    QVERIFY(score);
    Note *note = noteOf(*score, 0, 0, 0, 0);
    // The reader made one Notation for the first slur and one for the fermata.
    QCOMPARE(note->notations.size(), 2);
    // Only "1" and "2" became fingerings; ".noPrev" became the one directive checked after
    // reloading.
    QCOMPARE(note->fingerings.size(), 2);
    note->notations.at(0)->setOffset(1.0, 1.0);
    note->notations.at(1)->setOffset(3.0, 3.0);
    note->fingerings.at(1)->setOffset(4.0, 4.0);

    const QString built = score->buildScoreXml(ScoreXmlMode::ScoreFile);
    const QDomElement element = noteElement(parsed(built), 0, 0, 0);
    const QList<QDomElement> notations = elementsNamed(element, QStringLiteral("notations"));
    QCOMPARE(notations.size(), 2);
    // Both notations elements keep their children as they were, one for one.
    QCOMPARE(childTags(notations.at(0)), (QStringList{"slur", "slur", "technical"}));
    QCOMPARE(childTags(notations.at(1)), QStringList{"fermata"});
    // The first slur gets notation 0's offset; the numbered slur next to it gets nothing.
    QCOMPARE(childTags(notations.at(0).firstChildElement("slur")), QStringList{"tarn-offset"});
    QCOMPARE(childTags(notations.at(0).firstChildElement("slur").nextSiblingElement()),
             QStringList());
    // The fermata, first child of the second notations, carries notation 1's offset, x 3.
    QCOMPARE(notations.at(1).firstChildElement().firstChildElement().attribute("x"),
             QStringLiteral("3"));

    auto saved = loaded(built);
    QVERIFY(saved);
    Note *again = noteOf(*saved, 0, 0, 0, 0);
    QCOMPARE(again->notations.size(), 2);
    QCOMPARE(offsetText(*again->notations.at(0)), QStringLiteral("(1, 1)"));
    QCOMPARE(offsetText(*again->notations.at(1)), QStringLiteral("(3, 3)"));
    QCOMPARE(again->fingerings.size(), 2);
    QCOMPARE(offsetText(*again->fingerings.at(1)), QStringLiteral("(4, 4)"));
    QCOMPARE(again->directives.size(), 1);
    // The directive read from ".noPrev" sets the note's noPrev flag.
    QVERIFY(again->noPrev);
}

// Notes of voices named by letters keep their voice names and their notes through a save.
void TestDocumentBuilder::namedVoicesKeepTheirNotes()
{
    const QString path = TestSupport::fixturePath(
        "corpus/lilypond-musicxml-testsuite/21i-Chord-DifferentVoices.xml");
    auto score = loaded(readText(path));
    QVERIFY(score);
    // "X" and "Y" take the staff's first two voices, in that order.
    const auto pitches = [](Score &s, int voice) {
        QStringList texts;
        for (const Note *note : s.measures.at(0)->parts.at(0)->voices.at(voice)->notes)
            texts << note->step + QString::number(note->octave);
        return texts.join(QLatin1Char(' '));
    };
    // Each voice lists its notes in document order.
    QCOMPARE(pitches(*score, 0), QStringLiteral("E5 C5"));
    QCOMPARE(pitches(*score, 1), QStringLiteral("A4 F4"));

    // Voice index 1, note 1: the F4, which is note 3 of the measure in document order.
    noteOf(*score, 0, 0, 1, 1)->setOctaveInstOffset(1.5, -2.5);
    const QString text = score->buildScoreXml(ScoreXmlMode::ScoreFile);
    const QDomElement f4 = noteElement(parsed(text), 0, 0, 3);
    // The voice keeps its name Y in the built document.
    QCOMPARE(f4.firstChildElement("voice").text(), QStringLiteral("Y"));
    QVERIFY(!f4.firstChildElement("tarn-octave-instruction-offset").isNull());
    auto saved = loaded(text);
    QVERIFY(saved);
    const Note *again = noteOf(*saved, 0, 0, 1, 1);
    QCOMPARE(again->step, QStringLiteral("F"));
    QVERIFY(again->octaveInstMoved);
    QCOMPARE(again->octaveInstOffsetX, 1.5);
    QCOMPARE(again->octaveInstOffsetY, -2.5);
}

// Every corpus file the loader accepts must save, reload to the same model and marks, keep its
// rights elements, and build a second time to the same text.
void TestDocumentBuilder::corpusRoundTrip()
{
    QDirIterator files(TestSupport::fixturePath("corpus"), QDir::Files,
                       QDirIterator::Subdirectories);
    int roundTrips = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        TestSupport::prompter().reset();
        auto score = loaded(readText(path));
        // Files the loader refuses are skipped, not failed.
        if (!score)
            continue;
        const QString dump = TestSupport::dumpModel(score.get()) + marksDump(*score);
        const QString first = score->buildScoreXml(ScoreXmlMode::ScoreFile);
        auto saved = loaded(first);
        QVERIFY2(saved, qPrintable(path));
        // The model dump plus marksDump must match exactly after one save and reload.
        QVERIFY2(TestSupport::dumpModel(saved.get()) + marksDump(*saved) == dump, qPrintable(path));
        const QString second = saved->buildScoreXml(ScoreXmlMode::ScoreFile);
        // Every rights element of the source survives the save.
        QVERIFY2(first.count(QStringLiteral("<rights")) ==
                     readText(path).count(QStringLiteral("<rights")),
                 qPrintable(path));
        // A second save from the reloaded score gives the same text, so repeated saves do not
        // drift.
        QVERIFY2(withoutUpdateTime(second) == withoutUpdateTime(first), qPrintable(path));
        ++roundTrips;
    }
    qInfo("%d corpus files saved and reloaded", roundTrips);
    // Makes sure an empty or missing corpus folder cannot pass the test.
    QVERIFY(roundTrips > 0);
}

VELMORA_TEST_MAIN(TestDocumentBuilder)

} // namespace tst_document_builder
#include "tst_document_builder.moc"
