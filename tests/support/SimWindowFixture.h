#pragma once
// The real main window connected, through a fake by-id link, to the simulated
// radio on a pseudo-terminal. Deterministic tests drive the poll timer tick by
// tick and let the radio answer in between with pump().

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "link/LinkState.h"
#include "tests/support/WindowFixture.h"
#include "tools/sim/SimRadio.h"

class SimWindowFixture : public WindowFixture
{
protected:
    std::unique_ptr<sim::SimRadio> radio;
    const std::string linkName = "usb-Pava82_Radio_0001-if00";

    /** Plugs in a simulated radio and starts the window, which opens its port. */
    TFormMain& startWithRadio(sim::RadioState state = sim::RadioState::defaults())
    {
        radio = std::make_unique<sim::SimRadio>(std::move(state));
        tree.addUsbLink(linkName, radio->slavePath());
        return start();
    }

    /** Runs the poll timer's handler @p n times, as n ticks of the 10 ms timer. */
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            window->TimerSysTimer();
    }

    /** Lets the radio read and answer what the program sent, then ticks once to receive it. */
    void exchange(int minCommands = 1)
    {
        radio->pump(1000, minCommands);
        tick();
    }

    /** Commands the radio has received since the last call (texts without framing). */
    std::vector<std::string> takeSent()
    {
        std::vector<std::string> texts;
        for (const auto& c : radio->takeCommands())
            texts.push_back(c.text);
        return texts;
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
