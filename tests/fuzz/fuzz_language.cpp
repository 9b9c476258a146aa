// Arbitrary bytes as the language file of the real main window. Whatever the file
// holds, applying it either replaces captions or throws LanguageFileError; it never
// crashes, and it never touches a component that the file may not translate.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/LanguageFile.h"
#include "app/Radio_Config_Tool.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/FakePortTree.h"
#include "tests/support/TranslatableClasses.h"

namespace {

struct Harness
{
    QApplication* app = nullptr;
    FakePortTree tree; // an empty port list: no real serial port is touched
    QTemporaryDir folder;
    QString startFolder;
    TFormMain* window = nullptr;
    RecordingResponder responder;
    std::vector<QString> captions; // the window's own, by component index
    std::vector<bool> translatable;
};

Harness* H = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    H = new Harness;
    H->app = new QApplication(*argc, *argv);
    setDialogResponder(&H->responder);

    if (!H->folder.isValid())
        std::abort();
    // libFuzzer leaves through exit(): remove the scratch folders then.
    std::atexit([] { delete H; });

    H->startFolder = QDir::currentPath();
    H->window = new TFormMain;
    H->window->LanguageFolder = H->folder.path();
    for (QObject* c : H->window->Components) {
        const QString caption = captionOf(c);
        H->captions.push_back(caption);
        H->translatable.push_back(IsTranslatableClass(controlClass(c)) && !caption.isEmpty() && caption != QLatin1String("-"));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(H->folder.filePath(LanguageFileName()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    try {
        H->window->ApplyLanguageFile();
    } catch (const LanguageFileError& e) {
        if (e.what()[0] == '\0')
            std::abort(); // an error box must say something
    }
    // The loader makes the program's folder current; libFuzzer reads its corpus by
    // the paths it was given, which may be relative.
    QDir::setCurrent(H->startFolder);

    const auto& components = H->window->Components;
    for (size_t i = 0; i < components.size(); ++i) {
        if (captionOf(components[i]) == H->captions[i])
            continue;
        if (!H->translatable[i])
            std::abort(); // changed a component the file may not touch
        setCaptionOf(components[i], H->captions[i]);
    }
    return 0;
}
