// The part list: tarn-part written for every score-part and read back, the
// written number precision, out-of-range styles, part groups, surplus
// score-parts, and new score-parts with the older "part-collapse" key.
#include "support/testenvironment.h"

#include "app/version.h"
#include "document/partsettingrows.h"
#include "document/settingsvalues.h"
#include "model/notefonts.h"
#include "model/part.h"
#include "model/score.h"
#include "support/editablescore.h"
#include "support/messagecapture.h"

#include <QPointer>

#include <memory>
#include <variant>

namespace tst_part_list {

using namespace PartSettingRows;

namespace {

// Each test makes its own score, so parts and the DOM document never carry over from one test to
// the next.
std::unique_ptr<Score> newScore()
{
    return std::make_unique<Score>(QString::fromLatin1(Velmora::programVersion), 1, false);
}

// Builds a part the way these tests need it: constructed with the score, given the score's
// defaults, appended to the list and counted.
Part *addPart(Score &score)
{
    auto *part = new Part(&score);
    score.setPartDefaults(part);
    score.parts.append(part);
    // numParts is a count kept apart from the list, so it is set by hand here; the tests compare
    // it after reading.
    score.numParts = int(score.parts.size());
    return part;
}

// Gives every setting a value unlike its default, with more digits than
// are written.
void changeEverySetting(Part *part, int salt)
{
    // Each row's field variant picks one lambda by its member-pointer type, and salt keeps the two
    // parts apart: salt 0 gives integers 7, numbers 0.246913578 and style 12, while salt 1 gives
    // 8, 0.370370367 and 11.
    for (const Row &row : rows()) {
        std::visit(SettingsValues::Overloaded{
                       [&](bool Part::*f) { part->*f = !(part->*f); },
                       [&](int Part::*f) { part->*f = 7 + salt; },
                       [&](const Number &n) { part->*n.field = 0.123456789 * (salt + 2); },
                       [&](QString Part::*f) {
                           // Non-Latin letters and the characters <, & and > check that text
                           // survives being written into XML and parsed back; the tag and the salt
                           // make each string distinct.
                           part->*f = QStringLiteral("名前 <&> %1 %2").arg(row.tag).arg(salt);
                       },
                       [&](QFont Part::*f) {
                           QFont font(QStringLiteral("FreeSerif"), 11 + salt);
                           font.setItalic(true);
                           part->*f = font;
                       },
                       [&](NotationStyleName) { part->notationStyle = 12 - salt; },
                   },
                   row.field);
    }
}

// What a setting reads back as: numbers rounded to their written digits.
QStringList expectedAfterReading(const Part *part)
{
    QStringList values;
    // Values come out in rows() order, the same order the round-trip test compares them in.
    for (const Row &row : rows()) {
        values << std::visit(
            SettingsValues::Overloaded{
                [&](bool Part::*f) { return QString::number(part->*f); },
                [&](int Part::*f) { return QString::number(part->*f); },
                [&](const Number &n) {
                    // Rounds to the row's written significant digits and then prints at 17 digits,
                    // so the expected text is what reading the rounded value gives; 0.246913578 at
                    // 3 digits, for example, first becomes 0.247.
                    return QString::number(
                        QString::number(part->*n.field, 'g', n.digits).toDouble(), 'g', 17);
                },
                [&](QString Part::*f) { return part->*f; },
                [&](QFont Part::*f) { return (part->*f).toString(); },
                [&](NotationStyleName) { return QString::number(part->notationStyle); },
            },
            row.field);
    }
    return values;
}

QDomElement partList(Score &score, const QString &children)
{
    QDomDocument &document = score.document;
    // The fixture is parsed into the score's own document, so elements the writer adds belong to
    // that document; malformed fixture text aborts the run through qFatal.
    if (!document.setContent("<part-list>" + children + "</part-list>"))
        qFatal("fixture is not XML");
    return document.documentElement();
}

QStringList childTags(const QDomElement &element)
{
    QStringList tags;
    // Only element children count, in document order; text and comment nodes are skipped.
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    return tags;
}

QStringList rowTags()
{
    QStringList tags;
    // The order of rows() is the order in which the writer is expected to emit the children of
    // tarn-part.
    for (const Row &row : rows())
        tags << QLatin1String(row.tag);
    return tags;
}

} // namespace

// QtTest runs each private slot as one test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestPartList : public QObject
{
    Q_OBJECT

private slots:
    void writeThenReadKeepsEverySetting();
    void writtenForms_data();
    void writtenForms();
    void undefinedStyleReadsAsFirst();
    void partGroupsAndSurplusScoreParts();
    void newScorePartsUseTheCollapseKey();
    void readingReplacesTheParts();
};

void TestPartList::writeThenReadKeepsEverySetting()
{
    auto source = newScore();
    changeEverySetting(addPart(*source), 0);
    changeEverySetting(addPart(*source), 1);

    auto target = newScore();
    // The target's list already holds a part-group and two score-parts, one of them with an old
    // part-name, so writing has to fill score-parts that are already there.
    QDomElement list = partList(*target, "<part-group type=\"start\"/>"
                                         "<score-part id=\"A\"><part-name>old</part-name>"
                                         "</score-part><score-part id=\"B\"/>");
    target->writePartListXml(source.get(), list);
    // Through text, as a saved file goes.
    QVERIFY(target->document.setContent(target->document.toString(1)));
    // Parsing replaces the target's parts with the ones read from the written list.
    target->parsePartList(target->document.documentElement());

    QCOMPARE(target->numParts, 2);
    // Each part must match its own source part after rounding, which shows the second part's
    // settings were not taken from the first.
    for (int k = 0; k < 2; ++k)
        QCOMPARE(TestSupport::partSettingsText(target->parts.at(k)),
                 expectedAfterReading(source->parts.at(k)));
}

void TestPartList::writtenForms_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");

