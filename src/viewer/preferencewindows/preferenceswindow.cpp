/*
 * Joins a session's store, language and prompter into one PreferencesEditor, together with the
 * platform's disk-space, font and folder checks. A TConfig dialog shows that editor. Members are
 * built in declaration order, so prompter_ exists before editor_ takes it, and editor_ exists
 * before dialog_.
 */
#include "viewer/preferencewindows/preferenceswindow.h"

#include "platform/diskspace.h"
#include "platform/folders.h"
#include "viewer/preferences/qtsettings.h"
#include "viewer/preferencewindows/tconfig.h"
#include "viewer/session/viewersession.h"

namespace qvl {

PreferencesWindow::PreferencesWindow(ViewerSession& session, PreferencesEffects& effects,
                                     QWidget* parent)
    : prompter_(session.Prompt()),
      editor_(session.Store(), session.Lang(), prompter_, effects,
              {FreeDiskSpace, FontInstalled, FolderWritable}),
      dialog_(new TConfig(editor_, parent)) {
    // The pickers and the message box open above the dialog.
    prompter_.SetParent(dialog_.get());
    // The install-files folder is hidden in the CD edition.
    dialog_->SetInstallFilesShown(!session.CdEdition());
}

PreferencesWindow::~PreferencesWindow() = default;

void PreferencesWindow::Run(bool firstStart) {
    dialog_->Run(firstStart);
}

}  // namespace qvl
