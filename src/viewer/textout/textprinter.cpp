/*
 * Lays out entry texts for printing through a PageWriter. PrintWhole writes a heading, the
 * indented lines and a closing credits line; PrintSelection writes a one-line heading and the
 * selected lines. Fonts come from PrintFont, and the body size comes from the options.
 */
#include "viewer/textout/textprinter.h"

#include <QPagedPaintDevice>
#include <QRegularExpression>

#include "common/codepage.h"
#include "viewer/textout/pagewriter.h"

namespace qvl {
namespace {

QString FromAnsi(const std::string& ansi) {
    return QString::fromStdString(Utf8FromAnsi(ansi));
}

}  // namespace

QFont PrintFont(PrintFace face, int points, bool bold, bool italic, bool underline) {
    static const struct {
        const char* family;
        QFont::StyleHint hint;
    } kFaces[] = {
        {"Courier", QFont::TypeWriter},
        {"Arial", QFont::SansSerif},
        {"Times New Roman", QFont::Serif},
    };
    // The table follows the enum's order, so the enum's value indexes it directly.
    const auto& chosen = kFaces[static_cast<int>(face)];
    QFont font(chosen.family);
    font.setStyleHint(chosen.hint);
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QString TextPrinter::JobTitle(const TextDocument& document) {
    return "QVL98 - " + FromAnsi(document.title);
}

void TextPrinter::PrintSelection(QPagedPaintDevice& device, const TextDocument& document,
                                 const QString& selection) const {
    PageWriter out(device);
    out.SetFont(document.fixedFont ? PrintFont(PrintFace::Courier, BaseSize(), true)
                                   : PrintFont(PrintFace::Arial, BaseSize()));
    out.WriteLine(FromAnsi(options_.cheatsFor) + " " + FromAnsi(document.title));
    out.WriteLine();
    // \r\n comes before \r, so a CR LF pair splits once instead of leaving an extra empty line.
    // U+2029 is the line break found in text selected from a Qt editor.
    for (const QString& line : selection.split(QRegularExpression("\r\n|\r|\n|\u2029"))) {
        out.WriteLine(line);
    }
}

void TextPrinter::PrintWhole(QPagedPaintDevice& device, const TextDocument& document) const {
    PageWriter out(device);
    out.SetFont(PrintFont(PrintFace::TimesNewRoman, 10, false, true));
    out.WriteLine();
    // The ten spaces are measured in the Times font that is still set, and the title line then
    // takes the height of the taller of the two fonts.
    out.Write(QString(10, ' '));
    out.SetFont(PrintFont(PrintFace::Arial, 16, false, true, true));
    out.WriteLine(FromAnsi(document.title));
    // An empty line in this font sets the gap below the title.
    out.SetFont(PrintFont(PrintFace::Arial, 13, true));
    out.WriteLine();

    const QString indent(document.fixedFont ? 6 : 13, ' ');
    out.SetFont(document.fixedFont ? PrintFont(PrintFace::Courier, BaseSize(), true)
                                   : PrintFont(PrintFace::Arial, BaseSize()));
    for (const std::string& line : document.lines) {
        out.WriteLine(indent + FromAnsi(line));
    }
    out.WriteLine(indent);  // the body's closing empty line, as in a saved file
    out.WriteLine();
    out.SetFont(PrintFont(PrintFace::TimesNewRoman, 10));
    out.WriteLine(FromAnsi(options_.createdWith) + " [" + FromAnsi(document.systemName) + "] (" +
                  FromAnsi(document.shortIssue) + ") - " + kCreditsText);
}

}  // namespace qvl
