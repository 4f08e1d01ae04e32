// A value read from a file and named in a message shows as itself, except
// for a character that shows nothing or breaks the line, which shows as its
// code; the message's text widget shows the result as it is.
#include "support/testenvironment.h"

#include "dialogs/messagetext.h"
#include "document/visibletext.h"

#include <QTest>
#include <QTextDocument>

namespace tst_visible_text {

class TestVisibleText : public QObject
{
    Q_OBJECT

private slots:
    void valueShowsInTheMessage_data();
    void valueShowsInTheMessage();
};

void TestVisibleText::valueShowsInTheMessage_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain words") << "Haru no Umi"
                                 << "Haru no Umi";
    QTest::newRow("markup and an entity") << "Rock<br>Roll &amp; more"
                                          << "Rock<br>Roll &amp; more";
    QTest::newRow("Japanese") << "春の海"
                              << "春の海";
    QTest::newRow("a character beyond the first plane")
        << QString::fromUcs4(U"clef \U0001D11E") << QString::fromUcs4(U"clef \U0001D11E");
    QTest::newRow("line separator") << "1\u20282"
                                    << "1\\u20282";
    QTest::newRow("next line") << "1\u00852"
                               << "1\\u00852";
    QTest::newRow("tab and line feed") << "1\t2\n"
                                       << "1\\u00092\\u000a";
    QTest::newRow("zero-width space") << "a\u200bb"
                                      << "a\\u200bb";
    QTest::newRow("no-break space") << "a\u00a0b"
                                    << "a\\u00a0b";
    QTest::newRow("private use beyond the first plane")
        << QString::fromUcs4(U"a\U000F0000") << "a\\uf0000";
}

void TestVisibleText::valueShowsInTheMessage()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QCOMPARE(VisibleText::of(value), shown);
    const MessageText message(QStringLiteral("Voice %1").arg(VisibleText::of(value)));
    QCOMPARE(message.document()->toRawText(), QStringLiteral("Voice ") + shown);
}

VELMORA_TEST_MAIN(TestVisibleText)

} // namespace tst_visible_text

#include "tst_visible_text.moc"
