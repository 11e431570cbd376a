/*
 * Builds the preferences dialog's six pages and binds each control to a field of the editor's
 * Settings. Check boxes are tied to Settings members through checks_, and folder lines to
 * directory fields through folders_. Edits either write straight into editor_.Values() or go
 * through editor methods. ShowValues copies the values back into the controls with filling_ set,
 * so the change signals that this fires do not write back. A non-spontaneous show calls the
 * editor's Open, then fills and centres the dialog. Save and Abort call the editor before done,
 * and done calls Closed. Run hides two pages and disables Abort for a first start, and restores
 * them after exec.
 */
#include "viewer/preferencewindows/tconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/codepage.h"
#include "viewer/dialogs/errorreport.h"
#include "viewer/language/applylanguage.h"
#include "viewer/preferences/qtsettings.h"
#include "viewer/preferencewindows/colourbutton.h"
#include "viewer/preferencewindows/flagicon.h"
#include "viewer/preferencewindows/focuswatcher.h"
#include "viewer/preferencewindows/hotkeyedit.h"
#include "viewer/preferencewindows/typingblocker.h"

namespace qvl {
namespace {

// The dialog's own tag, stored under the same property as the controls' tags.
constexpr int kCaption = 1035;
// The size lists hold 8 to 16, nine entries, so a list index is the size minus 8.
constexpr int kSmallestSize = 8;
constexpr int kLargestSize = 16;
constexpr int kTypeColumnWidth = 100;
constexpr int kDescriptionColumnWidth = 245;
// Not translated, as it always was.
constexpr const char* k3dAcceleration = "Activate 3D Acceleration";
// The order matches FlagIcon's index and the cheatlng value.
constexpr const char* kCheatLanguages[] = {" English", " Deutsch", " Beide"};
// A port as typed: up to 65535, or nothing.
constexpr const char* kPortPattern =
    "([0-9]{0,4}|[0-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])";

template <typename Widget>
Widget* Named(Widget* widget, const char* name, int tag = 0) {
    widget->setObjectName(name);
    if (tag != 0) {
        widget->setProperty(kTagProperty, tag);
    }
    return widget;
}

QWidget* Page(const char* name, int tag) {
    return Named(new QWidget, name, tag);
}

QLabel* Label(const char* name, int tag) {
    return Named(new QLabel, name, tag);
}

// Paths go through the file-name encoding in both directions.
QString Native(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

TConfig::TConfig(PreferencesEditor& editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      editor_(editor) {
    setObjectName("Config");
    setProperty(kTagProperty, kCaption);
    setModal(true);
    // Made first: Enter in a folder field moves the focus to Save.
    save_ = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString()),
                  "save", 1032);
    auto* layout = new QVBoxLayout(this);
    // As large as the texts of the language need, and no larger.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The tab order comes from the addTab calls below.
    pages_ = Named(new QTabWidget, "PageControl1");
    // Every page's tab in sight: the dialog grows to hold them.
    pages_->setUsesScrollButtons(false);
    pages_->addTab(BuildGeneral(), QString());
    pages_->addTab(BuildTextviewer(), QString());
    pages_->addTab(BuildPaths(), QString());
    pages_->addTab(BuildMisc(), QString());
    // These two pages are kept so that Run can find their tabs with indexOf.
    systemsPage_ = BuildSystems();
    pages_->addTab(systemsPage_, QString());
    updatesPage_ = BuildUpdates();
    pages_->addTab(updatesPage_, QString());
    layout->addWidget(pages_);
    BuildButtons(*layout);
    // The tabs and buttons are made with empty text and get their words here, with tooltips
    // following showhints.
    ApplyLanguageTo(this, editor_.Lang(), editor_.Values().showhints);
}

void TConfig::BuildButtons(QVBoxLayout& layout) {
    abort_ = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString()),
                   "abort", 1033);
    auto* defaults = Named(new QPushButton, "BitBtn3", 1034);
    auto* row = new QHBoxLayout;
    // The row holds Save, Abort and Defaults in that order.
    for (QPushButton* button : {save_, abort_, defaults}) {
        // Enter in a field must not close the dialog.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    layout.addLayout(row);
    // Only these two buttons call the editor's Save or Abort. Any other way of closing still
    // reaches done, which calls Closed.
    connect(save_, &QPushButton::clicked, this, Guarded([this] { Finish(Accepted); }));
    connect(abort_, &QPushButton::clicked, this, Guarded([this] { Finish(Rejected); }));
    // Defaults refills every control and leaves the dialog open.
    connect(defaults, &QPushButton::clicked, this, Guarded([this] { Reload(); }));
}

// The box and its member are recorded so ShowValues can set the box from the settings.
QCheckBox* TConfig::AddCheck(const char* name, int tag, bool Settings::*member) {
    auto* box = Named(new QCheckBox, name, tag);
    checks_.push_back({box, member});
    // toggled also fires on setChecked from ShowValues, hence the filling_ check.
    connect(box, &QCheckBox::toggled, this, [this, member](bool on) {
        if (!filling_) {
            editor_.Values().*member = on;
        }
    });
    return box;
}

QWidget* TConfig::BuildGeneral() {
    QWidget* page = Page("TabSheet1", 1022);
    auto* grid = new QGridLayout(page);
    cheatlng_ = Named(new QComboBox, "cheatlng");
    // Indices 0 to 2 match kCheatLanguages and FlagIcon.
    for (int i = 0; i < 3; ++i) {
        cheatlng_->addItem(FlagIcon(i), kCheatLanguages[i]);
    }
    connect(cheatlng_, &QComboBox::currentIndexChanged, this, Guarded([this](int index) {
                if (!filling_) {
                    editor_.SetCheatLanguage(index);
                }
            }));
    intlng_ = Named(new QComboBox, "intlng");
    // Choosing an interface language goes through the editor rather than into Values directly.
    connect(intlng_, &QComboBox::currentIndexChanged, this, Guarded([this](int index) {
                if (!filling_) {
                    editor_.ChooseInterfaceLanguage(index);
                }
            }));
    grid->addWidget(Label("Label1", 1023), 0, 0);
    grid->addWidget(cheatlng_, 0, 1);
    grid->addWidget(Label("Label2", 1024), 1, 0);
    grid->addWidget(intlng_, 1, 1);
    grid->addWidget(AddCheck("savepos", 1025, &Settings::savepos), 2, 0, 1, 2);
    grid->addWidget(AddCheck("showabout", 1026, &Settings::showabout), 3, 0, 1, 2);
    systray_ = AddCheck("systray", 1027, &Settings::systray);
    // clicked fires only on a user click and comes after toggled. So SetSystray runs after
    // AddCheck's handler has already stored the value.
    connect(systray_, &QCheckBox::clicked, this,
            Guarded([this](bool on) { editor_.SetSystray(on); }));
    grid->addWidget(systray_, 4, 0, 1, 2);
    grid->addWidget(AddCheck("showhints", 1028, &Settings::showhints), 5, 0, 1, 2);
    loadstart_ = AddCheck("loadstart", 1029, &Settings::loadstart);
    // When the user moves the focus off the box, the editor may overrule the value. The box takes
    // what LeaveLoadstart returns, and toggled then stores it.
    connect(new FocusWatcher(loadstart_), &FocusWatcher::Left, this, Guarded([this] {
                loadstart_->setChecked(editor_.LeaveLoadstart(loadstart_->isChecked()));
            }));
    grid->addWidget(loadstart_, 6, 0, 1, 2);
    grid->addWidget(AddCheck("toolbar", 1030, &Settings::toolbar), 7, 0, 1, 2);
    grid->addWidget(AddCheck("hotkey", 1031, &Settings::hotkey), 8, 0);
    hk_ = Named(new HotkeyEdit, "hk");
    // ShortcutChanged comes only from key presses, not from SetShortcut, so this handler needs no
    // filling_ check.
    connect(hk_, &HotkeyEdit::ShortcutChanged, this,
            [this](std::int32_t shortcut) { editor_.Values().hk = shortcut; });
    grid->addWidget(hk_, 8, 1);
    // This box is always disabled and bound to no setting.
    auto* acceleration = Named(new QCheckBox(k3dAcceleration), "CheckBox2");
    acceleration->setEnabled(false);
    grid->addWidget(acceleration, 9, 0, 1, 2);
    // The last row takes the spare height, which keeps the controls at the top.
    grid->setRowStretch(10, 1);
    return page;
}

QComboBox* TConfig::AddFontList(const char* name, bool fixed) {
    auto* list = Named(new QComboBox, name);
    list->addItems(QFontDatabase::families());
    // The handler is connected after addItems, so the first family chosen while the list fills is
    // not sent to the editor.
    connect(list, &QComboBox::currentTextChanged, this, Guarded([this, fixed](const QString& face) {
                if (!filling_) {
                    fixed ? editor_.SetFixedFace(face.toStdString())
                          : editor_.SetPropFace(face.toStdString());
                }
            }));
    return list;
}

QComboBox* TConfig::AddSizeList(const char* name, bool fixed) {
    auto* list = Named(new QComboBox, name);
    for (int size = kSmallestSize; size <= kLargestSize; ++size) {
        list->addItem(QString::number(size));
    }
    auto* blocker = new TypingBlocker(list);
    list->installEventFilter(blocker);
    list->view()->installEventFilter(blocker);
    connect(list, &QComboBox::currentIndexChanged, this, Guarded([this, fixed](int index) {
                // Index −1 means nothing is chosen and is skipped. Index 3 sets size 11.
                if (!filling_ && index >= 0) {
                    fixed ? editor_.SetFixedSize(kSmallestSize + index)
                          : editor_.SetPropSize(kSmallestSize + index);
                }
            }));
    return list;
}

QWidget* TConfig::BuildTextviewer() {
    QWidget* page = Page("TabSheet2", 1036);
    auto* grid = new QGridLayout(page);
    textfont_ = AddFontList("textfont", true);
    textsize_ = AddSizeList("textsize", true);
    propofont_ = AddFontList("propofont", false);
    propsize_ = AddSizeList("propsize", false);
    fcbutt_ = Named(new ColourButton, "Fcbutt");
    connect(fcbutt_, &ColourButton::ColourChosen, this, Guarded([this](const QColor& colour) {
                // The button has already shown the colour; the editor gets it as a settings value.
                editor_.SetFontColour(SettingFromColour(colour));
            }));
    fbbutt_ = Named(new ColourButton, "fbbutt");
    connect(fbbutt_, &ColourButton::ColourChosen, this, Guarded([this](const QColor& colour) {
                editor_.SetBackground(SettingFromColour(colour));
            }));
    grid->addWidget(Label("Label3", 1037), 0, 0);
    grid->addWidget(textfont_, 0, 1);
    grid->addWidget(Label("Label4", 1039), 0, 2);
    grid->addWidget(textsize_, 0, 3);
    grid->addWidget(Label("Label5", 1038), 1, 0);
    grid->addWidget(propofont_, 1, 1);
    grid->addWidget(Label("Label6", 1039), 1, 2);
    grid->addWidget(propsize_, 1, 3);
    grid->addWidget(Label("Label11", 1040), 2, 0);
    // Aligned left, so the button keeps its own size instead of filling the column.
    grid->addWidget(fcbutt_, 2, 1, Qt::AlignLeft);
    grid->addWidget(Label("Label12", 1041), 3, 0);
    grid->addWidget(fbbutt_, 3, 1, Qt::AlignLeft);
    grid->setRowStretch(4, 1);
    return page;
}

QGroupBox* TConfig::AddFolder(const char* group, int tag, const char* edit, const char* button,
                              DirectoryField field) {
    // The line and its button sit in row 1, which leaves row 0 of the group's grid free for the
    // caller.
    auto* box = Named(new QGroupBox, group, tag);
    auto* grid = new QGridLayout(box);
    auto* line = Named(new QLineEdit, edit);
    auto* browse = Named(new QToolButton, button);
    browse->setText("...");
    grid->addWidget(line, 1, 0);
    grid->addWidget(browse, 1, 1);
    // Lets ShowValues and SetFolderText find the line that shows a given field.
    folders_.push_back({line, field});
    // Enter in the line moves the focus to Save without clicking it. That move fires Left, so the
    // editor checks the folder, and the line shows the editor's answer.
    connect(new FocusWatcher(line, save_), &FocusWatcher::Left, this, Guarded([this, line, field] {
                line->setText(Native(editor_.LeaveDirectory(field, Native(line->text()))));
            }));
    connect(browse, &QToolButton::clicked, this, Guarded([this, line, field] {
                // The line shows whatever BrowseDirectory returns.
                line->setText(Native(editor_.BrowseDirectory(field)));
            }));
    return box;
}

QWidget* TConfig::BuildPaths() {
    QWidget* page = Page("TabSheet3", 1042);
    auto* layout = new QVBoxLayout(page);
    QGroupBox* temp = AddFolder("GroupBox1", 1043, "tempdir", "SpeedButton1", DirectoryField::Temp);
    usewintmp_ = AddCheck("usewintmp", 1044, &Settings::usewintmp);
    connect(usewintmp_, &QCheckBox::clicked, this, Guarded([this](bool on) {
                editor_.SetUseWinTemp(on);
                // The temp folder line is refreshed after the editor has taken the new usewintmp
                // value.
                SetFolderText(DirectoryField::Temp);
            }));
    // The cast holds because AddFolder gave the group a QGridLayout.
    static_cast<QGridLayout*>(temp->layout())->addWidget(usewintmp_, 0, 0, 1, 2);
    // Kept for SetInstallFilesShown. The page order is temp, default destination, install files,
    // then alt modules.
    installFiles_ =
        AddFolder("GroupBox5", 1211, "downldir", "SpeedButton3", DirectoryField::InstallFiles);
    layout->addWidget(temp);
    layout->addWidget(
        AddFolder("GroupBox2", 1045, "defdestdir", "button4", DirectoryField::DefaultDestination));
    layout->addWidget(installFiles_);
    layout->addWidget(
        AddFolder("GroupBox4", 1046, "altmoddir", "SpeedButton2", DirectoryField::AltModules));
    layout->addStretch(1);
    return page;
}

QWidget* TConfig::BuildMisc() {
    QWidget* page = Page("TabSheet6", 1065);
    auto* layout = new QVBoxLayout(page);
    auto* group = Named(new QGroupBox, "GroupBox3", 1066);
    auto* grid = new QGridLayout(group);
    browser_ = Named(new QLineEdit, "browser");
    // textEdited fires only when the user types, not on setText, so ShowValues never writes back
    // through it.
    connect(browser_, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.Values().browser = Native(text); });
    auto* browse = Named(new QToolButton, "button5");
    browse->setText("...");
    connect(browse, &QToolButton::clicked, this, Guarded([this] {
                // The editor's picker changes the values itself, so all the controls are filled
                // again from them.
                editor_.BrowseBrowser();
                ShowValues();
            }));
    grid->addWidget(AddCheck("sbrowser", 1067, &Settings::sbrowser), 0, 0, 1, 2);
    grid->addWidget(browser_, 1, 0);
    grid->addWidget(browse, 1, 1);
    layout->addWidget(group);
    layout->addWidget(AddCheck("autotab", 1068, &Settings::autotab));
    layout->addWidget(AddCheck("textfocus", 1069, &Settings::textfocus));
    layout->addWidget(AddCheck("toolbarimg", 1070, &Settings::toolbarimg));
    layout->addWidget(AddCheck("largeprintout", 1071, &Settings::largeprintout));
    layout->addWidget(AddCheck("discredz", 1072, &Settings::discredz));
    layout->addStretch(1);
    return page;
}

