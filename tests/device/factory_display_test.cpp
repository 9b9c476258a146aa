// The factory sliders' end buttons on a real display, clicked and held through the X
// server with the simulated radio reading what the program writes: the radio must get
// the positions that the labels show, once per release of the mouse button.

#include <gtest/gtest.h>

#include <QToolButton>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "link/LinkState.h"
#include "tests/support/RadioOnScreenFixture.h"

namespace {

class FactoryOnScreenTest : public RadioOnScreenFixture
{
protected:
    /** The write the labels stand for: the eight positions as the labels show them, in wire order. */
    std::string writeOfLabels(ScreenUser& u)
    {
        return u.gui([&] {
            std::string line = "WFACTORY";
            for (const TrackBar* t : window->FactorySliders()) {
                const QString label = t->LabelText();
                line += ',' + label.mid(label.lastIndexOf(QLatin1Char(' ')) + 1).toStdString();
            }
            return line;
        });
    }

    /** Clicks @p widget and returns once the application has handled the release too. */
    static void clickAndLetGo(ScreenUser& u, QWidget* widget)
    {
        const int releases = u.releasesSeen();
        ASSERT_TRUE(u.click(u.gui([&] { return onScreen(widget); })));
        // Checked on the GUI thread, so the release has been handled when it holds.
        ASSERT_TRUE(u.waitFor([&] { return u.releasesSeen() > releases; })) << "the release never came";
    }
};

TEST_F(FactoryOnScreenTest, EndButtonsWriteThePositionsTheLabelsShowOncePerRelease)
{
    TFormMain& w = startWithBRadio();
    TrackBar* osc = w.AdvTrackBarLocalOSC;
    TrackBar* audio = w.AdvTrackBarModulationAudio;
    using Lines = std::vector<std::string>;

    ScreenUser::run([&](ScreenUser& u) {
        ASSERT_TRUE(u.waitFor([&] { return w.IdentifyStep == 0 && w.TntTabSheetBType->TabVisible(); }))
            << "the radio was not identified";
        u.gui([&] { w.TntPageControl->setActivePage(w.TntTabSheetFactory); }); // no read from code
        ASSERT_TRUE(u.waitFor([&] { return osc->isVisible(); }));
        receivedBatch(u);
        ASSERT_EQ(u.gui([&] { return osc->LabelText(); }), QStringLiteral("Local OSC : 512"));

        // A click steps, then writes once, with the position the label shows.
        clickAndLetGo(u, osc->upButton());
        EXPECT_EQ(u.gui([&] { return osc->LabelText(); }), QStringLiteral("Local OSC : 513"));
        EXPECT_EQ(receivedBatch(u), Lines{"WFACTORY,513,75,400,525,0,0,0,0"});
        clickAndLetGo(u, osc->downButton());
        EXPECT_EQ(u.gui([&] { return osc->LabelText(); }), QStringLiteral("Local OSC : 512"));
        EXPECT_EQ(receivedBatch(u), Lines{"WFACTORY,512,75,400,525,0,0,0,0"});

        // Held: it steps while held and writes nothing until the release, then once.
        const int releases = u.releasesSeen();
        u.moveTo(u.gui([&] { return onScreen(osc->upButton()); }));
        u.press();
        ASSERT_TRUE(u.waitFor([&] { return osc->Position() >= 520; })) << "holding the button does not step";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(receivedBatch(u), Lines{}) << "written while the button was held";
        u.release();
        ASSERT_TRUE(u.waitFor([&] { return u.releasesSeen() > releases; }));
        const std::string held = writeOfLabels(u);
        EXPECT_GT(u.gui([&] { return osc->Position(); }), 520);
        EXPECT_EQ(receivedBatch(u), Lines{held});
        EXPECT_EQ(u.gui([&] { return osc->LabelText().toStdString(); }),
                  "Local OSC : " + std::to_string(radio->state().factory[0]))
            << "the radio's value is not the one shown";

        // At the end of the range the click moves nothing and still writes.
        u.gui([&] { audio->setPosition(audio->Max()); });
        clickAndLetGo(u, audio->upButton());
        EXPECT_EQ(u.gui([&] { return audio->LabelText(); }), QStringLiteral("Modulation Audio : 50"));
        const std::string atEnd = writeOfLabels(u);
        EXPECT_EQ(atEnd.substr(atEnd.size() - 5), ",50,0");
        EXPECT_EQ(receivedBatch(u), Lines{atEnd});
    });
}

} // namespace
