#pragma once
// The real window on the test's own display with a simulated B radio on the port, the
// radio serving on a thread of its own while the person acts through the X server.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link/LinkState.h"
#include "tests/support/DisplayFixture.h"
#include "tools/sim/SimRadio.h"

class RadioOnScreenFixture : public DisplayFixture
{
protected:
    std::unique_ptr<sim::SimRadio> radio;

    /** Plugs in a B radio on its own thread and starts the window on the screen, which opens its port. */
    TFormMain& startWithBRadio()
    {
        radio = std::make_unique<sim::SimRadio>(sim::RadioState::defaults("B", "1.4.2"));
        radio->start();
        tree.addUsbLink("usb-Pava82_Radio_0001-if00", radio->slavePath());
        return startOnScreen();
    }

    /** The lines the radio has received since the last call, without framing. A marker sent
     *  from the GUI thread closes the batch, so "nothing more" is known without a time-out;
     *  a line that comes after the marker opens the next batch. */
    std::vector<std::string> receivedBatch(ScreenUser& u)
    {
        static const std::string marker = "END-OF-BATCH";
        u.gui([] { SendCommand(marker); });
        std::vector<std::string> batch = std::exchange(m_late, {});
        bool closed = false;
        EXPECT_TRUE(u.waitFor([&] {
            for (auto& c : radio->takeCommands()) {
                if (closed)
                    m_late.push_back(std::move(c.text));
                else if (c.text == marker)
                    closed = true;
                else
                    batch.push_back(std::move(c.text));
            }
            return closed;
        })) << "the radio did not receive the marker";
        return batch;
    }

    void TearDown() override
    {
        if (radio)
            radio->stop();
        DisplayFixture::TearDown();
    }

private:
    std::vector<std::string> m_late; // lines that came after the last marker
};
