/*
 * Builds the setup wizard's four pages and moves between them: step 1 takes and checks the
 * destination, step 2 picks component groups against the free space found there, step 3 runs the
 * CopyJob, whose signals feed the labels and gauges, step 4 offers the links, and Next from step 4
 * integrates and ends. GotoStep alone shows a page and starts its work; the button and list
 * handlers only decide when to call it. SetupState is shared with the Installer and edited in
 * place as the user chooses. End and closeEvent both emit finished, and ended_ makes that happen
 * once.
 */
#include "setup/wizard/tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <functional>

#include "common/formatkb.h"

namespace qvl {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// The range is 0 to 1000, so values sent to the bar count in thousandths: 250 fills a quarter of
// it.
QProgressBar* Gauge(const char* name) {
    auto* gauge = Named(new QProgressBar, name);
    gauge->setRange(0, 1000);
    gauge->setTextVisible(false);
    gauge->setStyleSheet("QProgressBar::chunk { background: #0000c0; }");
    return gauge;
}

}  // namespace

// installer_ is handed job_, which is declared before it in the class and so is already
// constructed.
TForm1::TForm1(SetupState& state, SetupPrompter& prompter, std::string setupProgram,
               FreeSpaceProbe probe, QWidget* parent)
    : QWidget(parent),
      state_(state),
      prompter_(prompter),
      probe_(std::move(probe)),
      installer_(state, job_, std::move(setupProgram)) {
    setObjectName("Form1");
    // Build runs before ApplyTexts and the connections, which all reach the widgets it creates.
    Build();
    ApplyTexts();
    // The job's text and progress go straight into the step 3 widgets; only its end passes through
    // CopyFinished.
    connect(&job_, &CopyJob::groupStarted, what_, &QLabel::setText);
    connect(&job_, &CopyJob::fileStarted, currentFile_, &QLabel::setText);
    connect(&job_, &CopyJob::fileProgressed, curf_, &QProgressBar::setValue);
    connect(&job_, &CopyJob::totalProgressed, total_, &QProgressBar::setValue);
    connect(&job_, &CopyJob::finished, this, &TForm1::CopyFinished);
}

// A copy still running is cancelled before the window and the members it reports to go away.
TForm1::~TForm1() {
    job_.Cancel();
}

void TForm1::Build() {
    setFixedSize(439, 355);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    // Each builder stores its box in steps_[i] and returns it, which is why steps_[i] can be
    // hidden right after the call; all four pages share one layout and GotoStep shows one at a
    // time.
    const std::function<QWidget*(TForm1*)> builders[] = {&TForm1::BuildStep1, &TForm1::BuildStep2,
                                                         &TForm1::BuildStep3, &TForm1::BuildStep4};
    for (int i = 0; i < 4; ++i) {
        layout->addWidget(builders[i](this), 1);
        steps_[i]->hide();
    }
    auto* bevel = new QFrame;
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);
    auto* buttons = new QHBoxLayout;
    cancel_ = Named(new QPushButton, "Button1");
    back_ = Named(new QPushButton, "Button2");
    next_ = Named(new QPushButton, "Button3");
    // Step 1 has no way back; GotoStep enables Back only on step 2.
    back_->setEnabled(false);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    layout->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(back_, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(next_, &QPushButton::clicked, this, [this] { Button3Click(); });
}

