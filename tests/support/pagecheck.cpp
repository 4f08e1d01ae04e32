#include "pagecheck.h"

#include "drawing/linetags.h"
#include "drawing/movableitem.h"
#include "drawing/mytextitem.h"
#include "drawing/sheettexttags.h"
#include "drawing/symboltext.h"
#include "drawing/temponotes.h"
#include "model/direction.h"
#include "model/glyphitem.h"
#include "model/itemtags.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "view/scene.h"

#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSet>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>

#include <algorithm>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace TestSupport {

namespace {

constexpr double sheetToleranceMm = 0.5;
// What a printer cannot print along every sheet edge.
constexpr double sheetMarginMm = 5.0;
constexpr double overlapToleranceMm = 0.4;
constexpr double nearnessToleranceMm = 0.5;
// Air along the line between two directions on one side of a row: less
// reads as one text ("Fast swingSwing").
constexpr double directionSpaceMm = 0.5;
// Air around the figures of a measure or an ending number: less reads as
// touching at print size.
constexpr double numberAirMm = 0.25;
// A mark may reach past its measure's end bar line by the line's pen and
// the air beside it before it reads as standing over the next measure.
constexpr double barLineAirMm = 0.5;
// Marks of one measure set end to end with less than this between them
// read as one ("C Moderato ♩ = 96").
constexpr double markGapMm = 3.0;
// Bar lines, stage lines and the stage frame share this depth.
constexpr double frameZ = -20.0;

using Category = PageFinding::Category;

// One collected item.
struct Box
{
    Category category = Category::None;
    QRectF rect;
    // A beam's or a slur's outline (scene units): a slanting beam is ink
    // only along its band, a slur along its arc, not over the whole of
    // its box. Empty for other items.
    QPolygonF outline;
    int page = -1;
    // Tags of the model object (measure, part, voice, note, index).
    int measure = -1;
    int part = -1;
    int voice = -1;
    int note = -1;
    int index = -1;
    QString text;
    bool barLine = false;    // a frame line across the reading direction
    bool alongStage = false; // a frame line along the reading direction
    bool repeatSign = false; // a line or dot of a repeat sign
    int directionKind = -1;  // for a direction, its kind
    int pixelSize = -1;      // for a measure number, its font's pixel size
    // A number of the frame (a measure or ending number) by the ink of its
    // figures, scene units; empty for other items.
    QRectF ink;
    QString id;
};

// Pixels per scene unit at which a text's figures are painted to find
// their ink: fine enough for a touch between figures and a line.
constexpr double inkResolution = 8.0;

// What `item` paints itself (not its children), in scene units, from its
// picture: a text's box holds the font's whole ascent and descent and the
// air beside its figures, and an italic figure leans out of it. Null when
// it paints nothing.
QRectF paintedInk(QGraphicsItem *item)
{
    const QRectF box = item->boundingRect();
    const double lean = std::max(box.width(), box.height()) / 2;
    const QRectF bounds = box.adjusted(-lean, -lean, lean, lean);
    const QSize size(int(std::ceil(bounds.width() * inkResolution)),
                     int(std::ceil(bounds.height() * inkResolution)));
    if (size.isEmpty() || size.width() > 4096 || size.height() > 4096)
        return QRectF();
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.scale(inkResolution, inkResolution);
        painter.translate(-bounds.topLeft());
        QStyleOptionGraphicsItem option;
        option.exposedRect = bounds;
        item->paint(&painter, &option, nullptr);
    }
    int left = size.width(), right = -1, top = size.height(), bottom = -1;
    for (int y = 0; y < size.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Antialiased edges lighter than half are no ink.
            if (qAlpha(line[x]) < 128)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return QRectF();
    const QRectF pixels(left, top, right - left + 1, bottom - top + 1);
    return item->mapRectToScene(
        QRectF(bounds.topLeft() + pixels.topLeft() / inkResolution, pixels.size() / inkResolution));
}

// A glyph's ink (what its outline fills) in scene units: its box may hold
// wide air around a rest or a line.
QRectF glyphInk(const GlyphItem *glyph)
{
    return glyph->mapRectToScene(glyph->inkRect());
}

// The number of a tuplet ("3_Italic"), not the "8" of an octave line,
// whose group draws its line dashed.
bool isTupletNumber(const GlyphItem *glyph)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+_Italic(_V)?$"));
    if (!number.match(glyph->elementId()).hasMatch())
        return false;
    const QGraphicsItem *group = glyph->parentItem();
    if (!group)
        return true;
    for (const QGraphicsItem *sibling : group->childItems()) {
        const auto *line = dynamic_cast<const QGraphicsLineItem *>(sibling);
        if (line && line->pen().style() == Qt::DashLine)
            return false;
    }
    return true;
}

// An item some model object, line kind or sheet text owns through itself
// or a group around it: checked as what its owner is.
bool ownedByTagged(const QGraphicsItem *item)
{
    for (const QGraphicsItem *at = item; at; at = at->parentItem()) {
        if (at->data(TagType).toInt() != 0 || at->data(LineTags::TagLine).toInt() != 0 ||
            at->data(SheetTextTags::TagSheetText).toInt() != 0 ||
            at->data(LineTags::TagRepeatSign).toBool())
            return true;
    }
    return false;
}

using NoteKey = std::tuple<int, int, int, int>;

NoteKey noteKey(const Box &box)
{
    return {box.measure, box.part, box.voice, box.note};
}

bool overlaps(const QRectF &a, const QRectF &b, double tolerance)
{
    const double x = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double y = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return x > tolerance && y > tolerance;
}

// A text's box over a note's ink: a beam's by its outline.
bool overInk(const QRectF &text, const Box &ink, double tolerance)
{
    if (!overlaps(text, ink.rect, tolerance))
        return false;
    return ink.outline.isEmpty() ||
           overlaps(text, ink.outline.intersected(QPolygonF(text)).boundingRect(), tolerance);
}

// A thin line box crossing the text box shrunk by the tolerance. Works for
// boxes of zero width, which QRectF::intersects refuses.
bool crossesLine(const QRectF &text, const QRectF &line, double tolerance)
{
    const QRectF inner = text.adjusted(tolerance, tolerance, -tolerance, -tolerance);
    if (inner.width() <= 0.0 || inner.height() <= 0.0)
        return false;
    return line.right() >= inner.left() && line.left() <= inner.right() &&
           line.bottom() >= inner.top() && line.top() <= inner.bottom();
}

// Ink no wider than the tolerance across (an arpeggio's wavy line, a
// stem) is a line: it strikes a text whose box it crosses.
bool crossedByThinInk(const QRectF &text, const QRectF &ink, double tolerance)
{
    return std::min(ink.width(), ink.height()) <= tolerance && crossesLine(text, ink, tolerance);
}

double distance(const QRectF &a, const QRectF &b)
{
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("[%1,%2 %3x%4]")
        .arg(r.x(), 0, 'f', 0)
        .arg(r.y(), 0, 'f', 0)
        .arg(r.width(), 0, 'f', 0)
        .arg(r.height(), 0, 'f', 0);
}

