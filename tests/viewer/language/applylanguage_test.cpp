/*
 * Checks that applying a loaded language sets each tagged control's text from the number stored in
 * its kTagProperty; the kind of control decides whether text, title or tooltip receives it.
 * initTestCase writes and loads one language file for both tests. The first test covers the kinds
 * of widget, the tags left alone and the column headers of a tree. The second checks that
 * ApplyLanguage reaches widgets in separate top-level windows.
 */
#include "viewer/language/applylanguage.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <fstream>

namespace qvl {
namespace {

// Creates a T under parent, which then owns it, and stores the tag. With a null parent, the caller
// must hand the widget to an owner.
template <typename T>
T* Tagged(QWidget* parent, int tag) {
    auto* object = new T(parent);
    object->setProperty(kTagProperty, tag);
    return object;
}

}  // namespace

class ApplyLanguageTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        // Binary mode writes the CR LF line ends exactly as given.
        std::ofstream out(folder_.filePath("lang_ger.qvm").toStdString(), std::ios::binary);
        out << "VERSION=1.42\r\nLANGUAGE=Deutsch\r\n";
        // Numbers 1000 to 1020 get 'Text 1000' to 'Text 1020', so each check can tell which tag
        // was read.
        for (int number = 1000; number <= 1020; ++number) {
            out << number << "=Text " << number << "\r\n";
        }
        // The literal is split after \xdf because an 'e' directly behind it would continue the hex
        // escape. The backslash-n pair is written as two characters in the file; the twoLines
        // check expects it to come back as a line break.
        out << "1021=Gr\xfc\xdf"
               "e\\naus K\xf6ln\r\n";
        out.close();
        // Loaded by bare name, because language_ was built with folder_'s path.
        language_.LoadLanguage("lang_ger.qvm");
    }

    void setsEachKindOfControlAndLeavesDesignTexts() {
        QWidget window;
        window.setProperty(kTagProperty, 1000);
        auto* label = Tagged<QLabel>(&window, 1001);
        auto* button = Tagged<QPushButton>(&window, 1002);
        auto* check = Tagged<QCheckBox>(&window, 1003);
        auto* group = Tagged<QGroupBox>(&window, 1004);
        auto* tools = Tagged<QToolButton>(&window, 1005);
        auto* list = Tagged<QListWidget>(&window, 1006);
        auto* view = Tagged<QTextEdit>(&window, 1007);
        auto* picture = Tagged<QLabel>(&window, 1008);
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::red);
        picture->setPixmap(pixmap);
        // The tab widget has no tag. The tab's text comes from the tag on its page, which addTab
        // takes over.
        auto* tabs = new QTabWidget(&window);
        auto* page = Tagged<QWidget>(nullptr, 1009);
        tabs->addTab(page, "design");
        auto* menu = Tagged<QMenu>(&window, 1010);
        auto* item = menu->addAction("design");
        item->setProperty(kTagProperty, 1011);
        // Tags 75 and 76 keep their design texts, while another file dialog tagged 1012 is
        // retitled.
        auto* placeholder = menu->addAction("not implemented yet");
        placeholder->setProperty(kTagProperty, 75);
        auto* browserDialog = Tagged<QFileDialog>(&window, 76);
        browserDialog->setWindowTitle("Select Browser...");
        auto* saveDialog = Tagged<QFileDialog>(&window, 1012);
        auto* untagged = new QLabel("design", &window);
        auto* entries = new QTreeWidget(&window);
        entries->setColumnCount(3);
        // Tags per header column, in column order; only the first and last are checked.
        entries->setProperty(kColumnTagsProperty, QVariantList{1013, 1014, 1015});
        auto* twoLines = Tagged<QLabel>(&window, 1021);

        // With true, the tool button, list, text edit and picture label receive their texts as
        // tooltips.
        ApplyLanguageTo(&window, language_, true);

        QCOMPARE(window.windowTitle(), QString("Text 1000"));
        QCOMPARE(label->text(), QString("Text 1001"));
        QCOMPARE(button->text(), QString("Text 1002"));
        QCOMPARE(check->text(), QString("Text 1003"));
        QCOMPARE(group->title(), QString("Text 1004"));
        QCOMPARE(tools->toolTip(), QString("Text 1005"));
        QCOMPARE(tools->text(), QString());
        QCOMPARE(list->toolTip(), QString("Text 1006"));
        QCOMPARE(view->toolTip(), QString("Text 1007"));
        QCOMPARE(picture->toolTip(), QString("Text 1008"));
        QCOMPARE(tabs->tabText(0), QString("Text 1009"));
        QCOMPARE(menu->title(), QString("Text 1010"));
        QCOMPARE(item->text(), QString("Text 1011"));
        QCOMPARE(placeholder->text(), QString("not implemented yet"));
        QCOMPARE(browserDialog->windowTitle(), QString("Select Browser..."));
        QCOMPARE(saveDialog->windowTitle(), QString("Text 1012"));
        QCOMPARE(untagged->text(), QString("design"));
        QCOMPARE(entries->headerItem()->text(0), QString("Text 1013"));
        QCOMPARE(entries->headerItem()->text(2), QString("Text 1015"));
        // The single bytes come back as the characters of the same code points, and the
        // backslash-n as a real line break.
        QCOMPARE(twoLines->text(), QString::fromUtf8("Gr\u00fc\u00dfe\naus K\u00f6ln"));

        // With false those tooltips are emptied, while ordinary texts stay as they were.
        ApplyLanguageTo(&window, language_, false);
        QCOMPARE(tools->toolTip(), QString());
        QCOMPARE(list->toolTip(), QString());
        QCOMPARE(label->text(), QString("Text 1001"));
    }

    // first and second are separate top-level windows, so ApplyLanguage has to visit every
    // top-level widget, not just one root.
    void reachesEveryTopLevelWindow() {
        QWidget first;
        QWidget second;
        auto* label = Tagged<QLabel>(&second, 1001);
        first.setProperty(kTagProperty, 1002);
        ApplyLanguage(language_, true);
        QCOMPARE(first.windowTitle(), QString("Text 1002"));
        QCOMPARE(label->text(), QString("Text 1001"));
    }

  private:
    QTemporaryDir folder_;
    // Declared after folder_, so folder_ already exists when its path is read here.
    Language language_{folder_.path().toStdString()};
};

}  // namespace qvl

// QTEST_MAIN supplies main. The moc output included below is needed because this Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(qvl::ApplyLanguageTest)
#include "applylanguage_test.moc"
