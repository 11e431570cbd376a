/*
 * Builds the addresses for the web commands from the maker addresses. The German or English query
 * part comes from the interface language name, and some addresses add the lower-cased system name.
 * Values taken from data, such as the system name and the patch file, pass through PercentEncode
 * so each stays inside its own parameter.
 */
#include "viewer/maincontrol/webtargets.h"

#include <cctype>

namespace qvl {
namespace {

bool German(const std::string& interfaceLanguage) {
    // Only the exact name "Deutsch" selects German; any other name, including other letter case,
    // gives English.
    return interfaceLanguage == "Deutsch";
}

std::string LanguagePart(const std::string& interfaceLanguage) {
    return German(interfaceLanguage) ? "lang=ger" : "lang=eng";
}

// The system as the query names it: lower case (Windows-1252 letters too).
std::string LowerSystem(const std::string& system) {
    std::string lower = system;
    for (char& c : lower) {
        const auto byte = static_cast<unsigned char>(c);
        // Besides A-Z, the Windows-1252 capitals 0xC0–0xDE are lowered by adding 0x20, which turns
        // 0xC4 into 0xE4. 0xD7, the multiplication sign, is skipped because it is not a letter.
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
            c = static_cast<char>(byte + 0x20);
        }
    }
    return lower;
}

// "lang=eng&sys=pc": the pages' language and the current system.
std::string LanguageAndSystem(const std::string& interfaceLanguage, const std::string& system) {
    return LanguagePart(interfaceLanguage) + "&sys=" + PercentEncode(LowerSystem(system));
}

}  // namespace

std::string PercentEncode(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // The byte is passed as unsigned char because isalnum is undefined for negative values
        // other than EOF. For example, a space becomes "%20" and "&" becomes "%26".
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            // High nibble, then low nibble: 0xE4 gives "%E4".
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

std::string WebAddress(WebTarget target, const MakerAddresses& addresses,
                       const std::string& interfaceLanguage, const std::string& system) {
    const std::string& cgi = addresses.cgiServer;
    switch (target) {
        case WebTarget::NewsPages:
            return cgi + "/cgi-bin/dn.cgi?" + LanguagePart(interfaceLanguage);
        case WebTarget::DownloadPage:
            return cgi + "/cgi-bin/disp.cgi?dl_" + (German(interfaceLanguage) ? "g" : "e") + ".dat";
        case WebTarget::CheatsDatabase:
            return cgi + "/cgi-bin/dc.cgi?" + LanguageAndSystem(interfaceLanguage, system) +
                   "&cap=new";
        case WebTarget::PatchesDownload:
            return cgi + "/cgi-bin/dp.cgi?sys=pc&" + LanguagePart(interfaceLanguage) +
                   "&sort=date&count=25";
        case WebTarget::HomePage:
            return addresses.webSite;
        case WebTarget::ContactMail:
            return addresses.contactMail;
        case WebTarget::PatchesList:
            return addresses.patchesSite;
    }
    // Reached only for a value outside the listed targets, which gives an empty address.
    return {};
}

std::string PatchDownloadAddress(const MakerAddresses& addresses,
                                 const std::string& interfaceLanguage, const std::string& system,
                                 const std::string& file) {
    // The file field comes from a module: encoded, a "&" or "#" in it stays
    // part of the file name instead of starting another parameter.
    return addresses.cgiServer + "/cgi-bin/dlp.cgi?" +
           LanguageAndSystem(interfaceLanguage, system) + "&file=" + PercentEncode(file);
}

}  // namespace qvl