QString describeBox(const Box &box)
{
    QString id = categoryName(box.category);
    if (box.measure >= 0 && box.category != Category::Credit)
        id += QStringLiteral(" m%1 p%2 v%3 n%4")
                  .arg(box.measure)
                  .arg(box.part)
                  .arg(box.voice)
                  .arg(box.note);
    if (box.category == Category::Credit)
        id += QStringLiteral(" #%1").arg(box.index);
    if (box.category == Category::Lyric)
        id += QStringLiteral(" #%1").arg(box.index);
    if (!box.text.isEmpty())
        id += QStringLiteral(" '%1'").arg(box.text.left(24));
    return id;
}

// The sheets of the score, scene units, by page index.
QList<QRectF> sheetRects(const Score &score)
{
    const Page *page = score.page;
    const double s = page->scaleFactor;
    std::unique_ptr<Page> cursor(page->clone());
    QList<QRectF> sheets;
    for (int p = 0; p < page->pageCount; ++p) {
        cursor->setCurrentPage(p);
        sheets.append(QRectF(cursor->pageOriginX * s, cursor->pageOriginY * s,
                             cursor->pageWidth * s, cursor->pageHeight * s));
    }
    return sheets;
}

int sheetOf(const QList<QRectF> &sheets, const QPointF &point)
{
    for (int p = 0; p < sheets.size(); ++p) {
        if (sheets.at(p).contains(point))
            return p;
    }
    return -1;
}

// The names a part label may show: the full name and the abbreviation,
// without the leading dot that asks for an upright name, also in their
// upright form.
QSet<QString> partLabels(const Score &score)
{
    QSet<QString> labels;
    for (const Part *part : score.parts) {
        for (QString name : {part->partName, part->partAbbreviation}) {
            if (name.startsWith(QLatin1Char('.')))
                name.remove(0, 1);
            if (name.isEmpty())
                continue;
            labels.insert(name);
            labels.insert(Score::toVerticalPunctuation(name));
        }
    }
    return labels;
}

bool isHairpinKind(int kind)
{
    return kind == DirectionKind::Crescendo || kind == DirectionKind::Diminuendo;
}

bool isMeasureNumber(const QGraphicsItem *item)
{
    return item->data(SheetTextTags::TagSheetText).toInt() == SheetTextTags::MeasureNumber;
}

bool isEndingNumber(const QGraphicsItem *item)
{
    return item->data(SheetTextTags::TagSheetText).toInt() == SheetTextTags::EndingNumber;
}

bool isRehearsalMark(const QGraphicsItem *item)
{
    return item->data(SheetTextTags::TagSheetText).toInt() == SheetTextTags::RehearsalMark;
}

bool isFramePen(const QPen &pen)
{
    return pen.style() != Qt::NoPen && pen.color() != QColor(Qt::white);
}

// The four edges of a rectangle as thin boxes, `half` on each side.
QList<QRectF> edgesOf(const QRectF &r, double half)
{
    return {QRectF(r.left() - half, r.top() - half, r.width() + 2 * half, 2 * half),
            QRectF(r.left() - half, r.bottom() - half, r.width() + 2 * half, 2 * half),
            QRectF(r.left() - half, r.top() - half, 2 * half, r.height() + 2 * half),
            QRectF(r.right() - half, r.top() - half, 2 * half, r.height() + 2 * half)};
}

class Collector
{
public:
    explicit Collector(const Score &score) : score(score), labels(partLabels(score)) {}

    void collect()
    {
        const double s = score.page->scaleFactor;
        const QRectF header = score.page->headerAreaRect;
        headerScene =
            QRectF(header.x() * s, header.y() * s, header.width() * s, header.height() * s);
        const QList<QGraphicsItem *> items = score.scene->items();
        for (QGraphicsItem *item : items) {
            if (item->isVisible()) {
                add(item);
                addText(item);
            }
        }
    }

