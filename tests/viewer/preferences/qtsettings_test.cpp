#include "viewer/preferences/qtsettings.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace qvl {
namespace {

class QtSettingsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "preferences_test";
        static char* argv[] = {name, nullptr};
        app_ = new QGuiApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete app_; }

    static QGuiApplication* app_;
};

QGuiApplication* QtSettingsTest::app_ = nullptr;

TEST_F(QtSettingsTest, DefaultsUseTheScreenAndTheSystemsFontFamilies) {
    const SettingsContext context = SystemSettingsContext("/opt/qvl/");
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(context.screenWidth, screen.width());
    EXPECT_EQ(context.screenHeight, screen.height());
    const std::string fixed =
        QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString();
    EXPECT_EQ(context.fixedFamily, fixed);
    EXPECT_EQ(context.narrowFixedFamily, fixed);
    EXPECT_EQ(context.proportionalFamily,
              QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString());
}

TEST_F(QtSettingsTest, AFaceThatIsNotInstalledFallsBackToTheSystemFamily) {
    const QFont missing = FontFromSetting({"Fixedsys 3.0 (not installed)", 11, 0}, true);
    EXPECT_EQ(missing.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    EXPECT_EQ(missing.pointSize(), 11);

    const QStringList installed = QFontDatabase::families();
    if (installed.isEmpty()) {
        GTEST_SKIP() << "no fonts installed to choose from";
    }
    const QFont chosen = FontFromSetting({installed.last().toStdString(), 14, 0}, false);
    EXPECT_EQ(chosen.family(), installed.last());
    EXPECT_EQ(chosen.pointSize(), 14);
}

}  // namespace
}  // namespace qvl
