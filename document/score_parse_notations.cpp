// Score's reader of a note's `notations` elements: its Notation objects,
// spanner states, marks, fingerings and the directives kept in fingering
// texts, with the user's adjustments stored beside them.
#include "model/score.h"

#include "document/directive_type.h"
#include "document/markpairing.h"
#include "document/settingsvalues.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/stopped.h"
#include "model/upbow.h"

#include <QDebug>
#include <QHash>
#include <QPointF>

namespace {

using namespace NotationKind;

// Maps a MusicXML articulation tag to its NotationKind, or -1 for any tag not in the table. For
// example, "breath-mark" gives -1, which parseArticulations then handles apart.
int articulationKind(const QString &tag)
{
    // Built once on the first call and shared by every later one.
    static const QHash<QString, int> kinds = {
        {QStringLiteral("staccato"), Staccato},
        {QStringLiteral("accent"), Accent},
        {QStringLiteral("staccatissimo"), Staccatissimo},
        {QStringLiteral("tenuto"), Tenuto},
        {QStringLiteral("detached-legato"), DetachedLegato},
        {QStringLiteral("strong-accent"), StrongAccent},
        {QStringLiteral("stress"), Stress},
        {QStringLiteral("unstress"), Unstress},
        {QStringLiteral("soft-accent"), SoftAccent},
    };
    return kinds.value(tag, -1);
}

// Start: 1, or 3 when a stop of the same kind came first on this note.
void readStartStop(int &state, const QString &type)
{
    // States: 1 start, 2 stop, 3 both. Any other type, such as "continue", leaves the state as it
    // was.
    if (type == QLatin1String("start"))
        state = state == 2 ? 3 : 1;
    else if (type == QLatin1String("stop"))
        state = 2;
}

// "above" 1, "below" 2, anything else 0.
int placementCode(const QString &text)
{
    if (text == QLatin1String("above"))
        return 1;
    if (text == QLatin1String("below"))
        return 2;
    return 0;
}

// Reads the element's `tarn-offset` into `target`; none leaves it unmoved.
void readOffset(UserOffset &target, const QDomElement &element)
{
    // Only the first `tarn-offset` child is read; with none, the target keeps whatever offset it
    // already had.
    const QDomElement offset = element.firstChildElement(QStringLiteral("tarn-offset"));
    if (offset.isNull())
        return;
    const QPointF point = Score::parseOffsetXml(offset);
    target.setOffset(point.x(), point.y());
}

// A scale that is not positive would draw the mark at no size at all, so
// it reads as the plain scale 1.0.
void readScale(double &scale, const QDomElement &element)
{
    // A missing `tarn-scale` child gives a null element whose attribute reads as empty, so the
    // scale is left as it was. Worked values: "1.5" gives 1.5, and "0" or "-2" give 1.0.
    const QString text =
        element.firstChildElement(QStringLiteral("tarn-scale")).attribute(QStringLiteral("scale"));
    if (text.isEmpty())
        return;
    const double value = SettingsValues::readNumber(text.trimmed(), 1.0);
    scale = value > 0.0 ? value : 1.0;
}

// Only "visible" (1) and "invisible" (2) change the field; a missing element or any other word
// keeps the caller's value.
void readVisibility(int &visibility, const QDomElement &element)
{
    const QString text = element.firstChildElement(QStringLiteral("tarn-visibility"))
                             .attribute(QStringLiteral("visibility"));
    if (text == QLatin1String("visible"))
        visibility = 1;
    else if (text == QLatin1String("invisible"))
        visibility = 2;
}

// The new Notation has no parent; the caller must append it to a list of the note, and
// resetNoteNotations later reparents it from there. Offset, scale and visibility all come from the
// same element.
Notation *makeNotation(int kind, const QDomElement &element)
{
    auto *notation = new Notation;
    notation->kind = kind;
    readOffset(*notation, element);
    readScale(notation->scale, element);
    readVisibility(notation->visibility, element);
    return notation;
}

// The text of the element itself, without that of its extension children.
QString notationOwnText(const QDomElement &element)
{
    // Only direct text children count. For example, `<tremolo>3<tarn-offset .../></tremolo>` gives
    // "3".
    QString text;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isText())
            text += node.toText().data();
    }
    return text;
}

