// The settings program: options.exe from its start to the options page painted with
// every tab (over the stand-in engine, on the benchmark's X server), and the store editor refilled
// with 1000 entries. Prints medians; asserts nothing.

#include "certificatesoptionsform.h"
#include "firstpaint.h"
#include "optionspage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// One series of starts gives both figures: the first window from the startup median, the finished
// options page from the median of the "options-page" mark.
void toOptionsPage(const QString &home)
{
    const QString configuration = home + QStringLiteral("/every-tab.json");
    QFile file(configuration);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"options_enable_general": "1", "options_enable_sign": "1",
                       "options_enable_certificates": "1", "options_enable_start_update": "1",
                       "options_enable_start_tsl_update": "1", "options_languages": "it_IT,en_US"})");
    // Closing flushes the JSON to disk before options.exe, a separate process, is started to read
    // it.
    file.close();
    QProcessEnvironment env = isolatedEnvironment(home, QStringLiteral(SUITE_COMMONS "/engine"));
    env.insert(QStringLiteral("OPTIONS_CONFIGURATION"), configuration);
    const Startup startup = measureStartup(
        QDir(QStringLiteral(SUITE_BIN)).absoluteFilePath(QStringLiteral("options.exe")), {}, env, 9,
        15000, QStringLiteral("options-page"));
    std::printf("options.exe, first window          %7.1f ms\n", startup.median());
    std::printf("options.exe, options page, 7 tabs  %7.1f ms  (%ld kB settled)\n",
                startup.markMedian(), startup.rssKb);
}

void storeRefill()
{
    static const QStringList kinds[] = {{"trusted", "chain", "read_only"},
                                        {"trusted", "chain", "tsa"},
                                        {"trusted", "chain"},
                                        {"other_people"}};
    QList<PythonCertificate> store;
    for (int i = 0; i < 1000; ++i) {
        PythonCertificate entry;
        // 7919 shares no factor with 1000, so the 1000 names are all different but arrive out of
        // order: 0000, 0919, 0838 and so on. Sorted input could flatter the refill.
        entry.name =
            QStringLiteral("Certificato %1").arg((i * 7919) % 1000, 4, 10, QLatin1Char('0'));
        entry.id = QString::number(i, 16);
        // The four tag sets take turns, 250 entries each; entry 5 gets the second set.
        entry.tags = kinds[i % 4];
        store.append(entry);
    }
    // Declared before the form that is given its address, so it is destroyed after it.
    OptionsPage page;
    CertificatesOptionsForm form(&page, nullptr);
    form.show();
    std::vector<double> ms;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer clock;
        clock.start();
        form.onCertificateStoreReceived(0, store);
        // Runs the layout and paint events the refill has posted, so that they count in the time.
        QCoreApplication::processEvents();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("store editor, refill of 1000        %7.1f ms\n", Startup::medianOf(ms));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    toOptionsPage(home.path());
    storeRefill();
    return finishBenchmark();
}
