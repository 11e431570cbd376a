/*
 * Exports one system's games and entries into the export folder as data files, ZIP archives, a
 * record file and an index, driving the source's controller as the viewer would. Run saves the
 * settings, makes the folders, runs FindLastTexts over every game, then ExportGame and ExportEntry
 * for each game, writing four record lines per entry into an AtomicFile. Only after that file is
 * committed does WriteIndex read it back to make the index, from whose records SiteWriter can
 * write browsable pages.
 */
#include "viewer/export/htmlexporter.h"

#include <filesystem>
#include <fstream>

#include "common/atomicfile.h"
#include "common/codepage.h"
#include "common/ioerror.h"
#include "platform/deletetree.h"
#include "rar/zipwriter.h"
#include "viewer/database/entrydescription.h"
#include "viewer/export/exportnames.h"
#include "viewer/export/sitefile.h"
#include "viewer/export/sitewriter.h"

namespace qvl {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// IndexIcon and IndexDescription tell downloads and external links apart by the "dl.cgi" and
// "ext.cgi" in these prefixes.
constexpr const char* kDownloadLink = "/cgi-bin/dl.cgi?dir=cheats2&file=";
constexpr const char* kExternalLink = "/cgi-bin/ext.cgi?";

std::string Heading(const std::string& game, const EntryRow& row) {
    return game + " [" + row.caption + "]";
}

bool IsText(EntryType type) {
    return type == EntryType::FixedText || type == EntryType::ProportionalText ||
           type == EntryType::PlainText;
}

}  // namespace

HtmlExporter::HtmlExporter(ExportSource& source, ExportHost& host, ExtractionFeedback& feedback,
                           ExportPlaces places)
    : source_(source),
      host_(host),
      places_(std::move(places)),
      extraction_(source.Lang(), feedback) {
    // The password from places_ is set once for every archive this exporter extracts.
    extraction_.Handlers().SetPassword(places_.archivePassword);
}

bool HtmlExporter::Run(const ExportOptions& options) {
    options_ = options;
    host_.SaveSettings();
    host_.Log("QVL98 HTML Converter v1.0 ready...");
    const CheatLanguage cheatlng = source_.Database().cheatlng;
    // Refused before any folder or file is made.
    if (cheatlng == CheatLanguage::Both) {
        host_.Log("Export refused: an export is of one cheat language; choose English or German.");
        return false;
    }
    suffix_ = SystemSuffix(source_.Controller().System().name, cheatlng);
    MakeFolders();
    const GameListView& list = source_.Controller().List();
    host_.Log("Starting to convert " + std::to_string(list.Size()) + " games...");
    FindLastTexts();
    AtomicFile records(places_.exportDir + kRecordFile, 0644);
    // Games and tabs count from 1, as in FindLastTexts, so both passes see the same entries; a
    // stop between games leaves the records uncommitted.
    for (int n = 1; n < list.Size(); ++n) {
        if (host_.Stopped()) {
            host_.Log("Export stopped.");
            return false;
        }
        ExportGame(n, records.Stream());
    }
    records.Stream().flush();
    // WriteIndex reads the record file from disk, so it must follow Commit.
    records.Commit();
    const std::vector<ExportRecord> exported = WriteIndex();
    if (options_.site) {
        SiteWriter site({places_.exportDir, suffix_, source_.Controller().System().name});
        host_.Log("Writing pages for any browser: " + Utf8FromAnsi(site.Folder()) +
                  "index.html...");
        site.Write(exported);
    }
    host_.Log("HTML Conversion successful.");
    host_.LoadSettings();
    return true;
}

void HtmlExporter::MakeFolders() {
    const std::string& dir = places_.exportDir;
    // exportDir ends with "/": for "/out/" and suffix "snes_eng" this makes "/out", "/out/txt",
    // "/out/arc", "/out/snes_eng", "/out/arc/snes_eng" and "/out/txt/snes_eng".
    MakeExportDir(dir.substr(0, dir.size() - 1));
    MakeExportDir(dir + "txt");
    MakeExportDir(dir + "arc");
    MakeExportDir(dir + suffix_);
    MakeExportDir(dir + "arc/" + suffix_);
    MakeExportDir(dir + "txt/" + suffix_);
}

void HtmlExporter::MakeExportDir(const std::string& folder) {
    std::error_code error;
    const bool created = std::filesystem::create_directories(folder, error);
    if (error) {
        throw IoError("Cannot create folder " + folder + ": " + error.message());
    }
    // create_directories reports false for a folder that already exists, so only new folders are
    // logged.
    if (created) {
        host_.Log("Creating dir: " + Utf8FromAnsi(folder) + "/...");
    }
}

// Entries whose module and link give the same name write the same data file,
// the later one winning. Only the last one's file is written: a file written
// and then replaced costs the file system far more than one written once.
void HtmlExporter::FindLastTexts() {
    lastTexts_.clear();
    MainController& controller = source_.Controller();
    for (int n = 1; n < controller.List().Size(); ++n) {
        if (controller.List().Name(n).starts_with('!')) {
            continue;
        }
        controller.Select(n);
        controller.OpenSelectedGame();
        for (int tab = 1; tab <= controller.Entries().tabCount; ++tab) {
            const EntryRow& row = *controller.RowOfTab(tab);
            if (IsText(static_cast<EntryType>(row.type)) && Written(row)) {
                // Runs after Run has set options_, since Written depends on onlynew; later entries
                // overwrite earlier ones, so each base name keeps its last game and tab.
                lastTexts_[TextBaseName(row.module, row.link)] = {n, tab};
            }
        }
    }
}

