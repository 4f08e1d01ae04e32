// The reader that turns XML text into a DOM document: the cap on the number
// of elements a caller may set (counted before the document is built), the
// strings the built document shares between its elements and texts without
// changing what it writes out, and the text read in pieces giving the
// document the toolkit builds from the whole text.
#include "support/testenvironment.h"

#include "document/domfromtext.h"
#include "document/xmlfiletext.h"
#include "document/xmlname.h"

#include <QDirIterator>
#include <QtTest>

namespace tst_dom_from_text {

namespace {

// "<r>" followed by `count` - 1 children "<e/>", one per line: element n
// (counted from 1) opens on line n.
QString elementsText(int count)
{
    QString text = QStringLiteral("<r>");
    for (int i = 1; i < count; ++i)
        text += QStringLiteral("\n<e/>");
    return text + QStringLiteral("\n</r>");
}

} // namespace

class TestDomFromText : public QObject
{
    Q_OBJECT

private slots:
    void elementLimit_data();
    void elementLimit();
    void repeatedStringsAreSharedAndWriteOutTheSame();
    void readsNamesAsTheParserDoes_data();
    void readsNamesAsTheParserDoes();
    void brokenTextsAreJoined();
    void longTextsCountAndAreCut();
    void readsLikeTheToolkitFromText_data();
    void readsLikeTheToolkitFromText();
    void keepsBlanksAsWritten_data();
    void keepsBlanksAsWritten();
    void refusesWhatTheReaderRefuses_data();
    void refusesWhatTheReaderRefuses();
    void refusedAttributeNamesArePlaced_data();
    void refusedAttributeNamesArePlaced();
    void attributeNamesAreWhatXmlAllows_data();
    void attributeNamesAreWhatXmlAllows();
    void tellsHowLongATextMayBe();
    void plainWalkFindsWhatTheReaderFinds();
};

void TestDomFromText::elementLimit_data()
{
    QTest::addColumn<int>("elements");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<qsizetype>("extraPerE"); // what an <e> counts for beyond its one
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("where");
    QTest::addColumn<qsizetype>("counted"); // the whole text, when refused

    QTest::newRow("below") << 4 << qsizetype(5) << qsizetype(0) << false << QString()
                           << qsizetype(0);
    QTest::newRow("at the limit") << 5 << qsizetype(5) << qsizetype(0) << false << QString()
                                  << qsizetype(0);
    QTest::newRow("one beyond") << 6 << qsizetype(5) << qsizetype(0) << true
                                << QStringLiteral("line 6, column 4") << qsizetype(6);
    QTest::newRow("far beyond") << 500 << qsizetype(1) << qsizetype(0) << true
                                << QStringLiteral("line 2, column 4") << qsizetype(500);
    QTest::newRow("no limit") << 500 << DomFromText::unlimited << qsizetype(0) << false << QString()
                              << qsizetype(0);
    // <r> and three <e> of weight 2: 7 in all.
    QTest::newRow("weighted, at the limit")
        << 4 << qsizetype(7) << qsizetype(1) << false << QString() << qsizetype(0);
    QTest::newRow("weighted, one beyond") << 4 << qsizetype(6) << qsizetype(1) << true
                                          << QStringLiteral("line 4, column 4") << qsizetype(7);
    QTest::newRow("weighted, far beyond")
        << 500 << qsizetype(100) << qsizetype(9) << true << QStringLiteral("line 11, column 4")
        << qsizetype(1 + 499 * 10);
}

void TestDomFromText::elementLimit()
{
    QFETCH(int, elements);
    QFETCH(qsizetype, limit);
    QFETCH(qsizetype, extraPerE);
    QFETCH(bool, refused);
    QFETCH(QString, where);
    QFETCH(qsizetype, counted);

    QDomDocument document;
    QString place;
    qsizetype total = -1;
    const DomFromText::Fault fault =
        DomFromText::read(elementsText(elements), document, &place, limit,
                          {{QStringLiteral("e"), extraPerE}}, &total);
    QCOMPARE(fault, refused ? DomFromText::Fault::TooLarge : DomFromText::Fault::None);
    QCOMPARE(place, where);
    QCOMPARE(total, counted);
    // A refused text leaves nothing of itself behind.
    QCOMPARE(document.documentElement().isNull(), refused);
    if (!refused)
        QCOMPARE(document.elementsByTagName(QStringLiteral("e")).size(), elements - 1);
}

void TestDomFromText::repeatedStringsAreSharedAndWriteOutTheSame()
{
    // Two notes with the same names and short texts, a long text twice, and
    // a blank lyric that the toolkit alone would drop.
    const QString longText(DomFromText::sharedTextLength + 1, QLatin1Char('x'));
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<score><note><step>D</step><type>eighth</type>"
                                        "<words>%1</words><text> </text></note>\n"
                                        "<note><step>D</step><type>eighth</type>"
                                        "<words>%1</words><text> </text></note></score>\n")
                             .arg(longText);
    QDomDocument document;
    QCOMPARE(DomFromText::read(text, document), DomFromText::Fault::None);