    QList<Box> boxes;
    // Every visible text item's text and font, with a box for the report.
    QList<std::tuple<QString, QFont, Box>> texts;

private:
    void addText(QGraphicsItem *item)
    {
        QString text;
        QFont font;
        if (const auto *own = dynamic_cast<const MyTextItem *>(item)) {
            text = own->text;
            font = own->font;
        } else if (const auto *rich = dynamic_cast<const QGraphicsTextItem *>(item)) {
            text = rich->toPlainText();
            font = rich->font();
        } else if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item)) {
            text = simple->text();
            font = simple->font();
        } else {
            return;
        }
        Box box;
        box.category = Category::None;
        box.rect = item->sceneBoundingRect();
        box.text = text;
        box.id = QStringLiteral("text '%1'").arg(text.left(24));
        texts.append({text, font, box});
    }

    void add(QGraphicsItem *item)
    {
        const int type = item->data(TagType).toInt();
        Box box;
        box.rect = item->sceneBoundingRect();
        box.measure = itemTag(item, TagMeasure);
        box.part = itemTag(item, TagPart);
        box.voice = itemTag(item, TagVoice);
        box.note = itemTag(item, TagNote);
        if (const auto *text = dynamic_cast<const MyTextItem *>(item))
            box.text = text->text;
        if (const auto *glyph = dynamic_cast<const GlyphItem *>(item))
            box.ink = glyphInk(glyph);
        switch (type) {
        case NoteItem:
            box.category = Category::NoteGlyph;
            break;
        case NotePartItem:
            box.category = Category::NotePart;
            if (const auto *beam = dynamic_cast<const QGraphicsPolygonItem *>(item))
                box.outline = beam->mapToScene(beam->polygon());
            break;
        case LyricItem:
            box.category = Category::Lyric;
            box.index = itemTag(item, TagLyric);
            break;
        case CreditItem:
            box.category = Category::Credit;
            box.index = itemTag(item, TagCredit);
            box.measure = -1;
            break;
        case DirectionItem:
            box.category = Category::Direction;
            box.index = itemTag(item, TagDirection);
            // The drag handle of a hairpin is no ink: the hairpin itself
            // is checked as what it is.
            if (const Direction *d =
                    score.directionAt(box.measure, box.part, box.voice, box.index)) {
                if (isHairpinKind(d->kind) && dynamic_cast<const MovableItem *>(item))
                    return;
                // Nor is an octave line's: its "8" and line are signs.
                if ((d->kind == DirectionKind::OctaveUp || d->kind == DirectionKind::OctaveDown) &&
                    dynamic_cast<const MovableItem *>(item))
                    return;
                // Nor is a rehearsal mark's: its letters and frame are.
                if (d->kind == DirectionKind::Rehearsal && dynamic_cast<const MovableItem *>(item))
                    return;
                box.directionKind = d->kind;
            }
            break;
        case OctaveInstItem:
            box.category = Category::OctaveMark;
            break;
        case NotationItem:
            // A mark drawn at a note (an accent, a staccato dot); the lines
            // of slurs, ties and wavy lines are paths and pass under texts,
            // though not under a measure number.
            if (const auto *path = dynamic_cast<const QGraphicsPathItem *>(item)) {
                addSlur(path, box);
                return;
            }
            if (!dynamic_cast<const GlyphItem *>(item))
                return;
            box.category = Category::NoteMark;
            break;
        case 0:
            if (isEndingNumber(item)) {
                addEndingNumber(item, box);
                return;
            }
            if (isRehearsalMark(item)) {
                addRehearsalMark(item, box);
                return;
            }
            if (item->data(LineTags::TagRepeatSign).toBool()) {
                addRepeatSign(item, box);
                return;
            }
            if (item->data(LineTags::TagLine).toInt() != 0) {
                addLine(item, box);
                return;
            }
            if (const auto *glyph = dynamic_cast<const GlyphItem *>(item)) {
                addSign(glyph, box);
                return;
            }
            addUntagged(item, box);
            return;
        default:
            return;
        }
        if (box.rect.isEmpty())
            return;
        box.id = describeBox(box);
        boxes.append(box);
    }

    void addSlur(const QGraphicsPathItem *path, Box box)
    {
        const Note *note = score.noteAt(box.measure, box.part, box.voice, box.note);
        const Notation *notation =
            note ? note->notations.value(itemTag(path, TagNotation)) : nullptr;
        if (!notation || notation->kind != NotationKind::Slur || box.rect.isEmpty())
            return;
        box.category = Category::Slur;
        box.outline = path->mapToScene(path->path().toFillPolygon());
        box.id = describeBox(box);
        boxes.append(box);
    }

    void addLine(QGraphicsItem *item, Box box)
    {
        box.measure = box.part = box.voice = box.note = -1;
        const int line = item->data(LineTags::TagLine).toInt();
        if (line == LineTags::EndingBracket) {
            addEndingBracket(item, box);
            return;
        }
        if (line == LineTags::Hairpin)
            box.category = Category::Hairpin;
        else if (line == LineTags::LyricHyphen)
            box.category = Category::Hyphen;
        else if (line == LineTags::TimeTick)
            box.category = Category::TimeTick;
        else
            return;
        box.id = categoryName(box.category);
        boxes.append(box);
    }

    // The drawn lines of one segment of an ending's bracket, each a thin
    // box of its own: the segment's box would hold its number and the air
    // under its line.
    void addEndingBracket(const QGraphicsItem *segment, Box box)
    {
        box.category = Category::EndingBracket;
        box.id = categoryName(box.category);
        for (const QGraphicsItem *child : segment->childItems()) {
            const auto *line = dynamic_cast<const QGraphicsLineItem *>(child);
            if (!line || !isFramePen(line->pen()) || line->pen().color().alpha() == 0)
                continue;
            box.rect = line->sceneBoundingRect();
            boxes.append(box);
        }
    }

    // The number of an ending: the box of its letters, which a rich text
    // item surrounds with a margin of its own.
    void addEndingNumber(const QGraphicsItem *item, Box box)
    {
        const auto *label = dynamic_cast<const QGraphicsTextItem *>(item);
        if (!label)
            return;
        const double margin = label->document()->documentMargin();
        box.measure = box.part = box.voice = box.note = -1;
        box.category = Category::EndingNumber;
        box.rect =
            label->mapRectToScene(label->boundingRect().adjusted(margin, margin, -margin, -margin));
        box.ink = paintedInk(const_cast<QGraphicsItem *>(item));
        box.text = label->toPlainText();
        box.id = describeBox(box);
        boxes.append(box);
    }

    // A rehearsal mark as printed: its letters and the frame around them,
    // wherever they stand, named after the direction whose handle carries
    // them.
    void addRehearsalMark(const QGraphicsItem *group, Box box)
    {
        const QRectF ink = rehearsalMarkInk(group);
        for (const QGraphicsItem *child : group->childItems()) {
            if (const auto *label = dynamic_cast<const QGraphicsTextItem *>(child))
                box.text = label->toPlainText();
        }
        const QGraphicsItem *handle = group->parentItem();
        const bool carried = handle && handle->data(TagType).toInt() == DirectionItem;
        box.measure = carried ? itemTag(handle, TagMeasure) : -1;
        box.part = carried ? itemTag(handle, TagPart) : -1;
        box.voice = carried ? itemTag(handle, TagVoice) : -1;
        box.note = -1;
        box.index = carried ? itemTag(handle, TagDirection) : -1;
        box.category = Category::Direction;
        box.directionKind = DirectionKind::Rehearsal;
        box.rect = ink;
        if (box.rect.isEmpty())
            return;
        box.id = QStringLiteral("rehearsal mark m%1 p%2 v%3 #%4 '%5'")
                     .arg(box.measure)
                     .arg(box.part)
                     .arg(box.voice)
                     .arg(box.index)
                     .arg(box.text.left(24));
        boxes.append(box);
    }

    // A line or dot of a repeat sign: a bar line that no text may cross.
    void addRepeatSign(const QGraphicsItem *item, Box box)
    {
        box.measure = box.part = box.voice = box.note = -1;
        box.category = Category::FrameLine;
        box.barLine = true;
        box.repeatSign = true;
        box.id = dynamic_cast<const QGraphicsLineItem *>(item) ? QStringLiteral("repeat bar line")
                                                               : QStringLiteral("repeat dot");
        boxes.append(box);
    }

    // A glyph drawn for no note of its own: a tuplet's number, or a sign
    // (a rest, a duration line, a clef, a key or time signature...), each
    // by its ink.
    void addSign(const GlyphItem *glyph, Box box)
    {
        if (ownedByTagged(glyph))
            return;
        box.measure = box.part = box.voice = box.note = -1;
        box.rect = glyphInk(glyph);
        if (box.rect.isEmpty())
            return;
        box.category = isTupletNumber(glyph) ? Category::TupletNumber : Category::Sign;
        box.id = QStringLiteral("%1 '%2'").arg(categoryName(box.category), glyph->elementId());
        boxes.append(box);
    }

    // A line drawn with the notes that no tag names: a rhythm line under
    // traditional notes, a line of a tuplet's bracket or an octave line.
    void addNoteLine(const QGraphicsLineItem *line, Box box)
    {
        if (ownedByTagged(line) || line->pen().style() == Qt::NoPen ||
            line->pen().color().alpha() == 0)
            return;
        box.category = Category::NoteLine;
        box.id = categoryName(box.category);
        boxes.append(box);
    }

    void addUntagged(QGraphicsItem *item, Box box)
    {
        box.measure = box.part = box.voice = box.note = -1;
        if (!box.text.isEmpty()) {
            box.category = labels.contains(box.text) ? Category::PartName
                           : isMeasureNumber(item)   ? Category::MeasureNumber
                                                     : Category::SheetText;
            if (box.category == Category::MeasureNumber) {
                box.ink = paintedInk(item);
                if (const auto *text = dynamic_cast<const MyTextItem *>(item))
                    box.pixelSize = text->font.pixelSize();
            }
            box.id = describeBox(box);
            if (box.pixelSize >= 0)
                box.id += QStringLiteral(" at %1 px").arg(box.pixelSize);
            boxes.append(box);
            return;
        }
        if (const auto *line = dynamic_cast<const QGraphicsLineItem *>(item)) {
            if (item->zValue() != frameZ) {
                addNoteLine(line, box);
                return;
            }
            if (!isFramePen(line->pen()))
                return;
            const QLineF l = line->line();
            const bool alongX = std::abs(l.dy()) < 1e-6;
            const bool alongY = std::abs(l.dx()) < 1e-6;
            if (!alongX && !alongY)
                return;
            box.category = Category::FrameLine;
            // Bar lines cross the reading direction.
            box.barLine = score.page->horizontal ? alongY : alongX;
            box.alongStage = !box.barLine;
            box.id = box.barLine ? QStringLiteral("bar line") : QStringLiteral("stage line");
            boxes.append(box);
            return;
        }
        if (const auto *rect = dynamic_cast<const QGraphicsRectItem *>(item)) {
            if (!isFramePen(rect->pen()))
                return;
            const QRectF r = rect->mapRectToScene(rect->rect());
            const bool stageFrame = item->zValue() == frameZ;
            const bool headerFrame = !headerScene.isEmpty() &&
                                     std::abs(r.left() - headerScene.left()) < 1.0 &&
                                     std::abs(r.top() - headerScene.top()) < 1.0 &&
                                     std::abs(r.width() - headerScene.width()) < 1.0 &&
                                     std::abs(r.height() - headerScene.height()) < 1.0;
            if (!stageFrame && !headerFrame)
                return;
            const double half = std::max(0.5, rect->pen().widthF() / 2);
            for (const QRectF &edge : edgesOf(r, half)) {
                Box edgeBox = box;
                edgeBox.category = Category::FrameLine;
                edgeBox.rect = edge;
                edgeBox.alongStage = score.page->horizontal ? edge.width() > edge.height()
                                                            : edge.height() > edge.width();
                edgeBox.id =
                    stageFrame ? QStringLiteral("stage frame") : QStringLiteral("header frame");
                boxes.append(edgeBox);
            }
        }
    }

    const Score &score;
    const QSet<QString> labels;
    QRectF headerScene;
};

