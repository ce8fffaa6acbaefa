/*
 * Checks that plugins::registerPlugins names its services in a fixed order, and that it replaces a
 * telemetry backend installed earlier. A recording backend makes the second visible, since it
 * would note a screen view if it were still in place.
 */
#include "platform/plugin_registration.h"
#include "platform/telemetry.h"

#include <QTest>

namespace {

class Recorder : public telemetry::Backend {
public:
    explicit Recorder(QStringList* seen) : seen_(seen) {}
    void screenView(const QString& screen) override { seen_->append(screen); }
    void fatalError(const QString& what) override { seen_->append(what); }

private:
    // Belongs to the test function, so it can still be read once the backend is gone.
    QStringList* seen_;
};

} // namespace

class TestPluginRegistration : public QObject {
    Q_OBJECT

private slots:
    void registersEveryServiceInOrder() {
        QStringList names;
        plugins::registerPlugins([&names](const QString& name) { names << name; });
        QCOMPARE(names, (QStringList{"file_selector", "telemetry_core", "permission_handler",
                                     "share", "url_launcher"}));
    }

    // The start leaves the desktop telemetry in place, whatever ran before it.
    void telemetryCoreIsTheDesktopOne() {
        QStringList seen;
        telemetry::initialize(std::make_unique<Recorder>(&seen));
        plugins::registerPlugins();
        // Would reach the recorder only if registration had left it installed.
        telemetry::reportScreenView("DrawerPage");
        QVERIFY(seen.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPluginRegistration)
#include "test_plugin_registration.moc"