    const QDomElement first = document.documentElement().firstChildElement();
    const QDomElement second = first.nextSiblingElement();
    QCOMPARE(second.tagName(), QStringLiteral("note"));
    QCOMPARE(first.tagName().constData(), second.tagName().constData());
    for (const char *tag : {"step", "type"}) {
        const QDomElement a = first.firstChildElement(QString::fromLatin1(tag));
        const QDomElement b = second.firstChildElement(QString::fromLatin1(tag));
        QCOMPARE(a.tagName().constData(), b.tagName().constData());
        QCOMPARE(a.firstChild().nodeValue().constData(), b.firstChild().nodeValue().constData());
    }
    // Long texts are rarely repeated; they keep their own strings.
    const QString words1 = first.firstChildElement(QStringLiteral("words")).text();
    const QString words2 = second.firstChildElement(QStringLiteral("words")).text();
    QCOMPARE(words1, longText);
    QVERIFY(words1.constData() != words2.constData());

    // The document writes out what the toolkit's own would, with the blank
    // lyrics kept.
    QDomDocument plain;
    QVERIFY(plain.setContent(text));
    QString expected = plain.toString(1);
    expected.replace(QStringLiteral("<text/>"), QStringLiteral("<text> </text>"));
    QCOMPARE(document.toString(1), expected);
}

void TestDomFromText::readsNamesAsTheParserDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DomFromText::Fault>("fault");
    const QString deep = QStringLiteral("<u:q>").repeated(DomFromText::maxDepth) +
                         QStringLiteral("</u:q>").repeated(DomFromText::maxDepth);
    QTest::newRow("undeclared prefix")
        << QStringLiteral("<r><u:p/><e>1</e></r>") << DomFromText::Fault::None;
    QTest::newRow("deep behind an undeclared prefix")
        << QStringLiteral("<r><u:p/>%1</r>").arg(deep) << DomFromText::Fault::TooDeep;
    QTest::newRow("many behind an undeclared prefix")
        << QStringLiteral("<r><u:p/>%1</r>").arg(QStringLiteral("<e/>").repeated(2000))
        << DomFromText::Fault::TooLarge;
    QTest::newRow("not XML after an undeclared prefix")
        << QStringLiteral("<r><u:p/><e></r>") << DomFromText::Fault::NotXml;
}

void TestDomFromText::readsNamesAsTheParserDoes()
{
    QFETCH(QString, text);
    QFETCH(DomFromText::Fault, fault);
    QDomDocument document;
    QString where;
    QCOMPARE(DomFromText::read(text, document, &where, 1000), fault);
    QCOMPARE(document.documentElement().isNull(), fault != DomFromText::Fault::None);
    QCOMPARE(where.isEmpty(), fault == DomFromText::Fault::None);
}

