// The main window under a real window manager: it opens maximised on its screen.

#include <gtest/gtest.h>

#include "tests/support/DisplayFixture.h"

namespace {

class WindowOnScreenTest : public DisplayFixture
{
};

TEST_F(WindowOnScreenTest, OpensMaximisedOnItsScreen)
{
    // The window is shown on a screen with a window manager, and every read of it, from its X id
    // to its geometry and state, goes through u.gui.
    TFormMain& w = startOnScreen();
    ScreenUser::run([&](ScreenUser& u) {
        const quintptr id = u.gui([&] { return quintptr(w.winId()); });
        const QStringList states = u.windowStates(id);
        // The two atoms are separate states, so a window maximised in one direction only fails
        // here.
        EXPECT_TRUE(states.contains("_NET_WM_STATE_MAXIMIZED_VERT") && states.contains("_NET_WM_STATE_MAXIMIZED_HORZ"))
            << states.join(' ').toStdString();
        const QRect area = u.workArea();
        ASSERT_FALSE(area.isNull()) << "the window manager announces no work area";
        // The frame, not just the client area, must cover the announced work area exactly.
        EXPECT_EQ(u.gui([&] { return w.frameGeometry(); }), area);
        EXPECT_TRUE(u.gui([&] { return w.isMaximized() && w.isActiveWindow(); }));
    });
}

} // namespace
