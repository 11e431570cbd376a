#pragma once

#include <QDialog>
#include <vector>

#include "viewer/preferences/preferenceseditor.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;

namespace qvl {

class ColourButton;
class HotkeyEdit;

// The preferences dialog: six pages of controls over the settings, and Save,
// Abort and Reload default settings. It shows the editor's values and hands
// every change to the editor.
class TConfig : public QDialog {
    Q_OBJECT
  public:
    TConfig(PreferencesEditor& editor, QWidget* parent = nullptr);

    // Shows the dialog modally; at a first start without the Systems and
    // ZoreVevevaz pages and without Abort.
    void Run(bool firstStart);
    // The CD edition installs no files, so it has no folder for them.
    void SetInstallFilesShown(bool shown);

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    // A check box whose state is a setting and nothing more.
    struct Check {
        QCheckBox* box;
        bool Settings::*member;
    };
    // A folder field with its browse button.
    struct Folder {
        QLineEdit* edit;
        DirectoryField field;
    };

    QWidget* BuildGeneral();
    QWidget* BuildTextviewer();
    QWidget* BuildPaths();
    QWidget* BuildMisc();
    QWidget* BuildSystems();
    QWidget* BuildUpdates();
    void BuildButtons(QVBoxLayout& layout);
    QCheckBox* AddCheck(const char* name, int tag, bool Settings::*member);
    QComboBox* AddFontList(const char* name, bool fixed);
    QComboBox* AddSizeList(const char* name, bool fixed);
    QGroupBox* AddFolder(const char* group, int tag, const char* edit, const char* button,
                         DirectoryField field);
    QTreeWidget* AddSystemList(const char* name, int firstColumnTag,
                               std::vector<SystemChoice> Settings::*rows);
    void ShowValues();
    void ShowLanguages();
    void ShowFonts();
    void ShowSystems();
    void ShowStartSystems(const std::vector<std::string>& names);
    static bool HoldsSystems(const QTreeWidget& list, const std::vector<SystemChoice>& rows);
    static void FitColumns(QTreeWidget& list);
    void SetFolderText(DirectoryField field);
    void Reload();
    void CentreOnScreen();
    void Finish(int result);

    PreferencesEditor& editor_;
    bool filling_ = false;
    std::vector<Check> checks_;
    std::vector<Folder> folders_;
    QTabWidget* pages_ = nullptr;
    QWidget* systemsPage_ = nullptr;
    QWidget* updatesPage_ = nullptr;
    QComboBox* cheatlng_ = nullptr;
    QComboBox* intlng_ = nullptr;
    QCheckBox* systray_ = nullptr;
    QCheckBox* loadstart_ = nullptr;
    HotkeyEdit* hk_ = nullptr;
    QComboBox* textfont_ = nullptr;
    QComboBox* textsize_ = nullptr;
    QComboBox* propofont_ = nullptr;
    QComboBox* propsize_ = nullptr;
    ColourButton* fcbutt_ = nullptr;
    ColourButton* fbbutt_ = nullptr;
    QCheckBox* usewintmp_ = nullptr;
    QGroupBox* installFiles_ = nullptr;
    QLineEdit* browser_ = nullptr;
    QComboBox* startsys_ = nullptr;
    QTreeWidget* showsys_ = nullptr;
    QTreeWidget* updsys_ = nullptr;
    QLineEdit* proxyadr_ = nullptr;
    QLineEdit* proxyport_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* abort_ = nullptr;
};

}  // namespace qvl
