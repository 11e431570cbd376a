#include <fstream>
#include <iostream>
#include <sstream>

#include "commands.h"
#include "common/dosdatetime.h"
#include "common/ioerror.h"
#include "modulesource.h"
#include "modulewriter.h"

namespace qvl {

int RunBuild(const Arguments& args) {
    if (args.size() != 3 || args[1] != "-o") {
        throw UsageError("build SOURCE -o OUT.QVM");
    }
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        throw IoError("Cannot read " + args[0]);
    }
    std::ostringstream text;
    text << in.rdbuf();
    ModuleWriter writer = ParseModuleSource(text.str(), args[0]);
    // Files kept in the module's archive bear the source's time, so the same
    // source always builds the same module.
    writer.SetArchiveTime(FileDosDateTime(args[0]));
    writer.WriteFile(args[2]);
    return 0;
}

}  // namespace qvl
