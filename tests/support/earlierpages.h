// Files named like the pages of an SVG export, for the tests of what an
// export replaces, removes and keeps: a page as the program's export
// writes it (its title says who wrote it), which a later export may
// replace or remove, and anything else, which it keeps.
#pragma once

#include <QByteArray>

namespace TestSupport {

// A small SVG page as an earlier export of this program leaves it, holding
// `label` in its text so that a test can tell it apart.
QByteArray earlierExportPage(const QByteArray &label);

} // namespace TestSupport
