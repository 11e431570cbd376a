// The preferences dialog over a whole viewer: what its controls take, and
// what reaches the other windows at once.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <functional>

#include "support/child.h"
#include "viewer/language/applylanguage.h"
#include "viewer/mainwindow/boxwatcher.h"
#include "viewer/mainwindow/viewer.h"
#include "viewer/mainwindow/viewerfolder.h"
#include "viewer/preferences/qtsettings.h"
#include "viewer/preferencewindows/preferenceswindow.h"
#include "viewer/preferencewindows/tconfig.h"

namespace qvl {
namespace {

// One game with a text in the proportional font.
constexpr const char* kModule =
    "@key IssueE Issue 3/99\n@key ShortE 3/99\n@key CompDate 1999-03-01\n"
    "@text story\nOnce upon a time.\n"
    "@game Story\n"
    "@entry pc.qvm | story | Story | Story | 5 | 0 | E | d | The story\n";

// Reads the value straight from the registry under the settings key, so a test can tell what was
// saved from what Values() only holds in memory.
std::optional<RegistryValue> Stored(const std::string& name) {
    Registry registry;
    registry.OpenKey(kSettingsKey, false);
    return registry.ReadValue(name);
}

// Runs `handler` on the preferences dialog once it is the modal window.
class DialogWatcher {
  public:
    // The dialog is modal, so the call that opens it does not return until it closes; polling
    // every 20 ms from inside that modal loop is how a test reaches it. The lambda captures this,
    // so the watcher must outlive the opening call.
    explicit DialogWatcher(std::function<void(TConfig&)> handler) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, handler] {
            auto* dialog = qobject_cast<TConfig*>(QApplication::activeModalWidget());
            if (dialog != nullptr) {
                // Stopped before the handler so the handler runs once only, even though its clicks
                // run further events while the timer is live.
                timer_.stop();
                seen_ = true;
                handler(*dialog);
            }
        });
        timer_.start();
    }
    // Lets a test fail plainly when the dialog never appeared, instead of passing with the
    // handler's results never set.
    bool Seen() const { return seen_; }

  private:
    QTimer timer_;
    bool seen_ = false;
};

// Looks the page up by object name and asks the tab widget whether that page's tab is visible.
bool PageShown(TConfig& dialog, const char* page) {
    auto& pages = test::Child<QTabWidget>(dialog, "PageControl1");
    return pages.isTabVisible(pages.indexOf(&test::Child<QWidget>(dialog, page)));
}

// Shown whole: as wide as its text needs, and inside its window.
bool Fits(const QWidget& control) {
    // The control's top-left corner mapped into window coordinates, with its own size: a 100x20
    // control at (10,10) in a 300x200 window gives (10,10,100,20), which fits.
    const QRect area(control.mapTo(control.window(), QPoint()), control.size());
    return control.width() >= control.minimumSizeHint().width() &&
           control.window()->rect().contains(area);
}

}  // namespace

class TConfigTest : public QObject {
    Q_OBJECT

  private slots:
    // Each test gets a fresh folder with one system and one module. The German language module is
    // copied in from the sample folder, so the language list can offer "Deutsch".
    void init() {
        folder_ = std::make_unique<test::ViewerFolder>();
        folder_->Catalogue({{"PC", "pc.qvm"}});
        folder_->Module("pc.qvm", kModule);
        std::filesystem::copy_file(std::string(std::getenv("QVL_SAMPLE_DIR")) + "/lang_ger.qvm",
                                   folder_->Dir() + "lang_ger.qvm");
    }
    // Order matters: the preferences window holds the viewer's session and window, and the viewer
    // runs on the folder, so each is released before what it uses.
    void cleanup() {
        preferences_.reset();
        viewer_.reset();
        folder_.reset();
    }

