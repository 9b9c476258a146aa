// The settings file beside a B channel file: its text, its one line-count rule, its
// name, and a round trip through the disk.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>
#include <string>

#include "channels/SettingsFile.h"
#include "platform/ChannelFileFormat.h"

namespace {

TEST(SettingsFile, Text)
{
    const BsysSettings atStart{0, 0, 0, 0, 3, -1, -1, 1, 4, 1, 0, 1, 0, 0, 1, 2};
    const std::string text = EncodeSettingsFile(atStart);
    EXPECT_EQ(text, "0\r\n0\r\n0\r\n0\r\n3\r\n-1\r\n-1\r\n1\r\n4\r\n1\r\n0\r\n1\r\n0\r\n0\r\n1\r\n2\r\n");
    EXPECT_EQ(text.size(), 50u);
    EXPECT_EQ(DecodeSettingsFile(text), atStart);

    const std::string withoutLastBreak = text.substr(0, text.size() - 2);
    EXPECT_EQ(DecodeSettingsFile(withoutLastBreak), atStart) << "no break after the 16th line";
    EXPECT_EQ(DecodeSettingsFile(text + "\r\n"), std::nullopt) << "a 17th, empty line";
    EXPECT_EQ(DecodeSettingsFile(text.substr(0, text.size() - 3)), std::nullopt) << "15 lines";
    EXPECT_EQ(DecodeSettingsFile(""), std::nullopt);

    // Lone CR and LF ends; texts that are no integer read as 0.
    const auto odd = DecodeSettingsFile("abc\n-1\r40\n 5\n5 \n$10\n1.5\n\n1\n1\n1\n1\n1\n1\n1\n2147483648");
    ASSERT_TRUE(odd);
    EXPECT_EQ(*odd, (BsysSettings{0, -1, 40, 5, 0, 16, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0}));
}

TEST(SettingsFile, NameBesideTheChannelFile)
{
    const std::pair<std::string, std::string> bch[] = {
        {"foo", "foo.bsy"},
        {"foo.txt", "foo.txt.bsy"},
        {"/d/x.bch", "/d/x.bsy"},
    };
    for (const auto& [typed, settings] : bch)
        EXPECT_EQ(SettingsFileName(channelfile::WithExtension(typed, ".bch")), settings) << typed;

    // Loading takes the chosen name as it is.
    EXPECT_EQ(SettingsFileName("x.BCH"), "x.bsy");
    EXPECT_EQ(SettingsFileName("x."), "x.bsy");
    EXPECT_EQ(SettingsFileName("/d.x/foo"), "/d.x/foo.bsy") << "a full stop in the folder is not the extension";
}

TEST(SettingsFile, SavedAndLoadedAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string settings = dir.filePath(QStringLiteral("x.bsy")).toStdString();
    const BsysSettings values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    SaveSettingsFile(settings, values);
    EXPECT_EQ(LoadSettingsFile(settings), values);
    EXPECT_EQ(LoadSettingsFile(dir.filePath(QStringLiteral("none.bsy")).toStdString()), std::nullopt);
}

} // namespace
