// Grace notes that are chords, in the traditional notations: every note of
// the chord is drawn, at grace size like its first note, the notes stacked
// across the reading direction at one place along it, as the notes of a
// chord are. The MusicXML suite's grace chords (a slashed chord of two
// before a quarter, another before a chord, and two beamed chords tied to
// each other and to the chord they lead into) in one row per family of
// notation workers (the simple notations, traditional Kinko, Tozan and
// Ikuta, and the Bunka shamisen, whose notes stand on their strings) in
// both writing directions.
#include "support/testenvironment.h"

#include "model/itemtags.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/score.h"
#include "model/voice.h"
#include "support/pagecheck.h"
#include "support/scorefile.h"
#include "view/scene.h"

#include <QGraphicsItem>
#include <QtTest>

#include <map>
#include <memory>
#include <tuple>

namespace tst_grace_chords {

namespace {

using NoteKey = std::tuple<int, int, int, int>; // measure, part, voice, note

// The visible note glyph of every note (its main glyph: the first tagged).
std::map<NoteKey, const QGraphicsItem *> noteGlyphs(const Score &score)
{
    std::map<NoteKey, const QGraphicsItem *> glyphs;
    const QList<QGraphicsItem *> items = score.scene->items(Qt::AscendingOrder);
    for (const QGraphicsItem *item : items) {
        if (item->data(TagType).toInt() != NoteItem || !item->isVisible())
            continue;
        const ItemTags tags = itemIndices(item);
        glyphs.emplace(NoteKey{tags.measure, tags.part, tags.voice, tags.note}, item);
    }
    return glyphs;
}

} // namespace

class TestGraceChords : public QObject
{
    Q_OBJECT

private slots:
    void everyNoteOfAGraceChordIsDrawn_data();
    void everyNoteOfAGraceChordIsDrawn();
};

void TestGraceChords::everyNoteOfAGraceChordIsDrawn_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    // Kinko simple (the simple workers), Kinko, Tozan, Ikuta koto, Bunka.
    for (int style : {0, 1, 3, 5, 9}) {
        for (bool horizontal : {true, false})
            QTest::addRow("s%d %s", style, horizontal ? "h" : "v") << style << horizontal;
    }
}

void TestGraceChords::everyNoteOfAGraceChordIsDrawn()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = TestSupport::generatedScore(
        TestSupport::fixturePath(
            QStringLiteral("corpus/lilypond-musicxml-testsuite/24b-ChordAsGraceNote.xml")),
        style, horizontal);
    QVERIFY(score);

    const TestSupport::PageReport report = TestSupport::checkPages(*score);
    QCOMPARE(report.notesDrawn, report.notesExpected);

    const std::map<NoteKey, const QGraphicsItem *> glyphs = noteGlyphs(*score);
    const QList<Note *> &notes = score->measures.at(0)->parts.at(0)->voices.at(0)->notes;
    int graceChords = 0;
    for (int i = 0; i < notes.size(); i += std::max(1, notes.at(i)->chordSize)) {
        const Note *head = notes.at(i);
        if (!head->grace || head->chordSize < 2)
            continue;
        ++graceChords;
        const QGraphicsItem *first = glyphs.at({0, 0, 0, i});
        const QRectF firstBox = first->sceneBoundingRect();
        for (int k = 1; k < head->chordSize; ++k) {
            const auto found = glyphs.find({0, 0, 0, i + k});
            QVERIFY2(found != glyphs.end(), qPrintable(QStringLiteral("note %1").arg(i + k)));
            const QGraphicsItem *glyph = found->second;
            const QRectF box = glyph->sceneBoundingRect();
            // As large as the chord's first note along the line, at its
            // place there, and beside it across.
            const qreal along = horizontal ? glyph->transform().m11() : glyph->transform().m22();
            const qreal firstAlong =
                horizontal ? first->transform().m11() : first->transform().m22();
            QCOMPARE(along, firstAlong);
            const qreal shift = horizontal ? box.center().x() - firstBox.center().x()
                                           : box.center().y() - firstBox.center().y();
            QVERIFY2(std::abs(shift) < 0.25 * (horizontal ? firstBox.width() : firstBox.height()),
                     qPrintable(QStringLiteral("note %1 stands %2 along from its chord's first")
                                    .arg(i + k)
                                    .arg(shift)));
            // A Bunka note stands on the string its name gives, as a
            // chord's notes do, even where two share a string.
            const QString &name = notes.at(i + k)->noteName;
            if (style == NotationStyle::ShamisenBunka && name.left(2) == head->noteName.left(2))
                continue;
            const qreal apart = horizontal ? std::abs(box.center().y() - firstBox.center().y())
                                           : std::abs(box.center().x() - firstBox.center().x());
            QVERIFY2(apart > 0.5 * (horizontal ? firstBox.height() : firstBox.width()),
                     qPrintable(QStringLiteral("note %1 stands on its chord's first").arg(i + k)));
        }
    }
    QCOMPARE(graceChords, 4);
}

VELMORA_TEST_MAIN(TestGraceChords)

} // namespace tst_grace_chords
#include "tst_grace_chords.moc"
