// Puts a text of the entry view onto paper: the whole text with a heading and
// a closing line, or only the selected part under a short heading.
#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "viewer/textout/textdocument.h"

class QPagedPaintDevice;

namespace qvl {

// The faces the printout names; the font system maps each to an installed
// family of the same kind.
enum class PrintFace { Courier, Arial, TimesNewRoman };

QFont PrintFont(PrintFace face, int points, bool bold = false, bool italic = false,
                bool underline = false);

struct PrintOptions {
    bool largePrintout = false;  // base size 12 points instead of 10
    std::string cheatsFor;       // language string 1155, Windows-1252
    std::string createdWith;     // language string 1154, Windows-1252
};

class TextPrinter {
  public:
    explicit TextPrinter(PrintOptions options) : options_(std::move(options)) {}

    // The job title the printer shows: "QVL98 - " and the title.
    static QString JobTitle(const TextDocument& document);

    void PrintWhole(QPagedPaintDevice& device, const TextDocument& document) const;
    // `selection` is the selected text; its line breaks start new lines.
    void PrintSelection(QPagedPaintDevice& device, const TextDocument& document,
                        const QString& selection) const;

  private:
    int BaseSize() const { return options_.largePrintout ? 12 : 10; }

    PrintOptions options_;
};

}  // namespace qvl
