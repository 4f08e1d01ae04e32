// Texts of the sheet that stand for no model object (the measure number at
// the start of a line, the number of an ending over its bracket), and the
// letters and frame of a rehearsal mark, which its drag handle carries
// apart from the handle's own box, carry, under the data key TagSheetText,
// which text they are, so that the generation can find them again once
// the notes are drawn, and the page checks can tell them from the other
// texts.
#pragma once

namespace SheetTextTags {

constexpr int TagSheetText = 12; // beside LineTags::TagLine

enum Kind : int
{
    MeasureNumber = 1,
    EndingNumber = 2,  // "1.", "2." over an ending's bracket
    RehearsalMark = 3, // the group of a rehearsal mark's letters and frame
};

} // namespace SheetTextTags