QTreeWidget* TConfig::AddSystemList(const char* name, int firstColumnTag,
                                    std::vector<SystemChoice> Settings::*rows) {
    auto* list = Named(new QTreeWidget, name);
    list->setColumnCount(2);
    // Each column gets its own tag, the given one and the next: 1076 and 1077 for showsys.
    list->setProperty(kColumnTagsProperty, QVariantList{firstColumnTag, firstColumnTag + 1});
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionsClickable(false);
    list->setColumnWidth(0, kTypeColumnWidth);
    list->setColumnWidth(1, kDescriptionColumnWidth);
    // itemChanged also fires while items are added and checked, hence the filling_ check. A row of
    // −1 turns into the largest size_t and fails the size test.
    connect(list, &QTreeWidget::itemChanged, this,
            [this, list, rows](QTreeWidgetItem* item, int column) {
                std::vector<SystemChoice>& choices = editor_.Values().*rows;
                const auto row = static_cast<std::size_t>(list->indexOfTopLevelItem(item));
                if (!filling_ && column == 0 && row < choices.size()) {
                    choices[row].checked = item->checkState(0) == Qt::Checked;
                }
            });
    return list;
}

QWidget* TConfig::BuildSystems() {
    QWidget* page = Page("TabSheet4", 1073);
    auto* grid = new QGridLayout(page);
    startsys_ = Named(new QComboBox, "startsys");
    // The box is editable, so a name typed that is not in the list is stored as it stands.
    startsys_->setEditable(true);
    connect(startsys_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!filling_) {
            // The UTF-8 text is stored in the settings' ANSI form.
            editor_.Values().startsys = AnsiFromUtf8(text.toStdString());
        }
    });
    showsys_ = AddSystemList("showsys", 1076, &Settings::showsys);
    auto* watcher = new FocusWatcher(showsys_);
    // Focus moving into or out of the system list rebuilds the start-system choices from the
    // current checks.
    const auto rebuild = Guarded([this] { ShowStartSystems(editor_.RebuildStartSystems()); });
    connect(watcher, &FocusWatcher::Entered, this, rebuild);
    connect(watcher, &FocusWatcher::Left, this, rebuild);
    grid->addWidget(Label("Label7", 1074), 0, 0);
    grid->addWidget(startsys_, 0, 1);
    grid->addWidget(Label("Label8", 1075), 1, 0, 1, 2);
    grid->addWidget(showsys_, 2, 0, 1, 2);
    return page;
}

