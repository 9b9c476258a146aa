// The language file applied to the real main window when it is first shown: which
// components it reaches, what a broken file does to the start, and the port entry
// that the start may already have put into the Connection menu.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/LanguageFile.h"
#include "app/Radio_Config_Tool.h"
#include "link/ComPort.h"
#include "tests/support/PtyPair.h"
#include "tests/support/SimWindowFixture.h"
#include "tests/support/TranslatableClasses.h"

namespace {

using Captions = std::map<QString, QString>;

// The names that the file can change in the window as built.
const std::set<QString> kTakeEffect = {
    "TntTabSheetPava82", "TntTabSheetAType", "TntTabSheetBType", "TntTabSheetFactory", "TntTabSheetScreen",
    "TntGroupBoxRadioID", "TntButtonWriteRADIOID", "TntGroupBoxSelectCountry", "TntButtonCountryRead",
    "TntButtonCountryWrite", "TntGroupBoxFSKSend", "TntButtonSendFSK", "TntGroupBoxCustomerCode",
    "TntButtonReadCustomerCode", "TntButtonWriteCustomerCode", "TntRadioGroupPava82Type", "TntGroupBoxAreaCode",
    "TntButtonReadAreaCode", "TntButtonWriteAreaCode",
    "TntButtonLoadACH", "TntButtonReadACH", "TntButtonSaveACH", "TntButtonWriteACH", "TntRadioGroupModulation",
    "TntButtonLoadBCH", "TntButtonSaveBCH", "TntButtonReadBCH", "TntButtonWriteBCH", "TntGroupBoxSQL",
    "TntGroupBoxRxPriCH", "TntGroupBoxVox", "TntGroupBoxTxPriCH", "TntGroupBoxShowFFSKCount", "TntGroupBoxTOT",
    "TntGroupBoxAPO", "TntGroupBoxSaveMode", "TntGroupBoxTxLowPower", "TntGroupBoxTxHighPower", "TntButtonReadBSYS",
    "TntButtonWriteBSYS", "TntGroupBoxP2Func", "TntGroupBoxP1Func", "TntRadioGroupRogerTone", "TntRadioGroupMicGain",
    "TntRadioGroupKeyBeep", "TntRadioGroupPttBeep",
    "TntButtonRfactory", "TntButtonLoadDefaultSetting", "TntButtonWfactory", "TntButtonTxOn", "TntButtonTxOff",
    "TntGroupBoxPCODE", "TntButtonWirtePCODE",
    "TntButtonSaveLCD",
    "ACH_CreatChannels", "ACH_Copy", "ACH_Past", "ACH_Delete", "ACH_ClearAll",
    "BCH_CreatChannels", "BCH_Copy", "BCH_Past", "BCH_Delete", "BCL_ClearAll",
    "MainMenuConnection", "MainMenuSetting", "MainMenuComNum", "MainMenuOpen", "MainMenuClose",
};


QByteArray Document(const QByteArray& formMainChildren)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language><FormMain>" + formMainChildren
           + "</FormMain></Language>\n";
}

class LanguageWindowTest : public SimWindowFixture
{
protected:
    QTemporaryDir languageDir;

    /** Creates the window, points it at a language file holding @p xml and shows it. */
    TFormMain& startWithFile(const QByteArray& xml)
    {
        QFile file(languageDir.filePath(LanguageFileName()));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
        file.close();
        window = std::make_unique<TFormMain>();
        window->LanguageFolder = languageDir.path();
        window->show();
        return *window;
    }

    static Captions captions(const TFormMain& w)
    {
        Captions all;
        for (QObject* c : w.Components)
            all[c->objectName()] = captionOf(c);
        return all;
    }

    /** The captions of a window shown without a language file. */
    Captions ownCaptions()
    {
        QTemporaryDir empty;
        TFormMain plain;
        plain.LanguageFolder = empty.path();
        plain.show();
        return captions(plain);
    }

    /** The components whose caption differs from @p before, with their new caption. */
    Captions changed(const Captions& before)
    {
        Captions diff;
        for (const auto& [name, caption] : captions(*window))
            if (before.at(name) != caption)
                diff[name] = caption;
        return diff;
    }

