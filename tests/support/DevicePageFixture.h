#pragma once
// The window connected to the simulated radio, with its poll timer held still,
// for tests that click the settings and service pages and look at what reaches
// the radio, and that hand reply lines to the handlers themselves.

#include <chrono>
#include <string>
#include <vector>

#include "link/LinkState.h"
#include "tests/support/SimWindowFixture.h"

class DevicePageFixture : public SimWindowFixture
{
protected:
    /** Starts the window on the radio, with no identification pass and the timer stopped. */
    TFormMain& open()
    {
        TFormMain& w = startWithRadio();
        EXPECT_TRUE(ComPort.Opened);
        holdTimer();
        return w;
    }

    /** Stops the poll timer so that no tick runs inside a handler's event processing. */
    void holdTimer()
    {
        window->IdentifyStep = 0;
        window->TimerSys->setEnabled(false);
    }
};
