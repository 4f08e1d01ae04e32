#include "layout/openingspan.h"

#include "layout/directionreach.h"
#include "layout/notelines.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"

#include <algorithm>
#include <array>

using namespace DirectionReach;

OpeningSpan::OpeningSpan(const Score *score, int first, int last, double room) : score(score)
{
    measure = score->displayedMeasures.value(first);
    if (!measure || measure->multiRestCount >= 2 || score->parts.isEmpty())
        return;
    cell = measure->parts.value(0);
    if (!cell)
        return;
    const Part *settings = score->parts.at(0);
    staff = settings->notationStyle == NotationStyle::StaffNotation ? 0 : -1;
    double least = 0.0;
    for (int i = first; i <= last && i < score->displayedMeasures.size(); ++i)
        least += score->displayedMeasures.at(i)->minimumLength;
    if (least > room && least > 0.0)
        squeeze = room / least;
    for (const Voice *voice : cell->voices) {
        std::array<bool, Note::levelCount> open{};
        // A level whose first mark is a stop carries a slur on from before.
        for (int level = 0; level < Note::levelCount; ++level) {
            for (const Note *note : voice->notes) {
                const int slur = note->slurs[level];
                if (slur == 0)
                    continue;
                open[level] = slur == 2 || slur == 3;
                break;
            }
        }
        for (const Note *note : voice->notes) {
            bool under = false;
            for (int level = 0; level < Note::levelCount; ++level) {
                const int slur = note->slurs[level];
                under = under || (open[level] && slur == 0);
                if (slur == 1 || slur == 3)
                    open[level] = true;
                else if (slur == 2)
                    open[level] = false;
            }
            if (under)
                underArcs.insert(note);
        }
    }
}

std::optional<std::pair<double, double>> OpeningSpan::placeOf(const Voice *voice,
                                                              const Note *note) const
{
    const auto place = leastGlyphPlace(measure, voice, note);
    if (!place)
        return std::nullopt;
    return std::make_pair(place->start * squeeze, (place->start + place->advance) * squeeze);
}

bool OpeningSpan::stands(const Voice *voice, const Note *note, double from, double to) const
{
    const auto place = placeOf(voice, note);
    if (!place)
        return note->startTime == 0;
    return place->first < to && place->second > from;
}

double OpeningSpan::inkUnder(double from, double to, bool words) const
{
    if (!cell)
        return 0.0;
    bool notesUnder = false;
    const auto under = [&](const Voice *voice, const Note *note) {
        const bool beneath = stands(voice, note, from, to);
        notesUnder = notesUnder || beneath;
        return beneath;
    };
    const InkUnder ink =
        inkWithMarksUnder(score, cell, staff, under,
                          words ? std::optional<double>(touchMm + directionGap) : std::nullopt, !words);
    return std::max({ink.ink, ink.octaveMarks, NoteLines::reachBeyond(score, measure, 0, true, under),
                     notesUnder ? rhythmDotsBeyond(score, measure, 0, true) : 0.0});
}

bool OpeningSpan::arched(double from, double to) const
{
    if (!cell)
        return false;
    for (const Voice *voice : cell->voices) {
        for (const Note *note : voice->notes) {
            if (underArcs.contains(note) && inkedOn(note, staff) &&
                stands(voice, note, from, to))
                return true;
        }
    }
    return false;
}

std::map<double, const Note *> OpeningSpan::notesFrom(double from) const
{
    std::map<double, const Note *> starts;
    if (!cell)
        return starts;
    for (const Voice *voice : cell->voices) {
        for (const Note *note : voice->notes) {
            const auto place = placeOf(voice, note);
            if (place && inkedOn(note, staff) && place->first >= from)
                starts.emplace(place->first, note);
        }
    }
    return starts;
}

double OpeningSpan::length() const
{
    return measure ? measure->minimumLength * squeeze : 0.0;
}
