/*
 * Reads an entry's text block from its module file and keeps only the lines visible under the
 * entry's language mark, either for the text view or as credits.
 */
#include "viewer/maincontrol/entrytext.h"

namespace qvl {
namespace {

EntryText ReadVisibleLines(ModuleLibrary& library, const EntryRow& row, bool skipLeadingEmpty) {
    // The library's shared section state is reset before each read, so a state left by an earlier
    // read does not hide lines.
    library.SectionState() = Section::AllLanguages;
    BlockReader reader = library.OpenBlock(ModuleFileName(row.module), row.link);
    // An entry without a language reads with the mark 'B'.
    const char mark = row.language.empty() ? 'B' : row.language.front();
    EntryText result;
    do {
        const std::string& line = reader.ReadEntryLine(mark);
        // The line that only closes the block is no line of the text.
        const bool closing = reader.AtEnd() && line.empty();
        // Lines hidden by the language are skipped. With skipLeadingEmpty, empty lines are also
        // dropped while no line has been kept yet, since result.lines stays 0 until then.
        if (!reader.Visible() || closing ||
            (skipLeadingEmpty && result.lines == 0 && line.empty())) {
            continue;
        }
        result.text += line;
        result.text += '\n';
        ++result.lines;
    } while (!reader.AtEnd());
    return result;
}

}  // namespace

EntryText LoadEntryText(ModuleLibrary& library, const EntryRow& row) {
    return ReadVisibleLines(library, row, true);
}

EntryText LoadCredits(ModuleLibrary& library, const EntryRow& row) {
    return ReadVisibleLines(library, row, false);
}

}  // namespace qvl
