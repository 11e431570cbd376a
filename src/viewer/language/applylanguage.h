// Puts the language texts into the windows. A control carries its text's
// number in the dynamic property "tag"; list and tree views name their column
// captions in "columnTags" (a list of numbers). Numbers below 1000 mark design
// texts that are never replaced.
#pragma once

#include <QString>
#include <string_view>

#include "viewer/database/language.h"

class QWidget;

namespace qvl {

inline constexpr const char* kTagProperty = "tag";
inline constexpr const char* kColumnTagsProperty = "columnTags";

// A language text for display: Windows-1252 to Unicode, its carriage returns
// as line breaks.
QString QStringFromAnsi(std::string_view ansi);

// Every window of the application and everything on it.
void ApplyLanguage(const Language& language, bool showHints);

// One window and everything on it. By kind of control, the text becomes: the
// title of a window or file dialog; the caption of a label, button, check box,
// group box, tab page or menu item; the tooltip of a tool button, list or
// tree, text view or picture, shown only while showHints is on.
void ApplyLanguageTo(QWidget* window, const Language& language, bool showHints);

}  // namespace qvl
