// Saving is stable: every corpus file the loader accepts, saved as a score
// file, read back and saved again, gives the same bytes (apart from the
// time of the save), so that a file never changes or grows by being opened
// and saved. Texts broken by comments or processing instructions are the
// case that once grew at every save; an ending whose text is a blank, which
// the first save writes beside the ending's offset, the case that once
// changed at the second; so did two endings that start at one bar line and
// a note with a second pitch.
#include "support/testenvironment.h"

#include "app/version.h"
#include "model/page.h"
#include "model/score.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_save_read_save {

namespace {

QString corpusRoot()
{
    return TestSupport::fixturePath(QStringLiteral("corpus"));
}

QString withoutUpdateTime(QString text)
{
    static const QRegularExpression time(
        QStringLiteral("<last-update-date-time>[^<]*</last-update-date-time>"));
    return text.replace(time, QString());
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The renderer's score file of `input` written to `output`; its error
// output when it fails.
QString renderScoreFile(const QString &input, const QString &output)
{
    QProcess process;
    process.start(TestSupport::renderToolPath(), {input, QStringLiteral("--tnsx"), output});
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("the renderer did not finish");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromUtf8(process.readAllStandardError()) + QStringLiteral(" (failed)");
    return QString();
}

} // namespace

class TestSaveReadSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savedTwiceTheSame_data();
    void savedTwiceTheSame();
    void brokenTextReadsJoined_data();
    void brokenTextReadsJoined();
    void blankEndingKeepsItsText_data();
    void blankEndingKeepsItsText();
    void oddMeasuresSavedTwiceTheSame_data();
    void oddMeasuresSavedTwiceTheSame();

private:
    // Loads `path` (a MusicXML file), saves it, reads the saved file and
    // saves that; false when the loader refuses the file. With `horizontal`
    // the score is written horizontally from the first save on.
    bool saveReadSave(const QString &path, QByteArray *first, QByteArray *second,
                      bool horizontal = false);

    QTemporaryDir m_dir;
};

void TestSaveReadSave::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

bool TestSaveReadSave::saveReadSave(const QString &path, QByteArray *first, QByteArray *second,
                                    bool horizontal)
{
    const QString firstPath = m_dir.filePath(QStringLiteral("first.tnsx"));
    const QString secondPath = m_dir.filePath(QStringLiteral("second.tnsx"));
    TestSupport::prompter().reset();
    Score score(QString::fromLatin1(Velmora::programVersion), 1, false);
    if (!score.readMusicXmlFile(path) || !score.parseScoreXml(false))
        return false;
    score.page->horizontal = horizontal;
    if (!score.saveFileAs(firstPath))
        return false;
    Score again(QString::fromLatin1(Velmora::programVersion), 1, false);
    if (!again.readFile(firstPath) || !again.parseScoreXml(false) || !again.saveFileAs(secondPath))
        return false;
    *first = bytesOf(firstPath);
    *second = bytesOf(secondPath);
    return true;
}

