// Score document access: replacing the document from text (and refusing
// text that is not XML), the text of a named child element, and the font
// families of the MusicXML defaults.
#include "support/testenvironment.h"

#include "app/version.h"
#include "model/score.h"

namespace tst_document_access {

namespace {

// Parses into the caller's document and returns its root; a fixture that is not XML stops the
// whole run through qFatal instead of failing one row.
QDomElement parsedRoot(QDomDocument &document, const QString &xml)
{
    if (!document.setContent(xml))
        qFatal("fixture is not XML: %s", qPrintable(xml));
    return document.documentElement();
}

} // namespace

class TestDocumentAccess : public QObject
{
    Q_OBJECT

private slots:
    void setXmlContent_data();
    void setXmlContent();
    void failedParseLeavesNoStaleDocument();
    void wholeBlankContentIsKept_data();
    void wholeBlankContentIsKept();
    void childElementText_data();
    void childElementText();
    void parseDefaults_data();
    void parseDefaults();
};

// Each row: the text given to setXmlContent, whether it parses, the expected root tag (empty when
// the document is left empty) and the start of the expected error message.
void TestDocumentAccess::setXmlContent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("errorPrefix");

    QTest::newRow("score") << "<score-partwise><part-list/></score-partwise>" << true
                           << "score-partwise"
                           << "";
    QTest::newRow("declaration and comment")
        << "<?xml version=\"1.0\"?>\n<!-- c -->\n<score-partwise/>" << true << "score-partwise"
        << "";
    QTest::newRow("unclosed element")
        << "<score-partwise>\n<part-list>\n</score-partwise>" << false << ""
        << "line 3, column";
    QTest::newRow("truncated file") << "<score-partwise><part" << false << ""
                                    << "line 1, column";
    // Empty text fails too; only the word "line" is fixed, not the place.
    QTest::newRow("empty text") << "" << false << ""
                                << "line";
    QTest::newRow("not XML") << "PK\x03\x04 binary" << false << ""
                             << "line 1, column";
    // 257 nested opening tags of three characters each end at column 771, where the error is
    // reported once the nesting passes the parser's depth limit.
    QTest::newRow("nested too deep")
        << QString("<a>").repeated(257) + QString("</a>").repeated(257) << false << ""
        << "line 1, column 771: elements nested deeper than";
}

void TestDocumentAccess::setXmlContent()
{
    QFETCH(QString, text);
    QFETCH(bool, parsed);
    QFETCH(QString, root);
    QFETCH(QString, errorPrefix);

    Score score(Velmora::programVersion, 1, false);
    QString error;
    QCOMPARE(score.setXmlContent(text, &error), parsed);
    // After a failed parse the document has no root, so its tag name is empty and matches the
    // empty `root` of the failing rows.
    QCOMPARE(score.document.documentElement().tagName(), root);
    if (parsed) {
        QVERIFY(error.isEmpty());
    } else {
        QVERIFY2(error.startsWith(errorPrefix), qPrintable(error));
        // The message must go on past the prefix by more than a few characters, giving the reason.
        QVERIFY(error.size() > errorPrefix.size() + 3); // a reason follows the place
    }
    // The message is optional.
    QCOMPARE(score.setXmlContent(text), parsed);
}

// A failed parse after a good one empties the document instead of keeping the old score.
void TestDocumentAccess::failedParseLeavesNoStaleDocument()
{
    Score score(Velmora::programVersion, 1, false);
    QVERIFY(score.setXmlContent("<score-partwise><part id=\"P1\"/></score-partwise>"));
    QVERIFY(!score.setXmlContent("<score-partwise><part"));
    QVERIFY(score.document.documentElement().isNull());
}

// The toolkit's parser drops every text of white space alone; a blank that
// is the whole content of an element on one line is content and stays.
void TestDocumentAccess::wholeBlankContentIsKept_data()
{
    // Each row: the input text and the document as written back compactly.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("document");

    // A full-width blank that is the element's whole content stays in the document.
    QTest::newRow("ideographic space") << QString::fromUtf8("<lyric><text>\u3000</text></lyric>")
                                       << QString::fromUtf8("<lyric><text>\u3000</text></lyric>");
    QTest::newRow("no-break space and space")
        << QString::fromUtf8("<d><words>\u00a0</words><rehearsal> </rehearsal></d>")
        << QString::fromUtf8("<d><words>\u00a0</words><rehearsal> </rehearsal></d>");
    // The character reference is resolved, so the written document holds the character itself.
    QTest::newRow("character reference")
        << "<credit><credit-words>&#x3000;</credit-words></credit>"
        << QString::fromUtf8("<credit><credit-words>\u3000</credit-words></credit>");
    QTest::newRow("blanks in document order")
        << QString::fromUtf8("<a><b> </b><c><d>x</d><e>\u3000</e></c><f/><g>\t</g></a>")
        << QString::fromUtf8("<a><b> </b><c><d>x</d><e>\u3000</e></c><f/><g>\t</g></a>");
    // The indentation between elements and the spaces around the empty d element are not the whole
    // content of any element, so they are dropped.
    QTest::newRow("between elements") << "<a>\n  <b>x</b>\n  <c> <d/> </c>\n</a>"
                                      << "<a><b>x</b><c><d/></c></a>";
    // A blank that spans lines is dropped as the toolkit's parser drops it, leaving an empty
    // element.
    QTest::newRow("empty element over lines") << "<a><b>\n    </b></a>"
                                              << "<a><b/></a>";
}