    // Each row pairs a tag with the text expected for the values set below: 5.123456 at 3 digits
    // gives 5.12, 1.23456789 at 6 gives 1.23457, 2.0 is written with no decimal point, the flag as
    // true and the style by its name.
    QTest::newRow("note size, 3 digits") << "note-font-size"
                                         << "5.12";
    QTest::newRow("part shift, 3 digits") << "part-shift"
                                          << "-0.123";
    QTest::newRow("note interval, 6 digits") << "note-interval"
                                             << "1.23457";
    QTest::newRow("note width, 6 digits unchanged") << "note-width-8"
                                                    << "0.123456";
    QTest::newRow("whole number") << "part-width-scale"
                                  << "2";
    QTest::newRow("flag") << "time-ticks"
                          << "true";
    QTest::newRow("integer") << "instrument-key"
                             << "-3";
    QTest::newRow("style") << "notation-style"
                           << "ShamisenBunka";
}

void TestPartList::writtenForms()
{
    QFETCH(QString, tag);
    QFETCH(QString, text);

    auto score = newScore();
    Part *part = addPart(*score);
    part->noteFontSize = 5.123456;
    part->partShift = -0.1234;
    part->noteInterval = 1.23456789;
    part->noteWidth8 = 0.123456;
    part->partWidthScale = 2.0;
    part->timeTicks = true;
    part->instrumentKey = -3;
    part->notationStyle = NotationStyle::ShamisenBunka;
    QDomElement list = partList(*score, "<score-part id=\"P1\"/>");
    score->writePartListXml(score.get(), list);

    // The tarn-part is expected as the last child of the first score-part, with its children
    // exactly in rows() order.
    const QDomElement tarnPart = list.firstChildElement().lastChildElement();
    QCOMPARE(tarnPart.tagName(), QStringLiteral("tarn-part"));
    QCOMPARE(childTags(tarnPart), rowTags());
    QCOMPARE(tarnPart.firstChildElement(tag).text(), text);
}

