// Channel table transfers: one channel per command line, driven by the radio's
// replies. Each reply handler stores what its reply carries and sends the next
// request itself; when the radio stays silent the poll timer sends the current
// request again, so every step here must be safe to repeat.

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ChannelMath.h"
#include "channels/ChannelRow.h"
#include "channels/GridRows.h"
#include "link/LinkState.h"
#include "link/Wire.h"

namespace {

/** The last BRCH reply taken by the running B read (see onBrchReply). */
std::string lastBReadReply;

void startProgress(TFormMain& w, int max, const char* text)
{
    w.StatusProgressBar->setMax(max);
    w.StatusProgressBar->setText(QString::fromLatin1(text));
    w.StatusProgressBar->setPosition(1);
}

/** True when the connected radio is of @p type ("A" or "B"); otherwise says so in an error box. */
bool radioIsOfType(TFormMain& w, const char* type)
{
    if (w.AdvStringGridInfo->Cells(1, InfoRowType) == type)
        return true;
    MessageBox(QStringLiteral("Device is Not Type ") + QLatin1String(type), QStringLiteral("Error"), IconError);
    return false;
}

/**
 * The number of A rows from row 1 on that the cut before a write keeps: those whose two
 * frequencies read (with "," as a decimal mark) within the band. Read only; the cut
 * itself rewrites the cells.
 */
int achRowsToWrite(Grid* g)
{
    const auto inBand = [](const std::string& cell) { return ChannelMhzInBand(ReadMhzText(cell)); };
    int r = 1;
    while (r < g->RowCount() && inBand(g->Cells(AchColTxFreq, r)) && inBand(g->Cells(AchColRxFreq, r)))
        ++r;
    return r - 1;
}

/**
 * A loaded file may hold more rows than the radio has channels. The radio ignores a row
 * past its last channel, so the write would send that row again for ever, and an 8-bit
 * cursor could wrap and overwrite channel 1 on. True (and nothing sent) when @p rows
 * exceed @p limit, after a box that names the limit; the table is left as it is.
 */
bool refuseTooManyRows(int rows, int limit)
{
    if (rows <= limit)
        return false;
    MessageBox(QStringLiteral("The table has %1 channels, the radio holds at most %2. Nothing was written.")
                   .arg(rows)
                   .arg(limit),
               QStringLiteral("Error"), IconError);
    return true;
}

/**
 * A radio that answers after the one-second repeat answers twice: the request and its
 * repeat. The second answer is for the row just taken (the cursor already stands on the
 * row after it). Taken again, it would send the next request a second time, so that every
 * row from there on went out twice, or move the cursor past a row still unanswered, so
 * that the write ended before the radio had taken its last rows. True for such an answer
 * while the transfer of @p cursor runs. (A B read moves on by answers counted, whatever
 * channel they carry, so it tells a repeat by its line instead: see onBrchReply.)
 */
bool isRepeatOfAnswerTaken(int cursor, int index)
{
    return cursor != 0 && index + 1 == cursor;
}

}  // namespace

// ---- A table ---------------------------------------------------------------------------

void TFormMain::TntButtonReadACHClick()
{
    PollTicks = 0;
    ReadAIndex = 1;
    UpdateConnectionControls(false);
    startProgress(*this, 32, "Read Channel");
    SendCommand(RchRequest(ReadAIndex));
}

void TFormMain::onRchReply(const std::string& line)
{
    const RchReply r = DecodeRch(line);
    if (!r.valid()) {
        ReadAIndex = 0;
        UpdateConnectionControls(true);
        return;
    }
    const int index = static_cast<int>(r.index);
    if (isRepeatOfAnswerTaken(ReadAIndex, index))
        return;
    Grid* g = AdvColumnGridACH;
    g->SetRowCount(index + 1);
    StatusProgressBar->setMax(static_cast<int>(r.total));
    StatusProgressBar->setPosition(index);
    TntRadioGroupModulation->setItemIndex(r.band);
    g->setCells(AchColNumber, index, std::to_string(index));
    g->setCells(AchColTxFreq, index, HzToCellText(r.txHz));
    g->setCells(AchColRxFreq, index, HzToCellText(r.rxHz));

    ReadAIndex = static_cast<uint8_t>(index + 1);
    if (ReadAIndex > AChannelsMax || r.index >= r.total) {
        ReadAIndex = 0;
        UpdateConnectionControls(true);
    } else {
        SendCommand(RchRequest(ReadAIndex));
    }
}

void TFormMain::TntButtonWriteACHClick()
{
    if (!radioIsOfType(*this, "A"))
        return;
    Grid* g = AdvColumnGridACH;
    if (refuseTooManyRows(achRowsToWrite(g), AChannelsMax))
        return;
    // Rows from the first invalid one on, the empty entry row included, are not written.
    for (int r = 1; r < g->RowCount(); ++r) {
        if (NormalizeAchRow(r) != r) {
            g->SetRowCount(r);
            break;
        }
    }
    if (g->RowCount() < 2)
        return;
    if (!CheckAchFrequencies())
        return;
    ShowAdjustWarning();

    WriteAIndex = 1;
    UpdateConnectionControls(false);
    startProgress(*this, g->RowCount(), "Write Channel");
    PollTicks = 0;
    SendAchChannel();
}

