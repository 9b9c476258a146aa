// Entry point: one application, the main window, then the hidden
// channel-generation dialog, then the message loop.

#include <QApplication>

#include "app/Radio_Config_Tool.h"
#include "channels/CreatChForm.h"
#include "forms/Bind.h"

int main(int argc, char** argv)
{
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
