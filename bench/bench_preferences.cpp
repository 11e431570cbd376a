// The preferences dialog: its first opening (made, shown and painted) side by
// side with a QDialog holding as many plain widgets, and its later openings
// the same way; and one switch of the interface language with every window of
// the viewer made, from the choice to the windows painted again.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "benchviewer.h"
#include "paintwatch.h"
#include "sidebyside.h"
#include "viewer/preferencewindows/preferenceswindow.h"
#include "viewer/preferencewindows/tconfig.h"
#include "viewer/sidewindows/tlv.h"
#include "viewer/sidewindows/tpat.h"
#include "viewer/sidewindows/tstat.h"

namespace {

// Shows the dialog and waits for its paint.
void ShowPainted(QDialog& dialog) {
    qvl::bench::PaintWatch watch;
    dialog.installEventFilter(&watch);
    dialog.show();
    while (!watch.painted) {
        QApplication::processEvents();
    }
    dialog.removeEventFilter(&watch);
}

// How a dialog is opened: `open` makes it or finds it, and `after` clears
// away what the opening left once the dialog is closed again.
struct Opening {
    std::function<QDialog&()> open;
    std::function<void()> after = [] {};
};

// From asking for the dialog to its paint; the closing is not timed.
double OpeningSeconds(const Opening& opening) {
    QDialog* dialog = nullptr;
    const double seconds = qvl::bench::Seconds([&] {
        dialog = &opening.open();
        ShowPainted(*dialog);
    });
    dialog->close();
    opening.after();
    return seconds;
}

// The two openings in turns, neither dialog shown while the other opens.
qvl::bench::Comparison CompareOpenings(int rounds, const Opening& candidate,
                                       const Opening& baseline) {
    OpeningSeconds(candidate);  // warm caches for both before timing
    OpeningSeconds(baseline);
    std::vector<double> a, b;
    for (int i = 0; i < rounds; ++i) {
        a.push_back(OpeningSeconds(candidate));
        b.push_back(OpeningSeconds(baseline));
    }
    return {qvl::bench::Median(a), qvl::bench::Median(b)};
}

// A dialog of `count` plain widgets opened as the preferences open, modal
// above the main window, and as large: the same area to paint.
std::unique_ptr<QDialog> PlainDialog(int count, QSize size, QWidget& parent) {
    auto dialog = std::make_unique<QDialog>(&parent);
    dialog->setModal(true);
    auto* layout = new QVBoxLayout(dialog.get());
    for (int i = 0; i < count; ++i) {
        layout->addWidget(new QWidget);
    }
    dialog->setFixedSize(size);
    return dialog;
}

// A standard Qt control like `w`, with its text and items, or null for what
// is no control of its own (a page, a group's frame, the parts of a control).
QWidget* StandardCopy(const QWidget& w) {
    if (const auto* box = qobject_cast<const QCheckBox*>(&w)) {
        return new QCheckBox(box->text());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        return new QPushButton(button->text());
    }
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        return new QLabel(label->text());
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        return new QLineEdit(edit->text());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
        auto* copy = new QComboBox;
        for (int i = 0; i < combo->count(); ++i) {
            copy->addItem(combo->itemText(i));
        }
        return copy;
    }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(&w)) {
        auto* copy = new QTreeWidget;
        copy->setColumnCount(tree->columnCount());
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            auto* row = new QTreeWidgetItem(copy, {tree->topLevelItem(i)->text(0)});
            row->setCheckState(0, tree->topLevelItem(i)->checkState(0));
        }
        return copy;
    }
    return nullptr;
}

// True when `w` is part of another control rather than placed on `page`
// through plain containers.
bool InsideAControl(const QWidget& w, const QWidget& page) {
    for (const QWidget* p = w.parentWidget(); p != nullptr && p != &page; p = p->parentWidget()) {
        if (!qobject_cast<const QGroupBox*>(p) && p->metaObject() != &QWidget::staticMetaObject) {
            return true;
        }
    }
    return false;
}

