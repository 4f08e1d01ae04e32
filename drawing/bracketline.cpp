#include "drawing/bracketline.h"

#include "drawing/linesplit.h"
#include "drawing/movableitem.h"
#include "drawing/mypath.h"
#include "drawing/mytextitem.h"
#include "layout/wordsblock.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "view/scene.h"

#include <QFontMetricsF>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QPen>

#include <algorithm>

namespace {

bool inSlots(int number)
{
    return number >= 0 && number < BracketLine::slotCount;
}

Qt::PenStyle penStyleOf(int kind)
{
    if (kind == 2)
        return Qt::DashLine;
    if (kind == 3)
        return Qt::DotLine;
    return Qt::SolidLine;
}

// Note sizes: two dashes and the space between them. A shorter piece after
// its words would read as a stray stroke.
constexpr double shortestLead = 0.5;

// The words a line carries on: the words just before its start in the
// voice's shown directions, at the same note, side and staff (the block's
// first words when they end a block, which draw it). Null for any other
// start.
const Direction *wordsBefore(const QList<Direction *> &shown, int index)
{
    if (index < 1 || index >= shown.size())
        return nullptr;
    const Direction *start = shown.at(index);
    const Direction *words = shown.at(index - 1);
    if (words->kind != DirectionKind::Words || WordsBlock::isRepeatWords(words) ||
        words->noteIndex != start->noteIndex || words->placement != start->placement ||
        words->staff != start->staff)
        return nullptr;
    int first = index - 1;
    while (WordsBlock::isFollower(shown, first))
        --first;
    return shown.at(first);
}

// Scene units: where the drawn words end along the reading direction, and
// the middle of their small letters across it. A text that reads across
// the line (upright on a vertical page) by its box.
std::pair<double, double> wordsEnd(const MyTextItem *words, bool horizontal)
{
    const QPointF origin = words->mapToScene(QPointF());
    const QPointF reading = words->mapToScene(words->vertical ? QPointF(0, 1) : QPointF(1, 0));
    const bool alongLine =
        horizontal ? reading.x() - origin.x() > 0.5 : reading.y() - origin.y() > 0.5;
    if (alongLine) {
        const QPointF end = words->mapToScene(words->endOfText());
        return horizontal ? std::pair{end.x(), end.y()} : std::pair{end.y(), end.x()};
    }
    const QRectF box = words->sceneBoundingRect();
    return horizontal ? std::pair{box.right(), box.center().y()}
                      : std::pair{box.bottom(), box.center().x()};
}

// Air between a line and the notes' ink, mm.
constexpr double noteAir = 0.3;
// Bounded stepping out past the notes' ink.
constexpr int passSteps = 8;

// mm: how far the drawn lines of a piece reach from its axis toward the
// notes (near) and away from them (far), `outward` the scene's sign of
// away; the unseen line that gives a straight line depth to pick it by
// does not count.
std::pair<double, double> reachOf(const QGraphicsItem *piece, bool horizontal, double outward,
                                  double s)
{
    QRectF box;
    if (piece->childItems().isEmpty()) {
        box = piece->boundingRect();
    } else {
        for (const QGraphicsItem *child : piece->childItems()) {
            const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(child);
            if (line && line->pen().color().alpha() > 0)
                box |= line->mapRectToParent(line->boundingRect());
        }
    }
    const double low = (horizontal ? box.top() : box.left()) * outward / s;
    const double high = (horizontal ? box.bottom() : box.right()) * outward / s;
    return {-std::min(low, high), std::max(low, high)};
}

} // namespace

int BracketLine::waveKindOf(const QString &text)
{
    if (text.endsWith(QLatin1Char('~')))
        return 0;
    if (text.endsWith(QLatin1Char('^')))
        return 1;
    return -1;
}

BracketLine::BracketLine(Score *score, Part *part) : score(score), part(part) {}

void BracketLine::reset()
{
    startSlots.fill(Slot());
    wordsLeads.clear();
}

void BracketLine::bracketStart(Measure *measure, int voice, Direction *record, double position)
{
    if (!record || !inSlots(record->number))
        return;
    startSlots[record->number] = Slot{measure, record->lineType, record, position, voice};
}

