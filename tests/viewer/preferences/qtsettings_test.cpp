#include "viewer/preferences/qtsettings.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <memory>

#include "support/tempdir.h"

namespace qvl {
namespace {

// Whether the font draws narrow and wide characters alike, as the columns of
// a plain text need; measured, since fontconfig does not mark every
// monospaced face as such.
bool DrawsFixedPitch(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance('i') == metrics.horizontalAdvance('W') &&
           metrics.horizontalAdvance('.') == metrics.horizontalAdvance('M');
}

// An offscreen screen of a size the tests know, narrower than 1024 pixels.
constexpr int kScreenWidth = 1023;
constexpr int kScreenHeight = 700;

class QtSettingsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static test::TempDir folder;
        const std::string config =
            folder.Write("screens.json",
                         "{\"screens\": [{\"name\": \"narrow\", \"x\": 0, \"y\": 0, \"width\": " +
                             std::to_string(kScreenWidth) +
                             ", \"height\": " + std::to_string(kScreenHeight) + "}]}");
        static std::string platform = "offscreen:configfile=" + config;
        static int argc = 3;
        static char name[] = "preferences_test";
        static char option[] = "-platform";
        static char* argv[] = {name, option, platform.data(), nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    // An installed family of the pitch asked for, if there is one.
    static QString InstalledFamily(bool fixed) {
        for (const QString& family : QFontDatabase::families()) {
            const QFont font(family);
            if (!QFontDatabase::isPrivateFamily(family) && QFontInfo(font).family() == family &&
                DrawsFixedPitch(font) == fixed) {
                return family;
            }
        }
        return {};
    }

    static std::unique_ptr<QGuiApplication> app_;
};

std::unique_ptr<QGuiApplication> QtSettingsTest::app_;

TEST_F(QtSettingsTest, TheContextDescribesTheScreenAndInstalledFaces) {
    const SettingsContext context = SystemSettingsContext("/opt/qvl/");
    EXPECT_EQ(context.programDir, "/opt/qvl/");
    EXPECT_EQ(context.screenWidth, kScreenWidth);
    EXPECT_EQ(context.screenHeight, kScreenHeight);
    if (InstalledFamily(true).isEmpty() || InstalledFamily(false).isEmpty()) {
        GTEST_SKIP() << "needs a fixed and a proportional font installed";
    }
    // The faces of the defaults must be usable as they stand: a fixed face
    // that draws proportionally would break the columns of every text.
    for (const std::string& fixed : {context.fixedFamily, context.narrowFixedFamily}) {
        EXPECT_TRUE(DrawsFixedPitch(QFont(QString::fromStdString(fixed)))) << fixed;
    }
    EXPECT_FALSE(DrawsFixedPitch(QFont(QString::fromStdString(context.proportionalFamily))))
        << context.proportionalFamily;
}

TEST_F(QtSettingsTest, AStoredFaceIsUsedWhenInstalledAndReplacedByItsKindWhenNot) {
    const QString fixed = InstalledFamily(true);
    const QString proportional = InstalledFamily(false);
    if (fixed.isEmpty() || proportional.isEmpty()) {
        GTEST_SKIP() << "needs a fixed and a proportional font installed";
    }
    struct Case {
        std::string face;
        bool fixed;
        QString family;  // empty: any family of the right pitch
    } cases[] = {
        {proportional.toStdString(), false, proportional},
        {proportional.toLower().toStdString(), false, proportional},  // names ignore case
        {fixed.toStdString(), true, fixed},
        {"Fixedsys (not installed)", true, {}},
        {"Times New Roman (not installed)", false, {}},
    };
    for (const Case& c : cases) {
        const QFont font = FontFromSetting({c.face, 14, 0}, c.fixed);
        EXPECT_EQ(DrawsFixedPitch(font), c.fixed) << c.face;
        EXPECT_EQ(QFontInfo(font).pointSize(), 14) << c.face;
        if (!c.family.isEmpty()) {
            EXPECT_EQ(QFontInfo(font).family(), c.family) << c.face;
        }
    }
    // No stored size keeps the system's.
    EXPECT_GT(QFontInfo(FontFromSetting({fixed.toStdString(), 0, 0}, true)).pointSize(), 0);
}

}  // namespace
}  // namespace qvl
