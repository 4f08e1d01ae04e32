#include "document/domfromtext.h"

#include "document/utf8textdevice.h"
#include "document/xmlname.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {

// The program's own elements (`tarn-offset`, `tarn-font`, ...), which a
// save appends to an element it has settings for, text or not.
bool isProgramElement(QStringView name)
{
    return name.startsWith(QLatin1String("tarn-"));
}

// A blank that the toolkit drops and the reader keeps: white space only, on
// one line. A line break marks the formatting of an empty element.
bool isKeptBlank(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!c.isSpace() || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return false;
    }
    return true;
}

using DomFromText::Survey;

// The data of the "xml" instruction the DOM parser makes of a declaration.
QString declarationData(const QXmlStreamReader &reader)
{
    QString data = QStringLiteral("version='%1'").arg(reader.documentVersion());
    if (!reader.documentEncoding().isEmpty())
        data += QStringLiteral(" encoding='%1'").arg(reader.documentEncoding());
    if (reader.isStandaloneDocument())
        data += QStringLiteral(" standalone='yes'");
    return data;
}

// Whether `c` is white space as XML reads it.
bool isXmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The reader's reason for an element name it refuses, in its own words
// and language: an attribute's name is refused for the same reason. The
// reader itself reads any attribute name up to its '=', and the DOM keeps
// it: a name holding a backslash, a brace or a control character would go
// unchanged into every save and export, which other programs then refuse
// as not XML.
QString invalidNameReason()
{
    QXmlStreamReader reader(QStringLiteral("<a\\b/>"));
    while (!reader.atEnd())
        reader.readNext();
    return reader.errorString();
}

// Where the reader would stop on the attribute `name` of the start tag it
// has just read, told as it tells an element's name it refuses: the line,
// and the column (from 1) of the character after the name. The tag ends at
// `tagEnd`, the reader's offset in `text`; a tag holds no '<' of its own.
void placeOfAttribute(const QString &text, qsizetype tagEnd, QStringView name, qint64 &line,
                      qint64 &column)
{
    const char16_t *const begin = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *const end = begin + std::min(tagEnd, text.size());
    const qsizetype tagStart = text.lastIndexOf(QLatin1Char('<'), end - begin - 1);
    const char16_t *p = begin + std::max<qsizetype>(0, tagStart) + 1;
    while (p != end && !isXmlSpace(*p) && *p != u'/' && *p != u'>')
        ++p;
    const char16_t *after = end;
    while (p != end) {
        while (p != end && isXmlSpace(*p))
            ++p;
        const char16_t *const start = p;
        while (p != end && *p != u'=' && !isXmlSpace(*p) && *p != u'>')
            ++p;
        if (QStringView(start, p - start) == name) {
            after = p;
            break;
        }
        while (p != end && *p != u'"' && *p != u'\'' && *p != u'>')
            ++p;
        if (p == end || *p == u'>')
            break;
        const char16_t quote = *p;
        while (++p != end && *p != quote) {
        }
        if (p != end)
            ++p;
    }
    line = 1;
    const char16_t *lineStart = begin;
    for (const char16_t *q = begin; q != after; ++q) {
        if (*q == u'\n' || (*q == u'\r' && (q + 1 == after || q[1] != u'\n'))) {
            ++line;
            lineStart = q + 1;
        }
    }
    column = (after - lineStart) + 1;
}

// What a text adds to the element count.
qsizetype textCost(qsizetype length)
{
    const qsizetype kept = std::min(length, DomFromText::longestText);
    return std::max<qsizetype>(0, kept - DomFromText::sharedTextLength) /
           DomFromText::charactersPerElement;
}

// What an element named `name` with `attributes` attributes counts for.
qsizetype elementCost(QStringView name, qsizetype attributes,
                      const QList<DomFromText::ElementWeight> &weights)
{
    qsizetype cost = 1;
    for (const DomFromText::ElementWeight &weight : weights) {
        if (weight.name == DomFromText::everyAttribute)
            cost += attributes * weight.extra;
        else if (name == weight.name)
            cost += weight.extra;
    }
    return cost;
}

