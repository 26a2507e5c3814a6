// The interpreter library is loaded by the first interpreter start, not before: a
// window paints with no libpython mapped. Before that every question about an
// interpreter has its answer; after it the interpreter's own extension modules load.

#include "pyembed.h"
#include "pyview.h"

#include <QFile>
#include <QTest>

namespace {

bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

class InterpreterLibraryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadedByTheFirstStart()
    {
        QVERIFY(!mapped("libpython3"));
        QVERIFY(!mapped("libsuitepython"));
        QVERIFY(!PyEmbed::isInitialized());
        QVERIFY(!PyEmbed::isOwnerThread());
        QCOMPARE(PyEmbed::importModule(QStringLiteral("sys")).get(), nullptr);
        QCOMPARE(PyEmbed::call(PyEmbed::Object(), QStringLiteral("f"), {}).outcome,
                 PyEmbed::CallResult::NoModule);
        {
            PyEmbed::Lock lock;
            PyEmbed::Unlock unlock;
        }
        QVERIFY(!PyEmbed::View().isNone());
        QCOMPARE(PyEmbed::View().text(), QString());
        PyEmbed::finalize();
        // A choice made before the start reaches the library.
        PyEmbed::setCStringCodec(PyEmbed::CStringCodec::Latin1);
        QVERIFY(!mapped("libpython3"));

        QVERIFY(PyEmbed::initialize(QStringLiteral("tst_interpreterlibrary")));
        QVERIFY(mapped("libsuitepython"));
        QVERIFY(mapped("libpython3"));
        QVERIFY(PyEmbed::isInitialized());
        QVERIFY(PyEmbed::isOwnerThread());

        // An extension module finds the interpreter's symbols.
        QVERIFY(!PyEmbed::importModule(QStringLiteral("_decimal")).isNull());
        const PyEmbed::CallResult length =
            PyEmbed::call(PyEmbed::importModule(QStringLiteral("builtins")), QStringLiteral("len"),
                          {QStringLiteral("abc")});
        QVERIFY(length.returned());
        QCOMPARE(length.value.toLongLong(), 3);
        {
            PyEmbed::Lock lock;
            const PyEmbed::Object text = PyEmbed::Object::steal(
                AdvancedPyString_FromString(QStringLiteral("caff\u00e8 \u20ac")));
            QCOMPARE(PyEmbed::View(text.get()).text(), QStringLiteral("caff\u00e8 ?"));
        }
        PyEmbed::finalize();
        QVERIFY(!PyEmbed::isInitialized());
    }
};

QTEST_GUILESS_MAIN(InterpreterLibraryTest)
#include "tst_interpreterlibrary.moc"
