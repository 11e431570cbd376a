/*
 * Joins the game name and the FoldAZ-folded tab caption into the title.
 */
#include "viewer/textout/textdocument.h"

#include "common/casefold.h"

namespace qvl {

std::string DocumentTitle(const std::string& gameName, const std::string& tabCaption) {
    return gameName + " [" + FoldAZ(tabCaption) + "]";
}

}  // namespace qvl