// What the rest of a text too large to build counts for, added to
// `counted`: read on to its end (or to a fault or nesting too deep, which
// end the count there), keeping nothing but the count and the depth.
qsizetype countToTheEnd(QXmlStreamReader &reader, qsizetype depth, qsizetype counted,
                        const QList<DomFromText::ElementWeight> &weights)
{
    while (!reader.atEnd() && depth <= DomFromText::maxDepth) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            counted += elementCost(reader.qualifiedName(), reader.attributes().size(), weights);
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
            counted += textCost(reader.text().size());
        }
    }
    return counted;
}

Survey survey(const QString &text, qsizetype maxElements,
              const QList<DomFromText::ElementWeight> &weights)
{
    struct Open
    {
        qsizetype index;
        // No child element but the program's own, no comment, CDATA or
        // instruction.
        bool onlyText = true;
        // A child of the program's own came: white space after it is the
        // formatting a save wrote around it.
        bool afterProgramElement = false;
        QString text; // the element's own text, before any such child
    };
    Survey result;
    QList<Open> open;
    qsizetype elements = 0; // with what the texts count
    qsizetype index = 0;    // of the next element in document order
    QXmlStreamReader reader(text);
    // As the DOM parser reads: a prefix is part of the name. With namespaces
    // on, an undeclared prefix would end this pass early and its limits
    // would never see the rest of the document.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartDocument && !reader.documentVersion().isEmpty())
            result.declaration = declarationData(reader);
        if (token == QXmlStreamReader::StartElement) {
            const bool tooDeep = open.size() == DomFromText::maxDepth;
            const qsizetype cost =
                elementCost(reader.qualifiedName(), reader.attributes().size(), weights);
            if (tooDeep || elements > maxElements - cost) {
                result.tooDeep = tooDeep;
                result.tooLarge = !tooDeep;
                result.line = reader.lineNumber();
                result.column = reader.columnNumber();
                if (result.tooLarge)
                    result.counted =
                        countToTheEnd(reader, open.size() + 1, elements + cost, weights);
                return result;
            }
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                if (XmlName::isName(attribute.qualifiedName()))
                    continue;
                result.notXml = true;
                placeOfAttribute(text, reader.characterOffset(), attribute.qualifiedName(),
                                 result.line, result.column);
                result.reason = invalidNameReason();
                return result;
            }
            if (!open.isEmpty()) {
                if (isProgramElement(reader.qualifiedName()))
                    open.last().afterProgramElement = true;
                else
                    open.last().onlyText = false;
            }
            open.append(Open{index++, true, false, QString()});
            elements += cost;
        } else if (token == QXmlStreamReader::EndElement) {
            const Open closed = open.takeLast();
            if (closed.onlyText && isKeptBlank(closed.text))
                result.blanks.append({closed.index, closed.text});
        } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
            elements += textCost(reader.text().size());
            if (elements > maxElements) {
                result.tooLarge = true;
                result.line = reader.lineNumber();
                result.column = reader.columnNumber();
                result.counted = countToTheEnd(reader, open.size(), elements, weights);
                return result;
            }
        }
        if (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::EndElement &&
            !open.isEmpty() && open.last().onlyText) {
            Open &current = open.last();
            const bool plainText = token == QXmlStreamReader::Characters && !reader.isCDATA();
            if (plainText && current.afterProgramElement) {
                if (!reader.isWhitespace())
                    current.onlyText = false;
            } else if (plainText && isKeptBlank(reader.text())) {
                current.text += reader.text();
            } else if (token != QXmlStreamReader::Invalid) {
                current.onlyText = false;
            }
        }
    }
    // The limits only hold for a text read to its end: whatever stopped
    // this pass refuses the document, whether or not the DOM parser would
    // take it.
    if (reader.hasError()) {
        result.notXml = true;
        result.line = reader.lineNumber();
        result.column = reader.columnNumber();
        result.reason = reader.errorString();
    }
    return result;
}

// Whether `c` may end an element's name in a tag.
bool endsName(char16_t c)
{
    return isXmlSpace(c) || c == u'/' || c == u'>';
}

