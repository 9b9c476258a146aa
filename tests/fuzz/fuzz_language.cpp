// Arbitrary bytes as the language file of the real main window. Whatever the file
// holds, applying it either replaces captions or throws LanguageFileError; it never
// crashes, and it never touches a component that the file may not translate.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/LanguageFile.h"
#include "app/Radio_Config_Tool.h"
#include "platform/PortList.h"
#include "platform/ui/Dialogs.h"

namespace {

struct Harness
{
    QApplication* app = nullptr;
    QString folder;
    QString startFolder;
    TFormMain* window = nullptr;
    RecordingResponder responder;
    std::vector<QString> captions; // the window's own, by component index
    std::vector<bool> translatable;
};

Harness* H = nullptr;

bool TenClasses(const QString& cls)
{
    static const QStringList classes = {"TTntLabel",    "TTntButton",   "TTntToolButton", "TTntMenuItem",
                                        "TTntTabSheet", "TTntGroupBox", "TTntCheckBox",   "TTntRadioGroup",
                                        "TTntPanel",    "TTntRadioButton"};
    return classes.contains(cls);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    H = new Harness;
    H->app = new QApplication(*argc, *argv);
    setDialogResponder(&H->responder);

    // No real serial port is touched: the port list looks into an empty folder.
    const QByteArray tmp = qgetenv("TMPDIR").isEmpty() ? QByteArray("/tmp") : qgetenv("TMPDIR");
    QByteArray pattern = tmp + "/corvane-fuzz-language-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    H->folder = QFile::decodeName(pattern);
    static const std::string scratch = pattern.toStdString();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    });
    PortRoots roots;
    roots.byIdDir = roots.devDir = roots.sysTtyDir = (pattern + "/none").toStdString();
    PortList::instance().setRoots(roots);

    H->startFolder = QDir::currentPath();
    H->window = new TFormMain;
    H->window->LanguageFolder = H->folder;
    for (QObject* c : H->window->Components) {
        const QString caption = captionOf(c);
        H->captions.push_back(caption);
        H->translatable.push_back(TenClasses(vclClass(c)) && !caption.isEmpty() && caption != QLatin1String("-"));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(H->folder + QLatin1Char('/') + LanguageFileName());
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
