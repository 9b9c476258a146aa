// The generation dialog's handlers: the start frequencies checked as they are
// left, the Rx start kept in step with the Tx one, and the run written straight
// into the main window's A or B grid.

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ChannelMath.h"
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
    const double step = StrToDoubleDef(ComboBoxChannelStep->Text(), 12.5) * 0.001;
    if (toB)
        w->BCL_ClearAll->Click();

    double tx = StrToDoubleDef(AdvEditStratTxFreq->Text(), 0.0);
    double rx = StrToDoubleDef(AdvEditStratRxFreq->Text(), 0.0);
    if (!TypedMhzInRange(tx)) {
        ShowCreateError("Tx Frequency Error!!!");
        return;
    }
    if (!TypedMhzInRange(rx)) {
        ShowCreateError("Rx Frequency Error!!!");
        return;
    }

    g->SetRowCount(count + 1);
    if (toB)
        for (int r = 1; r <= count; ++r)
            w->ResetBchRow(r);

    for (int i = 1; i <= count; ++i) {
        const std::string number = std::to_string(i);
        g->setCells(0, i, number);
        if (toA) {
            g->setCells(1, i, FormatFixed5(tx));
            g->setCells(2, i, FormatFixed5(rx));
        } else {
            g->setCells(1, i, "#CH " + number + "#");
            g->setCells(2, i, FormatFixed5(tx));
            g->setCells(3, i, FormatFixed5(rx));
        }
        // Each step is added to the last value; "%.5f" hides the rounding the sum carries.
        tx += step;
        rx += step;
        if (i < count && (tx > TypedMhzMax || rx > TypedMhzMax)) {
            ShowCreateError("Frequency Over Range!!!");
            g->SetRowCount(i + 1);
            if (toB)
                g->setTopRow(1);
            hide();
            return;
        }
    }
    if (toB)
        g->setTopRow(1);
    hide();
}