void TestDomFromText::brokenTextsAreJoined()
{
    QDomDocument document;
    QCOMPARE(DomFromText::read(QStringLiteral("<r><d>1<?pi x?>6</d><t><!--a-->b<![CDATA[<c>]]>"
                                              "</t><m><!--kept--><e/></m></r>"),
                               document),
             DomFromText::Fault::None);
    const QDomElement root = document.documentElement();
    QCOMPARE(root.firstChildElement(QStringLiteral("d")).childNodes().size(), 1);
    QCOMPARE(root.firstChildElement(QStringLiteral("d")).firstChild().nodeValue(),
             QStringLiteral("16"));
    QCOMPARE(root.firstChildElement(QStringLiteral("t")).childNodes().size(), 1);
    QCOMPARE(root.firstChildElement(QStringLiteral("t")).firstChild().nodeValue(),
             QStringLiteral("b<c>"));
    // Between elements a comment is no part of a text and stays.
    QVERIFY(root.firstChildElement(QStringLiteral("m")).firstChild().isComment());
}

void TestDomFromText::longTextsCountAndAreCut()
{
    // Every charactersPerElement characters beyond the first
    // sharedTextLength count as an element, up to longestText.
    const qsizetype counted = (DomFromText::longestText - DomFromText::sharedTextLength) /
                              DomFromText::charactersPerElement;
    const QString text = QStringLiteral("<r><t>%1</t></r>")
                             .arg(QString(DomFromText::longestText * 3, QLatin1Char('x')));
    QDomDocument document;
    QCOMPARE(DomFromText::read(text, document, nullptr, counted + 1), DomFromText::Fault::TooLarge);
    QCOMPARE(DomFromText::read(text, document, nullptr, counted + 2), DomFromText::Fault::None);
    QString where;
    QCOMPARE(DomFromText::cutLongTexts(document, &where), 1);
    QCOMPARE(document.documentElement().text().size(), DomFromText::longestText);
    QCOMPARE(where, QStringLiteral("line 1, column 6"));
    QCOMPARE(DomFromText::cutLongTexts(document), 0);
}

VELMORA_TEST_MAIN(TestDomFromText)

void TestDomFromText::readsLikeTheToolkitFromText_data()
{
    QTest::addColumn<QString>("text");
    const QString body = QStringLiteral("<score><words>\u00e9\u65e5\u672c</words></score>\n");
    const QString declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n");
    // The text is decoded already: whatever encoding the declaration names,
    // the characters stay the ones read, and the declaration stays as said.
    for (const char *encoding : {"UTF-8", "ISO-8859-1", "UTF-16", "Shift_JIS"})
        QTest::newRow(encoding) << declared.arg(QLatin1String(encoding)) + body;
    QTest::newRow("byte-order mark") << QChar(0xFEFF) + declared.arg(QLatin1String("UTF-8")) + body;
    QTest::newRow("no declaration") << body;
    QTest::newRow("standalone, over two lines, with a document type")
        << QStringLiteral("<?xml version='1.0'\n standalone='yes'?>\n"
                          "<!DOCTYPE score PUBLIC \"-//A//B\" \"http://x/b.dtd\">\n") +
               body;
    QTest::newRow("an instruction that is no declaration")
        << QStringLiteral("<?xml-stylesheet href=\"a.css\"?>\n") + body;
    // A character of two UTF-16 units across the reader's pieces of 16384,
    // and elements over several more pieces, whose strings are shared while
    // the parser goes on.
    QString wide = QStringLiteral("<score><words>");
    wide += QString(16384 - wide.size() - 1, QLatin1Char('a'));
    wide += QStringLiteral("\U0001D11E</words>");
    wide += QStringLiteral("\n<n><s>C</s><t>4</t></n>").repeated(3000);
    QTest::newRow("pieces") << wide + QStringLiteral("<e/></score>");
}

