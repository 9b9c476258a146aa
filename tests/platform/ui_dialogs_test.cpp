// Dialogs through the responder: what is recorded, how scripted answers come back,
// and the translation of file filters into Qt's form.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/ui/Dialogs.h"

namespace {

using Kind = ShownDialog::Kind;

// With a responder installed no real window appears; each call adds one entry to its shown list,
// in call order, and a message box without a scripted answer returns 1.
TEST(Dialogs, ResponderRecordsEveryDialogInOrder)
{
    ScopedResponder r;
    EXPECT_EQ(MessageBox(QStringLiteral("Device is Not Type A"), QStringLiteral("Error"), 16), 1);
    ShowException(QStringLiteral("Cannot open file"));

    FileDialog save(FileDialog::Mode::Save);
    save.Title = QStringLiteral("Save");
    save.Filter = QStringLiteral("A channels (*.ach)|*.ACH");
    save.FileName = "old.ACH";
    // No file answer is queued, so Execute returns false and FileName keeps its proposed value,
    // which is checked below.
    EXPECT_FALSE(save.Execute()) << "no scripted answer: cancel";

    InputTaskDialog pick;
    pick.Title = QStringLiteral("Com Port Select");
    pick.Content = QStringLiteral("Use Same Setting for Tx Power");
    pick.InputItems = {QStringLiteral("0.Low"), QStringLiteral("1.High")};
    pick.InputText = QStringLiteral("0.Low");
    // With no input answer queued, Execute returns 0 and InputText is left as set.
    EXPECT_EQ(pick.Execute(), 0);

    ASSERT_EQ(r->shown.size(), 4u);
    const ShownDialog& box = r->shown[0];
    EXPECT_EQ(box.kind, Kind::Message);
    EXPECT_EQ(box.text, "Device is Not Type A");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.flags, 16);

    const ShownDialog& ex = r->shown[1];
    EXPECT_EQ(ex.kind, Kind::Exception);
    EXPECT_EQ(ex.text, "Cannot open file");
    // The exception entry takes its caption from ApplicationTitle() rather than from the caller.
    EXPECT_EQ(ex.caption, ApplicationTitle());
    EXPECT_FALSE(ex.caption.isEmpty());

    EXPECT_EQ(r->shown[2].kind, Kind::File);
    EXPECT_EQ(r->shown[2].caption, "Save");
    // The proposed FileName is recorded as the file entry's preselected text, and the input task's
    // InputText likewise below.
    EXPECT_EQ(r->shown[2].preselected, "old.ACH");
    EXPECT_EQ(r->shown[2].flags, 1);
    EXPECT_EQ(save.FileName, "old.ACH");

    const ShownDialog& task = r->shown[3];
    EXPECT_EQ(task.kind, Kind::InputTask);
    EXPECT_EQ(task.text, "Use Same Setting for Tx Power");
    EXPECT_EQ(task.items, pick.InputItems);
    EXPECT_EQ(task.preselected, "0.Low");
    // texts() here yields only the message and exception entries; the file and input-task entries
    // are left out although they carry caption or text.
    EXPECT_EQ(r->texts(), (QStringList{QStringLiteral("Device is Not Type A"), QStringLiteral("Cannot open file")}));
}

TEST(Dialogs, ScriptedAnswersAreUsedOnceEachInOrder)
{
    ScopedResponder r;
    // Each queued answer runs for one dialog only and is removed, so a later dialog of the same
    // kind falls back to the unscripted result.
    r->fileAnswers.push_back([](FileDialog& d) {
        d.FileName = "/tmp/a.ACH";
        return true;
    });
    r->inputAnswers.push_back([](InputTaskDialog& d) {
        // QStringList::value returns an empty string when the index is out of range, so this
        // answer needs no bounds check.
        d.InputText = d.InputItems.value(1);
        return 1;
    });
    FileDialog open(FileDialog::Mode::Open);
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/tmp/a.ACH");
    // The only file answer was used by the first Execute, so this one cancels.
    EXPECT_FALSE(open.Execute());

    InputTaskDialog pick;
    pick.InputItems = {QStringLiteral("COM3 (usb-a)"), QStringLiteral("COM4 (usb-b)")};
    EXPECT_EQ(pick.Execute(), 1);
    EXPECT_EQ(pick.InputText, "COM4 (usb-b)");
    EXPECT_EQ(pick.Execute(), 0);
}

TEST(Dialogs, ScopedResponderRestoresThePreviousOne)
{
    DialogResponder* before = dialogResponder();
    {
        ScopedResponder outer;
        {
            ScopedResponder inner;
            // Dereferencing a ScopedResponder gives the responder it installed as the current one.
            EXPECT_EQ(dialogResponder(), &*inner);
            MessageBox(QStringLiteral("x"), QString(), 0);
            EXPECT_EQ(inner->shown.size(), 1u);
        }
        EXPECT_EQ(dialogResponder(), &*outer);
        // The box shown under inner went only to inner; outer is current again but saw nothing.
        EXPECT_TRUE(outer->shown.empty());
    }
    EXPECT_EQ(dialogResponder(), before);
}

TEST(Dialogs, FileFilterInQtForm)
{
    // Ours pairs description and masks with '|'; Qt's form puts the masks in parentheses, spaces
    // between them, ";;" between filters. A mask with letters is followed by its other-case twin,
    // e.g. "*.txt" gives "*.txt *.TXT"; "*.*" stays single; the description's own parenthesised
    // part is replaced.
    const std::pair<const char*, const char*> cases[] = {
        {"A channels (*.ach)|*.ACH", "A channels (*.ACH *.ach)"},
        {"Text|*.txt;*.csv", "Text (*.txt *.TXT *.csv *.CSV)"},
        {"B (*.bch)|*.BCH|All files (*.*)|*.*", "B (*.BCH *.bch);;All files (*.*)"},
        {"", ""},
    };
    for (auto [ours, qt] : cases)
        EXPECT_EQ(FileDialog::qtFilter(QString::fromLatin1(ours)), QString::fromLatin1(qt)) << ours;
}

} // namespace