bool isText(Category category)
{
    return category == Category::Lyric || category == Category::Credit ||
           category == Category::PartName || category == Category::Direction ||
           category == Category::OctaveMark || category == Category::MeasureNumber ||
           category == Category::EndingNumber || category == Category::TupletNumber;
}

// A text placed at the notes, which keeps clear of every sign and line
// drawn with them; an octave mark is a mark of its note instead.
bool isWord(Category category)
{
    return isText(category) && category != Category::OctaveMark;
}

// A number of the frame (a measure or an ending number) touching, by the
// ink of its figures, a line of the frame, a note's or a sign's ink, a
// rehearsal mark or an octave mark: these stand clear of it by `air` at
// least, which a box holding the font's ascent and descent cannot tell,
// nor one that an italic figure leans out of.
bool numberTouches(const Box &number, const Box &other, double air)
{
    if ((number.category != Category::MeasureNumber && number.category != Category::EndingNumber) ||
        number.ink.isEmpty())
        return false;
    switch (other.category) {
    case Category::FrameLine:
    case Category::NoteGlyph:
    case Category::NotePart:
    case Category::Sign:
    case Category::NoteMark:
    case Category::OctaveMark:
    case Category::MeasureNumber:
    case Category::EndingNumber:
        break;
    case Category::Direction:
        if (other.directionKind != DirectionKind::Rehearsal)
            return false;
        break;
    case Category::EndingBracket:
        // An ending's number stands on its bracket; a measure number
        // beside its hook would read as one text with the ending's number.
        if (number.category != Category::MeasureNumber)
            return false;
        break;
    default:
        return false;
    }
    return overlaps(number.ink.adjusted(-air, -air, air, air),
                    other.ink.isEmpty() ? other.rect : other.ink, 0.0);
}

// A measure or an ending's number whose figures a slur's arc runs
// through or touches: the figures read as struck out.
bool numberOnArc(const Box &number, const Box &slur, double air)
{
    if ((number.category != Category::MeasureNumber && number.category != Category::EndingNumber) ||
        number.ink.isEmpty())
        return false;
    const QRectF figures = number.ink.adjusted(-air, -air, air, air);
    return figures.intersects(slur.rect) && !slur.outline.intersected(QPolygonF(figures)).isEmpty();
}

// A tempo mark, words, a metronome or a rehearsal mark that a slur's arc
// runs through: what it says reads as struck out.
bool markOnArc(const Box &mark, const Box &slur, double tolerance)
{
    if (mark.category != Category::Direction || (mark.directionKind != DirectionKind::Words &&
                                                 mark.directionKind != DirectionKind::Metronome &&
                                                 mark.directionKind != DirectionKind::Rehearsal))
        return false;
    const QRectF inner = mark.rect.adjusted(tolerance, tolerance, -tolerance, -tolerance);
    return !inner.isEmpty() && inner.intersects(slur.rect) &&
           !slur.outline.intersected(QPolygonF(inner)).isEmpty();
}

// A word over a sign's ink, or crossed by a line drawn with the notes, or
// (a word other than a lyric) over a mark at a note; an ending's number
// may stand on its bracket.
bool overNoteSign(const Box &word, const Box &sign, double tolerance)
{
    if (!isWord(word.category))
        return false;
    switch (sign.category) {
    case Category::Sign:
        return overlaps(word.rect, sign.rect, tolerance) ||
               crossedByThinInk(word.rect, sign.rect, tolerance);
    case Category::NoteLine:
        return crossesLine(word.rect, sign.rect, tolerance);
    case Category::NoteMark:
        return word.category != Category::Lyric && overlaps(word.rect, sign.rect, tolerance);
    default:
        return false;
    }
}

PageFinding finding(PageFinding::Kind kind, const Box &subject, const Box *object)
{
    PageFinding f;
    f.kind = kind;
    f.subject = subject.category;
    f.page = subject.page;
    f.subjectId = subject.id;
    f.subjectRect = subject.rect;
    if (object) {
        f.object = object->category;
        f.objectId = object->id;
        f.objectRect = object->rect;
    }
    return f;
}

bool isNote(Category category)
{
    return category == Category::NoteGlyph || category == Category::NotePart;
}

// Glyphs of two notes of one voice that sound at different times.
bool neighbours(const Score &score, const Box &a, const Box &b)
{
    if (a.part != b.part || a.voice != b.voice || noteKey(a) == noteKey(b))
        return false;
    if (a.measure != b.measure)
        return true;
    const auto noteOf = [&score](const Box &box) -> const Note * {
        const Measure *m = score.measures.value(box.measure);
        const MePart *cell = m ? m->parts.value(box.part) : nullptr;
        const Voice *voice = cell ? cell->voices.value(box.voice) : nullptr;
        return voice ? voice->notes.value(box.note) : nullptr;
    };
    const Note *x = noteOf(a);
    const Note *y = noteOf(b);
    return x && y && x->startTime != y->startTime;
}

void checkNotes(const Score &score, const QList<Box> &boxes, double tolerance,
                QList<PageFinding> &out)
{
    QList<const Box *> glyphs;
    QList<const Box *> stageLines;
    for (const Box &box : boxes) {
        if (box.page < 0)
            continue;
        if (box.category == Category::NoteGlyph)
            glyphs.append(&box);
        else if (box.category == Category::FrameLine && box.alongStage)
            stageLines.append(&box);
    }
    for (int i = 0; i < glyphs.size(); ++i) {
        for (int j = i + 1; j < glyphs.size(); ++j) {
            const Box &a = *glyphs.at(i);
            const Box &b = *glyphs.at(j);
            if (a.page == b.page && overlaps(a.rect, b.rect, tolerance) && neighbours(score, a, b))
                out.append(finding(PageFinding::NoteOverNote, a, &b));
        }
    }
    for (const Box &note : boxes) {
        if (!isNote(note.category) || note.page < 0)
            continue;
        for (const Box *line : std::as_const(stageLines)) {
            if (line->page == note.page && crossesLine(note.rect, line->rect, tolerance))
                out.append(finding(PageFinding::NoteOverFrame, note, line));
        }
    }
}

