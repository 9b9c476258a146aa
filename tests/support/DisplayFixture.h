#pragma once
// The real window on the test's own X display, as the program starts it: the main
// window maximised by the window manager, the hidden generation dialog beside it, and
// real modal dialogs (no responder answers them). The person (ScreenUser) finds
// cells and controls on the screen through the helpers here.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <string>

#include "tests/support/GridFill.h"
#include "tests/support/QStringPrint.h"
#include "tests/support/ScreenUser.h"
#include "tests/support/WindowFixture.h"

class DisplayFixture : public WindowFixture
{
protected:
    /**
     * Starts the window with real dialogs and waits until the window manager has shown it
     * maximised on the screen and given it the focus. With @p page 0 or 1 the A or B
     * channel page is chosen and opened, as the type selector does it without a radio.
     */
    TFormMain& startOnScreen(int page = -1)
    {
        setDialogResponder(nullptr); // the fixture's responder comes back in its destructor
        TFormMain& w = start();
        QApplication::setActiveWindow(&w);
        const bool placed = QTest::qWaitFor(
            [&] {
                return w.windowHandle()->isExposed() && w.isActiveWindow() &&
                       w.frameGeometry() == w.screen()->availableGeometry();
            },
            ScreenUser::DefaultTimeoutMs);
        EXPECT_TRUE(placed) << "the window manager did not show the window maximised with the focus";
        if (page >= 0) {
            w.TntRadioGroupPava82Type->setItemIndex(page);
            w.TntRadioGroupPava82TypeClick();
            w.TntPageControl->setActivePage(page == 0 ? w.TntTabSheetAType : w.TntTabSheetBType);
        }
        QTest::qWait(0);
        return w;
    }

    /** The screen position of the centre of cell (@p col, @p row), row 0 the header cell;
     *  the cell is scrolled into view. Call on the GUI thread. */
    static QPoint cellOnScreen(Grid* g, int col, int row)
    {
        if (row == 0) {
            QHeaderView* h = g->horizontalHeader();
            g->horizontalScrollBar()->setValue(0);
            const QPoint p(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->viewport()->height() / 2);
            return h->viewport()->mapToGlobal(p);
        }
        const QModelIndex i = g->model()->index(row - g->FixedRows(), col);
        g->scrollTo(i);
        return g->viewport()->mapToGlobal(g->visualRect(i).center());
    }

    /** The screen position of the centre of @p w (or of @p local in it). Call on the GUI thread. */
    static QPoint onScreen(const QWidget* w, QPoint local = {})
    {
        return w->mapToGlobal(local.isNull() ? w->rect().center() : local);
    }

    /** The screen position of row @p row of the open list of @p box. Call on the GUI thread. */
    static QPoint listRowOnScreen(QComboBox* box, int row)
    {
        QAbstractItemView* list = box->view();
        const QModelIndex i = list->model()->index(row, box->modelColumn());
        list->scrollTo(i);
        // A row may be drawn wider than the list: its visible part is where the user clicks.
        return list->viewport()->mapToGlobal((list->visualRect(i) & list->viewport()->rect()).center());
    }

    /** The drop-down editor open in @p g, nullptr when none is. */
    static QComboBox* comboEditor(Grid* g) { return qobject_cast<QComboBox*>(g->activeEditor()); }
};
