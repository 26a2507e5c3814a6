/*
 * Drives VerificationRun directly, with no window and no engine. One table-driven test starts a
 * run in a given mode, hands it an engine answer built by hand and compares the step it returns,
 * the state it keeps and the codes left as failures. The other takes a single object through three
 * runs in a row, so each run starts from whatever the one before it left behind, and signal spies
 * count the starts and ends over all three.
 */
#include "verificationrun.h"

#include <QSignalSpy>
#include <QTest>

using Run = VerificationRun;

// The run's state apart from any window: what the answer to verify leads to, and what
// follows each file, in each mode.
class TestVerificationRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The enum values are stored as int: answers() casts the mode back and compares step and state
    // as numbers, so a failing row prints numbers, not names.
    void answers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("state");
        QTest::addColumn<QList<int>>("failure");
        const QStringList one{"0|1"};
        QTest::newRow("engine error")
            << int(Run::NormalRun) << 1 << QList<int>{} << one << int(Run::EngineFailed)
            << int(Run::FileVerified) << QList<int>{};
        QTest::newRow("clean") << int(Run::NormalRun) << 0 << QList<int>{} << one
                               << int(Run::SignerSteps) << int(Run::FileVerified) << QList<int>{};
        QTest::newRow("long-term data not stamped")
            << int(Run::NormalRun) << 0 << QList<int>{63} << one << int(Run::SignerSteps)
            << int(Run::FileWithWarnings) << QList<int>{};
        QTest::newRow("both warnings")
            << int(Run::NormalRun) << 0 << QList<int>{72, 63} << one << int(Run::SignerSteps)
            << int(Run::FileWithWarnings) << QList<int>{};
        // 63 alone leaves the file with warnings. With 5 beside it the file becomes unverifiable,
        // and 63 is dropped from the failure codes although it comes first.
        QTest::newRow("a warning and a failure")
            << int(Run::NormalRun) << 0 << QList<int>{63, 5} << one << int(Run::FailureRow)
            << int(Run::FileUnverifiable) << QList<int>{5};
        // With neither signers nor codes there is nothing to report, so failureCodes() is expected
        // to give the single code -1.
        QTest::newRow("no signers, no codes")
            << int(Run::NormalRun) << 0 << QList<int>{} << QStringList() << int(Run::FailureRow)
            << int(Run::FileUnverifiable) << QList<int>{-1};
        QTest::newRow("no signature")
            << int(Run::NormalRun) << 0 << QList<int>{33} << QStringList() << int(Run::FailureRow)
            << int(Run::FileUnverifiable) << QList<int>{33};
        QTest::newRow("module missing")
            << int(Run::AgainRun) << 0 << QList<int>{2} << QStringList() << int(Run::ModuleMissing)
            << int(Run::FileUnverifiable) << QList<int>{2};
        // The code 33 leads to FailureRow in the normal run above; in an inner content it makes
        // the content vanish.
        QTest::newRow("content without signature")
            << int(Run::InnerContentRun) << 0 << QList<int>{63, 33} << QStringList()
            << int(Run::ContentVanishes) << int(Run::FileUnverifiable) << QList<int>{33};
        QTest::newRow("content without signers")
            << int(Run::InnerContentRun) << 0 << QList<int>{} << QStringList()
            << int(Run::ContentVanishes) << int(Run::FileUnverifiable) << QList<int>{-1};
        QTest::newRow("content that is broken")
            << int(Run::InnerContentRun) << 0 << QList<int>{5} << QStringList()
            << int(Run::FailureRow) << int(Run::FileUnverifiable) << QList<int>{5};
    }
    void answers()
    {
        QFETCH(int, mode);
        QFETCH(int, status);
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, keys);
        Run run;
        run.begin(Run::VerificationMode(mode));
        EngineAnswers::Verify answer;
        answer.status = status;
        answer.codes = codes;
        answer.keys = keys;
        QTEST(int(run.takeAnswer(answer)), "step");
        QTEST(int(run.resultState()), "state");
        // The failure column counts only for unverifiable files; the other rows fill it with an
        // empty list that is not read.
        if (run.resultState() == Run::FileUnverifiable)
            QTEST(answer.failureCodes(), "failure");
        QCOMPARE(int(run.mode()), mode);
    }

    // A batch with an inner content, verified again and at a date: the mode of each step,
    // one start and one end told.
    void steps()
    {
        Run run;
        QSignalSpy started(&run, &Run::started);
        QSignalSpy finished(&run, &Run::finished);
        run.begin(Run::NormalRun);
        QVERIFY(run.isRunning());
        // The first flag leads a normal run into the content; with only the second the run goes on
        // to the next file, and with neither it ends.
        QCOMPARE(run.fileDone({true, true}), Run::ExtractContent);
        QCOMPARE(run.mode(), Run::InnerContentRun);
        QVERIFY(!run.reusesFileRow());
        QCOMPARE(run.fileDone({false, true}), Run::NextFile);
        QCOMPARE(run.mode(), Run::NormalRun);
        QCOMPARE(run.fileDone({false, false}), Run::EndOfRun);
        run.finish();
        // Finishing twice must tell the end once: the spy below still counts 1.
        run.finish();
        QCOMPARE(started.size(), 1);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!run.isRunning());

        run.begin(Run::AgainRun);
        QVERIFY(run.reusesFileRow());
        QCOMPARE(run.fileDone({false, true}), Run::NextFile);
        QVERIFY(!run.reusesFileRow());
        run.finish();

        run.begin(Run::AtDateRun);
        QVERIFY(run.reusesFileRow());
        // The same two flags gave ExtractContent in the normal run; at a date they end the run.
        QCOMPARE(run.fileDone({true, true}), Run::EndAtDate);
        run.finish();
        QCOMPARE(run.mode(), Run::NormalRun);
        QCOMPARE(started.size(), 3);
        QCOMPARE(finished.size(), 3);
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestVerificationRun)
#include "tst_verificationrun.moc"
