/*
 * Tests ApplyLanguageDocument against a fake main window. Each case writes a language file into a
 * temporary folder, builds caption targets whose getter and setter reach entries of the fake
 * window, applies the file and compares the changed captions with the expected ones. The cases
 * cover which components take a caption, how the FormMain element is found, encodings and
 * entities, and files refused before any caption changes. They also cover elements holding more
 * than text, which fail at their own component, and paths that are not regular files.
 */
#include "app/LanguageFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <ostream>

#include <unistd.h>

#include "tests/support/FifoGuard.h"
#include "tests/support/QStringPrint.h"

namespace {

// A few components of the main window, with the classes and captions that matter.
struct FakeComponent
{
    // Compared as written, so the upper-case look-alike class below is not taken for a button.
    std::string className;
    QString name;
    QString caption;
};

// Built fresh on each call, so changed() always has an untouched copy to compare with. The entries
// include a separator, a caption-less panel, plain classes, an unnamed label and a caption set in
// code.
std::vector<FakeComponent> FakeWindow()
{
    return {
        {"TTntButton", "TntButtonLoadACH", "Load"},
        {"TTntButton", "TntButtonTxOn", "Tx On"},
        {"TTntMenuItem", "N1", "-"},
        {"TTntPanel", "TntPanel2", ""},
        {"TLabel", "LabelWIndecator", "W"},
        {"TButton", "ButtonGetScreen", "Get"},
        {"TTNTBUTTON", "TntButtonOddClass", "Odd"},
        {"TTntLabel", "", "Unnamed"},
        {"TTntRadioGroup", "TntRadioGroupModulation", "Modulation"},
        {"TTntTabSheet", "TntTabSheetAType", "A Type"},
        {"TTntMenuItem", "MainMenuComNum", "/dev/ttyUSB0"},
    };
}

// Gives each test its own temporary folder holding the language file's path, and a fake window
// that tests rebuild before cases that expect changes.
class LanguageFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fails the test at once when no temporary folder could be made, since every path lives
        // inside it.
        ASSERT_TRUE(dir.isValid());
        window = FakeWindow();
        path = dir.filePath(LanguageFileName());
    }

    void write(const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Checks that every byte was accepted, so a short write cannot pass for a broken file.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The FormMain element with @p children inside a root.
    void writeForm(const QByteArray& children) { write("<Language><FormMain>" + children + "</FormMain></Language>"); }

    // The lambdas capture each entry of window by reference, so window must keep its size while
    // the targets exist. The setters write into the same entries that changed() reads afterwards.
    void apply()
    {
        std::vector<CaptionTarget> targets;
        for (FakeComponent& c : window)
            targets.push_back({c.className, c.name, [&c] { return c.caption; },
                               [&c](const QString& text) { c.caption = text; }});
        // A LanguageFileError is not caught here, so the error tests see it.
        ApplyLanguageDocument(path, targets);
    }

    // Names of the components whose caption differs from the window's own, with the new caption.
    std::map<QString, QString> changed() const
    {
        // Compares index by index with a fresh FakeWindow, so window must keep its order and size.
        // A caption set to the text it already had does not appear in the result.
        std::map<QString, QString> result;
        const std::vector<FakeComponent> before = FakeWindow();
        for (size_t i = 0; i < window.size(); ++i)
            if (window[i].caption != before[i].caption)
                result[window[i].name] = window[i].caption;
        return result;
    }

    // Removed with its contents when the fixture is destroyed, so each test starts without a
    // language file.
    QTemporaryDir dir;
    QString path;
    std::vector<FakeComponent> window;
};

// An empty expected map means that no caption may change.
struct CaptionCase
{
    const char* legend;
    QByteArray file;
    std::map<QString, QString> expected;
};

// Non-Latin text as UTF-8 bytes. It shows that the file's text reaches the caption as characters,
// not as single bytes.
const QByteArray Cyrillic = QStringLiteral("Загрузить 読み込み").toUtf8();

