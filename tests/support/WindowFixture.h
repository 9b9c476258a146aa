#pragma once
// A test fixture that builds the real main window headless against a fake
// port tree, with every dialog answered by a recording responder, and leaves
// the link state as it found it.

#include <gtest/gtest.h>

#include <memory>

#include "app/Radio_Config_Tool.h"
#include "channels/CreatChForm.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/FakePortTree.h"

class WindowFixture : public ::testing::Test
{
protected:
    FakePortTree tree;
    ScopedResponder responder;
    std::unique_ptr<TFormMain> window;
    /** The hidden generation dialog, created right after the window as the program does. */
    std::unique_ptr<TFormCreateChannels> dialog;
    /** The folder the window looks for its language file in; empty: the program's folder. */
    QString languageFolder;

    /** Creates the window (FormCreate) and the dialog, and shows the window (FormShow). */
    TFormMain& start()
    {
        window = std::make_unique<TFormMain>();
        window->LanguageFolder = languageFolder;
        dialog = std::make_unique<TFormCreateChannels>(window.get());
        FormCreateChannels = dialog.get();
        window->show();
        return *window;
    }

    void destroyWindow()
    {
        FormCreateChannels = nullptr;
        dialog.reset(); // a child of the window: it goes first
        window.reset();
    }

    void TearDown() override
    {
        destroyWindow();
        if (ComPort.Opened)
            ComPort.Close();
        PollTicks = 0;
        WriteAIndex = WriteBIndex = ReadAIndex = ReadBIndex = 0;
        RxBuffer.reset();
        ScreenshotNumber = 0;
    }
};