// The survey of the documents programs write, by one plain walk over the
// characters instead of the reader, which costs as much as a sixth of
// loading a long score. It follows the tags, comments, instructions and
// texts of such a document and gives what survey() gives, or false where it
// cannot tell that it would: a document type with declarations of its own,
// CDATA, a blank written as a reference, markup it does not know, tags that
// do not pair, or a limit reached (where the reader's survey tells the place
// and the count). Texts count at least as much as the reader counts them:
// a reference or a line end it reads as one character still counts as all
// of its characters here.
//
// It checks no more of the text than that, and the attribute names: a text
// it takes that the reader refuses is refused when the document is built,
// by the same reader, with the same place and reason. An attribute name
// XML does not allow is left to the reader's survey, which refuses it with
// its place.
bool walkSurvey(const QString &text, qsizetype maxElements,
                const QList<DomFromText::ElementWeight> &weights, Survey &result)
{
    struct Open
    {
        qsizetype index;
        QStringView name;
        bool onlyText = true;
        bool afterProgramElement = false;
        QString text;
    };
    const char16_t *const begin = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *const end = begin + text.size();
    const char16_t *p = begin;
    auto startsHere = [&](const char16_t *at, QLatin1String what) {
        return end - at >= what.size() && QStringView(at, what.size()) == what;
    };
    // Past the first `what` from `at`; nullptr when there is none.
    auto after = [&](const char16_t *at, QLatin1String what) -> const char16_t * {
        const qsizetype found = QStringView(at, end).indexOf(what);
        return found < 0 ? nullptr : at + found + what.size();
    };

    if (p != end && *p == 0xFEFF)
        ++p;
    // The declaration, as the reader reads it, from its own few characters.
    if (startsHere(p, QLatin1String("<?xml")) && end - p > 5 && isXmlSpace(p[5])) {
        const char16_t *close = after(p, QLatin1String("?>"));
        if (!close)
            return false;
        QXmlStreamReader reader(QString::fromUtf16(begin, close - begin));
        reader.setNamespaceProcessing(false);
        if (reader.readNext() != QXmlStreamReader::StartDocument || reader.hasError())
            return false;
        if (!reader.documentVersion().isEmpty())
            result.declaration = declarationData(reader);
        p = close;
    }

    std::vector<Open> open;
    qsizetype elements = 0;
    qsizetype index = 0;
    bool rootClosed = false;
    result.longestText = 0;
    result.markupInElements = false;
    qsizetype textSinceTag = 0; // across comments and instructions
    // Markup other than an element inside one: no longer only text.
    auto markupInside = [&] {
        if (!open.empty()) {
            open.back().onlyText = false;
            result.markupInElements = true;
        }
    };
    while (p != end) {
        if (*p != u'<') {
            const char16_t *const start = p;
            bool space = true;        // XML white space only
            bool keptBlank = true;    // isKeptBlank(), were it not empty
            bool reference = false;   // an entity or character reference
            bool plainBeside = false; // a character beside the references, no space
            for (; p != end && *p != u'<'; ++p) {
                if (*p == u'&') {
                    reference = true;
                    space = false;
                    keptBlank = false;
                    while (p != end && *p != u';' && *p != u'<')
                        ++p;
                    if (p == end || *p != u';')
                        return false;
                    continue;
                }
                const QChar c(*p);
                if (!c.isSpace())
                    plainBeside = true;
                if (!isXmlSpace(*p))
                    space = false;
                if (!c.isSpace() || *p == u'\n' || *p == u'\r')
                    keptBlank = false;
            }
            const qsizetype length = p - start;
            textSinceTag += length;
            result.longestText = std::max(result.longestText, textSinceTag);
            if (open.empty()) {
                if (!space)
                    return false;
                continue;
            }
            // A reference may stand for white space, or for a blank.
            if (reference && !plainBeside)
                return false;
            if (!space) {
                elements += length > DomFromText::longestText
                                ? length / DomFromText::charactersPerElement
                                : textCost(length);
                if (elements > maxElements)
                    return false;
            }
            Open &current = open.back();
            if (!current.onlyText)
                continue;
            if (current.afterProgramElement) {
                if (!space)
                    current.onlyText = false;
            } else if (keptBlank && !reference) {
                current.text += QStringView(start, length);
            } else {
                current.onlyText = false;
            }
            continue;
        }
        if (startsHere(p, QLatin1String("<!--"))) {
            p = after(p + 4, QLatin1String("-->"));
            if (!p)
                return false;
            markupInside();
        } else if (startsHere(p, QLatin1String("<!DOCTYPE"))) {
            if (!open.empty() || index > 0)
                return false;
            // Up to its end, past quoted names; declarations of its own
            // ("[") are left to the reader.
            for (++p; p != end && *p != u'>'; ++p) {
                if (*p == u'[')
                    return false;
                if (*p == u'"' || *p == u'\'') {
                    const char16_t quote = *p;
                    while (++p != end && *p != quote) {
                    }
                    if (p == end)
                        return false;
                }
            }
            if (p == end)
                return false;
            ++p;
        } else if (startsHere(p, QLatin1String("<?"))) {
            const char16_t *target = p + 2;
            const char16_t *close = after(target, QLatin1String("?>"));
            if (!close)
                return false;
            qsizetype targetLength = 0;
            while (target + targetLength != close && !isXmlSpace(target[targetLength]) &&
                   target[targetLength] != u'?')
                ++targetLength;
            // Another declaration, or one not at the start, the reader
            // refuses.
            if (QStringView(target, targetLength)
                    .compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
                return false;
            p = close;
            markupInside();
        } else if (startsHere(p, QLatin1String("</"))) {
            const char16_t *const name = p + 2;
            p = name;
            while (p != end && !endsName(*p))
                ++p;
            const QStringView closing(name, p - name);
            while (p != end && isXmlSpace(*p))
                ++p;
            if (p == end || *p != u'>' || open.empty() || open.back().name != closing)
                return false;
            ++p;
            textSinceTag = 0;
            const Open closed = std::move(open.back());
            open.pop_back();
            if (closed.onlyText && isKeptBlank(closed.text))
                result.blanks.append({closed.index, closed.text});
            rootClosed = open.empty();
        } else if (end - p > 1 && !endsName(p[1]) && p[1] != u'!' && p[1] != u'<') {
            const char16_t *const name = ++p;
            while (p != end && !endsName(*p))
                ++p;
            const QStringView opened(name, p - name);
            // The attributes, past their quoted values.
            bool empty = false;
            qsizetype attributes = 0;
            for (;;) {
                while (p != end && isXmlSpace(*p))
                    ++p;
                if (p == end)
                    return false;
                if (*p == u'>') {
                    ++p;
                    break;
                }
                if (*p == u'/') {
                    if (end - p < 2 || p[1] != u'>')
                        return false;
                    p += 2;
                    empty = true;
                    break;
                }
                const char16_t *const attribute = p;
                while (p != end && *p != u'=' && *p != u'>' && *p != u'<' && !isXmlSpace(*p))
                    ++p;
                if (!XmlName::isName(QStringView(attribute, p - attribute)))
                    return false;
                while (p != end && isXmlSpace(*p))
                    ++p;
                if (p == end || *p != u'=')
                    return false;
                ++p;
                while (p != end && isXmlSpace(*p))
                    ++p;
                if (p == end || (*p != u'"' && *p != u'\''))
                    return false;
                const char16_t quote = *p;
                while (++p != end && *p != quote) {
                }
                if (p == end)
                    return false;
                ++p;
                ++attributes;
            }
            textSinceTag = 0;
            if (rootClosed || open.size() == size_t(DomFromText::maxDepth))
                return false;
            const qsizetype cost = elementCost(opened, attributes, weights);
            if (elements > maxElements - cost)
                return false;
            if (!open.empty()) {
                if (isProgramElement(opened))
                    open.back().afterProgramElement = true;
                else
                    open.back().onlyText = false;
            }
            elements += cost;
            if (empty)
                ++index;
            else
                open.push_back(Open{index++, opened, true, false, QString()});
            rootClosed = empty && open.empty();
        } else {
            return false;
        }
    }
    return rootClosed;
}

// The node after `node` in document order (depth first), or a null node
// after the last: walks a whole document without recursion.
QDomNode nextInDocumentOrder(QDomNode node)
{
    if (node.hasChildNodes())
        return node.firstChild();
    while (!node.isNull() && node.nextSibling().isNull())
        node = node.parentNode();
    return node.isNull() ? node : node.nextSibling();
}

// Hands every element name, and every short text, the one string held for
// its value: the parser makes a string of its own for each, and these
// copies are a tenth of a long score's document. The texts stay what they
// were, so the document writes out the same.
//
// While the parser builds the document, the nodes it has made so far are
// walked each time it asks for more text: the copies go back to the heap as
// the parse goes on and the next nodes' strings take their place, where
// freed only at the end they would stay behind as holes as large as all of
// them. Document order is the order the parser makes nodes in, so a walk
// that goes on from the last node it saw meets each node once.
class RepeatedStrings
{
public:
    // Shares the strings of every node after the last one seen.
    void shareNew(const QDomDocument &document)
    {
        QDomNode node = m_last.isNull() ? document.firstChild() : nextInDocumentOrder(m_last);
        while (!node.isNull()) {
            share(node);
            m_last = node;
            node = nextInDocumentOrder(node);
        }
    }

    // A text node of `value`, with the held string when the value is short.
    QDomText textNode(QDomDocument &document, const QString &value)
    {
        return document.createTextNode(value.size() <= DomFromText::sharedTextLength ? held(value)
                                                                                     : value);
    }

private:
    void share(QDomNode &node)
    {
        if (node.isElement()) {
            QDomElement element = node.toElement();
            element.setTagName(held(element.tagName()));
        } else if (node.isText()) {
            const QString value = node.nodeValue();
            if (value.size() <= DomFromText::sharedTextLength)
                node.setNodeValue(held(value));
        }
    }

    const QString &held(const QString &value) { return *m_held.insert(value); }

    QSet<QString> m_held;
    QDomNode m_last;
};

// Whether every child of `node` is an element of the program's own.
bool holdsOnlyProgramElements(const QDomNode &node)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement() || !isProgramElement(child.toElement().tagName()))
            return false;
    }
    return true;
}