void TestDomFromText::readsLikeTheToolkitFromText()
{
    QFETCH(QString, text);
    QDomDocument plain;
    QVERIFY(plain.setContent(text));
    QDomDocument document;
    QCOMPARE(DomFromText::read(text, document), DomFromText::Fault::None);
    QCOMPARE(document.toString(1), plain.toString(1));
    // Element places are the text's: messages name them.
    const QDomElement last = document.documentElement().lastChildElement();
    const QDomElement plainLast = plain.documentElement().lastChildElement();
    QCOMPARE(last.lineNumber(), plainLast.lineNumber());
    QCOMPARE(last.columnNumber(), plainLast.columnNumber());
}

void TestDomFromText::keepsBlanksAsWritten_data()
{
    // The root element as read; texts of white space only are the
    // toolkit's to drop unless they are an element's whole content on one
    // line, or come before the program's own elements.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    QTest::newRow("blank") << "<r><t> </t></r>"
                           << "<r><t> </t></r>";
    QTest::newRow("blank and line break") << "<r><t>\t </t><u>\n</u></r>"
                                          << "<r><t>\t </t><u/></r>";
    QTest::newRow("line ends of two characters") << "<r>\r\n<t> </t>\r\n<u>\r\n</u></r>"
                                                 << "<r><t> </t><u/></r>";
    QTest::newRow("blank before the program's element") << "<r><t> <tarn-offset x=\"1\"/>\n</t></r>"
                                                        << "<r><t> <tarn-offset x=\"1\"/></t></r>";
    QTest::newRow("text after the program's element") << "<r><t> <tarn-a/>x</t></r>"
                                                      << "<r><t><tarn-a/>x</t></r>";
    QTest::newRow("blank beside a comment") << "<r><t> <!--c--> </t></r>"
                                            << "<r><t><!--c-->\n</t></r>";
    QTest::newRow("blank beside an element") << "<r><t><s> </s> </t></r>"
                                             << "<r><t><s> </s></t></r>";
    QTest::newRow("markup inside a quoted value") << "<r><t a='/>'> </t></r>"
                                                  << "<r><t a=\"/>\"> </t></r>";
    QTest::newRow("a reference beside text") << "<r><t>a&amp;b</t><u> </u></r>"
                                             << "<r><t>a&amp;b</t><u> </u></r>";
    QTest::newRow("a blank written as a reference") << "<r><t>&#x3000;</t><u>&#32;</u></r>"
                                                    << "<r><t>\u3000</t><u> </u></r>";
    QTest::newRow("a blank in CDATA") << "<r><t><![CDATA[ ]]></t><u> </u></r>"
                                      << "<r><t><![CDATA[ ]]></t><u> </u></r>";
    QTest::newRow("text broken by an instruction") << "<r><t>1<?p x?>6</t><u> </u></r>"
                                                   << "<r><t>16</t><u> </u></r>";
    QTest::newRow("declaration, document type, comments")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a -->\n"
           "<!DOCTYPE r PUBLIC \"-//A//B\" \"x.dtd\">\n<r><t> </t><u/></r>\n<!-- b -->\n"
        << "<r><t> </t><u/></r>";
}

void TestDomFromText::keepsBlanksAsWritten()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    QDomDocument document;
    QCOMPARE(DomFromText::read(text, document), DomFromText::Fault::None);
    QString written;
    QTextStream stream(&written);
    document.documentElement().save(stream, -1);
    stream.flush();
    QCOMPARE(written, read);
}

void TestDomFromText::refusesWhatTheReaderRefuses_data()
{
    // Texts whose tags pair and nest, that the reader still refuses.
    QTest::addColumn<QString>("text");
    QTest::newRow("an attribute twice") << "<r><t a=\"1\" a=\"2\"/></r>";
    QTest::newRow("an entity never declared") << "<r><t>x&foo;</t></r>";
    QTest::newRow("two dashes in a comment") << "<r>\n<!-- a -- b -->\n</r>";
    QTest::newRow("a name with a sign") << "<r><t\u00d7/></r>";
    QTest::newRow("a second root") << "<r/>\n<s/>";
    QTest::newRow("a declaration not first") << "\n<?xml version=\"1.0\"?><r/>";
}

