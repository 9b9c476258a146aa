// Entry point: one application, the main window, then the hidden
// channel-generation dialog, then the message loop.

#include <QApplication>

#include "app/Radio_Config_Tool.h"
#include "channels/CreatChForm.h"
#include "forms/Bind.h"
#include "platform/TextFile.h"

int main(int argc, char** argv)
{
    // A save beyond the file-size limit is an error box, not the end of the program.
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    int result = 0;
    RunGuarded([&] {
        TFormMain window;
        TFormCreateChannels dialog(&window);
        FormCreateChannels = &dialog;
        window.show();
        app.exec();
        FormCreateChannels = nullptr;
    });
    return result;
}
