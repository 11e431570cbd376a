#pragma once

#include <stdexcept>
#include <string>

#include "modulewriter.h"

namespace qvl {

// A fault in a module source, named by file and line.
class SourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a module source (UTF-8 text) into a writer. The format, one directive
// per line starting with "@":
//
//   # a comment (outside text blocks)
//   @text LINK               a text block "ß" + LINK: the lines that follow, up to
//                            the next directive; "@@" at the start of a line
//                            stands for a literal "@"
//   @key NAME VALUE          the key "[NAME]" with its value line
//   @game NAME [| news=N] [| flags=$HHHH]
//   @entry MODULE | LINK | GERMAN LABEL | ENGLISH LABEL | TYPE | MARK | LANGUAGE
//          | GERMAN DESCRIPTION | ENGLISH DESCRIPTION     (one line; belongs to the last @game)
//   @record NAME | OFFSET | AUX   a directory record pointing where it says
//   @archive rar4|rar5       the module starts with a stored RAR archive holding
//                            the blocks and files below
//   @archived LINK NUMBER    a text block "ß" + LINK kept in the archive as the
//                            entry named NUMBER: the lines that follow
//   @file NAME               a file of the archive ("/" between folders): the
//                            lines that follow, in Windows-1252 with CR LF
ModuleWriter ParseModuleSource(const std::string& text, const std::string& fileName);

}  // namespace qvl
