// Score's construction, its default page and style settings, the changed
// flags, the undo-state slots and the autosave timer.
#include "model/score.h"

#include "dialogs/dialogtranspose.h"
#include "dialogs/notenamedialog.h"
#include "model/credit.h"
#include "model/measure.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/selecteddirection.h"
#include "model/selecteddirective.h"
#include "model/selectednotation.h"
#include "model/selectednote.h"
#include "model/style.h"
#include "view/scene.h"

#include <QAction>
#include <QFontInfo>
#include <QProcess>
#include <QSvgRenderer>
#include <QTimer>
#include <QUndoStack>

namespace {
// The repeating autosave period, also used by autoSaveTimerStart to restart the timer.
constexpr int autoSaveIntervalMs = 10000;
}

Score::Score(const QString &programVersion, int scoreNumber, bool autoSave, QWidget *parent)
    : QGraphicsView(parent), programVersion(programVersion), scoreNumber(scoreNumber)
{
    staffLyricFontFamily = QStringLiteral("VelmoraStaff");
    // The style defaults need the resolved family, so this comes first.
    textFontFamily = resolveTextFontFamily();

    setTransformationAnchor(QGraphicsView::NoAnchor);
    setRenderHint(QPainter::Antialiasing, true);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Both pages receive the same defaults, so the working page and the default page start out
    // equal.
    page = new Page;
    defaultPage = new Page;
    setDefaultPage(defaultPage);
    setDefaultPage(page);

    defaultPart = new Part(this);
    setPartDefaults(defaultPart);

    // As with the pages, the working style and the default style start from the same defaults;
    // setDefaultStyle reads textFontFamily.
    style = new Style;
    defaultStyle = new Style;
    setDefaultStyle(defaultStyle);
    setDefaultStyle(style);

    process = new QProcess;
    // While this shared pointer lives, NoteFonts::renderer returns this same renderer to any other
    // caller that asks for the common font.
    commonRenderer = NoteFonts::renderer(NoteFonts::commonFontPath());

    // The scene is built on the page only after the page has its defaults.
    scene = new Scene(page, this);
    setScene(scene);

    // The actions are created here without final texts; retranslateContextMenu at the end sets
    // them in the current language.
    createContextActions();

    transposeDialog = new DialogTranspose(this);
    transposeDialog->retranslate();
    connect(transposeDialog, &DialogTranspose::sigTransposeUpdated, this, &Score::transposeChange);

    // Without autosave, autoSaveTimer stays null, which autoSaveTimerStart and autoSaveTimerStop
    // test for.
    if (autoSave) {
        autoSaveTimer = new QTimer(this);
        connect(autoSaveTimer, &QTimer::timeout, this, &Score::autoSave);
        autoSaveTimer->start(autoSaveIntervalMs);
    }

    createDirectiveActions();

    noteNameDialog = new NoteNameDialog(this);
    connect(noteNameDialog, &NoteNameDialog::noteNameChanged, this, &Score::noteNameChangeApply);

    undoStack = new QUndoStack(this);
    connect(undoStack, &QUndoStack::canUndoChanged, this, &Score::canUndo);
    connect(undoStack, &QUndoStack::canRedoChanged, this, &Score::canRedo);
    // Each push, undo or redo marks a change for the next autosave tick.
    connect(undoStack, &QUndoStack::indexChanged, this, &Score::undoIndexChanged);
    connect(scene, &QGraphicsScene::selectionChanged, this, &Score::selectionChanged);
    // Served from the event loop, so an item's handler never regenerates
    // (and deletes itself) from inside.
    connect(this, &Score::sigRegenerate, this, &Score::generateScore);

    creatorVersion = programVersion;
    lastUpdate = QStringLiteral("Unknown");
    setAcceptDrops(true);

    retranslateContextMenu();
}

Score::~Score()
{
    // The undo stack and the scene report to this score's slots while they
    // go, and their commands and items may point into the model: they go
    // first, while the score is whole.
    delete undoStack;
    delete scene;
    // The model objects follow, which only the score owns; the QObject children (actions, dialogs,
    // timer) go afterwards, with the view base.
    qDeleteAll(measures);
    qDeleteAll(credits);
    qDeleteAll(selectedNotes);
    qDeleteAll(selectedDirections);
    qDeleteAll(selectedNotations);
    qDeleteAll(selectedDirectives);
    qDeleteAll(parts);
    delete defaultPart;
    delete page;
    delete defaultPage;
    delete style;
    delete defaultStyle;
    // The process has no parent, so it is deleted by hand.
    delete process;
}

