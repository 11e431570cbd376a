#include "logging/qtlog.h"

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

#include "common/logcategories.h"

namespace qvl {

// Info lines only show when a rule asks for them; warnings always do.
Q_LOGGING_CATEGORY(lcUi, "qvl.ui", QtWarningMsg)

namespace {

// A category below Qt and the Qt category of the same name that stands for
// it under Qt's rules.
struct Mirror {
    LogCategory* below;
    std::unique_ptr<QLoggingCategory> qt;
};

std::vector<Mirror>& Mirrors() {
    static std::vector<Mirror> mirrors;
    return mirrors;
}

QLoggingCategory::CategoryFilter& QtFilter() {
    static QLoggingCategory::CategoryFilter filter = nullptr;
    return filter;
}

// Runs whenever Qt applies its rules to a category.
void FollowQtRules(QLoggingCategory* category) {
    QtFilter()(category);
    for (const Mirror& mirror : Mirrors()) {
        if (mirror.qt.get() == category) {
            mirror.below->SetEnabled(category->isInfoEnabled());
        }
    }
}

void SendToQt(const LogCategory& category, std::string_view line) {
    for (const Mirror& mirror : Mirrors()) {
        if (mirror.below == &category) {
            QMessageLogger().info(*mirror.qt).noquote()
                << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        }
    }
}

void ConnectLayersBelowQt() {
    for (LogCategory* category : WidgetFreeLogCategories()) {
        Mirrors().push_back(
            {category, std::make_unique<QLoggingCategory>(category->Name(), QtWarningMsg)});
    }
    // Installing a filter runs it on every category before it hands back the
    // filter it replaces, so that one is taken first (and put back at once).
    QtFilter() = QLoggingCategory::installFilter(nullptr);
    QLoggingCategory::installFilter(QtFilter());
    QLoggingCategory::installFilter(FollowQtRules);
    LogCategory::SetSink(SendToQt);
}

}  // namespace

void StartLogging(bool verbose) {
    static std::once_flag connected;
    std::call_once(connected, ConnectLayersBelowQt);
    if (verbose) {
        QLoggingCategory::setFilterRules(QStringLiteral("qvl.*=true"));
    }
}

}  // namespace qvl