    // Both size lists are tried. The stored fonts are compared afterwards to show that no
    // keystroke reached the settings either.
    void typingIntoASizeListChangesNothing() {
        Open();
        const FontSetting fixed = Values().fixedFont;
        const FontSetting proportional = Values().propFont;
        for (const char* name : {"textsize", "propsize"}) {
            auto& list = test::Child<QComboBox>(*dialog_, name);
            const QString before = list.currentText();
            QTest::keyClicks(&list, "12");
            QCOMPARE(list.currentText(), before);
        }
        QCOMPARE(Values().fixedFont, fixed);
        QCOMPARE(Values().propFont, proportional);
    }

    void theHotkeyFieldTakesACombinationAsItsCode() {
        Open();
        auto& hk = test::Child<QLineEdit>(*dialog_, "hk");
        // The field shows the combination as text, while the setting keeps a numeric code, checked
        // separately below.
        QCOMPARE(hk.text(), QString("Ctrl+Alt+D"));
        QTest::keyClick(&hk, Qt::Key_F5, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(hk.text(), QString("Alt+Shift+F5"));
        QCOMPARE(Values().hk, 0xA074);
        // A valid combination is set first, so the rejected key that follows can be seen to leave
        // it in both the field and the setting.
        QTest::keyClick(&hk, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(&hk, Qt::Key_X);  // no hotkey without Ctrl or Alt
        QCOMPARE(hk.text(), QString("Ctrl+Alt+D"));
        QCOMPARE(Values().hk, 49220);
    }

    void enterInAFolderFieldChecksItWithoutSaving() {
        Open();
        const std::string out = folder_->Dir() + "out";
        std::filesystem::create_directory(out);
        auto& field = test::Child<QLineEdit>(*dialog_, "defdestdir");
        // The folder field sits on the third page. That page is made current so the field can take
        // focus.
        dialog_->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(2);
        field.setFocus();
        QTRY_VERIFY(field.hasFocus());
        field.setText(QString::fromStdString(out));
        // Return moves focus on to the save button and appends the trailing slash. The value then
        // lives in memory, while the dialog stays open and the registry keeps its old value.
        QTest::keyClick(&field, Qt::Key_Return);
        QVERIFY(test::Child<QPushButton>(*dialog_, "save").hasFocus());
        QCOMPARE(field.text(), QString::fromStdString(out + "/"));
        QCOMPARE(Values().defdestdir, out + "/");
        QVERIFY(dialog_->isVisible());
        QVERIFY(Stored("DefDestDir") != RegistryValue::String(out + "/"));
    }

    void aLaterOpeningShowsTheCheckMarksHeldNow() {
        Open();
        auto& showsys = test::Child<QTreeWidget>(*dialog_, "showsys");
        QCOMPARE(showsys.topLevelItem(0)->checkState(0), Qt::Checked);
        // Changing the setting while the dialog is hidden shows that showing it again rebuilds the
        // tree from the settings rather than keeping its old check marks.
        dialog_->hide();
        Values().showsys.front().checked = false;
        dialog_->show();
        QCOMPARE(showsys.topLevelItemCount(), 1);
        QCOMPARE(showsys.topLevelItem(0)->checkState(0), Qt::Unchecked);
        // With the only system unchecked, the start-system list is expected to hold nothing.
        QCOMPARE(test::Child<QComboBox>(*dialog_, "startsys").count(), 0);
    }

    void theCloseBoxKeepsTheEditsLiveButUnsaved() {
        Open();
        // The saved size is taken before the edit, so the registry can be compared with it after
        // closing.
        const std::int32_t saved = Values().fixedFont.size;
        test::Child<QComboBox>(*dialog_, "textsize").setCurrentText("14");
        dialog_->close();
        QCOMPARE(Values().fixedFont.size, 14);
        QCOMPARE(Stored("TextFixedFontSize"), RegistryValue::Number(saved));
    }

    void saveReachesTheMainWindow() {
        Open();
        test::Child<QCheckBox>(*dialog_, "toolbar").click();
        test::Child<QPushButton>(*dialog_, "save").click();
        QVERIFY(!dialog_->isVisible());
        // Switched off, the tool bar shrinks to a thin strip.
        QCOMPARE(viewer_->window.findChild<QToolBar*>("ToolBar1")->height(), 3);
        // Save writes the choice to the registry as well as applying it, and it hides the dialog.
        QCOMPARE(Stored("ToolBar"), RegistryValue::Number(0));
    }

    void theTooltipsFollowTheSavedChoice() {
        Open();
        // A button with a hint, as the windows have them.
        auto* button = new QToolButton(&viewer_->window);
        button->setProperty(kTagProperty, 1090);
        viewer_->window.ApplyLanguage();
        QCOMPARE(button->toolTip(), QString("Preferences"));
        test::Child<QCheckBox>(*dialog_, "showhints").click();
        test::Child<QPushButton>(*dialog_, "save").click();
        // After saving with hints off, the tooltip is emptied on buttons already present, without
        // a restart.
        QVERIFY(button->toolTip().isEmpty());
    }

    void aFontChangeKeepsAProportionalTextInItsFont() {
        Open();
        auto& text = test::Child<QPlainTextEdit>(viewer_->window, "text");
        QCOMPARE(text.toPlainText(), QString("Once upon a time.\n"));
        const int size = Values().propFont.size;
        QCOMPARE(text.font().pointSize(), size);
        // The text uses the proportional font, so changing the fixed size leaves both its size and
        // its family alone. Only the proportional size below moves it.
        test::Child<QComboBox>(*dialog_, "textsize").setCurrentText("14");
        QCOMPARE(text.font().pointSize(), size);
        QCOMPARE(text.font().family(), FontFromSetting(Values().propFont, false).family());
        test::Child<QComboBox>(*dialog_, "propsize").setCurrentText("15");
        QCOMPARE(text.font().pointSize(), 15);
    }

    void aNewInterfaceLanguageReachesEveryWindowAtOnce() {
        Open();
        // Choosing a language applies it at once without Save: to the dialog's title, to the main
        // window's menu action and to the tree's header.
        test::Child<QComboBox>(*dialog_, "intlng").setCurrentText("Deutsch");
        QCOMPARE(dialog_->windowTitle(), QString("Einstellungen"));
        QCOMPARE(test::Child<QAction>(viewer_->window, "Preferences2").text(),
                 QString("Einstellungen..."));
        auto& showsys = test::Child<QTreeWidget>(*dialog_, "showsys");
        QCOMPARE(showsys.headerItem()->text(0), QString("Typ"));
    }

    void everyTabAndCaptionFitsInEveryLanguage() {
        Open();
        auto& pages = test::Child<QTabWidget>(*dialog_, "PageControl1");
        for (const char* language : {"English", "Deutsch"}) {
            test::Child<QComboBox>(*dialog_, "intlng").setCurrentText(language);
            for (int page = 0; page < pages.count(); ++page) {
                pages.setCurrentIndex(page);
                // Posted layout events are handled first, so the sizes measured below belong to
                // the page just made current.
                QCoreApplication::sendPostedEvents();
                QTabBar& bar = *pages.tabBar();
                QVERIFY2(bar.rect().contains(bar.tabRect(page)), language);
                // Only captioned controls are checked. isVisibleTo excludes controls on pages that
                // are not current, so each page's controls are measured while that page shows.
                for (QWidget* control : dialog_->findChildren<QWidget*>()) {
                    const bool captioned = qobject_cast<QAbstractButton*>(control) ||
                                           qobject_cast<QLabel*>(control) ||
                                           qobject_cast<QGroupBox*>(control);
                    if (captioned && control->isVisibleTo(dialog_)) {
                        QVERIFY2(Fits(*control),
                                 qPrintable(control->objectName() + " in " + language));
                    }
                }
            }
        }
    }

    void theMenuAndTheToolButtonOpenTheDialog() {
        // No Open here: each command must open its own modal dialog, which the watcher closes with
        // abort so that trigger() returns.
        Start("");
        for (const char* command : {"Preferences2", "ToolButton6"}) {
            DialogWatcher dialog([](TConfig& shown) {
                QVERIFY(test::Child<QPushButton>(shown, "abort").isEnabled());
                test::Child<QPushButton>(shown, "abort").click();
            });
            test::Child<QAction>(viewer_->window, command).trigger();
            QVERIFY2(dialog.Seen(), command);
        }
    }

    void aFirstStartShowsTheDialogWithoutAbortAndSystemPages() {
        // The folder's Version and cheat language are preset. After this start the test expects
        // the welcome box, then the dialog, with Version rewritten as 1.42.
        folder_->Text("Version", "1.41");
        folder_->Setting("CheatLanguage", 2);
        test::BoxWatcher welcome(QMessageBox::Ok);
        // Each flag starts true, so the later checks for false hold only if the handler really ran
        // and read the dialog.
        bool abortEnabled = true;
        bool systemsShown = true;
        bool updatesShown = true;
        DialogWatcher first([&](TConfig& dialog) {
            abortEnabled = test::Child<QPushButton>(dialog, "abort").isEnabled();
            systemsShown = PageShown(dialog, "TabSheet4");
            updatesShown = PageShown(dialog, "TabSheet5");
            // No notice about the cheat language at a first start.
            test::Child<QComboBox>(dialog, "cheatlng").setCurrentIndex(1);
            test::Child<QPushButton>(dialog, "save").click();
        });
        Start("");
        QVERIFY(welcome.Seen());
        QVERIFY(first.Seen());
        QVERIFY(!abortEnabled);
        QVERIFY(!systemsShown);
        QVERIFY(!updatesShown);
        QCOMPARE(Stored("Version"), RegistryValue::String("1.42"));
        QCOMPARE(Stored("CheatLanguage"), RegistryValue::Number(1));
        // Afterwards the dialog is whole again.
        TConfig* dialog = viewer_->window.findChild<TConfig*>();
        QVERIFY(dialog != nullptr);
        QVERIFY(test::Child<QPushButton>(*dialog, "abort").isEnabled());
        QVERIFY(PageShown(*dialog, "TabSheet4"));
    }

    void theSetupSwitchStartsFromTheDefaultsWithoutTheWelcome() {
        folder_->Setting("CheatLanguage", 2);
        // Set to -1 so that a handler which never ran cannot match the expected 0.
        int cheatlng = -1;
        DialogWatcher dialog([&](TConfig& shown) {
            cheatlng = test::Child<QComboBox>(shown, "cheatlng").currentIndex();
            test::Child<QPushButton>(shown, "save").click();
        });
        // Although the folder holds cheat language 2, the dialog opened by this switch shows index
        // 0, and saving stores 0.
        Start("/SETUP");
        QVERIFY(dialog.Seen());
        QCOMPARE(cheatlng, 0);
        QCOMPARE(Stored("CheatLanguage"), RegistryValue::Number(0));
    }

  private:
    void Start(const std::string& argument) {
        viewer_ = std::make_unique<test::Viewer>(StartOptions{folder_->Dir(), argument, ""});
        // A fixed size keeps the layout checks and the tool bar height repeatable.
        viewer_->window.resize(800, 500);
        viewer_->window.show();
        viewer_->window.Start();
    }
    // The dialog shown beside the running viewer, not modally, so that the
    // test can drive it.
    void Open() {
        // The dialog is built beside the viewer rather than through its menu, so the test is not
        // stuck inside a modal loop.
        Start("");
        preferences_ = std::make_unique<PreferencesWindow>(viewer_->session, viewer_->window,
                                                           &viewer_->window);
        dialog_ = &preferences_->Dialog();
        dialog_->show();
        // The dialog must be shown and active before the tests send keys or move focus into it.
        QVERIFY(QTest::qWaitForWindowExposed(dialog_));
        dialog_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog_));
    }
    // The in-memory settings that the dialog edits, as opposed to Stored, which reads what was
    // saved.
    Settings& Values() { return viewer_->session.Store().Values(); }

    std::unique_ptr<test::ViewerFolder> folder_;
    std::unique_ptr<test::Viewer> viewer_;
    std::unique_ptr<PreferencesWindow> preferences_;
    // Not owned: it points into preferences_ and becomes invalid when that is reset.
    TConfig* dialog_ = nullptr;
};

}  // namespace qvl

QTEST_MAIN(qvl::TConfigTest)
#include "tconfig_test.moc"
