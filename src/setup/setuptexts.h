#pragma once

#include <string>

#include "setup/setuplanguage.h"

namespace qvl {

// Every text the setup shows, in one of its two languages (UTF-8). Texts that
// are followed by a path or name end where that is appended.
struct SetupTexts {
    const char* cancel;
    const char* back;
    const char* next;
    const char* finish;
    const char* browse;
    const char* step1;
    const char* step2;
    const char* step3;
    const char* step4;
    const char* destination;
    const char* sourcePrefix;
    const char* desktopLink;
    const char* menuLink;
    const char* programGroup;
    const char* currentFile;
    const char* totalProgress;
    const char* nameColumn;
    const char* sizeColumn;
    const char* requiredSpace;
    const char* freeSpace;
    const char* complete;
    const char* minimum;
    const char* browseTitle;
    const char* doesNotExist;  // after the path
    const char* errorCreating;
    const char* notEnoughSpace;
    const char* reallyCancel;
    const char* copying;
    const char* failedToOpen;
    const char* failedToWrite;
    const char* faqLink;
    // The uninstall entry's name is prefix + link name + suffix.
    const char* uninstallPrefix;
    const char* uninstallSuffix;
    // The buttons of the message boxes.
    const char* yes;
    const char* no;
    const char* abort;
};

const SetupTexts& TextsFor(SetupLanguage language);

// The source line of the first step: a CD source is named as such.
std::string SourceLine(const SetupTexts& texts, const std::string& sourceFolder);

// Shown for a missing required file in both languages.
inline constexpr const char* kMissingRequiredFile = "Could not find neccessary file to run setup: ";
inline constexpr const char* kErrorExtracting = "Error extracting: ";
inline constexpr const char* kDefaultTitle = "QVL98 Setup v1.0";

}  // namespace qvl
