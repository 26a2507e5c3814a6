// Engine statuses to texts: the table lookup and how a row's text is composed, the
// operating-system causes in the interface's words, and the order in which a token's PIN
// flags are read.

#include "messagetable.h"
#include "pinflags.h"
#include "systemcause.h"

#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

using R = MessageRow;

// Rows of one status run from the exact sub-code to AnySub, so 7 with sub-code 1 meets its own row
// while 7 with 3 falls to the general one. The last argument is the row used when no status
// matches, as for 123 or 31.
const MessageTable &htmlTable()
{
    static const MessageTable table({"Test", nullptr, QStringLiteral("<br/>"), true, false},
                                    {
                                        {7, 1, "seven for one"},
                                        {7, R::AnySub, "seven %1", R::ArgSub | R::Message},
                                        {8, R::AnySub, "saved in %1", R::ArgValue},
                                        {9, 2, "tail", R::MessageInline, "head: "},
                                        {9, R::AnySub, nullptr, R::MessageInline, "head: "},
                                        {26, R::AnySub, "device", R::HexSub},
                                        {30, R::AnySub, "pin", R::Custom},
                                        {23, R::AnySub, "not saved", R::Cause},
                                    },
                                    {0, R::AnySub, "Errore ", R::MessageInline | R::HexStatus});
    return table;
}

// The counterpart with a newline as separator, no escaping and signed hex. Its fallback row has
// neither text nor flags, so an unknown status composes to an empty string even when a message is
// given.
const MessageTable &plainTable()
{
    static const MessageTable table(
        {"Test", nullptr, QStringLiteral("\n"), false, true},
        {{7, R::AnySub, "seven", R::Message}, {26, R::AnySub, "device", R::HexSub}},
        {0, R::AnySub});
    return table;
}

} // namespace

class TestMessageTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<bool>("html");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("sub");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sub-code row before the status row")
            << true << 7 << "m" << 1 << "seven for one";
        // The sub-code 3 fills the row's %1. The message is escaped before it is joined, but the
        // separator is markup already and must stay unescaped.
        QTest::newRow("status row, message appended escaped")
            << true << 7 << "a<b" << 3 << "seven 3<br/>a&lt;b";
        QTest::newRow("no message, no separator") << true << 7 << "" << 3 << "seven 3";
        // The value is the last argument that texts() passes on every run, "/out"; it shows here
        // because this row has ArgValue.
        QTest::newRow("caller's value") << true << 8 << "" << 0 << "saved in /out";
        QTest::newRow("prefix and inline message") << true << 9 << "!" << 2 << "head: tail!";
        // Sub-code 5 misses the row for 2 and lands on the AnySub row, whose text is null: prefix
        // and message join with nothing between them.
        QTest::newRow("prefix and the message alone") << true << 9 << "x" << 5 << "head: x";
        QTest::newRow("hex sub-code") << true << 26 << "" << 0xA0 << "device (0x000000a0)";
        QTest::newRow("negative sub-code as 32 bits")
            << true << 26 << "" << -1 << "device (0xffffffff)";
        // The message "66605" must not appear in the result: a Custom row gives its bare text, and
        // the caller adds what follows.
        QTest::newRow("custom row leaves its ending to the caller")
            << true << 30 << "66605" << 0 << "pin";
        QTest::newRow("fallback row: message and status")
            << true << 123 << "boom" << 4 << "Errore boom (0x0000007b)";
        // -5 is 0xfffffffb in 32 bits. The empty message leaves the blank that ends "Errore " next
        // to the one before the bracket, hence two spaces.
        QTest::newRow("fallback for a negative status")
            << true << -5 << "" << 0 << "Errore  (0xfffffffb)";
        // A Cause row replaces the whole message, path included, once a known system text is found
        // inside it.
        QTest::newRow("cause named in the interface's words")
            << true << 23 << "Impossibile scrivere /o/a.p7m: Read-only file system" << 0
            << "not saved<br/>Causa: il disco è protetto da scrittura (file system di sola "
               "lettura)";
        QTest::newRow("Python's form of the cause")
            << true << 23 << "[Errno 28] No space left on device: '/o/a.p7m'" << 0
            << "not saved<br/>Causa: il disco è pieno";
        QTest::newRow("no cause: the message")
            << true << 23 << "a<b" << 0 << "not saved<br/>a&lt;b";
        // Here the cause is replaced in place: the bracketed number goes, "Permission denied"
        // becomes "permesso negato", and the path after it is kept.
        QTest::newRow("a message row puts a cause in the interface's words")
            << true << 7 << "[Errno 13] Permission denied: '/o'" << 3
            << "seven 3<br/>permesso negato: '/o'";
        QTest::newRow("so does the fallback row") << true << 123 << "Operation not permitted" << 0
                                                  << "Errore operazione non permessa (0x0000007b)";
        QTest::newRow("plain separator") << false << 7 << "a<b" << 0 << "seven\na<b";
        // The minus sign takes one of the eight places, so -1 is written as -0000001 after the 0x.
        QTest::newRow("signed hex") << false << 26 << "" << -1 << "device (0x-0000001)";
        QTest::newRow("empty fallback row") << false << 99 << "ignored" << 1 << "";
    }

    void texts()
    {
        QFETCH(bool, html);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(int, sub);
        const MessageTable &table = html ? htmlTable() : plainTable();
        // QTEST compares with the "expected" column of the current data row.
        QTEST(table.text(status, message, sub, QStringLiteral("/out")), "expected");
    }

    void customRowIsFound()
    {
        QVERIFY(htmlTable().row(30, 0).flags & R::Custom);
        // Status 31 has no row, so row() answers with the fallback row.
        QCOMPARE(htmlTable().row(31, 0).text, "Errore ");
    }

    // No text of the C library (glibc's, as Python and Qt report it) of a cause the table
    // names survives in what a row composes, whatever row.
    void noLibraryTextSurvives()
    {
        const int errors[] = {EACCES, EPERM,  EROFS,        ENOSPC, EDQUOT,  EFBIG, ENOENT, ENOTDIR,
                              EISDIR, EEXIST, ENAMETOOLONG, EBUSY,  ETXTBSY, EIO,   EMFILE, ENXIO};
        for (int error : errors) {
            const QString library = QString::fromLocal8Bit(std::strerror(error));
            QVERIFY2(!SystemCause::text(error).isEmpty(), qPrintable(library));
            // The prefix and the lower case show that find() looks anywhere in the text and
            // ignores case.
            QCOMPARE(SystemCause::find("x: " + library.toLower()), error);
            const QString message = QStringLiteral("[Errno %1] %2: '/o/a'").arg(error).arg(library);
            // These statuses cover the ways a message enters a text: after the separator, inline
            // after a prefix, as a cause, and through the fallback row. Sub-code 3 avoids the
            // exact rows of 7 and 9; the one for 7 and 1 would show no message at all.
            for (int status : {7, 9, 23, 123}) {
                const QString text = htmlTable().text(status, message, 3);
                QVERIFY2(!text.contains(library, Qt::CaseInsensitive), qPrintable(text));
                QVERIFY2(!text.contains("Errno"), qPrintable(text));
            }
        }
        // An unknown text gives 0, which is no errno value, and translated() hands it back
        // unchanged.
        QCOMPARE(SystemCause::find("nothing of the kind"), 0);
        QCOMPARE(SystemCause::translated("nothing of the kind"), QString("nothing of the kind"));
    }

    // The sentence after a PIN error, from the token's flags word.
    void triesWarning_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("warning");
        const QString general = "Attenzione: troppi tentativi errati potrebbero bloccare il PIN!";
        QTest::newRow("no flags") << "" << general;
        QTest::newRow("no number") << "abc" << general;
        // 66605 is 0x1042D, with bit 0x10000 set. A low count gets the same general sentence as an
        // empty or unreadable flags word.
        QTest::newRow("count low") << "66605" << general;
        // 197677 is 0x3042D: the low-count bit together with 0x20000, the final try.
        QTest::newRow("final try") << "197677"
                                   << "Rimane un solo tentativo disponibile prima del suo blocco!";
        // 328749 is 0x5042D: the low-count bit together with 0x40000, the lock.
        QTest::newRow("locked") << "328749"
                                << "Esauriti i tentativi possibili. PIN bloccato!";
    }

    void triesWarning()
    {
        QFETCH(QString, flags);
        QTEST(PinFlags::triesWarning(flags), "warning");
    }

    // A token keeps COUNT_LOW beside the graver flags: the gravest one is read.
    void pinState_data()
    {
        QTest::addColumn<qint64>("flags");
        QTest::addColumn<int>("state");
        using S = PinFlags::State;
        // 0x40D has none of the three PIN bits, so other flags alone leave the state Unknown.
        QTest::newRow("none") << qint64(0x40D) << int(S::Unknown);
        QTest::newRow("count low") << qint64(66605) << int(S::CountLow);
        QTest::newRow("final try with count low") << qint64(197677) << int(S::FinalTry);
        QTest::newRow("locked with count low") << qint64(328749) << int(S::Locked);
        // 0x60000 joins 0x40000 and 0x20000, and the lock outranks the final try.
        QTest::newRow("locked and final try") << qint64(0x60000) << int(S::Locked);
        QTest::newRow("final try alone") << qint64(0x20000) << int(S::FinalTry);
    }

    void pinState()
    {
        QFETCH(qint64, flags);
        // Both sides are cast to int, so the enum needs no metatype registration to serve as a
        // data column.
        QTEST(int(PinFlags::pinState(flags)), "state");
    }
};

// No widget is used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestMessageTable)
#include "tst_messagetable.moc"
