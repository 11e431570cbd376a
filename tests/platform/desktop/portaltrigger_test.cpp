// The combination as the desktop portal is asked to bind it.
#include "platform/desktop/portaltrigger.h"

#include <gtest/gtest.h>

namespace qvl {
namespace {

struct TriggerCase {
    std::int32_t shortcut;
    const char* trigger;
};

TEST(PortalTriggerTest, NamesModifiersAndKey) {
    const TriggerCase cases[] = {
        {49220, "CTRL+ALT+d"},          // the default Ctrl+Alt+D
        {0xE074, "CTRL+ALT+SHIFT+F5"},  // every modifier
        {0x7B, "F12"},                  // a key alone
        {0x8000 | 0x2E, "ALT+Delete"},
        {0x4000 | 0x6B, "CTRL+KP_Add"},
        {0x2000 | 0xBC, "SHIFT+comma"},
        {0x4000 | '7', "CTRL+7"},
        {0, ""},       // nothing
        {0xC000, ""},  // modifiers only
        {0x4011, ""},  // the Ctrl key itself
        {0x40FF, ""},  // an unassigned code
    };
    for (const TriggerCase& c : cases) {
        EXPECT_EQ(PortalTrigger(c.shortcut), c.trigger) << c.shortcut;
    }
}

}  // namespace
}  // namespace qvl
