/*
 * Checks a text against XML's name rules: the first character against the start set, each later
 * one against the wider name set. A surrogate pair is joined into one code point before either
 * test.
 */
#include "document/xmlname.h"

namespace {

bool isNameStartCharacter(char32_t c)
{
    // ASCII takes this shortcut, so digits, '-' and '.' are refused here and admitted only through
    // isNameCharacter.
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_' || c == U':';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameCharacter(char32_t c)
{
    return isNameStartCharacter(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') ||
           c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

} // namespace

bool XmlName::isName(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const bool first = at == 0;
        const QChar unit = text[at];
        char32_t c = unit.unicode();
        // A high surrogate followed by a low one becomes a single character, and the low unit is
        // skipped by advancing `at`. Any other surrogate makes the whole text fail.
        if (unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(unit, text[++at]);
        else if (unit.isSurrogate())
            return false;
        // `first` was fixed before `at` could advance, so a pair at index 0 is still tested
        // against the start set.
        if (!(first ? isNameStartCharacter(c) : isNameCharacter(c)))
            return false;
    }
    return true;
}