void TestSaveReadSave::savedTwiceTheSame_data()
{
    QTest::addColumn<QString>("file");
    QDirIterator it(
        corpusRoot(),
        {QStringLiteral("*.xml"), QStringLiteral("*.musicxml"), QStringLiteral("*.mxl")},
        QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files.append(QDir(corpusRoot()).relativeFilePath(it.next()));
    files.sort();
    for (const QString &file : std::as_const(files))
        QTest::newRow(qPrintable(file)) << file;
}

void TestSaveReadSave::savedTwiceTheSame()
{
    QFETCH(QString, file);
    QByteArray first;
    QByteArray second;
    if (!saveReadSave(corpusRoot() + QLatin1Char('/') + file, &first, &second)) {
        // Refused with its message, or not a score: nothing was saved.
        QCOMPARE(TestSupport::prompter().texts(QStringLiteral("warning")).size(), 1);
        QSKIP("refused by the loader");
    }
    QVERIFY(!first.isEmpty());
    QCOMPARE(withoutUpdateTime(QString::fromUtf8(second)),
             withoutUpdateTime(QString::fromUtf8(first)));
}

void TestSaveReadSave::brokenTextReadsJoined_data()
{
    QTest::addColumn<QString>("duration"); // the content of the one note's duration
    QTest::newRow("instruction") << QStringLiteral("1<?pi x?>6");
    QTest::newRow("comment") << QStringLiteral("1<!-- c -->6");
    QTest::newRow("both, and a CDATA") << QStringLiteral("<!--a-->1<?pi?><![CDATA[6]]>");
}

void TestSaveReadSave::brokenTextReadsJoined()
{
    QFETCH(QString, duration);
    const QString text =
        QStringLiteral("<score-partwise><part-list><score-part id=\"P1\"/></part-list>"
                       "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>4"
                       "</divisions></attributes><note><pitch><step>C</step><octave>4</octave>"
                       "</pitch><duration>%1</duration><voice>1</voice><type>whole</type>"
                       "</note></measure></part></score-partwise>")
            .arg(duration);
    const QString path = m_dir.filePath(QStringLiteral("broken.musicxml"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    QByteArray first;
    QByteArray second;
    QVERIFY(saveReadSave(path, &first, &second));
    QVERIFY2(first.contains("<duration>16</duration>"), first.constData());
    QCOMPARE(withoutUpdateTime(QString::fromUtf8(second)),
             withoutUpdateTime(QString::fromUtf8(first)));
}

void TestSaveReadSave::blankEndingKeepsItsText_data()
{
    QTest::addColumn<QString>("blank"); // the text of the measure's ending
    QTest::newRow("a space") << QStringLiteral(" ");
    QTest::newRow("an ideographic space and a tab") << QStringLiteral("\u3000\t");
}

// The renderer's save of a score file, read by the renderer and saved
// again, is the same file, and the ending keeps its text before the offset
// the saves write into it.
void TestSaveReadSave::blankEndingKeepsItsText()
{
    QFETCH(QString, blank);
    const QString text =
        QStringLiteral("<score-partwise><part-list><score-part id=\"P1\"/></part-list>"
                       "<part id=\"P1\"><measure number=\"1\">"
                       "<barline location=\"left\"><ending number=\"1\" type=\"start\">%1"
                       "</ending></barline><attributes><divisions>1</divisions></attributes>"
                       "<note><pitch><step>C</step><octave>4</octave></pitch>"
                       "<duration>4</duration><voice>1</voice><type>whole</type></note>"
                       "<barline location=\"right\"><ending number=\"1\" type=\"stop\"/>"
                       "</barline></measure></part></score-partwise>")
            .arg(blank);
    const QString input = m_dir.filePath(QStringLiteral("ending.musicxml"));
    {
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    const QString firstPath = m_dir.filePath(QStringLiteral("ending-first.tnsx"));
    const QString secondPath = m_dir.filePath(QStringLiteral("ending-second.tnsx"));
    QString failure = renderScoreFile(input, firstPath);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = renderScoreFile(firstPath, secondPath);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString first = QString::fromUtf8(bytesOf(firstPath));
    const QString second = QString::fromUtf8(bytesOf(secondPath));
    const QRegularExpression kept(QStringLiteral("<ending [^>]*>") +
                                  QRegularExpression::escape(blank) +
                                  QStringLiteral("<tarn-offset "));
    QVERIFY2(first.contains(kept), qPrintable(first));
    QCOMPARE(withoutUpdateTime(second), withoutUpdateTime(first));
}

void TestSaveReadSave::oddMeasuresSavedTwiceTheSame_data()
{
    QTest::addColumn<QString>("measure"); // the one measure's content after its attributes
    QTest::addColumn<bool>("horizontal");
    const QString note = QStringLiteral("<note><pitch><step>C</step><octave>4</octave></pitch>"
                                        "<duration>4</duration><voice>1</voice><type>whole</type>"
                                        "</note>");
    // The measure holds one ending slot: the first save wrote its offset
    // into the first ending only, and the second ending's default then took
    // its place.
    QTest::newRow("two endings start at one bar line, horizontal")
        << QStringLiteral("<barline location=\"left\"><ending number=\"1\" type=\"start\"/>"
                          "<ending number=\"2\" type=\"start\"/></barline>") +
               note +
               QStringLiteral("<barline location=\"right\"><ending number=\"1\" "
                              "type=\"stop\"/></barline>")
        << true;
    // The save keeps the first pitch: the note is read from it alone.
    QTest::newRow("a second pitch without a step")
        << QStringLiteral("<note><pitch><step>D</step><alter>1</alter><octave>4</octave></pitch>"
                          "<pitch><octave>5</octave></pitch><duration>4</duration><voice>1"
                          "</voice><type>whole</type></note>")
        << false;
    // The first save wrote the missing step as "<step></step>", which the
    // reader keeps as "<step/>".
    QTest::newRow("a pitch without a step, at the largest octave")
        << QStringLiteral("<note><pitch><octave>2147483647</octave></pitch><duration>4</duration>"
                          "<voice>1</voice><type>whole</type></note>")
        << false;
}

// A measure written by hand, as no program writes one, saved, read and
// saved again gives the same bytes.
void TestSaveReadSave::oddMeasuresSavedTwiceTheSame()
{
    QFETCH(QString, measure);
    QFETCH(bool, horizontal);
    const QString text =
        QStringLiteral("<score-partwise><part-list><score-part id=\"P1\"/></part-list>"
                       "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1"
                       "</divisions></attributes>%1</measure></part></score-partwise>")
            .arg(measure);
    const QString path = m_dir.filePath(QStringLiteral("odd.musicxml"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    QByteArray first;
    QByteArray second;
    QVERIFY(saveReadSave(path, &first, &second, horizontal));
    QCOMPARE(withoutUpdateTime(QString::fromUtf8(second)),
             withoutUpdateTime(QString::fromUtf8(first)));
}

VELMORA_TEST_MAIN(TestSaveReadSave)

} // namespace tst_save_read_save
#include "tst_save_read_save.moc"
