// Reads the language file into a DOM and replaces captions from it. The file is the
// user's: it may be no XML at all, hold markup where a caption's text belongs, or nest
// elements deep enough to make the DOM parser crawl and crash, so each is an error.
#include "app/LanguageFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The file needs three levels; the DOM parser slows down quadratically and finally
// overflows the stack on nesting in the hundred thousands.
constexpr int MaxNesting = 256;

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
    return QStringLiteral("%1, line %2, column %3").arg(path).arg(line).arg(column);
}

// Streams through the file once, without building anything, to refuse deep nesting
// before the DOM parser sees it. Syntax errors are left to the DOM parser's report.
void CheckNesting(const QByteArray& bytes, const QString& path)
{
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MaxNesting)
                Fail(QStringLiteral("The language file nests elements more than %1 deep (%2).")
                         .arg(MaxNesting)
                         .arg(Where(path, reader.lineNumber(), reader.columnNumber())));
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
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
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("Cannot read the language file %1: %2").arg(filePath, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Fail(QStringLiteral("Cannot read the language file %1: %2").arg(filePath, file.errorString()));
    file.close();

    CheckNesting(bytes, filePath);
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