void TestDomFromText::refusesWhatTheReaderRefuses()
{
    QFETCH(QString, text);
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY(reader.hasError());
    QDomDocument document;
    QString where;
    QCOMPARE(DomFromText::read(text, document, &where), DomFromText::Fault::NotXml);
    QVERIFY(document.documentElement().isNull());
    QCOMPARE(where, QStringLiteral("line %1, column %2: %3")
                        .arg(reader.lineNumber())
                        .arg(reader.columnNumber())
                        .arg(reader.errorString()));
}

void TestDomFromText::refusedAttributeNamesArePlaced_data()
{
    // The place the refusal names, as the reader names an element's name
    // it refuses: the line, and the column of the character after the name;
    // empty for a name that is read.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("where");
    // The characters an attribute name once carried into saves and exports
    // that other programs refuse; an element name with them is refused.
    const QList<QPair<const char *, QChar>> signs{{"backslash", QLatin1Char('\\')},
                                                  {"backtick", QLatin1Char('`')},
                                                  {"tilde", QLatin1Char('~')},
                                                  {"dollar", QLatin1Char('$')},
                                                  {"opening brace", QLatin1Char('{')},
                                                  {"closing brace", QLatin1Char('}')},
                                                  {"at", QLatin1Char('@')},
                                                  {"control character 0x01", QChar(0x01)},
                                                  {"control character 0x1F", QChar(0x1F)},
                                                  {"delete 0x7F", QChar(0x7F)}};
    for (const auto &[what, sign] : signs) {
        QTest::addRow("%s inside", what)
            << QStringLiteral("<r>\n <t a=\"1\" b%1c=\"2\"/>\n</r>").arg(sign)
            << QStringLiteral("line 2, column 14");
    }
    QTest::newRow("backslash first") << "<r><t \\b='1'/></r>"
                                     << "line 1, column 9";
    // The name stands on a line of its own, a value before it holds the
    // same characters, and the document is one a program writes, which the
    // plain walk reads.
    QTest::newRow("on a later line of its tag, behind a value like it")
        << "<?xml version=\"1.0\"?>\n<r>\n<t a=\"b\\c\"\n   b\\c  =\"1\"></t>\n</r>"
        << "line 4, column 7";
    QTest::newRow("a no-break space inside") << "<r><t a\u00a0b='1'/></r>"
                                             << "line 1, column 10";
    QTest::newRow("names of letters, digits, signs and prefixes")
        << "<r xmlns:xlink=\"x\"><t xlink:href=\"a\" xml:lang=\"ja\" a.b-c_d9=\"1\" "
           "\u00e9t\u00e9=\"2\" \u65e5\u672c=\"3\" x\u00b7y=\"4\"/></r>"
        << QString();
}

// An attribute whose name XML does not allow is refused with its place,
// told as the reader tells an element's name it refuses, and the document
// is not built.
void TestDomFromText::refusedAttributeNamesArePlaced()
{
    QFETCH(QString, text);
    QFETCH(QString, where);
    QDomDocument document;
    QString place;
    if (where.isEmpty()) {
        QCOMPARE(DomFromText::read(text, document, &place), DomFromText::Fault::None);
        QCOMPARE(document.documentElement().firstChildElement().attributes().size(), 6);
        return;
    }
    QCOMPARE(DomFromText::read(text, document, &place), DomFromText::Fault::NotXml);
    QVERIFY(document.documentElement().isNull());
    QCOMPARE(place, where + QStringLiteral(": Invalid XML name."));
}

