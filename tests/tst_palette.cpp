// The note-directive palette: its rows (MyQStandardItem), the ten groups
// with their 95 directive entries, the view's set-up, and its texts in each
// language.
#include "support/testenvironment.h"

#include "app/mainwindow.h"
#include "app/myqstandarditem.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFrame>
#include <QLayout>
#include <QPixmap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTranslator>
#include <QTreeView>

namespace tst_palette {

namespace {

// Data role holding an entry's directive text. Entries are found and compared by it because their
// display text changes with the language; group headers and a new MyQStandardItem leave it unset.
constexpr int directiveRole = Qt::UserRole + 1;

// The ten group titles in English, in model order; groupsInOrder compares them as a whole, and
// entry() turns a title into a top-level row index.
const QStringList groupTitles{"Inserted Symbols",
                              "Common Symbols",
                              "Shakuhachi & Shinobue Symbols",
                              "Koto_Symbols",
                              "Sangen Ikuta Symbols",
                              "Shamisen Bunka Symbols",
                              "Attributes",
                              "Transpose",
                              "Scales (String Tunings)",
                              "Repeat Symbols"};

// The English header text, which is also the source string looked up in the translation catalogue.
const QString headerLabel =
    QStringLiteral("Note Directives (Select a note (notes) and click a directive).");

// Every row of the model in tree order: each group, then its entries.
QList<QStandardItem *> treeOrder(QStandardItemModel *model)
{
    // Walks two levels only, the groups and their entries. groupsInOrder checks that entries have
    // no rows of their own, so this list of 105 holds every item in the same order each call,
    // which fixedParts and the retranslation test rely on.
    QList<QStandardItem *> rows;
    for (int g = 0; g < model->rowCount(); ++g) {
        QStandardItem *group = model->item(g);
        rows << group;
        for (int e = 0; e < group->rowCount(); ++e)
            rows << group->child(e);
    }
    return rows;
}

QStandardItem *entry(QStandardItemModel *model, const QString &group, const QString &directive)
{
    // An unknown title gives index -1, so item() returns null, the loop does not run and the
    // lookup returns null, which entries() reports with the directive's name.
    const int g = groupTitles.indexOf(group);
    QStandardItem *groupItem = model->item(g);
    for (int e = 0; groupItem && e < groupItem->rowCount(); ++e) {
        // The first entry in the group whose directive matches is returned.
        if (groupItem->child(e)->data(directiveRole).toString() == directive)
            return groupItem->child(e);
    }
    return nullptr;
}

bool isKotoThirteen(const QStandardItem *item)
{
    // Among the directives listed in entries_data, only the Koto 13 Strings one starts with this
    // prefix.
    return item->data(directiveRole).toString().startsWith(QLatin1String(".scale{4,-3,"));
}

// Everything a language switch must leave as it was: directive texts and
// the icons' pictures.
QStringList fixedParts(QStandardItemModel *model)
{
    // One string per row in tree order: the directive, a bar, and a hash of the icon's pixels.
    // Equal lists before and after a language switch show that directives, icon pictures and row
    // order stayed the same.
    QStringList parts;
    for (QStandardItem *item : treeOrder(model)) {
        // Drawn at the same 24 by 24 size on every call, so the hash changes only when the picture
        // does.
        const QImage icon = item->icon().pixmap(24, 24).toImage();
        parts << item->data(directiveRole).toString() + QLatin1Char('|') +
                     QString::number(qHashBits(icon.constBits(), icon.sizeInBytes()));
    }
    return parts;
}

} // namespace

// Every test shares one MainWindow built in initTestCase, so a test that changes texts, fonts or
// connections restores them for the tests after it.
class TestPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void rowItemDefaults();
    void groupsInOrder();
    void entries_data();
    void entries();
    void groupHeadersCarryTextOnly();
    void everyRowKeepsItsFontButKotoThirteen();
    void viewSetUp();
    void everyEntryDrawsItsIcon();
    void retranslationReplacesTextsOnly_data();
    void retranslationReplacesTextsOnly();

private:
    QScopedPointer<MainWindow> window;
    // Points into the window's palette model; it stays valid as long as window holds the
    // MainWindow.
    QStandardItemModel *model = nullptr;
};

void TestPalette::initTestCase()
{
    // QTest runs initTestCase once before the first test, so every test sees the palette as the
    // window's construction left it.
    window.reset(new MainWindow);
    model = window->palleteModel;
    QVERIFY(model);
}

