// The application's one icon: made from its rendered sizes when the viewer's
// application object starts, and the same picture in the about box.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "support/guienvironment.h"
#include "viewer/app/qvlapplication.h"
#include "viewer/sidewindows/tabout.h"

namespace qvl {
namespace {

// Whether every opaque pixel of `part` shows in `whole` at one place.
bool Contains(const QImage& whole, const QImage& part) {
    for (int top = 0; top + part.height() <= whole.height(); ++top) {
        for (int left = 0; left + part.width() <= whole.width(); ++left) {
            bool all = true;
            for (int y = 0; all && y < part.height(); ++y) {
                for (int x = 0; all && x < part.width(); ++x) {
                    const QRgb pixel = part.pixel(x, y);
                    all = qAlpha(pixel) != 255 ||
                          (whole.pixel(left + x, top + y) | 0xff000000) == pixel;
                }
            }
            if (all) {
                return true;
            }
        }
    }
    return false;
}

TEST(AppIcon, HasTheSmallestAndTheLargestRenderedSize) {
    const QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16))) << sizes.size() << " sizes";
    EXPECT_TRUE(sizes.contains(QSize(256, 256))) << sizes.size() << " sizes";
    EXPECT_EQ(QGuiApplication::desktopFileName(), "qvl98");
}

TEST(AppIcon, IsTheAboutBoxLogo) {
    Tabout about;
    const auto* logo = about.findChild<QLabel*>("Image1");
    ASSERT_NE(logo, nullptr);
    const QImage shown = logo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // The box paints the icon 160 pixels high.
    const QImage icon =
        QGuiApplication::windowIcon().pixmap(160).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(160, 160));
    EXPECT_TRUE(Contains(shown, icon));
}

}  // namespace
}  // namespace qvl

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new qvl::test::GuiEnvironment<qvl::QvlApplication>);
    return RUN_ALL_TESTS();
}
