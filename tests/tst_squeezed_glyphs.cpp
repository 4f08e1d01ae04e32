// Notes squeezed into a narrowed measure keep their proportions, and only
// the part whose own notes need it is squeezed: a string quartet whose
// first violin plays sixteen sixteenths a measure while the other three
// rest, four measures a line, in every notation style and both writing
// directions, beside the same quartet with one measure a line, where
// nothing is narrowed. A note keeps the size its own room allows, whatever
// the same note is given in another beat, voice or part. Each note's glyphs
// are measured as the scene shows them.
#include "support/testenvironment.h"

#include "model/glyphitem.h"
#include "model/itemtags.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/score.h"
#include "model/voice.h"
#include "support/scorefile.h"
#include "view/scene.h"

#include <QGraphicsItem>
#include <QSvgRenderer>
#include <QtTest>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace tst_squeezed_glyphs {

namespace {

constexpr int styleCount = 14;

using NoteKey = std::tuple<int, int, int, int>; // measure, part, voice, note

QString quartet()
{
    return TestSupport::fixturePath(QStringLiteral("layout/layout-QuartetOneBusyPart.xml"));
}

// The box of every visible note's glyphs, by note, in millimetres.
std::map<NoteKey, QRectF> noteBoxes(const Score &score)
{
    const double s = score.page->scaleFactor;
    std::map<NoteKey, QRectF> boxes;
    const QList<QGraphicsItem *> items = score.scene->items();
    for (const QGraphicsItem *item : items) {
        if (!item->isVisible() || itemTag(item, TagType) != NoteItem)
            continue;
        const QRectF r = item->sceneBoundingRect();
        if (r.isEmpty())
            continue;
        const QRectF mm(r.x() / s, r.y() / s, r.width() / s, r.height() / s);
        QRectF &box = boxes[{itemTag(item, TagMeasure), itemTag(item, TagPart),
                             itemTag(item, TagVoice), itemTag(item, TagNote)}];
        box = box.isNull() ? mm : box.united(mm);
    }
    return boxes;
}

std::unique_ptr<Score> generated(int style, bool horizontal, int measuresPerLine,
                                 const QString &path = quartet())
{
    auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    if (!score->readMusicXmlFile(path) || !score->parseScoreXml(false).has_value())
        return nullptr;
    score->page->measurePerLine = measuresPerLine;
    score->cleanOutput = true;
    TestSupport::generateInStyle(*score, style, horizontal);
    return score;
}

QString kanaSixteenths()
{
    return TestSupport::fixturePath(QStringLiteral("layout/layout-KanaSixteenths.xml"));
}

QString romajiSixteenths()
{
    return TestSupport::fixturePath(QStringLiteral("layout/layout-RomajiSixteenths.xml"));
}

QString beatBesideRoom()
{
    return TestSupport::fixturePath(QStringLiteral("layout/layout-SqueezedBeatBesideRoom.xml"));
}

// The size across the line a glyph is drawn at.
double acrossScale(const QGraphicsItem *item, bool horizontal)
{
    const QTransform t = item->sceneTransform();
    return horizontal ? std::hypot(t.m21(), t.m22()) : std::hypot(t.m11(), t.m12());
}

QString keyText(const NoteKey &key)
{
    return QStringLiteral("m%1 p%2 v%3 n%4")
        .arg(std::get<0>(key))
        .arg(std::get<1>(key))
        .arg(std::get<2>(key))
        .arg(std::get<3>(key));
}

} // namespace

class TestSqueezedGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void squeezedNotesKeepTheirShape_data();
    void squeezedNotesKeepTheirShape();
    void compoundMarksStayLegible_data();
    void compoundMarksStayLegible();
    void sameNoteOneSizeInBeat_data();
    void sameNoteOneSizeInBeat();
    void noteKeepsItsOwnRoom_data();
    void noteKeepsItsOwnRoom();
    void nameBesideCompoundKeepsUp_data();
    void nameBesideCompoundKeepsUp();
};

void TestSqueezedGlyphs::squeezedNotesKeepTheirShape_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (int style = 0; style < styleCount; ++style) {
        for (bool horizontal : {true, false})
            QTest::addRow("s%d %s", style, horizontal ? "h" : "v") << style << horizontal;
    }
}

