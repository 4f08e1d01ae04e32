// The folders stand one above another: platform/ at the bottom includes no
// other folder of the program, and the model includes nothing of the score
// document (document/) or of the window (app/) built on it.
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace tst_source_layers {

namespace {

// "folder/file.h: #include ..." for each include in `folder` of a header
// from one of the folders `above`.
QStringList includesFrom(const QString &folder, const QStringList &above)
{
    static const QRegularExpression include(QStringLiteral("^#include \"([a-z]+)/([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    const QDir dir(TestSupport::sourcePath(folder));
    const QStringList names =
        dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("%1/%2: unreadable").arg(folder, name)};
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = include.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (above.contains(match.captured(1)))
                found << QStringLiteral("%1/%2: %3").arg(folder, name, match.captured(0));
        }
    }
    return found;
}

} // namespace

class TestSourceLayers : public QObject
{
    Q_OBJECT

private slots:
    void folderIncludesNothingAbove_data();
    void folderIncludesNothingAbove();
};

void TestSourceLayers::folderIncludesNothingAbove_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("above");
    const QStringList program{"app",     "model",  "notenames", "document", "glyphs",
                              "drawing", "layout", "view",      "dialogs",  "platform"};
    QStringList abovePlatform = program;
    abovePlatform.removeAll(QStringLiteral("platform"));
    QTest::newRow("platform") << "platform" << abovePlatform;
    QTest::newRow("model") << "model" << QStringList{"document", "app"};
}

void TestSourceLayers::folderIncludesNothingAbove()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, above);
    QVERIFY(QDir(TestSupport::sourcePath(folder)).exists());
    const QStringList found = includesFrom(folder, above);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

VELMORA_TEST_MAIN(TestSourceLayers)

} // namespace tst_source_layers

#include "tst_source_layers.moc"