void TestPalette::rowItemDefaults()
{
    // A freshly built row item shows the defaults each palette row starts from: enabled and usable
    // for drag and drop but neither selectable nor editable, Yu Gothic at 14 points, upright and
    // of normal weight.
    const MyQStandardItem item;
    QVERIFY(!(item.flags() & Qt::ItemIsSelectable));
    QVERIFY(!(item.flags() & Qt::ItemIsEditable));
    // Masked, so these three flags are required while flags other than the two excluded above are
    // not checked.
    const Qt::ItemFlags kept = Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    QCOMPARE(item.flags() & kept, kept);
    const QFont font = item.data(Qt::FontRole).value<QFont>();
    QCOMPARE(font.family(), QStringLiteral("Yu Gothic"));
    QCOMPARE(font.pointSize(), 14);
    QVERIFY(!font.italic());
    QCOMPARE(font.weight(), QFont::Normal);
    // The plain QStandardItem type, so the model sees these rows as ordinary items.
    QCOMPARE(item.type(), int(QStandardItem::Type));
    // No directive and no text until the palette code sets them.
    QVERIFY(!item.data(directiveRole).isValid());
    QVERIFY(item.text().isEmpty());
}

void TestPalette::groupsInOrder()
{
    QCOMPARE(model->columnCount(), 1);
    QStringList titles;
    QList<int> counts;
    for (int g = 0; g < model->rowCount(); ++g) {
        titles << model->item(g)->text();
        counts << model->item(g)->rowCount();
    }
    // Titles are compared in English; the retranslation test switches back to English before it
    // finishes.
    QCOMPARE(titles, groupTitles);
    // 9 + 12 + 19 + 23 + 3 + 7 + 2 + 1 + 8 + 11 = 95 entries; with the 10 group rows that makes
    // the 105 rows counted below.
    QCOMPARE(counts, (QList<int>{9, 12, 19, 23, 3, 7, 2, 1, 8, 11}));
    // Entries have no rows of their own.
    for (QStandardItem *item : treeOrder(model)) {
        // Only entries have a parent, so top-level group rows are skipped here.
        if (item->parent())
            QCOMPARE(item->rowCount(), 0);
    }
    QCOMPARE(treeOrder(model).size(), 105);
}

