// The two language modules that ship with the program must hold every text the
// program asks for, in the file form the reader expects.
#include <gtest/gtest.h>

#include <map>

#include "support/readfile.h"
#include "viewer/database/language.h"

namespace qvl {
namespace {

// Every language string the program uses: the tags of the windows' controls,
// the column and window captions, and the messages code asks for.
const std::pair<int, int> kNumbersInUse[] = {
    {1000, 1063},  // about text, main menu, first start, about box, preferences, updates
    {1065, 1113},  // preferences, hints, entry and archive panels
    {1118, 1145},  // tray menu, web links, patches, module statistics
    {1147, 1173},  // status bar, messages, popup menus
    {1175, 1184},  // logo hint, folder messages and titles
    {1185, 1221},  // web-link panel, ZoreVevevaz, update menu
};

// Texts that are filled by LangFormat, with the number of "%s" they take.
const std::map<int, int> kPlaceholders = {
    {1020, 3}, {1021, 3}, {1047, 1}, {1048, 1}, {1049, 1}, {1052, 1}, {1053, 1}, {1129, 1},
    {1149, 1}, {1161, 2}, {1176, 1}, {1177, 1}, {1178, 1}, {1184, 1}, {1205, 1},
};

int CountPlaceholders(const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) {
        ++count;
    }
    return count;
}

class ShippedModulesTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ShippedModulesTest, HoldEveryNumberInUseInTheirFileForm) {
    const auto [file, languageName] = GetParam();
    const std::string folder = QVL_SHIPPED_LANGUAGE_DIR;
    const std::string bytes = test::ReadFile(folder + "/" + file);
    ASSERT_FALSE(bytes.empty()) << file;

    // CR LF everywhere, and Windows-1252 rather than UTF-8.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << file << ": bare LF at byte " << i;
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        ASSERT_FALSE(byte == 0xC3 && i + 1 < bytes.size() &&
                     static_cast<unsigned char>(bytes[i + 1]) >= 0x80 &&
                     static_cast<unsigned char>(bytes[i + 1]) <= 0xBF)
            << file << ": UTF-8 at byte " << i;
    }
    EXPECT_TRUE(bytes.ends_with("\r\n")) << file;

    EXPECT_EQ(ReadLanguageHeader(folder + "/" + file), languageName);
    Language language(folder);
    language.LoadLanguage(file);
    for (const auto& [first, last] : kNumbersInUse) {
        for (int number = first; number <= last; ++number) {
            const std::string text = language.LangText(number);
            EXPECT_FALSE(text.empty()) << file << " lacks " << number;
            const auto placeholders = kPlaceholders.find(number);
            EXPECT_EQ(CountPlaceholders(text),
                      placeholders == kPlaceholders.end() ? 0 : placeholders->second)
                << file << ", " << number << ": " << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, ShippedModulesTest,
                         ::testing::Values(std::make_pair("lang_eng.qvm", "English"),
                                           std::make_pair("lang_ger.qvm", "Deutsch")),
                         [](const auto& info) { return std::string(info.param.second); });

}  // namespace
}  // namespace qvl
