// The quick search's binary search must find what a walk from the top of the
// sorted list finds, for any prefix.
#include "viewer/maincontrol/gamelistview.h"

#include <gtest/gtest.h>

#include "common/casefold.h"
#include "common/codepage.h"
#include "support/tempdir.h"

namespace qvl {
namespace {

// A list of system games by the names, held in a file of game records.
GameList ListOf(const std::vector<std::string>& names) {
    const test::TempDir dir;
    std::string bytes(names.size() * kGameRecordSize, '\0');
    for (std::size_t i = 0; i < names.size(); ++i) {
        const GameRecord record{AnsiToDos(names[i]),
                                EntryListPosition(static_cast<std::int32_t>(i + 1)), 0,
                                EntryCount(1)};
        EncodeGameRecord(record,
                         reinterpret_cast<unsigned char*>(bytes.data()) + i * kGameRecordSize);
    }
    GameList list;
    const std::uint32_t module = list.AddSystemModule(std::make_shared<const GameRecords>(
        ReadOnlyFile(dir.Write("index", bytes)), 0, names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        list.Append(module, i);
    }
    return list;
}

// The first row whose line starts with the text, a to z folded, found by
// walking every row.
int Walk(const GameListView& view, const std::string& text) {
    for (int row = 0; row < view.Size(); ++row) {
        const std::string line = view.Line(row);
        if (line.size() >= text.size() && FoldAZ(line.substr(0, text.size())) == FoldAZ(text)) {
            return row;
        }
    }
    return -1;
}

TEST(GameListViewTest, FindsTheFirstLineWithThePrefixLikeAWalkFromTheTop) {
    const GameList list =
        ListOf({"Doom", "doom II", "Dog Days", "DOOM 64", "\xC4rger im Bau", "\xE4rger", "Zork",
                "!Info", "Doom", "D", "do", "Zz\xFF", "a", "[bracket]", "_under"});
    const GameListView view(&list);
    const std::vector<std::string> prefixes{
        "d",   "D",    "do",    "doo", "DOOM ",  "doom i",
        "dox", "\xC4", "\xE4r", "z",   "zz\xFF", "!",
        "a",   "[",    "_",     "{",   "",       "Doom" + std::string(40, ' ') + "0"};
    for (const std::string& text : prefixes) {
        EXPECT_EQ(view.FindPrefix(text), Walk(view, text)) << "prefix \"" << text << "\"";
    }
}

TEST(GameListViewTest, AnEmptyListFindsNothing) {
    const GameList list;
    EXPECT_EQ(GameListView(&list).FindPrefix("a"), -1);
}

}  // namespace
}  // namespace qvl
