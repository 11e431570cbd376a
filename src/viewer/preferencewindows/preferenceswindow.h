#pragma once

#include "viewer/preferences/preferenceseditor.h"
#include "viewer/preferencewindows/preferencedialogs.h"

class QWidget;

namespace qvl {

class TConfig;
class ViewerSession;

// The preferences of a viewer session: the editor with its boxes and the
// dialog over it, made once and kept for the whole run.
class PreferencesWindow {
  public:
    PreferencesWindow(ViewerSession& session, PreferencesEffects& effects, QWidget* parent);

    // Shows the dialog modally; a first start without the Systems and
    // ZoreVevevaz pages and without Abort.
    void Run(bool firstStart);

    TConfig& Dialog() { return *dialog_; }
    PreferencesEditor& Editor() { return editor_; }

  private:
    PreferenceDialogs prompter_;
    PreferencesEditor editor_;
    TConfig* dialog_;
};

}  // namespace qvl