// Gives back the blanks the DOM parser dropped, before the program's own
// elements where a save put them after the text. Elements are counted in
// document order, the order of the streaming pass; an element the parser
// gave any other child is left as it is.

void restoreBlanks(QDomDocument &document, const QList<QPair<qsizetype, QString>> &blanks,
                   RepeatedStrings &strings)
{
    qsizetype index = 0;
    qsizetype next = 0;
    QDomNode node = document.firstChild();
    while (!node.isNull() && next < blanks.size()) {
        if (node.isElement()) {
            if (index == blanks.at(next).first) {
                if (holdsOnlyProgramElements(node))
                    node.insertBefore(strings.textNode(document, blanks.at(next).second),
                                      node.firstChild());
                ++next;
            }
            ++index;
        }
        node = nextInDocumentOrder(node);
    }
}

// An element whose content is text broken by comments or processing
// instructions reads as its joined text (QDomElement::text() skips them),
// while the first text node alone is something else, and a writer that
// replaces the text keeps the rest. Such content becomes the one text it
// reads as, so that every reader sees it and a save writes it back the same.
bool isTextBrokenByMarkup(const QDomNode &element)
{
    bool text = false;
    bool markup = false;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            return false;
        if (child.isText()) // CDATA sections are text too
            text = true;
        else if (child.isComment() || child.isProcessingInstruction())
            markup = true;
    }
    return text && markup;
}