// The notes a reader expects to see: every note of a shown part in a shown
// measure that the layout gave a glyph, except those the picture leaves out
// on purpose (invisible notes, the repeated notes of a chain, rests of a
// part that hides its whole-measure rests, measures merged into a
// multi-measure rest).
QList<NoteKey> expectedNotes(const Score &score)
{
    QList<NoteKey> expected;
    for (const Measure *measure : score.displayedMeasures) {
        if (measure->multiRestCount >= 2)
            continue;
        const int m = measure->indexInScore();
        for (int p = 0; p < score.parts.size() && p < measure->parts.size(); ++p) {
            const Part *part = score.parts.at(p);
            const MePart *cell = measure->parts.at(p);
            if (!part->partOutput || !part->noteOutput || cell->collapsed)
                continue;
            if (cell->restOnly && !part->wholeRestOutput)
                continue;
            for (int v = 0; v < cell->voices.size(); ++v) {
                const Voice *voice = cell->voices.at(v);
                for (int n = 0; n < voice->notes.size(); ++n) {
                    const Note *note = voice->notes.at(n);
                    if (!note->visible || note->longRepeatMemberFlag || note->firstAlignItem < 0)
                        continue;
                    expected.append({m, p, v, n});
                }
            }
        }
    }
    return expected;
}

void checkSheets(const QList<Box> &boxes, const QList<QRectF> &sheets, double margin,
                 QList<PageFinding> &out)
{
    for (const Box &box : boxes) {
        // The frame is the sheet's own; signs, lines and slurs are the
        // notes'.
        if (box.category == Category::FrameLine || box.category == Category::Sign ||
            box.category == Category::NoteLine || box.category == Category::Slur)
            continue;
        const bool inside =
            box.page >= 0 &&
            sheets.at(box.page).adjusted(margin, margin, -margin, -margin).contains(box.rect);
        if (!inside)
            out.append(finding(PageFinding::OutsideSheet, box, nullptr));
    }
}

// Words or a metronome mark: a text of the direction's own, not a sign.
bool isDirectionText(const Box &box)
{
    return box.category == Category::Direction && (box.directionKind == DirectionKind::Words ||
                                                   box.directionKind == DirectionKind::Metronome);
}

// Two directions on one side of a row with less than `space` between them
// along the line (`horizontal`: along x).
bool tooClose(const QRectF &a, const QRectF &b, bool horizontal, double space, double tolerance)
{
    const double grow = space + tolerance;
    const QRectF wide =
        horizontal ? a.adjusted(-grow, 0.0, grow, 0.0) : a.adjusted(0.0, -grow, 0.0, grow);
    return overlaps(wide, b, tolerance);
}

// Texts may run over a plain bar line of the measures they govern, as in
// engraved music, but never through a repeat sign; a metronome mark keeps
// clear of every bar line.
bool mayCross(const Box &text, const Box &line)
{
    return line.barLine && !line.repeatSign && text.category == Category::Direction &&
           text.directionKind != DirectionKind::Metronome;
}

// The order in which a pair of texts names its subject: the numbers of
// the frame first (a measure number, then an ending number), so that their
// collisions with any text file under them; then a lyric before a credit
// before a direction, as the categories run.
int subjectRank(Category category)
{
    if (category == Category::MeasureNumber)
        return -2;
    if (category == Category::EndingNumber)
        return -1;
    return int(category);
}

void checkCollisions(const QList<Box> &boxes, bool horizontal, double space, double tolerance,
                     double air, QList<PageFinding> &out)
{
    for (int i = 0; i < boxes.size(); ++i) {
        const Box &a = boxes.at(i);
        if (!isText(a.category))
            continue;
        for (int j = 0; j < boxes.size(); ++j) {
            const Box &b = boxes.at(j);
            if (i == j || a.page != b.page)
                continue;
            if (b.category == Category::NoteGlyph || b.category == Category::NotePart ||
                (b.category == Category::NoteMark &&
                 (a.directionKind == DirectionKind::Metronome ||
                  a.directionKind == DirectionKind::Rehearsal))) {
                if (overInk(a.rect, b, tolerance) || numberTouches(a, b, air) ||
                    (isWord(a.category) && a.category != Category::Lyric &&
                     crossedByThinInk(a.rect, b.ink.isEmpty() ? b.rect : b.ink, tolerance)))
                    out.append(finding(PageFinding::TextOverNote, a, &b));
            } else if (b.category == Category::Sign || b.category == Category::NoteLine ||
                       b.category == Category::NoteMark) {
                if (overNoteSign(a, b, tolerance) || numberTouches(a, b, air))
                    out.append(finding(PageFinding::TextOverNote, a, &b));
            } else if (isText(b.category)) {
                // Each pair once, named after the earlier category (see
                // subjectRank), so that one kind of pair always files under
                // one subject.
                const int rankA = subjectRank(a.category);
                const int rankB = subjectRank(b.category);
                const bool first = rankA < rankB || (rankA == rankB && i < j);
                const bool directions = isDirectionText(a) && isDirectionText(b);
                if (first &&
                    (directions ? tooClose(a.rect, b.rect, horizontal, space, tolerance)
                                : overlaps(a.rect, b.rect, tolerance) || numberTouches(a, b, air) ||
                                      numberTouches(b, a, air)))
                    out.append(finding(PageFinding::TextOverText, a, &b));
            } else if (b.category == Category::Hairpin) {
                if (a.category == Category::Direction && overlaps(a.rect, b.rect, tolerance))
                    out.append(finding(PageFinding::TextOverLine, a, &b));
            } else if (b.category == Category::EndingBracket) {
                if (isWord(a.category) && a.category != Category::EndingNumber &&
                    (crossesLine(a.rect, b.rect, tolerance) || numberTouches(a, b, air)))
                    out.append(finding(PageFinding::TextOverLine, a, &b));
            } else if (a.category == Category::EndingNumber) {
                // In its bracket, see the header; but never across a line
                // along the stage, past which the line before it stands.
                if (b.category == Category::FrameLine && b.alongStage &&
                    (crossesLine(a.rect, b.rect, tolerance) || numberTouches(a, b, air)))
                    out.append(finding(PageFinding::TextOverFrame, a, &b));
                else if (b.category == Category::Slur && numberOnArc(a, b, air))
                    out.append(finding(PageFinding::TextOverLine, a, &b));
            } else if (b.category == Category::Slur) {
                if (numberOnArc(a, b, air) || markOnArc(a, b, tolerance))
                    out.append(finding(PageFinding::TextOverLine, a, &b));
            } else if (b.category == Category::Hyphen || b.category == Category::TimeTick) {
                if (crossesLine(a.rect, b.rect, tolerance))
                    out.append(finding(PageFinding::TextOverLine, a, &b));
            } else if (b.category == Category::FrameLine) {
                if (mayCross(a, b))
                    continue; // allowed by design, see the header
                if (crossesLine(a.rect, b.rect, tolerance) || numberTouches(a, b, air))
                    out.append(finding(PageFinding::TextOverFrame, a, &b));
            }
        }
    }
}