void TestDocumentAccess::wholeBlankContentIsKept()
{
    QFETCH(QString, text);
    QFETCH(QString, document);
    Score score(Velmora::programVersion, 1, false);
    QVERIFY(score.setXmlContent(text));
    // An indent of -1 adds no white space, so any blank in the output came from the input.
    QCOMPARE(score.document.toString(-1), document);
}

// Each row: the XML whose root is searched, the tag asked for, and the text expected; every row
// that finds no match expects an empty string.
void TestDocumentAccess::childElementText_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");

    QTest::newRow("found") << "<note><step>D</step><octave>4</octave></note>"
                           << "octave"
                           << "4";
    QTest::newRow("empty child") << "<note><step/></note>"
                                 << "step"
                                 << "";
    QTest::newRow("first of two") << "<note><step>D</step><step>E</step></note>"
                                  << "step"
                                  << "D";
    // Tag matching is case-sensitive, so Step finds nothing.
    QTest::newRow("case-sensitive") << "<note><step>D</step></note>"
                                    << "Step"
                                    << "";
    // Only direct children of the root are searched: the step inside pitch is not found.
    QTest::newRow("direct children only") << "<note><pitch><step>D</step></pitch></note>"
                                          << "step"
                                          << "";
    QTest::newRow("missing") << "<note><rest/></note>"
                             << "step"
                             << "";
    // The text of the whole child, with the comment left out and its own child's text included: C,
    // # and s give "C#s".
    QTest::newRow("text of descendants") << "<note><step>C<!-- x --><b>#</b>s</step></note>"
                                         << "step"
                                         << "C#s";
    // A text node that reads "step" is not an element and is passed over.
    QTest::newRow("text node with same name skipped") << "<note>step<step>F</step></note>"
                                                      << "step"
                                                      << "F";
}

void TestDocumentAccess::childElementText()
{
    QFETCH(QString, xml);
    QFETCH(QString, tag);
    QFETCH(QString, expected);

    QDomDocument document;
    // childElementText is static and takes the root of the caller's document.
    QCOMPARE(Score::childElementText(parsedRoot(document, xml), tag), expected);
}

// Each row: the defaults element, and the word and lyric font families expected afterwards.
void TestDocumentAccess::parseDefaults_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("lyric");

    // The score starts with "unset" in both, so untouched fields show.
    QTest::newRow("lyric font only")
        << "<defaults><lyric-font font-family=\"MS Mincho\" font-size=\"10\"/></defaults>"
        << "unset"
        << "MS Mincho";
    QTest::newRow("both") << "<defaults><word-font font-family=\"Arial\"/>"
                             "<lyric-font font-family=\"Yu Gothic\"/></defaults>"
                          << "Arial"
                          << "Yu Gothic";
    // A lyric-font without font-family still sets the lyric family, to empty.
    QTest::newRow("missing attribute") << "<defaults><lyric-font font-size=\"10\"/></defaults>"
                                       << "unset"
                                       << "";
    // Both elements are read in order, so the later one's family is kept.
    QTest::newRow("last one wins") << "<defaults><word-font font-family=\"A\"/>"
                                      "<word-font font-family=\"B\"/></defaults>"
                                   << "B"
                                   << "unset";
    // Only the exact tags word-font and lyric-font are read; music-font and the differently cased
    // Word-Font are ignored.
    QTest::newRow("other children ignored") << "<defaults><scaling/><music-font font-family=\"X\"/>"
                                               "<Word-Font font-family=\"Y\"/></defaults>"
                                            << "unset"
                                            << "unset";
}

void TestDocumentAccess::parseDefaults()
{
    QFETCH(QString, xml);
    QFETCH(QString, word);
    QFETCH(QString, lyric);

    Score score(Velmora::programVersion, 1, false);
    score.wordFontFamily = score.lyricFontFamily = QStringLiteral("unset");
    QDomDocument document;
    score.parseDefaults(parsedRoot(document, xml));
    QCOMPARE(score.wordFontFamily, word);
    QCOMPARE(score.lyricFontFamily, lyric);
}

VELMORA_TEST_MAIN(TestDocumentAccess)

} // namespace tst_document_access
#include "tst_document_access.moc"
