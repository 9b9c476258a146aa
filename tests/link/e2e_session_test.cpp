// A whole session of the real program against the simulated radio on its own
// thread, with the real 10 ms timer: start-up picks the radio's port, the
// identification pass names a B radio, then the system settings and the factory
// values go from the radio to the page and back. Waits are bounded.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "tests/support/BsysSelections.h"
#include "tests/support/WindowFixture.h"
#include "tools/sim/SimRadio.h"

namespace {

class EndToEndTest : public WindowFixture
{
protected:
    std::unique_ptr<sim::SimRadio> radio;

    /** Runs the event loop (and so the program's timer) until @p done holds or @p ms pass. */
    template <class F>
    bool waitFor(F done, int ms = 5000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return done();
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return true;
    }

    void TearDown() override
    {
        if (radio)
            radio->stop();
        WindowFixture::TearDown();
    }
};

TEST_F(EndToEndTest, StartIdentifyThenReadAndWriteSettingsAndFactoryValues)
{
    sim::RadioState state = sim::RadioState::defaults("B", "1.4.2");
    state.bsys = {5, 7, 4, 2, 10, 6, 2, 3, 2, 4, 1, 0, 1, 1, 1, 3};
    state.factory = {600, 120, 450, 800, -50, 20, -30, 10};
    radio = std::make_unique<sim::SimRadio>(state);
    radio->start();
    tree.addUsbLink("usb-Pava82_Radio_0001-if00", radio->slavePath());

    // Start-up opens the radio's port by itself; the timer identifies it.
    TFormMain& w = start();
    ASSERT_TRUE(ComPort.Opened);
    ASSERT_TRUE(waitFor([&] { return w.IdentifyStep == 0 && w.EditPCODE->Text() == state.pcmCode; }));
    EXPECT_EQ(radio->commandTexts(),
              (std::vector<std::string>{"INFO", "DEVICE_TYPE", "RADIOID", "DEVICESN", "AREACODE", "PCODE"}));
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 0), "B");
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 1), "1.4.2");
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 2), "23110042");
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 3), "42");
    EXPECT_EQ(w.DeviceVariant(), 4);
    EXPECT_EQ(w.LabelWIndecator->text(), "B (4W)");
    EXPECT_TRUE(w.TntTabSheetBType->TabVisible());
    EXPECT_FALSE(w.TntTabSheetAType->TabVisible());
    EXPECT_EQ(w.EditRadioIDACH->Text(), "SIM-0001");
    EXPECT_EQ(w.ComboBoxSelectCountryACH->ItemIndex(), 4); // EUROPE_PMR
    EXPECT_FALSE(w.TntButtonReadBCH->isHidden());
    radio->clearCommands();

    // Read SYS: the 16 settings arrive on the page.
    auto settings = [&w] {
        auto values = BsysSelections(w);
        ++values[0]; // the wire counts the priority channels from 1
        ++values[1];
        return values;
    };
    w.TntButtonReadBSYS->Click();
    EXPECT_TRUE(waitFor([&] { return settings() == state.bsys; }));

    // Write SYS with three settings changed: the radio stores them.
    w.AdvComboBoxTxPriCH->setItemIndex(11);
    w.AdvComboBoxTOT->setItemIndex(0);
    w.TntRadioGroupKeyBeep->setItemIndex(1);
    const std::array<int32_t, 16> written = {12, 7, 4, 2, 10, 6, 2, 0, 2, 4, 1, 1, 1, 1, 1, 3};
    w.TntButtonWriteBSYS->Click();
    EXPECT_TRUE(waitFor([&] { return radio->state().bsys == written; }));

    // Read Factory Setting: the sliders take the radio's values.
    auto factory = [&w] {
        std::array<int32_t, 8> values{};
        for (size_t k = 0; k < values.size(); ++k)
            values[k] = w.FactorySliders()[k]->Position();
        return values;
    };
    w.TntButtonRfactory->Click();
    EXPECT_TRUE(waitFor([&] { return factory() == state.factory; }));

    // Write Factory Setting with two sliders moved.
    w.AdvTrackBarLocalOSC->setPosition(700);
    w.AdvTrackBarLNAShift->setPosition(25);
    w.TntButtonWfactory->Click();
    const std::array<int32_t, 8> calibrated = {700, 120, 450, 800, 25, 20, -30, 10};
    EXPECT_TRUE(waitFor([&] { return radio->state().factory == calibrated; }));

    // Nothing else went out, nothing went wrong, and the link stays up.
    EXPECT_TRUE(waitFor([&] { return radio->commandCount() == 4; }));
    const auto kinds = radio->commands();
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds[0].text, "BSYS");
    EXPECT_EQ(kinds[1].kind(), "BSYS");
    EXPECT_EQ(kinds[2].text, "RFACTORY");
    EXPECT_EQ(kinds[3].kind(), "WFACTORY");
    for (const auto& c : kinds)
        EXPECT_TRUE(c.framed) << c.raw;
    EXPECT_TRUE(responder->shown.empty());
    EXPECT_TRUE(ComPort.Opened);
    EXPECT_TRUE(w.TimerSys->Enabled());
}

// A radio unplugged halfway through a reply line and plugged in again: the port opened
// from the Connection menu starts afresh, so the first reply is understood and the radio
// is identified again.
TEST_F(EndToEndTest, ReplyCutOffByAnUnplugDoesNotSpoilTheNextConnection)
{
    const std::string link = "usb-Pava82_Radio_0001-if00";
    radio = std::make_unique<sim::SimRadio>(sim::RadioState::defaults("B", "1.4.2"));
    radio->start();
    tree.addUsbLink(link, radio->slavePath());
    TFormMain& w = start();
    ASSERT_TRUE(ComPort.Opened);
    ASSERT_TRUE(waitFor([&] { return w.IdentifyStep == 0 && w.TntTabSheetBType->TabVisible(); }));

    radio->send("$PAVA82,CUSTOMERCODE,1");
    ASSERT_TRUE(waitFor([&] { return RxBuffer && *RxBuffer == "$PAVA82,CUSTOMERCODE,1"; }));
    radio->hangUp();
    ASSERT_TRUE(waitFor([&] { return !ComPort.Opened; }));
    EXPECT_FALSE(w.TntTabSheetBType->TabVisible());
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 0), "");

    ASSERT_TRUE(sim::repointLink(tree.roots().byIdDir + "/" + link, radio->replug()));
    radio->clearCommands();
    w.MainMenuOpen->Click();
    ASSERT_TRUE(ComPort.Opened);
    ASSERT_TRUE(waitFor([&] { return w.IdentifyStep == 0; })) << "the identification pass did not end";
    EXPECT_EQ(radio->commandTexts(),
              (std::vector<std::string>{"INFO", "DEVICE_TYPE", "RADIOID", "DEVICESN", "AREACODE", "PCODE"}));
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 0), "B");
    EXPECT_EQ(w.LabelWIndecator->text(), "B (4W)");
    EXPECT_TRUE(w.TntTabSheetBType->TabVisible());
    EXPECT_FALSE(w.TntTabSheetAType->TabVisible());
    EXPECT_EQ(w.EditCustomerCode->Text(), "") << "the cut-off reply was not handled";
    EXPECT_TRUE(responder->shown.empty());
}

} // namespace
