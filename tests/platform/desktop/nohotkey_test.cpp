// Off X11 (here the offscreen platform) the hotkey says it is unavailable
// and never pretends to hold a key.
#include <QGuiApplication>
#include <QTest>

#include "platform/desktop/globalhotkey.h"

namespace qvl {

class NoHotkeyTest : public QObject {
    Q_OBJECT
  private slots:
    void reportsItselfUnavailable() {
        bool pressed = false;
        std::unique_ptr<GlobalHotkey> hotkey =
            MakeGlobalHotkey([&pressed](std::uint32_t) { pressed = true; });
        QVERIFY(!hotkey->Available());
        hotkey->Register(true, 49220);
        QVERIFY(!hotkey->Active());
        QCOMPARE(hotkey->Atom(), -1L);
        hotkey->Remove();
        QCOMPARE(hotkey->Atom(), -1L);
        QVERIFY(!pressed);
    }
};

}  // namespace qvl

QTEST_MAIN(qvl::NoHotkeyTest)
#include "nohotkey_test.moc"
