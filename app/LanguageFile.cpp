// Reads the language file into a DOM and replaces captions from it. The file is the
// user's: it may be no XML at all, hold markup where a caption's text belongs, or be
// built to make the parsers crawl: nesting in the hundred thousands (the DOM parser
// slows down and finally overflows the stack), thousands of attributes on one element
// (the XML parsers compare every attribute with every other), or a long entity
// referenced again and again (each reference is expanded in full). The window waits
// for the file at start, so each of these is refused before the parsers see it.
#include "app/LanguageFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/TextFile.h"

namespace {

// A language file holds some 70 short captions, a few KiB; these limits leave room for
// far more, while the parsers take some tens of milliseconds at start at the most.
constexpr std::size_t MaxBytes = std::size_t(128) << 10;
constexpr int MaxNesting = 256;
constexpr qsizetype MaxAttributes = 256;       // on one element
constexpr qsizetype MaxEntityReferences = 256; // to entities the file declares itself

constexpr std::array<std::string_view, 10> TranslatableClasses = {
    "TTntLabel",   "TTntButton",   "TTntToolButton", "TTntMenuItem", "TTntTabSheet",
    "TTntGroupBox", "TTntCheckBox", "TTntRadioGroup", "TTntPanel",    "TTntRadioButton",
};

bool IsTranslatable(std::string_view className)
{
    return std::find(TranslatableClasses.begin(), TranslatableClasses.end(), className)
           != TranslatableClasses.end();
}

[[noreturn]] void Fail(const QString& message)
{
    throw LanguageFileError(message.toStdString());
}

QString Where(const QString& path, qint64 line, qint64 column)
{
    // All three at once: a path holding "%1" must not take the line number.
    return QStringLiteral("%1, line %2, column %3").arg(path, QString::number(line), QString::number(column));
}

// What the parsers would find costly, counted in a text of code units Ch: the most
// attributes of one start tag (its "=" outside quoted values), the references to
// entities other than XML's own five and character references, and how deep elements
// nest (start tags not closed by "/>", less end tags). Comments, CDATA sections
// and processing instructions are skipped as the parsers skip them; a declaration is
// read up to its ">" outside quoted values, the document type up to its internal subset,
// so a quote or a "<" inside an entity's value cannot hide the markup after it.
struct MarkupCount
{
    qsizetype mostAttributes = 0;
    std::size_t mostAttributesAt = 0; // offset of that start tag
    qsizetype entityReferences = 0;
    std::size_t lastReferenceAt = 0;
    bool tooDeep = false;
    std::size_t tooDeepAt = 0; // offset of the first start tag beyond MaxNesting
};

template <class Ch>
MarkupCount CountMarkup(std::basic_string_view<Ch> s)
{
    MarkupCount count;
    const auto startsWith = [&](std::size_t i, std::string_view what) {
        if (s.size() - i < what.size())
            return false;
        for (std::size_t k = 0; k < what.size(); ++k)
            if (s[i + k] != Ch(what[k]))
                return false;
        return true;
    };
    const auto after = [&](std::size_t i, std::string_view end) {
        for (; i < s.size(); ++i)
            if (startsWith(i, end))
                return i + end.size();
        return s.size();
    };
    // A reference "&name;" at i to an entity of the file's own.
    const auto countReference = [&](std::size_t i) {
        std::size_t end = i + 1;
        while (end < s.size() && s[end] != Ch(';')) {
            const Ch c = s[end];
            if (c == Ch('&') || c == Ch('<') || c == Ch('"') || c == Ch('\'') || c == Ch(' ') || c == Ch('\n'))
                return;
            ++end;
        }
        if (end >= s.size() || end == i + 1 || s[i + 1] == Ch('#'))
            return;
        for (std::string_view own : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
            if (end + 1 - i == own.size() && startsWith(i, own))
                return;
        ++count.entityReferences;
        count.lastReferenceAt = i;
    };
    // Reads a tag or a declaration from i to its ">" (or @p stop) outside quoted values;
    // returns the position after it, adds the "=" outside quotes to @p equals, and tells
    // in @p closed whether it ended with "/>".
    const auto readTag = [&](std::size_t i, Ch stop, qsizetype& equals, bool& closed) {
        Ch quote = 0;
        Ch last = 0; // the last character outside blanks
        for (; i < s.size(); ++i) {
            const Ch c = s[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
                else if (c == Ch('&'))
                    countReference(i);
            } else if (c == Ch('"') || c == Ch('\'')) {
                quote = c;
            } else if (c == Ch('=')) {
                ++equals;
            } else if (c == Ch('>') || c == stop) {
                closed = last == Ch('/');
                return i + 1;
            }
            if (c != Ch(' ') && c != Ch('\t') && c != Ch('\r') && c != Ch('\n'))
                last = c;
        }
        return s.size();
    };
    int depth = 0;

    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == Ch('&')) {
            countReference(i);
            ++i;
        } else if (s[i] != Ch('<')) {
            ++i;
        } else if (startsWith(i, "<!--")) {
            i = after(i + 4, "-->");
        } else if (startsWith(i, "<![CDATA[")) {
            i = after(i + 9, "]]>");
        } else if (startsWith(i, "<?")) {
            i = after(i + 2, "?>");
        } else {
            // The internal subset of the document type holds declarations of its own.
            const Ch stop = startsWith(i, "<!DOCTYPE") ? Ch('[') : Ch('>');
            const bool endTag = startsWith(i, "</");
            const bool startTag = !endTag && !startsWith(i, "<!");
            qsizetype equals = 0;
            bool closed = false;
            const std::size_t next = readTag(i + 1, stop, equals, closed);
            if (startTag && equals > count.mostAttributes) {
                count.mostAttributes = equals;
                count.mostAttributesAt = i;
            }
            if (startTag && !closed && ++depth > MaxNesting && !count.tooDeep) {
                count.tooDeep = true;
                count.tooDeepAt = i;
            }
            if (endTag && depth > 0)
                --depth;
            i = next;
        }
    }
    return count;
}