QWidget* TConfig::BuildUpdates() {
    QWidget* page = Page("TabSheet5", 1078);
    auto* grid = new QGridLayout(page);
    proxyadr_ = Named(new QLineEdit, "proxyadr");
    connect(proxyadr_, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.Values().proxyadr = text.toStdString(); });
    proxyport_ = Named(new QLineEdit, "proxyport");
    // The pattern accepts any number up to 65535, or an empty field.
    proxyport_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(kPortPattern), proxyport_));
    // The field is wide enough for six digits plus 12 pixels.
    proxyport_->setFixedWidth(proxyport_->fontMetrics().horizontalAdvance("000000") + 12);
    connect(proxyport_, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.Values().proxyport = text.toStdString(); });
    updsys_ = AddSystemList("updsys", 1082, &Settings::updsys);
    grid->addWidget(AddCheck("autocheck", 1079, &Settings::autocheck), 0, 0, 1, 4);
    grid->addWidget(AddCheck("resume", 1208, &Settings::resume), 1, 0, 1, 4);
    grid->addWidget(AddCheck("useproxy", 1209, &Settings::useproxy), 2, 0);
    grid->addWidget(proxyadr_, 2, 1);
    grid->addWidget(Label("Label10", 1210), 2, 2);
    grid->addWidget(proxyport_, 2, 3);
    grid->addWidget(Label("Label9", 1081), 3, 0, 1, 4);
    grid->addWidget(updsys_, 4, 0, 1, 4);
    return page;
}

