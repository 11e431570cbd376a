/*
 * Runs one HTML export on an ArchiveWorker thread and relays the export's host and extraction
 * calls as signals. Start builds the ExportSource and HtmlExporter inside the worker, with this
 * object as both host and feedback; stopped_ is the atomic flag both threads read.
 */
#include "viewer/export/exportrun.h"

namespace qvl {

ExportRun::ExportRun(const Language& language, QObject* parent)
    : QObject(parent),
      language_(language),
      worker_([this](const std::string& what) { error_ = QString::fromStdString(what); }, this) {
    qRegisterMetaType<ExportBox>("qvl::ExportBox");
}

ExportRun::~ExportRun() {
    // worker_ is destroyed last, so an export still running sees stopped_ and emits no more
    // blocking requests.
    stopped_ = true;
}

void ExportRun::Start(ExportJob job) {
    stopped_ = false;
    error_.clear();
    worker_.Start(
        [this, job = std::move(job)] {
            ExportSource source(job.database, language_, job.systemName);
            HtmlExporter exporter(source, *this, *this, job.places);
            return exporter.Run(job.options);
        },
        [this](bool ok) { emit Finished(ok, error_); });
}

void ExportRun::Log(const std::string& line) {
    emit Logged(QString::fromStdString(line));
}

// Once stopped, the export asks nothing more: whoever answers may be going.
void ExportRun::SaveSettings() {
    if (!stopped_) {
        emit SaveSettingsRequested();
    }
}

void ExportRun::LoadSettings() {
    if (!stopped_) {
        emit LoadSettingsRequested();
    }
}

void ExportRun::Box(ExportBox box, const std::string& text) {
    if (!stopped_) {
        emit BoxRequested(box, text);
    }
}

}  // namespace qvl
