// Load and Save of A channel files of 199, 10 000 and 100 000 channels on the real
// grid with the A table's columns, shown on the offscreen platform. Beside each Load
// stands a plain read of the same file into memory, and beside it a fill of the grid
// cell by cell through setCells (what a load without its quiet fill would cost).
// After the load the event loop runs on with a 1 ms timer and a scroll to the last
// row: its longest gap is the longest time the window would not answer. For scale,
// the same with nothing to do (the machine's own jitter) and with a scroll back and a
// repaint. Each size runs in a child process of its own, so peak memory is that
// size's alone.
//
// bench_channel_files [rounds]   (default 3 rounds; each figure is the best round's,
//                                 memory is the first round's)

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/TextFunctions.h"
#include "bench/RunSelf.h"
#include "platform/ChannelFileFormat.h"
#include "platform/TextFile.h"
#include "forms/ChannelColumns.h"
#include "platform/ui/Grid.h"

namespace {

double seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// Resident memory now and its peak since the last reset, in KiB.
long statusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0)
            return std::atol(line.c_str() + n + 1);
    return 0;
}

// Starts a new peak-memory measurement (the kernel resets VmHWM to the current RSS).
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string channelFile(int channels)
{
    std::string text = "CH,Tx Freq. ,Rx Freq. \r\n";
    for (int ch = 1; ch <= channels; ++ch) {
        const double mhz = 400.0 + (ch % 13120) * 0.00625;
        text += std::to_string(ch) + "," + FormatFixed5(mhz) + "," + FormatFixed5(mhz + 5.0) + "\r\n";
    }
    return text;
}

std::unique_ptr<Grid> aGrid(QWidget* parent)
{
    auto grid = std::make_unique<Grid>(1, parent);
    grid->setColumns(AChannelColumns());
    grid->SetRowCount(2);
    grid->setFixedWidth(64 + 112 + 132 + 24);
    return grid;
}

// Runs the event loop for @p ms with a 1 ms timer; the longest gap between its ticks.
double longestStall(int ms, const std::function<void()>& first)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start(1);
    QTimer::singleShot(0, first);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return double(longest) / 1e9;
}

struct Figures {
    double read = 1e9, load = 1e9, fill = 1e9, save = 1e9, stall = 1e9, paint = 1e9, idle = 1e9;
    long loadPeakKb = 0, loadKeptKb = 0, savePeakKb = 0;
};

// Runs the event loop for @p ms: the window is shown and painted before anything is measured.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One size, in a process of its own: "load" times the read, LoadFromCSV, the stall after
// it and SaveToCSV; "fill" times filling the same grid cell by cell through setCells.
int runSize(int argc, char** argv, const std::string& mode, const std::string& file, int rounds)
{
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    window.resize(360, 600);
    window.show();
    settle(200);
    Figures f;
    const std::string saved = file + ".saved.ach";
    for (int round = 0; round < rounds; ++round) {
        auto grid = aGrid(&window);
        layout->addWidget(grid.get());
        settle(100);

        QElapsedTimer t;
        t.start();
        const std::string bytes = ReadFileText(file, channelfile::MaxFileBytes);
        f.read = std::min(f.read, seconds(t));

        if (mode == "fill") {
            t.restart();
            const auto lines = channelfile::SplitLines(bytes);
            grid->SetRowCount(int(lines.size()));
            std::vector<std::string> fields;
            for (size_t i = 0; i < lines.size(); ++i) {
                channelfile::SplitFields(lines[i], ',', fields);
                for (size_t c = 0; c < fields.size(); ++c)
                    grid->setCells(int(c), int(i), fields[c]);
            }
            f.fill = std::min(f.fill, seconds(t));
            continue;
        }

        const long base = statusKb("VmRSS:");
        resetPeak();
        t.restart();
        grid->LoadFromCSV(file, -1);
        f.load = std::min(f.load, seconds(t));
        if (round == 0) {
            f.loadPeakKb = statusKb("VmHWM:") - base;
            f.loadKeptKb = statusKb("VmRSS:") - base;
        }
        // The first paint after the load, then a jump to the last row.
        Grid* g = grid.get();
        f.stall = std::min(f.stall, longestStall(300, [g] { g->setTopRow(g->RowCount() - 1); }));
        // For scale: the longest gap with nothing to do, and with one more scroll and repaint.
        f.idle = std::min(f.idle, longestStall(300, [] {}));
        f.paint = std::min(f.paint, longestStall(300, [g] {
            g->setTopRow(1);
            g->viewport()->update();
        }));

        const long beforeSave = statusKb("VmRSS:");
        resetPeak();
        t.restart();
        grid->SaveToCSV(saved);
        f.save = std::min(f.save, seconds(t));
        if (round == 0)
            f.savePeakKb = statusKb("VmHWM:") - beforeSave;
        if (ReadFileText(saved, channelfile::MaxFileBytes) != bytes) {
            std::fprintf(stderr, "the saved file differs from the loaded one\n");
            return 1;
        }
    }
    std::printf("%.6f %.6f %.6f %.6f %.6f %.6f %.6f %ld %ld %ld\n", f.read, f.load, f.fill, f.save, f.stall, f.paint, f.idle,
                f.loadPeakKb,
                f.loadKeptKb, f.savePeakKb);
    return 0;
}

