// Tray icon, hidden start and what a close does, over the setting, "/T" and
// whether the desktop has a notification area.
#include "viewer/maincontrol/trayrules.h"

#include <gtest/gtest.h>

namespace qvl {
namespace {

struct StartCase {
    const char* argument;
    bool systray;
    bool available;
    bool icon;
    bool hidden;
};

TEST(TrayRulesTest, IconAndHiddenStart) {
    const StartCase cases[] = {
        {"", false, true, false, false},   {"", true, true, true, false},
        {"/T", false, true, true, true},   {"/t", false, true, true, true},
        {"/T", true, true, true, true},    {"/TRAY", false, true, false, false},
        {"/T", true, false, false, false},  // no notification area: the window shows
        {"", true, false, false, false},
    };
    for (const StartCase& c : cases) {
        const TrayRules rules(c.argument, c.systray, c.available);
        EXPECT_EQ(rules.ShowsIcon(), c.icon) << c.argument << c.systray << c.available;
        EXPECT_EQ(rules.StartsHidden(), c.hidden) << c.argument << c.systray << c.available;
        EXPECT_EQ(rules.MinimizeHides(), c.icon);
    }
}

struct CloseCase {
    const char* what;
    const char* argument;
    bool fromTrayMenu;  // else the menu's or the tool bar's exit
    bool answer;        // to the question of the tray menu's close
    bool closes;        // the window is asked to close
    bool ends;          // and that close ends the program
};

TEST(TrayRulesTest, WhatACloseDoes) {
    const CloseCase cases[] = {
        {"exit, normal start", "", false, false, true, true},
        {"exit, tray start", "/T", false, false, true, false},
        {"tray close, normal start", "", true, true, false, false},
        {"tray close, tray start, Yes", "/t", true, true, true, true},
        {"tray close, tray start, No", "/t", true, false, true, false},
    };
    for (const CloseCase& c : cases) {
        TrayRules rules(c.argument, true, true);
        bool asked = false;
        bool closes = true;
        if (c.fromTrayMenu) {
            closes = rules.KillRequested([&] {
                asked = true;
                return c.answer;
            });
            EXPECT_EQ(asked, std::string(c.argument) != "") << c.what;
        } else {
            rules.ExitRequested();
        }
        EXPECT_EQ(closes, c.closes) << c.what;
        if (closes) {
            EXPECT_EQ(rules.CloseAllowed(), c.ends) << c.what;
        }
        // Whatever happened, the next close (logging out) ends the program.
        EXPECT_TRUE(rules.CloseAllowed()) << c.what;
    }
}

}  // namespace
}  // namespace qvl
