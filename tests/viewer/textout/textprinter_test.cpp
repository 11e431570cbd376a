/*
 * Checks TextPrinter by printing TextDocuments into PDF files with QPdfWriter and reading them
 * back with poppler's command-line tools. The fixture's Print sets the PDF title from JobTitle and
 * then calls PrintWhole or PrintSelection, depending on whether a selection string was given. Text
 * and WordHeight run pdftotext on the result, and the tests call pdfinfo and pdffonts directly
 * through Poppler. Every test is skipped in SetUp when pdftotext cannot be found, and each one
 * writes its PDF into the fixture's own temporary folder.
 */
#include "viewer/textout/textprinter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "support/guienvironment.h"
#include "support/tempdir.h"

namespace qvl {
namespace {

// The registration runs during static initialisation, so a QGuiApplication exists for every test
// in this binary; the pointer itself is never read.
const auto* const kGui =
    ::testing::AddGlobalTestEnvironment(new test::GuiEnvironment<QGuiApplication>);

TextDocument Document(int lines) {
    // The fourth field is shown in brackets in the footer and the fifth in parentheses, as the
    // whole-text test expects; the third is the fixed-font flag.
    TextDocument document{"K\xFChe [CHEATS]", {}, true, "PC", "3/98"};
    for (int i = 1; i <= lines; ++i) {
        document.lines.push_back("Line " + std::to_string(i) + " of the cheats");
    }
    return document;
}

// What a poppler tool writes about the PDF; empty when it fails.
QString Poppler(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished also returns false when the tool never started, so a missing tool, a timeout
    // after 30 s and a non-zero exit all yield the empty string, and the contains checks then fail
    // instead of the test crashing.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

class TextPrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only pdftotext is probed; if pdfinfo or pdffonts are missing, Poppler returns an empty
        // string and those checks fail.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        }
    }
    QString Pdf(const std::string& name) const {
        return QString::fromStdString(dir_.Path() + name);
    }

    void Print(const QString& pdf, const TextPrinter& printer, const TextDocument& document,
               const QString& selection = {}) const {
        QPdfWriter writer(pdf);
        // The title is set before printing so that pdfinfo can report the job title that the
        // whole-text test checks.
        writer.setTitle(TextPrinter::JobTitle(document));
        // Only a null QString, the default, prints everything; an empty but non-null selection
        // still goes to PrintSelection.
        if (selection.isNull()) {
            printer.PrintWhole(writer, document);
        } else {
            printer.PrintSelection(writer, document, selection);
        }
    }
    // With -layout each printed line stays on one text line and every page ends in a form feed,
    // which the anchored selection checks and the page count rely on.
    QString Text(const QString& pdf) const { return Poppler("pdftotext", {"-layout", pdf, "-"}); }

    // The height of the first word box that holds `word`, in points.
    double WordHeight(const QString& pdf, const QString& word) const {
        // -bbox lists every word with its box; the expression captures yMin and yMax in front of
        // the escaped word, and their difference is the height. The result is 0 when the word is
        // absent.
        const QString boxes = Poppler("pdftotext", {"-bbox", pdf, "-"});
        const QRegularExpression box("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">" +
                                     QRegularExpression::escape(word) + "<");
        const QRegularExpressionMatch match = box.match(boxes);
        return match.hasMatch() ? match.captured(2).toDouble() - match.captured(1).toDouble() : 0;
    }

    test::TempDir dir_;
    // Large print is off; the second text prefixes the heading of a selection and the third starts
    // the footer.
    PrintOptions options_{false, "Cheats for", "Created with Quorvel 98"};
};

TEST_F(TextPrinterTest, TheWholeTextHasItsHeadingIndentedLinesAndClosingLine) {
    const QString pdf = Pdf("whole.pdf");
    Print(pdf, TextPrinter(options_), Document(3));
    const QString text = Text(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8("K\u00fche [CHEATS]"))) << text.toStdString();
    for (const char* line : {"Line 1 of the cheats", "Line 3 of the cheats"}) {
        EXPECT_TRUE(text.contains(line)) << line;
    }
    EXPECT_TRUE(text.contains("Created with Quorvel 98 [PC] (3/98) - www.quorvel.example"));
    // A whole printout uses the bare title as heading, so the selection prefix must not appear
    // anywhere.
    EXPECT_FALSE(text.contains("Cheats for"));
    // JobTitle puts a prefix before the document title, and pdfinfo reports the whole string as
    // the PDF's title.
    EXPECT_EQ(Poppler("pdfinfo", {pdf}).contains(QString::fromUtf8("QVL98 - K\u00fche [CHEATS]")),
              true);
}

TEST_F(TextPrinterTest, ASelectionPrintsOnlyItsLinesUnderTheShortHeading) {
    const QString pdf = Pdf("selection.pdf");
    Print(pdf, TextPrinter(options_), Document(3), "e 2 of the\nLine 3");
    const QString text = Text(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Cheats for K\u00fche [CHEATS]")));
    EXPECT_TRUE(
        text.contains(QRegularExpression("^e 2 of the$", QRegularExpression::MultilineOption)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("^Line 3$", QRegularExpression::MultilineOption)));
    EXPECT_FALSE(text.contains("Line 1"));
    EXPECT_FALSE(text.contains("Created with"));
}

TEST_F(TextPrinterTest, LongTextsRunOntoFurtherPages) {
    const QString pdf = Pdf("long.pdf");
    Print(pdf, TextPrinter(options_), Document(200));
    const QString text = Text(pdf);
    // 200 lines cannot fit on one page; at least two form feeds from pdftotext mean at least two
    // pages, and the last line and the footer must still be there.
    EXPECT_GE(text.count('\f'), 2);
    EXPECT_TRUE(text.contains("Line 200 of the cheats"));
    EXPECT_TRUE(text.contains("Created with Quorvel 98"));
}

TEST_F(TextPrinterTest, LargePrintoutSetsTheBodyInTwelveInsteadOfTenPoints) {
    const QString normal = Pdf("normal.pdf");
    const QString large = Pdf("large.pdf");
    Print(normal, TextPrinter(options_), Document(1));
    PrintOptions largeOptions = options_;
    largeOptions.largePrintout = true;
    Print(large, TextPrinter(largeOptions), Document(1));
    const double normalHeight = WordHeight(normal, "cheats");
    ASSERT_GT(normalHeight, 0);
    // Box height scales with the font size, so 12 pt over 10 pt gives a ratio of 1.2, allowing
    // 0.05 either way.
    EXPECT_NEAR(WordHeight(large, "cheats") / normalHeight, 1.2, 0.05);
    // The fixed-font body is bold.
    EXPECT_TRUE(Poppler("pdffonts", {large}).contains("Bold"));
}

}  // namespace
}  // namespace qvl