void BracketLine::drawLine(QGraphicsItemGroup *group, int kind, double length, int hookStart,
                           int hookEnd)
{
    const double s = score->page->scaleFactor;
    const double n = part->noteFontSize;
    const double h = 0.5 * n * s;
    const QPen pen(QBrush(Qt::black), 0.05 * n * s, penStyleOf(kind), Qt::FlatCap);
    // An unseen diagonal gives a straight line some depth to pick it by.
    QPen unseen;
    unseen.setColor(QColor(0, 0, 0, 0));
    const double l = length * s;

    auto add = [group](double x1, double y1, double x2, double y2, const QPen &linePen) {
        auto *line = new QGraphicsLineItem(x1, y1, x2, y2);
        line->setPen(linePen);
        group->addToGroup(line);
    };
    auto hook = [h](int code) { return code == 1 ? -h : h; };
    const bool hasStart = hookStart == 1 || hookStart == 2;
    const bool hasEnd = hookEnd == 1 || hookEnd == 2;
    if (score->page->horizontal) {
        add(0.0, 0.0, l, 0.0, pen);
        add(0.0, 5.0, l, 0.0, unseen);
        if (hasStart)
            add(0.0, 0.0, 0.0, hook(hookStart), pen);
        if (hasEnd)
            add(l, 0.0, l, hook(hookEnd), pen);
    } else {
        // Turned with the page: "up" points to the right.
        add(0.0, 0.0, 0.0, l, pen);
        add(5.0, 0.0, 0.0, l, unseen);
        if (hasStart)
            add(0.0, 0.0, -hook(hookStart), 0.0, pen);
        if (hasEnd)
            add(0.0, l, -hook(hookEnd), l, pen);
    }
}

int BracketLine::bracketStop(Measure *measure, Direction *record, double position)
{
    if (!record || !inSlots(record->number))
        return 0;
    const std::optional<StartedSpan> span =
        takeSpanStart(startSlots[record->number], score, part, measure);
    if (!span)
        return 0;
    const SpanStart &started = span->start;
    const int partIndex = span->partIndex;
    const int first = span->firstMeasure;

    Direction *start = started.direction;
    const int waveKind = waveKindOf(start->text);
    start->shown = start->visibility != 2;
    const bool horizontal = score->page->horizontal;
    const double s = score->page->scaleFactor;
    const double n = part->noteFontSize;
    const int index =
        score->shownDirectionIndex(started.startMeasure, partIndex, started.voice, start);

    const QList<LineSpan> pieces =
        splitAtLineEnds(score, first, span->lastMeasure, started.startPosition, position);
    double total = 0.0;
    for (const LineSpan &piece : std::as_const(pieces))
        total += piece.to - piece.from;

    // The side of the notes the line stands on at its default place: above
    // them (right of the column) for an offset up to 0.
    const bool above = start->y <= 0.0;
    const Measure *startMeasure = started.startMeasure;
    const MePart *startCell = startMeasure->parts.value(partIndex);
    const Voice *startVoice = startCell ? startCell->voices.value(started.voice) : nullptr;
    const Direction *words =
        startVoice && !start->moved ? wordsBefore(startVoice->shownDirections(), index) : nullptr;
    int pieceFirst = first;
    for (int i = 0; i < pieces.size(); ++i) {
        const LineSpan &piece = pieces.at(i);
        const bool isFirst = i == 0;
        const bool isLast = i == pieces.size() - 1;
        const int pieceLast = piece.measure->indexInScore();
        // The user's length scale stretches the end of the whole line, so
        // pieces that end at a line end stay within their line.
        double length = piece.to - piece.from;
        if (isLast)
            length += (start->scale - 1.0) * total;
        const double along = piece.from + (isFirst ? start->x * n : 0.0);
        const double line = piece.measure->getPartNoteLine(start->staff, partIndex);
        // At its default place a piece stands clear of the notes under it.
        double across = start->y * n;
        if (!start->moved) {
            const double out = score->lineAcross(partIndex, start, pieceFirst, pieceLast, record);
            across = above ? -out : out;
        }
        pieceFirst = pieceLast + 1;
        const QPointF pos = horizontal ? QPointF(along * s, (line + across) * s)
                                       : QPointF((line - across) * s, along * s);

        QGraphicsItem *item = nullptr;
        QGraphicsItem *handle = nullptr;
        const double waveSize = 0.3 * n * s;
        if (waveKind >= 0) {
            auto *path = new MyPath;
            path->setWavePath(waveKind, qMax(0.0, length) * s, horizontal, waveSize);
            item = path;
            handle = path;
        } else {
            auto *group = new QGraphicsItemGroup;
            if (length > 0.0)
                drawLine(group, started.kind, length, isFirst ? start->lineEnd : 0,
                         isLast ? record->lineEnd : 0);
            item = group;
        }
        item->setPos(pos);
        showUnlessHidden(item, start->shown, score->cleanOutput);
        score->scene->addItem(item);
        if (!isFirst)
            continue;
        if (!handle) {
            const QRectF box = item->boundingRect();
            handle = horizontal ? new MovableItem(score, int(box.width()), int(box.height() / 2))
                                : new MovableItem(score, int(box.width() / 2), int(box.height()));
            handle->setPos(pos);
        }
        score->makeMovableDirectionItem(handle, first, partIndex, started.voice, index, start);
        if (words)
            wordsLeads.insert(start, {words, item, handle, qMax(0.0, length) * s, line, waveSize,
                                      waveKind, above});
    }
    return 0;
}