bool runChild(const char* mode, const std::string& file, int rounds, Figures& f)
{
    std::string text;
    return RunSelf({"--size", mode, file, std::to_string(rounds)}, text)
           && std::sscanf(text.c_str(), "%lf %lf %lf %lf %lf %lf %lf %ld %ld %ld", &f.read, &f.load, &f.fill, &f.save,
                          &f.stall, &f.paint, &f.idle, &f.loadPeakKb, &f.loadKeptKb, &f.savePeakKb) == 10;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 5 && std::strcmp(argv[1], "--size") == 0)
        return runSize(1, argv, argv[2], argv[3], std::max(1, std::atoi(argv[4])));
    const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 3;

    char folderTemplate[] = "/tmp/corvane-bench-XXXXXX";
    if (!mkdtemp(folderTemplate))
        return 1;
    const std::string folder = folderTemplate;

    std::printf("A channel files on the grid, best of %d rounds (memory from the first round)\n", rounds);
    std::printf("%8s %9s %8s %8s %11s %8s %9s %9s %8s %10s %10s %10s\n", "channels", "file KiB", "read ms", "load ms",
                "setCells ms", "save ms", "stall ms", "paint ms", "idle ms", "load +KiB", "kept +KiB", "save +KiB");
    Figures ten{};
    for (int channels : {199, 10000, 100000}) {
        const std::string file = folder + "/a" + std::to_string(channels) + ".ach";
        const std::string text = channelFile(channels);
        WriteFileText(file, text);
        Figures f, fill;
        if (!runChild("load", file, rounds, f) || !runChild("fill", file, rounds, fill)) {
            std::printf("%8d  failed\n", channels);
            continue;
        }
        f.fill = fill.fill;
        std::printf("%8d %9.0f %8.2f %8.2f %11.2f %8.2f %9.2f %9.2f %8.2f %10ld %10ld %10ld\n", channels,
                    text.size() / 1024.0, f.read * 1e3, f.load * 1e3, f.fill * 1e3, f.save * 1e3, f.stall * 1e3,
                    f.paint * 1e3, f.idle * 1e3, f.loadPeakKb,
                    f.loadKeptKb, f.savePeakKb);
        if (channels == 10000)
            ten = f;
        else if (channels == 100000 && ten.load > 0)
            std::printf("100 000 / 10 000: load time x%.1f, save time x%.1f, load memory x%.1f, save memory x%.1f\n",
                        f.load / ten.load, f.save / ten.save, double(f.loadPeakKb) / double(std::max(1L, ten.loadPeakKb)),
                        double(f.savePeakKb) / double(std::max(1L, ten.savePeakKb)));
    }
    std::filesystem::remove_all(folder);
    return 0;
}