void checkLinesOverNotes(const QList<Box> &boxes, double tolerance, QList<PageFinding> &out)
{
    for (const Box &line : boxes) {
        if (line.category != Category::Hairpin && line.category != Category::TimeTick &&
            line.category != Category::Hyphen)
            continue;
        // A hairpin is a box of its own; a tick or a hyphen is a line
        // through a box.
        const bool tick = line.category != Category::Hairpin;
        for (const Box &note : boxes) {
            if (note.page == line.page &&
                (note.category == Category::NoteGlyph || note.category == Category::NotePart) &&
                (tick ? crossesLine(note.rect, line.rect, tolerance)
                      : overlaps(line.rect, note.rect, tolerance))) {
                out.append(finding(PageFinding::LineOverNote, line, &note));
                break;
            }
        }
    }
}

void checkLyricNearness(const Score &score, const QList<Box> &boxes, double tolerance,
                        QList<PageFinding> &out)
{
    // A glyph's row: its stage and its part.
    auto rowOf = [&score](const Box &box) {
        const Measure *m = score.measures.value(box.measure);
        return qMakePair(m ? m->lineIndex : -1, box.part);
    };
    QList<const Box *> glyphs;
    std::map<NoteKey, QList<const Box *>> byNote;
    for (const Box &box : boxes) {
        if (box.category == Category::NoteGlyph && box.page >= 0) {
            glyphs.append(&box);
            byNote[noteKey(box)].append(&box);
        }
    }
    for (const Box &lyric : boxes) {
        if (lyric.category != Category::Lyric || lyric.page < 0)
            continue;
        const auto found = byNote.find(noteKey(lyric));
        if (found == byNote.end())
            continue;
        const QList<const Box *> &own = found->second;
        if (own.isEmpty())
            continue;
        double ownDistance = std::numeric_limits<double>::max();
        for (const Box *glyph : own)
            ownDistance = std::min(ownDistance, distance(lyric.rect, glyph->rect));
        const auto row = rowOf(*own.first());
        const Box *nearest = nullptr;
        double otherDistance = std::numeric_limits<double>::max();
        for (const Box *glyph : std::as_const(glyphs)) {
            if (glyph->page != lyric.page || rowOf(*glyph) == row)
                continue;
            const double d = distance(lyric.rect, glyph->rect);
            if (d < otherDistance) {
                otherDistance = d;
                nearest = glyph;
            }
        }
        if (nearest && ownDistance > otherDistance + tolerance)
            out.append(finding(PageFinding::LyricNearerOtherRow, lyric, nearest));
    }
}

// The model's note a box is tagged with, or null.
const Note *taggedNote(const Score &score, const Box &box)
{
    const Measure *m = score.measures.value(box.measure);
    const MePart *cell = m ? m->parts.value(box.part) : nullptr;
    const Voice *voice = cell ? cell->voices.value(box.voice) : nullptr;
    return voice ? voice->notes.value(box.note) : nullptr;
}

// Across the reading direction: y in horizontal writing, x in vertical.
double acrossOf(const QRectF &rect, bool horizontal)
{
    return horizontal ? rect.center().y() : rect.center().x();
}

void checkVerseStaves(const Score &score, const QList<Box> &boxes, double tolerance,
                      QList<PageFinding> &out)
{
    const bool horizontal = score.page->horizontal;
    // Each note's glyphs as one box; per measure and part, the glyphs with
    // their notes' staves.
    std::map<NoteKey, QRectF> ink;
    std::map<std::pair<int, int>, QList<std::pair<int, const Box *>>> glyphs;
    for (const Box &box : boxes) {
        if (box.category != Category::NoteGlyph || box.page < 0)
            continue;
        const Note *note = taggedNote(score, box);
        if (!note)
            continue;
        QRectF &own = ink[noteKey(box)];
        own = own.isNull() ? box.rect : own.united(box.rect);
        glyphs[{box.measure, box.part}].append({note->staff, &box});
    }
    for (const Box &lyric : boxes) {
        if (lyric.category != Category::Lyric || lyric.page < 0)
            continue;
        const Note *note = taggedNote(score, lyric);
        const Lyrics *model = note ? note->lyrics.value(lyric.index) : nullptr;
        const auto own = ink.find(noteKey(lyric));
        if (!model || model->moved || own == ink.end())
            continue;
        // The Bunka shamisen draws each note on its string, whatever its
        // staff: the staves have no place of their own there.
        const Part *part = score.parts.value(lyric.part);
        if (!part || part->notationStyle == NotationStyle::ShamisenBunka)
            continue;
        const double from = acrossOf(own->second, horizontal);
        const double to = acrossOf(lyric.rect, horizontal);
        const double low = std::min(from, to) + tolerance;
        const double high = std::max(from, to) - tolerance;
        for (const auto &[staff, glyph] : glyphs[{lyric.measure, lyric.part}]) {
            const double at = acrossOf(glyph->rect, horizontal);
            if (staff != note->staff && at > low && at < high) {
                out.append(finding(PageFinding::VerseAcrossStaff, lyric, glyph));
                break;
            }
        }
    }
}

void checkVerseLines(const Score &score, const QList<Box> &boxes, double tolerance,
                     QList<PageFinding> &out)
{
    const bool horizontal = score.page->horizontal;
    // Per measure, part, staff and verse: the voices that sing it there.
    using Verse = std::tuple<int, int, int, int>;
    std::map<Verse, std::set<int>> singers;
    QList<std::pair<const Box *, const Lyrics *>> lyrics;
    for (const Box &box : boxes) {
        if (box.category != Category::Lyric || box.page < 0)
            continue;
        const Note *note = taggedNote(score, box);
        const Lyrics *lyric = note ? note->lyrics.value(box.index) : nullptr;
        if (!lyric)
            continue;
        singers[{box.measure, box.part, note->staff, lyric->number}].insert(box.voice);
        lyrics.append({&box, lyric});
    }
    // Per stage, part, staff, verse and side: where its first syllable
    // stands across.
    std::map<std::tuple<int, int, int, int, bool>, const Box *> lines;
    for (const auto &[box, lyric] : std::as_const(lyrics)) {
        const Note *note = taggedNote(score, *box);
        const Score::LyricFit fit = score.lyricFit(lyric);
        if (lyric->moved || fit.scale != 1.0 || fit.subLine != 0 ||
            singers[{box->measure, box->part, note->staff, lyric->number}].size() > 1)
            continue;
        const Measure *m = score.measures.value(box->measure);
        const auto key = std::make_tuple(m ? m->lineIndex : -1, box->part, note->staff,
                                         lyric->number, lyric->above);
        const auto first = lines.find(key);
        if (first == lines.end()) {
            lines.emplace(key, box);
            continue;
        }
        const QRectF &line = first->second->rect;
        const double shift =
            horizontal ? box->rect.top() - line.top() : box->rect.right() - line.right();
        if (std::abs(shift) > tolerance)
            out.append(finding(PageFinding::VerseOffItsLine, *box, first->second));
    }
}