void TestDomFromText::attributeNamesAreWhatXmlAllows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    // Letters of later Unicode versions than the toolkit's element names
    // follow.
    QTest::newRow("prolonged sound mark U+30FC") << QStringLiteral("\u30fc") << true;
    QTest::newRow("U+20B9F, beyond the first plane") << QStringLiteral("\U00020b9f") << true;
    QTest::newRow("U+20B9F after a letter") << QStringLiteral("a\U00020b9f") << true;
    QTest::newRow("superscript zero U+2070 first") << QStringLiteral("\u2070") << true;
    QTest::newRow("undertie U+203F inside") << QStringLiteral("a\u203fb") << true;
    QTest::newRow("zero-width joiner inside") << QStringLiteral("a\u200db") << true;
    QTest::newRow("last character of plane 14") << QStringLiteral("\U000effff") << true;
    QTest::newRow("first character of plane 15") << QStringLiteral("\U000f0000") << false;
    QTest::newRow("middle dot inside") << QStringLiteral("a\u00b7b") << true;
    QTest::newRow("middle dot first") << QStringLiteral("\u00b7a") << false;
    QTest::newRow("combining grave inside") << QStringLiteral("a\u0300") << true;
    QTest::newRow("combining grave first") << QStringLiteral("\u0300a") << false;
    QTest::newRow("digits after a letter") << QStringLiteral("a12") << true;
    QTest::newRow("digit first") << QStringLiteral("1a") << false;
    QTest::newRow("hyphen first") << QStringLiteral("-a") << false;
    QTest::newRow("full stop first") << QStringLiteral(".a") << false;
    QTest::newRow("a prefix") << QStringLiteral("xlink:href") << true;
    QTest::newRow("colon first") << QStringLiteral(":a") << true;
    QTest::newRow("two colons") << QStringLiteral("a:b:c") << true;
    QTest::newRow("backslash inside") << QStringLiteral("a\\b") << false;
    QTest::newRow("multiplication sign inside") << QStringLiteral("a\u00d7b") << false;
    QTest::newRow("Greek question mark inside") << QStringLiteral("a\u037e") << false;
    QTest::newRow("ideographic space inside") << QStringLiteral("a\u3000b") << false;
    QTest::newRow("replacement character U+FFFD") << QStringLiteral("a\ufffd") << true;
    QTest::newRow("noncharacter U+FFFE") << QStringLiteral("a\ufffe") << false;
    QTest::newRow("lone high surrogate") << QStringLiteral("a") + QChar(0xd842) << false;
    QTest::newRow("lone low surrogate") << QStringLiteral("a") + QChar(0xdf9f) << false;
    QTest::newRow("surrogates in the wrong order")
        << QStringLiteral("a") + QChar(0xdf9f) + QChar(0xd842) << false;
}

// An attribute's name is refused exactly where XML 1.0 allows no name. The
// DOM parser's own refusals stand (it takes no name with a colon first or
// two colons, reading prefixes): no more is refused than it refuses.
void TestDomFromText::attributeNamesAreWhatXmlAllows()
{
    QFETCH(QString, name);
    QFETCH(bool, allowed);
    QCOMPARE(XmlName::isName(name), allowed);
    const QString text = QStringLiteral("<r>\n<t a=\"1\" %1=\"2\"/>\n</r>").arg(name);
    QDomDocument document;
    QString where;
    const DomFromText::Fault fault = DomFromText::read(text, document, &where);
    const DomFromText::Survey reader = DomFromText::readerSurvey(text, DomFromText::unlimited, {});
    if (!allowed) {
        QCOMPARE(fault, DomFromText::Fault::NotXml);
        QVERIFY(reader.notXml);
        // Refused by the reader itself where it reads no name (a digit
        // first, a lone surrogate), with its own reason.
        QVERIFY2(where.startsWith(QStringLiteral("line 2, column ")), qPrintable(where));
        return;
    }
    QDomDocument toolkit;
    const bool taken = bool(toolkit.setContent(text));
    QCOMPARE(fault == DomFromText::Fault::None, taken);
    QCOMPARE(!reader.notXml, taken);
    if (taken)
        QCOMPARE(document.documentElement().firstChildElement().attribute(name),
                 QStringLiteral("2"));
}

