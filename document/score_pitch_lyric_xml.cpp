// Score's small element writers: a note's `pitch`, a glyph-text `lyric`,
// and the default lyric font of the MusicXML `defaults`.
#include "model/score.h"

#include "document/settingsvalues.h"
#include "model/lyrics.h"
#include "model/note.h"
#include "model/style.h"

#include <QDebug>

using SettingsValues::appendTextElement;

// alter 0 is left out, while octave is always written. For example, ("C", 0, 4) gives a step of C
// and an octave of 4 with no alter.
QDomElement Score::createPitchElement(const QString &step, int alter, int octave)
{
    QDomElement pitch = document.createElement(QStringLiteral("pitch"));
    // An empty step is written as a file read back keeps it ("<step/>"), so
    // that saving what was loaded gives the same file.
    if (step.isEmpty())
        pitch.appendChild(document.createElement(QStringLiteral("step")));
    else
        appendTextElement(document, pitch, QStringLiteral("step"), step);
    if (alter != 0)
        appendTextElement(document, pitch, QStringLiteral("alter"), QString::number(alter));
    appendTextElement(document, pitch, QStringLiteral("octave"), QString::number(octave));
    return pitch;
}

// Empty text writes nothing and leaves any existing lyric of that number as it was.
void Score::writeLyricXml(Note *note, int number, const QString &text)
{
    if (text.isEmpty())
        return;
    QDomElement lyric = document.createElement(QStringLiteral("lyric"));
    Lyrics *replaced = nullptr;
    for (Lyrics *candidate : std::as_const(note->lyrics)) {
        if (candidate->number == number) {
            replaced = candidate;
            break;
        }
    }
    // When the matched lyric's element is a child of this note, the element is swapped in place so
    // its position is kept. Otherwise the element is appended, and a matched Lyrics is relinked to
    // it. With no match, no Lyrics object is made.
    if (replaced && replaced->element.parentNode() == note->element) {
        note->element.replaceChild(lyric, replaced->element);
        replaced->element = lyric;
    } else {
        note->element.appendChild(lyric);
        if (replaced)
            replaced->element = lyric;
    }
    // lyric is a shared DOM handle, so filling it after insertion still changes the node in the
    // document. syllabic is always "single".
    lyric.setAttribute(QStringLiteral("number"), number);
    appendTextElement(document, lyric, QStringLiteral("syllabic"), QStringLiteral("single"));
    appendTextElement(document, lyric, QStringLiteral("text"), text);
}

// Always returns true. When `defaults` is missing, the lookup on the null element also gives null,
// so the function returns at the `lyric-font` check.
bool Score::updateDefaultLyricFont(const QDomElement &scorePartwise, const QString &family)
{
    const QDomElement defaults = scorePartwise.firstChildElement(QStringLiteral("defaults"));
    if (defaults.isNull())
        qDebug().noquote() << "updateDefaultLyricFont defaults tag not found!";
    QDomElement lyricFont = defaults.firstChildElement(QStringLiteral("lyric-font"));
    if (lyricFont.isNull()) {
        qDebug().noquote() << "updateDefaultLyricFont lyric-font tag not found!";
        return true;
    }
    lyricFont.setAttribute(QStringLiteral("font-family"), family);
    lyricFont.setAttribute(QStringLiteral("font-size"), style->staffNoteFontSize);
    return true;
}