void TFormMain::SendAchChannel()
{
    Grid* g = AdvColumnGridACH;
    // Past the radio's last channel there is nothing it would echo: the write ends
    // there (a stray echo may move the cursor on a table that no write has checked).
    if (WriteAIndex == 0 || WriteAIndex > AChannelsMax || g->RowCount() <= WriteAIndex) {
        WriteAIndex = 0;
        UpdateConnectionControls(true);
        return;
    }
    const int row = WriteAIndex;
    SendCommand(PchCommand(row, PchHzOfCell(g->Cells(AchColTxFreq, row)), PchHzOfCell(g->Cells(AchColRxFreq, row))));
}

void TFormMain::onPchReply(const std::string& line)
{
    const PchEcho e = DecodePch(line);
    if (!e.valid())
        return;  // the poll timer repeats the current row
    if (isRepeatOfAnswerTaken(WriteAIndex, static_cast<int>(e.index)))
        return;
    // The echo's index, not the cursor, decides the next row.
    WriteAIndex = static_cast<uint8_t>(e.index + 1);
    StatusProgressBar->setPosition(WriteAIndex);
    Grid* g = AdvColumnGridACH;
    if (g->RowCount() > WriteAIndex) {
        SendAchChannel();
        return;
    }
    WriteAIndex = 0;
    UpdateConnectionControls(true);
    SendCommand(PchOkCommand(g->RowCount() - 1, TntRadioGroupModulation->ItemIndex()));
}

// ---- B table ---------------------------------------------------------------------------

void TFormMain::TntButtonReadBCHClick()
{
    ReadBIndex = 1;
    PollTicks = 0;
    lastBReadReply.clear();
    UpdateConnectionControls(false);
    startProgress(*this, BChannelsMax, "Read Channel");
    SendCommand(BrchRequest(ReadBIndex));
}

void TFormMain::TntButtonWriteBCHClick()
{
    if (!radioIsOfType(*this, "B"))
        return;
    Grid* g = AdvColumnGridBCH;
    if (refuseTooManyRows(g->RowCount() - 1, BChannelsMax))
        return;
    if (g->RowCount() < 2 || !CheckBchChannels())
        return;
    WriteBIndex = 1;
    UpdateConnectionControls(false);
    PollTicks = 0;
    startProgress(*this, g->RowCount(), "Write Channel");
    SendBchChannel();
}

void TFormMain::SendBchChannel()
{
    const int row = WriteBIndex;
    const int r = NormalizeBchRow(row);
    if (r != row) {
        WriteBIndex = 0;
        UpdateConnectionControls(true);
        ShowBchRowError(row, r);
        return;
    }
    SendCommand(BpchCommand(BchRowToRecord(BchRowCells(AdvColumnGridBCH, row))));
}

void TFormMain::onBrchReply(const std::string& line)
{
    const BchRecord rec = DecodeBrch(line);
    if (rec.channel == 0 || rec.channel > BChannelsMax) {
        if (ReadBIndex != 0) {
            UpdateConnectionControls(true);
            ReadBIndex = 0;
            StatusProgressBar->setPosition(StatusProgressBar->Max());
        }
        return;  // during a write the poll timer repeats the current row
    }
    Grid* g = AdvColumnGridBCH;
    // A radio that answers after the one-second repeat answers twice, and the
    // second answer is the same line again. During a read it must neither cut
    // the rows read since nor move the read on, or the read would end one answer
    // early and the last channel would find no row.
    const bool readRuns = ReadBIndex != 0 && WriteBIndex == 0;
    const bool repeatDuringRead = readRuns && line == lastBReadReply;
    if (readRuns)
        lastBReadReply = line;
    if (ReadBIndex != 0 && !repeatDuringRead)
        g->SetRowCount(rec.channel + 1);
    SetBchRowCells(g, rec.channel, BchRowFromRecord(rec));

    if (WriteBIndex != 0) {
        if (isRepeatOfAnswerTaken(WriteBIndex, rec.channel))
            return;
        ++WriteBIndex;
        StatusProgressBar->setPosition(WriteBIndex);
        if (g->RowCount() > WriteBIndex) {
            SendBchChannel();
        } else {
            WriteBIndex = 0;
            UpdateConnectionControls(true);
            StatusProgressBar->setPosition(StatusProgressBar->Max());
            TntButtonWriteBSYS->Click();
        }
    } else if (ReadBIndex != 0 && !repeatDuringRead) {
        ++ReadBIndex;
        StatusProgressBar->setPosition(ReadBIndex);
        if (ReadBIndex > BChannelsMax) {
            SendCommand(Kind::Bsys);
            ReadBIndex = 0;
            UpdateConnectionControls(true);
            StatusProgressBar->setPosition(StatusProgressBar->Max());
        } else {
            SendCommand(BrchRequest(ReadBIndex));
        }
    }
}

// ---- Repeat after a silence ------------------------------------------------------------

void TFormMain::RepeatTransferRequest()
{
    if (WriteAIndex != 0) {
        SendAchChannel();
    } else if (WriteBIndex != 0) {
        SendBchChannel();
    } else if (ReadAIndex != 0) {
        if (ReadAIndex <= AChannelsMax)
            SendCommand(RchRequest(ReadAIndex));
        else
            ReadAIndex = 0;
    } else if (ReadBIndex != 0) {
        if (ReadBIndex <= BChannelsMax)
            SendCommand(BrchRequest(ReadBIndex));
        else
            ReadBIndex = 0;
    }
}
