// The import/export dialog: its form, its texts, what an open score
// enables, the one signal each button press sends, the kept geometry, and a
// screenshot of it beside an open score.
#include "support/testenvironment.h"

#include "app/dialogimportexport.h"
#include "app/mainwindow.h"
#include "model/score.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>

#include <memory>

namespace tst_dialog_import_export {

namespace {

// The five import radios that must be bold: File and MuseScore choose the source, and New, Imitate
// and Update the other choice; the screenshot test also checks each is visible.
const char *const importRadios[] = {"radioButtonImportFile", "radioButtonImportMS",
                                    "radioButtonImportNew", "radioButtonImportImitate",
                                    "radioButtonImportUpdate"};

// SIGNAL() puts a one-character code before each signature, which is why names are rebuilt from
// allSignals[i] + 1; this order must match the spies list, whose index picks the name.
const char *const allSignals[] = {
    SIGNAL(sigImportNew()),
    SIGNAL(sigImportNewMuseScore()),
    SIGNAL(sigImportImitate()),
    SIGNAL(sigImportImitateMuseScore()),
    SIGNAL(sigImportUpdatePure()),
    SIGNAL(sigImportUpdateFromMuseScore()),
    SIGNAL(sigExportMusicXMLFileClean()),
    SIGNAL(sigExportToMuseScoreClean()),
    SIGNAL(sigExportMusicXMLWithLyrics()),
    SIGNAL(sigExportMusicXMLWithLyricsToMS()),
};

// findChild searches all descendants by object name; qFatal stops the run, so a renamed widget is
// never used as null.
template <typename T> T *child(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Clears the settings group where the dialog keeps its geometry, so a test starts from the form's
// own size; geometryIsKept reads the same organisation and application names.
void clearStoredGeometry()
{
    QSettings(QStringLiteral("corvalin"), QStringLiteral("Velmora_ImportExport")).clear();
}

// A screenshots folder beside the test binary's folder; mkpath makes it with any missing parents
// and cleanPath removes the .. part.
QString screenshotFolder()
{
    const QString folder = QDir(QCoreApplication::applicationDirPath())
                               .absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

} // namespace

class TestDialogImportExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void formAsBuilt();
    void texts();
    void noScoreLeavesOnlyNew();
    void eachPressSendsOneSignal_data();
    void eachPressSendsOneSignal();
    void geometryIsKept();
    void screenshotWithAScore();

public slots:
    // Whether the dialog that sent a signal was still shown.
    void recordVisibility() { shownAtEmission << qobject_cast<QWidget *>(sender())->isVisible(); }

private:
    // One entry per emission seen by recordVisibility, telling whether the sending dialog was
    // still visible; cleared just before each press.
    QList<bool> shownAtEmission;
};

// Qt Test runs init before every test function, so no test sees a geometry stored by an earlier
// one.
void TestDialogImportExport::init()
{
    clearStoredGeometry();
}

// With no stored geometry the dialog has its form size, 480 by 280; the defaults are File, New and
// export to File, with MuseScore export and the note-name check box off.
void TestDialogImportExport::formAsBuilt()
{
    DialogImportExport dialog;
    QCOMPARE(dialog.size(), QSize(480, 280));
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogImportExport"));
    for (const char *name : importRadios)
        QVERIFY2(child<QRadioButton>(&dialog, name)->font().bold(), name);
    QVERIFY(!child<QRadioButton>(&dialog, "radioButtonExportFile")->font().bold());
    for (const char *name : {"pushButtonImport", "pushButtonExport"})
        QCOMPARE(child<QPushButton>(&dialog, name)->font().pointSize(), 14);

    auto *importFile = child<QRadioButton>(&dialog, "radioButtonImportFile");
    auto *importMS = child<QRadioButton>(&dialog, "radioButtonImportMS");
    auto *exportFile = child<QRadioButton>(&dialog, "radioButtonExportFile");
    QVERIFY(importFile->isChecked());
    QVERIFY(child<QRadioButton>(&dialog, "radioButtonImportNew")->isChecked());
    QVERIFY(exportFile->isChecked());
    QVERIFY(!child<QRadioButton>(&dialog, "radioButtonExportMS")->isChecked());
    QVERIFY(!child<QCheckBox>(&dialog, "checkBoxStaffNote")->isChecked());

    // Each group holds its own choice.
    importMS->click();
    // Clicking MuseScore clears File only: the source, the New/Imitate/Update choice and the
    // export target sit in separate exclusive groups, so the other choices stay.
    QVERIFY(importMS->isChecked());
    QVERIFY(!importFile->isChecked());
    QVERIFY(exportFile->isChecked());
    QVERIFY(child<QRadioButton>(&dialog, "radioButtonImportNew")->isChecked());
}

// Compares the window title, each group box title and each button text after retranslate; a widget
// missing by name stops the run through child.
void TestDialogImportExport::texts()
{
    DialogImportExport dialog;
    dialog.retranslate();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora: Import/Export MusicXML"));
    const QList<QPair<const char *, QString>> groups{{"groupBoxImportMusicXML", "Import MusicXML"},
                                                     {"groupBoxImportSource", "Source"},
                                                     {"groupBoxImportOptions", "Options"},
                                                     {"groupBoxExportMusicXML", "Export MusicXML"},
                                                     {"groupBoxExportTarget", "Target"},
                                                     {"groupBoxExportOptions", "Options"}};
    for (const auto &group : groups)
        QCOMPARE(child<QGroupBox>(&dialog, group.first)->title(), group.second);
    const QList<QPair<const char *, QString>> buttons{
        {"radioButtonImportFile", "File"},
        {"radioButtonImportMS", "MuseScore"},
        {"radioButtonImportNew", "New (with defaut settings)"},
        {"radioButtonImportImitate", "Imitate (with active score's settings)"},
        {"radioButtonImportUpdate", "Update (replacing active score)"},
        {"pushButtonImport", "Import"},
        {"radioButtonExportFile", "File"},
        {"radioButtonExportMS", "MuseScore"},
        {"checkBoxStaffNote", "With Note Names in Lyrics"},
        {"pushButtonExport", "Export"},
        {"pushButtonClose", "Close"}};
    for (const auto &button : buttons)
        QCOMPARE(child<QAbstractButton>(&dialog, button.first)->text(), button.second);
}

// For each of Imitate and Update: once chosen, taking the score away moves the choice back to New,
// keeps New enabled and disables Imitate, Update and the whole export group; giving a score again
// enables them once more.
void TestDialogImportExport::noScoreLeavesOnlyNew()
{
    auto score = std::make_unique<Score>(QStringLiteral("2.0"), 0, false);
    for (const char *chosen : {"radioButtonImportImitate", "radioButtonImportUpdate"}) {
        DialogImportExport dialog;
        dialog.setScore(score.get());
        QVERIFY(child<QRadioButton>(&dialog, chosen)->isEnabled());
        QVERIFY(child<QGroupBox>(&dialog, "groupBoxExportMusicXML")->isEnabled());
        child<QRadioButton>(&dialog, chosen)->click();

        dialog.setScore(nullptr);
        auto *importNew = child<QRadioButton>(&dialog, "radioButtonImportNew");
        QVERIFY2(importNew->isChecked() && importNew->isEnabled(), chosen);
        QVERIFY(!child<QRadioButton>(&dialog, "radioButtonImportImitate")->isEnabled());
        QVERIFY(!child<QRadioButton>(&dialog, "radioButtonImportUpdate")->isEnabled());
        QVERIFY(!child<QGroupBox>(&dialog, "groupBoxExportMusicXML")->isEnabled());

        // Opened again with a score, the other choices come back.
        dialog.setScore(score.get());
        QVERIFY(child<QRadioButton>(&dialog, "radioButtonImportUpdate")->isEnabled());
        QVERIFY(child<QGroupBox>(&dialog, "groupBoxExportMusicXML")->isEnabled());
    }
}

// Six import rows, source radio times New, Imitate or Update, and four export rows, target radio
// times the note-name check box, each naming the one signal expected without its code character.
void TestDialogImportExport::eachPressSendsOneSignal_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<bool>("staffNote");
    QTest::addColumn<QString>("expected");
    const QString imp = QStringLiteral("pushButtonImport");
    const QString exp = QStringLiteral("pushButtonExport");
    QTest::newRow("file new") << imp << QStringList{"radioButtonImportFile", "radioButtonImportNew"}
                              << false << "sigImportNew()";
    QTest::newRow("file imitate") << imp
                                  << QStringList{"radioButtonImportFile",
                                                 "radioButtonImportImitate"}
                                  << false << "sigImportImitate()";
    QTest::newRow("file update") << imp
                                 << QStringList{"radioButtonImportFile", "radioButtonImportUpdate"}
                                 << false << "sigImportUpdatePure()";
    QTest::newRow("MuseScore new")
        << imp << QStringList{"radioButtonImportMS", "radioButtonImportNew"} << false
        << "sigImportNewMuseScore()";
    QTest::newRow("MuseScore imitate")
        << imp << QStringList{"radioButtonImportMS", "radioButtonImportImitate"} << false
        << "sigImportImitateMuseScore()";
    QTest::newRow("MuseScore update")
        << imp << QStringList{"radioButtonImportMS", "radioButtonImportUpdate"} << false
        << "sigImportUpdateFromMuseScore()";
    QTest::newRow("to file, plain")
        << exp << QStringList{"radioButtonExportFile"} << false << "sigExportMusicXMLFileClean()";
    QTest::newRow("to file, lyrics")
        << exp << QStringList{"radioButtonExportFile"} << true << "sigExportMusicXMLWithLyrics()";
    QTest::newRow("to MuseScore, plain")
        << exp << QStringList{"radioButtonExportMS"} << false << "sigExportToMuseScoreClean()";
    QTest::newRow("to MuseScore, lyrics")
        << exp << QStringList{"radioButtonExportMS"} << true << "sigExportMusicXMLWithLyricsToMS()";
}

void TestDialogImportExport::eachPressSendsOneSignal()
{
    QFETCH(QString, button);
    QFETCH(QStringList, checked);
    QFETCH(bool, staffNote);
    QFETCH(QString, expected);

    // A score is set so Imitate, Update and the export group are enabled and every row's button
    // can act.
    auto score = std::make_unique<Score>(QStringLiteral("2.0"), 0, false);
    DialogImportExport dialog;
    dialog.setScore(score.get());
    // The radios are clicked as a user would, so each one unchecks the others in its group.
    for (const QString &name : checked)
        child<QRadioButton>(&dialog, qPrintable(name))->click();
    child<QCheckBox>(&dialog, "checkBoxStaffNote")->setChecked(staffNote);
    // Shown so that the hide before the signal can be observed, both by recordVisibility and by
    // isHidden.
    dialog.show();

    // QSignalSpy is a QObject and cannot be copied into a QList, so each one is held through a
    // shared_ptr and freed with the list.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (const char *signal : allSignals) {
        spies << std::make_shared<QSignalSpy>(&dialog, signal);
        connect(&dialog, signal, this, SLOT(recordVisibility()));
    }
    shownAtEmission.clear();
    child<QPushButton>(&dialog, qPrintable(button))->click();
    QStringList emitted;
    // Every emission of every signal is listed, so two signals, or one sent twice, make the
    // comparison fail.
    for (int i = 0; i < spies.size(); ++i) {
        for (int k = 0; k < spies.at(i)->count(); ++k)
            emitted << QString::fromLatin1(allSignals[i] + 1);
    }
    QCOMPARE(emitted, QStringList{expected});
    // A single false: one signal was sent, after the dialog had already hidden itself.
    QCOMPARE(shownAtEmission, QList<bool>{false});
    QVERIFY(dialog.isHidden());
}