void TestPartList::undefinedStyleReadsAsFirst()
{
    auto score = newScore();
    Part *part = addPart(*score);
    // 14 lies past the last style code; the reader test's name list holds codes 0 to 13.
    part->notationStyle = 14;
    QDomElement list = partList(*score, "<score-part id=\"P1\"/>");
    score->writePartListXml(score.get(), list);
    // Writing records the fallback text on the part itself as well as in the written element.
    QCOMPARE(part->notationStyleText, QStringLiteral("Undefined(Error)"));
    QCOMPARE(list.elementsByTagName("notation-style").at(0).toElement().text(),
             QStringLiteral("Undefined(Error)"));

    TestSupport::MessageCapture capture;
    score->parsePartList(list);
    // Reading the undefined name back is expected to give code 0 and to log the warning that the
    // capture records.
    QCOMPARE(score->parts.at(0)->notationStyle, 0);
    QVERIFY(
        capture.contains("parseScorePart notationstyle not defined, use default =========Warning"));
}

void TestPartList::partGroupsAndSurplusScoreParts()
{
    auto score = newScore();
    addPart(*score)->partName = QStringLiteral("first");
    // The score has one part but the list has two score-parts inside a part-group; only P1 may get
    // a tarn-part, P2 is left without one, and the part-group gets no children.
    QDomElement list = partList(*score, "<part-group type=\"start\"/><score-part id=\"P1\"/>"
                                        "<score-part id=\"P2\"/><part-group type=\"stop\"/>");
    score->writePartListXml(score.get(), list);

    const QDomNodeList tarnParts = list.elementsByTagName("tarn-part");
    QCOMPARE(tarnParts.size(), 1);
    QCOMPARE(tarnParts.at(0).parentNode().toElement().attribute("id"), QStringLiteral("P1"));
    QCOMPARE(tarnParts.at(0).firstChildElement("part-name").text(), QStringLiteral("first"));
    QCOMPARE(childTags(list.firstChildElement("part-group")), QStringList());
}

void TestPartList::newScorePartsUseTheCollapseKey()
{
    auto score = newScore();
    addPart(*score)->partWholeRestLine = false;
    addPart(*score);
    QDomElement list = partList(*score, QString());
    // With an empty list, createScorePartXml is expected to build one score-part per part, and the
    // first one carries no attributes at all.
    score->createScorePartXml(score.get(), list);

    QCOMPARE(childTags(list), QStringList({"score-part", "score-part"}));
    const QDomElement scorePart = list.firstChildElement();
    QVERIFY(scorePart.attributes().isEmpty());
    QStringList expected = rowTags();
    // In new score-parts the fourth row's tag is expected to be part-collapse, and its text
    // carries the false set on partWholeRestLine.
    expected[3] = QStringLiteral("part-collapse");
    const QDomElement tarnPart = scorePart.firstChildElement("tarn-part");
    QCOMPARE(childTags(tarnPart), expected);
    QCOMPARE(tarnPart.firstChildElement("part-collapse").text(), QStringLiteral("false"));
}

void TestPartList::readingReplacesTheParts()
{
    auto score = newScore();
    // QPointer turns null when its Part is deleted, so the check below shows that reading deletes
    // the old parts instead of reusing them.
    QPointer<Part> old = addPart(*score);
    score->parsePartList(partList(*score, "<score-part id=\"Z\"><part-name>Fue</part-name>"
                                          "</score-part><score-part id=\"A\"/>"));
    QVERIFY(old.isNull());
    QCOMPARE(score->numParts, 2);
    QCOMPARE(score->parts.at(0)->partName, QStringLiteral("Fue"));

    // A list with no score-part is expected to leave no parts and a count of zero.
    score->parsePartList(partList(*score, "<part-group/>"));
    QCOMPARE(score->numParts, 0);
    QVERIFY(score->parts.isEmpty());
}

VELMORA_TEST_MAIN(TestPartList)

} // namespace tst_part_list
#include "tst_part_list.moc"
