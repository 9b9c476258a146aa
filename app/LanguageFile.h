// The optional language file: an XML document whose "FormMain" element holds one
// child per component, named like it, with the caption to show. No widgets here:
// the window hands over its components as caption accessors.
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

/** A language file that cannot be used: not readable, not XML, or an element whose content is not one piece of text. */
class LanguageFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** One component of the main window as the language file sees it. */
struct CaptionTarget
{
    /** The component's class name; only ten "TTnt..." classes are translated. */
    std::string className;
    /** The component's name, matched exactly against the element names. */
    QString name;
    /** Reads the caption as the control shows it now. */
    std::function<QString()> caption;
    /** Replaces the caption. */
    std::function<void(const QString&)> setCaption;
};

/** The language file's name, looked up in the program's folder. */
QString LanguageFileName();

/**
 * Applies the language file at @p filePath to @p components, in their order. A missing
 * file, a root without a "FormMain" child or a component without a matching element
 * changes nothing. A component is translated when its class is one of the ten
 * translatable ones and its current caption is neither empty nor "-"; the first child of
 * "FormMain" named exactly like it gives the new caption.
 * Throws LanguageFileError, with the file and the line and column, when the file cannot
 * be read or parsed (no caption has changed then), and when a matching element holds
 * anything but one piece of text (the captions of earlier components stay changed).
 */
void ApplyLanguageDocument(const QString& filePath, const std::vector<CaptionTarget>& components);