void TestSqueezedGlyphs::squeezedNotesKeepTheirShape()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> narrow = generated(style, horizontal, 4);
    const std::unique_ptr<Score> wide = generated(style, horizontal, 1);
    QVERIFY(narrow && wide);
    const std::map<NoteKey, QRectF> squeezed = noteBoxes(*narrow);
    const std::map<NoteKey, QRectF> natural = noteBoxes(*wide);
    QVERIFY(!natural.empty());

    int busy = 0;
    int smaller = 0;
    int resting = 0;
    QStringList faults;
    for (const auto &[key, box] : natural) {
        const auto found = squeezed.find(key);
        if (found == squeezed.end()) {
            faults.append(keyText(key) + QStringLiteral(" has no glyph when narrowed"));
            continue;
        }
        const QRectF &narrowBox = found->second;
        if (std::get<1>(key) == 0) {
            // The busy part: smaller, perhaps, but in proportion.
            ++busy;
            const double along =
                horizontal ? narrowBox.width() / box.width() : narrowBox.height() / box.height();
            smaller += along < 0.9;
            const double shape =
                (narrowBox.width() / narrowBox.height()) / (box.width() / box.height());
            if (std::abs(shape - 1.0) > 0.15)
                faults.append(QStringLiteral("%1: width/height %2 of the unsqueezed glyph's")
                                  .arg(keyText(key))
                                  .arg(shape, 0, 'f', 2));
        } else {
            // A resting part has room: its rests keep their size.
            ++resting;
            if (std::abs(narrowBox.width() - box.width()) > 0.02 * box.width() ||
                std::abs(narrowBox.height() - box.height()) > 0.02 * box.height())
                faults.append(QStringLiteral("%1: resting part drawn %2 x %3 mm, not %4 x %5")
                                  .arg(keyText(key))
                                  .arg(narrowBox.width(), 0, 'f', 2)
                                  .arg(narrowBox.height(), 0, 'f', 2)
                                  .arg(box.width(), 0, 'f', 2)
                                  .arg(box.height(), 0, 'f', 2));
        }
    }
    QCOMPARE(busy, 16 * 16);
    QCOMPARE(resting, 3 * 16 * 4);
    // The four measures a line do narrow the busy part, except in staff
    // notation written vertically, whose long columns hold them at size.
    if (style != 12 || horizontal)
        QVERIFY2(smaller > busy / 2, qPrintable(QStringLiteral("%1 of %2").arg(smaller).arg(busy)));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults:\n").arg(faults.size()) +
                                          faults.mid(0, 12).join(QLatin1Char('\n'))));
}

void TestSqueezedGlyphs::compoundMarksStayLegible_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("measuresPerLine");
    QTest::addColumn<bool>("roomForMarks");
    for (int style : {2, 3}) {
        // Four measures a column narrow the busy part's sixteenths; one
        // measure a line leaves them at size.
        QTest::addRow("s%d v, 4 a line", style) << style << false << 4 << true;
        QTest::addRow("s%d h, 1 a line", style) << style << true << 1 << true;
        // Four measures a line leave about 2.4 mm a sixteenth: marks of
        // 1.5 mm would need the compounds at nearly their full size and
        // leave the plain names beside them about a millimetre. The line
        // keeps its count; the compounds are drawn larger than their
        // neighbours, and the narrowing is logged.
        QTest::addRow("s%d h, 4 a line", style) << style << true << 4 << false;
    }
}