bool HtmlExporter::Written(const EntryRow& row) const {
    // With onlynew only rows with stateImage 0 or above are written; the others still get a record
    // and a link.
    return !options_.onlynew || row.stateImage >= 0;
}

void HtmlExporter::ExportGame(int n, std::ostream& records) {
    MainController& controller = source_.Controller();
    const std::string game = controller.List().Name(n);
    if (game.starts_with('!')) {
        return;
    }
    game_ = n;
    // With onlynew a game is logged only when its list flag is not a blank.
    const bool logged = controller.List().Flag(n) != ' ' || !options_.onlynew;
    if (logged) {
        host_.Log("[" + std::to_string(n) + "] Converting game: " + Utf8FromAnsi(game) + "...");
    }
    controller.Select(n);
    controller.OpenSelectedGame();
    for (int tab = 1; tab <= controller.Entries().tabCount; ++tab) {
        // A copy: showing other tabs leaves the rows alone, but the next
        // game's entries replace them.
        const EntryRow row = *controller.RowOfTab(tab);
        ExportEntry(row, game, logged, records);
    }
}

void HtmlExporter::ExportEntry(const EntryRow& row, const std::string& game, bool logged,
                               std::ostream& records) {
    const auto type = static_cast<EntryType>(row.type);
    const char* what = IsText(type) ? "Exporting Text: "
                       : type == EntryType::Archive || type == EntryType::HtmlArchive
                           ? "Exporting Archived Cheat: "
                       : type == EntryType::WebLink ? "Exporting Cheat-Link: "
                                                    : nullptr;
    if (what == nullptr) {
        host_.Log(" not supported filetype skipped: " + std::to_string(row.type - 1));
        return;
    }
    if (logged) {
        host_.Log(what + Utf8FromAnsi(Heading(game, row)) + "...");
    }
    // The head goes out before the link is known, since the link comes from exporting the entry;
    // the mark is the row's stateImage.
    ExportRecord record{game, row.caption, {}, row.stateImage};
    WriteRecordHead(records, record);
    record.link = IsText(type)                 ? ExportText(row, game)
                  : type == EntryType::WebLink ? kExternalLink + row.link
                                               : ExportArchive(row, game);
    WriteRecordTail(records, record);
    if (!records) {
        throw IoError("Cannot write " + places_.exportDir + kRecordFile);
    }
}

std::string HtmlExporter::ExportText(const EntryRow& row, const std::string& game) {
    const std::string base = TextBaseName(row.module, row.link);
    // Entries not written, or not the last with this base name, only link to the file the last one
    // writes: two games with module "m" and link "a.txt" share "m_atxt.dat", written once.
    if (!Written(row) || lastTexts_[base] != std::pair{game_, row.tab}) {
        return UrlEncode(base + ".dat");
    }
    // Showing the tab fills the panel content that DataFile reads.
    source_.Controller().ShowEntryTab(row.tab);
    const bool proportional = static_cast<EntryType>(row.type) == EntryType::ProportionalText;
    WriteSiteFile(DataDir() + base + ".dat",
                  DataFile(game, row.caption, source_.Panel().content, proportional));
    return UrlEncode(base + ".dat");
}

std::string HtmlExporter::ExportArchive(const EntryRow& row, const std::string& game) {
    const bool html = static_cast<EntryType>(row.type) == EntryType::HtmlArchive;
    const std::string base =
        ArchiveBaseName(source_.Controller().System().name, row.link, row.module, html);
    // The link is made first so that unwritten and nozip entries still get one.
    const std::string link =
        kDownloadLink + UrlEncode(base + ".zip") + "&desc=" + UrlEncode(row.description);
    if (!Written(row) || options_.nozip) {
        return link;
    }
    const std::string folder = places_.tempDir + kArchiveTempFolder;
    // What a stopped export left there must not end up in this archive.
    DeleteTree(folder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    source_.Controller().ShowEntryTab(row.tab);
    const EntryPanel& panel = source_.Panel();
    extraction_.ShowArchive(panel.archive, panel.link);
    // Without a job nothing is extracted, but the folder is still zipped with the download note.
    if (const auto job = extraction_.ExtractJobFor({}, folder, Heading(game, row))) {
        extraction_.Finish(extraction_.Run(*job), true);
    }
    ZipFolder(base + ".zip");
    return link;
}

void HtmlExporter::ZipFolder(const std::string& name) {
    const std::string folder = places_.tempDir + kArchiveTempFolder;
    // The note is a line of 40 hyphens, the site line and another 40 hyphens, each ending in CRLF.
    const std::string hyphens(40, '-');
    WriteSiteFile(folder + "qvlnetcc.txt", hyphens + "\r\nDownloaded from QVL Online - " +
                                               places_.webSite + "\r\n" + hyphens + "\r\n");
    WriteFolderZip(folder, ArchiveDir() + name);
    DeleteTree(folder);
}

std::vector<ExportRecord> HtmlExporter::WriteIndex() {
    // Binary mode keeps the CRLF line ends, whose "\r" ReadRecords strips itself.
    std::ifstream in(places_.exportDir + kRecordFile, std::ios::binary);
    if (!in) {
        throw IoError("Cannot read " + places_.exportDir + kRecordFile);
    }
    std::vector<ExportRecord> records = ReadRecords(in);
    AtomicFile index(IndexFile(), 0644);
    for (const ExportRecord& record : records) {
        index.Stream() << IndexLine(record, options_.nonewimg) << kLineEnd;
    }
    index.Stream().flush();
    index.Commit();
    // The records are returned so that Run can hand them to SiteWriter.
    return records;
}

}  // namespace qvl