void TestPalette::entries_data()
{
    // One row per entry, 95 in all, so together with the counts in groupsInOrder every entry is
    // checked. Each row gives the group, the exact English text and the directive used to find the
    // entry.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("directive");
    // Rows are named "group: text", so a failure points straight at the palette row.
    QTest::newRow("Inserted Symbols: Left parenthesis") << "Inserted Symbols"
                                                        << "Left parenthesis"
                                                        << ".(";
    QTest::newRow("Inserted Symbols: Right parenthesis") << "Inserted Symbols"
                                                         << "Right parenthesis"
                                                         << ".)";
    QTest::newRow("Inserted Symbols: Left gray parenthesis") << "Inserted Symbols"
                                                             << "Left gray parenthesis"
                                                             << ".gray(";
    QTest::newRow("Inserted Symbols: Right gray parenthesis") << "Inserted Symbols"
                                                              << "Right gray parenthesis"
                                                              << ".gray)";
    QTest::newRow("Inserted Symbols: Rest") << "Inserted Symbols"
                                            << "Rest"
                                            << ".restKinko";
    QTest::newRow("Inserted Symbols: Suru (Portamento)") << "Inserted Symbols"
                                                         << "Suru (Portamento)"
                                                         << ".su";
    QTest::newRow("Inserted Symbols: White Space Before") << "Inserted Symbols"
                                                          << "White Space Before"
                                                          << ".whiteSpaceBefore";
    QTest::newRow("Inserted Symbols: White Space After") << "Inserted Symbols"
                                                         << "White Space After"
                                                         << ".whiteSpaceAfter";
    QTest::newRow("Inserted Symbols: Kinko Ra") << "Inserted Symbols"
                                                << "Kinko Ra"
                                                << ".kinkoRa";
    QTest::newRow("Common Symbols: Scoop") << "Common Symbols"
                                           << "Scoop"
                                           << ".Scoop";
    QTest::newRow("Common Symbols: Fall") << "Common Symbols"
                                          << "Fall"
                                          << ".Fall";
    QTest::newRow("Common Symbols: Doit") << "Common Symbols"
                                          << "Doit"
                                          << ".Doit";
    QTest::newRow("Common Symbols: Plop") << "Common Symbols"
                                          << "Plop"
                                          << ".Plop";
    QTest::newRow("Common Symbols: Slide In Below") << "Common Symbols"
                                                    << "Slide In Below"
                                                    << ".SlideInBelow";
    QTest::newRow("Common Symbols: Slide In Above") << "Common Symbols"
                                                    << "Slide In Above"
                                                    << ".SlideInAbove";
    QTest::newRow("Common Symbols: Slide Out Up") << "Common Symbols"
                                                  << "Slide Out Up"
                                                  << ".SlideOutUp";
    QTest::newRow("Common Symbols: Slide Out Down") << "Common Symbols"
                                                    << "Slide Out Down"
                                                    << ".SlideOutDown";
    QTest::newRow("Common Symbols: Slide In below (Rough)") << "Common Symbols"
                                                            << "Slide In below (Rough)"
                                                            << ".SlideInBelowRough";
    QTest::newRow("Common Symbols: Slide In Above (Rough)") << "Common Symbols"
                                                            << "Slide In Above (Rough)"
                                                            << ".SlideInAboveRough";
    QTest::newRow("Common Symbols: Slide Out Up (Rough)") << "Common Symbols"
                                                          << "Slide Out Up (Rough)"
                                                          << ".SlideOutUpRough";
    QTest::newRow("Common Symbols: Slide Out Down (Rough)") << "Common Symbols"
                                                            << "Slide Out Down (Rough)"
                                                            << ".SlideOutDownRough";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Suri") << "Shakuhachi & Shinobue Symbols"
                                                         << "Suri"
                                                         << ".~";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Suri Tozan") << "Shakuhachi & Shinobue Symbols"
                                                               << "Suri Tozan"
                                                               << ".SuriTozan";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Suriage") << "Shakuhachi & Shinobue Symbols"
                                                            << "Suriage"
                                                            << ".effect_C";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Otoshi") << "Shakuhachi & Shinobue Symbols"
                                                           << "Otoshi"
                                                           << ".effect_Fall";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Suriage + Modoshi")
        << "Shakuhachi & Shinobue Symbols"
        << "Suriage + Modoshi"
        << ".effect_Rise";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Meri + Suriage")
        << "Shakuhachi & Shinobue Symbols"
        << "Meri + Suriage"
        << ".effect_S";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Merikomi") << "Shakuhachi & Shinobue Symbols"
                                                             << "Merikomi"
                                                             << ".effect_Sink";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Ru") << "Shakuhachi & Shinobue Symbols"
                                                       << "Ru"
                                                       << ".Ru";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Bar") << "Shakuhachi & Shinobue Symbols"
                                                        << "Bar"
                                                        << ".Bar";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Kan") << "Shakuhachi & Shinobue Symbols"
                                                        << "Kan"
                                                        << ".Kan_Paren";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Otsu") << "Shakuhachi & Shinobue Symbols"
                                                         << "Otsu"
                                                         << ".Otsu_Paren";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Breath") << "Shakuhachi & Shinobue Symbols"
                                                           << "Breath"
                                                           << ".Breath_Paren";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Hole Number 1") << "Shakuhachi & Shinobue Symbols"
                                                                  << "Hole Number 1"
                                                                  << ".holeNo_1";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Hole Number 2") << "Shakuhachi & Shinobue Symbols"
                                                                  << "Hole Number 2"
                                                                  << ".holeNo_2";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Hole Number 3") << "Shakuhachi & Shinobue Symbols"
                                                                  << "Hole Number 3"
                                                                  << ".holeNo_3";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Hole Number 4") << "Shakuhachi & Shinobue Symbols"
                                                                  << "Hole Number 4"
                                                                  << ".holeNo_4";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Hole Number 5") << "Shakuhachi & Shinobue Symbols"
                                                                  << "Hole Number 5"
                                                                  << ".holeNo_5";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Bracket Begin") << "Shakuhachi & Shinobue Symbols"
                                                                  << "Bracket Begin"
                                                                  << ".BracketBegin";
    QTest::newRow("Shakuhachi & Shinobue Symbols: Bracket End") << "Shakuhachi & Shinobue Symbols"
                                                                << "Bracket End"
                                                                << ".BracketEnd";
    QTest::newRow("Koto_Symbols: Kesu") << "Koto_Symbols"
                                        << "Kesu"
                                        << ".koto_Kesu";
    QTest::newRow("Koto_Symbols: Tsukiiro") << "Koto_Symbols"
                                            << "Tsukiiro"
                                            << ".koto_Tsukiiro";
    QTest::newRow("Koto_Symbols: Hikiiro") << "Koto_Symbols"
                                           << "Hikiiro"
                                           << ".koto_Hikiiro";
    QTest::newRow("Koto_Symbols: Sukui") << "Koto_Symbols"
                                         << "Sukui"
                                         << ".koto_Sukui2";
    QTest::newRow("Koto_Symbols: Yuri") << "Koto_Symbols"
                                        << "Yuri"
                                        << ".koto_Yuri";
    QTest::newRow("Koto_Symbols: OshiHanashi") << "Koto_Symbols"
                                               << "OshiHanashi"
                                               << ".koto_OshiHanashi";
    QTest::newRow("Koto_Symbols: An") << "Koto_Symbols"
                                      << "An"
                                      << ".koto_A";
    QTest::newRow("Koto_Symbols: Chirashi Zume") << "Koto_Symbols"
                                                 << "Chirashi Zume"
                                                 << ".koto_ChirashiZume";
    QTest::newRow("Koto_Symbols: Chirashi Zume (Reverse)") << "Koto_Symbols"
                                                           << "Chirashi Zume (Reverse)"
                                                           << ".koto_ChirashiZumeReverse";
    QTest::newRow("Koto_Symbols: Chirashi Zume (Seiha)") << "Koto_Symbols"
                                                         << "Chirashi Zume (Seiha)"
                                                         << ".koto_ChirashiZumeSeiha";
    QTest::newRow("Koto_Symbols: Waren") << "Koto_Symbols"
                                         << "Waren"
                                         << ".koto_Waren";
    QTest::newRow("Koto_Symbols: Waren (Reverse)") << "Koto_Symbols"
                                                   << "Waren (Reverse)"
                                                   << ".koto_WarenReverse";
    QTest::newRow("Koto_Symbols: Waren 2") << "Koto_Symbols"
                                           << "Waren 2"
                                           << ".koto_Waren_Seiha";
    QTest::newRow("Koto_Symbols: Zoo Left") << "Koto_Symbols"
                                            << "Zoo Left"
                                            << ".koto_ZooLeft";
    QTest::newRow("Koto_Symbols: Zoo Right") << "Koto_Symbols"
                                             << "Zoo Right"
                                             << ".koto_ZooRight";
    QTest::newRow("Koto_Symbols: SuriZume Left (Seiha)") << "Koto_Symbols"
                                                         << "SuriZume Left (Seiha)"
                                                         << ".koto_SuriZumeLeft";
    QTest::newRow("Koto_Symbols: SuriZume Right (Seiha)") << "Koto_Symbols"
                                                          << "SuriZume Right (Seiha)"
                                                          << ".koto_SuriZumeRight";
    QTest::newRow("Koto_Symbols: Oshi") << "Koto_Symbols"
                                        << "Oshi"
                                        << ".koto_Oshi";
    QTest::newRow("Koto_Symbols: Oshi2") << "Koto_Symbols"
                                         << "Oshi2"
                                         << ".koto_Oshi2";
    QTest::newRow("Koto_Symbols: Oshi3") << "Koto_Symbols"
                                         << "Oshi3"
                                         << ".koto_Oshi3";
    QTest::newRow("Koto_Symbols: Seiha Oshi") << "Koto_Symbols"
                                              << "Seiha Oshi"
                                              << ".koto_Seiha_Oshi";
    QTest::newRow("Koto_Symbols: Seiha Oshi2") << "Koto_Symbols"
                                               << "Seiha Oshi2"
                                               << ".koto_Seiha_Oshi2";
    QTest::newRow("Koto_Symbols: Seiha Oshi3") << "Koto_Symbols"
                                               << "Seiha Oshi3"
                                               << ".koto_Seiha_Oshi3";
    QTest::newRow("Sangen Ikuta Symbols: Suri Age") << "Sangen Ikuta Symbols"
                                                    << "Suri Age"
                                                    << ".sangen_SuriAge";
    QTest::newRow("Sangen Ikuta Symbols: Suri Sage") << "Sangen Ikuta Symbols"
                                                     << "Suri Sage"
                                                     << ".sangen_SuriSage";
    QTest::newRow("Sangen Ikuta Symbols: Utsu") << "Sangen Ikuta Symbols"
                                                << "Utsu"
                                                << ".sangen_Utsu";
    QTest::newRow("Shamisen Bunka Symbols: Sukui") << "Shamisen Bunka Symbols"
                                                   << "Sukui"
                                                   << ".bunka_Sukui";
    QTest::newRow("Shamisen Bunka Symbols: Hajiki") << "Shamisen Bunka Symbols"
                                                    << "Hajiki"
                                                    << ".bunka_Hajiki";
    QTest::newRow("Shamisen Bunka Symbols: Utsu") << "Shamisen Bunka Symbols"
                                                  << "Utsu"
                                                  << ".bunka_Utsu";
    QTest::newRow("Shamisen Bunka Symbols: Suri") << "Shamisen Bunka Symbols"
                                                  << "Suri"
                                                  << ".bunka_Suri";
    QTest::newRow("Shamisen Bunka Symbols: Finger I") << "Shamisen Bunka Symbols"
                                                      << "Finger I"
                                                      << ".bunka_Fing1";
    QTest::newRow("Shamisen Bunka Symbols: Finger II") << "Shamisen Bunka Symbols"
                                                       << "Finger II"
                                                       << ".bunka_Fing2";
    QTest::newRow("Shamisen Bunka Symbols: Finger III") << "Shamisen Bunka Symbols"
                                                        << "Finger III"
                                                        << ".bunka_Fing3";
    QTest::newRow("Attributes: Pizzicato/Hajiki") << "Attributes"
                                                  << "Pizzicato/Hajiki"
                                                  << ".pizz";
    QTest::newRow("Attributes: Invisible Note") << "Attributes"
                                                << "Invisible Note"
                                                << ".invisible";
    QTest::newRow("Transpose: Transpose") << "Transpose"
                                          << "Transpose"
                                          << ".transpose{0}";
    // Scale directives end with a quoted name after the braces; this one carries the prefix that
    // isKotoThirteen matches.
    QTest::newRow("Scales (String Tunings): Koto 13 Strings")
        << "Scales (String Tunings)"
        << "Koto 13 Strings"
        << ".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Koto13(Hira_D)'";
    QTest::newRow("Scales (String Tunings): Koto 17 Strings")
        << "Scales (String Tunings)"
        << "Koto 17 Strings"
        << ".scale{-22,-20,-19,-17,-15,-14,-12,-10,-8,-7,-5,-3,-1,0,2,4,5}'Koto17'";
    QTest::newRow("Scales (String Tunings): Koto 20 Strings")
        << "Scales (String Tunings)"
        << "Koto 20 Strings"
        << ".scale{2,4,6,7,9,11,13,14,16,18,19,21,23,25,26,28,30,31,33,35,37}'Koto20'";
    QTest::newRow("Scales (String Tunings): Koto 25 Strings")
        << "Scales (String Tunings)"
        << "Koto 25 Strings"
        << ".scale{2,4,6,7,9,11,13,14,16,18,19,21,23,25,26,28,30,31,33,35,37,38,40,42,43}'Koto25'";
    // Two adjacent literals, joined so the directive ends in 'Koto25_Low'.
    QTest::newRow("Scales (String Tunings): Koto 25 Strings Low Tunig")
        << "Scales (String Tunings)"
        << "Koto 25 Strings Low Tunig"
        << ".scale{-10,-8,-6,-5,-3,-1,1,2,4,6,7,9,11,13,14,16,18,19,21,23,25,26,28,30,31}'Koto25_"
           "Low'";
    QTest::newRow("Scales (String Tunings): Sangen Honchoshi")
        << "Scales (String Tunings)"
        << "Sangen Honchoshi"
        << ".scaleSangen{4,9,16}'Sangen_Honchoshi'";
    QTest::newRow("Scales (String Tunings): Sangen 2Agari")
        << "Scales (String Tunings)"
        << "Sangen 2Agari"
        << ".scaleSangen{4,11,16}'Sangen_2Agari'";
    QTest::newRow("Scales (String Tunings): Sangen 3Sagari")
        << "Scales (String Tunings)"
        << "Sangen 3Sagari"
        << ".scaleSangen{4,9,14}'Sangen_3Sagari'";
    QTest::newRow("Repeat Symbols: Inhibit note repeat") << "Repeat Symbols"
                                                         << "Inhibit note repeat"
                                                         << ".noPrev";
    QTest::newRow("Repeat Symbols: Long repeat Simile (Select one or two notes)")
        << "Repeat Symbols"
        << "Long repeat Simile (Select one or two notes)"
        << ".longRepeatSimile{1}";
    QTest::newRow("Repeat Symbols: Long repeat 1 (Select one or two notes)")
        << "Repeat Symbols"
        << "Long repeat 1 (Select one or two notes)"
        << ".longRepeat{1}";
    QTest::newRow("Repeat Symbols: Long repeat 2 (Select one or two notes)")
        << "Repeat Symbols"
        << "Long repeat 2 (Select one or two notes)"
        << ".longRepeat2{1}";
    QTest::newRow("Repeat Symbols: Long repeat 3 (Select one or two notes)")
        << "Repeat Symbols"
        << "Long repeat 3 (Select one or two notes)"
        << ".longRepeat3{1}";
    QTest::newRow("Repeat Symbols: Long repeat 4 (Select one or two notes)")
        << "Repeat Symbols"
        << "Long repeat 4 (Select one or two notes)"
        << ".longRepeat4{1}";
    QTest::newRow("Repeat Symbols: Long repeat accel (Select one or two notes)")
        << "Repeat Symbols"
        << "Long repeat accel (Select one or two notes)"
        << ".longRepeatAccel{1}";
    QTest::newRow("Repeat Symbols: Long repeat beat1 (Select one or two notes)")
        << "Repeat Symbols"
        << "Long repeat beat1 (Select one or two notes)"
        << ".longRepeatBeat1{1}";
    QTest::newRow("Repeat Symbols: Long repeat beat2 (Select one or two notes)")
        << "Repeat Symbols"
        << "Long repeat beat2 (Select one or two notes)"
        << ".longRepeatBeat2{1}";
    QTest::newRow("Repeat Symbols: Long step up (Select one or two notes)")
        << "Repeat Symbols"
        << "Long step up (Select one or two notes)"
        << ".longStepUp{1}";
    QTest::newRow("Repeat Symbols: Long step down (Select one or two notes)")
        << "Repeat Symbols"
        << "Long step down (Select one or two notes)"
        << ".longStepDown{1}";
}

