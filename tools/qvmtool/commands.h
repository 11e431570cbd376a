// The commands of qvmtool. Each takes the arguments after its name, writes
// plain UTF-8 to standard output, and returns the exit status. Usage errors
// raise UsageError; database errors propagate to main.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace qvl {

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using Arguments = std::vector<std::string>;

int RunBuild(const Arguments& args);
int RunDump(const Arguments& args);
int RunFind(const Arguments& args);
int RunBlock(const Arguments& args);
int RunGames(const Arguments& args);
int RunSystems(const Arguments& args);
int RunGameList(const Arguments& args);
int RunEntries(const Arguments& args);
int RunGen(const Arguments& args);
int RunRar(const Arguments& args);
int RunInstallUpdates(const Arguments& args);
int RunClearUpdateLog(const Arguments& args);
int RunTopics(const Arguments& args);
int RunTopic(const Arguments& args);
int RunPatches(const Arguments& args);
int RunStats(const Arguments& args);
int RunCatalogue(const Arguments& args);
int RunUpdate(const Arguments& args);
int RunExport(const Arguments& args);

}  // namespace qvl
