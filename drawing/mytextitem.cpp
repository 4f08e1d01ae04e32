#include "drawing/mytextitem.h"

#include "drawing/temponotes.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace {

// The resolution at which fonts without a device are measured: the one
// boundingRect and the scene's text sizes rest on.
int sceneDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchY());
    return 96;
}

// What the box and the drawing of a text ask of its font: the line height
// and ascent, and the width of a vertical text's column (that of "あ"),
// whole and exact.
struct BoxMetrics
{
    int lineHeight = 0;
    int ascent = 0;
    int columnWidth = 0;
    double exactColumnWidth = 0.0;
};

// What is measured of one font: its box metrics and the widths of the lines
// drawn in it.
struct FontMeasures
{
    BoxMetrics box;
    QHash<QString, double> widths;
};

// The measures of each font, taken once: a long score asks them for every
// box of tens of thousands of syllables, and layout asks a box again and
// again while it places its text, where measuring shaped the text each time.
// Keyed by the font and the line, so an item whose text or font changes
// finds the measures of what it holds now. Measured again once the fonts on
// offer change.
class TextMeasures
{
public:
    static TextMeasures &instance()
    {
        static TextMeasures measures;
        return measures;
    }

    // Valid until the next font is looked up.
    FontMeasures &of(const QFont &font)
    {
        // Texts come in runs of one font (a part's syllables, a line's
        // numbers): the font asked last is found without hashing it.
        if (last && font == lastFont)
            return *last;
        auto known = fonts.find(font);
        if (known == fonts.end())
            known = measure(font);
        lastFont = font;
        last = &*known;
        return *known;
    }

    double width(FontMeasures &measures, const QFont &font, const QString &line)
    {
        auto known = measures.widths.constFind(line);
        if (known != measures.widths.cend())
            return *known;
        const double width = TempoNotes::containsNote(line)
                                 ? TempoNotes::lineAdvance(line, QFontMetricsF(font))
                                 : QFontMetrics(font).horizontalAdvance(line);
        // The texts of a score are a few thousand; a bound keeps the memory
        // of a stray many small.
        if (++widthCount > MyTextItem::measuredLineBound) {
            for (FontMeasures &each : fonts)
                each.widths.clear();
            widthCount = 1;
        }
        measures.widths.insert(line, width);
        return width;
    }

    qsizetype widthsHeld() const
    {
        qsizetype held = 0;
        for (const FontMeasures &each : fonts)
            held += each.widths.size();
        return held;
    }

private:
    TextMeasures()
    {
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                             [this] { clear(); });
    }

    QHash<QFont, FontMeasures>::iterator measure(const QFont &font)
    {
        const QFontMetrics metrics(font);
        const BoxMetrics box{metrics.height(), metrics.ascent(),
                             metrics.horizontalAdvance(QStringLiteral("あ")),
                             QFontMetricsF(font).horizontalAdvance(QStringLiteral("あ"))};
        // Fonts the process stops using are few; a bound keeps a stray many out.
        if (fonts.size() >= 256)
            clear();
        return fonts.insert(font, FontMeasures{box, {}});
    }

    void clear()
    {
        fonts.clear();
        last = nullptr;
        widthCount = 0;
    }

    QHash<QFont, FontMeasures> fonts;
    QFont lastFont;
    FontMeasures *last = nullptr; // in `fonts`; an insertion may move it
    qsizetype widthCount = 0;
};

BoxMetrics boxMetrics(const QFont &font)
{
    return TextMeasures::instance().of(font).box;
}

} // namespace

qsizetype MyTextItem::measuredLineCount()
{
    return TextMeasures::instance().widthsHeld();
}

MyTextItem::MyTextItem(const QString &text, bool vertical)
    : QGraphicsItem(nullptr), text(text), vertical(vertical)
{
    // One list shared by every item: a long score has tens of thousands of
    // lyric items, and a list of their own would cost each an allocation.
    static const QStringList shared = {
        QStringLiteral("ê"), QStringLiteral("ë"), QStringLiteral("í"), QStringLiteral("î"),
        QStringLiteral("ï"), QStringLiteral("ý"), QStringLiteral("þ")};
    halfAdvanceChars = shared;
}

void MyTextItem::setFont(const QFont &newFont)
{
    prepareGeometryChange();
    font = newFont;
}

void MyTextItem::setVertical(bool on)
{
    prepareGeometryChange();
    vertical = on;
}

bool MyTextItem::isRotatedChar(int index) const
{
    if (index < 0 || index >= text.size())
        return false;
    return halfAdvanceChars.contains(QString(text.at(index)));
}

