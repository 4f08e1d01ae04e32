/*
 * Builds a fixed A4 SVG page whose title and description are the ones the program's export writes,
 * with `label` as its only text.
 */
#include "support/earlierpages.h"

namespace TestSupport {

QByteArray earlierExportPage(const QByteArray &label)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
           "<svg width=\"210mm\" height=\"297mm\" viewBox=\"0 0 595 842\"\n"
           " xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n"
           "<title>Velmora svg file made by Velmora</title>\n"
           "<desc>An SVG drawing created by the Velmora</desc>\n<text>" +
           label + "</text>\n</svg>\n";
}

} // namespace TestSupport
