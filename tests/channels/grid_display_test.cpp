// The channel grids on a real display, clicked and typed at through the X server:
// the drop-down lists of the B grid, whose popups grab the pointer and take the
// release of the click that opened them, and the menus of both grids.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ToneTables.h"
#include "tests/support/DisplayFixture.h"

namespace {

class GridOnScreenTest : public DisplayFixture
{
protected:
    /** Whether the strip above the B grid shows the tone legend in place of the keys. */
    bool legendUp() const { return window->PanelToneDescription->isVisible() && !window->PanelKeyB->isVisible(); }
    /** Whether the strip shows the keys. */
    bool keysUp() const { return window->PanelKeyB->isVisible() && !window->PanelToneDescription->isVisible(); }
    /** Whether @p box is open with its list shown. */
    static bool listOpen(const QPointer<QComboBox>& box) { return box && box->view()->isVisible(); }
};

TEST_F(GridOnScreenTest, ToneListStaysOpenAfterTheClickAndATonePickedWithTheMouseIsWritten)
{
    TFormMain& w = startOnScreen(1);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 4);
    for (const int col : {4, 5}) {
        SCOPED_TRACE("column " + std::to_string(col));
        const int row = col == 4 ? 2 : 3;
        ScreenUser::run([&](ScreenUser& u) {
            const int releases = u.releasesSeen();
            ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, col, row); })));
            ASSERT_TRUE(u.waitFor([&] { return u.releasesSeen() > releases; }));
            // The release has been handled by now: the list and the legend are still up.
            const QPointer<QComboBox> box = u.gui([&] { return comboEditor(g); });
            ASSERT_NE(box, nullptr) << "the click left no editor open";
            EXPECT_TRUE(u.gui([&] { return listOpen(box); })) << "the release of the click closed the list";
            EXPECT_TRUE(u.gui([&] { return legendUp(); }));
            EXPECT_EQ(u.gui([&] { return box ? box->lineEdit()->selectedText() : QString(); }), QStringLiteral("0.OFF"))
                << "the editor opens with its text selected";

            // A tone picked with the mouse goes into the cell and the keys come back.
            const QPoint third = u.gui([&] { return box ? listRowOnScreen(box, 3) : QPoint(); });
            ASSERT_TRUE(u.gui([&] { return listOpen(box); }));
            ASSERT_TRUE(u.click(third));
            EXPECT_TRUE(u.waitFor([&] { return g->Cells(col, row) == ToneNames[3] && !g->activeEditor(); }))
                << "the cell holds " << u.gui([&] { return g->Cells(col, row); });
            EXPECT_TRUE(u.waitFor([&] { return keysUp(); }));
        });
    }
}

TEST_F(GridOnScreenTest, ToneListClosesOnEscapeAndOnAClickElsewhereAndTheKeysComeBack)
{
    TFormMain& w = startOnScreen(1);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 4);
    g->setCells(5, 1, "167.CTS67");
    ScreenUser::run([&](ScreenUser& u) {
        // Escape closes the list; the edit goes on until a second Escape drops it.
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, 5, 1); })));
        ASSERT_TRUE(u.waitFor([&] { return listOpen(comboEditor(g)) && legendUp(); }));
        QPointer<QComboBox> box = u.gui([&] { return comboEditor(g); });
        u.key(Qt::Key_Escape);
        ASSERT_TRUE(u.waitFor([&] { return box && !box->view()->isVisible(); })) << "Escape closes the list";
        EXPECT_TRUE(u.waitFor([&] { return keysUp(); }));
        EXPECT_EQ(u.gui([&] { return comboEditor(g); }), box) << "the edit goes on with the list closed";
        u.key(Qt::Key_Escape);
        EXPECT_TRUE(u.waitFor([&] { return !g->activeEditor(); }));
        EXPECT_EQ(u.gui([&] { return g->Cells(5, 1); }), "167.CTS67");

        // A click on another cell closes the list as well.
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, 4, 3); })));
        ASSERT_TRUE(u.waitFor([&] { return listOpen(comboEditor(g)) && legendUp(); }));
        box = u.gui([&] { return comboEditor(g); });
        ASSERT_TRUE(u.click(u.gui([&] { return cellOnScreen(g, 1, 1); })));
        EXPECT_TRUE(u.waitFor([&] { return !listOpen(box) && keysUp(); }))
            << "a click elsewhere closes the list and brings the keys back";
        EXPECT_EQ(u.gui([&] { return g->Cells(4, 3); }), ToneNames[0]);
    });
}

} // namespace