    int indexOf(const char* name) const
    {
        for (size_t i = 0; i < window->Components.size(); ++i)
            if (window->Components[i]->objectName() == QLatin1String(name))
                return int(i);
        return -1;
    }
};

TEST_F(LanguageWindowTest, ExactlyTheSixtyNineNamesTakeEffect)
{
    const Captions own = ownCaptions();
    // One element for every component of the window, each with a text of its own.
    QByteArray children;
    for (const auto& [name, caption] : own)
        children += "<" + name.toUtf8() + ">Ж " + name.toUtf8() + " 語</" + name.toUtf8() + ">";
    auto& w = startWithFile(Document(children));

    int ofTheTenClasses = 0;
    for (QObject* c : w.Components)
        ofTheTenClasses += IsTranslatableClass(controlClass(c));
    EXPECT_EQ(ofTheTenClasses, 77);

    const Captions diff = changed(own);
    std::set<QString> names;
    for (const auto& [name, caption] : diff) {
        names.insert(name);
        EXPECT_EQ(caption, QStringLiteral("Ж ") + name + QStringLiteral(" 語"));
    }
    EXPECT_EQ(names, kTakeEffect);
    // A radio group's title changes, its items do not; a hidden tab takes its caption too.
    EXPECT_EQ(w.TntRadioGroupModulation->Items(), QStringList({"0.Wide Band", "1.Narrow Band"}));
    EXPECT_FALSE(w.TntTabSheetAType->TabVisible());
    EXPECT_TRUE(responder->shown.empty());
}

struct FileCase {
    const char* legend;
    QByteArray children;   // content of the FormMain element
    Captions expected;     // captions that change
    bool error;            // one exception box at start
};

TEST_F(LanguageWindowTest, EdgeCasesOfTheFile)
{
    const std::vector<FileCase> cases = {
        {"non-Latin text", "<TntButtonLoadACH>Загрузить 読み込み</TntButtonLoadACH>",
         {{"TntButtonLoadACH", "Загрузить 読み込み"}}, false},
        {"separator, empty panel and plain classes are skipped",
         "<N1>x</N1><TntPanel2>x</TntPanel2><LabelWIndecator>x</LabelWIndecator><ButtonGetScreen>x</ButtonGetScreen>"
         "<Panel1>x</Panel1><Memo>x</Memo>",
         {}, false},
        {"letter case counts", "<tntbuttonloadach>x</tntbuttonloadach><TNTBUTTONLOADACH>y</TNTBUTTONLOADACH>", {}, false},
        {"the first of two equal names counts", "<TntButtonTxOn>first</TntButtonTxOn><TntButtonTxOn>second</TntButtonTxOn>",
         {{"TntButtonTxOn", "first"}}, false},
        {"an element without content empties the caption", "<TntButtonTxOn a=\"1\"/>", {{"TntButtonTxOn", ""}}, false},
        {"nested element: earlier captions stay replaced, later ones keep theirs",
         "<TntTabSheetPava82>P</TntTabSheetPava82><TntButtonLoadACH>a<b>c</b></TntButtonLoadACH>"
         "<TntButtonTxOff>Off</TntButtonTxOff>",
         {{"TntTabSheetPava82", "P"}}, true},
        {"comment next to the text", "<TntButtonTxOff>Off<!-- note --></TntButtonTxOff>", {}, true},
    };
    const Captions own = ownCaptions();
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.legend);
        responder->shown.clear();
        startWithFile(Document(c.children));
        if (std::string(c.legend).starts_with("nested")) {
            ASSERT_LT(indexOf("TntTabSheetPava82"), indexOf("TntButtonLoadACH"));
            ASSERT_LT(indexOf("TntButtonLoadACH"), indexOf("TntButtonTxOff"));
        }
        EXPECT_EQ(changed(own), c.expected);
        ASSERT_EQ(responder->shown.size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_EQ(responder->shown[0].kind, ShownDialog::Kind::Exception);
            EXPECT_FALSE(responder->shown[0].text.isEmpty());
        }
        destroyWindow();
    }
}

