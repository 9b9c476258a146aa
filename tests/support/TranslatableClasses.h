#pragma once
// The ten component classes whose captions the language file may replace,
// written out here on their own so tests check the loader against a list of
// their own rather than against the loader's.

#include <QString>
#include <QStringList>

inline bool IsTranslatableClass(const QString& cls)
{
    static const QStringList classes = {"TTntLabel",    "TTntButton",   "TTntToolButton", "TTntMenuItem",
                                        "TTntTabSheet", "TTntGroupBox", "TTntCheckBox",   "TTntRadioGroup",
                                        "TTntPanel",    "TTntRadioButton"};
    return classes.contains(cls);
}