// The stages of the score, scene units, by page index: the frames the
// lines of each sheet stand in.
QList<QRectF> stageRects(const Score &score)
{
    const Page *page = score.page;
    const double s = page->scaleFactor;
    std::unique_ptr<Page> cursor(page->clone());
    QList<QRectF> stages;
    for (int p = 0; p < page->pageCount; ++p) {
        cursor->setCurrentPage(p);
        const QRectF stage = cursor->stageRect;
        stages.append(QRectF((cursor->pageOriginX + stage.x()) * s,
                             (cursor->pageOriginY + stage.y()) * s, stage.width() * s,
                             stage.height() * s));
    }
    return stages;
}

// Each measure number of horizontal writing whose figures do not stand
// inside the frame of their sheet's stage, clear of its lines by `air`:
// one in the margin before a line reads as the number of no measure.
void checkNumbersInFrame(const QList<Box> &boxes, const QList<QRectF> &stages, double air,
                         QList<PageFinding> &out)
{
    for (const Box &box : boxes) {
        if (box.category != Category::MeasureNumber || box.page < 0 || box.page >= stages.size())
            continue;
        const QRectF ink = box.ink.isEmpty() ? box.rect : box.ink;
        if (!stages.at(box.page).adjusted(air, air, -air, -air).contains(ink))
            out.append(finding(PageFinding::NumberOutsideFrame, box, nullptr));
    }
}

// Each measure number whose size is not the one most of them are drawn
// at, named against a number of that size.
void checkNumberSizes(const QList<Box> &boxes, QList<PageFinding> &out)
{
    std::map<int, QList<const Box *>> bySize;
    for (const Box &box : boxes) {
        if (box.category == Category::MeasureNumber && box.page >= 0)
            bySize[box.pixelSize].append(&box);
    }
    const auto common =
        std::max_element(bySize.cbegin(), bySize.cend(), [](const auto &a, const auto &b) {
            return a.second.size() < b.second.size();
        });
    for (const auto &[size, numbers] : bySize) {
        if (size == common->first)
            continue;
        for (const Box *number : numbers)
            out.append(finding(PageFinding::NumberOfOtherSize, *number, common->second.first()));
    }
}

// Tempo words, other words, a metronome mark or a rehearsal mark: the
// marks that say what holds from their measure on.
bool isMeasureMark(const Box &box)
{
    return box.category == Category::Direction && (box.directionKind == DirectionKind::Words ||
                                                   box.directionKind == DirectionKind::Metronome ||
                                                   box.directionKind == DirectionKind::Rehearsal);
}

// Along the reading direction: x in horizontal writing, y in vertical.
double alongStart(const QRectF &rect, bool horizontal)
{
    return horizontal ? rect.left() : rect.top();
}

double alongEnd(const QRectF &rect, bool horizontal)
{
    return horizontal ? rect.right() : rect.bottom();
}

bool acrossOverlap(const QRectF &a, const QRectF &b, bool horizontal)
{
    return horizontal ? a.top() < b.bottom() && b.top() < a.bottom()
                      : a.left() < b.right() && b.left() < a.right();
}

// A measure's box, scene units.
QRectF measureRect(const Measure *measure, double s)
{
    return QRectF(measure->originX * s, measure->originY * s, measure->width * s,
                  measure->height * s);
}

// Where `mark` begins along the line as a reader reads it: marks of one
// measure set end to end ("C", "Moderato", "♩ = 96") read as one, which
// begins where the first of them does.
double markStart(const Box &mark, const QList<const Box *> &marks, bool horizontal, double gap)
{
    double start = alongStart(mark.rect, horizontal);
    for (bool joined = true; joined;) {
        joined = false;
        for (const Box *before : marks) {
            const double end = alongEnd(before->rect, horizontal);
            if (before->measure == mark.measure && before->part == mark.part &&
                before->page == mark.page && acrossOverlap(before->rect, mark.rect, horizontal) &&
                alongStart(before->rect, horizontal) < start && end > start - gap) {
                start = alongStart(before->rect, horizontal);
                joined = true;
            }
        }
    }
    return start;
}

// The displayed measure of `own`'s line whose stretch along the line holds
// `along`, or null past the line's end.
const Measure *measureAlong(const Score &score, const Measure *own, double along)
{
    const double s = score.page->scaleFactor;
    const bool horizontal = score.page->horizontal;
    for (const Measure *measure : score.displayedMeasures) {
        const QRectF box = measureRect(measure, s);
        if (measure->lineIndex == own->lineIndex && along >= alongStart(box, horizontal) &&
            along < alongEnd(box, horizontal))
            return measure;
    }
    return nullptr;
}

// Each mark placed by the layout (not moved by the user) that begins past
// its own measure's end bar line: it would tell the reader that what it
// says begins at a later measure.
void checkMarksInTheirMeasures(const Score &score, const QList<Box> &boxes, double tolerance,
                               double gap, QList<PageFinding> &out)
{
    const double s = score.page->scaleFactor;
    const bool horizontal = score.page->horizontal;
    QList<const Box *> marks;
    for (const Box &box : boxes) {
        if (!isMeasureMark(box) || box.page < 0)
            continue;
        const Direction *direction = score.directionAt(box.measure, box.part, box.voice, box.index);
        if (direction && !direction->moved)
            marks.append(&box);
    }
    for (const Box *mark : std::as_const(marks)) {
        const Measure *own = score.measures.value(mark->measure);
        if (!own || own->width <= 0.0 || own->height <= 0.0)
            continue;
        const double start = markStart(*mark, marks, horizontal, gap);
        const double end = alongEnd(measureRect(own, s), horizontal);
        if (start <= end + tolerance)
            continue;
        const Measure *over = measureAlong(score, own, start);
        Box subject = *mark;
        subject.id += over ? QStringLiteral(" over m%1").arg(over->indexInScore())
                           : QStringLiteral(" past its line's end");
        subject.id +=
            QStringLiteral(", %1 mm past its measure's end").arg((start - end) / s, 0, 'f', 1);
        out.append(finding(PageFinding::MarkPastItsMeasure, subject, nullptr));
    }
}

void checkGlyphs(QList<std::tuple<QString, QFont, Box>> &texts, const QList<QRectF> &sheets,
                 QList<PageFinding> &out)
{
    for (auto &[text, font, box] : texts) {
        for (const char32_t c : text.toUcs4()) {
            // Note values are the text item's own drawing.
            if (TempoNotes::noteValue(c) >= 0 || SymbolText::hasGlyph(c, font))
                continue;
            box.page = sheetOf(sheets, box.rect.center());
            box.id += QStringLiteral(" U+%1").arg(QString::number(c, 16).toUpper());
            out.append(finding(PageFinding::MissingGlyph, box, nullptr));
            break;
        }
    }
}

void checkNotesDrawn(const Score &score, const QList<Box> &boxes, const QList<QRectF> &sheets,
                     PageReport &report)
{
    std::set<NoteKey> drawn;
    for (const Box &box : boxes) {
        if (box.category == Category::NoteGlyph && box.page >= 0)
            drawn.insert(noteKey(box));
    }
    const double s = score.page->scaleFactor;
    const QList<NoteKey> expected = expectedNotes(score);
    report.notesExpected = int(expected.size());
    for (const NoteKey &key : expected) {
        if (drawn.count(key)) {
            ++report.notesDrawn;
            continue;
        }
        const Measure *m = score.measures.at(std::get<0>(key));
        Box box;
        box.category = Category::NoteGlyph;
        std::tie(box.measure, box.part, box.voice, box.note) = key;
        box.rect = QRectF(m->originX * s, m->originY * s, m->width * s, m->height * s);
        box.page = sheetOf(sheets, box.rect.center());
        box.id = describeBox(box) + QStringLiteral(" (its measure's box)");
        report.findings.append(finding(PageFinding::NoteMissing, box, nullptr));
    }
}

} // namespace

