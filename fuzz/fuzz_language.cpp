// Feeds any bytes to the language-module reader as the only module of a
// program folder: the header read that fills the language table, the choice of
// the module and the load of its texts, and every text formatted.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "common/fatalerror.h"
#include "common/ioerror.h"
#include "scratchfolder.h"
#include "viewer/database/language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = qvl::fuzz::ScratchFolder();
    std::ofstream(folder + "lang_eng.qvm", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    qvl::Language language(folder);
    try {
        try {
            language.FindLanguageModules({"LANG_ENG.QVM", false});
        } catch (const qvl::FatalError&) {
            // Not a valid module: its texts are read all the same.
        }
        language.LoadLanguage("lang_eng.qvm");
    } catch (const qvl::IoError&) {
        return 0;
    }
    for (int number = qvl::kFirstLanguageString; number <= qvl::kLastLanguageString; ++number) {
        language.LangFormat(number, "first|second");
    }
    return 0;
}
