// Score's bar lines: the bar lines and repeat signs at both ends of a
// measure, the plain bar lines the page asks for, their line and dot
// primitives, and the straight beam line. Arguments are millimetres; the
// items (scene units) go to the scene.
#include "drawing/linetags.h"
#include "layout/aligner.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "view/scene.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QPen>

namespace {

// Bar lines sit below items left at Qt's default stacking value of zero, so notes and dots drawn
// over a bar line stay visible.
constexpr double barLineZ = -20.0;

// Bar styles as read from the barline element.
enum BarStyle : int
{
    LightHeavy = 1,
    LightLight = 2,
    HeavyLight = 3,
    Dotted = 4,
    Dashed = 5,
    Tick = 6,
};

// Pen kinds of the line primitives.
enum BarPen : int
{
    NoBarPen = 0,
    PlainBarPen = 1,
    DashedBarPen = 2,
    DottedBarPen = 3,
    ThinBarPen = 4,
};

// The width comes from the style in units scaled by 0.3, then by the page scale factor; for
// example, a bar-line width of 1 at scale 10 gives a 3-unit pen. A thick line ignores kind, and a
// NoBarPen line still has a width but paints nothing. The square cap passed to the constructor is
// replaced by a flat cap, so a line ends exactly at its endpoints.
QPen barLinePen(const Score *score, bool thick, int kind)
{
    const Style *style = score->style;
    double width = 0.3 * style->measureBarLineWidth;
    Qt::PenStyle penStyle = Qt::SolidLine;
    if (thick) {
        width = 0.3 * style->measureThickLineWidth;
    } else if (kind == NoBarPen) {
        penStyle = Qt::NoPen;
    } else if (kind == DashedBarPen) {
        penStyle = Qt::DashLine;
    } else if (kind == DottedBarPen) {
        penStyle = Qt::DotLine;
    } else if (kind == ThinBarPen) {
        width = 0.3 * style->measureThinLineWidth;
    }
    QPen pen(QBrush(QColor(0, 0, 0, 255)), width * score->page->scaleFactor, penStyle,
             Qt::SquareCap, Qt::BevelJoin);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Where one part's bar lines run across the reading direction, and the
// size that scales its bar-line widths. In staff notation, also where they
// cross each staff's lines (scene units, x from, y to).
struct PartBar
{
    double from = 0.0;
    double to = 0.0;
    double size = 0.0;
    QList<QPointF> staves;
};

// Outside staff notation the band is centred on the part's staff-line position. For example,
// centre 50 and extent 20 give from 40 and to 60. The mm values from and to stay unscaled, while
// staves is multiplied by the scale factor.
PartBar partBarOf(const Score *score, const Measure *m, int part)
{
    const Part *p = score->parts.at(part);
    PartBar bar;
    if (p->notationStyle != NotationStyle::StaffNotation) {
        bar.size = score->maxNoteSize;
        const double centre = m->getStaffLinePos(0, part);
        const double extent = m->parts.at(part)->partExtent;
        bar.from = centre - extent / 2;
        bar.to = centre + extent / 2;
        return bar;
    }
    bar.size = p->noteFontSize;
    const double first = m->getPartNoteLine(0, part);
    const double last = m->getPartNoteLine(p->staffCount - 1, part);
    // Vertical writing counts staves from the right.
    const double half = score->page->horizontal ? bar.size / 2 : -bar.size / 2;
    // In vertical writing half is negative, so from lies past the first staff on the side staves
    // are counted from.
    bar.from = first - half;
    bar.to = last + half;
    const double s = score->page->scaleFactor;
    for (int staff = 0; staff < p->staffCount; ++staff) {
        const double middle = m->getPartNoteLine(staff, part);
        bar.staves.append(QPointF((middle - bar.size / 2) * s, (middle + bar.size / 2) * s));
    }
    return bar;
}

} // namespace

// Returns true when any part draws a recognised right bar line on a measure that does not end its
// line. leftDrawn counts as an existing left line, so the page's plain left line is then not
// added.
bool Score::genMeasureBarLines(Measure *m, bool leftDrawn)
{
    const bool horizontal = page->horizontal;
    const Style *st = style;
    // Left bar lines start after the aligner's signature offset, not at the measure's origin.
    const double start = (horizontal ? m->originX : m->originY) + m->aligner->signatureX();
    const double end = horizontal ? m->originX + m->width : m->originY + m->height;
    const double thick = st->measureThickLineWidth;
    const double spacing = st->measureDoubleLineSpacing;
    const double dotOffset = st->measureRepeatDotOffset;
    bool result = false;

    // Both part lists bound the loop, so a measure with fewer cells than the score has parts skips
    // the extra parts.
    for (int p = 0; p < parts.size() && p < m->parts.size(); ++p) {
        const Part *part = parts.at(p);
        // A collapsed cell has no band to draw across.
        if (!part->partOutput || m->parts.at(p)->collapsed)
            continue;
        const bool staff = part->notationStyle == NotationStyle::StaffNotation;
        if (staff && part->staffCount < 1)
            continue;
        const PartBar bar = partBarOf(this, m, p);
        const double u = 0.06 * bar.size;
        // The lines drawn on the side of a repeat belong to its sign.
        bool repeatSide = m->leftRepeat != 0;
        auto line = [&](bool isThick, int kind, double along) {
            QGraphicsItem *item =
                horizontal ? drawBarLineVertical(isThick, kind, along, bar.from, bar.to)
                           : drawBarLineHorizontal(isThick, kind, along, bar.from, bar.to);
            // Lines on a repeat side carry only the repeat tag and are kept out of barLineItems
            // and its staff spans.
            if (repeatSide) {
                item->setData(LineTags::TagRepeatSign, true);
                return;
            }
            if (!bar.staves.isEmpty())
                item->setData(LineTags::TagStaffSpans, QVariant::fromValue(bar.staves));
            // The cast holds because both drawers create a QGraphicsLineItem.
            barLineItems.append(static_cast<QGraphicsLineItem *>(item));
        };

        bool leftLine = leftDrawn;
        // A left style with no case here, such as LightHeavy, restores leftLine to leftDrawn, so
        // the page's plain left line can still be added.
        if (m->leftBarline) {
            leftLine = true;
            switch (m->leftBarStyle) {
            case LightLight:
                line(false, ThinBarPen, start);
                line(false, ThinBarPen, start + u * spacing);
                break;
            case HeavyLight:
                // The heavy line is centred half its width inside start, so its outer edge meets
                // start; the thin line follows after the heavy width plus the spacing.
                line(true, 0, start + 0.5 * u * thick);
                line(false, ThinBarPen, start + (thick + spacing) * u);
                break;
            case Dotted:
                line(false, DottedBarPen, start);
                break;
            case Dashed:
                line(false, DashedBarPen, start);
                break;
            case Tick:
                // Tick makes an invisible item that still counts as the left bar line.
                line(false, NoBarPen, start);
                break;
            default:
                leftLine = leftDrawn;
                break;
            }
        }

        // Repeat dots on both sides of each staff's middle line.
        double r = 0.125 * part->noteFontSize * st->measureRepeatDotRadius;
        double h = part->noteFontSize * 0.06 * st->measureRepeatDotSeparation * bar.size;
        double radius = st->measureRepeatDotRadius;
        if (staff) {
            // Staff notation fixes the dot sizes. For example, size 8 gives r 0.375 and h 1.0, so
            // the dots stand 1.0 either side of each staff's middle line.
            r = 0.125 * bar.size * 0.375;
            h = 0.125 * bar.size;
            radius = 0.375;
        }
        auto dots = [&](double along) {
            for (int k = 0; k < part->staffCount; ++k) {
                const double middle = m->getPartNoteLine(k, p);
                // r is subtracted because drawRepeatDot takes the corner of the dot's box, which
                // puts the dot centres at middle ± h.
                for (const double across : {middle - h - r, middle + h - r}) {
                    QGraphicsItem *dot = horizontal ? drawRepeatDot(along, across, r)
                                                    : drawRepeatDot(across, along, r);
                    dot->setData(LineTags::TagRepeatSign, true);
                }
            }
        };
        if (m->leftRepeat != 0)
            dots(start + (thick + spacing + dotOffset - 2 * radius) * u);

        // repeatSide is reset before the right side, so that a left repeat does not tag the right
        // lines.
        repeatSide = m->shownRightRepeat != 0;
        if (m->shownRightBarline) {
            bool drawn = true;
            switch (m->shownRightBarStyle) {
            case LightLight:
                line(false, ThinBarPen, end);
                line(false, ThinBarPen, end - u * spacing);
                break;
            case LightHeavy:
                line(true, 0, end - 0.5 * u * thick);
                line(false, ThinBarPen, end - (thick + spacing) * u);
                break;
            case Dotted:
                line(false, DottedBarPen, end);
                break;
            case Dashed:
                line(false, DashedBarPen, end);
                break;
            case Tick:
                line(false, NoBarPen, end);
                break;
            default:
                drawn = false;
                break;
            }
            // Tick counts as drawn here even though its line is invisible.
            if (drawn && !measureEndsLine(m))
                result = true;
        }
        if (m->shownRightRepeat != 0)
            dots(end - (thick + spacing + dotOffset + 2 * radius) * u);

        repeatSide = false;
        // With repeatSide now false, these plain lines join barLineItems. The closing line is
        // added even when a right bar line was already drawn at end.
        if (page->measureDisplayBarline) {
            if (!leftLine)
                line(false, PlainBarPen, start);
            // A line's end is always closed, whatever bar line it has.
            if (measureEndsLine(m))
                line(false, PlainBarPen, end);
        }
    }
    return result;
}

// Gives, in mm, how far the drawn closing lines reach back from the measure's end. For example,
// thick 5, spacing 2 and size 5 give u 0.3, so a light-heavy end reaches 2.1 plus half the thin
// pen.
double Score::closingLinesReach(const Measure *m, int part) const
{
    const Style *st = style;
    // As genMeasureBarLines draws them: a thin line a spacing before a
    // double line's end, before a heavy line's breadth too; a plain line
    // half its pen.
    const double size = parts.at(part)->notationStyle == NotationStyle::StaffNotation
                            ? parts.at(part)->noteFontSize
                            : maxNoteSize;
    const double u = 0.06 * size;
    const double thinHalfPen = 0.5 * 0.3 * st->measureThinLineWidth;
    if (m->shownRightBarline && m->shownRightBarStyle == LightHeavy)
        return (st->measureThickLineWidth + st->measureDoubleLineSpacing) * u + thinHalfPen;
    if (m->shownRightBarline && m->shownRightBarStyle == LightLight)
        return st->measureDoubleLineSpacing * u + thinHalfPen;
    // Any other ending reaches half the plain pen, using the same 0.3 factor as barLinePen but
    // before the page scale.
    return 0.5 * 0.3 * st->measureBarLineWidth;
}

// x is the position along the reading direction and y1 to y2 span across it, all in mm multiplied
// by the scale factor.
QGraphicsItem *Score::drawBarLineVertical(bool thick, int kind, double x, double y1, double y2)
{
    const double s = page->scaleFactor;
    auto *line = new QGraphicsLineItem(x * s, y1 * s, x * s, y2 * s);
    line->setPen(barLinePen(this, thick, kind));
    line->setZValue(barLineZ);
    scene->addItem(line);
    return line;
}

// The same as the vertical drawer with the axes swapped: y runs along, and x1 to x2 run across.
QGraphicsItem *Score::drawBarLineHorizontal(bool thick, int kind, double y, double x1, double x2)
{
    const double s = page->scaleFactor;
    auto *line = new QGraphicsLineItem(x1 * s, y * s, x2 * s, y * s);
    line->setPen(barLinePen(this, thick, kind));
    line->setZValue(barLineZ);
    scene->addItem(line);
    return line;
}

// x and y are the top-left corner of the dot's box, not its centre. A pen width of 0 gives Qt's
// cosmetic hairline outline. No z value is set, so a dot stays above the bar lines.
QGraphicsItem *Score::drawRepeatDot(double x, double y, double r)
{
    const double s = page->scaleFactor;
    auto *dot = new QGraphicsEllipseItem(x * s, y * s, 2 * r * s, 2 * r * s);
    dot->setBrush(QBrush(Qt::black));
    QPen pen(Qt::black);
    pen.setWidth(0);
    dot->setPen(pen);
    scene->addItem(dot);
    return dot;
}

// The line lies n beam spacings plus offset across. For example, n 2, spacing 1, offset 3 and
// scale 10 give q 50. from and to are scaled, while the pen width is used as the style gives it.
QGraphicsLineItem *Score::drawBeamLine(int n, bool horizontal, double offset, double from,
                                       double to)
{
    const double s = page->scaleFactor;
    const double q = (n * style->beamLineSpacing + offset) * s;
    QPen pen(QBrush(Qt::black), style->beamLineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCapStyle(Qt::FlatCap);
    auto *line = horizontal ? new QGraphicsLineItem(from * s, q, to * s, q)
                            : new QGraphicsLineItem(q, from * s, q, to * s);
    line->setPen(pen);
    scene->addItem(line);
    return line;
}
