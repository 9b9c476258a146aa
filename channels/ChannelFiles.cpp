// Channel tables on disk: "Load" and "Save" of both pages. A save first brings the
// table into its valid form (cut at the first invalid row, the rest normalised) and
// only then asks for a name; a load takes the file as it is and checks nothing, since
// the next save or write checks the rows anyway. A B file carries the 16 system
// settings in a file of its own beside it. File errors are thrown as FileError and
// reach the error box through the handler's binding.

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

#include "app/Radio_Config_Tool.h"
#include "channels/ChannelRow.h"
#include "channels/SettingsFile.h"
#include "platform/ChannelFileFormat.h"
#include "platform/TextFile.h"

namespace {

const QString FilterA = QStringLiteral("Pava82 A type (*.ach)|*.ACH");
const QString FilterB = QStringLiteral("Pava82 B type (*.bch)|*.BCH");

/** The dialogs open in the program's folder, and a relative typed name is taken from there. */
void enterProgramFolder()
{
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

/**
 * Cuts @p g at its first row that @p normalize does not accept; the rows kept are left
 * in their normal form. False when not one row is valid: the grid then keeps two rows
 * (the failed first row stays as the check left it, so the page never shows a bare row;
 * a table without a channel row gets row 1 back with its number) and FrequencyAdjusted
 * is forgotten, since nothing will be saved.
 */
bool cutToValidRows(TFormMain& w, Grid* g, int (TFormMain::*normalize)(int))
{
    for (int r = 1; r < g->RowCount(); ++r) {
        if ((w.*normalize)(r) != r) {
            g->SetRowCount(std::max(r, 2));
            if (r == 1) {
                w.FrequencyAdjusted = false;
                return false;
            }
            return true;
        }
    }
    if (g->RowCount() < 2) {
        g->SetRowCount(2);
        g->setCells(NumberColumn, 1, "1");
        w.FrequencyAdjusted = false;
        return false;
    }
    return true;
}

/** Shows @p dialog with @p title and @p filter from the program's folder; true when a name was chosen. */
bool askForFile(FileDialog* dialog, const char* title, const QString& filter)
{
    enterProgramFolder();
    dialog->Title = QString::fromLatin1(title);
    dialog->Filter = filter;
    return dialog->Execute();
}

} // namespace

void TFormMain::TntButtonLoadACHClick()
{
    if (!askForFile(TntOpenDialog, "Open A type Channel file.", FilterA))
        return;
    const std::string name = TntOpenDialog->FileName;
    if (FileExists(name))
        AdvColumnGridACH->LoadFromCSV(name, -1);
}

void TFormMain::TntButtonLoadBCHClick()
{
    if (!askForFile(TntOpenDialog, "Open B type Channel file.", FilterB))
        return;
    const std::string name = TntOpenDialog->FileName;
    if (FileExists(name))
        AdvColumnGridBCH->LoadFromCSV(name, -1);
    // The settings come with a confirmed name, even when it has no channel file.
    if (const auto values = LoadSettingsFile(SettingsFileName(name)))
        SetBsysSelections(*values);
}

void TFormMain::TntButtonSaveACHClick()
{
    Grid* g = AdvColumnGridACH;
    if (!cutToValidRows(*this, g, &TFormMain::NormalizeAchRow))
        return;
    ShowAdjustWarning();
    if (!askForFile(TntSaveDialog, "Save A type Channels.", FilterA))
        return;
    const std::string name = channelfile::WithExtension(TntSaveDialog->FileName, ".ach");
    TntSaveDialog->FileName = name;
    g->SaveToCSV(name);
}

void TFormMain::TntButtonSaveBCHClick()
{
    Grid* g = AdvColumnGridBCH;
    if (!cutToValidRows(*this, g, &TFormMain::NormalizeBchRow))
        return;
    ShowAdjustWarning();
    if (!askForFile(TntSaveDialog, "Save B type Channels.", FilterB))
        return;
    // Unlike Save A, the dialog keeps the name as the user gave it.
    const std::string name = channelfile::WithExtension(TntSaveDialog->FileName, ".bch");
    g->SaveToCSV(name);
    // Only after the channel file is safely on the disk: a failed save leaves both files as they were.
    SaveSettingsFile(SettingsFileName(name), BsysSelections());
}
