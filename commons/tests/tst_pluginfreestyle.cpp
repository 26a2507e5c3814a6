// The application's style without its image plugins: a window with tool bars and group
// boxes is built and painted without loading any, and looks as under Fusion itself.

#include "pluginfreestyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// Reads the process's own memory map: a plugin library stays listed there with its path once it is
// loaded. Where the map cannot be opened the answer is false, the same as for no plugin.
bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage picture(QWidget &widget)
{
    // Each side is raised to the minimum on its own: a hint of 300 by 80 gives 300 by 120.
    widget.resize(widget.sizeHint().expandedTo(QSize(220, 120)));
    // Images compare equal only in the same format, so both sides of a comparison are brought to
    // one.
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

std::unique_ptr<QGroupBox> groupBox(const QString &title, bool checkable)
{
    auto box = std::make_unique<QGroupBox>(title);
    box->setCheckable(checkable);
    // The layout installs itself on the box and makes the label the box's child, so the returned
    // pointer owns all three.
    auto *layout = new QVBoxLayout(box.get());
    layout->addWidget(new QLabel(QStringLiteral("Contenuto")));
    return box;
}

} // namespace

class TestPluginFreeStyle : public QObject {
    Q_OBJECT

    std::unique_ptr<QStyle> fusion;

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setStyle(QStringLiteral("fusion"));
        usePluginFreeStyle(*qApp);
        // A second instance that is never the application's style: the reference for the
        // comparisons below.
        fusion.reset(QStyleFactory::create(QStringLiteral("fusion")));
        QVERIFY(fusion);
    }

    // First: nothing else in this process has read a picture yet.
    void loadsNoImagePlugin()
    {
        QVERIFY(!imagePluginLoaded());
        QMainWindow window;
        window.addToolBar(QStringLiteral("Strumenti"));
        // The window takes ownership of its central widget, hence the release.
        window.setCentralWidget(groupBox(QStringLiteral("Dettagli"), false).release());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!picture(window).isNull());
        QVERIFY(!imagePluginLoaded());
        // What the style avoids, seen by the same check.
        fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16);
        // The control comes last, because a plugin it loads would stay in the map and spoil the
        // checks above. Where even Fusion leaves no trace, those checks prove nothing, so the test
        // is skipped.
        if (!imagePluginLoaded())
            QSKIP("Fusion loads no image plugin here: nothing to compare with");
    }

    void groupBoxesLookAsUnderFusion_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("titled") << "Dettagli" << false;
        QTest::newRow("untitled") << "" << false;
        QTest::newRow("checkable") << "Dettagli" << true;
        QTest::newRow("checkable untitled") << "" << true;
    }
    void groupBoxesLookAsUnderFusion()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        const auto ours = groupBox(title, checkable);
        const auto theirs = groupBox(title, checkable);
        // The box does not own the style, which outlives it as a member. A widget's style is not
        // passed to its children, so the label is painted by the application's style in both
        // boxes.
        theirs->setStyle(fusion.get());
        QCOMPARE(picture(*ours), picture(*theirs));
    }

    void extensionArrowsAreFusions_data()
    {
        QTest::addColumn<int>("arrow");
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    }
    void extensionArrowsAreFusions()
    {
        QFETCH(int, arrow);
        const auto which = QStyle::StandardPixmap(arrow);
        const QIcon ours = qApp->style()->standardIcon(which);
        const QIcon theirs = fusion->standardIcon(which);
        // Two null icons would pass the comparisons that follow.
        QVERIFY(!ours.isNull());
        QCOMPARE(ours.availableSizes(), theirs.availableSizes());
        for (const int extent : {8, 16, 32})
            QCOMPARE(ours.pixmap(extent).toImage(), theirs.pixmap(extent).toImage());
        // At a ratio of 2.0, 16 by 16 asks for up to 32 by 32 device pixels.
        QCOMPARE(ours.pixmap(QSize(16, 16), 2.0).toImage(),
                 theirs.pixmap(QSize(16, 16), 2.0).toImage());
    }
};

QTEST_MAIN(TestPluginFreeStyle)
#include "tst_pluginfreestyle.moc"