void Score::createContextActions()
{
    // Each action is a child of the score and runs its slot when triggered.
    auto make = [this](const QString &text, void (Score::*slot)()) {
        auto *action = new QAction(text, this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actChangeFitting = make(tr("Change Fitting"), &Score::changeBreakFitting);
    actDelete = make(tr("Delete"), &Score::deleteSelectedSymbol);
    actFontProperty = make(tr("Font Property"), &Score::fontChangeCommand);
    actResetPosition = make(tr("Reset Position"), &Score::resetMoveCommand);
    actSetFont = make(tr("Set Font"), &Score::setTextFontCommand);
    actDefaultFont = make(tr("Default Font"), &Score::resetTextFontCommand);
    actHorizontal = make(tr("Horizontal"), &Score::setTextHorizontalCommand);
    actVertical = make(tr("Vertical"), &Score::setTextVerticalCommand);
    actVerticalWriting = make(tr("VerticalWriting"), &Score::setTextVerticalWritingCommand);
    actDefaultDirection = make(tr("Default Direction"), &Score::setTextDefaultDirectionCommand);
    actAlignHorizontally = make(tr("Align Horizontally"), &Score::alignItemsHorizontallyCommand);
    actAlignVertically = make(tr("Align Vertically"), &Score::alignItemsVerticallyCommand);
    actDefaultVisibility = make(tr("Default"), &Score::setDefaultVisibilityCommand);
    actVisible = make(tr("Visible"), &Score::setVisibleCommand);
    actInvisible = make(tr("Invisible"), &Score::setInvisibleCommand);
    actSlurCurveController = make(tr("Slur Curve Controller..."), &Score::slurShiftControl);
    // Invert Slur and Invert Tie both run reverseCommands.
    actInvertSlur = make(tr("Invert Slur"), &Score::reverseCommands);
    actOtsuToDoubleQuote = make(tr("Change Otsu to \""), &Score::otsuDoubleQuoteCommand);
    actDoubleQuoteToOtsu = make(tr("Change \" to Otsu"), &Score::otsuResetDoubleQuoteCommand);
    actResetScale = make(tr("Reset Scale"), &Score::resetScaleCommand);
    actChangeNoteName = make(tr("Change Note Name"), &Score::noteNameChangeCommand);
    actResetNoteShift = make(tr("Reset Note Shift"), &Score::resetNoteShiftCommand);
    actInvertTie = make(tr("Invert Tie"), &Score::reverseCommands);
    actEditScale = make(tr("Edit Scale"), &Score::noteDirectiveScaleChangeCommand);
    actEnterTransposeStep =
        make(tr("Enter Transpose Step"), &Score::noteDirectiveTransposeChangeCommand);
}

void Score::createDirectiveActions()
{
    auto make = [this](void (Score::*slot)()) {
        auto *action = new QAction(this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    directiveAction1 = make(&Score::directiveCommand1);
    directiveAction2 = make(&Score::directiveCommand2);
    directiveAction3 = make(&Score::directiveCommand3);
    directiveAction4 = make(&Score::directiveCommand4);
    directiveAction5 = make(&Score::directiveCommand5);
}

QString Score::resolveTextFontFamily() const
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Mincho"), QStringLiteral("Yu Gothic"),
                      QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                      QStringLiteral("serif")});
    // QFontInfo reports the family actually matched, which is the first family of the list the
    // system can supply or the system's fallback, so textFontFamily names a font that really
    // exists.
    return QFontInfo(font).family();
}

void Score::setDefaultPage(Page *target) const
{
    target->applyDefaults();
}

void Score::setDefaultStyle(Style *target) const
{
    target->applyDefaults(textFontFamily);
}

void Score::setChanged(bool value)
{
    changed = value;
    // Clearing changed leaves changedSinceAutoSave set, so after an edit and a save the next timer
    // tick still writes the autosave file.
    if (value)
        changedSinceAutoSave = true;
}

void Score::canUndo(bool value)
{
    // The flag is stored before the signal goes out, so a receiver that reads canUndoFlag already
    // sees the new value.
    canUndoFlag = value;
    emit sigCanUndo(value);
}

void Score::canRedo(bool value)
{
    canRedoFlag = value;
    emit sigCanRedo(value);
}

// The index itself is not needed; only the fact that it moved counts.
void Score::undoIndexChanged(int)
{
    changedSinceAutoSave = true;
}

void Score::autoSaveTimerStart()
{
    if (autoSaveTimer)
        autoSaveTimer->start(autoSaveIntervalMs);
}

void Score::autoSaveTimerStop()
{
    if (autoSaveTimer)
        autoSaveTimer->stop();
}
