// The game-list side of the main window: the quick-search band, the game
// list with its popup menu, the status bar and the system tabs. It shows the
// controller's list and passes typing, clicks and filters on to it.
#pragma once

#include <QWidget>
#include <string>

class QComboBox;
class QLabel;
class QListView;
class QStatusBar;
class QTabBar;

namespace qvl {

class GameListModel;
class Language;
class MainController;
struct SystemsCatalogue;

class GameListPane : public QWidget {
    Q_OBJECT
  public:
    GameListPane(MainController& controller, const Language& language, QWidget* parent = nullptr);

    // One tab per system of the catalogue, the start system selected.
    void ShowSystems(const SystemsCatalogue& catalogue);
    void ShowCurrentSystem(std::size_t system);

    void ShowGameList();
    void ShowSelection(int row, int top);
    int TopRow() const;
    void ShowSearchText();
    void ShowStatus(const std::string& position, const std::string& filter);

    QListView* Index() const { return index_; }
    // The quick-search band, tinted when the settings ask for pictures.
    QWidget* SearchBand() const { return searchBand_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildSearchBand();
    QListView* BuildIndex();
    void AddFilterCommands();
    QStatusBar* BuildStatus();
    QTabBar* BuildSystemTabs();
    bool IndexKeyPress(QKeyEvent* event);
    void SearchClick();

    MainController& controller_;
    const Language& language_;
    // Set while the pane moves the selection itself, so that the move is not
    // taken for the user's.
    bool showingSelection_ = false;

    QWidget* searchBand_ = nullptr;
    QComboBox* qsearch_ = nullptr;
    QListView* index_ = nullptr;
    GameListModel* model_ = nullptr;
    QLabel* positionPanel_ = nullptr;
    QLabel* filterPanel_ = nullptr;
    QTabBar* systems_ = nullptr;
};

}  // namespace qvl
