// Note names as lyrics: a note's glyph text by the part's staff-note
// switches, grace runs, and the lyric lines the lyric modes write for every
// notation style, in the exported MusicXML and in the rewritten document;
// the export leaves the score as it was.
#include "support/testenvironment.h"

#include "app/version.h"
#include "document/scorexmlmode.h"
#include "model/directive.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"
#include "notenames/glyph_char_maps.h"
#include "support/modelbuilder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <memory>

namespace tst_note_glyph_lyrics {

using NoteNames::GlyphCharMap;

namespace {

// Takes ownership of the map getStaffNoteMapOfPart returns so it is freed; the tests dereference
// it for every style, including those whose rows expect no text.
std::unique_ptr<GlyphCharMap> mapOf(int style, const QString &font)
{
    return std::unique_ptr<GlyphCharMap>(NoteNames::getStaffNoteMapOfPart(true, style, font));
}

// The characters of glyph ids written with spaces between them: "_" stands
// for a space character, a leading "'" for literal text.
QString charsOf(const GlyphCharMap &map, const QString &ids)
{
    // Characters are joined with no separator: "Kan Ro" gives Kan's character directly followed by
    // Ro's, "Ro _ Bar" puts one space between, and "'sa" gives the literal sa. An empty id string
    // gives an empty result.
    QString text;
    for (const QString &id : ids.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (id == QLatin1String("_"))
            text += QLatin1Char(' ');
        else if (id.startsWith(QLatin1Char('\'')))
            text += id.mid(1);
        else
            text += map.value(id);
    }
    return text;
}

QString readText(const QString &path)
{
    // A file that fails to open reads as an empty string, which then fails the parse or the
    // comparison that uses it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

std::unique_ptr<Score> fixtureScore()
{
    // Loads the writer fixture through parseScoreXml and returns null when parsing fails, so
    // callers stop at QVERIFY(score).
    auto score = std::make_unique<Score>(QString::fromLatin1(Velmora::programVersion), 1, false);
    score->documentText = readText(
        TestSupport::sourcePath(QStringLiteral("tests/fixtures/writer/Writer-GlyphLyrics.xml")));
    if (!score->parseScoreXml(false))
        return nullptr;
    return score;
}

QDomDocument parsed(const QString &text)
{
    // The result of setContent is not checked: text that fails to parse gives an empty document,
    // from which lyricLines returns no lines.
    QDomDocument document;
    document.setContent(text);
    return document;
}

// "index:number=text" for every lyric of the part's notes, the notes
// counted in document order over all measures.
QStringList lyricLines(const QDomDocument &document)
{
    QStringList lines;
    // elementsByTagName lists every note element in document order, so the index counts rests,
    // grace notes and chord members across all measures and voices; this is the numbering the rows
    // of lyricLinesByStyle_data use.
    const QDomNodeList notes = document.elementsByTagName(QStringLiteral("note"));
    for (int i = 0; i < notes.size(); ++i) {
        const QDomElement note = notes.at(i).toElement();
        // Each lyric of a note gives its own line, e.g. "2:1=sa" for the fixture's own lyric on
        // note 2.
        for (QDomElement lyric = note.firstChildElement(QStringLiteral("lyric")); !lyric.isNull();
             lyric = lyric.nextSiblingElement(QStringLiteral("lyric")))
            lines << QStringLiteral("%1:%2=%3")
                         .arg(i)
                         .arg(lyric.attribute(QStringLiteral("number")),
                              Score::childElementText(lyric, QStringLiteral("text")));
    }
    return lines;
}

QString withoutUpdateTime(QString text)
{
    // Dropping the update stamp lets two builds made at different moments compare equal.
    static const QRegularExpression time(
        QStringLiteral("<last-update-date-time>[^<]*</last-update-date-time>"));
    return text.replace(time, QString());
}

// Switches named in a row: barDot, restNote, tieStop, tremolo, beams,
// reverse, -octave, -breath, -tieStopBar.
void applySwitches(Score &score, Part &part, const QString &switches)
{
    // A name the row leaves out turns the first six switches off and the last three on, so an
    // empty string keeps octave marks, breath marks and the tie-stop bar; a leading minus turns
    // one of those three off.
    const QStringList names = switches.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    part.staffNoteExtensionBarDot = names.contains(QLatin1String("barDot"));
    part.staffNoteRestNote = names.contains(QLatin1String("restNote"));
    part.staffNoteTieStopOutput = names.contains(QLatin1String("tieStop"));
    part.staffNoteTremoloLine = names.contains(QLatin1String("tremolo"));
    part.staffNoteBeams = names.contains(QLatin1String("beams"));
    part.staffNoteInverseOrder = names.contains(QLatin1String("reverse"));
    part.staffNoteOctaveInst = !names.contains(QLatin1String("-octave"));
    part.staffNoteBreathMark = !names.contains(QLatin1String("-breath"));
    score.style->tieStopBar = !names.contains(QLatin1String("-tieStopBar"));
}

} // namespace

class TestNoteGlyphLyrics : public QObject
{
    Q_OBJECT

private slots:
    void glyphText_data();
    void glyphText();
    void graceRuns();
    void lyricLinesByStyle_data();
    void lyricLinesByStyle();
    void exportLeavesTheScore();
    void rewrittenDocument();
};

void TestNoteGlyphLyrics::glyphText_data()
{
    // glyphName holds colon-separated ids: the first piece is the note's name and the rest are
    // marks. The expected ids go through charsOf with the same map, so the rows compare
    // characters, not ids.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("glyphName");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");

    // The mode travels as an int column and is cast back with ScoreXmlMode(mode) in the test.
    const int lyrics = int(ScoreXmlMode::NoteNameLyrics);
    const int rewrite = int(ScoreXmlMode::NoteNameRewrite);
    QTest::newRow("name") << 0 << ""
                          << "Ro"
                          << "" << true << lyrics << "Ro";
    // The octave mark comes out before the name although it follows it in glyphName.
    QTest::newRow("octave mark before the name") << 0 << ""
                                                 << "Ro:Kan"
                                                 << "" << true << lyrics << "Kan Ro";
    QTest::newRow("octave mark off") << 0 << ""
                                     << "Ro:Kan"
                                     << "-octave" << true << lyrics << "Ro";
    QTest::newRow("unknown id") << 0 << ""
                                << "Xyz"
                                << "" << true << lyrics << "Undefined";
    // An empty piece between colons maps to Undefined, as the unknown id in the row above does.
    QTest::newRow("empty piece") << 0 << ""
                                 << "Ro::Breath"
                                 << "" << true << lyrics << "Ro Undefined Breath";
    QTest::newRow("breath off") << 0 << ""
                                << "Ro:Breath"
                                << "-breath" << true << lyrics << "Ro";
    QTest::newRow("tremolo on") << 3 << ""
                                << "Ro:Tremolo"
                                << "tremolo" << true << lyrics << "Ro Tremolo";
    QTest::newRow("tremolo off") << 3 << ""
                                 << "Ro:Tremolo"
                                 << "" << true << lyrics << "Ro";
    // With barDot, NBar3 becomes three bars each with a space before it, then the dot; without the
    // switch both are dropped, and style 6 writes no extension bars even with it.
    QTest::newRow("bars and dot") << 0 << ""
                                  << "Ro:NBar3:Dot1"
                                  << "barDot" << true << lyrics << "Ro _ Bar _ Bar _ Bar Dot1";
    QTest::newRow("bars and dot off") << 0 << ""
                                      << "Ro:NBar3:Dot1"
                                      << "" << true << lyrics << "Ro";
    QTest::newRow("no extension bars in KotoSeiha") << 6 << ""
                                                    << "5:NBar2"
                                                    << "barDot" << true << lyrics << "5";
    // A name that is itself Bar stays, and the TieStop mark adds nothing to it.
    QTest::newRow("bar of a tie stop") << 0 << ""
                                       << "Bar:TieStop"
                                       << "barDot" << true << lyrics << "Bar";
    // With restNote, Rest2 adds two more rest glyphs after the first, three in all; without the
    // switch the rest writes nothing.
    QTest::newRow("rest glyphs") << 0 << ""
                                 << "QuarterRestKinko:Rest2"
                                 << "restNote" << true << lyrics
                                 << "QuarterRestKinko QuarterRestKinko QuarterRestKinko";
    QTest::newRow("rest glyphs off") << 0 << ""
                                     << "QuarterRestKinko:Rest2"
                                     << "" << true << lyrics << "";
    // In style 1 the tieStop switch puts Tie before the name; in style 0 the tie-stop bar takes
    // its place, and Tie shows only once -tieStopBar turns that bar off.
    QTest::newRow("tie mark off") << 1 << ""
                                  << "Ro:TieStop"
                                  << "" << true << lyrics << "Ro";
    QTest::newRow("tie mark beside the stop bar") << 1 << ""
                                                  << "Ro:TieStop"
                                                  << "tieStop" << true << lyrics << "Tie Ro";
    QTest::newRow("stop bar replaces the tie mark") << 0 << ""
                                                    << "Ro:TieStop"
                                                    << "tieStop" << true << lyrics << "Ro";
    QTest::newRow("tie mark without stop bar")
        << 0 << ""
        << "Ro:TieStop"
        << "tieStop -tieStopBar" << true << lyrics << "Tie Ro";
    // In style 5 the Pizz mark comes before the name.
    QTest::newRow("pizzicato first") << 5 << ""
                                     << "5:Pizz"
                                     << "" << true << lyrics << "Pizz 5";
    // On a vertical page the rewrite uses the _V forms of the marks while the name stays plain;
    // the export keeps the plain forms.
    QTest::newRow("vertical marks in the rewrite") << 0 << ""
                                                   << "Ro:Kan:Breath"
                                                   << "" << false << rewrite << "Kan_V Ro Breath_V";
    QTest::newRow("plain marks in the export") << 0 << ""
                                               << "Ro:Kan:Breath"
                                               << "" << false << lyrics << "Kan Ro Breath";
    // A drawn vertical bar is written as Bar in the export, as Bar_V in the rewrite, and not at
    // all without barDot.
    QTest::newRow("drawn vertical bar, export") << 0 << ""
                                                << "Bar_V:TieStop"
                                                << "barDot" << false << lyrics << "Bar";
    QTest::newRow("drawn vertical bar, rewrite") << 0 << ""
                                                 << "Bar_V:TieStop"
                                                 << "barDot" << false << rewrite << "Bar_V";
    QTest::newRow("drawn vertical bar, switch off") << 0 << ""
                                                    << "Bar_V:TieStop"
                                                    << "" << false << rewrite << "";
    // These font-specific names each map to one glyph, for the circled Tozan font and the numeric
    // fue font.
    QTest::newRow("circled Tozan font") << 3 << "Tozan_FeltPen_Circled"
                                        << "RoMeri"
                                        << "" << true << lyrics << "RoMeri";
    QTest::newRow("numeric fue font") << 4 << "Shinobue_Numeric"
                                      << "2Dot"
                                      << "" << true << lyrics << "2Dot";
    // A shamisen name "string-position" splits into a string glyph and a position glyph.
    QTest::newRow("shamisen string and position") << 9 << ""
                                                  << "2-5"
                                                  << "" << true << lyrics << "B-String2 B-5";
    // SuriAgeSmall comes from the note's one directive that is not deleted, set up in glyphText.
    QTest::newRow("sangen technique directives") << 7 << ""
                                                 << "1-3"
                                                 << "" << true << lyrics << "SuriAgeSmall 1-3";
    // Styles 8 and 12 write nothing for any glyph name.
    QTest::newRow("SangenYamada has no map") << 8 << ""
                                             << "2"
                                             << "" << true << lyrics << "";
    QTest::newRow("StaffNotation has no map") << 12 << ""
                                              << "Ro"
                                              << "" << true << lyrics << "";
}

void TestNoteGlyphLyrics::glyphText()
{
    QFETCH(int, style);
    QFETCH(QString, font);
    QFETCH(QString, glyphName);
    QFETCH(QString, switches);
    QFETCH(bool, horizontal);
    QFETCH(int, mode);
    QFETCH(QString, expected);

    Score score(QString::fromLatin1(Velmora::programVersion), 1, false);
    TestSupport::ModelBuilder builder(&score);
    Part *part = builder.addPart(QStringLiteral("P"), style);
    part->noteFontName = font;
    applySwitches(score, *part, switches);
    // Page orientation picks between the plain and _V forms in the rewrite rows.
    score.page->horizontal = horizontal;
    builder.addMeasure();
    // A single D4 quarter carries the row's glyph name.
    Note *note = builder.addNotes(0, 1, QStringLiteral("D4/4")).first();
    note->glyphName = glyphName;
    // A deleted directive adds nothing.
    for (const char *text : {".sangen_Utsu", ".sangen_SuriAge"}) {
        // Only the first directive is deleted, because the list is still empty when it is made;
        // the second, .sangen_SuriAge, stays and is the one the sangen row expects.
        auto *directive = new Directive(note);
        directive->text = QString::fromLatin1(text);
        directive->deleted = note->directives.isEmpty();
        note->directives.append(directive);
    }

    const auto map = NoteNames::getStaffNoteMapOfPart(true, style, font);
    // Owning the raw map at once frees it when the test returns, a failed QCOMPARE included.
    const std::unique_ptr<GlyphCharMap> owned(map);
    QCOMPARE(score.getNoteGlyphText(*map, note, 0, ScoreXmlMode(mode)), charsOf(*map, expected));

    // A note drawn as a repeat sign is that sign alone.
    note->prevMark = true;
    // With prevMark set the text is the map's Prev character, whatever the glyph name, switches
    // and mode.
    QCOMPARE(score.getNoteGlyphText(*map, note, 0, ScoreXmlMode(mode)), map->value("Prev"));
    note->glyphName.clear();
    // An empty glyph name gives empty text even with prevMark still set.
    QCOMPARE(score.getNoteGlyphText(*map, note, 0, ScoreXmlMode(mode)), QString());
}

void TestNoteGlyphLyrics::graceRuns()
{
    Score score(QString::fromLatin1(Velmora::programVersion), 1, false);
    TestSupport::ModelBuilder builder(&score);
    builder.addPart(QStringLiteral("P"), 0);
    builder.addMeasure();
    // Notes 0, 1 and 3 are grace notes around the main note at index 2.
    const QList<Note *> notes = builder.addNotes(0, 1, QStringLiteral("gD4/8 gF4/8 G4/4 gA4/8"));
    const QStringList names = {"Ro", "Tsu", "Re", "Chi"};
    for (int i = 0; i < notes.size(); ++i)
        notes.at(i)->glyphName = names.at(i);
    const auto map = mapOf(0, QString());
    const ScoreXmlMode mode = ScoreXmlMode::NoteNameLyrics;

    // The graces before the main note are gathered in order and their characters joined with no
    // separator; the run after it holds only the trailing grace.
    QCOMPARE(score.getPrecedingGraceGlyphText(*map, notes, 2, 0, mode), charsOf(*map, "Ro Tsu"));
    QCOMPARE(score.getFollowingGraceGlyphText(*map, notes, 2, 0, mode), charsOf(*map, "Chi"));
    // Index 0 has nothing before it, and -1 or the last index give empty runs instead of reading
    // past either end.
    QCOMPARE(score.getPrecedingGraceGlyphText(*map, notes, 0, 0, mode), QString());
    QCOMPARE(score.getPrecedingGraceGlyphText(*map, notes, -1, 0, mode), QString());
    QCOMPARE(score.getFollowingGraceGlyphText(*map, notes, -1, 0, mode), QString());
    QCOMPARE(score.getFollowingGraceGlyphText(*map, notes, 3, 0, mode), QString());

    // A grace chord reads as its first note: the run is one line in time.
    notes.at(1)->chord = true;
    // With note 1 now a chord member of note 0, the preceding run counts only note 0's character.
    QCOMPARE(score.getPrecedingGraceGlyphText(*map, notes, 2, 0, mode), charsOf(*map, "Ro"));
    // From note 0 the only grace after it is a chord member and the next note is the main note, so
    // the run is empty.
    QCOMPARE(score.getFollowingGraceGlyphText(*map, notes, 0, 0, mode), QString());
}

// The fixture's notes in document order: 0, 1 graces D4 F4; 2 G4 (lyric
// "sa"); 3 rest; 4, 5 chord D4 F4; 6, 7 A4 eighths tied; 8 voice 2 D5
// whole; 9, 10 eighths C5 D5; 11 dotted half F4; 12 grace E5 at the end.
void TestNoteGlyphLyrics::lyricLinesByStyle_data()
{
    // Graces get no lines of their own. Where the glyph line takes number 1 on note 2, the
    // fixture's lyric "sa" no longer appears; it shows as "2:1='sa" only where the glyph lines
    // start at another number or the style writes no name.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<int>("lyricStart");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");

    const int lyrics = int(ScoreXmlMode::NoteNameLyrics);
    const int rewrite = int(ScoreXmlMode::NoteNameRewrite);
    // Graces 0 and 1 go in parentheses before note 2's name and grace 12 in parentheses after note
    // 11's; the rest at 3 and the tied eighth at 7 get no line without their switches.
    QTest::newRow("KinkoSimple") << 0 << ""
                                 << "" << 1 << true << lyrics
                                 << QStringList{"2:1=Lpar Otsu Ro Tsu Rpar Re",
                                                "4:2=Ro",
                                                "5:1=Tsu",
                                                "6:1=Chi",
                                                "8:4=Kan Ro",
                                                "9:1=Ri",
                                                "10:1=Ro",
                                                "11:1=Otsu Tsu Lpar Kan TsuChuMeri Rpar"};
    // With the switches the rest gets its glyph, the tied stop at 7 a lone Bar, the whole note 8
    // three extension bars and the dotted half 11 two, placed before its trailing grace.
    QTest::newRow("KinkoSimple, bars, rests and tie stops")
        << 0 << ""
        << "barDot restNote tieStop" << 1 << true << lyrics
        << QStringList{"2:1=Lpar Otsu Ro Tsu Rpar Re",
                       "3:1=QuarterRestKinko",
                       "4:2=Ro",
                       "5:1=Tsu",
                       "6:1=Chi",
                       "7:1=Bar",
                       "8:4=Kan Ro _ Bar _ Bar _ Bar",
                       "9:1=Ri",
                       "10:1=Ro",
                       "11:1=Otsu Tsu _ Bar _ Bar Lpar Kan TsuChuMeri Rpar"};
    // Beam glyphs go on the number after a note's name line; the tied stop 7 gets a beam line but
    // no name line, and the whole note 8 none.
    const QStringList tozanBeams = {"2:1=Lpar Otsu Ro Tsu Rpar Re",
                                    "2:2=Beam4Tozan",
                                    "3:1=QuarterRestTozan",
                                    "4:2=Ro",
                                    "4:3=Beam4Tozan",
                                    "5:1=Tsu",
                                    "5:2=Beam4Tozan",
                                    "6:1=Chi",
                                    "6:2=Beam8Tozan",
                                    "7:2=Beam8Tozan",
                                    "8:4=Kan Ro",
                                    "9:1=Ha",
                                    "9:2=Beam8Tozan",
                                    "10:1=Ro",
                                    "10:2=Beam8Tozan",
                                    "11:1=Otsu Tsu Lpar Kan TsuChuMeri Rpar"};
    QTest::newRow("TozanTrad with beams") << 3 << ""
                                          << "beams" << 1 << true << lyrics << tozanBeams;
    // The export writes the same lines on a vertical page as on a horizontal one; only the rewrite
    // below turns marks and beams into _V forms while names stay plain.
    QTest::newRow("TozanTrad with beams, vertical page, export")
        << 3 << ""
        << "beams" << 1 << false << lyrics << tozanBeams;
    QTest::newRow("TozanTrad with beams, vertical page, rewrite")
        << 3 << ""
        << "beams" << 1 << false << rewrite
        << QStringList{"2:1=Lpar_V Otsu_V Ro Tsu Rpar_V Re",
                       "2:2=Beam4Tozan_V",
                       "3:1=QuarterRestTozan",
                       "4:2=Ro",
                       "4:3=Beam4Tozan_V",
                       "5:1=Tsu",
                       "5:2=Beam4Tozan_V",
                       "6:1=Chi",
                       "6:2=Beam8Tozan_V",
                       "7:2=Beam8Tozan_V",
                       "8:4=Kan_V Ro",
                       "9:1=Ha",
                       "9:2=Beam8Tozan_V",
                       "10:1=Ro",
                       "10:2=Beam8Tozan_V",
                       "11:1=Otsu_V Tsu Lpar_V Kan_V TsuChuMeri Rpar_V"};
    // With lyric start 3 the glyph lines move to other numbers, so "sa" keeps number 1 on note 2.
    QTest::newRow("TozanTrad, lyric start 3, reverse order")
        << 3 << ""
        << "reverse" << 3 << true << lyrics
        << QStringList{"2:1='sa",
                       "2:5=Lpar Otsu Ro Tsu Rpar Re",
                       "3:5=QuarterRestTozan",
                       "4:5=Ro",
                       "5:6=Tsu",
                       "6:5=Chi",
                       "8:3=Kan Ro",
                       "9:3=Ha",
                       "10:3=Ro",
                       "11:3=Otsu Tsu Lpar Kan TsuChuMeri Rpar"};
    QTest::newRow("Fue, numeric font")
        << 4 << "Shinobue_Numeric"
        << "" << 1 << true << lyrics << QStringList{"2:1=Lpar 2 4 Rpar 5",
                                                    "4:2=2",
                                                    "5:1=4",
                                                    "6:1=6",
                                                    "8:4=2Dot",
                                                    "9:1=1Dot",
                                                    "10:1=2Dot",
                                                    "11:1=4 Lpar 3Dot Rpar"};
    // Style 5 writes no rest line even with restNote on.
    QTest::newRow("KotoIkuta: no rest")
        << 5 << ""
        << "restNote" << 1 << true << lyrics
        << QStringList{
               "2:1=Lpar 5 6++ Rpar 7", "4:2=5", "5:1=6++", "6:1=8", "8:4=10", "9:1=9++", "10:1=10",
               "11:1=6++ Lpar To+ Rpar"};
    QTest::newRow("SangenIkuta") << 7 << ""
                                 << "" << 1 << true << lyrics
                                 << QStringList{"2:1=Lpar 1-1 1-4 Rpar 2-1",
                                                "4:2=1-1",
                                                "5:1=1-4",
                                                "6:1=2-3",
                                                "8:4=3-1",
                                                "9:1=2-5",
                                                "10:1=3-1",
                                                "11:1=1-4 Lpar 3-3 Rpar"};
    // ShamisenBunka leaves "sa" at 2:1 and writes each note as a string glyph followed by a
    // position glyph.
    QTest::newRow("ShamisenBunka: one line per string")
        << 9 << ""
        << "" << 1 << true << lyrics
        << QStringList{"2:1='sa",
                       "2:2=Lpar B-String1 B-0 B-String1 B-3 Rpar B-String2 B-0",
                       "4:1=B-String1 B-0",
                       "5:1=B-String1 B-3",
                       "6:2=B-String2 B-2",
                       "8:3=B-String3 B-0",
                       "9:2=B-String2 B-4",
                       "10:3=B-String3 B-0",
                       "11:1=B-String1 B-3 Lpar B-String3 B-2 Rpar"};
    // Style 10 writes only beam lines on the four eighths and styles 8 and 12 nothing, so "sa"
    // remains in all three.
    QTest::newRow("SangenYamada: empty map")
        << 8 << ""
        << "beams" << 1 << true << lyrics << QStringList{"2:1='sa"};
    QTest::newRow("Doremi: beams only")
        << 10 << ""
        << "beams" << 1 << true << lyrics
        << QStringList{"2:1='sa", "6:2=Beam8", "7:2=Beam8", "9:2=Beam8", "10:2=Beam8"};
    QTest::newRow("StaffNotation: nothing")
        << 12 << ""
        << "beams" << 1 << true << lyrics << QStringList{"2:1='sa"};
}

void TestNoteGlyphLyrics::lyricLinesByStyle()
{
    QFETCH(int, style);
    QFETCH(QString, font);
    QFETCH(QString, switches);
    QFETCH(int, lyricStart);
    QFETCH(bool, horizontal);
    QFETCH(int, mode);
    QFETCH(QStringList, expected);

    auto score = fixtureScore();
    QVERIFY(score);
    Part *part = score->parts.at(0);
    part->notationStyle = style;
    part->noteFontName = font;
    part->staffNoteLyricStart = lyricStart;
    applySwitches(*score, *part, switches);
    score->page->horizontal = horizontal;

    QString text;
    // The export writes a file that is read back; the rewrite needs generateScore first and
    // returns its text directly.
    if (ScoreXmlMode(mode) == ScoreXmlMode::NoteNameLyrics) {
        // The export regenerates by itself.
        const QString path = QDir::homePath() + QStringLiteral("/lyrics.musicxml");
        QVERIFY(score->exportMusicXMLFile(path, ScoreXmlMode::NoteNameLyrics));
        text = readText(path);
    } else {
        score->generateScore();
        text = score->buildScoreXml(ScoreXmlMode(mode));
    }
    // The part's font name must come through generation and export unchanged.
    if (!font.isEmpty())
        QCOMPARE(part->noteFontName, font);

    const auto map = mapOf(style, font);
    QStringList wanted;
    for (const QString &line : std::as_const(expected)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The "index:number=" prefix is kept with its '=', and the rest of each expected line is
        // mapped through charsOf.
        wanted << line.left(equals + 1) + charsOf(*map, line.mid(equals + 1));
    }
    QStringList actual = lyricLines(parsed(text));
    // Both lists are sorted so the comparison ignores line order; the sort is lexical, which is
    // harmless as both sides get it.
    actual.sort();
    wanted.sort();
    QCOMPARE(actual, wanted);
}

void TestNoteGlyphLyrics::exportLeavesTheScore()
{
    auto score = fixtureScore();
    QVERIFY(score);
    score->parts.at(0)->staffNoteBeams = true;
    score->style->staffNoteFontSize = 11;
    score->generateScore();
    // The baseline is taken after a generation and then marked unchanged, so anything the export
    // alters in the score shows in the checks below.
    const QString before = withoutUpdateTime(score->buildScoreXml(ScoreXmlMode::ScoreFile));
    score->setChanged(false);
    const QString path = QDir::homePath() + QStringLiteral("/kept.musicxml");

    QVERIFY(score->exportMusicXMLFile(path, ScoreXmlMode::NoteNameLyrics));

    const QDomDocument exported = parsed(readText(path));
    // The export has no element starting with "<tarn-", which the rewrite keeps (see
    // rewrittenDocument).
    QVERIFY(!readText(path).contains(QStringLiteral("<tarn-")));
    // The fixture has no defaults: the export names the font anyway, where
    // MusicXML wants it.
    const QDomElement root = exported.documentElement();
    const QDomElement lyricFont = root.firstChildElement(QStringLiteral("defaults"))
                                      .firstChildElement(QStringLiteral("lyric-font"));
    QCOMPARE(lyricFont.attribute(QStringLiteral("font-family")), QStringLiteral("VelmoraStaff"));
    // The lyric font size is the staffNoteFontSize set above, 11.
    QCOMPARE(lyricFont.attribute(QStringLiteral("font-size")), QStringLiteral("11"));
    // defaults must be the first child of the root element.
    QCOMPARE(root.firstChildElement().tagName(), QStringLiteral("defaults"));
    QVERIFY(lyricLines(exported).size() > 10);

    // The regeneration the export needs leaves a clean score clean.
    QVERIFY(!score->changed);
    QCOMPARE(withoutUpdateTime(score->documentText), before);
    QCOMPARE(withoutUpdateTime(score->buildScoreXml(ScoreXmlMode::ScoreFile)), before);
    // No glyph lyric reaches the score file, and its defaults stay absent.
    const QDomDocument own = parsed(score->buildScoreXml(ScoreXmlMode::ScoreFile));
    // The score file keeps only the fixture's own lyric "sa" on note 2.
    QCOMPARE(lyricLines(own), QStringList{"2:1=sa"});
    QVERIFY(own.documentElement().firstChildElement(QStringLiteral("defaults")).isNull());
}

void TestNoteGlyphLyrics::rewrittenDocument()
{
    auto score = fixtureScore();
    QVERIFY(score);
    // A vertical page makes the rewrite use the _V forms.
    score->page->horizontal = false;
    score->generateScore();
    const QString text = score->buildScoreXml(ScoreXmlMode::NoteNameRewrite);

    // The own document: settings kept, the lyric font of lyric parts
    // replaced, and the glyph lyrics, in the vertical forms of the page,
    // loaded as lyrics of the notes.
    QVERIFY(text.contains(QStringLiteral("<tarn-property>")));
    // The rewrite also sets the live part's lyric font, not only the written text.
    QCOMPARE(score->parts.at(0)->lyricsFont.family(), QStringLiteral("VelmoraStaff"));
    QVERIFY(text.contains(QStringLiteral("<lyrics-font>VelmoraStaff,")));
    // Style 3's map: note 2's expected text is the same as the 2:1 line of the TozanTrad vertical
    // rewrite row.
    const auto map = mapOf(3, QString());
    Score reloaded(QString::fromLatin1(Velmora::programVersion), 2, false);
    reloaded.documentText = text;
    QVERIFY(reloaded.parseScoreXml(false));
    QCOMPARE(reloaded.parts.at(0)->lyricsFont.family(), QStringLiteral("VelmoraStaff"));
    const QList<Note *> &notes = reloaded.measures.at(0)->parts.at(0)->voices.at(0)->notes;
    // After reloading, note 2 holds one lyric, the glyph text, so it takes the place of "sa"
    // rather than being added beside it.
    QCOMPARE(notes.at(2)->lyrics.size(), 1);
    QCOMPARE(Score::childElementText(notes.at(2)->lyrics.first()->element, QStringLiteral("text")),
             charsOf(*map, "Lpar_V Otsu_V Ro Tsu Rpar_V Re"));
    // Grace note 0 gets no lyric of its own; its character is on note 2's line.
    QVERIFY(notes.at(0)->lyrics.isEmpty());
}

VELMORA_TEST_MAIN(TestNoteGlyphLyrics)

} // namespace tst_note_glyph_lyrics
#include "tst_note_glyph_lyrics.moc"
