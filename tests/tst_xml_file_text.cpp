// Decoding an XML file's bytes by its byte-order mark or its declaration,
// with UTF-8 as the fallback, and a declaration that then says UTF-8; bytes
// not valid in that encoding refused with their place and the likely
// encoding, by the decoder and by the program's file reading.
#include "support/testenvironment.h"

#include "document/xmlfiletext.h"
#include "model/score.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace tst_xml_file_text {

namespace {

QByteArray encoded(const char *encoding, const QString &text)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// %1 takes the encoding name and %2 the element's text. A two-string arg fills both in one pass,
// so a "%1" inside the text would stay as written.
const QString declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?><a>%2</a>");

// `text` as UTF-16 with its byte-order mark, unit by unit: a surrogate
// without its other half is written as it stands.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff");
    for (const QChar c : text) {
        // For 'a' (0x0061), high is 0x00 and low is 0x61, so little-endian appends 61 00 and
        // big-endian appends 00 61.
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xff);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}

// `codes` as UTF-32, code by code, with a byte-order mark when `mark`: a
// code past U+10FFFF is written as it stands.
QByteArray utf32(const QList<uint> &codes, bool littleEndian, bool mark)
{
    QByteArray bytes;
    const auto put = [&](uint code) {
        // Little-endian shifts by 0, 8, 16 and 24, putting the lowest byte first; big-endian
        // shifts from 24 down to 0. The mark 0xFEFF becomes FF FE 00 00 or 00 00 FE FF.
        for (int i = 0; i < 4; ++i)
            bytes.append(char(code >> (littleEndian ? 8 * i : 24 - 8 * i)));
    };
    if (mark)
        put(0xFEFF);
    for (const uint code : codes)
        put(code);
    return bytes;
}

// Unlike utf16, toUcs4 joins a surrogate pair into one code, so "\U0001D11E" yields the single
// code 0x1D11E. That is why UTF-32 rows build their codes here.
QList<uint> codesOf(const QString &text)
{
    QList<uint> codes;
    for (const char32_t code : text.toUcs4())
        codes.append(code);
    return codes;
}

} // namespace

class TestXmlFileText : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void latin1Fixture();
    void refusal_data();
    void refusal();
    void fileReadingRefuses();
};

void TestXmlFileText::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    // A Latin-1 letter sits beside two characters outside Latin-1, so a decoder that read each
    // byte as one character would not match.
    const QString text = QStringLiteral("Caf\u00e9 \u5c3a\u516b");
    QTest::newRow("UTF-8 without declaration")
        << ("<a>" + text + "</a>").toUtf8() << "<a>" + text + "</a>";
    QTest::newRow("UTF-8 byte-order mark")
        << encoded("UTF-8", declared.arg("UTF-8", text)) << declared.arg("UTF-8", text);
    QTest::newRow("UTF-16 byte-order mark")
        << encoded("UTF-16LE", declared.arg("UTF-16", text)) << declared.arg("UTF-16", text);
    QTest::newRow("UTF-32 up to U+10FFFF")
        << utf32(codesOf("<a>\U0010FFFF\U0001D11E</a>"), true, true)
        << QStringLiteral("<a>\U0010FFFF\U0001D11E</a>");
    // When the declaration names another encoding, the text comes back with that declaration
    // rewritten to UTF-8, the encoding the string now follows. The unknown name in the row after
    // this one is left as it stands, and its bytes read as UTF-8.
    QTest::newRow("ISO-8859-1 declared")
        << declared.arg("ISO-8859-1", "Caf\u00e9").toLatin1() << declared.arg("UTF-8", "Caf\u00e9");
    QTest::newRow("Shift_JIS declared, single quotes")
        << QByteArray("<?xml version='1.0' encoding='Shift_JIS'?><a>\x8e\xda\x94\xaa</a>")
        << QStringLiteral("<?xml version='1.0' encoding='UTF-8'?><a>\u5c3a\u516b</a>");
    QTest::newRow("unknown encoding reads as UTF-8")
        << declared.arg("x-no-such-code", text).toUtf8() << declared.arg("x-no-such-code", text);
    // No bytes decode to an empty string, not to a refusal.
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestXmlFileText::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QString fault;
    const std::optional<QString> text = XmlFileText::decode(bytes, &fault);
    // On a refusal, the fault text becomes the failure message.
    QVERIFY2(text, qPrintable(fault));
    QCOMPARE(*text, expected);
}

