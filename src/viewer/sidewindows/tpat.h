#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "viewer/database/section.h"

class QHeaderView;
class QLabel;
class QListWidget;

namespace qvl {

class Language;
class ModuleLibrary;

// The patches window: the patch list of patchlst.qvm under a header of four
// columns; a double click opens a patch's download page. Modal; made once.
class Tpat : public QDialog {
    Q_OBJECT
  public:
    // Opens the download page of the patch with this file field.
    using Download = std::function<void(const std::string& file)>;
    static constexpr int kWidth = 680;
    static constexpr int kHeight = 458;
    static constexpr int kHeaderHeight = 17;

    Tpat(ModuleLibrary& library, const Language& language, QWidget* parent);

    // Shows the list modally.
    void Open(CheatLanguage cheatlng, Download download);
    // Fills the window (the opening without showing).
    void Load(CheatLanguage cheatlng, Download download);

  private:
    void DownloadSelected();

    ModuleLibrary& library_;
    const Language& language_;
    Download download_;
    QHeaderView* header_;
    QListWidget* plist_;
    QLabel* status_;
};

}  // namespace qvl
