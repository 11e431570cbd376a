/*
 * Records installed update archives as registry string values: the constructor opens the log key.
 * Installed and MarkInstalled then read or write one value on it, so they rely on the registry
 * still being on that key.
 */
#include "viewer/updates/updatelog.h"

#include "viewer/database/language.h"

namespace qvl {
namespace {

const std::string& LogKey() {
    static const std::string key = std::string(kSettingsKey) + "Upgrade";
    return key;
}

}  // namespace

UpdateLog::UpdateLog(Registry& registry) : registry_(registry) {
    registry_.OpenKey(LogKey(), true);
}

std::string UpdateLog::ValueName(std::int32_t dosTime, const std::string& archivePath,
                                 const std::string& programDir) {
    return std::to_string(dosTime) + "::" + archivePath + "::" + programDir;
}

bool UpdateLog::Installed(const std::string& valueName) const {
    // Any text other than exactly "true" counts as not installed.
    return registry_.ReadString(valueName) == "true";
}

void UpdateLog::MarkInstalled(const std::string& valueName) {
    registry_.WriteString(valueName, "true");
    registry_.Flush();
}

void UpdateLog::Clear(Registry& registry) {
    registry.DeleteKey(LogKey());
    registry.Flush();
}

}  // namespace qvl