void TConfig::Run(bool firstStart) {
    // Set before exec, so the Open in showEvent already sees the first start.
    editor_.SetFirstStart(firstStart);
    pages_->setTabVisible(pages_->indexOf(systemsPage_), !firstStart);
    pages_->setTabVisible(pages_->indexOf(updatesPage_), !firstStart);
    abort_->setEnabled(!firstStart);
    // Blocks until the dialog closes; showEvent opens the editor and fills the controls.
    exec();
    // Everything is restored, so a later ordinary Run shows all pages and Abort.
    editor_.SetFirstStart(false);
    pages_->setTabVisible(pages_->indexOf(systemsPage_), true);
    pages_->setTabVisible(pages_->indexOf(updatesPage_), true);
    abort_->setEnabled(true);
}

void TConfig::SetInstallFilesShown(bool shown) {
    installFiles_->setVisible(shown);
}

void TConfig::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example after minimising. Only the
    // dialog's own show opens the editor and refills the controls.
    if (event->spontaneous()) {
        return;
    }
    try {
        editor_.Open();
        ShowValues();
        CentreOnScreen();
    } catch (...) {
        // Errors are reported here and not passed out of the event handler.
        ReportCurrentException();
    }
}

// Centred on the screen, not on the main window: at a first start that
// window is not placed yet.
void TConfig::CentreOnScreen() {
    // The layout is activated first, so the fixed size is known before the dialog is centred.
    layout()->activate();
    const QRect screen = this->screen()->availableGeometry();
    // The dialog's centre is moved onto the centre of the screen's free area.
    move(screen.center() - rect().center());
}

