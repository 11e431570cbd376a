// What an update catalogue offers, as its lines give it. Texts are
// Windows-1252, as the catalogue is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvl {

// A download server. Its login and password are used for the transfer only,
// never shown or logged.
struct CatalogueServer {
    std::string name;
    std::string location;
    std::string type;  // "http", "https" or "ftp"
    std::string limit;
    std::string resume;  // "yes" when the server continues partial files
    std::string host;
    std::string dir;
    std::string port;
    std::string login;
    std::string pass;

    bool operator==(const CatalogueServer&) const = default;
};

// A module file the user lacks or has in another version.
struct CatalogueComponent {
    std::string name;
    std::string system;
    std::string file;  // a plain file name, fetched and stored under this name
    std::int32_t size = 0;
    std::string sha256;  // 64 lower-case hex digits, or empty

    bool operator==(const CatalogueComponent&) const = default;
};

// A box the catalogue asks for while it is read, in the order of its lines.
struct CatalogueBox {
    enum class Kind { Notice, Message, Refused };
    Kind kind;
    std::string text;

    bool operator==(const CatalogueBox&) const = default;
};

struct Catalogue {
    std::vector<CatalogueServer> servers;
    std::vector<CatalogueComponent> components;
    std::vector<CatalogueBox> boxes;
    bool complete = false;  // its "end" line was read
    bool quit = false;      // the dialog must not be shown
    // Why reading stopped at a number that is none; empty otherwise.
    std::string conversionError;
};

}  // namespace qvl