void TestXmlFileText::latin1Fixture()
{
    QFile file(TestSupport::sourcePath("tests/fixtures/Encoding-Latin1Lyrics.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // value_or gives an empty string on a refusal, so the checks below fail instead of reading an
    // empty optional.
    const QString text = XmlFileText::decode(file.readAll()).value_or(QString());
    QVERIFY(text.contains(QStringLiteral("<text>Caf\u00e9 \u00e0 l'eau</text>")));
    QVERIFY(text.contains(QStringLiteral("<part-name>Fl\u00fbte</part-name>")));
    // The fixture's declaration, whatever it named, must come back saying UTF-8.
    QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
}

void TestXmlFileText::refusal_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("place");  // where the first bad byte stands
    QTest::addColumn<QString>("advice"); // a part of what the refusal advises

    const QByteArray head("<?xml version=\"1.0\"?>\n<a>\n");
    QTest::newRow("Shift_JIS without declaration")
        << head + "  <b>\x8e\xda\x94\xaa \x82\xb3\x82\xad\x82\xe7</b>\n</a>"
        << "line 3, column 6"
        << "probably Shift_JIS";
    QTest::newRow("Latin-1 without declaration")
        << QByteArray("<a>\n<t>Fl\xfbte \xe0 bec</t></a>") << "line 2, column 6"
        << "probably ISO-8859-1";
    // The declaration fills 38 columns and "<a>" fills 3 more, so the 0x93 byte is column 42.
    QTest::newRow("Windows-1252 declared as UTF-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\x93"
                      "Caf\xe9\x94</a>")
        << "line 1, column 42"
        << "probably Windows-1252";
    QTest::newRow("0xFF inside an element name") << head + "<me\xff"
                                                           "asure/></a>"
                                                 << "line 3, column 4"
                                                 << "the byte 0xFF";
    QTest::newRow("0xFF inside an attribute name") << head + "<measure nu\xffmber=\"1\"/></a>"
                                                   << "line 3, column 12"
                                                   << "the byte 0xFF";
    // The byte-order mark takes no column: after it "<a>" fills columns 1 to 3, and 0xE9 stands at
    // 4.
    QTest::newRow("UTF-8 after its byte-order mark")
        << QByteArray("\xef\xbb\xbf<a>\xe9</a>") << "line 1, column 4"
        << "ISO-8859-1";
    // UTF-8, Latin-1 and Shift_JIS in one file: no one encoding reads it.
    QTest::newRow("three encodings mixed")
        << head + "<b>\xe5\xb0\xba\xe5\x85\xab</b>\n<c>Caf\xe9 </c>\n<d>\x8e\xda\x94\xaa</d></a>"
        << "line 4, column 7"
        << "parts of the file are UTF-8";
    // A character of several bytes takes one column. After "<a>", the pair 0x8E 0xDA is column 4,
    // and the lone 0x94 is column 5.
    QTest::newRow("Shift_JIS declared, a byte cut off")
        << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<a>\x8e\xda\x94</a>")
        << "line 2, column 5"
        << "not valid Shift_JIS";
    // 越後獅子 in Shift_JIS and in EUC-JP holds bytes that read as UTF-8;
    // the damaged byte after it does not. (越後獅子を in EUC-JP does not
    // read as Shift_JIS.)
    QTest::newRow("Shift_JIS declared, a damaged byte")
        << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<a><t>"
                      "\x89\x7a\x8c\xe3\x8e\x82\x8e\x71</t>\n<l>\x80\x49\x83\x6d</l></a>")
        << "line 3, column 4"
        << "the character that begins with the byte 0x80 is not valid Shift_JIS, the encoding "
           "the file declares: the file is damaged there";
    // As with Shift_JIS, each two-byte character is one column: after "<l>" and one pair, the lone
    // 0xA5 is column 5.
    QTest::newRow("EUC-JP declared, a damaged byte")
        << QByteArray("<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n<a><t>"
                      "\xb1\xdb\xb8\xe5\xbb\xe2\xbb\xd2\xa4\xf2</t>\n<l>\xa5\xaa\xa5 </l></a>")
        << "line 3, column 5"
        << "the character that begins with the byte 0xA5 is not valid EUC-JP";
    QTest::newRow("Shift_JIS declared, a part in UTF-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<a><t>"
                      "\x89\x7a\x8c\xe3\x8e\x82\x8e\x71</t>\n<u>\xe8\xb6\x8a\xe5\xbe\x8c\xe7"
                      "\x8d\x85\xe5\xad\x90</u></a>")
        << "line 3, column 10"
        << "parts of the file are UTF-8";
    // Half of a surrogate pair: a pair before it is one character.
    QTest::newRow("UTF-16LE, a high surrogate alone")
        << utf16(QStringLiteral("<a>\n<b>\U0001D11E x") + QChar(0xD834) +
                     QStringLiteral("</b></a>"),
                 true)
        << "line 2, column 7"
        << "not valid UTF-16LE, the encoding its first bytes announce: the code 0xD834 there is "
           "half of a surrogate pair";
    // "<a>" fills columns 1 to 3, so the low surrogate standing alone is column 4. It has no high
    // half before it, so it cannot begin a pair.
    QTest::newRow("UTF-16BE, a low surrogate alone")
        << utf16(QStringLiteral("<a>") + QChar(0xDD1E) + QStringLiteral("</a>"), false)
        << "line 1, column 4"
        << "not valid UTF-16BE, the encoding its first bytes announce: the code 0xDD1E";
    // A code past the last character; 0x4010000 would read as U+10000.
    QTest::newRow("UTF-32LE, a code past U+10FFFF")
        << utf32(codesOf(QStringLiteral("<a>\n<b>\U0001D11E x")) << 0x110000 << codesOf("</b></a>"),
                 true, true)
        << "line 2, column 7"
        << "not valid UTF-32LE, the encoding its first bytes announce: the code 0x110000 there "
           "is not a character, as Unicode ends at 0x10FFFF";
    // No byte-order mark precedes the codes, yet the advice still names UTF-32BE as the encoding
    // the first bytes announce.
    QTest::newRow("UTF-32BE without a mark, a code that reads as a pair")
        << utf32(codesOf(QStringLiteral("<a>")) << 0x4010000 << codesOf("</a>"), false, false)
        << "line 1, column 4"
        << "not valid UTF-32BE, the encoding its first bytes announce: the code 0x4010000";
    // The place points at the declared name: everything up to encoding=" fills 30 columns, so the
    // name starts at 31.
    QTest::newRow("UTF-16 declared on UTF-8 bytes")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\xe5\xb0\xba</a>")
        << "line 1, column 31"
        << "declares the encoding UTF-16, but its bytes";
}