QRectF MyTextItem::boundingRect() const
{
    TextMeasures &measures = TextMeasures::instance();
    FontMeasures &measured = measures.of(font);
    const BoxMetrics metrics = measured.box;
    if (!vertical) {
        if (!text.contains(QLatin1Char('\n')))
            return QRectF(0.0, 0.0, measures.width(measured, font, text), metrics.lineHeight);
        // A text across keeps its line breaks: one line below another.
        const QStringList lines = text.split(QLatin1Char('\n'));
        double widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, measures.width(measured, font, line));
        return QRectF(0.0, 0.0, widest, double(metrics.lineHeight) * lines.size());
    }
    // A character beyond the basic plane takes two places in the string.
    const qsizetype lowSurrogates =
        std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLowSurrogate(); });
    return QRectF(0.0, 0.0, metrics.columnWidth,
                  double(metrics.lineHeight) * (text.size() - lowSurrogates));
}

QList<QPointF> MyTextItem::characterOrigins() const
{
    const BoxMetrics metrics = boxMetrics(font);
    const int lineHeight = metrics.lineHeight;
    if (!vertical) {
        // Each line's baseline a font ascent below its top, so that the
        // descenders stay inside the box that layout keeps clear.
        QList<QPointF> lines;
        for (qsizetype i = 0, n = text.count(QLatin1Char('\n')) + 1; i < n; ++i)
            lines.append(QPointF(0.0, lineHeight * i + metrics.ascent));
        return lines;
    }
    QList<QPointF> origins;
    int y = lineHeight;
    int index = 0; // position in `text`, counting the blanks between words
    const QStringList words = text.split(QLatin1Char(' '));
    for (const QString &word : words) {
        for (int i = 0; i < word.size(); ++i, ++index) {
            if (word.at(i).isLowSurrogate())
                continue; // the second half of the character before
            origins.append(QPointF(0.0, y));
            y += isRotatedChar(index) ? int(lineHeight / 2.0) : lineHeight;
        }
        ++index; // the blank
        y += int(0.2 * lineHeight);
    }
    return origins;
}

void MyTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const QBrush oldBrush = painter->brush();
    const QPen oldPen = painter->pen();
    const bool selected = option->state & QStyle::State_Selected;
    painter->setPen(selected ? QColor(0, 100, 200) : QColor(Qt::black));
    painter->setFont(deviceFont(painter->device()));
    const QList<QPointF> origins = characterOrigins();
    if (!vertical) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            paintLine(painter, origins.at(i), lines.at(i));
    } else {
        const QFontMetricsF metrics(font);
        const double column = boxMetrics(font).exactColumnWidth;
        int index = 0;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char(' '))
                continue;
            // A character beyond the basic plane is drawn from both halves.
            const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(i, length);
            const QPointF origin = origins.at(index++);
            const int value = TempoNotes::noteValue(character.toUcs4().value(0));
            if (value >= 0) {
                // A note value stands in the middle of its place.
                const TempoNotes::Run note{character, value, 0};
                const double left = 0.5 * (column - TempoNotes::noteAdvance(note, metrics));
                painter->fillPath(
                    TempoNotes::notePath(note, metrics).translated(origin + QPointF(left, 0.0)),
                    painter->pen().color());
            } else {
                painter->drawText(origin, character);
            }
            i += length - 1;
        }
    }
    painter->setBrush(oldBrush);
    painter->setPen(oldPen);
}

double MyTextItem::lineWidth(const QString &line) const
{
    TextMeasures &measures = TextMeasures::instance();
    return measures.width(measures.of(font), font, line);
}

QPointF MyTextItem::endOfText() const
{
    const QRectF box = boundingRect();
    if (vertical)
        return QPointF(box.center().x(), box.bottom());
    const QString last = text.section(QLatin1Char('\n'), -1);
    const double baseline = characterOrigins().constLast().y();
    return QPointF(lineWidth(last), baseline - QFontMetricsF(font).xHeight() / 2.0);
}

void MyTextItem::paintLine(QPainter *painter, QPointF origin, const QString &line) const
{
    if (!TempoNotes::containsNote(line)) {
        painter->drawText(origin, line);
        return;
    }
    // Plain pieces by the font, note values by their own drawing, all on
    // the line's baseline.
    const QFontMetricsF metrics(font);
    for (const TempoNotes::Run &run : TempoNotes::runs(line)) {
        if (run.value < 0) {
            painter->drawText(origin, run.text);
            origin.rx() += metrics.horizontalAdvance(run.text);
        } else {
            painter->fillPath(TempoNotes::notePath(run, metrics).translated(origin),
                              painter->pen().color());
            origin.rx() += TempoNotes::noteAdvance(run, metrics);
        }
    }
}

QFont MyTextItem::deviceFont(const QPaintDevice *device) const
{
    // A point size resolves by the device's resolution; a PDF or SVG
    // device would draw the text larger or smaller than the scene measured
    // it. Pixel sizes are scene units already.
    QFont drawn = font;
    const int dpi = device ? device->logicalDpiY() : 0;
    if (font.pixelSize() <= 0 && dpi > 0 && dpi != sceneDpi())
        drawn.setPointSizeF(font.pointSizeF() * sceneDpi() / dpi);
    return drawn;
}
