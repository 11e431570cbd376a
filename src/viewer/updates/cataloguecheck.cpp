/*
 * Reads a fetched catalogue file. From the transfer result, the reader's verdict and the silent
 * flag, it decides which boxes to show and whether the dialog stays hidden.
 */
#include "viewer/updates/cataloguecheck.h"

#include <fstream>
#include <iterator>

namespace qvl {
namespace {

constexpr int kBroken = 1214;
constexpr int kNothingNew = 1215;

}  // namespace

std::string ReadCatalogueFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    // Reading one byte past the limit lets an oversized file show up as too long. gcount trims the
    // string to what was read, so a missing file gives an empty string.
    text.resize(kMaxCatalogueBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

namespace {

void ShowBoxes(const Catalogue& catalogue, Prompter& prompter) {
    for (const CatalogueBox& box : catalogue.boxes) {
        if (box.kind == CatalogueBox::Kind::Refused) {
            prompter.ShowError(box.text);
        } else {
            prompter.ShowInformation(box.text);
        }
    }
}

}  // namespace

Catalogue CheckCatalogue(const net::TransferResult& transfer, const std::string& localFile,
                         const CatalogueReader& reader, bool silent, Prompter& prompter,
                         const Language& language) {
    // A transfer error is shown even in silent mode, and the reader never runs.
    if (!transfer.httpError.empty()) {
        prompter.ShowError(transfer.httpError);
        Catalogue failed;
        failed.quit = true;
        return failed;
    }
    Catalogue catalogue = reader.Read(ReadCatalogueFile(localFile));
    // The boxes the catalogue asks for come before any verdict, so they appear even for a broken
    // catalogue.
    ShowBoxes(catalogue, prompter);
    if (!catalogue.conversionError.empty()) {
        prompter.ShowError(catalogue.conversionError);
        catalogue.quit = true;
    } else if (!catalogue.complete) {
        if (!silent) {
            prompter.ShowError(language.LangText(kBroken));
        }
        catalogue.quit = true;
    } else if (catalogue.components.empty()) {
        if (!silent) {
            prompter.ShowInformation(language.LangText(kNothingNew));
        }
        catalogue.quit = true;
    }
    return catalogue;
}

}  // namespace qvl
