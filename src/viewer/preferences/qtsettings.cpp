/*
 * Bridges the stored settings and Qt: it fills the machine context the store builds its defaults
 * from, checks faces against the installed families, and turns font and colour settings into QFont
 * and QColor and back.
 */
#include "viewer/preferences/qtsettings.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include "platform/folders.h"

namespace qvl {
namespace {

QFont SystemFont(bool fixed) {
    return QFontDatabase::systemFont(fixed ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont);
}

}  // namespace

SettingsContext SystemSettingsContext(const std::string& programDir) {
    SettingsContext context;
    context.programDir = programDir;
    // Without a primary screen the context keeps its default of 1024 by 768.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        context.screenWidth = screen->size().width();
        context.screenHeight = screen->size().height();
    }
    context.fixedFamily = SystemFont(true).family().toStdString();
    context.narrowFixedFamily = context.fixedFamily;
    context.proportionalFamily = SystemFont(false).family().toStdString();
    // A program folder the user cannot write into makes WindowsDir() the base that Defaults()
    // builds the download and output folders on.
    if (!FolderWritable(programDir)) {
        context.userFilesDir = WindowsDir();
    }
    return context;
}

bool FontInstalled(const std::string& face) {
    // Asking the font database is slow, and the fonts stay while we run.
    static const QStringList families = QFontDatabase::families();
    return families.contains(QString::fromStdString(face), Qt::CaseInsensitive);
}

QFont FontFromSetting(const FontSetting& setting, bool fixed) {
    QFont font = SystemFont(fixed);
    if (FontInstalled(setting.face)) {
        font.setFamily(QString::fromStdString(setting.face));
    }
    // A size of 0 or less keeps the system font's size.
    if (setting.size > 0) {
        font.setPointSize(setting.size);
    }
    return font;
}

QColor ColourFromSetting(std::uint32_t value, const QColor& systemColour) {
    if (value & 0x80000000u) {
        return systemColour;
    }
    // Red sits in the low byte: 0x00BEFFFF gives red 0xFF, green 0xFF and blue 0xBE.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::uint32_t SettingFromColour(const QColor& colour) {
    // Alpha is dropped and the high bit stays clear, so the result reads back as an explicit
    // colour.
    return static_cast<std::uint32_t>(colour.red()) |
           static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}

}  // namespace qvl
