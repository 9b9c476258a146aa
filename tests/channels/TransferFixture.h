#pragma once
// The window on the simulated radio for the table-transfer tests: the radio's
// type in the information grid, no identification pass, and helpers that step
// a transfer exchange by exchange through the real poll tick, fill the grids
// and compare them with the radio's memory.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ToneTables.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "tests/support/SimWindowFixture.h"

class TransferFixture : public SimWindowFixture
{
protected:
    /** Starts the window on a radio holding @p state; the type cell shows its type. */
    TFormMain& open(sim::RadioState state)
    {
        const std::string type = state.type;
        TFormMain& w = startWithRadio(std::move(state));
        EXPECT_TRUE(ComPort.Opened);
        w.IdentifyStep = 0;
        w.AdvStringGridInfo->setCells(1, 0, type);
        return w;
    }

    /** Lets the radio answer and ticks until no transfer runs; returns the exchanges made. */
    int finish(int limit = 400)
    {
        int n = 0;
        while (TransferRunning() && n < limit) {
            exchange();
            ++n;
        }
        EXPECT_FALSE(TransferRunning()) << "the transfer did not end";
        return n;
    }


    /** Lines the program has written since the radio last read, without waiting. */
    int linesWaiting() { return radio->pump(0); }

    // ---- Tables --------------------------------------------------------------------

    /** Channel @p i (from 0) of the A tables the tests use: distinct, within the band. */
    static sim::AChannel aChannel(int i)
    {
        return {400000000u + uint32_t(i) * 400010u, 482000000u - uint32_t(i) * 300020u};
    }

    /** An A radio with @p n channels and band @p band. */
    static sim::RadioState aRadio(int n, int band = 1)
    {
        sim::RadioState s = sim::RadioState::defaults("A");
        s.aTable.clear();
        for (int i = 0; i < n; ++i)
            s.aTable.push_back(aChannel(i));
        s.aBand = band;
        return s;
    }

    /** Hertz of A grid row @p row as the tests fill it (on the 6.25 kHz raster). */
    static uint32_t aRowHz(int row, bool rx) { return 400000000u + uint32_t(row) * 6250u * (rx ? 37u : 53u); }

    /** Fills the A grid with @p n channels and the empty entry row. */
    void fillAGrid(int n)
    {
        Grid* g = window->AdvColumnGridACH;
        g->SetRowCount(n + 2);
        for (int r = 1; r <= n + 1; ++r) {
            g->setCells(0, r, std::to_string(r));
            g->setCells(1, r, r <= n ? FormatFixed5(aRowHz(r, false) / 1e6) : "");
            g->setCells(2, r, r <= n ? FormatFixed5(aRowHz(r, true) / 1e6) : "");
        }
    }

    /** The A grid holds exactly the radio's table. */
    void expectAGridIs(const std::vector<sim::AChannel>& table)
    {
        Grid* g = window->AdvColumnGridACH;
        ASSERT_EQ(g->RowCount(), int(table.size()) + 1);
        for (int r = 1; r < g->RowCount(); ++r) {
            ASSERT_EQ(g->Cells(0, r), std::to_string(r));
            ASSERT_EQ(g->Cells(1, r), FormatFixed5(table[r - 1].txHz / 1e6)) << "row " << r;
            ASSERT_EQ(g->Cells(2, r), FormatFixed5(table[r - 1].rxHz / 1e6)) << "row " << r;
        }
    }

    /** Fills the B grid with @p n valid rows that differ in every column. */
    void fillBGrid(int n)
    {
        Grid* g = window->AdvColumnGridBCH;
        g->SetRowCount(n + 1);
        for (int r = 1; r <= n; ++r) {
            window->ResetBchRow(r);
            const std::string cells[] = {
                std::to_string(r), "Ch " + std::to_string(r), FormatFixed5((446000000 + r * 12500) / 1e6),
                FormatFixed5((446000000 + r * 6250) / 1e6), ToneNames[r * 40], ToneNames[1300 - r * 7],
                ShowChItems[r % 2], NarrowBandItems[(r / 2) % 2], TxPowerItems[(r / 3) % 2], ScramblerItems[r % 10],
                "1", r % 2 ? "1" : "0", r % 3 ? "1" : "0", r % 4 ? "1" : "0", r % 5 ? "1" : "0",
            };
            for (int c = 0; c < 15; ++c)
                g->setCells(c, r, cells[c]);
        }
    }

    /** The channel fillBGrid() puts into row @p r, as the radio stores it after a write. */
    static sim::BChannel bRowWritten(int r)
    {
        sim::BChannel c;
        c.number = r;
        c.txHz = uint32_t(446000000 + r * 12500);
        c.rxHz = uint32_t(446000000 + r * 6250);
        c.txTone = ToneCodes[r * 40];
        c.rxTone = ToneCodes[1300 - r * 7];
        c.name = ("Ch " + std::to_string(r) + "        ").substr(0, 8);
        c.show = r % 2;
        c.narrow = (r / 2) % 2;
        c.power = (r / 3) % 2;
        c.scrambler = r % 10;
        c.emphasis = 1;
        c.compandor = r % 2 ? 1 : 0;
        c.scan = r % 3 ? 1 : 0;
        c.busy = r % 4 ? 1 : 0;
        c.sendId = r % 5 ? 1 : 0;
        return c;
    }

    /** B grid row @p row shows radio channel @p c as a BRCH reply brings it. */
    void expectBRowIs(int row, const sim::BChannel& c)
    {
        Grid* g = window->AdvColumnGridBCH;
        const std::string flags[] = {"0", "1"};
        const std::vector<std::string> want = {
            std::to_string(row), c.name.substr(0, 8), FormatFixed5(c.txHz / 1e6), FormatFixed5(c.rxHz / 1e6),
            ToneNames[ToneIndexOfCode(c.txTone)], ToneNames[ToneIndexOfCode(c.rxTone)], ShowChItems[c.show & 1],
            NarrowBandItems[c.narrow & 1], TxPowerItems[c.power & 1], ScramblerItems[c.scrambler & 31],
            flags[c.emphasis & 1], flags[c.compandor & 1], flags[c.scan & 1], flags[c.busy & 1], flags[c.sendId & 1]};
        std::vector<std::string> got;
        for (int col = 0; col < 15; ++col)
            got.push_back(g->Cells(col, row));
        EXPECT_EQ(got, want) << "row " << row;
    }

    /** The control state after a transfer has ended with the port open. */
    void expectIdle()
    {
        TFormMain& w = *window;
        EXPECT_FALSE(TransferRunning());
        EXPECT_TRUE(w.TntButtonReadACH->isEnabled());
        EXPECT_TRUE(w.TntButtonWriteBCH->isEnabled());
        EXPECT_TRUE(w.AdvColumnGridACH->isEnabled());
        EXPECT_TRUE(w.AdvColumnGridBCH->isEnabled());
        for (QWidget* b : {static_cast<QWidget*>(w.AdvWiiProgressBarRACH), static_cast<QWidget*>(w.AdvCircularProgressWACH),
                           static_cast<QWidget*>(w.AdvWiiProgressBarRBCH), static_cast<QWidget*>(w.AdvCircularProgressWBCH)})
            EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
        EXPECT_EQ(w.StatusProgressBar->Position(), w.StatusProgressBar->Max());
        EXPECT_TRUE(w.TimerSys->Enabled());
    }
};