void TestDomFromText::tellsHowLongATextMayBe()
{
    // A text broken by a comment is one text of both halves' length.
    const QString half(DomFromText::longestText * 3 / 4, QLatin1Char('x'));
    QDomDocument document;
    qsizetype longest = 0;
    QCOMPARE(DomFromText::read("<r><t>" + half + "<!--c-->" + half + "</t>\n<u>y</u></r>", document,
                               nullptr, DomFromText::unlimited, {}, nullptr, &longest),
             DomFromText::Fault::None);
    const qsizetype joined = document.documentElement().firstChildElement().text().size();
    QCOMPARE(joined, 2 * half.size());
    QVERIFY(longest >= joined);
    QCOMPARE(DomFromText::cutLongTexts(document), 1);
}

// The plain walk that reading tries first, held to the toolkit's reader over
// every corpus file: where the walk takes a text the reader reads, it finds
// the same blanks and declaration, a bound on the texts' length that holds,
// and no markup inside elements where there is some; it never takes a text
// beyond an element limit the reader refuses it for. It takes most files,
// or the comparison would say little.
void TestDomFromText::plainWalkFindsWhatTheReaderFinds()
{
    const QString root = TestSupport::fixturePath(QStringLiteral("corpus"));
    QDirIterator it(root, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    int taken = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<QString> text = XmlFileText::decode(file.readAll());
        if (!text)
            continue;
        ++files;
        const QByteArray name = QDir(root).relativeFilePath(path).toUtf8();
        const DomFromText::Survey reader =
            DomFromText::readerSurvey(*text, DomFromText::unlimited, {});
        DomFromText::Survey walk;
        if (!DomFromText::quickSurvey(*text, DomFromText::unlimited, {}, walk))
            continue;
        // A text the reader refuses as not XML is refused when the document
        // is built; only its limits matter here, and the corpus has none.
        if (reader.notXml)
            continue;
        ++taken;
        QVERIFY2(!reader.tooDeep && !reader.tooLarge, name.constData());
        QVERIFY2(walk.blanks == reader.blanks, name.constData());
        QVERIFY2(walk.declaration == reader.declaration, name.constData());

        // What the whole text counts for, by the reader: one element less
        // and the reader refuses it, so the walk must not take it.
        const DomFromText::Survey counted = DomFromText::readerSurvey(*text, 0, {});
        QVERIFY2(counted.tooLarge && counted.counted > 0, name.constData());
        DomFromText::Survey under;
        QVERIFY2(!DomFromText::quickSurvey(*text, counted.counted - 1, {}, under),
                 name.constData());

        QDomDocument document;
        QVERIFY2(document.setContent(*text), name.constData());
        qsizetype longest = 0;
        bool markup = false;
        for (QDomNode node = document.documentElement(); !node.isNull();) {
            if (node.isElement()) {
                QDomNode child = node.firstChild();
                bool hasText = false;
                for (; !child.isNull(); child = child.nextSibling()) {
                    hasText = hasText || child.isText();
                    markup = markup || child.isComment() || child.isProcessingInstruction();
                }
                if (hasText)
                    longest = std::max(longest, node.toElement().text().size());
            }
            if (node.hasChildNodes()) {
                node = node.firstChild();
                continue;
            }
            while (!node.isNull() && node.nextSibling().isNull())
                node = node.parentNode();
            if (!node.isNull())
                node = node.nextSibling();
        }
        QVERIFY2(walk.longestText >= longest, name.constData());
        QVERIFY2(walk.markupInElements || !markup, name.constData());
    }
    QVERIFY(files > 400);
    QVERIFY2(taken * 2 > files, qPrintable(QStringLiteral("%1 of %2").arg(taken).arg(files)));
}

} // namespace tst_dom_from_text
#include "tst_dom_from_text.moc"
