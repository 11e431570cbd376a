// The addresses the main window's web commands open: the maker's pages, with
// queries made from the interface language and the current system at the
// moment of the click.
#pragma once

#include <string>

#include "viewer/preferences/settings.h"

namespace qvl {

enum class WebTarget {
    NewsPages,
    DownloadPage,
    CheatsDatabase,
    PatchesDownload,
    HomePage,
    ContactMail,
    PatchesList,
};

// `interfaceLanguage` is the name of the language shown ("Deutsch" asks for
// the German pages, any other name for the English ones); `system` is the
// current system's name, Windows-1252.
std::string WebAddress(WebTarget target, const MakerAddresses& addresses,
                       const std::string& interfaceLanguage, const std::string& system);

// The download page of a patch of the patch list; `file` is the row's file
// field, Windows-1252.
std::string PatchDownloadAddress(const MakerAddresses& addresses,
                                 const std::string& interfaceLanguage, const std::string& system,
                                 const std::string& file);

// Bytes outside the unreserved set of URLs as %XX, so that a value cannot add
// parameters to the query it is put in.
std::string PercentEncode(const std::string& value);

}  // namespace qvl
