/*
 * Tests the wizard window by itself, without an engine: most tests call onApplicationLoaded()
 * directly, as if the configuration had arrived, and watch the page, the buttons and the emitted
 * signals. Status 0 settles the profile folder, announces it through setGlobalVariables and moves
 * to page 1; any other status tried here shows an error box and leaves the wizard on page 0. Each
 * test builds a wizard of its own, and the temporary folder is what they share.
 */
#include "certificatesoptionsform.h"
#include "folders.h"
#include "optionswizard.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QResource>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

class TestOptionsWizard : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Only 55 has a text of its own. The other rows, a negative status among them, share the
    // general message.
    void failedLoad_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("55") << 55 << "Le risorse risultano corrotte";
        QTest::newRow("2") << 2 << "Non è stato possibile leggere la configurazione";
        QTest::newRow("-1") << -1 << "Non è stato possibile leggere la configurazione";
        QTest::newRow("7") << 7 << "Non è stato possibile leggere la configurazione";
    }

    // The error box is modal, so onApplicationLoaded() does not return until someone closes it.
    // The closing is therefore scheduled before the call.
    void failedLoad()
    {
        QFETCH(int, status);
        OptionsWizard wizard;
        wizard.show();
        QSignalSpy profile(&wizard, &OptionsWizard::setGlobalVariables);
        // Copied out while the box is open, because it may be gone once the call returns.
        QString seen, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Fires inside the box's own event loop. The checks after the call are what fail the test
        // if the box never came, as a failed check in here leaves only the lambda.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            seen = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        // A usable profile_path is passed along with the failing status, to show that nothing of
        // it is taken over.
        wizard.onApplicationLoaded({{"profile_path", dir.filePath("p")}}, status);
        QTEST(seen, "text");
        QCOMPARE(title, QStringLiteral("Errore"));
        QCOMPARE(icon, QMessageBox::Critical);
        // After a failure no profile folder is announced, the page stays and the configuration
        // remains empty.
        QCOMPARE(profile.count(), 0);
        QCOMPARE(wizard.currentId(), 0);
        QVERIFY(wizard.configuration.isEmpty());
    }

    void profileFolder_data()
    {
        QTest::addColumn<QString>("setting"); // "-" for no key
        QTest::addColumn<QString>("resourceDir"); // "-" for unset
        QTest::addColumn<QString>("expected"); // relative to the temporary folder
        QTest::newRow("default under RESOURCEDIR") << "-"
                                                   << "res"
                                                   << "res/profile";
        QTest::newRow("default without RESOURCEDIR") << "-"
                                                     << "-"
                                                     << "cwd/profile";
        QTest::newRow("named folder") << "$RESOURCEDIR/altro"
                                      << "res"
                                      << "res/altro";
    }

    // Checks which folder a setting leads to, and that the wizard creates it, stores it in
    // profilePath and hands it on once.
    void profileFolder()
    {
        QFETCH(QString, setting);
        QFETCH(QString, resourceDir);
        QFETCH(QString, expected);
        // A new folder for each row, so a profile folder left by an earlier row cannot satisfy the
        // isDir() check.
        QTemporaryDir work(dir.filePath("wXXXXXX"));
        QVERIFY(QDir(work.path()).mkpath("cwd"));
        QVERIFY(QDir(work.path()).mkpath("res"));
        const QString before = QDir::currentPath();
        // Without RESOURCEDIR the profile is placed under the current folder, so the test moves
        // into one that it controls.
        QVERIFY(QDir::setCurrent(work.filePath("cwd")));
        if (resourceDir == "-")
            qunsetenv("RESOURCEDIR");
        else
            qputenv("RESOURCEDIR", work.filePath(resourceDir).toLocal8Bit());

        QHash<QString, QString> configuration{{"language", "it"}};
        if (setting != "-")
            configuration.insert("profile_path", setting);
        OptionsWizard wizard;
        wizard.show();
        QSignalSpy handed(&wizard, &OptionsWizard::setGlobalVariables);
        wizard.onApplicationLoaded(configuration, 0);
        // Undone before the checks, since a failing one returns at once and would leave later
        // tests in a folder that is about to be deleted.
        QDir::setCurrent(before);
        qunsetenv("RESOURCEDIR");

        // The received configuration is stored unchanged: when profile_path is missing, the
        // default is used but not written into it.
        QCOMPARE(wizard.configuration, configuration);
        // The current folder is already back to the old one here, so a relative profilePath would
        // resolve elsewhere and fail the row that expects cwd/profile.
        QCOMPARE(QFileInfo(wizard.profilePath.path()).absoluteFilePath(),
                 QFileInfo(work.filePath(expected)).absoluteFilePath());
        // The test made only cwd and res, so the last folder of the path is the wizard's own work.
        QVERIFY(QFileInfo(work.filePath(expected)).isDir());
        QCOMPARE(handed.count(), 1);
        QCOMPARE(handed.first().first().value<QDir>(), wizard.profilePath);
        QCOMPARE(wizard.currentId(), 1);
    }

    // The first frame, painted before the sheet is set, is the picture later frames are.
    void firstFrameLooksAsLaterOnes()
    {
        TestSupport::verifyWizardFirstFrame<OptionsWizard>("options");
    }

    // Follows one wizard through a normal start: the waiting page, the request for the
    // configuration, then the options page with its own button texts.
    void pagesAndButtons()
    {
        OptionsWizard wizard;
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Opzioni"));
        QCOMPARE(wizard.minimumSize(), QSize(799, 600));
        // Shown first, because isVisible() is false for every button of a hidden window and the
        // checks below would prove nothing.
        wizard.show();
        QCOMPARE(wizard.currentId(), 0);
        QCOMPARE(wizard.size(), QSize(800, 600));
        QVERIFY(!wizard.button(QWizard::CommitButton)->isEnabled());
        QVERIFY(!wizard.button(QWizard::CustomButton1)->isVisible());
        QCOMPARE(wizard.button(QWizard::CancelButton)->text(), QStringLiteral("Chiudi"));
        // No help script beside the test: no Help button.
        QVERIFY(!wizard.testOption(QWizard::HaveHelpButton));

        QSignalSpy load(&wizard, &OptionsWizard::loadApplication);
        // Nothing is connected to the request but the spy, so the wizard stays on page 0 until the
        // test delivers the configuration itself.
        wizard.onThreadReady();
        QCOMPARE(load.count(), 1);
        const QDir shared = resourcesDirPath(true);
        QCOMPARE(load.first().at(0).toString(), shared.absolutePath());
        QCOMPARE(load.first().at(1).toString(), shared.absoluteFilePath("rcc/options.rcc"));

        wizard.onApplicationLoaded({{"profile_path", dir.filePath("pp")}}, 0);
        QCOMPARE(wizard.currentId(), 1);
        QVERIFY(!wizard.button(QWizard::BackButton)->isVisible());
        QVERIFY(!wizard.button(QWizard::CustomButton1)->isVisible());
        QCOMPARE(wizard.button(QWizard::FinishButton)->text(), QStringLiteral("Salva"));
    }

    // The certificate store editor in the window as the program opens it, after a directory
    // search, in both languages: the store's tabs show whole (no scrolling tab bar) and
    // every text of the editor shows.
    void storeEditorFitsAfterASearch_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("it") << "it";
        QTest::newRow("en") << "en";
    }
    void storeEditorFitsAfterASearch()
    {
        QFETCH(QString, language);
        const QString commons = TestSupport::suiteDir() + "/Commons";
        QVERIFY(QResource::registerResource(commons + "/rcc/options.rcc"));
        QTranslator translator;
        // The program's own texts are Italian, so only the other language needs a translation. It
        // is installed before the wizard is built, so that the texts are translated as they are
        // set.
        if (language != "it") {
            QVERIFY(translator.load("options_" + language, commons));
            QCoreApplication::installTranslator(&translator);
        }
        // Declared before the wizard, so it runs after the wizard is destroyed, and also when a
        // check returns early. For Italian the translator was never installed and removing it does
        // nothing.
        auto restore = qScopeGuard([&] {
            QCoreApplication::removeTranslator(&translator);
            QResource::unregisterResource(commons + "/rcc/options.rcc");
        });
        OptionsWizard wizard;
        wizard.show();
        // Sizes are final only once the window is on screen, and the rest of the test measures
        // them.
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // Every tab, as the stand-in's installation has them.
        wizard.onApplicationLoaded({{"profile_path", dir.filePath("pp")},
                                    {"options_enable_general", "1"},
                                    {"options_enable_sign", "1"},
                                    {"options_enable_certificates", "1"}},
                                   0);
        QTRY_COMPARE(wizard.currentId(), 1);
        auto *form = wizard.findChild<CertificatesOptionsForm *>();
        QVERIFY(form);
        // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is two parents
        // up from the form.
        auto *pageTabs = qobject_cast<QTabWidget *>(form->parentWidget()->parentWidget());
        QVERIFY(pageTabs);
        pageTabs->setCurrentWidget(form);
        // A page behind another tab is not laid out, so its widths would mean nothing.
        QTRY_VERIFY(form->isVisible());
        QCOMPARE(wizard.size(), QSize(800, 600));

        QCertificate found;
        found.name = QStringLiteral("ROSSI MARIO");
        // Emits the answer's signal in place of the engine. The same certificate twice must give
        // two rows, as the list does not merge equal entries.
        Q_EMIT wizard.sendLdapCertificates(0, {found, found});
        QTRY_COMPARE(TestSupport::findByName<QListWidget>(form, "listWidget_sourceLdap")->count(),
                     2);
        for (const char *name : {"tabWidget_certificateStore", "tabWidget_certificateSource"}) {
            QTabBar *bar = TestSupport::findByName<QTabWidget>(form, name)->tabBar();
            // A tab bar narrower than its size hint has to scroll or cut its tabs. The check is
            // repeated for a while, since the layout may still be settling after the search.
            QTRY_VERIFY2(bar->width() >= bar->sizeHint().width(),
                         qPrintable(QStringLiteral("%1: %2 < %3")
                                        .arg(name)
                                        .arg(bar->width())
                                        .arg(bar->sizeHint().width())));
        }
        // Compared with an empty list instead of tested for emptiness, so that a failure prints a
        // clipped text.
        QCOMPARE(TestSupport::clippedTexts(form), QStringList());
    }
};

QTEST_MAIN(TestOptionsWizard)
#include "tst_optionswizard.moc"
