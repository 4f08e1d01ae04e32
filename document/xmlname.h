// Whether a text is a name as XML 1.0 (fifth edition) allows one: a
// NameStartChar followed by NameChars, with the characters beyond the
// Basic Multilingual Plane as their surrogate pairs (a lone surrogate is
// no character). A colon is a name character like any other, as a reader
// without namespaces reads it.
#pragma once

#include <QStringView>

namespace XmlName {

bool isName(QStringView text);

} // namespace XmlName
