// The generation dialog's handlers: the start frequencies checked as they are
// left, the Rx start kept in step with the Tx one, and the run written straight
// into the main window's A or B grid.

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ChannelMath.h"
#include "channels/ChannelRow.h"
#include "channels/CreatChForm.h"
#include "channels/FrequencyEdit.h"

namespace {

/** The text a start edit gets back when its frequency is refused. */
const char* const StartFrequencyReset = "400.00000";

/** A refused run: @p text under the caption "Error", error icon. */
void ShowCreateError(const char* text)
{
    MessageBox(QString::fromLatin1(text), QStringLiteral("Error"), IconError);
}

/** True when both start frequencies lie within the typed range; otherwise a box names the
 *  first that does not. */
bool startsInRange(double tx, double rx)
{
    if (!TypedMhzInRange(tx)) {
        ShowCreateError("Tx Frequency Error!!!");
        return false;
    }
    if (!TypedMhzInRange(rx)) {
        ShowCreateError("Rx Frequency Error!!!");
        return false;
    }
    return true;
}

/** Gives grid @p g exactly @p count channel rows; in the B grid they start as default rows. */
void makeRunRows(TFormMain& w, Grid* g, bool toB, int count)
{
    g->SetRowCount(count + 1);
    if (toB)
        for (int r = 1; r <= count; ++r)
            w.ResetBchRow(r);
}

/** Writes channel @p i of a run into row @p i: its number and frequencies, and in the B grid
 *  the name "#CH i#". */
void writeRunRow(Grid* g, bool toB, int i, double tx, double rx)
{
    const std::string number = std::to_string(i);
    g->setCells(NumberColumn, i, number);
    if (toB) {
        g->setCells(BchColName, i, "#CH " + number + "#");
        g->setCells(BchColTxFreq, i, FormatFixed5(tx));
        g->setCells(BchColRxFreq, i, FormatFixed5(rx));
    } else {
        g->setCells(AchColTxFreq, i, FormatFixed5(tx));
        g->setCells(AchColRxFreq, i, FormatFixed5(rx));
    }
}

/** Writes @p count channels from @p tx and @p rx on, @p step MHz apart. A run whose next
 *  channel would pass the top of the range stops with a box; the grid keeps the rows written. */
void writeRun(Grid* g, bool toB, int count, double tx, double rx, double step)
{
    for (int i = 1; i <= count; ++i) {
        writeRunRow(g, toB, i, tx, rx);
        // Each step is added to the last value; "%.5f" hides the rounding the sum carries.
        tx += step;
        rx += step;
        if (i < count && (tx > TypedMhzMax || rx > TypedMhzMax)) {
            ShowCreateError("Frequency Over Range!!!");
            g->SetRowCount(i + 1);
            return;
        }
    }
}

} // namespace

void TFormCreateChannels::setVisible(bool visible)
{
    if (visible && !isVisible() && !m_showing) {
        m_showing = true;
        m_hideRequested = false;
        if (OnShow)
            OnShow();
        m_showing = false;
        if (m_hideRequested)
            return; // sent away by its own show handler: it never appears
    } else if (!visible && m_showing) {
        m_hideRequested = true;
        return;
    }
    QDialog::setVisible(visible);
}

void TFormCreateChannels::FormShow()
{
    TntCheckBoxUseSameFreqClick();

    const TabSheet* page = FormMain ? FormMain->TntPageControl->ActivePage() : nullptr;
    if (page && page == FormMain->TntTabSheetAType) {
        TargetTable = "ACH";
        dxSpinEditChannelNumbers->setMaximum(AChannelsMax);
    } else if (page && page == FormMain->TntTabSheetBType) {
        TargetTable = "BCH";
        // The spin box takes its value down to the new maximum by itself.
        dxSpinEditChannelNumbers->setMaximum(BChannelsMax);
    } else {
        TargetTable.clear();
        hide();
    }
}

void TFormCreateChannels::TntCheckBoxUseSameFreqClick()
{
    if (TntCheckBoxUseSameFreq->isChecked()) {
        AdvEditStratRxFreq->setEnabled(false);
        AdvEditStratRxFreq->SetText(AdvEditStratTxFreq->Text());
    } else {
        AdvEditStratRxFreq->setEnabled(true);
    }
}

void TFormCreateChannels::AdvEditStratTxFreqChange()
{
    if (TntCheckBoxUseSameFreq->isChecked())
        AdvEditStratRxFreq->SetText(AdvEditStratTxFreq->Text());
}

void TFormCreateChannels::AdvEditStratTxFreqExit(Edit* Sender)
{
    if (!Sender)
        return;
    const std::string typed = Sender->Text();
    if (typed.empty())
        return;
    const double mhz = ReadMhzText(typed);
    if (!TypedMhzInRange(mhz)) {
        ShowFrequencyRangeError(Sender->Text());
        Sender->SetText(StartFrequencyReset);
        return;
    }
    const std::string snapped = NearestRasterText(mhz);
    Sender->SetText(snapped);
    // Unlike a grid cell, a start edit tells also when only the form changed ("400").
    if (snapped != typed)
        ShowFrequencyAdjusted(typed, snapped);
}

void TFormCreateChannels::AdvEditStratRxFreqExit(Edit* Sender)
{
    AdvEditStratTxFreqExit(Sender);
}

void TFormCreateChannels::TntButtonCreateClick()
{
    TFormMain* w = FormMain;
    const bool toA = TargetTable == "ACH";
    const bool toB = TargetTable == "BCH";
    if (!w || (!toA && !toB))
        return; // shown while no channel page was active: there is no table to fill
    Grid* g = toA ? w->AdvColumnGridACH : w->AdvColumnGridBCH;
    // A disabled grid is being read from or written to the radio: a run written now
    // would mix with the transfer's rows.
    if (!g->isEnabled())
        return;

    const int count = dxSpinEditChannelNumbers->value();
    const double step = StrToDoubleDef(ComboBoxChannelStep->Text(), DefaultChannelStepKhz) * 0.001;
    if (toB)
        w->BCL_ClearAll->Click();
    const double tx = StrToDoubleDef(AdvEditStratTxFreq->Text(), 0.0);
    const double rx = StrToDoubleDef(AdvEditStratRxFreq->Text(), 0.0);
    if (!startsInRange(tx, rx))
        return;
    makeRunRows(*w, g, toB, count);
    writeRun(g, toB, count, tx, rx, step);
    if (toB)
        g->setTopRow(1);
    hide();
}