// The size the dialog took, stored on closing, comes back in a new dialog; the Close button and
// close() both store it, and clearing between the two parts lets only the second close supply the
// second size.
void TestDialogImportExport::geometryIsKept()
{
    const QRect placed(130, 90, 520, 330);
    // Where the desktop's font is taller, the dialog keeps the height its
    // texts need: what is kept is the size the dialog took.
    QSize taken;
    {
        DialogImportExport dialog;
        dialog.show();
        dialog.setGeometry(placed);
        taken = dialog.size();
        // expandedTo takes the larger value of each dimension: with a minimum height of 350, the
        // 520 by 330 request gives 520 by 350.
        QCOMPARE(taken, placed.size().expandedTo(dialog.minimumSize()));
        child<QPushButton>(&dialog, "pushButtonClose")->click();
        QVERIFY(dialog.isHidden());
    }
    // Same organisation and application names as clearStoredGeometry, read under the key geometry.
    QSettings settings(QStringLiteral("corvalin"), QStringLiteral("Velmora_ImportExport"));
    QVERIFY(!settings.value(QStringLiteral("geometry")).toByteArray().isEmpty());
    {
        DialogImportExport restored;
        QCOMPARE(restored.size(), taken);
    }

    // Any other close stores the geometry as well.
    clearStoredGeometry();
    const QSize other(600, 360);
    {
        DialogImportExport dialog;
        dialog.show();
        dialog.resize(other);
        dialog.close();
    }
    DialogImportExport restored;
    QCOMPARE(restored.size(), other);
}

