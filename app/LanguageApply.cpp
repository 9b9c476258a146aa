// Applies the optional language file to the main window's captions.
#include <QCoreApplication>
#include <QDir>

#include "app/LanguageFile.h"
#include "app/Radio_Config_Tool.h"

void TFormMain::ApplyLanguageFile()
{
    // The program's folder stays the current directory for the rest of the run; a
    // failing change goes unnoticed.
    const QString programFolder = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programFolder);

    std::vector<CaptionTarget> targets;
    targets.reserve(Components.size());
    for (QObject* component : Components) {
        targets.push_back({controlClass(component).toStdString(), component->objectName(),
                           [component] { return captionOf(component); },
                           [component](const QString& caption) { setCaptionOf(component, caption); }});
    }
    const QString folder = LanguageFolder.isEmpty() ? programFolder : LanguageFolder;
    ApplyLanguageDocument(folder + QLatin1Char('/') + LanguageFileName(), targets);
}