// The preferences' pages rebuilt from standard controls only: the same
// labels, boxes, fields, lists and buttons with the same texts, without the
// dialog's own logic, widgets or sizing.
std::unique_ptr<QDialog> StandardControlsDialog(const QDialog& model, QWidget& parent) {
    auto dialog = std::make_unique<QDialog>(&parent);
    dialog->setModal(true);
    auto* layout = new QVBoxLayout(dialog.get());
    auto* tabs = new QTabWidget;
    const auto* modelTabs = model.findChild<QTabWidget*>();
    for (int i = 0; i < modelTabs->count(); ++i) {
        const QWidget& modelPage = *modelTabs->widget(i);
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        for (const QWidget* w : modelPage.findChildren<QWidget*>()) {
            if (QWidget* copy = InsideAControl(*w, modelPage) ? nullptr : StandardCopy(*w)) {
                pageLayout->addWidget(copy);
            }
        }
        tabs->addTab(page, modelTabs->tabText(i));
    }
    layout->addWidget(tabs);
    for (const QPushButton* button : model.findChildren<QPushButton*>()) {
        if (!modelTabs->isAncestorOf(button)) {
            layout->addWidget(new QPushButton(button->text()));
        }
    }
    dialog->setFixedSize(model.size());
    return dialog;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root =
        (std::filesystem::temp_directory_path() / "qvl-bench-preferences/").string();
    std::filesystem::remove_all(root);
    qvl::bench::IsolateHome(root);
    QApplication app(argc, argv);
    qvl::bench::Viewer viewer(QVL_SAMPLE_DIR "/");
    qvl::Tmain& window = viewer.window;
    int count = 0;
    QSize size;
    {
        qvl::PreferencesWindow sample(viewer.session, window, &window);
        ShowPainted(sample.Dialog());
        count = static_cast<int>(sample.Dialog().findChildren<QWidget*>().size());
        size = sample.Dialog().size();
    }
    std::printf("the dialog holds %d widgets in %d x %d pixels\n", count, size.width(),
                size.height());

    std::unique_ptr<qvl::PreferencesWindow> preferences;
    std::unique_ptr<QDialog> plain;
    const Opening made{[&]() -> QDialog& {
                           preferences = std::make_unique<qvl::PreferencesWindow>(viewer.session,
                                                                                  window, &window);
                           return preferences->Dialog();
                       },
                       [&] { preferences.reset(); }};
    const Opening plainMade{[&]() -> QDialog& {
                                plain = PlainDialog(count, size, window);
                                return *plain;
                            },
                            [&] { plain.reset(); }};
    const auto first = CompareOpenings(15, made, plainMade);
    qvl::bench::Report("first opening of the preferences vs a plain dialog", first,
                       "ratio must be <=", 3);
    preferences = std::make_unique<qvl::PreferencesWindow>(viewer.session, window, &window);
    plain = PlainDialog(count, size, window);
    const auto again = CompareOpenings(15, {[&]() -> QDialog& { return preferences->Dialog(); }},
                                       {[&]() -> QDialog& { return *plain; }});
    qvl::bench::Report("later openings of the preferences vs a plain dialog", again,
                       "ratio must be <=", 3);
    // For comparison only: what the same standard controls cost without the
    // dialog's logic.
    qvl::PreferencesWindow model(viewer.session, window, &window);
    ShowPainted(model.Dialog());
    model.Dialog().close();
    std::unique_ptr<QDialog> standard;
    const auto standardFirst =
        CompareOpenings(15, made,
                        {[&]() -> QDialog& {
                             standard = StandardControlsDialog(model.Dialog(), window);
                             return *standard;
                         },
                         [&] { standard.reset(); }});
    std::printf("%-58s %10.3f us vs %10.3f us  ratio %8.2f  (for comparison)\n",
                "first opening vs the same standard controls", standardFirst.candidateSeconds * 1e6,
                standardFirst.baselineSeconds * 1e6, standardFirst.Ratio());

    // Every window the viewer has, made.
    new qvl::Tlv(viewer.session.Library(), &window);
    new qvl::Tpat(viewer.session.Library(), viewer.session.Lang(), &window);
    new qvl::Tstat(viewer.session.Library(), viewer.session.Lang(), &window);
    qvl::PreferencesEditor& editor = model.Editor();
    std::vector<double> switches;
    for (int i = 0; i < 21; ++i) {
        switches.push_back(qvl::bench::Seconds([&] {
            editor.ChooseInterfaceLanguage(i % 2 == 0 ? 1 : 0);
            QApplication::processEvents();
        }));
    }
    const double median = qvl::bench::Median(switches);
    std::printf("%-58s %10.3f ms  (must be < 30 ms)\n",
                "interface language switched, every window made", median * 1e3);

    window.close();
    std::filesystem::remove_all(root);
    const bool ok = first.Ratio() <= 3 && again.Ratio() <= 3 && median < 0.030;
    std::printf("%s\n", ok ? "all targets met" : "TARGET MISSED");
    return ok ? 0 : 1;
}
