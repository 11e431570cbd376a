// Viewer speed: the whole process from start to the first game's first tab
// shown, on the sample database and on 20 systems x 10,000 games, each timed
// side by side with a Qt program that only opens a window; and one
// quick-search keystroke in the game list over 100,000 games, and a resize of
// the main window with 200,000 games loaded.
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QListView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "benchviewer.h"
#include "databasegenerator.h"
#include "sidebyside.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program to its end; false when it failed.
bool RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A generated database made into an installation: the viewer and the English
// language module beside the modules.
void Install(const std::string& folder) {
    const auto options = fs::copy_options::overwrite_existing;
    fs::copy_file(QVL_VIEWER, folder + "qvl98", options);
    fs::copy_file(std::string(QVL_SAMPLE_DIR) + "/lang_eng.qvm", folder + "lang_eng.qvm", options);
}

qvl::bench::Comparison CompareStartUp(const std::string& viewer, int rounds, bool& ok) {
    return qvl::bench::SideBySide(
        rounds, [&] { ok = RunProgram(viewer, {"--benchmark-start"}) && ok; },
        [&] { ok = RunProgram(QVL_MINIMAL_WINDOW, {}) && ok; });
}

// Median and slowest of 100 resizes of a window, each with its layout and
// painting done.
std::pair<double, double> ResizeSeconds(QWidget& window) {
    QCoreApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < 100; ++i) {
        const QSize size(700 + (i % 10) * 30, 500 + (i % 7) * 25);
        times.push_back(qvl::bench::Seconds([&] {
            window.resize(size);
            QCoreApplication::processEvents();
        }));
    }
    return {qvl::bench::Median(times), *std::max_element(times.begin(), times.end())};
}

// The same resizes of a window whose only content is a text view full of
// text: what painting a window of that size costs on this machine.
std::pair<double, double> BareResizeSeconds() {
    QMainWindow window;
    auto* text = new QPlainTextEdit(&window);
    text->setPlainText(QString("Some cheats for a game\n").repeated(200));
    window.setCentralWidget(text);
    window.resize(800, 600);
    window.show();
    return ResizeSeconds(window);
}

// Median time of one key typed into the game list, search and selection
// included, over 100,000 games. Every search must land on a line starting
// with what was typed.
double KeystrokeSeconds(const std::string& folder, bool& ok) {
    qvl::bench::Viewer viewer(folder);
    qvl::Tmain& window = viewer.window;
    auto* index = window.findChild<QListView*>("index");
    std::vector<double> times;
    for (int row : {100, 25000, 50000, 75000, 99000}) {
        const QString name = index->model()->index(row, 0).data().toString().left(8);
        for (const QChar c : name) {
            times.push_back(qvl::bench::Seconds([&] { QTest::keyClick(index, c.toLatin1()); }));
        }
        ok = ok && index->currentIndex().data().toString().startsWith(name, Qt::CaseInsensitive);
        for (int i = 0; i < name.size(); ++i) {
            times.push_back(
                qvl::bench::Seconds([&] { QTest::keyClick(index, Qt::Key_Backspace); }));
        }
        QTest::keyClick(index, Qt::Key_Escape);
    }
    window.hide();
    return qvl::bench::Median(times);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = (fs::temp_directory_path() / "qvl-bench-viewer/").string();
    fs::remove_all(root);
    qvl::bench::IsolateHome(root + "home/");
    const std::string large = root + "20x10000/";
    const std::string wide = root + "1x100000/";
    std::printf("generating databases...\n");
    qvl::GenerateDatabase(large, {20, 10000, 8}, 1998);
    qvl::GenerateDatabase(wide, {1, 100000, 1}, 1998);
    Install(large);
    Install(wide);

    bool ok = true;
    const auto sample = CompareStartUp(std::string(QVL_SAMPLE_DIR) + "/qvl98", 15, ok);
    qvl::bench::Report("qvl98 start-up, sample database vs a bare Qt window", sample,
                       "ratio must be <=", 3);
    const auto big = CompareStartUp(large + "qvl98", 7, ok);
    qvl::bench::Report("qvl98 start-up, 20 x 10,000 games vs a bare Qt window", big,
                       "ratio must be <=", 6);
    if (!ok) {
        std::printf("a run failed\n");
    }

    QApplication app(argc, argv);
    bool found = true;
    const double keystroke = KeystrokeSeconds(wide, found);
    if (!found) {
        std::printf("a quick search did not find the game typed\n");
    }
    std::printf("%-58s %10.3f us  (must be < 2000 us)\n",
                "quick-search keystroke over 100,000 games", keystroke * 1e6);

    const auto [bare, slowestBare] = BareResizeSeconds();
    qvl::bench::Viewer viewer(large);
    const auto [resize, slowestResize] = ResizeSeconds(viewer.window);
    std::printf("%-58s %10.3f us vs %10.3f us  ratio %8.2f  (must be < 2000 us)\n",
                "main-window resize, 200,000 games vs a text window", resize * 1e6, bare * 1e6,
                resize / bare);
    std::printf("%-58s %10.3f us vs %10.3f us\n", "slowest of those resizes", slowestResize * 1e6,
                slowestBare * 1e6);

    fs::remove_all(root);
    ok =
        ok && found && sample.Ratio() <= 3 && big.Ratio() <= 6 && keystroke < 2e-3 && resize < 2e-3;
    std::printf("%s\n", ok ? "all targets met" : "TARGET MISSED");
    return ok ? 0 : 1;
}