// The marks beside a compound note name (the 中 and メ of ツ中メ) stay at
// least 1.5 mm wide and tall where the line has the room, the compound in
// the proportions of its glyph, and its ink touches no other note's glyph.
// Where the line has not the room, each compound is drawn larger than the
// plain names of its measure and the measure is named in the log.
void TestSqueezedGlyphs::compoundMarksStayLegible()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(int, measuresPerLine);
    QFETCH(bool, roomForMarks);
    const std::unique_ptr<Score> score = generated(style, horizontal, measuresPerLine);
    QVERIFY(score);
    const double s = score->page->scaleFactor;
    QList<const GlyphItem *> compounds;
    QList<const GlyphItem *> notes;
    for (const QGraphicsItem *item : score->scene->items()) {
        const auto *glyph = dynamic_cast<const GlyphItem *>(item);
        if (!glyph || !item->isVisible() || itemTag(item, TagType) != NoteItem)
            continue;
        notes.append(glyph);
        if (glyph->elementId().contains(QLatin1String("ChuMeri")))
            compounds.append(glyph);
    }
    QVERIFY(!compounds.isEmpty());
    const auto ink = [](const GlyphItem *glyph) {
        return glyph->sceneTransform().mapRect(glyph->inkRect());
    };
    QStringList faults;
    double smallest = 1e9;
    for (const GlyphItem *glyph : std::as_const(compounds)) {
        const QTransform t = glyph->sceneTransform();
        for (const char *mark : {".mark", ".mark2"}) {
            const QRectF box =
                glyph->renderer()->boundsOnElement(glyph->elementId() + QLatin1String(mark));
            const double w = box.width() * t.m11() / s;
            const double h = box.height() * t.m22() / s;
            smallest = std::min({smallest, w, h});
            // To a hundredth of a millimetre.
            if (roomForMarks && (w < 1.49 || h < 1.49))
                faults << QStringLiteral("%1%2 drawn %3 x %4 mm")
                              .arg(glyph->elementId(), QLatin1String(mark))
                              .arg(w, 0, 'f', 2)
                              .arg(h, 0, 'f', 2);
        }
        if (std::abs(t.m11() / t.m22() - 1.0) > 0.01)
            faults << QStringLiteral("%1 drawn %2 wide for its height")
                          .arg(glyph->elementId())
                          .arg(t.m11() / t.m22(), 0, 'f', 2);
        const int measure = itemTag(glyph, TagMeasure);
        for (const GlyphItem *other : std::as_const(notes)) {
            if (other != glyph && ink(other).intersects(ink(glyph)))
                faults
                    << QStringLiteral("%1 touches %2").arg(glyph->elementId(), other->elementId());
            const bool plainBeside =
                itemTag(other, TagMeasure) == measure &&
                itemTag(other, TagPart) == itemTag(glyph, TagPart) &&
                !other->renderer()->elementExists(other->elementId() + QLatin1String(".mark"));
            if (!roomForMarks && plainBeside && other->sceneTransform().m22() >= 0.99 * t.m22())
                faults << QStringLiteral("%1 of measure %2 drawn no larger than %3")
                              .arg(glyph->elementId())
                              .arg(measure + 1)
                              .arg(other->elementId());
        }
        const QString narrowed = QStringLiteral("Measure %1 needs more room").arg(measure + 1);
        if (!roomForMarks && !score->logText.contains(narrowed))
            faults << QStringLiteral("measure %1 narrowed without a word").arg(measure + 1);
    }
    qInfo() << compounds.size() << "compound names; the smallest mark is" << smallest << "mm";
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults:\n").arg(faults.size()) +
                                          faults.mid(0, 12).join(QLatin1Char('\n'))));
}

void TestSqueezedGlyphs::sameNoteOneSizeInBeat_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("measuresPerLine");
    // Four parts of kana on runs of sixteenths: the syllables give the
    // stretches between notes rooms of their own. Two measures a line
    // narrow them to about half.
    for (int style = 0; style < styleCount; ++style) {
        for (bool horizontal : {true, false}) {
            const char *direction = horizontal ? "h" : "v";
            QTest::addRow("quartet s%d %s", style, direction)
                << quartet() << style << horizontal << 4;
            QTest::addRow("kana s%d %s", style, direction)
                << kanaSixteenths() << style << horizontal << 2;
        }
    }
    // The koto and sangen of the Ikuta school draw a note longer along the
    // line for a longer note: the romaji runs mix eighths into the
    // sixteenths of a beat, where one name was drawn 2.3 and 3.0 mm long.
    for (int style : {5, 7}) {
        for (bool horizontal : {true, false})
            QTest::addRow("romaji s%d %s", style, horizontal ? "h" : "v")
                << romajiSixteenths() << style << horizontal << 4;
    }
}

