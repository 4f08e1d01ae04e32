// The box of a text item, and where its text starts, against its font as
// measured afresh: across and vertical, at several sizes, after the font is
// changed, after the fonts on offer change under a family the item names,
// and after its text is edited and the edit undone; and the widths the
// items' shared measures hold, up to their bound and past it.
#include "support/testenvironment.h"

#include "drawing/mytextitem.h"
#include "drawing/temponotes.h"
#include "platform/derivedtextfont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QtTest>

namespace tst_text_item_box {

namespace {

// The box as the font measures it now: a text across is as wide as its
// widest line (a line with a note value as its runs are drawn), a vertical
// text one "あ" wide; each line or character one line height.
QRectF freshBox(const MyTextItem &item)
{
    const QFontMetrics metrics(item.font);
    if (!item.vertical) {
        const QStringList lines = item.text.split(QLatin1Char('\n'));
        double widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, TempoNotes::containsNote(line)
                                          ? TempoNotes::lineAdvance(line, QFontMetricsF(item.font))
                                          : double(metrics.horizontalAdvance(line)));
        return QRectF(0.0, 0.0, widest, double(metrics.height()) * lines.size());
    }
    return QRectF(0.0, 0.0, metrics.horizontalAdvance(QStringLiteral("あ")),
                  double(metrics.height()) * item.text.size());
}

// Where the first character or line stands as the font measures it now:
// a line's baseline one ascent down, a vertical text's first character one
// line height down.
QPointF freshFirstOrigin(const MyTextItem &item)
{
    const QFontMetrics metrics(item.font);
    return QPointF(0.0, item.vertical ? metrics.height() : metrics.ascent());
}

QFont sizedFont(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// A line no item of this test measured before.
QString unmeasuredLine()
{
    static int made = 0;
    return QStringLiteral("bound %1").arg(++made);
}

} // namespace

class TestTextItemBox : public QObject
{
    Q_OBJECT

private slots:
    void boxFollowsTheFont_data();
    void boxFollowsTheFont();
    void boxFollowsTheFontsOnOffer();
    void boxFollowsEdits_data();
    void boxFollowsEdits();
    void widthsHeldUpToTheirBound_data();
    void widthsHeldUpToTheirBound();
};

void TestTextItemBox::boxFollowsTheFont_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QString>("family");
    QTest::newRow("vertical syllable")
        << QStringLiteral("さくら") << true << QStringLiteral("IPAexMincho");
    QTest::newRow("vertical, another family")
        << QStringLiteral("はな") << true << QStringLiteral("DejaVu Sans");
    QTest::newRow("across, two lines")
        << QStringLiteral("rall.\nal fine") << false << QStringLiteral("DejaVu Serif");
}

void TestTextItemBox::boxFollowsTheFont()
{
    QFETCH(QString, text);
    QFETCH(bool, vertical);
    QFETCH(QString, family);
    MyTextItem item(text, vertical);
    // The same family at growing sizes, set both ways the program sets it.
    for (int pixels : {12, 30, 31, 64}) {
        item.setFont(sizedFont(family, pixels));
        QCOMPARE(item.boundingRect(), freshBox(item));
        QCOMPARE(item.characterOrigins().value(0), freshFirstOrigin(item));
        item.font = sizedFont(family, pixels + 7);
        QCOMPARE(item.boundingRect(), freshBox(item));
        QCOMPARE(item.characterOrigins().value(0), freshFirstOrigin(item));
        item.font.setBold(true);
        QCOMPARE(item.boundingRect(), freshBox(item));
    }
    // Unmeasured sizes all differ: the box is that of each font.
    MyTextItem small(text, vertical);
    small.font = sizedFont(family, 12);
    MyTextItem large(text, vertical);
    large.font = sizedFont(family, 64);
    QVERIFY(small.boundingRect().height() < large.boundingRect().height());
}

