// The HTML export on a thread of its own, so that the window showing its log
// stays responsive. What the export asks of the window (the settings, an
// archive's messages) is asked through signals that the window answers on its
// own thread while the export waits.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <string>

#include "viewer/archive/archiveworker.h"
#include "viewer/export/exporthost.h"
#include "viewer/export/htmlexporter.h"

namespace qvl {

// What one export works on.
struct ExportJob {
    ExportDatabase database;
    std::string systemName;  // Windows-1252
    ExportPlaces places;
    ExportOptions options;
};

// The kinds of box an archive's message asks for.
enum class ExportBox { Message, Information, Error };

class ExportRun : public QObject, private ExportHost, private ExtractionFeedback {
    Q_OBJECT
  public:
    explicit ExportRun(const Language& language, QObject* parent = nullptr);
    // Stops a running export and waits for it: the owner must have stopped
    // it already if it answers the export's questions.
    ~ExportRun() override;

    bool Busy() const { return worker_.Busy(); }
    // Not while Busy().
    void Start(ExportJob job);
    // The export ends before its next game.
    void Stop() { stopped_ = true; }

  signals:
    void Logged(const QString& line);
    // Sent from the export's thread, which waits until they are answered:
    // connect them with Qt::BlockingQueuedConnection.
    void SaveSettingsRequested();
    void LoadSettingsRequested();
    void BoxRequested(qvl::ExportBox box, const std::string& windows1252Text);
    // On this object's thread once the export has ended; `error` is the text
    // that ended it early, or empty.
    void Finished(bool ok, const QString& error);

  private:
    void Log(const std::string& line) override;
    void SaveSettings() override;
    void LoadSettings() override;
    bool Stopped() const override { return stopped_; }
    void ShowMessage(const std::string& text) override { Box(ExportBox::Message, text); }
    void ShowInformation(const std::string& text) override { Box(ExportBox::Information, text); }
    void ShowError(const std::string& text) override { Box(ExportBox::Error, text); }
    void ProgressFile(const std::string&) override {}
    void ProgressPercent(int) override {}
    void Box(ExportBox box, const std::string& text);

    const Language& language_;
    std::atomic<bool> stopped_{false};
    QString error_;
    // Last, so that it waits for a running export before the rest goes.
    ArchiveWorker worker_;
};

}  // namespace qvl