TEST_F(LanguageFileTest, CaptionsFromTheFile)
{
    const CaptionCase cases[] = {
        {"non-Latin text",
         "<L><FormMain><TntButtonLoadACH>" + Cyrillic + "</TntButtonLoadACH></FormMain></L>",
         {{"TntButtonLoadACH", QString::fromUtf8(Cyrillic)}}},
        {"separator and caption-less panel are skipped",
         "<L><FormMain><N1>x</N1><TntPanel2>y</TntPanel2></FormMain></L>", {}},
        {"plain and look-alike classes are not translated",
         "<L><FormMain><LabelWIndecator>x</LabelWIndecator><ButtonGetScreen>y</ButtonGetScreen>"
         "<TntButtonOddClass>z</TntButtonOddClass></FormMain></L>",
         {}},
        {"names compare with letter case",
         "<L><FormMain><tntButtonLoadACH>x</tntButtonLoadACH><TNTBUTTONLOADACH>y</TNTBUTTONLOADACH></FormMain></L>", {}},
        {"first of two elements wins",
         "<L><FormMain><TntButtonTxOn>first</TntButtonTxOn><TntButtonTxOn>second</TntButtonTxOn></FormMain></L>",
         {{"TntButtonTxOn", "first"}}},
        {"empty element empties the caption",
         "<L><FormMain><TntButtonTxOn/><TntButtonLoadACH a=\"1\"></TntButtonLoadACH></FormMain></L>",
         {{"TntButtonTxOn", ""}, {"TntButtonLoadACH", ""}}},
        {"radio group title, hidden tab, caption set in code",
         "<L><FormMain><TntRadioGroupModulation>Mod</TntRadioGroupModulation><TntTabSheetAType>A</TntTabSheetAType>"
         "<MainMenuComNum>Port</MainMenuComNum></FormMain></L>",
         {{"TntRadioGroupModulation", "Mod"}, {"TntTabSheetAType", "A"}, {"MainMenuComNum", "Port"}}},
        {"order, attributes, unknown and nested elements",
         "<L><FormMain x=\"y\"><Unknown>u</Unknown><Group><TntButtonLoadACH>deep</TntButtonLoadACH></Group>"
         "<TntButtonTxOn lang=\"de\">Senden</TntButtonTxOn></FormMain></L>",
         {{"TntButtonTxOn", "Senden"}}},
        {"entities and a lone CDATA section are one piece of text",
         "<!DOCTYPE L [<!ENTITY on \"On\">]><L><FormMain><TntButtonTxOn>Tx &amp; &on; &#x263A;</TntButtonTxOn>"
         "<TntButtonLoadACH><![CDATA[<Load>]]></TntButtonLoadACH></FormMain></L>",
         {{"TntButtonTxOn", QStringLiteral("Tx & On \u263A")}, {"TntButtonLoadACH", "<Load>"}}},
        {"FormMain is looked for among the root's children only, first one counts",
         "<L><Other/><FormMain><TntButtonTxOn>1</TntButtonTxOn></FormMain><FormMain><TntButtonLoadACH>2</TntButtonLoadACH>"
         "</FormMain><X><FormMain><TntTabSheetAType>3</TntTabSheetAType></FormMain></X></L>",
         {{"TntButtonTxOn", "1"}}},
        {"root named FormMain is not the form", "<FormMain><TntButtonTxOn>x</TntButtonTxOn></FormMain>", {}},
        {"no FormMain", "<L><Form><TntButtonTxOn>x</TntButtonTxOn></Form></L>", {}},
        {"Latin-1 by declaration",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><L><FormMain><TntButtonTxOn>\xE9</TntButtonTxOn></FormMain></L>",
         {{"TntButtonTxOn", QStringLiteral("\u00E9")}}},
        {"UTF-16 by byte-order mark",
         [] {
             // The byte-order mark leads the text, so the parser must find the encoding from it
             // alone.
             const QString text = QStringLiteral("\uFEFF<L><FormMain><TntButtonTxOn>\u00FC</TntButtonTxOn></FormMain></L>");
             // Two bytes per UTF-16 unit, in the machine's own byte order, which the mark
             // declares.
             return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
         }(),
         {{"TntButtonTxOn", QStringLiteral("\u00FC")}}},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.legend);
        // Reset per case, so a caption set by an earlier case is not counted again.
        window = FakeWindow();
        write(c.file);
        // EXPECT rather than ASSERT, so a throwing case still reports which captions changed.
        EXPECT_NO_THROW(apply());
        EXPECT_EQ(changed(), c.expected);
    }
}