QWidget* TForm1::BuildStep1() {
    steps_[0] = Named(new QGroupBox, "step1");
    auto* layout = new QVBoxLayout(steps_[0]);
    source_ = Named(new QLabel, "Label3");
    destinationLabel_ = Named(new QLabel, "Label4");
    sourceb_ = Named(new QLineEdit, "sourceb");
    browse_ = Named(new QPushButton, "Button6");
    auto* footer =
        Named(new QLabel("Quorvel 98 " + QCoreApplication::applicationVersion()), "Label6");
    footer->setAlignment(Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->addWidget(sourceb_, 1);
    row->addWidget(browse_);
    layout->addWidget(source_);
    layout->addSpacing(12);
    layout->addWidget(destinationLabel_);
    layout->addLayout(row);
    layout->addStretch();
    layout->addWidget(footer);
    connect(sourceb_, &QLineEdit::editingFinished, this, [this] { sourcebExit(); });
    connect(browse_, &QPushButton::clicked, this, [this] { Button6Click(); });
    return steps_[0];
}

QWidget* TForm1::BuildStep2() {
    steps_[1] = Named(new QGroupBox, "step2");
    auto* layout = new QGridLayout(steps_[1]);
    list_ = Named(new QTreeWidget, "ListView1");
    list_->setColumnCount(2);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The sizes are never cut; the name takes what they leave.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->header()->setMinimumSectionSize(75);
    list_->headerItem()->setTextAlignment(1, Qt::AlignRight);
    minimum_ = Named(new QPushButton, "Button4");
    complete_ = Named(new QPushButton, "Button5");
    requiredLabel_ = Named(new QLabel, "Label1");
    totals_ = Named(new QLabel, "totals");
    freeLabel_ = Named(new QLabel, "Label2");
    frees_ = Named(new QLabel, "frees");
    totals_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    frees_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(list_, 0, 0, 1, 4);
    layout->addWidget(minimum_, 1, 0);
    layout->addWidget(complete_, 2, 0);
    layout->addWidget(requiredLabel_, 1, 2);
    layout->addWidget(totals_, 1, 3);
    layout->addWidget(freeLabel_, 2, 2);
    layout->addWidget(frees_, 2, 3);
    layout->setColumnStretch(1, 1);
    connect(minimum_, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(complete_, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(list_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { ListView1Change(item); });
    // The check state at the press is kept so that ListView1Click can tell whether the click has
    // toggled the box itself.
    connect(list_, &QTreeWidget::itemPressed, this,
            [this](QTreeWidgetItem* item) { pressedState_ = item->checkState(0); });
    connect(list_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ListView1Click(item); });
    return steps_[1];
}

QWidget* TForm1::BuildStep3() {
    steps_[2] = Named(new QGroupBox, "step3");
    auto* layout = new QVBoxLayout(steps_[2]);
    what_ = Named(new QLabel, "what");
    what_->setAlignment(Qt::AlignHCenter);
    currentBox_ = Named(new QGroupBox, "GroupBox1");
    currentFile_ = Named(new QLabel, "Label5");
    currentFile_->setAlignment(Qt::AlignHCenter);
    curf_ = Gauge("curf");
    auto* current = new QVBoxLayout(currentBox_);
    current->addWidget(currentFile_);
    current->addWidget(curf_);
    totalBox_ = Named(new QGroupBox, "GroupBox2");
    total_ = Gauge("total");
    (new QVBoxLayout(totalBox_))->addWidget(total_);
    layout->addWidget(what_);
    layout->addWidget(currentBox_);
    layout->addWidget(totalBox_);
    layout->addStretch();
    return steps_[2];
}

QWidget* TForm1::BuildStep4() {
    steps_[3] = Named(new QGroupBox, "step4");
    auto* layout = new QVBoxLayout(steps_[3]);
    desklnk_ = Named(new QCheckBox, "desklnk");
    menulnk_ = Named(new QCheckBox, "menulnk");
    proggr_ = Named(new QCheckBox, "proggr");
    desklnk_->setChecked(true);
    proggr_->setChecked(true);
    layout->addWidget(desklnk_);
    layout->addWidget(menulnk_);
    layout->addWidget(proggr_);
    layout->addStretch();
    return steps_[3];
}

void TForm1::ApplyTexts() {
    const SetupTexts& texts = TextsFor(state_.language);
    setWindowTitle(Q(state_.title));
    cancel_->setText(texts.cancel);
    back_->setText(texts.back);
    next_->setText(texts.next);
    browse_->setText(texts.browse);
    const char* titles[] = {texts.step1, texts.step2, texts.step3, texts.step4};
    for (int i = 0; i < 4; ++i) {
        steps_[i]->setTitle(titles[i]);
    }
    destinationLabel_->setText(texts.destination);
    desklnk_->setText(texts.desktopLink);
    menulnk_->setText(texts.menuLink);
    proggr_->setText(texts.programGroup);
    currentBox_->setTitle(texts.currentFile);
    totalBox_->setTitle(texts.totalProgress);
    list_->setHeaderLabels({texts.nameColumn, texts.sizeColumn});
    requiredLabel_->setText(texts.requiredSpace);
    freeLabel_->setText(texts.freeSpace);
    complete_->setText(texts.complete);
    minimum_->setText(texts.minimum);
    // Without filling_, adding a row already fires itemChanged from setTextAlignment and setFlags
    // while its box still reads Unchecked, and ListView1Change would clear group.checked before
    // setCheckState below reads it, so a checked group would show unchecked.
    filling_ = true;
    for (const ComponentGroup& group : state_.groups) {
        // Rows are added in the order of state_.groups, so a row's index is its group's index,
        // which ListView1Change relies on.
        auto* row = new QTreeWidgetItem(list_, {Q(group.name), Q(FormatKB(group.bytes))});
        row->setTextAlignment(1, Qt::AlignRight);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, group.checked ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // FormShow runs only on the first show: before it no page is visible, and afterwards page 1 is
    // visible or step_ has moved on.
    if (step_ == 1 && !steps_[0]->isVisible()) {
        FormShow();
    }
}

void TForm1::FormShow() {
    step_ = 1;
    GotoStep(1);
    source_->setText(Q(SourceLine(TextsFor(state_.language), state_.source)));
    sourceb_->setText(Q(state_.dest));
}

void TForm1::GotoStep(int step) {
    step_ = step;
    // WriteRegistry runs on entering step 4, before that page shows; each failure gets its own
    // error box and the wizard goes on.
    if (step == 4) {
        ShowFailures(installer_.WriteRegistry());
    }
    back_->setEnabled(step == 2);
    // Next stays disabled on step 3, which only CopyFinished leaves; on step 2 UpdateTotals below
    // may disable it again.
    next_->setEnabled(step == 1 || step == 2 || step == 4);
    if (step == 4) {
        next_->setText(TextsFor(state_.language).finish);
    }
    for (int i = 0; i < 4; ++i) {
        steps_[i]->setVisible(i + 1 == step);
    }
    if (step == 3) {
        curf_->setValue(0);
        total_->setValue(0);
        job_.Start(installer_);
    } else if (step == 2) {
        UpdateTotals();
    } else if (step == 5) {
        ShowFailures(installer_.Integrate(
            {desklnk_->isChecked(), menulnk_->isChecked(), proggr_->isChecked()}));
        End(0);
    }
}

void TForm1::UpdateTotals() {
    const std::int64_t selected = state_.SelectedBytes();
    totals_->setText(Q(FormatKB(selected)));
    // Next needs a non-empty selection that fits: nothing selected, or 120 selected against 100
    // free, keeps it disabled.
    next_->setEnabled(selected != 0 && selected <= freeSpace_);
    // Minimum checks the first two rows, so with two rows or fewer it would do the same as
    // Complete, and both are hidden.
    const bool presets = list_->topLevelItemCount() >= 3;
    minimum_->setVisible(presets);
    complete_->setVisible(presets);
}

bool TForm1::CheckField(const std::string& text) {
    const DestinationCheck check =
        CheckDestination(text, state_.dest, prompter_, TextsFor(state_.language), probe_);
    // The free space is updated even when the folder is refused; only an accepted folder becomes
    // the destination and the text that Next and sourcebExit compare against.
    freeSpace_ = check.freeSpace;
    frees_->setText(Q(FormatKB(check.freeSpace)));
    if (check.accepted) {
        state_.dest = check.folder;
        checkedText_ = check.folder;
    }
    // The field is rewritten with the folder the check returns, accepted or not.
    sourceb_->setText(Q(check.folder));
    return check.accepted;
}

void TForm1::ShowFailures(const std::vector<std::string>& failures) {
    for (const std::string& failure : failures) {
        prompter_.ShowError(failure);
    }
}

void TForm1::End(int status) {
    if (ended_) {
        return;
    }
    // ended_ is set before close(), so the closeEvent it triggers does not emit finished a second
    // time.
    ended_ = true;
    emit finished(status);
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A close by the title bar stops a running copy as well, and one not started by End reports
    // status 1.
    job_.Cancel();
    if (!ended_) {
        ended_ = true;
        emit finished(1);
    }
    event->accept();
}

void TForm1::Button1Click() {
    // Only a confirmed Cancel ends the setup, with status 1; otherwise the wizard stays on its
    // step.
    if (prompter_.AskYesNo(TextsFor(state_.language).reallyCancel)) {
        job_.Cancel();
        End(1);
    }
}

void TForm1::Button2Click() {
    if (step_ == 2) {
        GotoStep(1);
    }
}

// Next checks a destination the user has not left the field of yet, so
// that the free space of step 2 is always that of the folder shown.
void TForm1::Button3Click() {
    try {
        // The field is checked again when its text differs from the last accepted folder or no
        // positive free space has been found yet, as before the first check; a refused folder
        // keeps the wizard on step 1.
        if (step_ == 1 && (sourceb_->text().toStdString() != checkedText_ || freeSpace_ <= 0) &&
            !CheckField(sourceb_->text().toStdString())) {
            return;
        }
        // Step 3 is left only by CopyFinished; Next from step 4 leads to step 5, which ends the
        // wizard.
        if (step_ == 1 || step_ == 2 || step_ == 4) {
            GotoStep(step_ + 1);
        }
    } catch (const std::exception& error) {
        prompter_.ShowFailure(error.what());
        End(1);
    }
}

void TForm1::Button4Click() {
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        // Each setCheckState fires itemChanged, so ListView1Change updates state_.groups and the
        // totals row by row.
        list_->topLevelItem(i)->setCheckState(0, i < 2 ? Qt::Checked : Qt::Unchecked);
    }
}

void TForm1::Button5Click() {
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        list_->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
}

void TForm1::Button6Click() {
    const QString chosen = QFileDialog::getExistingDirectory(
        this, TextsFor(state_.language).browseTitle, Q(state_.dest));
    // An empty result, as when the dialog is cancelled, puts the current destination back in the
    // field.
    if (chosen.isEmpty()) {
        sourceb_->setText(Q(state_.dest));
    } else {
        CheckField(chosen.toStdString());
    }
}

// Leaving the field for Next or Cancel checks nothing here: a box shown
// while the button is pressed would swallow its click, and Next checks the
// field itself.
void TForm1::sourcebExit() {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == next_ || focus == cancel_) {
        return;
    }
    // Only a text that differs from the last accepted folder is checked, so leaving an unchanged
    // field asks nothing.
    if (step_ == 1 && sourceb_->text().toStdString() != checkedText_) {
        CheckField(sourceb_->text().toStdString());
    }
}

// A click anywhere on a row toggles it; a click on its box has toggled it
// already.
void TForm1::ListView1Click(QTreeWidgetItem* item) {
    // Example: pressed Unchecked, a click on the box has made it Checked, so the states differ and
    // nothing more happens; a click on the name leaves it Unchecked, equal to the pressed state,
    // so it is set Checked here.
    if (item->checkState(0) == pressedState_) {
        item->setCheckState(0, pressedState_ == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TForm1::ListView1Change(QTreeWidgetItem* item) {
    if (filling_) {
        return;
    }
    // A row outside the range of state_.groups changes nothing in it.
    const int row = list_->indexOfTopLevelItem(item);
    if (row >= 0 && row < static_cast<int>(state_.groups.size())) {
        state_.groups[static_cast<std::size_t>(row)].checked = item->checkState(0) == Qt::Checked;
    }
    // Before the window is shown the totals are left alone; GotoStep(2) computes them on entry
    // anyway.
    if (isVisible()) {
        UpdateTotals();
    }
}

void TForm1::CopyFinished(int outcome, const QString& message) {
    // The job is waited for before its outcome is acted on, even when the wizard has already
    // ended.
    job_.Wait();
    if (ended_) {
        return;  // cancelled or closed while this was on its way
    }
    try {
        // Copied moves from step 3 to step 4; an outcome other than the three checked here leaves
        // the wizard as it is.
        if (outcome == CopyJob::Copied) {
            GotoStep(step_ + 1);
        } else if (outcome == CopyJob::Failed) {
            prompter_.ShowFailure(message.toStdString());
            End(1);
        } else if (outcome == CopyJob::FailedPlain) {
            // FailedPlain shows the message in a box titled with the application name rather than
            // as a failure.
            prompter_.ShowMessage(state_.application, message.toStdString());
            End(1);
        }
    } catch (const std::exception& error) {
        prompter_.ShowFailure(error.what());
        End(1);
    }
}

}  // namespace qvl
