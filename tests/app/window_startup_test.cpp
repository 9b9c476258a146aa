// Start-up of the real main window against a fake port tree: which port opens,
// what the window shows after it is first shown, and a clean end.

#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <memory>

#include "app/Radio_Config_Tool.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "tests/support/FakePortTree.h"
#include "tests/support/PtyPair.h"
#include "tests/support/WindowFixture.h"

namespace {

// Adds nothing to WindowFixture; every test below uses its start(), fake port tree, dialog
// responder and destroyWindow().
class StartupTest : public WindowFixture {};

TEST_F(StartupTest, NoPortStaysUnconnectedWithoutMessage)
{
    auto& w = start();
    EXPECT_FALSE(ComPort.Opened);
    EXPECT_EQ(w.MainMenuComNum->text(), "COM 1");
    // An empty shown list means no dialog or message box appeared during start-up.
    EXPECT_TRUE(responder->shown.empty());
    EXPECT_TRUE(w.MainMenuOpen->isVisible());
    EXPECT_FALSE(w.MainMenuClose->isVisible());
    EXPECT_EQ(w.IdentifyStep, 0);
}

TEST_F(StartupTest, BuiltInPortsAreNotOpenedAtStart)
{
    tree.addTtyS(0, "4");
    tree.addTtyS(1, "0"); // a legacy entry without a UART behind it
    auto& w = start();
    EXPECT_FALSE(ComPort.Opened);
    EXPECT_EQ(w.MainMenuComNum->text(), "COM 1");
}

TEST_F(StartupTest, FirstOfTwoUsbPortsOpensAndIdentificationStarts)
{
    // Each PtyPair gives a real pseudo-terminal, and the fake tree exposes its slave side under a
    // USB link name, so the window can actually open it.
    PtyPair first, second;
    tree.addUsbLink("usb-Pava82_Radio_A-if00", first.slavePath);
    tree.addUsbLink("usb-Pava82_Radio_B-if00", second.slavePath);
    auto& w = start();

    ASSERT_TRUE(ComPort.Opened);
    // Only the link named _A may open, although both links lead to working terminals.
    EXPECT_NE(w.MainMenuComNum->text().indexOf("usb-Pava82_Radio_A-if00"), -1);
    EXPECT_EQ(ComPort.BaudRate, 9600);
    EXPECT_EQ(w.IdentifyStep, 1);
    // Compared against PollLimit rather than a fixed number, so the check holds whatever PollLimit
    // is.
    EXPECT_EQ(PollTicks, PollLimit - 10);
    EXPECT_TRUE(w.TimerSys->Enabled());
    EXPECT_EQ(w.MainMenuConnection->ImageIndex(), 1);
    EXPECT_EQ(w.MainMenuComNum->ImageIndex(), 1);
    EXPECT_FALSE(w.MainMenuOpen->isVisible());
    EXPECT_TRUE(w.MainMenuClose->isVisible());
    EXPECT_TRUE(responder->shown.empty());
}

TEST_F(StartupTest, WindowAfterFirstShow)
{
    auto& w = start();
    EXPECT_EQ(w.windowTitle(), "Corvane V0.18");
    EXPECT_EQ(w.TntPageControl->ActivePage(), w.TntTabSheetPava82);
    EXPECT_FALSE(w.TntTabSheetAType->TabVisible());
    EXPECT_FALSE(w.TntTabSheetBType->TabVisible());
    EXPECT_TRUE(w.TntTabSheetFactory->TabVisible());
    EXPECT_TRUE(w.TntTabSheetScreen->TabVisible());

    // Two rows: the header row plus one default channel row, numbered "1".
    EXPECT_EQ(w.AdvColumnGridACH->RowCount(), 2);
    EXPECT_EQ(w.AdvColumnGridACH->Cells(0, 1), "1");
    EXPECT_EQ(w.AdvColumnGridBCH->Cells(0, 0), "##");
    EXPECT_EQ(w.AdvColumnGridBCH->ColumnHeaders()[0], "CH");
    // Fifteen entries, one per B grid column, in column order; the loop below checks row 1 against
    // them.
    const std::vector<std::string> defaultRow = {"1", "", "", "", "0.OFF", "0.OFF", "1.Name", "1.Narrow",
                                                 "0.Low", "0. OFF", "1", "0", "1", "0", "1"};
    ASSERT_EQ(w.AdvColumnGridBCH->RowCount(), 2);
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(w.AdvColumnGridBCH->Cells(c, 1), defaultRow[c]) << "column " << c;

    ASSERT_NE(w.StatusProgressBar, nullptr);
    // The progress bar lives inside status panel 0, which has no label text, so the loop starts at
    // panel 1 and casts only panels 1 to 3 to QLabel.
    EXPECT_EQ(w.StatusProgressBar->parentWidget(), w.StatusPanels[0]);
    const char* texts[] = {"", "Version", "Connection", "File Path"};
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(static_cast<QLabel*>(w.StatusPanels[i])->text(), texts[i]);

    // Read buttons are visible but, with the port closed, disabled.
    EXPECT_FALSE(w.TntButtonReadACH->isHidden());
    EXPECT_FALSE(w.TntButtonReadBCH->isHidden());
    EXPECT_FALSE(w.TntButtonReadACH->isEnabled());
    // Only the start of the text is checked; its lines end in \r\n.
    EXPECT_TRUE(w.LabelToneDiscription->text().startsWith("Tone Off : 0\r\nDCSI : 1~83"));
    EXPECT_TRUE(w.PanelToneDescription->isHidden());
}

TEST_F(StartupTest, ClosingWithThePortOpenSendsNothing)
{
    PtyPair radio;
    tree.addUsbLink("usb-Pava82_Radio-if00", radio.slavePath);
    auto& w = start();
    ASSERT_TRUE(ComPort.Opened);
    w.close();
    // The window is destroyed as well as closed, so any bytes sent during teardown would also
    // reach the terminal.
    destroyWindow();
    // Nothing must arrive on the other end of the terminal from either closing or destruction.
    EXPECT_EQ(radio.readAvailable(), "");
    EXPECT_TRUE(responder->shown.empty());
}

} // namespace