// Objects a repeated read takes off the note stay children of the note
// until it dies: commands and selections may still point at them.
template <class T> void retireNotation(QList<T *> &list, Note *note)
{
    // Reparenting hands deletion to the note's own lifetime. Clearing the list lets the next read
    // start from empty without deleting anything still referenced.
    for (T *object : std::as_const(list))
        object->setParent(note);
    list.clear();
}

// The field now points at a fresh, unparented object; the old one lives on as a child of the note.
template <class T> void replaceMark(T *&mark, Note *note)
{
    if (mark)
        mark->setParent(note);
    mark = new T;
}

// A `notations` element with no parent element counts as the first, so it always resets the note.
bool isFirstNotationsOfNote(const QDomElement &notations)
{
    const QDomElement note = notations.parentNode().toElement();
    if (note.isNull())
        return true;
    return note.firstChildElement(QStringLiteral("notations")) == notations;
}

} // namespace

// Returns how many Notation objects the note holds after this element, including those from
// earlier `notations` elements of the same note. Children with unknown tags are skipped.
int Score::parseNoteNotations(Note *note, const QDomElement &notations)
{
    // A note may carry several `notations` elements; their marks add up, so
    // only the first one starts the note afresh.
    if (isFirstNotationsOfNote(notations))
        resetNoteNotations(note);

    for (QDomElement child = notations.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        // Only type "inverted" sets inverted; "upright" or no type leaves it false.
        if (tag == QLatin1String("fermata")) {
            Notation *notation = makeNotation(Fermata, child);
            notation->inverted =
                child.attribute(QStringLiteral("type")) == QLatin1String("inverted");
            note->notations.append(notation);
        } else if (tag == QLatin1String("slur")) {
            parseSlur(note, child);
        } else if (tag == QLatin1String("articulations")) {
            parseArticulations(note, child);
        } else if (tag == QLatin1String("arpeggiate")) {
            // An arpeggio is a flag on the note and makes no Notation, so it does not add to the
            // returned count.
            note->arpeggiate = true;
        } else if (tag == QLatin1String("ornaments")) {
            parseOrnaments(note, child);
        } else if (tag == QLatin1String("tuplet")) {
            parseTuplet(note, child);
        } else if (tag == QLatin1String("glissando")) {
            // Glissando and slide keep only a start/stop state on the note and make no Notation.
            readStartStop(note->glissando, child.attribute(QStringLiteral("type")));
        } else if (tag == QLatin1String("slide")) {
            readStartStop(note->slide, child.attribute(QStringLiteral("type")));
        } else if (tag == QLatin1String("technical")) {
            parseTechnical(note, child);
        }
    }
    return int(note->notations.size());
}

// Clears the three object lists and the note fields that directives and `stopped` set, so a second
// read of the same note does not keep marks from the first.
void Score::resetNoteNotations(Note *note)
{
    retireNotation(note->notations, note);
    retireNotation(note->directives, note);
    retireNotation(note->fingerings, note);
    note->noPrev = false;
    note->longRepeatCount = 0;
    // hajiki is set both by a `stopped` mark and by a Pizz directive, so it is cleared here with
    // them.
    note->hajiki = false;
}

void Score::parseSlur(Note *note, const QDomElement &slur)
{
    const QString type = slur.attribute(QStringLiteral("type"));
    // A slur without a slot is ignored whole; the writers pass over it too.
    if (!MarkPairing::makesNotation(slur))
        return;
    // The slot number is taken as 1-based. The same i indexes slurs, slurStartNotations and
    // slurStopNotations.
    const int i = MarkPairing::slurNumber(slur) - 1;
    auto *notation = new Notation;
    notation->kind = Slur;
    // Every type other than "start" takes the second branch, "continue" included.
    if (type == QLatin1String("start")) {
        // For example, a stop read earlier on this note left 2, so this start makes 3.
        note->slurs[i] = note->slurs[i] == 2 ? 3 : 1;
        // placement comes from the MusicXML attribute. userPlacement comes from the program's own
        // child element and is kept apart from it.
        notation->placement = placementCode(slur.attribute(QStringLiteral("placement")));
        notation->userPlacement =
            placementCode(slur.firstChildElement(QStringLiteral("tarn-slur-placement"))
                              .attribute(QStringLiteral("placement")));
        readOffset(*notation, slur);
        // Control points, placements and visibility are read only for a start; a stop keeps just
        // its offset. A missing y1 or y2 reads as 0.0.
        const QDomElement control = slur.firstChildElement(QStringLiteral("tarn-slur-control"));
        if (!control.isNull()) {
            notation->slurControlY1 =
                SettingsValues::readNumber(control.attribute(QStringLiteral("y1")), 0.0);
            notation->slurControlY2 =
                SettingsValues::readNumber(control.attribute(QStringLiteral("y2")), 0.0);
        }
        readVisibility(notation->visibility, slur);
        // A second start in the same slot replaces this pointer. The earlier Notation still stays
        // in note->notations.
        note->slurStartNotations[i] = notation;
    } else {
        // A start read earlier on this note stays: stop and start, in either order.
        note->slurs[i] = note->slurs[i] == 1 ? 3 : 2;
        readOffset(*notation, slur);
        note->slurStopNotations[i] = notation;
    }
    // Start and stop Notations both go into the main list, so they are counted, and later retired,
    // with the rest.
    note->notations.append(notation);
}