void joinBrokenTexts(QDomDocument &document, RepeatedStrings &strings)
{
    QDomNode node = document.firstChild();
    while (!node.isNull()) {
        if (node.isElement() && isTextBrokenByMarkup(node)) {
            QDomElement element = node.toElement();
            const QString joined = element.text();
            while (element.hasChildNodes())
                element.removeChild(element.firstChild());
            element.appendChild(strings.textNode(document, joined));
        }
        node = nextInDocumentOrder(node);
    }
}

// Where a text's XML declaration ends (after a byte-order mark), 0 when it
// has none.
qsizetype declarationEnd(const QString &text)
{
    const qsizetype start = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    if (!QStringView(text).mid(start).startsWith(QLatin1String("<?xml")))
        return 0;
    const qsizetype close = text.indexOf(QLatin1String("?>"), start);
    return close < 0 ? 0 : close + 2;
}

// Builds `target` from `text`, which the parser reads in UTF-8 pieces and
// which is gone when this returns. The text is already decoded, but a
// parser fed bytes decodes them by the declaration's encoding: the
// declaration goes to the parser as blanks and its instruction, as the
// parser would have made it (`declaration`), is put in front afterwards.
bool parseFromDevice(QString text, const QString &declaration, QDomDocument &target,
                     RepeatedStrings &strings, QString &message, int &line, int &column)
{
    const qsizetype blankUpTo = declaration.isEmpty() ? 0 : declarationEnd(text);
    {
        Utf8TextDevice device(std::move(text), blankUpTo);
        QObject::connect(&device, &Utf8TextDevice::pieceWanted,
                         [&strings, &target] { strings.shareNew(target); });
        if (!target.setContent(&device, false, &message, &line, &column))
            return false;
    }
    if (blankUpTo > 0) {
        target.insertBefore(target.createProcessingInstruction(QStringLiteral("xml"), declaration),
                            target.firstChild());
    }
    return true;
}

} // namespace