void TConfig::done(int result) {
    // The base class hides the dialog and ends exec first. Closed runs after that, and any error
    // it throws is reported.
    QDialog::done(result);
    try {
        editor_.Closed();
    } catch (...) {
        ReportCurrentException();
    }
}

// The editor saves or aborts before the dialog closes.
void TConfig::Finish(int result) {
    if (result == Accepted) {
        editor_.Save();
    } else {
        editor_.Abort();
    }
    done(result);
}

void TConfig::Reload() {
    editor_.ReloadDefaults();
    ShowValues();
}

void TConfig::ShowValues() {
    const Settings& v = editor_.Values();
    // Set for the whole refill, so every change signal it causes skips the editor.
    filling_ = true;
    for (const Check& check : checks_) {
        check.box->setChecked(v.*check.member);
    }
    cheatlng_->setCurrentIndex(v.cheatlng);
    ShowLanguages();
    hk_->SetShortcut(v.hk);
    ShowFonts();
    for (const Folder& folder : folders_) {
        folder.edit->setText(Native(editor_.Directory(folder.field)));
    }
    browser_->setText(Native(v.browser));
    proxyadr_->setText(QString::fromStdString(v.proxyadr));
    proxyport_->setText(QString::fromStdString(v.proxyport));
    ShowSystems();
    filling_ = false;
}

