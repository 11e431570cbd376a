#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <memory>
#include <string>

#include "viewer/database/section.h"
#include "viewer/preferences/settings.h"

class QListWidget;
class QPlainTextEdit;
class QSplitter;

namespace qvl {

class ModuleLibrary;
class TopicBrowser;

// The news and support viewer: the topics of a reference module on the left,
// the chosen topic's text on the right. Modal; made once and kept.
class Tlv : public QDialog {
    Q_OBJECT
  public:
    // What one opening shows and how.
    struct Request {
        std::string module;
        QString title;
        QFont font;         // the fixed font of the settings
        QColor background;  // that of the main window's text view
        CheatLanguage cheatlng = CheatLanguage::English;
    };
    static constexpr int kRowHeight = 14;
    static constexpr int kIndexWidth = 225;
    static constexpr int kMinimumSide = 200;

    Tlv(ModuleLibrary& library, QWidget* parent);
    ~Tlv() override;

    // Shows the module's topics modally, placed where `placement` says, and
    // keeps the placement there when the window closes.
    void Open(const Request& request, WindowGeometry& placement);
    // Fills the window for the request (the opening without showing).
    void Load(const Request& request);

  private:
    void ShowTopic(int row);
    void Place(const WindowGeometry& placement);
    WindowGeometry Placement() const;

    ModuleLibrary& library_;
    std::unique_ptr<TopicBrowser> browser_;
    CheatLanguage cheatlng_ = CheatLanguage::English;
    QListWidget* index_;
    QSplitter* splitter_;
    QPlainTextEdit* text_;
};

}  // namespace qvl
