// How quickly the channel grids answer the hand edits that touch many cells or
// list items, on the real window (offscreen):
// - a click on a B tone cell: the handler gives the 1301 tone names anew, the grid's
//   drop-down (kept from the click before, its list the same) takes them, drops
//   down, and the list is drawn;
// - the full A table (199 channels) filled and redrawn after Clear All, Clear All
//   of the full table, and a paste onto the last row that grows it to the full 199.
// Each figure is the median and the maximum over the runs; one frame is 16 ms.
// What a user sees of the tone list on a real display, from the press to the list's
// first paint, is measured by bench_tone_list_display.
//
// bench_grid_editing [runs]   (default 50)

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "bench/BenchWindow.h"
#include "bench/Spread.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/FakePortTree.h"

namespace {

/** Counts the paint events a widget receives, to be sure a redraw was measured. */
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void print(const char* what, const Spread& f, const char* note = "")
{
    std::printf("%-58s median %7.3f ms   max %7.3f ms   %s%s\n", what, f.median, f.max,
                f.max < FrameMs ? "within one frame" : "OVER one frame", note);
}

/** Runs @p prepare untimed and @p act timed, @p runs times (after two warm-up runs); in ms. */
std::vector<double> timeRuns(int runs, const std::function<void()>& prepare, const std::function<void()>& act)
{
    std::vector<double> ms;
    for (int i = -2; i < runs; ++i) {
        prepare();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        act();
        const double elapsed = double(t.nsecsElapsed()) / 1e6;
        if (i >= 0)
            ms.push_back(elapsed);
    }
    return ms;
}

/** Writes 199 channels into the A grid as a file load or the generation dialog does. */
void fillA(Grid* g, int rows)
{
    g->SetRowCount(rows);
    for (int r = 1; r < rows; ++r) {
        g->setCells(0, r, std::to_string(r));
        g->setCells(1, r, "446.00625");
        g->setCells(2, r, "446.00625");
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 50;
    QApplication app(argc, argv);
    ScopedResponder responder;
    FakePortTree tree; // no radio: the type selector shows the channel pages
    auto window = std::make_unique<TFormMain>();
    TFormMain& w = *window;
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    std::printf("%d runs each, offscreen, window %dx%d\n", runs, w.width(), w.height());

    // ---- The tone list of a B cell -------------------------------------------------------------
    Grid* b = ShowFullBPage(w);
    QCoreApplication::processEvents();

    int row = 0;
    bool listOk = true;
    std::vector<double> shown;
    std::vector<double> drawn;
    for (int i = -2; i < runs; ++i) {
        row = row % 10 + 1;
        const QModelIndex cell = b->model()->index(row - 1, 4 + row % 2);
        b->scrollTo(cell);
        QCoreApplication::processEvents();
        const QPoint at = b->visualRect(cell).center();
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(b->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        const double toShown = double(t.nsecsElapsed()) / 1e6;
        auto* box = qobject_cast<QComboBox*>(b->activeEditor());
        if (!box || box->count() != 1301 || !box->view()->isVisible()) {
            listOk = false;
            break;
        }
        // The list and whatever the click changed in the window are drawn by the event loop.
        PaintCounter counter;
        box->view()->viewport()->installEventFilter(&counter);
        QCoreApplication::processEvents();
        const double toDrawn = double(t.nsecsElapsed()) / 1e6;
        box->view()->viewport()->removeEventFilter(&counter);
        if (counter.paints == 0 || !w.PanelToneDescription->isVisible()) {
            listOk = false;
            break;
        }
        if (i >= 0) {
            shown.push_back(toShown);
            drawn.push_back(toDrawn);
        }
        QTest::keyClick(box->view(), Qt::Key_Escape); // the list closes
        QTest::keyClick(box, Qt::Key_Escape);         // and the edit ends
        QCoreApplication::processEvents();
    }
    if (!listOk) {
        std::fprintf(stderr, "the tone list did not open with 1301 names, drawn, beside the legend\n");
        return 1;
    }
    print("tone list: click to list dropped down (1301 names)", SpreadOf(shown));
    print("tone list: click to list drawn", SpreadOf(drawn));

    // ---- The full A table ----------------------------------------------------------------------
    w.TntRadioGroupPava82Type->setItemIndex(0);
    w.TntRadioGroupPava82TypeClick();
    w.TntPageControl->setActivePage(w.TntTabSheetAType);
    Grid* a = w.AdvColumnGridACH;
    PaintCounter aPaints;
    a->viewport()->installEventFilter(&aPaints);
    // The redraw is what the user sees: the grid's pending layout and paint, run by the event loop.
    const auto redraw = [] { QCoreApplication::processEvents(); };

    aPaints.paints = 0;
    const Spread fill = SpreadOf(timeRuns(
        runs, [&] { w.ACH_ClearAll->Click(); },
        [&] {
            fillA(a, 200);
            redraw();
        }));
    print("A table: fill 199 channels after Clear All, redraw", fill, a->RowCount() == 200 ? "" : "  (rows wrong)");
    const int fillPaints = aPaints.paints;

    aPaints.paints = 0;
    const Spread clear = SpreadOf(timeRuns(
        runs,
        [&] {
            fillA(a, 200);
            a->setTopRow(150);
        },
        [&] {
            w.ACH_ClearAll->Click();
            redraw();
        }));
    print("A table: Clear All of 199 channels, redraw", clear, a->RowCount() == 2 ? "" : "  (rows wrong)");
    const int clearPaints = aPaints.paints;

    // Row 2 is remembered; rows 1-197 are channels and 198 the entry row, shown at the bottom.
    aPaints.paints = 0;
    const Spread paste = SpreadOf(timeRuns(
        runs,
        [&] {
            fillA(a, 199);
            a->setCells(1, 198, std::string());
            a->setCells(2, 198, std::string());
            a->FocusCell(1, 198);
            a->scrollToBottom();
            w.ACHCopyRow = 2;
        },
        [&] {
            w.ACH_Past->Click();
            redraw();
        }));
    print("A table: paste onto the last row, growing to 199, redraw", paste,
          a->RowCount() == 200 && a->Cells(1, 198) == "446.00625" ? "" : "  (paste went wrong)");
    const int pastePaints = aPaints.paints;
    if (fillPaints == 0 || clearPaints == 0 || pastePaints == 0) {
        std::fprintf(stderr, "a redraw was not measured\n");
        return 1;
    }
    return 0;
}