// In a narrowed measure each stretch between notes may have its own room,
// but the notes of one name and one length in one beat of a voice are drawn
// at one size, across the line and along it: a reader takes two sizes of
// one name side by side for two different signs. Two exceptions: a plain
// name beside a compound is not made smaller than the compound's marks, and
// no note is drawn below 0.7 of the size its own room allows: where one
// size would need that, the notes keep the sizes their rooms give them,
// the smallest then under 0.7 of the largest.
void TestSqueezedGlyphs::sameNoteOneSizeInBeat()
{
    QFETCH(QString, path);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(int, measuresPerLine);
    const std::unique_ptr<Score> score = generated(style, horizontal, measuresPerLine, path);
    QVERIFY(score);
    struct Drawn
    {
        std::tuple<int, int, int, QString, int, int> group; // by measure .. glyph, beat, type
        double across = 0.0;
        double along = 0.0;
        bool compound = false;
    };
    std::map<NoteKey, Drawn> notes;
    for (const QGraphicsItem *item : score->scene->items()) {
        const auto *glyph = dynamic_cast<const GlyphItem *>(item);
        if (!glyph || !item->isVisible() || itemTag(item, TagType) != NoteItem)
            continue;
        const QTransform t = glyph->sceneTransform();
        const int m = itemTag(item, TagMeasure);
        const int p = itemTag(item, TagPart);
        const int v = itemTag(item, TagVoice);
        const int n = itemTag(item, TagNote);
        const Measure *measure = score->measures.at(m);
        const Note *note = measure->parts.at(p)->voices.at(v)->notes.at(n);
        if (note->grace)
            continue;
        const int beat = std::max(1, measure->divisions * 4 / std::max(1, measure->beatType));
        notes[{m, p, v, n}] = {{m, p, v, glyph->elementId(), note->startTime / beat, note->noteType},
                               acrossScale(item, horizontal),
                               horizontal ? std::hypot(t.m11(), t.m12())
                                          : std::hypot(t.m21(), t.m22()),
                               !glyph->markSizes().isEmpty()};
    }
    const auto besideCompound = [&notes](NoteKey key) {
        for (const int step : {-1, 2}) {
            std::get<3>(key) += step;
            const auto found = notes.find(key);
            if (found != notes.end() && found->second.compound)
                return true;
        }
        return false;
    };
    // The smallest and largest scale of each group, across the line and
    // along it.
    using Range = std::pair<double, double>;
    std::map<decltype(Drawn::group), std::pair<Range, Range>> ranges;
    for (const auto &[key, note] : notes) {
        // A plain name beside a compound may stay larger than its group.
        const bool held = !note.compound && besideCompound(key);
        const Range across{note.across, held ? 0.0 : note.across};
        const Range along{note.along, held ? 0.0 : note.along};
        const auto [at, added] = ranges.try_emplace(note.group, across, along);
        if (added)
            continue;
        for (auto [range, value] : {std::pair(&at->second.first, across),
                                    std::pair(&at->second.second, along)})
            *range = {std::min(range->first, value.first), std::max(range->second, value.second)};
    }
    QStringList faults;
    for (const auto &[group, both] : ranges) {
        for (const auto &[range, what] :
             {std::pair(both.first, ""), std::pair(both.second, " along the line")}) {
            if (range.second > range.first * 1.01 && range.first >= 0.7 * range.second)
                faults << QStringLiteral("m%1 p%2 v%3 %4 in beat %5 drawn at %6 and %7%8")
                              .arg(std::get<0>(group))
                              .arg(std::get<1>(group))
                              .arg(std::get<2>(group))
                              .arg(std::get<3>(group))
                              .arg(std::get<4>(group) + 1)
                              .arg(range.first, 0, 'f', 3)
                              .arg(range.second, 0, 'f', 3)
                              .arg(QLatin1String(what));
        }
    }
    QVERIFY(!ranges.empty());
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults:\n").arg(faults.size()) +
                                          faults.mid(0, 12).join(QLatin1Char('\n'))));
}

void TestSqueezedGlyphs::noteKeepsItsOwnRoom_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (int style = 0; style < styleCount; ++style) {
        if (style == 12)
            continue;
        for (bool horizontal : {true, false})
            QTest::addRow("s%d %s", style, horizontal ? "h" : "v") << style << horizontal;
    }
}

// One note name (A4) throughout: runs of thirty-seconds in two beats of one
// voice of one part and in the other two beats of the other part, quarters
// everywhere else. Narrowed four measures a line, the runs shrink, but
// every quarter has the room of a run beside it and keeps its full size:
// the same note squeezed in another beat of its voice, in another voice
// or in another part takes nothing from it.
void TestSqueezedGlyphs::noteKeepsItsOwnRoom()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> narrow = generated(style, horizontal, 4, beatBesideRoom());
    const std::unique_ptr<Score> wide = generated(style, horizontal, 1, beatBesideRoom());
    QVERIFY(narrow && wide);
    // Each note's largest glyph across the line, and its type.
    const auto drawn = [horizontal](const Score &score) {
        std::map<NoteKey, std::pair<double, int>> notes;
        for (const QGraphicsItem *item : score.scene->items()) {
            const auto *glyph = dynamic_cast<const GlyphItem *>(item);
            if (!glyph || !item->isVisible() || itemTag(item, TagType) != NoteItem)
                continue;
            const NoteKey key{itemTag(item, TagMeasure), itemTag(item, TagPart),
                              itemTag(item, TagVoice), itemTag(item, TagNote)};
            const Note *note = score.measures.at(std::get<0>(key))
                                   ->parts.at(std::get<1>(key))
                                   ->voices.at(std::get<2>(key))
                                   ->notes.at(std::get<3>(key));
            auto &[size, type] = notes[key];
            size = std::max(size, acrossScale(item, horizontal));
            type = note->noteType;
        }
        return notes;
    };
    const auto squeezed = drawn(*narrow);
    const auto natural = drawn(*wide);
    int quarters = 0;
    int shrunkRuns = 0;
    QStringList faults;
    for (const auto &[key, note] : squeezed) {
        const auto found = natural.find(key);
        if (found == natural.end() || found->second.first <= 0.0)
            continue;
        const double share = note.first / found->second.first;
        if (note.second != 4) {
            shrunkRuns += share < 0.9;
            continue;
        }
        ++quarters;
        if (share < 0.98)
            faults << QStringLiteral("%1: a quarter drawn at %2 of its size")
                          .arg(keyText(key))
                          .arg(share, 0, 'f', 2);
    }
    QCOMPARE(quarters, 4 * (2 + 4 + 2));
    QVERIFY2(shrunkRuns > 0, "no run narrowed");
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults:\n").arg(faults.size()) +
                                          faults.mid(0, 12).join(QLatin1Char('\n'))));
}

