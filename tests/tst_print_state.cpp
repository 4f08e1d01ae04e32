// The print state (items the user made invisible left out, as the exports
// draw them) ends on every way out of the exports and the clean refresh:
// memory that runs out while the picture is made or written leaves the
// window's score drawn for the screen again, its invisible word faint and
// selectable, so that the user can still show it again.
#include "support/testenvironment.h"

#include "app/allocationguard.h"
#include "app/mainwindow.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/score.h"
#include "model/voice.h"
#include "platform/allocationfailure.h"
#include "view/scorewindow.h"

#include <QAction>
#include <QFile>
#include <QGraphicsItem>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_print_state {

namespace {

// Memory runs out in `phase` (AllocationFailure) for the scope's lifetime.
class FailureScope
{
public:
    explicit FailureScope(const QByteArray &phase) { qputenv(AllocationFailure::variable, phase); }
    ~FailureScope() { qunsetenv(AllocationFailure::variable); }
    FailureScope(const FailureScope &) = delete;
    FailureScope &operator=(const FailureScope &) = delete;
};

// The score's direction whose text is `text`, null when it has none.
Direction *directionOf(Score *score, const QString &text)
{
    for (Measure *measure : std::as_const(score->measures)) {
        for (MePart *cell : std::as_const(measure->parts)) {
            for (Voice *voice : cell->voices.madeVoices()) {
                for (Direction *direction : std::as_const(voice->directions)) {
                    if (direction->text == text)
                        return direction;
                }
            }
        }
    }
    return nullptr;
}

// Whether the direction is drawn as the screen draws an invisible item:
// faint, and there to be selected.
bool drawnFaintAndSelectable(const Direction *direction)
{
    const QGraphicsItem *item = direction->item;
    return item && item->isVisible() && item->opacity() < 1.0 &&
           item->flags().testFlag(QGraphicsItem::ItemIsSelectable);
}

} // namespace

class TestPrintState : public QObject
{
    Q_OBJECT

private slots:
    void screenStateComesBack_data();
    void screenStateComesBack();
};

void TestPrintState::screenStateComesBack_data()
{
    QTest::addColumn<QString>("action"); // the window's action that fails
    QTest::addColumn<QString>("phase");  // where memory runs out
    QTest::newRow("SVG export, writing the pages") << "actionExportSvg"
                                                   << "export";
    QTest::newRow("SVG export, drawing for print") << "actionExportSvg"
                                                   << "layout";
    QTest::newRow("PDF export, writing the file") << "actionExportPdf"
                                                  << "export";
    QTest::newRow("PDF export, drawing for print") << "actionExportPdf"
                                                   << "layout";
    QTest::newRow("clean refresh, drawing") << "actionRefreshClean"
                                            << "layout";
}

void TestPrintState::screenStateComesBack()
{
    QFETCH(QString, action);
    QFETCH(QString, phase);
    TestSupport::ScriptedPrompter &prompter = TestSupport::prompter();
    prompter.reset();
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("sakura.musicxml"));
    QVERIFY(QFile::copy(TestSupport::samplePath(), input));
    MainWindow window;
    QVERIFY(window.importNewFromPath(input));
    Score *score = window.currentScore();
    QVERIFY(score);
    Direction *tempo = directionOf(score, QStringLiteral("Moderato"));
    QVERIFY(tempo);
    tempo->visibility = 2;
    QVERIFY(score->generateScore());
    QVERIFY(drawnFaintAndSelectable(tempo));

    QAction *triggered = window.findChild<QAction *>(action);
    QVERIFY(triggered);
    prompter.fileAnswers << dir.filePath(
        QStringLiteral("out.") +
        (action.contains(QLatin1String("Svg")) ? QStringLiteral("svg") : QStringLiteral("pdf")));
    bool survived = true;
    {
        const FailureScope failure(phase.toUtf8());
        survived = AllocationGuard::run(AllocationGuard::actionOf(triggered),
                                        [&] { triggered->trigger(); });
    }
    QVERIFY(!survived);
    QCOMPARE(prompter.texts(QStringLiteral("warning")).size(), 1);

    // The state is the screen's at once; the picture follows from the
    // event loop, once the failure is told.
    QVERIFY(!score->cleanOutput);
    QVERIFY(score->page->screenDecorations);
    QCoreApplication::processEvents();
    QVERIFY(drawnFaintAndSelectable(tempo));
    tempo->item->setSelected(true);
    QVERIFY(tempo->item->isSelected());
    // And every later picture too.
    QAction *refresh = window.findChild<QAction *>(QStringLiteral("actionRefresh"));
    QVERIFY(refresh);
    refresh->trigger();
    QVERIFY(drawnFaintAndSelectable(tempo));
}

VELMORA_TEST_MAIN(TestPrintState)

} // namespace tst_print_state
#include "tst_print_state.moc"