void TestPalette::entries()
{
    QFETCH(QString, group);
    QFETCH(QString, text);
    QFETCH(QString, directive);
    // Looked up by directive, so a wrong text shows as a mismatch below rather than as a missing
    // row.
    QStandardItem *item = entry(model, group, directive);
    QVERIFY2(item, qPrintable(directive));
    QCOMPARE(item->text(), text);
    // The directive must be stored as a QString, not as another variant type that merely converts
    // to one.
    QCOMPARE(item->data(directiveRole).metaType(), QMetaType::fromType<QString>());
    QVERIFY(!item->icon().isNull());
    // The icon must also render: a non-null icon can still yield an empty pixmap.
    const QPixmap picture = item->icon().pixmap(32, 32);
    QVERIFY(!picture.isNull() && picture.width() > 0);
    // Like the default item: enabled, so it can be clicked, but never selected or edited.
    QVERIFY(!(item->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEditable)));
    QVERIFY(item->flags() & Qt::ItemIsEnabled);
}

void TestPalette::groupHeadersCarryTextOnly()
{
    for (int g = 0; g < model->rowCount(); ++g) {
        // Headers have no directive and no icon, which everyEntryDrawsItsIcon relies on when it
        // expects no ink at their left edge.
        QStandardItem *group = model->item(g);
        QVERIFY(!group->data(directiveRole).isValid());
        QVERIFY(group->icon().isNull());
        QVERIFY(!(group->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEditable)));
    }
}