// A breath mark on a grace note is dropped. Other unknown articulation tags are skipped.
void Score::parseArticulations(Note *note, const QDomElement &articulations)
{
    for (QDomElement child = articulations.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const int kind = articulationKind(child.tagName());
        if (kind >= 0)
            note->notations.append(makeNotation(kind, child));
        else if (child.tagName() == QLatin1String("breath-mark") && !note->grace)
            note->breath = true;
    }
}

void Score::parseOrnaments(Note *note, const QDomElement &ornaments)
{
    for (QDomElement child = ornaments.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("trill-mark"))
            note->notations.append(makeNotation(Trill, child));
        else if (tag == QLatin1String("mordent"))
            note->notations.append(makeNotation(Mordent, child));
        else if (tag == QLatin1String("inverted-mordent"))
            note->notations.append(makeNotation(InvertedMordent, child));
        else if (tag == QLatin1String("wavy-line"))
            parseWavyLine(note, child);
        else if (tag == QLatin1String("tremolo"))
            parseTremolo(note, child);
    }
}

// A "start" sets wavyLine to 1 whatever came before it. A "stop" after a start on the same note
// gives 3, and a "stop" alone gives 2. Any other type leaves wavyLine and wavyLineNotation
// unchanged.
void Score::parseWavyLine(Note *note, const QDomElement &wavyLine)
{
    // Every wavy line takes a Notation, even a "continue" one (kind -1), so
    // that the writers' pairing stays in step. Its visibility is read like
    // every other mark's, since the writers store it.
    Notation *notation = makeNotation(-1, wavyLine);
    const QString type = wavyLine.attribute(QStringLiteral("type"));
    if (type == QLatin1String("start")) {
        notation->kind = WavyLineStart;
        note->wavyLine = 1;
        note->wavyLineNotation = notation;
    } else if (type == QLatin1String("stop")) {
        notation->kind = WavyLineStop;
        note->wavyLine = note->wavyLine == 1 ? 3 : 2;
        note->wavyLineNotation = notation;
    }
    note->notations.append(notation);
}

void Score::parseTremolo(Note *note, const QDomElement &tremolo)
{
    // The stroke count is the element's own text, so "3" gives 3 even when an offset child follows
    // it.
    const QString type = MarkPairing::tremoloType(tremolo);
    const int strokes = SettingsValues::readInt(notationOwnText(tremolo).trimmed());
    // Whether a Notation is made is decided apart from the type. tremoloType and tremoloMarks are
    // set either way, and the marks are set even for an unexpected type.
    if (MarkPairing::makesNotation(tremolo))
        note->notations.append(makeNotation(Tremolo, tremolo));
    if (type == QLatin1String("start"))
        note->tremoloType = 1;
    else if (type == QLatin1String("stop"))
        note->tremoloType = 2;
    else if (type == QLatin1String("single"))
        note->tremoloType = 3;
    else
        qDebug().noquote() << "**** Unexpected! Parse Notation Tremoro type, unit = " << type
                           << strokes;
    note->tremoloMarks = strokes;
}