void TestDialogImportExport::screenshotWithAScore()
{
    // A main window with a score imported from a fixture opens the dialog through importExport and
    // keeps it in dialogImportExport, so the export group must be enabled.
    MainWindow window;
    window.resize(1000, 700);
    window.show();
    QVERIFY(window.importXmlFile2(
        false, TestSupport::fixturePath(QStringLiteral("import/import-OnePart.xml"))));
    window.importExport();
    DialogImportExport *dialog = window.dialogImportExport;
    // Waits until the dialog is on screen, so sizes, positions and the grab reflect its shown
    // layout.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(child<QGroupBox>(dialog, "groupBoxExportMusicXML")->isEnabled());
    QStringList names{"groupBoxImportMusicXML", "groupBoxExportMusicXML", "checkBoxStaffNote",
                      "pushButtonImport",       "pushButtonExport",       "pushButtonClose"};
    for (const char *name : importRadios)
        names << QLatin1String(name);
    // Each named widget must be visible, at least its minimum size hint in both directions, and
    // lie wholly inside the dialog.
    for (const QString &name : names) {
        QWidget *widget = dialog->findChild<QWidget *>(name);
        QVERIFY2(widget && widget->isVisible(), qPrintable(name));
        const QSize hint = widget->minimumSizeHint();
        QVERIFY2(widget->width() >= hint.width() && widget->height() >= hint.height(),
                 qPrintable(name));
        // mapTo gives the widget's origin in dialog coordinates, so its rectangle is compared in
        // the same frame as dialog->rect().
        const QRect inDialog(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
        QVERIFY2(dialog->rect().contains(inDialog), qPrintable(name));
    }
    const QImage shot = dialog->grab().toImage();
    QSet<QRgb> colours;
    // Every third pixel in both directions is sampled; more than one colour shows the grab is not
    // a single flat fill.
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3)
            colours.insert(shot.pixel(x, y));
    QVERIFY(colours.size() > 1);
    // Saved as a PNG in the screenshots folder; the test fails if the file cannot be written.
    QVERIFY(shot.save(screenshotFolder() + QStringLiteral("/import-export-dialog.png")));
}

VELMORA_TEST_MAIN(TestDialogImportExport)

} // namespace tst_dialog_import_export
#include "tst_dialog_import_export.moc"