void BracketLine::followWords(const Direction *start, const QList<QRectF> &ink)
{
    const auto lead = wordsLeads.constFind(start);
    if (lead == wordsLeads.cend())
        return;
    const auto *words = dynamic_cast<const MyTextItem *>(lead->words->item);
    if (!words || !words->scene() || lead->words->moved || !lead->words->shown)
        return;
    const bool horizontal = score->page->horizontal;
    const double s = score->page->scaleFactor;
    QGraphicsItem *piece = lead->piece;
    const auto along = [horizontal](QPointF p) { return horizontal ? p.x() : p.y(); };
    const auto acrossOf = [horizontal](QPointF p) { return horizontal ? p.y() : p.x(); };

    // Along: a word space after the words, up to where the piece ends.
    const auto [wordsStop, middle] = wordsEnd(words, horizontal);
    const double from = along(piece->pos());
    const double to = from + lead->length;
    const double gap = QFontMetricsF(words->font).horizontalAdvance(QLatin1Char(' '));
    const double begin = std::max(from, wordsStop + gap);
    const double length = to - begin;
    if (length < shortestLead * part->noteFontSize * s) {
        // The words reach (nearly) to where the line stops: they say it.
        piece->setVisible(false);
        if (auto *handle = dynamic_cast<MovableItem *>(lead->handle))
            handle->setSize(0, 0);
        return;
    }
    const double trim = begin - from;
    if (lead->waveKind >= 0) {
        static_cast<MyPath *>(piece)->setWavePath(lead->waveKind, length, horizontal,
                                                  lead->waveSize);
    } else {
        // The lines run from the piece's start: the ends at its far end
        // come back by as much as the start moves on.
        auto *group = static_cast<QGraphicsItemGroup *>(piece);
        const auto pull = [&](QPointF p) {
            double &end = horizontal ? p.rx() : p.ry();
            if (std::abs(end - lead->length) < 1e-6)
                end -= trim;
            return p;
        };
        for (QGraphicsItem *child : group->childItems()) {
            auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(child);
            if (!line)
                continue;
            line->setLine(QLineF(pull(line->line().p1()), pull(line->line().p2())));
            // A group keeps the box its children had when they joined it.
            group->removeFromGroup(line);
            group->addToGroup(line);
        }
        if (auto *handle = dynamic_cast<MovableItem *>(lead->handle)) {
            const QRectF box = group->boundingRect();
            handle->setSize(horizontal ? int(box.width()) : int(box.width() / 2),
                            horizontal ? int(box.height() / 2) : int(box.height()));
        }
    }

    // Across, mm outward from the note line (up, or right in vertical
    // writing, above the notes): at the words' middle, then past the ink
    // it would cross, but no farther out than drawn, where the row keeps
    // room for it, or than the words. Ink still in the way after a few
    // steps leaves it where it was drawn.
    const double outward = horizontal == lead->above ? -1.0 : 1.0;
    const auto outOf = [&](double scene) { return (scene / s - lead->noteLine) * outward; };
    const auto [near, far] = reachOf(piece, horizontal, outward, s);
    double out = outOf(middle);
    const double farthest = std::max(out, outOf(acrossOf(piece->pos())));
    for (int step = 0; out < farthest; ++step) {
        if (step == passSteps) {
            out = farthest;
            break;
        }
        double past = out;
        for (const QRectF &box : ink) {
            const auto [boxFrom, boxTo] = horizontal ? std::pair{box.left(), box.right()}
                                                     : std::pair{box.top(), box.bottom()};
            const double one = outOf(horizontal ? box.top() : box.left());
            const double other = outOf(horizontal ? box.bottom() : box.right());
            const double inner = std::min(one, other);
            const double outer = std::max(one, other);
            // Ink under the piece, or nearer it than the air, is passed.
            if (std::min(to, boxTo) > std::max(begin, boxFrom) && inner < out + far + noteAir &&
                outer > out - near - noteAir)
                past = std::max(past, outer + near + noteAir);
        }
        if (past == out)
            break;
        out = past;
    }
    out = std::min(out, farthest);
    const double shiftAcross = (lead->noteLine + outward * out) * s - acrossOf(piece->pos());
    const QPointF shift = horizontal ? QPointF(trim, shiftAcross) : QPointF(shiftAcross, trim);
    piece->moveBy(shift.x(), shift.y());
    if (lead->handle != piece)
        lead->handle->moveBy(shift.x(), shift.y());
}