void TestSqueezedGlyphs::nameBesideCompoundKeepsUp_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    // The styles whose names take marks (the others draw the runs as
    // numbers or on a staff).
    for (int style : {0, 1, 2, 3, 4, 5, 6, 7, 8, 13}) {
        for (bool horizontal : {true, false})
            QTest::addRow("s%d %s", style, horizontal ? "h" : "v") << style << horizontal;
    }
}

// The romaji runs four measures a line: narrowed to well under what their
// syllables need, the compounds keep their marks legible and the plain
// names beside them shrink. A name drawn much smaller than the marks of the
// compound beside it reads as a grace note: the compound's own stretch
// gives it room, so that no name is drawn under 0.6 of the size of the
// smaller mark next to it (each measured by its larger side).
void TestSqueezedGlyphs::nameBesideCompoundKeepsUp()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = generated(style, horizontal, 4, romajiSixteenths());
    QVERIFY(score);
    const double s = score->page->scaleFactor;
    // Each note's name as drawn, mm, and the smaller of its marks (0 for
    // a plain name).
    struct Drawn
    {
        double name = 0.0;
        double marks = 0.0;
    };
    std::map<NoteKey, Drawn> notes;
    for (const QGraphicsItem *item : score->scene->items()) {
        const auto *glyph = dynamic_cast<const GlyphItem *>(item);
        if (!glyph || !item->isVisible() || itemTag(item, TagType) != NoteItem ||
            glyph->elementId().contains(QLatin1String("Rest")))
            continue;
        const QTransform t = glyph->sceneTransform();
        const double sx = std::hypot(t.m11(), t.m12()) / s;
        const double sy = std::hypot(t.m21(), t.m22()) / s;
        const QRectF ink = glyph->inkRect();
        Drawn &note = notes[{itemTag(item, TagMeasure), itemTag(item, TagPart),
                             itemTag(item, TagVoice), itemTag(item, TagNote)}];
        note.name = std::max(note.name, std::max(ink.width() * sx, ink.height() * sy));
        for (const QSizeF &mark : glyph->markSizes()) {
            const double size = std::max(mark.width() * sx, mark.height() * sy);
            note.marks = note.marks > 0.0 ? std::min(note.marks, size) : size;
        }
    }
    int pairs = 0;
    QStringList faults;
    for (auto at = notes.cbegin(); at != notes.cend(); ++at) {
        const auto next = std::next(at);
        if (next == notes.cend())
            break;
        const auto &[key, note] = *at;
        const auto &[nextKey, nextNote] = *next;
        if (std::get<0>(key) != std::get<0>(nextKey) || std::get<1>(key) != std::get<1>(nextKey) ||
            std::get<2>(key) != std::get<2>(nextKey) || (note.marks > 0.0) == (nextNote.marks > 0.0))
            continue;
        const auto &[plainKey, plain] = note.marks > 0.0 ? *next : *at;
        const double marks = std::max(note.marks, nextNote.marks);
        ++pairs;
        if (plain.name < 0.6 * marks)
            faults << QStringLiteral("%1: name drawn %2 mm beside marks of %3 mm")
                          .arg(keyText(plainKey))
                          .arg(plain.name, 0, 'f', 2)
                          .arg(marks, 0, 'f', 2);
    }
    QVERIFY2(pairs > 0, "no plain name beside a compound");
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults:\n").arg(faults.size()) +
                                          faults.mid(0, 12).join(QLatin1Char('\n'))));
}

VELMORA_TEST_MAIN(TestSqueezedGlyphs)

} // namespace tst_squeezed_glyphs
#include "tst_squeezed_glyphs.moc"
