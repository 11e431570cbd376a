// The diagnostic log: Qt's rules switch the categories of every layer, and
// the layers below Qt write through Qt's message handler.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/logcategories.h"
#include "logging/qtlog.h"
#include "platform/isolatedhome.h"
#include "platform/registry.h"
#include "viewer/preferences/settingsstore.h"

namespace qvl {
namespace {

// One message as the capturing handler received it.
struct Line {
    std::string category;
    std::string text;
};

// A function-local static, because Capture is installed as a plain function pointer and cannot
// carry a closure.
std::vector<Line>& Captured() {
    static std::vector<Line> lines;
    return lines;
}

// A message with no category is stored with an empty category name.
void Capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
    Captured().push_back({context.category ? context.category : "", message.toStdString()});
}

// Which categories are on: "ui" for the Qt layers' own, then the layers below
// Qt in their order.
std::vector<std::string> EnabledCategories() {
    std::vector<std::string> on;
    // The Qt layer's category counts as on when it passes info level.
    if (lcUi().isInfoEnabled()) {
        on.push_back(lcUi().categoryName());
    }
    for (const LogCategory* category : WidgetFreeLogCategories()) {
        if (category->Enabled()) {
            on.push_back(category->Name());
        }
    }
    return on;
}

class LoggingTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ::unsetenv("QT_LOGGING_RULES");  // off by default means without any rule
        // These are static because QCoreApplication keeps the argc and argv references for its
        // whole lifetime.
        static int argc = 1;
        static char name[] = "logging_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
        // Logging is started once, not verbose, before any test, so each test begins from the
        // default.
        StartLogging(false);
    }
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override {
        // Rules are cleared first so that one test's rules cannot switch categories in the next.
        QLoggingCategory::setFilterRules({});
        Captured().clear();
        // The handler that was in place is kept so TearDown can put it back.
        previous_ = qInstallMessageHandler(Capture);
    }
    void TearDown() override {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules({});
    }

    // A fresh home for each test; ViewerLog sets the child's environment through it.
    test::IsolatedHome home_;
    QtMessageHandler previous_ = nullptr;
    static std::unique_ptr<QCoreApplication> app_;
};

std::unique_ptr<QCoreApplication> LoggingTest::app_;

// Verbose alone turns on every category, rules pick categories one by one, and a later "=false"
// rule switches off one that "qvl.*" had turned on.
TEST_F(LoggingTest, RulesSwitchTheCategoriesOfEveryLayer) {
    const std::vector<std::string> all = {"qvl.ui", "qvl.archive", "qvl.modules", "qvl.settings",
                                          "qvl.net"};
    struct Case {
        const char* rules;
        bool verbose;
        std::vector<std::string> on;
    } cases[] = {
        {"", false, {}},
        {"qvl.*=true", false, all},
        {"", true, all},
        {"qvl.modules=true\nqvl.ui=true", false, {"qvl.ui", "qvl.modules"}},
        {"qvl.*=true\nqvl.settings=false",
         false,
         {"qvl.ui", "qvl.archive", "qvl.modules", "qvl.net"}},
        {"*.debug=true", false, {}},  // debugging Qt itself leaves ours alone
    };
    // StartLogging runs again after each rule change, because the expected categories below Qt
    // follow the rules only once it has run.
    for (const Case& c : cases) {
        QLoggingCategory::setFilterRules(QString::fromUtf8(c.rules));
        StartLogging(c.verbose);
        EXPECT_EQ(EnabledCategories(), c.on) << c.rules << (c.verbose ? " verbose" : "");
    }
}

// Nothing is written with no rule set. With "qvl.settings" on, a single line names the registry
// file written but never the value stored.
TEST_F(LoggingTest, SettingsWritesReachQtsHandlerOnlyWhenSwitchedOnAndWithoutValues) {
    const auto save = [] {
        Registry registry;
        registry.OpenKey(kSettingsKey, true);
        registry.WriteString("ArchivePassword", "s3cret-Value");
        registry.CloseKey();
    };
    save();
    EXPECT_TRUE(Captured().empty());

    QLoggingCategory::setFilterRules("qvl.settings=true");
    save();
    ASSERT_EQ(Captured().size(), 1u);
    EXPECT_EQ(Captured()[0].category, "qvl.settings");
    EXPECT_NE(Captured()[0].text.find("HKEY_CURRENT_USER.reg"), std::string::npos)
        << Captured()[0].text;
    EXPECT_EQ(Captured()[0].text.find("s3cret"), std::string::npos) << Captured()[0].text;
}

// The program itself, on the sample database: started, shown and closed.
std::string ViewerLog(test::IsolatedHome& home, const char* rules, const QStringList& arguments) {
    home.Set("QT_QPA_PLATFORM", "offscreen");
    home.Set("TMPDIR", home.Root());
    // A null rules pointer passes nullopt rather than a string.
    home.Set("QT_LOGGING_RULES", rules ? std::optional<std::string>(rules) : std::nullopt);
    {
        Registry registry;  // settings of this version: no first-start dialog
        registry.OpenKey(kSettingsKey, true);
        registry.WriteString("Version", kSettingsVersion);
        registry.WriteInteger("ShowAbout", 0);
    }
    QProcess viewer;
    // QVL_SAMPLE_VIEWER is the path of the program to start; "--benchmark-start" is added after
    // the case's own arguments.
    viewer.start(QVL_SAMPLE_VIEWER, QStringList(arguments) << "--benchmark-start");
    // After 60 s the process is killed and waited for, so it does not outlive the test, and the
    // test is marked failed.
    if (!viewer.waitForFinished(60000)) {
        viewer.kill();
        viewer.waitForFinished();
        ADD_FAILURE() << "the viewer did not end";
    }
    EXPECT_EQ(viewer.exitCode(), 0);
    // The viewer's log is whatever it wrote to standard error.
    return viewer.readAllStandardError().toStdString();
}

// The categories that wrote at least one line of a viewer's log.
std::vector<std::string> CategoriesIn(const std::string& log) {
    std::vector<std::string> seen;
    for (const char* category : {"qvl.ui", "qvl.modules", "qvl.settings"}) {
        // A category counts as seen only when its name is followed by ": ", so a bare mention
        // elsewhere in the text does not match.
        if (log.find(std::string(category) + ": ") != std::string::npos) {
            seen.push_back(category);
        }
    }
    return seen;
}

// In the last case a rule switches off one category even though "--verbose" would turn it on.
TEST_F(LoggingTest, TheViewerLogsWithTheRuleOrTheSwitchAndNothingWithout) {
    const std::vector<std::string> all = {"qvl.ui", "qvl.modules", "qvl.settings"};
    struct Case {
        const char* rules;
        QStringList arguments;
        std::vector<std::string> seen;
    } cases[] = {
        {nullptr, {}, {}},
        {"qvl.*=true", {}, all},
        {nullptr, {"--verbose"}, all},
        {"qvl.settings=false", {"--verbose"}, {"qvl.ui", "qvl.modules"}},  // the rule wins
    };
    for (const Case& c : cases) {
        const std::string log = ViewerLog(home_, c.rules, c.arguments);
        EXPECT_EQ(CategoriesIn(log), c.seen)
            << (c.rules ? c.rules : "") << " " << c.arguments.join(' ').toStdString() << ":\n"
            << log;
    }
}

}  // namespace
}  // namespace qvl