// "path, line L, column C" for offset @p at of @p s.
template <class Ch>
QString Position(const QString& path, std::basic_string_view<Ch> s, std::size_t at)
{
    qint64 line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at && i < s.size(); ++i) {
        if (s[i] == Ch('\n')) {
            ++line;
            lineStart = i + 1;
        }
    }
    return Where(path, line, qint64(at - lineStart) + 1);
}

template <class Ch>
void CheckMarkup(std::basic_string_view<Ch> s, const QString& path)
{
    const MarkupCount count = CountMarkup(s);
    if (count.mostAttributes > MaxAttributes)
        Fail(QStringLiteral("The language file has an element with %1 attributes; at most %2 are read (%3).")
                 .arg(count.mostAttributes)
                 .arg(MaxAttributes)
                 .arg(Position(path, s, count.mostAttributesAt)));
    if (count.entityReferences > MaxEntityReferences)
        Fail(QStringLiteral("The language file refers to entities of its own %1 times; at most %2 "
                            "references are read (%3).")
                 .arg(count.entityReferences)
                 .arg(MaxEntityReferences)
                 .arg(Position(path, s, count.lastReferenceAt)));
    if (count.tooDeep)
        Fail(QStringLiteral("The language file nests elements more than %1 deep (%2).")
                 .arg(MaxNesting)
                 .arg(Position(path, s, count.tooDeepAt)));
}

// The markup is counted in the file's own code units: bytes for UTF-8 and the 8-bit
// encodings, whose markup characters are single bytes that no other character contains;
// 16-bit units for a file in UTF-16 or UTF-32 (known by its byte-order mark or its "<").
void CheckMarkup(const QByteArray& bytes, const QString& path)
{
    const auto encoding = QStringConverter::encodingForData(bytes, u'<');
    if (encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decode(*encoding);
        const QString text = decode(bytes);
        CheckMarkup(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())),
                    path);
        return;
    }
    CheckMarkup(std::string_view(bytes.constData(), std::size_t(bytes.size())), path);
}

QString Describe(const QDomNode& node)
{
    switch (node.nodeType()) {
    case QDomNode::ElementNode:
        return QStringLiteral("the element \"%1\"").arg(node.nodeName());
    case QDomNode::CDATASectionNode:
        return QStringLiteral("a CDATA section");
    case QDomNode::CommentNode:
        return QStringLiteral("a comment");
    case QDomNode::ProcessingInstructionNode:
        return QStringLiteral("a processing instruction");
    default:
        return QStringLiteral("a node of type %1").arg(int(node.nodeType()));
    }
}

// The element's one piece of character content: its text, or a lone CDATA section.
// Empty when the element has no content. The parser may hand over one run of text as
// adjacent text nodes; they are still one piece.
QString ElementText(const QDomElement& element, const QString& path)
{
    const QDomNode first = element.firstChild();
    if (first.isCDATASection() && first.nextSibling().isNull())
        return first.nodeValue();
    QString text;
    for (QDomNode n = first; !n.isNull(); n = n.nextSibling()) {
        if (!n.isText() || n.isCDATASection())
            Fail(QStringLiteral("The language file's element \"%1\" (%2) must hold a single piece of text, "
                                "but it holds %3.")
                     .arg(element.tagName(),
                          Where(path, element.lineNumber(), element.columnNumber()), Describe(n)));
        text += n.nodeValue();
    }
    return text;
}

} // namespace

QString LanguageFileName()
{
    return QStringLiteral("cv_language.xml");
}

void ApplyLanguageDocument(const QString& filePath, const std::vector<CaptionTarget>& components)
{
    if (!QFileInfo::exists(filePath))
        return;
    QByteArray bytes;
    try {
        // Only a regular file, and only so much: a named pipe would block the start for good.
        bytes = QByteArray::fromStdString(ReadFileText(QFile::encodeName(filePath).toStdString(), MaxBytes));
    } catch (const FileError& e) {
        throw LanguageFileError(e.what());
    }

    CheckMarkup(bytes, filePath);
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(bytes, false, &message, &line, &column))
        Fail(QStringLiteral("The language file is not valid XML: %1 (%2).")
                 .arg(message, Where(filePath, line, column)));

    const QDomElement formMain = document.documentElement().firstChildElement(QStringLiteral("FormMain"));
    if (formMain.isNull())
        return;

    for (const CaptionTarget& component : components) {
        if (!IsTranslatable(component.className))
            continue;
        const QString caption = component.caption();
        if (caption.isEmpty() || caption == QLatin1String("-"))
            continue;
        // An empty name would match any element.
        if (component.name.isEmpty())
            continue;
        const QDomElement element = formMain.firstChildElement(component.name);
        if (element.isNull())
            continue;
        component.setCaption(ElementText(element, filePath));
    }
}
