#pragma once
// A test fixture that builds the real main window headless against a fake
// port tree, with every dialog answered by a recording responder, and leaves
// the link state as it found it.

#include <gtest/gtest.h>

#include <memory>

#include "app/Radio_Config_Tool.h"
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

    /** Creates the window (FormCreate) and shows it (FormShow). */
    TFormMain& start()
    {
        window = std::make_unique<TFormMain>();
        window->show();
        return *window;
    }

    void destroyWindow() { window.reset(); }

    void TearDown() override
    {
        window.reset();
        if (ComPort.Opened)
            ComPort.Close();
        PollTicks = 0;
        WriteAIndex = WriteBIndex = ReadAIndex = ReadBIndex = 0;
        RxBuffer.reset();
        ScreenshotNumber = 0;
    }
};
