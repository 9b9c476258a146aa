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

    /**
     * The lines the radio has received since the last call, in order. A marker
     * command that the radio ignores closes the batch, so "nothing was sent" is
     * known without waiting for a time-out.
     */
    std::vector<sim::Command> received()
    {
        static const std::string marker = "END-OF-BATCH";
        SendCommand(marker);
        std::vector<sim::Command> all;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (all.empty() || all.back().text != marker) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "the radio did not receive the marker";
                return all;
            }
            radio->pump(100, 1);
            for (auto& c : radio->takeCommands())
                all.push_back(std::move(c));
        }
        all.pop_back();
        return all;
    }

    /** The texts of received(): commands without their framing. */
    std::vector<std::string> sent()
    {
        std::vector<std::string> texts;
        for (const auto& c : received())
            texts.push_back(c.text);
        return texts;
    }
};