// Every row in "Yu Gothic" at 14 points, except "Koto 13 Strings", which the
// retranslation at construction set to the default size.
void TestPalette::everyRowKeepsItsFontButKotoThirteen()
{
    // The size a family-only QFont gets; it must differ from 14, or the Koto 13 check below could
    // not tell the two sizes apart.
    const int defaultSize = QFont(QStringLiteral("Yu Gothic")).pointSize();
    QVERIFY(defaultSize != 14);
    // Counts rows with the Koto 13 prefix; exactly one may exist.
    int kotoThirteen = 0;
    for (QStandardItem *item : treeOrder(model)) {
        // The row's own font, as set on the item.
        const QFont font = item->font();
        QCOMPARE(font.family(), QStringLiteral("Yu Gothic"));
        if (isKotoThirteen(item)) {
            ++kotoThirteen;
            QCOMPARE(item->text(), QStringLiteral("Koto 13 Strings"));
            QCOMPARE(font.pointSize(), defaultSize);
        } else {
            // QVERIFY2 names the failing row in the message.
            QVERIFY2(font.pointSize() == 14, qPrintable(item->text()));
        }
    }
    QCOMPARE(kotoThirteen, 1);
}

void TestPalette::viewSetUp()
{
    QTreeView *view = window->palleteView;
    // The tree view the window built for the palette, which must show the shared model.
    QVERIFY(view);
    QCOMPARE(view->model(), model);
    // The view sits in the palette frame, alone in its vertical layout.
    QCOMPARE(view->parentWidget(), window->palleteFrame);
    QLayout *layout = window->palleteFrame->layout();
    QVERIFY(layout && qobject_cast<QVBoxLayout *>(layout));
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), view);
    // Every group is expanded, so all entries show without a click.
    for (int g = 0; g < model->rowCount(); ++g)
        QVERIFY(view->isExpanded(model->index(g, 0)));
    QCOMPARE(model->horizontalHeaderItem(0)->text(), headerLabel);
    QCOMPARE(view->styleSheet(),
             QStringLiteral(
                 "QTreeView::item:hover {    background: tomato;   border: 1px solid #bfcde4; }"));
    // The click goes to the window's palette slot: the connection exists
    // (disconnecting it succeeds), and is made again.
    QVERIFY(
        QObject::disconnect(view, &QTreeView::clicked, window.get(), &MainWindow::palleteClicked));
    connect(view, &QTreeView::clicked, window.get(), &MainWindow::palleteClicked);
    // A click reaches the view's click signal and selects nothing.
    window->resize(900, 700);
    // Showing the window and waiting for it to be exposed lets the mouse click below reach the
    // viewport.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The first entry of the first group, Left parenthesis in English.
    const QModelIndex first = model->index(0, 0, model->index(0, 0));
    // visualRect is in viewport coordinates, the same ones the click is sent in.
    const QRect rect = view->visualRect(first);
    // An empty rectangle would mean the row is not laid out, and the click would miss it.
    QVERIFY(!rect.isEmpty());
    // The spy is attached after the reconnection, so it counts only the click below.
    QSignalSpy clicks(view, &QTreeView::clicked);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.first().first().value<QModelIndex>(), first);
    // The click selects nothing because entries lack the selectable flag.
    QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());
    // Hidden again, so the shared window returns to the state the other tests assume.
    window->hide();
}

