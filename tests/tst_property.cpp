// The creation property tarn-property: its place as the first element, its
// texts, and the reader.
#include "support/testenvironment.h"

#include "app/version.h"
#include "model/score.h"

#include <QDateTime>
#include <QRegularExpression>

#include <memory>

namespace tst_property {

namespace {

// Each score is made with the running program's version. The "empty" reading case expects that
// same text back as the creator version.
std::unique_ptr<Score> newScore()
{
    return std::make_unique<Score>(QString::fromLatin1(Velmora::programVersion), 1, false);
}

} // namespace

class TestProperty : public QObject
{
    Q_OBJECT

private slots:
    void writtenAsFirstElement();
    void writtenIntoAnEmptyScore();
    void lastUpdateText();
    void reading_data();
    void reading();
};

// Before writing, the root holds a text node, a comment and two elements. The property has to go
// in front of the first element, part-list, and after the text and the comment, whose order stays
// as it was.
void TestProperty::writtenAsFirstElement()
{
    auto score = newScore();
    score->creatorVersion = QStringLiteral("5.0.0");
    QVERIFY(score->document.setContent(
        QStringLiteral("<score-partwise>text<!--note--><part-list/><part/></score-partwise>")));
    QDomElement root = score->document.documentElement();
    // Writing changes the DOM held by the score's document in place, so the checks below read the
    // same root.
    score->writePropertyXml(root);

    // The only children of the property are creation-program and then last-update-date-time. The
    // check on the date's next sibling rules out any third element.
    const QDomElement property = root.firstChildElement();
    QCOMPARE(property.tagName(), QStringLiteral("tarn-property"));
    QCOMPARE(property.nextSiblingElement().tagName(), QStringLiteral("part-list"));
    // Text and comments in front of the first element stay in front.
    QVERIFY(root.firstChild().isText());
    QVERIFY(root.firstChild().nextSibling().isComment());

    const QDomElement program = property.firstChildElement();
    QCOMPARE(program.tagName(), QStringLiteral("creation-program"));
    QCOMPARE(program.attribute("name"), QStringLiteral("Velmora"));
    QCOMPARE(program.attribute("version"), QString::fromLatin1(Velmora::programVersion));
    const QDomElement date = program.nextSiblingElement();
    QCOMPARE(date.tagName(), QStringLiteral("last-update-date-time"));
    QVERIFY(date.nextSiblingElement().isNull());
    // The year is written in full, and every other field is zero-padded to two digits. Slashes
    // separate the date fields, a dash with a space on each side separates date from time, and
    // colons separate the time fields.
    QVERIFY(
        QRegularExpression(R"(^\d{4}/\d\d/\d\d - \d\d:\d\d:\d\d$)").match(date.text()).hasMatch());
    // The score keeps exactly the text it wrote, so a later save or display uses the same moment.
    QCOMPARE(score->lastUpdate, date.text());
    // Only reading changes the creator version.
    QCOMPARE(score->creatorVersion, QStringLiteral("5.0.0"));
}

// A root whose only child is text has no first element to go in front of. The property is then
// appended and becomes the root's last child.
void TestProperty::writtenIntoAnEmptyScore()
{
    auto score = newScore();
    QVERIFY(score->document.setContent(QStringLiteral("<score-partwise>x</score-partwise>")));
    QDomElement root = score->document.documentElement();
    score->writePropertyXml(root);
    QCOMPARE(root.lastChild().toElement().tagName(), QStringLiteral("tarn-property"));
}

void TestProperty::lastUpdateText()
{
    // Single-digit month, day, minute and second all come out with a leading zero.
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    QCOMPARE(Score::lastUpdateText(moment), QStringLiteral("2024/03/05 - 14:07:09"));
}

void TestProperty::reading_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("lastUpdate");

    // With both children present, the version attribute and the date text are read as they stand.
    QTest::newRow("both") << "<tarn-property><creation-program name=\"Velmora\" version=\"5.2\"/>"
                             "<last-update-date-time>2024/03/05 - 14:07:09"
                             "</last-update-date-time></tarn-property>"
                          << "5.2"
                          << "2024/03/05 - 14:07:09";
    // If creation-program has no version attribute, the version reads empty rather than falling
    // back to the program's own. If there is no last-update-date-time, the update reads Unknown.
    // Unknown siblings such as other are passed over.
    QTest::newRow("no version") << "<tarn-property><creation-program name=\"Velmora\"/>"
                                   "<other/></tarn-property>"
                                << ""
                                << "Unknown";
    // With neither child, the creator version is left as the score was made and the last update
    // reads Unknown.
    QTest::newRow("empty") << "<tarn-property/>" << Velmora::programVersion << "Unknown";
}

void TestProperty::reading()
{
    QFETCH(QString, xml);
    QFETCH(QString, version);
    QFETCH(QString, lastUpdate);

    auto score = newScore();
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    // The element is handed over directly as the property root, so no score-partwise wrapper is
    // needed.
    score->parseProperty(document.documentElement());
    QCOMPARE(score->creatorVersion, version);
    QCOMPARE(score->lastUpdate, lastUpdate);
}

VELMORA_TEST_MAIN(TestProperty)

} // namespace tst_property
#include "tst_property.moc"