QString kindName(PageFinding::Kind kind)
{
    switch (kind) {
    case PageFinding::OutsideSheet:
        return QStringLiteral("outside-sheet");
    case PageFinding::TextOverNote:
        return QStringLiteral("text-over-note");
    case PageFinding::TextOverText:
        return QStringLiteral("text-over-text");
    case PageFinding::TextOverFrame:
        return QStringLiteral("text-over-frame");
    case PageFinding::LyricNearerOtherRow:
        return QStringLiteral("lyric-nearer-other-row");
    case PageFinding::NoteMissing:
        return QStringLiteral("note-missing");
    case PageFinding::NoteOverNote:
        return QStringLiteral("note-over-note");
    case PageFinding::NoteOverFrame:
        return QStringLiteral("note-over-frame");
    case PageFinding::MissingGlyph:
        return QStringLiteral("missing-glyph");
    case PageFinding::TextOverLine:
        return QStringLiteral("text-over-line");
    case PageFinding::LineOverNote:
        return QStringLiteral("line-over-note");
    case PageFinding::VerseAcrossStaff:
        return QStringLiteral("verse-across-staff");
    case PageFinding::VerseOffItsLine:
        return QStringLiteral("verse-off-its-line");
    case PageFinding::NumberOfOtherSize:
        return QStringLiteral("number-of-other-size");
    case PageFinding::NumberOutsideFrame:
        return QStringLiteral("number-outside-frame");
    case PageFinding::MarkPastItsMeasure:
        return QStringLiteral("mark-past-its-measure");
    }
    return QString();
}

QString categoryName(PageFinding::Category category)
{
    switch (category) {
    case Category::NoteGlyph:
        return QStringLiteral("note");
    case Category::NotePart:
        return QStringLiteral("note-part");
    case Category::Lyric:
        return QStringLiteral("lyric");
    case Category::Credit:
        return QStringLiteral("credit");
    case Category::PartName:
        return QStringLiteral("part-name");
    case Category::Direction:
        return QStringLiteral("direction");
    case Category::OctaveMark:
        return QStringLiteral("octave-mark");
    case Category::FrameLine:
        return QStringLiteral("frame");
    case Category::SheetText:
        return QStringLiteral("sheet-text");
    case Category::Hairpin:
        return QStringLiteral("hairpin");
    case Category::Hyphen:
        return QStringLiteral("hyphen");
    case Category::TimeTick:
        return QStringLiteral("time-tick");
    case Category::MeasureNumber:
        return QStringLiteral("measure-number");
    case Category::NoteMark:
        return QStringLiteral("note-mark");
    case Category::EndingNumber:
        return QStringLiteral("ending-number");
    case Category::EndingBracket:
        return QStringLiteral("ending-bracket");
    case Category::TupletNumber:
        return QStringLiteral("tuplet-number");
    case Category::Sign:
        return QStringLiteral("sign");
    case Category::NoteLine:
        return QStringLiteral("note-line");
    case Category::Slur:
        return QStringLiteral("slur");
    case Category::None:
        break;
    }
    return QStringLiteral("none");
}

QString PageFinding::toString() const
{
    QString line = QStringLiteral("%1, page %2: %3 %4")
                       .arg(kindName(kind))
                       .arg(page)
                       .arg(subjectId, rectText(subjectRect));
    if (object != None)
        line += QStringLiteral(" / %1 %2").arg(objectId, rectText(objectRect));
    return line;
}

QRectF rehearsalMarkInk(const QGraphicsItem *group)
{
    QRectF ink;
    const QGraphicsTextItem *letters = nullptr;
    bool framed = false;
    for (const QGraphicsItem *child : group->childItems()) {
        if (const auto *label = dynamic_cast<const QGraphicsTextItem *>(child)) {
            const double margin = label->document()->documentMargin();
            ink |= label->mapRectToScene(
                label->boundingRect().adjusted(margin, margin, -margin, -margin));
            letters = label;
        } else if (const auto *frame = dynamic_cast<const QGraphicsRectItem *>(child)) {
            const double half = frame->pen().widthF() / 2;
            ink |= frame->mapRectToScene(frame->rect().adjusted(-half, -half, half, half));
            framed = true;
        }
    }
    if (!letters || framed)
        return ink;
    // Letters without a frame print their outline only, not the line's
    // leading under them.
    const double margin = letters->document()->documentMargin();
    QPainterPath outline;
    outline.addText(margin, margin + QFontMetricsF(letters->font()).ascent(), letters->font(),
                    letters->toPlainText());
    return letters->mapRectToScene(outline.boundingRect());
}

PageReport checkPages(const Score &score)
{
    const double s = score.page->scaleFactor;
    const QList<QRectF> sheets = sheetRects(score);
    Collector collector(score);
    collector.collect();
    QList<Box> &boxes = collector.boxes;
    for (Box &box : boxes)
        box.page = sheetOf(sheets, box.rect.center());

    PageReport report;
    report.measureNumbers = int(std::count_if(boxes.begin(), boxes.end(), [](const Box &box) {
        return box.category == Category::MeasureNumber && box.page >= 0;
    }));
    checkSheets(boxes, sheets, (sheetMarginMm - sheetToleranceMm) * s, report.findings);
    checkCollisions(boxes, score.page->horizontal, directionSpaceMm * s, overlapToleranceMm * s,
                    numberAirMm * s, report.findings);
    checkLinesOverNotes(boxes, overlapToleranceMm * s, report.findings);
    checkLyricNearness(score, boxes, nearnessToleranceMm * s, report.findings);
    checkVerseStaves(score, boxes, overlapToleranceMm * s, report.findings);
    checkVerseLines(score, boxes, overlapToleranceMm * s, report.findings);
    checkNotes(score, boxes, overlapToleranceMm * s, report.findings);
    checkNumberSizes(boxes, report.findings);
    if (score.page->horizontal)
        checkNumbersInFrame(boxes, stageRects(score), numberAirMm * s, report.findings);
    checkMarksInTheirMeasures(score, boxes, barLineAirMm * s, markGapMm * s, report.findings);
    checkNotesDrawn(score, boxes, sheets, report);
    checkGlyphs(collector.texts, sheets, report.findings);
    return report;
}

QList<PageFinding> missingGlyphs(const Score &score)
{
    Collector collector(score);
    collector.collect();
    QList<PageFinding> findings;
    checkGlyphs(collector.texts, sheetRects(score), findings);
    return findings;
}

QString describeFindings(const QList<PageFinding> &findings, int limit)
{
    QStringList lines;
    for (int i = 0; i < findings.size() && i < limit; ++i)
        lines.append(findings.at(i).toString());
    if (findings.size() > limit)
        lines.append(QStringLiteral("... and %1 more").arg(findings.size() - limit));
    return lines.join(QLatin1Char('\n'));
}

} // namespace TestSupport
