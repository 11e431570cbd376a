// The global hotkey through the desktop portal, against a scripted portal on
// a private session bus: what is bound, which activations reach the handler,
// and what a refusing or missing portal leaves.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "platform/desktop/portalhotkey.h"

namespace qvl {
namespace {

constexpr int kTimeoutMs = 5000;
constexpr std::int32_t kCtrlAltD = 49220;
constexpr const char* kConnection = "portal-test";
constexpr const char* kPython = "/usr/bin/python3";

QDBusConnection Bus() {
    return QDBusConnection(kConnection);
}

// A call to the script's own interface.
QDBusMessage Script(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop",
                                                       "/org/freedesktop/portal/desktop",
                                                       "org.example.PortalScript", method);
    call.setArguments(arguments);
    return Bus().call(call, QDBus::Block, kTimeoutMs);
}

// The preferred triggers of the shortcuts bound in open sessions, by id.
QStringList Bound() {
    QStringList bound;
    const QDBusMessage reply = Script("Bound");
    const auto rows = qvariant_cast<QDBusArgument>(reply.arguments().value(0));
    rows.beginArray();
    while (!rows.atEnd()) {
        QDBusObjectPath session;
        QString id;
        QString trigger;
        rows.beginStructure();
        rows >> session >> id >> trigger;
        rows.endStructure();
        bound << id + "=" + trigger;
    }
    rows.endArray();
    return bound;
}

int OpenSessions() {
    return Script("Sessions").arguments().value(0).toInt();
}

}  // namespace

class PortalHotkeyTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) {
            QSKIP("dbus-daemon is not installed");
        }
        if (QProcess::execute(kPython, {"-c", "import dbus, gi"}) != 0) {
            QSKIP("the scripted portal needs python3-dbus and python3-gi");
        }
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address"});
        QVERIFY(daemon_.waitForReadyRead(kTimeoutMs));
        address_ = QString::fromUtf8(daemon_.readLine().trimmed());
        QVERIFY(Bus().connectToBus(address_, kConnection).isConnected());
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(kConnection);
        daemon_.kill();
        daemon_.waitForFinished();
    }

    void cleanup() {
        portal_.kill();
        portal_.waitForFinished();
    }

    void withoutAPortalThereIsNone() {
        QVERIFY(PortalHotkey::Connect(Bus(), [](std::uint32_t) {}) == nullptr);
    }

    // Presses of other shortcuts (the desktop sends every shortcut's to all
    // who listen) do not count.
    void bindsTheCombinationAndItsPressesReachTheHandler() {
        StartPortal();
        int presses = 0;
        const auto hotkey = PortalHotkey::Connect(Bus(), [&presses](std::uint32_t time) {
            presses += time == 0 ? 1 : 100;  // a portal time is no window system time
        });
        QVERIFY(hotkey != nullptr);
        QVERIFY(hotkey->Available());
        hotkey->Register(true, kCtrlAltD);
        QVERIFY(hotkey->Atom() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(hotkey->Active(), kTimeoutMs);
        QCOMPARE(Bound(), QStringList{"QVL98Hotkey=CTRL+ALT+d"});
        Script("Press", {"SomeoneElsesHotkey"});
        Script("Press", {"QVL98Hotkey"});
        QTRY_COMPARE_WITH_TIMEOUT(presses, 1, kTimeoutMs);
        QTest::qWait(100);
        QCOMPARE(presses, 1);

        hotkey->Remove();
        QVERIFY(!hotkey->Active());
        QCOMPARE(hotkey->Atom(), -1L);
        QTRY_COMPARE_WITH_TIMEOUT(OpenSessions(), 0, kTimeoutMs);
    }

    // The user took the shortcut away in the desktop's settings: the session
    // ends and the hotkey says it is no longer active.
    void aSessionEndedByTheDesktopLeavesTheHotkeyInactive() {
        StartPortal();
        int presses = 0;
        const auto hotkey = PortalHotkey::Connect(Bus(), [&presses](std::uint32_t) { ++presses; });
        hotkey->Register(true, kCtrlAltD);
        QTRY_VERIFY_WITH_TIMEOUT(hotkey->Active(), kTimeoutMs);
        Script("EndSessions");
        QTRY_VERIFY_WITH_TIMEOUT(!hotkey->Active(), kTimeoutMs);
        QCOMPARE(OpenSessions(), 0);
        hotkey->Register(true, kCtrlAltD);
        QTRY_VERIFY_WITH_TIMEOUT(hotkey->Active(), kTimeoutMs);
        Script("Press", {"QVL98Hotkey"});
        QTRY_COMPARE_WITH_TIMEOUT(presses, 1, kTimeoutMs);
    }

    void codesWithoutAKeyBindNothing_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("shortcut");
        QTest::newRow("hotkey off") << false << kCtrlAltD;
        QTest::newRow("code 0") << true << 0;
        QTest::newRow("modifiers only") << true << 0xC000;
        QTest::newRow("Ctrl key itself") << true << 0xC011;
        QTest::newRow("unassigned key") << true << 0x40FF;
    }

    void codesWithoutAKeyBindNothing() {
        QFETCH(bool, enabled);
        QFETCH(int, shortcut);
        StartPortal();
        const auto hotkey = PortalHotkey::Connect(Bus(), [](std::uint32_t) {});
        QVERIFY(hotkey != nullptr);
        hotkey->Register(enabled, shortcut);
        QVERIFY(!hotkey->Active());
        QCOMPARE(hotkey->Atom() > 0, enabled);
        // Calls on one connection arrive in order: a session asked for would
        // be open by now.
        QCOMPARE(OpenSessions(), 0);
    }

    void aRefusedBindingLeavesTheHotkeyInactive() {
        StartPortal({"--refuse"});
        int presses = 0;
        const auto hotkey = PortalHotkey::Connect(Bus(), [&presses](std::uint32_t) { ++presses; });
        hotkey->Register(true, kCtrlAltD);
        QTRY_COMPARE_WITH_TIMEOUT(OpenSessions(), 1, kTimeoutMs);
        Script("Press", {"QVL98Hotkey"});
        QTest::qWait(200);
        QVERIFY(!hotkey->Active());
        QCOMPARE(presses, 0);
    }

    // Registered again before the desktop answered (the preferences close
    // quickly): the first session, answered late, is closed, and presses
    // count once.
    void aRegistrationReplacedBeforeTheAnswerLeavesOneSession() {
        StartPortal();
        int presses = 0;
        const auto hotkey = PortalHotkey::Connect(Bus(), [&presses](std::uint32_t) { ++presses; });
        hotkey->Register(true, kCtrlAltD);
        hotkey->Register(true, 0x4000 | 0x7B);
        QTRY_VERIFY_WITH_TIMEOUT(hotkey->Active(), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(OpenSessions(), 1, kTimeoutMs);
        QCOMPARE(Bound(), QStringList{"QVL98Hotkey=CTRL+F12"});
        Script("Press", {"QVL98Hotkey"});
        QTRY_COMPARE_WITH_TIMEOUT(presses, 1, kTimeoutMs);
    }

  private:
    void StartPortal(const QStringList& arguments = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address_);
        portal_.setProcessEnvironment(environment);
        portal_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        portal_.start(QVL_PORTAL_SERVICE, arguments);
        QVERIFY(portal_.waitForReadyRead(kTimeoutMs));
        QCOMPARE(portal_.readLine().trimmed(), QByteArray("ready"));
    }

    QProcess daemon_;
    QProcess portal_;
    QString address_;
};

}  // namespace qvl

QTEST_GUILESS_MAIN(qvl::PortalHotkeyTest)
#include "portalhotkey_test.moc"
