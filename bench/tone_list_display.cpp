// How soon the tone list is on the screen after the press that opens it, on a real
// display: an Xvfb server of its own with openbox, the real window maximised on it,
// each click sent through the X server. A figure runs from the press (just before
// it goes to the X server) to the end of the list's first paint. Beside it, what the
// window painted between the press and the list (the grid, the strip above it),
// and a bare editable drop-down with the same 1301 names, opened by a click on its
// arrow. Median and maximum over the clicks; one frame is 16 ms. The first click of
// each, a warm-up one, is shown apart: it makes what later clicks use again.
//
// bench_tone_list_display [clicks]   (default 100)

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "bench/BenchWindow.h"
#include "bench/Spread.h"
#include "channels/CreatChForm.h"
#include "channels/ToneTables.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/FakePortTree.h"
#include "tests/support/ScreenUser.h"
#include "tests/support/XSession.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

/** Whether @p o is the viewport of a drop-down's open list. */
bool isListViewport(QObject* o)
{
    QObject* view = o->parent();
    return qobject_cast<QAbstractItemView*>(view) && view->parent() && view->parent()->inherits("QComboBoxPrivateContainer") &&
           static_cast<QAbstractItemView*>(view)->viewport() == o;
}

/** Times the first paint of a list after a press, and what other windows painted before it. */
class TimingApp : public QApplication
{
public:
    using QApplication::QApplication;

    /** Starts a round: the press is about to be sent. */
    void arm(Clock::time_point pressSent)
    {
        m_sent = pressSent;
        m_otherPaintMs = 0;
        m_otherPaints = 0;
        m_armed = true;
        m_painted = false;
    }
    bool painted() const { return m_painted; }
    /** Press to the end of the list's first paint, in ms. */
    double toListPainted() const { return msSince(m_sent, m_listPainted); }
    /** Time other widgets spent painting between the press and the list's paint, in ms. */
    double otherPaintMs() const { return m_otherPaintMs; }
    int otherPaints() const { return m_otherPaints; }

    /** Press sent to the press received from the X server, in ms. */
    double toPressReceived() const { return msSince(m_sent, m_pressReceived); }
    /** Press sent to the press handled (the grid's handlers and the list shown), in ms. */
    double toPressHandled() const { return msSince(m_sent, m_pressHandled); }

    bool notify(QObject* o, QEvent* e) override
    {
        if (m_armed && e->type() == QEvent::MouseButtonPress && o->isWindowType()) {
            m_pressReceived = Clock::now();
            const bool result = QApplication::notify(o, e);
            m_pressHandled = Clock::now();
            return result;
        }
        if (!m_armed || e->type() != QEvent::Paint)
            return QApplication::notify(o, e);
        const auto start = Clock::now();
        const bool result = QApplication::notify(o, e);
        const auto end = Clock::now();
        if (isListViewport(o)) {
            m_listPainted = end;
            m_painted = true;
            m_armed = false;
        } else {
            m_otherPaintMs += msSince(start, end);
            ++m_otherPaints;
        }
        return result;
    }

private:
    bool m_armed = false;
    std::atomic<bool> m_painted{false};
    Clock::time_point m_sent;
    Clock::time_point m_listPainted;
    Clock::time_point m_pressReceived;
    Clock::time_point m_pressHandled;
    double m_otherPaintMs = 0;
    int m_otherPaints = 0;
};

void print(const char* what, const std::vector<double>& ms)
{
    const Spread f = SpreadOf(ms);
    const auto over = std::count_if(ms.begin(), ms.end(), [](double v) { return v >= 16.0; });
    std::printf("%-62s median %7.3f ms   max %7.3f ms   %s", what, f.median, f.max,
                f.max < FrameMs ? "within one frame" : "OVER one frame");
    if (over > 0)
        std::printf(" (%ld of %zu)", long(over), ms.size());
    std::printf("\n");
}

struct Round {
    std::vector<double> toPainted;
    std::vector<double> toReceived;
    std::vector<double> toHandled;
    std::vector<double> otherPaint;
    std::vector<double> otherPaints;
    double first = 0; // the first click, a warm-up one
    bool ok = true;
};

/**
 * Clicks @p runs times (after three warm-up clicks) at the place @p target gives for
 * click i, measuring each list's first paint; @p close closes the list again.
 */