// Number 0 means the tuplet has no slot, and it is ignored whole. Types other than start and stop
// leave the slot's state alone. A bracket of "no" does not clear an earlier "yes".
void Score::parseTuplet(Note *note, const QDomElement &tuplet)
{
    const int number = MarkPairing::tupletNumber(tuplet);
    if (number == 0)
        return;
    const int i = number - 1;
    const QString type = tuplet.attribute(QStringLiteral("type"));
    if (type == QLatin1String("start"))
        note->tupletState[i] = 1;
    else if (type == QLatin1String("stop"))
        note->tupletState[i] = 2;
    if (tuplet.attribute(QStringLiteral("bracket")) == QLatin1String("yes"))
        note->tupletBracket[i] = true;
    const QDomElement actualNumber = tuplet.firstChildElement(QStringLiteral("tuplet-actual"))
                                         .firstChildElement(QStringLiteral("tuplet-number"));
    if (!actualNumber.isNull())
        note->tupletActual[i] = SettingsValues::readInt(actualNumber.text().trimmed());
}

// A second up-bow, stopped or harmonic on the same note replaces the first through replaceMark.
// The old object stays a child of the note.
void Score::parseTechnical(Note *note, const QDomElement &technical)
{
    for (QDomElement child = technical.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("fingering")) {
            parseFingeringText(note, child);
        } else if (tag == QLatin1String("up-bow")) {
            note->upBowFlag = true;
            replaceMark(note->upBow, note);
            readOffset(*note->upBow, child);
        } else if (tag == QLatin1String("stopped")) {
            note->stoppedFlag = true;
            note->hajiki = true;
            replaceMark(note->stopped, note);
            readOffset(*note->stopped, child);
        } else if (tag == QLatin1String("harmonic")) {
            replaceMark(note->harmonic, note);
            readOffset(*note->harmonic, child);
        }
    }
}

// Each '/'-separated piece becomes either a directive (starting with '.' or '\'') or a fingering.
// For example, "1/2" gives two fingerings. Empty text still splits into one empty piece, which
// becomes one Fingering with empty text.
void Score::parseFingeringText(Note *note, const QDomElement &fingering)
{
    const QStringList pieces = notationOwnText(fingering).split(QLatin1Char('/'));
    for (const QString &written : pieces) {
        bool found = false;
        QPointF option;
        // found and option report an offset written in the piece's text. Only directives use it; a
        // fingering keeps just the element's offset.
        const QString piece = parseOffsetString(written, found, option);
        if (piece.startsWith(QLatin1Char('.')) || piece.startsWith(QLatin1Char('\''))) {
            auto *directive = new Directive;
            directive->kind = getDirectiveType(piece);
            directive->text = piece;
            directive->displayText = getDirectiveText(piece);
            // Every piece from one `fingering` element shares that element, and so the same
            // `tarn-offset`.
            directive->element = fingering;
            if (found)
                directive->setOffset(option.x(), option.y());
            note->directives.append(directive);
            // The note's fields are set from each directive as it is read, so with several
            // directives of one kind the last one read wins.
            applyDirectiveToNote(note, directive);
            // The element's offset is the program's own and wins over a
            // text option.
            readOffset(*directive, fingering);
            readScale(directive->scale, fingering);
        } else {
            auto *finger = new Fingering;
            finger->text = piece;
            finger->element = fingering;
            readOffset(*finger, fingering);
            note->fingerings.append(finger);
        }
    }
}

// Kinds not named here change the note only when longRepeatKind gives a nonzero kind. Otherwise
// the directive stays on the note's list with no effect on its fields.
void Score::applyDirectiveToNote(Note *note, const Directive *directive)
{
    switch (directive->kind) {
    case DirectiveType::QuotedText:
        note->directName = directive->displayText;
        break;
    case DirectiveType::NoPrev:
        note->noPrev = true;
        break;
    case DirectiveType::Pizz:
        note->hajiki = true;
        break;
    case DirectiveType::OtsuDoubleQuote:
        note->otsuDoubleQuote = true;
        break;
    case DirectiveType::Invisible:
        note->visible = false;
        break;
    default: {
        const int kind = DirectiveType::longRepeatKind(directive->kind);
        if (kind != 0) {
            // The count comes from the display text, and kind and count are set together.
            note->longRepeatCount = getDirectiveNumber(directive->displayText);
            note->longRepeatKind = kind;
        }
        break;
    }
    }
}
