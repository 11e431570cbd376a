// Texport, the HTML export's window: its log, the start button and the
// export's options. The export runs on its own thread, so the log scrolls
// while it works; closing the window stops it.
#pragma once

#include <QDialog>

#include "viewer/export/exportrun.h"
#include "viewer/session/viewersession.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace qvl {

class Texport : public QDialog {
    Q_OBJECT
  public:
    explicit Texport(ViewerSession& session, QWidget* parent = nullptr);
    // Stops a running export and waits for it.
    ~Texport() override;

  protected:
    // While the export runs, closing stops it and the window closes once
    // it has ended: the export's questions still need this window's answers.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void Button1Click();
    ExportJob Job() const;
    void AddLogLine(const QString& line);
    void ShowBox(ExportBox box, const std::string& text);
    void ExportFinished(const QString& error);
    void StopExport();
    // True when the export still runs and the window waits for its end.
    bool CloseWhenStopped();

    ViewerSession& session_;
    QListWidget* log_;
    QPushButton* button1_;
    QCheckBox* onlynew_;
    QCheckBox* nonewimg_;
    QCheckBox* nozip_;
    QCheckBox* site_;
    ExportRun run_;
    bool closeWhenStopped_ = false;
};

}  // namespace qvl