// The modules found at start-up, listed once; the current one chosen.
void TConfig::ShowLanguages() {
    const Language& language = editor_.Lang();
    // The module names are added only while the list is empty.
    if (intlng_->count() == 0) {
        for (const lngrec& module : language.Table()) {
            intlng_->addItem(QStringFromAnsi(module.name));
        }
    }
    intlng_->setCurrentText(QStringFromAnsi(language.CurrentName()));
}

void TConfig::ShowFonts() {
    const Settings& v = editor_.Values();
    // MatchFixedString compares without case. A face that is not found gives −1, so nothing is
    // chosen.
    textfont_->setCurrentIndex(
        textfont_->findText(QString::fromStdString(v.fixedFont.face), Qt::MatchFixedString));
    propofont_->setCurrentIndex(
        propofont_->findText(QString::fromStdString(v.propFont.face), Qt::MatchFixedString));
    // A size of 12 chooses index 4.
    textsize_->setCurrentIndex(v.fixedFont.size - kSmallestSize);
    propsize_->setCurrentIndex(v.propFont.size - kSmallestSize);
    // The palette's text and base colours are passed along with the stored values.
    fcbutt_->SetColour(ColourFromSetting(v.fixedFont.colour, palette().color(QPalette::Text)));
    fbbutt_->SetColour(ColourFromSetting(v.textColour, palette().color(QPalette::Base)));
}

