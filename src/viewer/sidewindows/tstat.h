#pragma once

#include <QDialog>
#include <QTimer>
#include <atomic>
#include <memory>
#include <string>

#include "viewer/database/modulestatistics.h"

class QTreeWidget;

namespace qvl {

class ArchiveWorker;
class Language;

// The module statistics of the current system: which module files its
// entries live in, where those files are, and what the entries are. The scan
// runs on a worker thread, so that the window stays responsive and shows
// "Scanning..." until the rows are in. Modal; made once.
class Tstat : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kWidth = 649;
    static constexpr int kHeight = 553;
    static constexpr int kScanDelayMs = 100;
    static constexpr const char* kScanningText = "Scanning...";

    Tstat(ModuleLibrary& library, const Language& language, QWidget* parent);
    ~Tstat() override;

    // Shows the statistics of the system's module modally.
    void Open(const std::string& systemModule, const std::string& shortName);
    // Prepares the window and starts the scan's timer (the opening without
    // showing).
    void Load(const std::string& systemModule, const std::string& shortName);
    // A scan is running or about to.
    bool Scanning() const;

  protected:
    void done(int result) override;

  private:
    void StartScan();
    void ShowRows(const ModuleStatistics& statistics);
    void StopScan();

    ModuleLibrary& library_;
    const Language& language_;
    std::string systemModule_;
    QTreeWidget* stats_;
    QTimer timer_;
    std::unique_ptr<ArchiveWorker> worker_;
    std::shared_ptr<std::atomic<bool>> stop_;
};

}  // namespace qvl