// One exception box, then the window in its own captions, and it works: the
// identification of the radio runs as without the file.
TEST_F(LanguageWindowTest, FileThatDoesNotParse)
{
    const Captions own = ownCaptions();
    radio = std::make_unique<sim::SimRadio>();
    tree.addUsbLink(linkName, radio->slavePath());
    auto& w = startWithFile("<Language><FormMain><TntButtonLoadACH>Load</FormMain>");

    ASSERT_EQ(responder->shown.size(), 1u);
    EXPECT_EQ(responder->shown[0].kind, ShownDialog::Kind::Exception);
    EXPECT_TRUE(responder->shown[0].text.contains(LanguageFileName())) << responder->shown[0].text.toStdString();
    Captions now = captions(w);
    // The start opened the radio's port, so the Connection menu names it.
    now.erase("MainMenuComNum");
    Captions expected = own;
    expected.erase("MainMenuComNum");
    EXPECT_EQ(now, expected);

    ASSERT_TRUE(ComPort.Opened);
    EXPECT_TRUE(w.TimerSys->Enabled());
    tick(10);
    exchange();
    EXPECT_EQ(takeSent(), std::vector<std::string>{"INFO"});
    EXPECT_FALSE(w.LabelWIndecator->text().isEmpty());
    EXPECT_EQ(responder->shown.size(), 1u);
}

// Captions and messages of the file are shown as written: a tag in a label's caption is
// text, and a folder whose name holds "%1" is named as it is in the box of a broken file.
TEST_F(LanguageWindowTest, CaptionsAndMessagesAreShownAsWritten)
{
    QFile file(languageDir.filePath(LanguageFileName()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Document("<TntLabelNote>&lt;b&gt;Port&lt;/b&gt;</TntLabelNote>"));
    file.close();
    window = std::make_unique<TFormMain>();
    // A label of the translated class, registered as the form registers its components.
    auto* label = new Label(window->TntTabSheetPava82);
    label->setObjectName("TntLabelNote");
    setControlClass(label, "TTntLabel");
    label->setText("Note");
    window->Components.push_back(label);
    window->LanguageFolder = languageDir.path();
    window->show();
    EXPECT_EQ(label->text(), "<b>Port</b>");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(responder->shown.empty());
    destroyWindow();

    const QString folder = languageDir.filePath("pct%1dir");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile broken(folder + "/" + LanguageFileName());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<Language>\n<FormMain>\n</Language>\n");
    broken.close();
    window = std::make_unique<TFormMain>();
    window->LanguageFolder = folder;
    window->show();
    ASSERT_EQ(responder->shown.size(), 1u);
    const QString text = responder->shown[0].text;
    const QRegularExpression where("\\(" + QRegularExpression::escape(folder + "/" + LanguageFileName())
                                   + ", line 3, column [1-9][0-9]*\\)");
    EXPECT_TRUE(text.contains(where)) << text.toStdString();
}

TEST_F(LanguageWindowTest, PortEntryPutInAtStartIsReplaced)
{
    PtyPair pty;
    tree.addUsbLink("usb-Pava82_Radio-if00", pty.slavePath);
    auto& w = startWithFile(Document("<MainMenuComNum>Funkgerät</MainMenuComNum>"));
    ASSERT_TRUE(ComPort.Opened);
    EXPECT_EQ(w.MainMenuComNum->text(), "Funkgerät");
}

// The file beside the program counts, not one in the folder the program was started
// from; the program's folder becomes the current directory.
TEST_F(LanguageWindowTest, FileOnlyInTheCurrentDirectoryIsNotRead)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QFile::exists(programFolder + "/" + LanguageFileName()))
        GTEST_SKIP() << "a language file lies beside the test program";
    const QString startFolder = QDir::currentPath();
    QFile file(languageDir.filePath(LanguageFileName()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Document("<TntButtonLoadACH>x</TntButtonLoadACH>"));
    file.close();
    ASSERT_TRUE(QDir::setCurrent(languageDir.path()));

    const Captions own = ownCaptions();
    ASSERT_TRUE(QDir::setCurrent(languageDir.path()));
    start();
    EXPECT_EQ(captions(*window), own);
    EXPECT_EQ(QDir::currentPath(), programFolder);
    QDir::setCurrent(startFolder);
}

} // namespace
