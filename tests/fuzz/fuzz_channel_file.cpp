// Arbitrary bytes as a channel file loaded into a real grid (the first byte picks the
// B table's 15 columns or the A table's 3), and as a settings file. Loading never
// crashes; a table beyond the limits is refused and leaves the grid as it was, and
// nothing else is refused; otherwise the grid ends with one row per line and at least
// its own columns, within the limits; and whatever was loaded is saved and read back
// cell for cell whenever the saved text is read with the comma (cells full of other
// separators may make a later line guess another one, which the format cannot prevent).
// Inputs of a few KiB reach the limits (a line of 1 000 fields over 2 000 lines);
// scripts/fuzz.sh lets them grow that long.

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "channels/SettingsFile.h"
#include "platform/ChannelFileFormat.h"
#include "platform/TextFile.h"
#include "platform/ui/Grid.h"
#include "tests/support/ChannelFileText.h"

namespace {

struct Harness
{
    QApplication* app = nullptr;
    QTemporaryDir folder;
    std::string file;
    std::unique_ptr<Grid> grids[2]; // A, B
};

Harness* H = nullptr;

// The grid of the table, as a fresh one would be: two channel rows of known texts.
Grid& resetGrid(bool bTable)
{
    std::unique_ptr<Grid>& grid = H->grids[bTable];
    if (!grid)
        grid = std::make_unique<Grid>(1);
    std::vector<GridColumn> columns(bTable ? 15 : 3);
    for (size_t c = 0; c < columns.size(); ++c) {
        columns[c].header = QStringLiteral("H%1").arg(c);
        const bool frequency = bTable ? (c == 2 || c == 3) : c > 0;
        columns[c].editor = frequency ? EditorType::Float : EditorType::Normal;
    }
    grid->SetRowCount(0);
    grid->setColumns(columns);
    grid->SetRowCount(3);
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < grid->ColCount(); ++c)
            grid->setCells(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
    return *grid;
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

std::vector<std::vector<std::string>> cellsOf(const Grid& grid)
{
    std::vector<std::vector<std::string>> cells(size_t(grid.RowCount()));
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            cells[size_t(r)].push_back(grid.Cells(c, r));
    return cells;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    H = new Harness;
    H->app = new QApplication(*argc, *argv);
    if (!H->folder.isValid())
        std::abort();
    H->file = QFile::encodeName(H->folder.filePath(QStringLiteral("in.ach"))).toStdString();
    // libFuzzer leaves through exit(): remove the scratch folder then.
    std::atexit([] {
        H->grids[0].reset();
        H->grids[1].reset();
        delete H;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool bTable = data[0] & 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    // As a settings file: 16 values or nothing, and what is read is written back alike.
    if (const auto values = DecodeSettingsFile(text)) {
        check(DecodeSettingsFile(EncodeSettingsFile(*values)) == values);
    } else {
        check(channelfile::SplitLines(text).size() != size_t(BsysCount));
    }

    // As a channel file, through the file system like the Load button.
    {
        std::ofstream out(H->file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    Grid* grid = &resetGrid(bTable);
    const int ownColumns = grid->ColCount();
    const auto lines = channelfile::SplitLines(text);
    const auto separatorOfFile = channelfile::ChooseSeparator(lines);
    size_t widest = size_t(ownColumns);
    for (std::string_view line : lines)
        widest = std::max(widest, channelfile::CountFields(line, separatorOfFile));
    const bool beyondLimits =
        widest > channelfile::MaxColumns || std::max<size_t>(lines.size(), 1) > channelfile::MaxCells / widest;
    const auto before = cellsOf(*grid);
    try {
        grid->LoadFromCSV(H->file, -1);
        check(!beyondLimits);
    } catch (const FileError& e) {
        check(beyondLimits && e.error() == EFBIG);
        check(cellsOf(*grid) == before);
        return 0;
    }

    check(grid->RowCount() == std::max<int>(int(lines.size()), 1));
    check(grid->ColCount() >= ownColumns);
    check(size_t(grid->ColCount()) <= channelfile::MaxColumns);
    check(size_t(grid->RowCount()) * size_t(grid->ColCount()) <= channelfile::MaxCells);

    // Saved and read back: the same cells, frequency columns in their number format. A
    // table of many cells (near the limits) takes seconds to compare under the sanitizers,
    // and says nothing that a smaller one does not.
    if (size_t(grid->RowCount()) * size_t(grid->ColCount()) > 20000)
        return 0;
    const std::string saved = grid->CsvText();
    const auto savedLines = channelfile::SplitLines(saved);
    check(int(savedLines.size()) == grid->RowCount());
    const auto separator = channelfile::ChooseSeparator(savedLines[0], savedLines.size() > 1 ? savedLines[1] : "");
    if (separator == ',') {
        const auto table = DecodeTable(saved);
        for (int r = 0; r < grid->RowCount(); ++r) {
            check(int(table[size_t(r)].size()) == grid->ColCount());
            for (int c = 0; c < grid->ColCount(); ++c) {
                std::string cell = grid->Cells(c, r);
                if (grid->Column(c).editor == EditorType::Float)
                    cell = channelfile::NumberColumnText(cell);
                check(table[size_t(r)][size_t(c)] == cell);
            }
        }
    }

    return 0;
}
