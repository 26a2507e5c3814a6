/*
 * Builds a two-row list inside a shown window, sends it real mouse presses and checks both what it
 * signals and what it selects. The fixture supplies press positions in viewport coordinates,
 * either the middle of a row or a spot below the rows. The data rows then combine button and
 * target, so one test body covers reported and unreported presses.
 */
#include "certificatelistwidget.h"

#include <QSignalSpy>
#include <QTest>

// The list behind the recipient and store lists: the right press reports the item it
// lands on, in screen coordinates, and still selects like any press.
class TestCertificateListWidget : public QObject {
    Q_OBJECT

private:
    struct Fixture {
        QWidget window;
        CertificateListWidget *list = new CertificateListWidget(&window);
        Fixture()
        {
            list->setGeometry(10, 10, 200, 200);
            list->addItems({QStringLiteral("Bianchi Anna"), QStringLiteral("Rossi Mario")});
            window.resize(240, 240);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        QPoint centreOf(int row) const { return list->visualItemRect(list->item(row)).center(); }
        // Two short rows at the top of a list 200 pixels high leave the strip five pixels above
        // the viewport's bottom edge free of items.
        QPoint empty() const { return QPoint(50, list->viewport()->height() - 5); }
    };

private Q_SLOTS:
    void startsSingleSelection()
    {
        CertificateListWidget list;
        QCOMPARE(list.selectionMode(), QAbstractItemView::SingleSelection);
    }

    void pressReportsItemAndSelects_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("row"); // -1: an empty area
        QTest::addColumn<bool>("reported");

        QTest::newRow("right on the second item") << Qt::RightButton << 1 << true;
        QTest::newRow("right on an empty area") << Qt::RightButton << -1 << true;
        QTest::newRow("left on an item") << Qt::LeftButton << 0 << false;
    }

    void pressReportsItemAndSelects()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, row);
        QFETCH(bool, reported);

        Fixture f;
        QSignalSpy spy(f.list, &CertificateListWidget::itemRightClicked);
        const QPoint at = row < 0 ? f.empty() : f.centreOf(row);
        QTest::mousePress(f.list->viewport(), button, Qt::NoModifier, at);

        QCOMPARE(spy.count(), reported ? 1 : 0);
        // Row -1 stands for the empty area, where the signal is still expected but carries a null
        // item; row 1 expects the item of "Rossi Mario".
        QListWidgetItem *expected = row < 0 ? nullptr : f.list->item(row);
        if (reported) {
            QCOMPARE(spy.at(0).at(0).value<QListWidgetItem *>(), expected);
            // The press is given relative to the viewport, so the same point mapped through the
            // viewport is the expected screen position.
            QCOMPARE(spy.at(0).at(1).toPoint(), f.list->viewport()->mapToGlobal(at));
        }
        // The ordinary handling still runs: the item pressed is the one selected.
        if (expected)
            QCOMPARE(f.list->selectedItems(), QList<QListWidgetItem *>{expected});
        else
            QVERIFY(f.list->selectedItems().isEmpty());
    }
};

QTEST_MAIN(TestCertificateListWidget)
#include "tst_certificatelistwidget.moc"