void TestXmlFileText::refusal()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, place);
    QFETCH(QString, advice);
    QString fault;
    const std::optional<QString> text = XmlFileText::decode(bytes, &fault);
    // If decoding wrongly succeeds, its text is shown as the failure message.
    QVERIFY2(!text, qPrintable(text.value_or(QString())));
    QVERIFY2(fault.startsWith(place + QLatin1Char(':')), qPrintable(fault));
    QVERIFY2(fault.contains(advice), qPrintable(fault));
}

// The program's reading of a file shows the refusal in one message and
// keeps nothing of the file.
void TestXmlFileText::fileReadingRefuses()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("sjis.musicxml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<score-partwise>\n<part-list><score-part id=\"P1\"><part-name>\x8e\xda\x94\xaa"
               "</part-name></score-part></part-list>\n</score-partwise>\n");
    file.close();
    // Clears what earlier tests left with the prompter, so the count below sees only this read's
    // warnings.
    TestSupport::prompter().reset();
    Score score(QStringLiteral("test"), 1, false);
    QVERIFY(!score.readMusicXmlFile(path));
    // A refused file leaves none of its text in the score.
    QVERIFY(score.documentText.isEmpty());
    const QStringList warnings = TestSupport::prompter().texts(QStringLiteral("warning"));
    // The refusal reaches the user as exactly one warning, and that warning carries both the place
    // and the likely encoding.
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QLatin1String("line 2, column 43")) &&
                 warnings.first().contains(QLatin1String("Shift_JIS")),
             qPrintable(warnings.first()));
}

VELMORA_TEST_MAIN(TestXmlFileText)

} // namespace tst_xml_file_text
#include "tst_xml_file_text.moc"