// The whole tree drawn tall enough for every row, without texts: each
// entry's icon leaves ink at its row's left. Saved for a look with texts.
void TestPalette::everyEntryDrawsItsIcon()
{
    // Texts are cleared so only icons can leave ink at each row's left.
    for (QStandardItem *item : treeOrder(model))
        item->setText(QString());
    // The guard retranslates on every exit from this test, including a failed check, so the shared
    // model gets its texts back.
    const auto texts = qScopeGuard([this] { window->retranslatePallete(); });
    // A separate view on the same model, so the window's own view and its size stay untouched.
    QTreeView view;
    view.setModel(model);
    view.expandAll();
    // No focus, so no current row is highlighted.
    view.setFocusPolicy(Qt::NoFocus);
    // 2700 pixels tall so all 105 rows fit; each row's rectangle is checked below to lie inside
    // the captured image.
    view.resize(420, 2700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Only the viewport is grabbed, so rectangles from visualRect index the image directly.
    const QImage shot = view.viewport()->grab().toImage();
    // Images go to a screenshots folder beside the program's folder, created if absent; saving
    // must succeed.
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
    QDir().mkpath(folder);
    QVERIFY(shot.save(folder + QStringLiteral("/palette-icons.png")));
    // The background colour is sampled two pixels in from the bottom-right corner; inked counts
    // the pixels in a box, bounds included, that differ from it.
    const QRgb background = shot.pixel(shot.width() - 2, shot.height() - 2);
    const auto inked = [&](const QRect &box) {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += shot.pixel(x, y) != background;
        return count;
    };
    // The icon's side is the view's icon size when that is set, otherwise the style's small icon
    // size.
    const int iconSide = view.iconSize().isValid()
                             ? view.iconSize().height()
                             : view.style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (QStandardItem *item : treeOrder(model)) {
        const QRect row = view.visualRect(item->index());
        // Every row must lie inside the image, or its box would read pixels outside it.
        QVERIFY2(shot.rect().contains(row), qPrintable(item->text()));
        // The icon stands at the row's left, as tall as the small icon size.
        const QRect iconBox(row.left(), row.top(), iconSide, row.height());
        // An entry must leave more than 4 differing pixels there; a group header, with no icon and
        // now no text, must leave none.
        if (item->parent())
            QVERIFY2(inked(iconBox) > 4, qPrintable(item->data(directiveRole).toString()));
        else
            QCOMPARE(inked(iconBox), 0);
    }
    // Texts are restored here as well, so the second image, palette.png, shows them; the first
    // title then reads English again.
    window->retranslatePallete();
    QCOMPARE(model->item(0)->text(), groupTitles.first());
    QVERIFY(view.viewport()->grab().save(folder + QStringLiteral("/palette.png")));
}

void TestPalette::retranslationReplacesTextsOnly_data()
{
    // Each row names a catalogue under :/languages/velmora_ and picks the window slot that
    // switches to that language.
    QTest::addColumn<QString>("language");
    QTest::newRow("Japanese") << "ja";
    QTest::newRow("Chinese") << "zh";
}

void TestPalette::retranslationReplacesTextsOnly()
{
    QFETCH(QString, language);
    // A catalogue loaded by the test itself gives the expected strings independently of the
    // window.
    QTranslator catalogue;
    // Fails when no catalogue resource exists for the language.
    QVERIFY(catalogue.load(QStringLiteral(":/languages/velmora_") + language));
    const QList<QStandardItem *> rows = treeOrder(model);
    // English texts and fixed parts are taken before the switch; the test ends by switching back,
    // so the next row also starts from English.
    QStringList english;
    for (QStandardItem *item : rows)
        english << item->text();
    const QStringList fixed = fixedParts(model);
    // Another size set by hand shows that every retranslation resets it.
    for (QStandardItem *item : rows) {
        // Only the Koto 13 row gets 20 points; after the switch it must show the default size, not
        // 20.
        if (isKotoThirteen(item))
            item->setFont(QFont(QStringLiteral("Yu Gothic"), 20));
    }

    if (language == QLatin1String("ja"))
        window->langJapanese();
    else
        window->langChinese();
    // The header text must equal the catalogue's translation under the MainWindow context.
    QCOMPARE(model->horizontalHeaderItem(0)->text(),
             catalogue.translate("MainWindow", qPrintable(headerLabel)));
    // It must also differ from English, so the switch really took effect.
    QVERIFY(model->horizontalHeaderItem(0)->text() != headerLabel);
    int changed = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // translate returns an empty string for a source text the catalogue lacks, so the check
        // below requires a translation for every row's English text.
        const QString expected = catalogue.translate("MainWindow", qPrintable(english.at(i)));
        QVERIFY2(!expected.isEmpty(), qPrintable(english.at(i)));
        QCOMPARE(rows.at(i)->text(), expected);
        // Counts rows whose translation differs from English; the bool adds 0 or 1.
        changed += expected != english.at(i);
    }
    // Hardly any name reads the same in both languages.
    QVERIFY2(changed > 90, qPrintable(QString::number(changed)));
    // Directives, icon pictures and row order come through the switch unchanged.
    QCOMPARE(fixedParts(model), fixed);
    // After the switch, the Koto 13 row is back at the family-only default size, undoing the 20
    // points set above, and every other row keeps 14.
    for (QStandardItem *item : rows)
        QCOMPARE(item->font().pointSize(),
                 isKotoThirteen(item) ? QFont(QStringLiteral("Yu Gothic")).pointSize() : 14);

    // Switching back must restore exactly the English texts, with the fixed parts still unchanged.
    window->langEnglish();
    QStringList back;
    for (QStandardItem *item : rows)
        back << item->text();
    QCOMPARE(back, english);
    QCOMPARE(fixedParts(model), fixed);
}

VELMORA_TEST_MAIN(TestPalette)

} // namespace tst_palette
#include "tst_palette.moc"