TEST_F(LanguageFileTest, MissingFileChangesNothing)
{
    // Nothing was written, so the file does not exist, and apply must return without an error.
    EXPECT_NO_THROW(apply());
    EXPECT_TRUE(changed().empty());
}

struct ErrorCase
{
    const char* legend;
    QByteArray file;
    const char* says; // part of the message
};

TEST_F(LanguageFileTest, UnusableFileFailsBeforeAnyCaptionChanges)
{
    // Each entity from l1 to l9 refers to the one before it ten times. l1 expands to 10 copies of
    // the base text, l2 to 100, and l9 to 10^9.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE L [<!ENTITY l0 \"lol\">";
    for (int i = 1; i <= 9; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(i).arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10)).toUtf8();
    laughs += "]><L><FormMain><TntButtonLoadACH>&l9;</TntButtonLoadACH></FormMain></L>";
    // Built to make the parsers crawl: each within the size limit, each taking seconds
    // and memory without end at start were it parsed.
    QByteArray attributes = "<L><FormMain><TntButtonLoadACH";
    // The attribute names run from a0 to a9999, all with empty values, on one element.
    for (int i = 0; i < 10000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    attributes += ">Laden</TntButtonLoadACH></FormMain></L>";
    // 4 000 characters referred to 10 000 times would expand to 40 000 000 characters.
    const QByteArray expansions = "<?xml version=\"1.0\"?><!DOCTYPE L [<!ENTITY e \"" + QByteArray(4000, 'x')
                                  + "\">]><L><FormMain><TntButtonLoadACH>" + QByteArray("&e;").repeated(10000)
                                  + "</TntButtonLoadACH></FormMain></L>";
    // Each line is 43 bytes, so 7000 lines make about 301 000 bytes, more than 128 KiB.
    const QByteArray large = "<L><FormMain>" + QByteArray("<TntButtonLoadACH>Laden</TntButtonLoadACH>\n").repeated(7000)
                             + "</FormMain></L>";

    // The "line" parts show that the message reports where parsing failed. The limit cases show
    // that it names both the count found and the count allowed.
    const ErrorCase cases[] = {
        {"not XML", "Load=Laden\nTx On=Senden\n", "line 1"},
        {"empty file", "", "not valid XML"},
        {"broken after good elements",
         "<L><FormMain><TntButtonLoadACH>Laden</TntButtonLoadACH>\n<TntButtonTxOn>x</TntButtonTx></FormMain></L>",
         "line 2"},
        {"undeclared entity", "<L><FormMain><TntButtonLoadACH>&nope;</TntButtonLoadACH></FormMain></L>", "not valid XML"},
        {"billion laughs", laughs, "not valid XML"},
        {"nesting beyond reason",
         "<L><FormMain><TntButtonLoadACH>Laden</TntButtonLoadACH>" + QByteArray("<a>").repeated(15000)
             + QByteArray("</a>").repeated(15000) + "</FormMain></L>",
         "deep"},
        {"10 000 attributes on one element", attributes, "an element with 10000 attributes; at most 256 are read"},
        {"an entity of 4 000 characters referred to 10 000 times", expansions,
         "refers to entities of its own 10000 times; at most 256 references are read"},
        {"beyond the size limit", large, "File too large (more than 128 KiB)"},
    };
    // The window is not reset here. Every case expects no change, so a change from any case also
    // shows up in the ones after it.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.legend);
        write(c.file);
        try {
            apply();
            // Reached only when apply returned normally.
            ADD_FAILURE() << "no error";
        } catch (const LanguageFileError& e) {
            const std::string message = e.what();
            // The message must name the file's path as well as the reason.
            EXPECT_NE(message.find(path.toStdString()), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
        EXPECT_TRUE(changed().empty());
    }
}

TEST_F(LanguageFileTest, ElementWithMoreThanTextFailsAtItsComponent)
{
    // Each case is one element, with the Tx button's name, that holds something besides one piece
    // of text.
    const ErrorCase cases[] = {
        {"nested element", "<TntButtonTxOn>Tx <b>On</b></TntButtonTxOn>", "the element \"b\""},
        {"CDATA next to text", "<TntButtonTxOn>Tx <![CDATA[On]]></TntButtonTxOn>", "CDATA section"},
        {"comment next to text", "<TntButtonTxOn>Tx<!-- on --> On</TntButtonTxOn>", "comment"},
        {"comment alone", "<TntButtonTxOn><!-- on --></TntButtonTxOn>", "comment"},
        {"two CDATA sections", "<TntButtonTxOn><![CDATA[Tx]]><![CDATA[On]]></TntButtonTxOn>", "CDATA section"},
        {"processing instruction", "<TntButtonTxOn>Tx<?pi On?></TntButtonTxOn>", "processing instruction"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.legend);
        window = FakeWindow();
        // The load button comes before the Tx button among the components, the radio group after.
        writeForm("<TntRadioGroupModulation>Mod</TntRadioGroupModulation>\n" + c.file
                  + "\n<TntButtonLoadACH>Laden</TntButtonLoadACH>");
        try {
            apply();
            ADD_FAILURE() << "no error";
        } catch (const LanguageFileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"TntButtonTxOn\""), std::string::npos) << message;
            EXPECT_NE(message.find(path.toStdString() + ", line 2"), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
        // Captions are applied in component order, not file order. The load button, ahead of the
        // Tx button, has changed. The radio group after it has not, though its element comes first
        // in the file.
        EXPECT_EQ(changed(), (std::map<QString, QString>{{"TntButtonLoadACH", "Laden"}}));
    }
}

TEST_F(LanguageFileTest, UnreadableFileFails)
{
    // A folder under the language file's name exists but cannot be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(LanguageFileName()));
    EXPECT_THROW(apply(), LanguageFileError);
    EXPECT_TRUE(changed().empty());
}

// A named pipe or a device in the language file's place is never waited for nor read:
// the start goes on with one error box that names the file.
TEST_F(LanguageFileTest, OnlyARegularFileIsRead)
{
    // One pass puts a named pipe in the file's place, the other a link to a device that never
    // ends.
    for (const bool pipeKind : {true, false}) {
        SCOPED_TRACE(pipeKind ? "a named pipe" : "a link to a device without end");
        // Clears the previous pass's pipe or link, so the name is free to create again.
        QFile::remove(path);
        // The path in the file system's 8-bit encoding, as the message must give it.
        const std::string file = QFile::encodeName(path).toStdString();
        std::unique_ptr<FifoGuard> pipe;
        if (pipeKind)
            pipe = std::make_unique<FifoGuard>(file);
        else
            ASSERT_EQ(::symlink("/dev/zero", file.c_str()), 0);
        try {
            apply();
            ADD_FAILURE() << "no error";
        } catch (const LanguageFileError& e) {
            // The whole message is fixed: the path in quotes and the reason, with no other detail.
            EXPECT_EQ(std::string(e.what()), "Cannot read file \"" + file + "\": Not a regular file");
        }
        EXPECT_TRUE(changed().empty());
        if (pipe) {
            EXPECT_FALSE(pipe->released()) << "the start waited for a writer";
        }
    }
}

} // namespace
