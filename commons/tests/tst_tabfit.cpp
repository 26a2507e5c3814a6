#include "tabfit.h"
#include "testsupport.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

class TestTabFit : public QObject {
    Q_OBJECT

    static QStringList titles(const QTabWidget &tabs)
    {
        QStringList list;
        for (int i = 0; i < tabs.count(); ++i)
            list << tabTitle(&tabs, i);
        return list;
    }

private Q_SLOTS:
    // Whether titles may break decides whether every tab shows at a width too narrow for
    // them on one line; the titles read back unchanged either way.
    void fits_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("breakTitles");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<bool>("broken"); // some title on two lines
        QTest::newRow("wide: nothing broken") << 900 << true << true << false;
        QTest::newRow("narrow: titles broken") << 330 << true << true << true;
        QTest::newRow("narrow, unbreakable: scroll arrows stay") << 330 << false << false << false;
    }

    void fits()
    {
        QFETCH(int, width);
        QFETCH(bool, breakTitles);
        QFETCH(bool, fits);
        QFETCH(bool, broken);
        const QStringList names{"Affidabili (sola lettura)", "TSA", "Altre CA",
                                "Contatti personali"};
        QTabWidget tabs;
        for (const QString &name : names)
            tabs.addTab(new QWidget, name);
        const int oneLine = tabs.tabBar()->sizeHint().height();
        fitTabs(&tabs, breakTitles);
        fitTabs(&tabs, breakTitles); // a second call changes nothing
        tabs.resize(width, 200);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QTRY_COMPARE(tabs.tabBar()->sizeHint().width() <= tabs.width(), fits);
        bool someBroken = false;
        for (int i = 0; i < tabs.count(); ++i)
            someBroken = someBroken || tabs.tabText(i).contains('\n');
        QCOMPARE(someBroken, broken);
        QCOMPARE(titles(tabs), names);
        // A broken title gets the height of its second line.
        if (broken)
            QVERIFY(tabs.tabBar()->height() > oneLine);
    }

    // Wider again, the titles go back to one line.
    void widerAgain()
    {
        QTabWidget tabs;
        for (const char *name :
             {"Affidabili (sola lettura)", "TSA", "Altre CA", "Contatti personali"})
            tabs.addTab(new QWidget, name);
        fitTabs(&tabs, true);
        tabs.resize(330, 200);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QTRY_VERIFY(tabs.tabText(0).contains('\n'));
        tabs.resize(900, 200);
        QTRY_VERIFY(!tabs.tabText(0).contains('\n'));
    }
};

int main(int argc, char **argv)
{
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    TestTabFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabfit.moc"