DomFromText::Survey DomFromText::readerSurvey(const QString &text, qsizetype maxElements,
                                              const QList<ElementWeight> &weights)
{
    return survey(text, maxElements, weights);
}

bool DomFromText::quickSurvey(const QString &text, qsizetype maxElements,
                              const QList<ElementWeight> &weights, Survey &result)
{
    return walkSurvey(text, maxElements, weights, result);
}

DomFromText::Fault DomFromText::read(QString text, QDomDocument &target, QString *where,
                                     qsizetype maxElements, const QList<ElementWeight> &weights,
                                     qsizetype *counted, qsizetype *longestText)
{
    Survey found;
    if (!walkSurvey(text, maxElements, weights, found))
        found = survey(text, maxElements, weights);
    if (counted)
        *counted = found.counted;
    if (found.tooDeep || found.tooLarge || found.notXml) {
        target = QDomDocument();
        if (where) {
            *where = QStringLiteral("line %1, column %2").arg(found.line).arg(found.column);
            if (found.notXml)
                *where += QStringLiteral(": ") + found.reason;
        }
        if (found.notXml)
            return Fault::NotXml;
        return found.tooDeep ? Fault::TooDeep : Fault::TooLarge;
    }

    QString message;
    int line = 0;
    int column = 0;
    RepeatedStrings strings;
    if (!parseFromDevice(std::move(text), found.declaration, target, strings, message, line,
                         column)) {
        // The parser keeps what it read up to the fault. No reader may take
        // that part for the score: a later save would overwrite the file.
        target = QDomDocument();
        if (where) {
            *where = QStringLiteral("line %1, column %2: %3")
                         .arg(line)
                         .arg(column)
                         .arg(message.isEmpty() ? QStringLiteral("no document") : message);
        }
        return Fault::NotXml;
    }
    // The nodes made after the parser's last request for text.
    strings.shareNew(target);
    if (!found.blanks.isEmpty())
        restoreBlanks(target, found.blanks, strings);
    if (found.markupInElements)
        joinBrokenTexts(target, strings);
    if (longestText)
        *longestText = found.longestText;
    return Fault::None;
}

qsizetype DomFromText::characterCut(const QString &text, qsizetype limit)
{
    if (limit >= text.size())
        return text.size();
    if (limit <= 0)
        return 0;
    // The finder reads the whole text it is given: a window around the cut
    // is enough to tell a cluster's bounds, and costs the same on any text.
    constexpr qsizetype before = 256;
    constexpr qsizetype after = 32;
    const qsizetype start = std::max<qsizetype>(0, limit - before);
    const QString window = text.mid(start, limit - start + after);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    finder.setPosition(limit - start);
    if (finder.isAtBoundary())
        return limit;
    const qsizetype previous = finder.toPreviousBoundary();
    qsizetype cut = previous > 0 ? start + previous : start;
    // A cluster longer than the window: at least no pair is split.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return cut;
}

int DomFromText::cutLongTexts(QDomDocument &document, QString *firstWhere)
{
    int cut = 0;
    QDomNode node = document.firstChild();
    while (!node.isNull()) {
        if (node.isText() && node.nodeValue().size() > longestText) {
            if (cut++ == 0 && firstWhere) {
                *firstWhere = QStringLiteral("line %1, column %2")
                                  .arg(node.parentNode().lineNumber())
                                  .arg(node.parentNode().columnNumber());
            }
            const QString value = node.nodeValue();
            node.setNodeValue(value.left(characterCut(value, longestText)));
        }
        node = nextInDocumentOrder(node);
    }
    return cut;
}
