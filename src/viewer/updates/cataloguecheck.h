#pragma once

#include <string>

#include "net/filetransfer.h"
#include "viewer/database/language.h"
#include "viewer/preferences/prompter.h"
#include "viewer/updates/cataloguereader.h"

namespace qvl {

// The catalogue file's text, or at most one byte more than a catalogue may
// have, so that the reader sees an oversized one as such; empty when the
// file is missing.
std::string ReadCatalogueFile(const std::string& path);

// The catalogue fetch once its transfer has ended: reads what arrived (a
// short file too, judged by its "end" line), shows the boxes it asks for and
// decides, in `quit`, whether the dialog stays hidden. In silent mode, the
// start-up check's, "nothing to offer" and "broken" pass without a box;
// notices and errors are shown all the same.
Catalogue CheckCatalogue(const net::TransferResult& transfer, const std::string& localFile,
                         const CatalogueReader& reader, bool silent, Prompter& prompter,
                         const Language& language);

}  // namespace qvl
