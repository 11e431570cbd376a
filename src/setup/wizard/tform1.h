/*
 * Declares the wizard window, which holds references to the SetupState and prompter it is given,
 * owns the CopyJob and the Installer built on it, and keeps the small state its pages share: the
 * step, the last accepted destination and its free space, and flags that guard finished and the
 * filling of rows. Build sets the widget pointers, and the widgets are owned through Qt's parent
 * chain.
 */
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "setup/destinationcheck.h"
#include "setup/installer.h"
#include "setup/setupprompter.h"
#include "setup/setupstate.h"
#include "setup/wizard/copyjob.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qvl {

// The setup wizard: destination, components, copying, integration. The
// window shows and wires; the work is the Installer's, the questions go
// through the prompter.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    TForm1(SetupState& state, SetupPrompter& prompter, std::string setupProgram,
           FreeSpaceProbe probe, QWidget* parent = nullptr);
    ~TForm1() override;

    int CurrentStep() const { return step_; }
    void GotoStep(int step);

  signals:
    // The program ends with this status: 0 after Finish.
    void finished(int status);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Build();
    QWidget* BuildStep1();
    QWidget* BuildStep2();
    QWidget* BuildStep3();
    QWidget* BuildStep4();
    void ApplyTexts();
    void FormShow();
    void UpdateTotals();
    bool CheckField(const std::string& text);
    void ShowFailures(const std::vector<std::string>& failures);
    void End(int status);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void sourcebExit();
    void ListView1Click(QTreeWidgetItem* item);
    void ListView1Change(QTreeWidgetItem* item);
    void CopyFinished(int outcome, const QString& message);

    SetupState& state_;
    SetupPrompter& prompter_;
    FreeSpaceProbe probe_;
    CopyJob job_;
    // Declared after job_ because its constructor is handed job_, and members are built in
    // declaration order.
    Installer installer_;
    // 1 to 4 for the pages, 5 once Next from step 4 has integrated.
    int step_ = 1;
    // Free space at the last checked destination, 0 before any check; Next on step 1 checks again
    // while it is not positive.
    std::int64_t freeSpace_ = 0;
    std::string checkedText_;
    bool ended_ = false;
    // Set while ApplyTexts adds rows, so their itemChanged does not write back into state_.groups.
    bool filling_ = false;
    Qt::CheckState pressedState_ = Qt::Unchecked;

    QPushButton* cancel_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    // The four pages, steps_[i] for step i + 1.
    QGroupBox* steps_[4] = {};
    QLabel* source_ = nullptr;
    QLabel* destinationLabel_ = nullptr;
    QLineEdit* sourceb_ = nullptr;
    QPushButton* browse_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* minimum_ = nullptr;
    QPushButton* complete_ = nullptr;
    QLabel* requiredLabel_ = nullptr;
    QLabel* totals_ = nullptr;
    QLabel* freeLabel_ = nullptr;
    QLabel* frees_ = nullptr;
    QLabel* what_ = nullptr;
    QGroupBox* currentBox_ = nullptr;
    QLabel* currentFile_ = nullptr;
    QProgressBar* curf_ = nullptr;
    QGroupBox* totalBox_ = nullptr;
    QProgressBar* total_ = nullptr;
    QCheckBox* desklnk_ = nullptr;
    QCheckBox* menulnk_ = nullptr;
    QCheckBox* proggr_ = nullptr;
};

}  // namespace qvl
