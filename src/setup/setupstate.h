#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setup/componentgroup.h"
#include "setup/setuplanguage.h"
#include "setup/setuptexts.h"

namespace qvl {

// What the script sets up for the run; folders end in "/".
struct SetupState {
    SetupLanguage language = SetupLanguage::English;
    std::string setupDir;   // the folder of the setup program ("%Self%")
    std::string scriptDir;  // the folder of the script being read
    std::string title = kDefaultTitle;
    std::string application;
    std::string source;
    std::string dest;
    std::string programGroup;
    std::string linkName;
    std::string uiApplication;
    std::string uiAsk;
    std::string uiName;
    std::string uiDone;
    std::vector<std::string> deletes;
    std::vector<ComponentGroup> groups;

    std::int64_t SelectedBytes() const {
        std::int64_t total = 0;
        for (const ComponentGroup& group : groups) {
            total += group.checked ? group.bytes : 0;
        }
        return total;
    }
};

}  // namespace qvl