Round clickRounds(TimingApp& app, int runs, const std::function<QPoint(int)>& target,
                  const std::function<void(ScreenUser&)>& close)
{
    Round r;
    ScreenUser::run([&](ScreenUser& u) {
        for (int i = -3; i < runs && r.ok; ++i) {
            u.moveTo(u.gui([&] { return target(i); }));
            // Let whatever the last round left (its repaints, the pointer's move) settle.
            for (int settle = 0; settle < 3; ++settle)
                u.gui([] {});
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            u.gui([&] { app.arm(Clock::now()); });
            u.press();
            if (!u.waitFor([&] { return app.painted(); }, 10000)) {
                std::fprintf(stderr, "click %d: no list was painted\n", i);
                r.ok = false;
            }
            u.release();
            if (i == -3 && r.ok)
                r.first = u.gui([&] { return app.toListPainted(); });
            if (i >= 0 && r.ok) {
                r.toPainted.push_back(u.gui([&] { return app.toListPainted(); }));
                r.toReceived.push_back(u.gui([&] { return app.toPressReceived(); }));
                r.toHandled.push_back(u.gui([&] { return app.toPressHandled(); }));
                r.otherPaint.push_back(u.gui([&] { return app.otherPaintMs(); }));
                r.otherPaints.push_back(u.gui([&] { return double(app.otherPaints()); }));
            }
            close(u);
        }
    });
    return r;
}

/** Prints the figures of @p r; @p handled says what handling the press does. */
void print(const char* what, const Round& r, const char* handled)
{
    print(what, r.toPainted);
    print("  press sent to press received (X server, event queue)", r.toReceived);
    print(handled, r.toHandled);
    print("  window painted between the press and the list", r.otherPaint);
    std::printf("  first click, a warm-up one: press to list painted %.3f ms\n", r.first);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 100;
    std::string error;
    const std::unique_ptr<XSession> session = XSession::start(error);
    if (!session) {
        std::fprintf(stderr, "No X display: %s\n", error.c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        TimingApp app(argc, argv);
        ScopedResponder responder;
        FakePortTree tree; // no radio: the type selector shows the channel pages
        auto window = std::make_unique<TFormMain>();
        TFormCreateChannels dialog(window.get());
        FormCreateChannels = &dialog;
        TFormMain& w = *window;
        w.show();
        Grid* b = ShowFullBPage(w);
        QApplication::setActiveWindow(&w);
        ScreenUser::run([&](ScreenUser& u) {
            u.waitFor([&] { return w.windowHandle()->isExposed() && w.isActiveWindow() && w.isMaximized(); });
        });
        std::printf("%d clicks each, Xvfb + openbox on %s, window %dx%d\n", runs, session->display().c_str(), w.width(),
                    w.height());

        // ---- The tone list of the B grid --------------------------------------------------------
        const Round grid = clickRounds(
            app, runs,
            [&](int i) {
                const int row = (i + 3) % 10 + 1;
                const QModelIndex cell = b->model()->index(row - 1, 4 + row % 2);
                b->scrollTo(cell);
                return b->viewport()->mapToGlobal(b->visualRect(cell).center());
            },
            [&](ScreenUser& u) {
                // The list closes, then the edit ends: a key sent while the list still holds
                // the keyboard would go to the list.
                u.key(Qt::Key_Escape);
                u.waitFor([&] { return w.PanelKeyB->isVisible(); });
                u.key(Qt::Key_Escape);
                u.waitFor([&] { return !b->activeEditor(); });
            });
        if (!grid.ok) {
            result = 1;
        } else {
            print("tone list of the grid: press to list painted", grid, "  press to press handled (editor, list shown, legend)");
            const Spread paints = SpreadOf(grid.otherPaints);
            std::printf("  widgets painted before the list: median %.0f, max %.0f\n", paints.median, paints.max);
        }

        // ---- A bare editable drop-down with the same names -----------------------------------------
        QWidget bare;
        bare.setWindowTitle(QStringLiteral("bare drop-down"));
        auto* layout = new QVBoxLayout(&bare);
        auto* box = new QComboBox(&bare);
        box->setEditable(true);
        QStringList names;
        for (const std::string& n : ToneNames)
            names << QString::fromLatin1(n.c_str());
        box->addItems(names);
        layout->addWidget(box);
        layout->addStretch();
        bare.resize(300, 200);
        bare.show();
        QApplication::setActiveWindow(&bare);
        ScreenUser::run([&](ScreenUser& u) {
            u.waitFor([&] { return bare.windowHandle()->isExposed() && bare.isActiveWindow(); });
        });
        const Round plain = clickRounds(
            app, runs,
            [&](int i) {
                QStyleOptionComboBox opt;
                opt.initFrom(box);
                opt.editable = true;
                const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, box);
                // Two places on the arrow by turns, so no two clicks make a double click.
                return box->mapToGlobal(arrow.center() + QPoint(i % 2 ? 4 : -4, 0));
            },
            [&](ScreenUser& u) {
                u.key(Qt::Key_Escape);
                u.waitFor([&] { return !box->view()->isVisible(); });
            });
        if (!plain.ok) {
            result = 1;
        } else {
            print("bare drop-down, 1301 names: press to list painted", plain, "  press to press handled (list shown)");
        }
        FormCreateChannels = nullptr;
    }
    return result;
}
