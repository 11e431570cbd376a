#pragma once

#include <memory>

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
    // The dialog belongs to this object, though it sits above `parent`: it
    // must not outlive the editor it shows.
    PreferencesWindow(ViewerSession& session, PreferencesEffects& effects, QWidget* parent);
    ~PreferencesWindow();

    // Shows the dialog modally; a first start without the Systems and
    // ZoreVevevaz pages and without Abort.
    void Run(bool firstStart);

    TConfig& Dialog() { return *dialog_; }
    PreferencesEditor& Editor() { return editor_; }

  private:
    PreferenceDialogs prompter_;
    PreferencesEditor editor_;
    std::unique_ptr<TConfig> dialog_;
};

}  // namespace qvl