void TConfig::ShowSystems() {
    const Settings& v = editor_.Values();
    // Both system lists are filled the same way.
    for (const auto& [list, rows] : {std::pair{showsys_, &v.showsys}, {updsys_, &v.updsys}}) {
        // The systems stay for the whole run: a list that has them already
        // only takes the check marks, without being measured again.
        if (!HoldsSystems(*list, *rows)) {
            // The list is cleared and measured again only when its names differ from the settings.
            list->clear();
            for (const SystemChoice& choice : *rows) {
                new QTreeWidgetItem(
                    list, {QStringFromAnsi(choice.name), QStringFromAnsi(choice.description)});
            }
            FitColumns(*list);
        }
        // The checks are set every time. The itemChanged this fires is skipped while filling_ is
        // set.
        for (std::size_t row = 0; row < rows->size(); ++row) {
            list->topLevelItem(static_cast<int>(row))
                ->setCheckState(0, (*rows)[row].checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    ShowStartSystems(editor_.ShownSystems());
}

// A list counts as holding the systems only if it has the same count and the same names in the
// same order.
bool TConfig::HoldsSystems(const QTreeWidget& list, const std::vector<SystemChoice>& rows) {
    if (list.topLevelItemCount() != static_cast<int>(rows.size())) {
        return false;
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (list.topLevelItem(static_cast<int>(row))->text(0) != QStringFromAnsi(rows[row].name)) {
            return false;
        }
    }
    return true;
}

// The descriptions are read in full: the list grows to hold them.
void TConfig::FitColumns(QTreeWidget& list) {
    // A column grows to fit its contents but never goes below 100 or 245. Contents 180 wide give
    // 180; contents 60 wide give 100.
    const int widths[] = {kTypeColumnWidth, kDescriptionColumnWidth};
    for (int column = 0; column < 2; ++column) {
        list.resizeColumnToContents(column);
        list.setColumnWidth(column, std::max(widths[column], list.columnWidth(column)));
    }
    // The minimum width is the header length, plus the frame on both sides, plus the scroll bar.
    list.setMinimumWidth(list.header()->length() + 2 * list.frameWidth() +
                         list.verticalScrollBar()->sizeHint().width());
}

void TConfig::ShowStartSystems(const std::vector<std::string>& names) {
    // The old value is restored at the end, so a call from inside ShowValues leaves filling_ set.
    // A call from the focus watcher still keeps clear and addItems from writing startsys.
    const bool filling = filling_;
    filling_ = true;
    QStringList items;
    for (const std::string& name : names) {
        items << QStringFromAnsi(name);
    }
    // Filled anew only when the systems differ: that measures the list again.
    QStringList shown;
    for (int i = 0; i < startsys_->count(); ++i) {
        shown << startsys_->itemText(i);
    }
    if (shown != items) {
        startsys_->clear();
        startsys_->addItems(items);
    }
    // The setting's text is put back, since clear and addItems may have replaced the edit text.
    startsys_->setEditText(QStringFromAnsi(editor_.Values().startsys));
    filling_ = filling;
}

void TConfig::SetFolderText(DirectoryField field) {
    // Every line that shows this field is refreshed.
    for (const Folder& folder : folders_) {
        if (folder.field == field) {
            folder.edit->setText(Native(editor_.Directory(field)));
        }
    }
}

}  // namespace qvl
