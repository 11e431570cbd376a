// When the viewer lives in the notification area: whether the icon is shown,
// whether the window starts hidden, and whether a close request ends the
// program or only hides it. The window asks these and does what they say.
#pragma once

#include <functional>
#include <string_view>

namespace qvl {

class TrayRules {
  public:
    // `firstArgument` "/T" in any case starts in the tray; `systray` is the
    // setting; `trayAvailable` says whether the desktop has a notification
    // area at all. Without one the window is never left without a way back.
    TrayRules(std::string_view firstArgument, bool systray, bool trayAvailable);

    bool TrayMode() const { return trayMode_; }
    // The tray icon exists for the whole run.
    bool ShowsIcon() const { return showsIcon_; }
    bool StartsHidden() const { return trayMode_ && showsIcon_; }
    // Minimising leaves only the tray icon.
    bool MinimizeHides() const { return showsIcon_; }

    // The exit commands of the menu and the tool bar: in tray mode the next
    // close only hides the program.
    void ExitRequested();
    // The tray menu's close: nothing outside tray mode (false); in tray mode
    // `confirmQuit` is asked and a No makes the close only hide; true when the
    // window is to be closed.
    bool KillRequested(const std::function<bool()>& confirmQuit);
    // A close request: true to close for good, false to hide instead; the
    // request to hide is used up.
    bool CloseAllowed();

  private:
    bool trayMode_;
    bool showsIcon_;
    bool hideOnClose_ = false;
};

}  // namespace qvl
