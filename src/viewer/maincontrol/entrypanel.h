#pragma once

#include <string>

namespace qvl {

// The panels of the entry view, by the codes the window switches with.
enum class PanelCode {
    None = -1,
    Index = 0,
    Text = 1,
    Archive = 2,
    Html = 3,
    Link = 4,
    Credits = 5
};

enum class TextFont { Keep, Fixed, Proportional };

// What one entry tab shows.
struct EntryPanel {
    PanelCode code = PanelCode::Index;
    int tab = 0;  // 0 is "Index"
    // Windows-1252: the text, credits, URL or description, by panel.
    std::string content;
    // For a text: false keeps the text view as it is (a game with one text
    // tab keeps its scroll position and selection).
    bool reload = false;
    TextFont font = TextFont::Keep;
    int lines = 0;
    // For an archive: the module archive's path and the entry's folder in it.
    std::string archive;
    std::string link;
};

}  // namespace qvl
