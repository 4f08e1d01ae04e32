// What a score is loaded for and how it is rendered, which decide what its
// memory estimate (LayoutCost::Estimate) counts. Kept apart from the
// estimate so that Score can hold one without the estimate's weights.
#pragma once

namespace LayoutCost {

// What stays in memory with the score's layout.
enum class Path : int
{
    // The window: the document stays for saving and editing, the scene for
    // the view.
    Editing = 0,
    // The command-line renderer writing a score file or MusicXML: the
    // document stays, and the export walks it measure by measure.
    Saving,
    // The command-line renderer drawing pages only: the document goes once
    // the model is read, before the layout.
    Pages,
};

struct Run
{
    Path path = Path::Editing;
    // Pages are written as SVG: each page's text is made whole in memory,
    // beside the scene, before it is written aside.
    bool svg = false;
    // The load is rendered more than once (velmora-render --then): a
    // render after the first lays out on the heap the first one left.
    bool again = false;
};

} // namespace LayoutCost