void TestTextItemBox::boxFollowsTheFontsOnOffer()
{
    // A family no font has yet: measured in the fallback first.
    const QString family = QStringLiteral("Velmora Box Check");
    const QByteArray copy = DerivedTextFont::fromFile(
        QStringLiteral("/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"), family);
    if (copy.isEmpty())
        QSKIP("IPAex Gothic is not installed");
    MyTextItem item(QStringLiteral("さくらさくら"), true);
    item.font = sizedFont(family, 40);
    MyTextItem across(QStringLiteral("Moderato"), false);
    across.font = item.font;
    const QRectF fallback = item.boundingRect();
    QCOMPARE(fallback, freshBox(item));
    QCOMPARE(across.boundingRect(), freshBox(across));

    const int id = QFontDatabase::addApplicationFontFromData(copy);
    QVERIFY(id >= 0);
    QCOMPARE(item.boundingRect(), freshBox(item));
    QVERIFY(item.boundingRect() != fallback);
    QCOMPARE(across.boundingRect(), freshBox(across));

    QVERIFY(QFontDatabase::removeApplicationFont(id));
    QCOMPARE(item.boundingRect(), freshBox(item));
    QCOMPARE(across.boundingRect(), freshBox(across));
}

void TestTextItemBox::boxFollowsEdits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("a word edited") << QStringLiteral("rit.") << QStringLiteral("ritardando");
    QTest::newRow("a line added") << QStringLiteral("rall.") << QStringLiteral("rall.\nal fine");
    QTest::newRow("a beat unit dotted")
        << QStringLiteral("\u2669 = 60") << QStringLiteral("\u2669. = 60");
}

void TestTextItemBox::boxFollowsEdits()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    // Edits write the text and font as the editor and its undo do: the
    // fields themselves, or the setter. Each box is that of the font and
    // text the item holds now, measured without the items' shared measures.
    MyTextItem item(before, false);
    item.setFont(sizedFont(QStringLiteral("DejaVu Serif"), 20));
    const QRectF first = item.boundingRect();
    QCOMPARE(first, freshBox(item));

    item.text = after;
    const QRectF edited = item.boundingRect();
    QCOMPARE(edited, freshBox(item));
    QVERIFY(edited.width() > first.width());

    item.font.setPixelSize(30);
    QCOMPARE(item.boundingRect(), freshBox(item));
    QVERIFY(item.boundingRect().width() > edited.width());

    // Undone: the box it had, line by line.
    item.text = before;
    item.setFont(sizedFont(QStringLiteral("DejaVu Serif"), 20));
    QCOMPARE(item.boundingRect(), freshBox(item));
    QCOMPARE(item.boundingRect(), first);
    QCOMPARE(item.lineWidth(before), first.width());
}

void TestTextItemBox::widthsHeldUpToTheirBound_data()
{
    // Lines measured after the measures last let their widths go, the one
    // that made them let go first, and the widths they hold then.
    QTest::addColumn<int>("measured");
    QTest::addColumn<int>("held");
    const int bound = int(MyTextItem::measuredLineBound);
    QTest::newRow("under the bound") << bound - 1 << bound - 1;
    QTest::newRow("at the bound") << bound << bound;
    QTest::newRow("one past it: all let go, the new one kept") << bound + 1 << 1;
    QTest::newRow("past it and on") << bound + 7 << 7;
}

void TestTextItemBox::widthsHeldUpToTheirBound()
{
    QFETCH(int, measured);
    QFETCH(int, held);
    MyTextItem item(QString(), false);
    item.setFont(sizedFont(QStringLiteral("DejaVu Sans"), 17));
    // New lines until the measures let go of what they held: then they
    // hold the one line that made them.
    qsizetype before = MyTextItem::measuredLineCount();
    for (qsizetype i = 0; i <= MyTextItem::measuredLineBound; ++i) {
        item.text = unmeasuredLine();
        item.boundingRect();
        const qsizetype now = MyTextItem::measuredLineCount();
        if (now < before)
            break;
        before = now;
    }
    QCOMPARE(MyTextItem::measuredLineCount(), qsizetype(1));
    const QString opening = item.text;
    const QRectF openingBox = freshBox(item);

    for (int i = 1; i < measured; ++i) {
        item.text = unmeasuredLine();
        QCOMPARE(item.boundingRect(), freshBox(item));
    }
    QCOMPARE(MyTextItem::measuredLineCount(), qsizetype(held));
    // A line asked again, whether still held or let go, has its own width.
    item.text = opening;
    QCOMPARE(item.boundingRect(), openingBox);
    QCOMPARE(MyTextItem::measuredLineCount(),
             qsizetype(measured <= MyTextItem::measuredLineBound ? held : held + 1));
}

VELMORA_TEST_MAIN(TestTextItemBox)

} // namespace tst_text_item_box
#include "tst_text_item_box.moc"
