/*
 * Checks how Inkrill starts its rasterizer process, puts the output back together and reports
 * images, page counts and failures through signals. A test calls plan(), which stores the output
 * in a file and the fake's behaviour in environment variables, and then makes the request whose
 * process inherits them. Answers come back through signal spies or collect(), while starts() reads
 * the log kept by the fake. The environment is shared by the whole test process, so plan() has to
 * come directly before its request, and initTestCase() must have set the log path and the working
 * directory first.
 */
#include "inkrill.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The driver against a fake rasterizer that writes chosen bytes, in chosen chunks, with a
// chosen exit code; every start of the fake is logged with its arguments.
class TestInkrill : public QObject {
    Q_OBJECT

    using Answer = QPair<QByteArray, int>;

    QTemporaryDir dir;
    QString log;
    int plans = 0;
    const QString fake = QStringLiteral("FakeRasterizer.exe");
    const QString pdf = QStringLiteral("document.pdf");

    // What the next start of the fake does.
    void plan(const QByteArray &output, int exitCode = 0, const QList<int> &chunks = {},
              int delay = 0, int pause = 100)
    {
        // A new file for each plan: in runningRequestIsAnsweredFirst() the second plan is made
        // while the first fake may not have read its output yet, and reusing one name would change
        // that answer.
        const QString path = dir.filePath(QStringLiteral("output%1").arg(++plans));
        QFile file(path);
        // A failing check returns from plan() alone. The test is marked as failed, but its body
        // carries on with the old environment.
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(output), output.size());
        file.close();
        QStringList sizes;
        for (int size : chunks)
            sizes.append(QString::number(size));
        // The fake reads its orders from the environment it is started with, so a process already
        // running is not affected by later plans. Chunk sizes travel as text: {20, 70000, 5}
        // becomes "20,70000,5", and an empty list becomes an empty value.
        qputenv("FAKE_TOOL_OUTPUT", path.toLocal8Bit());
        qputenv("FAKE_TOOL_EXIT", QByteArray::number(exitCode));
        qputenv("FAKE_TOOL_CHUNKS", sizes.join(QLatin1Char(',')).toLatin1());
        qputenv("FAKE_TOOL_DELAY", QByteArray::number(delay));
        qputenv("FAKE_TOOL_PAUSE", QByteArray::number(pause));
    }

    // Builds a binary PPM with three bytes per pixel: ppm(2, 2) is an 11-byte header and 12 pixel
    // bytes, 23 in all. The cast makes the product a qsizetype, so a large page does not overflow
    // int.
    static QByteArray ppm(int width, int height, char fill = 'x')
    {
        return "P6\n" + QByteArray::number(width) + ' ' + QByteArray::number(height) + "\n255\n"
               + QByteArray(qsizetype(width) * 3 * height, fill);
    }

    // One entry per start of the fake: DYLD_LIBRARY_PATH, then the arguments.
    QList<QStringList> starts() const
    {
        // No log yet means no start yet, so the answer is an empty list and QTRY_COMPARE can poll
        // this method until the first start appears.
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QStringList> result;
        // The log ends in a line feed, which leaves an empty last piece to skip. Arguments are
        // separated by the character 0x1f, so one that contains blanks, such as "-r 72 ", comes
        // back whole.
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                result.append(QString::fromLocal8Bit(line).split(QChar(0x1f)));
        }
        return result;
    }

    // Records image and page together and in order of arrival, so one comparison shows both what
    // was answered and that nothing extra came. A failed page is recorded as an empty image with
    // page -1.
    static void collect(Inkrill &driver, QList<Answer> &answers)
    {
        QObject::connect(&driver, &Inkrill::pageDataRead, &driver,
                         [&answers](const QByteArray &data, int page) {
                             answers.append({data, page});
                         });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(fake)));
        log = dir.filePath(QStringLiteral("starts.log"));
        qputenv("FAKE_TOOL_LOG", log.toLocal8Bit());
        // The requests use the relative name document.pdf. With the working directory known,
        // commandLines() can tell that the driver passes on an absolute path.
        QVERIFY(QDir::setCurrent(dir.path()));
    }

    // Runs before every test function and every data row, so starts() lists the starts of the
    // current case alone.
    void init() { QFile::remove(log); }

    void commandLines_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("arguments");
        const QString absolute = QDir::current().absoluteFilePath(pdf);
        QTest::newRow("defaults: page 1 at 72 dpi")
            << "file" << pdf << QStringList{"-r 72 ", absolute, "1"};
        QTest::newRow("page, default resolution")
            << "file,page" << pdf << QStringList{"-r 72 ", absolute, "5"};
        QTest::newRow("page and resolution")
            << "file,page,resolution" << absolute << QStringList{"-r 300 ", absolute, "5"};
        QTest::newRow("page count") << "count" << pdf << QStringList{"-n", absolute};
        // A bare file name that looks like an option could be taken for one by the tool. Made
        // absolute, it starts with the directory and stays a file name.
        QTest::newRow("name like an option")
            << "count"
            << "-r 72 " << QStringList{"-n", QDir::current().absoluteFilePath("-r 72 ")};
    }
    void commandLines()
    {
        QFETCH(QString, request);
        QFETCH(QString, file);
        QFETCH(QStringList, arguments);
        Inkrill driver(nullptr, fake);
        QSignalSpy images(&driver, &Inkrill::pageDataRead);
        QSignalSpy counts(&driver, &Inkrill::pageCountReceived);
        if (request == QLatin1String("count")) {
            plan("4\n");
            driver.getPageCount(file);
            QVERIFY(counts.wait());
        } else {
            plan(ppm(1, 1));
            if (request == QLatin1String("file"))
                driver.rasterizeFile(file);
            else if (request == QLatin1String("file,page"))
                driver.rasterizeFile(file, 5);
            else
                driver.rasterizeFile(file, 5, 300);
            QVERIFY(images.wait());
        }
        // The first logged field is the library path, expected to be the application's own folder.
        // Comparing with a list of one entry also proves that the request started the tool exactly
        // once.
        const QString folder = QDir(QCoreApplication::applicationDirPath()).absolutePath();
        QCOMPARE(starts(), QList<QStringList>{QStringList{folder} + arguments});
    }

    // Each case is followed by a good request, which must arrive alone and intact.
    void images_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QList<int>>("chunks");
        QTest::addColumn<int>("exitCode");
        // False means that no signal comes at all, and the image and page columns are fillers.
        // That differs from a nonzero exit code, which is answered with an empty image and page
        // -1.
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("page");
        const QByteArray letter = ppm(612, 792);
        const QByteArray wide = ppm(10000, 10);
        const QByteArray small = ppm(2, 2);
        const QList<int> whole;
        QTest::newRow("Letter page at 72 dpi") << letter << whole << 0 << true << letter << 7;
        QTest::newRow("smallest image") << ppm(1, 1) << whole << 0 << true << ppm(1, 1) << 7;
        QTest::newRow("surplus bytes dropped")
            << small + "more" << whole << 0 << true << small << 7;
        // The header of this image has 16 bytes: 3 for the magic, 9 for the size and 4 for the
        // maximum, line feeds included. A cut at 2 splits the magic from its line feed, a cut at
        // 15 does the same to 255, and sixteen chunks of one byte cover the header exactly.
        QTest::newRow("header cut after the magic")
            << wide << QList<int>{2} << 0 << true << wide << 7;
        QTest::newRow("header cut in the maximum value")
            << wide << QList<int>{15} << 0 << true << wide << 7;
        QTest::newRow("header byte by byte") << wide << QList<int>(16, 1) << 0 << true << wide << 7;
        QTest::newRow("pixels in several chunks")
            << letter << QList<int>{20, 70000, 5} << 0 << true << letter << 7;
        // 11 of the 12 pixel bytes that the header promises.
        QTest::newRow("short output")
            << small.chopped(1) << whole << 0 << false << QByteArray() << 0;
        QTest::newRow("header only")
            << QByteArray("P6\n612 792\n255\n") << whole << 0 << false << QByteArray() << 0;
        // The size claimed is 4000000000 * 4000000 * 3 = 4.8e16 bytes, and the width alone is
        // beyond a 32-bit int. The driver must turn this down from the header, without reserving
        // the space.
        QTest::newRow("header claiming a huge page")
            << QByteArray("P6\n4000000000 4000000\n255\nabc") << whole << 0 << false << QByteArray()
            << 0;
        QTest::newRow("not P6") << QByteArray("P5\n2 2\n255\nabcd") << whole << 0 << false
                                << QByteArray() << 0;
        QTest::newRow("size is not a number")
            << QByteArray("P6\nab cd\n255\nxyz") << whole << 0 << false << QByteArray() << 0;
        QTest::newRow("no output") << QByteArray() << whole << 0 << false << QByteArray() << 0;
        // The image is complete, yet the exit code decides: the pixels are dropped and the page
        // counts as failed.
        QTest::newRow("exit code 3") << small << whole << 3 << true << QByteArray() << -1;
        QTest::newRow("exit code 1, no output")
            << QByteArray() << whole << 1 << true << QByteArray() << -1;
    }
    void images()
    {
        QFETCH(QByteArray, output);
        QFETCH(QList<int>, chunks);
        QFETCH(int, exitCode);
        QFETCH(bool, answered);
        QFETCH(QByteArray, image);
        QFETCH(int, page);
        Inkrill driver(nullptr, fake);
        QList<Answer> answers;
        collect(driver, answers);
        plan(output, exitCode, chunks, 0, 30);
        driver.rasterizeFile(pdf, 7);
        const QByteArray next = ppm(3, 1, 'n');
        plan(next);
        driver.rasterizeFile(pdf, 8);
        // Waits for the second answer, not the first: a case that is answered by silence has no
        // signal to wait for, and any wrong answer would already be in the list before page 8.
        QTRY_VERIFY(!answers.isEmpty() && answers.last().second == 8);
        QList<Answer> expected;
        if (answered)
            expected.append({image, page});
        expected.append({next, 8});
        QCOMPARE(answers, expected);
    }

    // The second request waits for the process in hand and hands out its image before starting its
    // own. No event loop runs between the two calls, so the first answer can only have come from
    // inside the second call.
    void runningRequestIsAnsweredFirst()
    {
        Inkrill driver(nullptr, fake);
        QList<Answer> answers;
        collect(driver, answers);
        plan(ppm(2, 1, 'a'), 0, {}, 300);
        driver.rasterizeFile(pdf, 3);
        plan(ppm(2, 1, 'b'));
        driver.rasterizeFile(pdf, 4);
        // Delivered inside the second call, with its own page number.
        QCOMPARE(answers, (QList<Answer>{{ppm(2, 1, 'a'), 3}}));
        QTRY_COMPARE(answers.size(), 2);
        QCOMPARE(answers.last(), Answer(ppm(2, 1, 'b'), 4));
    }

    void hungRasterizerIsStopped()
    {
        Inkrill driver(nullptr, fake);
        // The fake is told to delay by 20000 against a wait limit of 200. The second call must
        // give up on it, report page 3 as failed and still serve page 4; the bound of 5000 shows
        // that the delay was not sat out.
        driver.setWaitLimit(200);
        QList<Answer> answers;
        collect(driver, answers);
        plan(ppm(2, 1, 'a'), 0, {}, 20000);
        driver.rasterizeFile(pdf, 3);
        plan(ppm(2, 1, 'b'));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Rasterizer still running"));
        QTest::ignoreMessage(QtWarningMsg, "Rasterizer error 1");
        QElapsedTimer clock;
        clock.start();
        driver.rasterizeFile(pdf, 4);
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(answers, (QList<Answer>{{QByteArray(), -1}}));
        QTRY_COMPARE(answers.size(), 2);
        QCOMPARE(answers.last(), Answer(ppm(2, 1, 'b'), 4));
    }

    // Every start carries the bounds of one request, its address space and its processor
    // time; a tool that outlasts its time on the clock is ended, and the request fails as
    // one past its bounds.
    void requestsAreBounded()
    {
        const QString limits = dir.filePath(QStringLiteral("limits"));
        QFile::remove(limits);
        qputenv("FAKE_TOOL_LIMITS", limits.toLocal8Bit());
        Inkrill driver(nullptr, fake);
        QSignalSpy counts(&driver, &Inkrill::pageCountReceived);
        QSignalSpy images(&driver, &Inkrill::pageDataRead);
        plan("1\n");
        driver.getPageCount(pdf);
        QVERIFY(counts.wait(10000));
        plan(ppm(2, 1));
        driver.rasterizeFile(pdf);
        QVERIFY(images.wait(10000));
        QCOMPARE(images.last().at(1).toInt(), 1);
        QVERIFY(!driver.overLimits());
        QFile file(limits);
        QVERIFY(file.open(QIODevice::ReadOnly));
#if defined(__SANITIZE_ADDRESS__)
        const QByteArray space = "-1"; // the sanitizer's shadow needs the address space
#else
        const QByteArray space = QByteArray::number(Inkrill::DefaultMemoryLimit);
#endif
        // One line per start: the memory limit, the time limit, and the time limit plus 2. The
        // file is expected to hold it twice, once for the page count and once for the page, so
        // both kinds of request carry the same bounds.
        const QByteArray line = space + ' ' + QByteArray::number(Inkrill::DefaultTimeLimit) + ' '
                                + QByteArray::number(Inkrill::DefaultTimeLimit + 2) + '\n';
        QCOMPARE(file.readAll(), line + line);

        // The delay of 60000 is longer than both bounds of 40000, so an answer in time means that
        // the tool was ended and not waited for. overLimits() was false after the good page above
        // and must turn true here.
        driver.setTimeLimit(1);
        plan(ppm(2, 1), 0, {}, 60000);
        QTest::ignoreMessage(QtWarningMsg, "Rasterizer error 1");
        QElapsedTimer clock;
        clock.start();
        driver.rasterizeFile(pdf, 2);
        QVERIFY(images.wait(40000));
        QVERIFY(clock.elapsed() < 40000);
        QCOMPARE(images.last().at(1).toInt(), -1);
        QVERIFY(driver.overLimits());
        // Later tests start the fake too and must not inherit this variable.
        qunsetenv("FAKE_TOOL_LIMITS");
    }

    // The tool's own word that a page needed more memory or time than it was given.
    void overLimitsByExitCode_data()
    {
        // All three codes are answered with page -1, so overLimits() is what lets a caller tell a
        // page that is too heavy from a damaged document.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("overLimits");
        QTest::newRow("damaged document") << 4 << false;
        QTest::newRow("out of memory") << 9 << true;
        QTest::newRow("out of time") << 10 << true;
    }
    void overLimitsByExitCode()
    {
        QFETCH(int, exitCode);
        Inkrill driver(nullptr, fake);
        QSignalSpy images(&driver, &Inkrill::pageDataRead);
        plan(QByteArray(), exitCode);
        driver.rasterizeFile(pdf);
        QVERIFY(images.wait(10000));
        QCOMPARE(images.last().at(1).toInt(), -1);
        QTEST(driver.overLimits(), "overLimits");
    }

    // Text without a number counts as 0 and a failed tool as -1, so the two can be told apart. The
    // exit code outranks the output: a readable 12 with exit code 1 still gives -1.
    void pageCount_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("count");
        QTest::newRow("12 and a line feed") << QByteArray("12\n") << 0 << 12;
        QTest::newRow("blanks around") << QByteArray("  7 \r\n") << 0 << 7;
        // The explicit length of 4 keeps the bytes after the zero; without it the array would end
        // at the 5 and the case would test nothing.
        QTest::newRow("cut at a zero byte") << QByteArray("5\0"
                                                          "99",
                                                          4)
                                            << 0 << 5;
        QTest::newRow("letters only") << QByteArray("pages") << 0 << 0;
        QTest::newRow("nothing") << QByteArray() << 0 << 0;
        QTest::newRow("exit code 1") << QByteArray("12\n") << 1 << -1;
    }
    void pageCount()
    {
        QFETCH(QByteArray, output);
        QFETCH(int, exitCode);
        QFETCH(int, count);
        Inkrill driver(nullptr, fake);
        QSignalSpy counts(&driver, &Inkrill::pageCountReceived);
        plan(output, exitCode);
        driver.getPageCount(pdf);
        QVERIFY(counts.wait());
        QCOMPARE(counts.size(), 1);
        QCOMPARE(counts.at(0).at(0).toInt(), count);
    }

    // The count of the previous file must never be taken for the new one.
    void newCountReplacesRunningOne()
    {
        Inkrill driver(nullptr, fake);
        QSignalSpy counts(&driver, &Inkrill::pageCountReceived);
        plan("3\n", 0, {}, 400);
        driver.getPageCount(QStringLiteral("old.pdf"));
        // Waits until the old process has logged its start, so the second request really meets one
        // that is running.
        QTRY_COMPARE(starts().size(), 1);
        plan("9\n");
        driver.getPageCount(QStringLiteral("new.pdf"));
        QVERIFY(counts.wait());
        // 600 outlasts the old request's delay of 400, so a late answer of 3 would show up in the
        // count. Unlike page requests, which are answered in turn, a new count discards the one
        // before it.
        QTest::qWait(600);
        QCOMPARE(counts.size(), 1);
        QCOMPARE(counts.at(0).at(0).toInt(), 9);
    }

    // There is no process to exit here, so the failed start itself has to be turned into -1;
    // otherwise a caller would wait for ever.
    void countWithoutToolFails()
    {
        Inkrill driver(nullptr, QStringLiteral("NoSuchRasterizer.exe"));
        QSignalSpy counts(&driver, &Inkrill::pageCountReceived);
        driver.getPageCount(pdf);
        QTRY_COMPARE(counts.size(), 1);
        QCOMPARE(counts.at(0).at(0).toInt(), -1);
    }
};

QTEST_MAIN(TestInkrill)
#include "tst_inkrill.moc"
