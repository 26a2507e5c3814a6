/*
 * Checks the pure helpers behind the timestamp forms: which forms are offered, the default form,
 * output paths and suffixes, the request option, and the text shown on failure. Most checks are
 * table driven: a data slot declares typed columns and fills rows, then the matching slot fetches
 * one row by column name and compares a single call's result with the expected value. Dates, paths
 * and codes are passed in as plain values, so the results need no clock, network or card. The
 * slots share no state and can run in any order.
 */
#include "timestampforms.h"

#include "qsigntypes.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>

using namespace QSignTypes;
using Modes = QList<int>;

// Qt Test calls the private slots itself and pairs a test with its table by the _data suffix, so
// renaming one slot of a pair without the other leaves the QFETCH calls without data.
class TestTimestampForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offeredModes_data()
    {
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<int>("forceM7m");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<Modes>("modes");
        // The last day before the change, the day itself and a much later one: the first two pin
        // the boundary as inclusive, so 2010-09-01 already gets the new list.
        const QDate before(2010, 8, 31), legal(2010, 9, 1), later(2026, 12, 27);
        QTest::newRow("date, the day before")
            << "date" << 0 << false << before << Modes{TimestampM7m, TimestampTsr, TimestampTst};
        // Before the boundary "date" already yields m7m, so forcing it must not add a second
        // entry.
        QTest::newRow("date, before, forced m7m changes nothing")
            << "date" << 1 << false << before << Modes{TimestampM7m, TimestampTsr, TimestampTst};
        QTest::newRow("date, the legal day")
            << "date" << 0 << false << legal << Modes{TimestampTsd, TimestampTsr, TimestampTst};
        // After the boundary "date" drops m7m in favour of tsd; the force flag puts m7m back at
        // the front and keeps tsd.
        QTest::newRow("date, later, forced m7m")
            << "date" << 1 << false << later
            << Modes{TimestampM7m, TimestampTsd, TimestampTsr, TimestampTst};
        // The keyword is found inside a list and in capitals. It already brings tsr, so naming tsr
        // as well must not duplicate it.
        QTest::newRow("DATE in a list")
            << "tsr,DATE" << 0 << false << later << Modes{TimestampTsd, TimestampTsr, TimestampTst};
        // The result keeps a fixed order, not that of the setting: TST,Tsr,m7M comes back as m7m,
        // tsr, tst.
        QTest::newRow("list in any case, window order")
            << "TST,Tsr,m7M" << 0 << false << later
            << Modes{TimestampM7m, TimestampTsr, TimestampTst};
        // Entries are split at the comma and not trimmed, so " tst" with its leading blank matches
        // no form and just tsr remains.
        QTest::newRow("blank after the comma names nothing")
            << "tsr, tst" << 0 << false << later << Modes{TimestampTsr};
        QTest::newRow("no known form") << "xyz" << 0 << false << later << Modes{};
        // The pdf form comes from the flag, not from the setting, and is appended after the named
        // forms.
        QTest::newRow("the pdf form last")
            << "tsd" << 0 << true << later << Modes{TimestampTsd, TimestampPdf};
    }

    void offeredModes()
    {
        QFETCH(QString, enabled);
        QFETCH(int, forceM7m);
        QFETCH(bool, pdf);
        QFETCH(QDate, today);
        QFETCH(Modes, modes);
        // List comparison is sensitive to order and length, so a misplaced or repeated form fails
        // too.
        QCOMPARE(TimestampForms::offeredModes(enabled, forceM7m, pdf, today), modes);
    }

    void pdfOffered_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("offered");
        QTest::newRow("capital suffix") << "1"
                                        << "/d/CONTRATTO.PDF" << true;
        // What counts is the last suffix: a.pdf.p7m is no longer a PDF, although .pdf occurs in
        // its name.
        QTest::newRow("pdf before another suffix") << "1"
                                                   << "/d/a.pdf.p7m" << false;
        QTest::newRow("value 2") << "2"
                                 << "/d/a.pdf" << false;
        QTest::newRow("value 0") << "0"
                                 << "/d/a.pdf" << false;
    }

    void pdfOffered()
    {
        QFETCH(QString, value);
        QFETCH(QString, input);
        QFETCH(bool, offered);
        QCOMPARE(TimestampForms::pdfOffered(value, input), offered);
    }

    void defaultMode_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<int>("mode");
        // A row's value must have exactly its column's type, hence the int casts on the mode
        // constants here and in the output name rows.
        QTest::newRow("m7m") << "m7m" << int(TimestampM7m);
        QTest::newRow("tsr") << "tsr" << int(TimestampTsr);
        QTest::newRow("tst") << "tst" << int(TimestampTst);
        QTest::newRow("tsd") << "tsd" << int(TimestampTsd);
        // Unlike the list of offered forms, this setting is matched exactly; "TSR" is unknown and
        // falls back to tsd.
        QTest::newRow("case matters") << "TSR" << int(TimestampTsd);
        QTest::newRow("pdf is no default") << "pdf" << int(TimestampTsd);
    }

    void defaultMode()
    {
        QFETCH(QString, configured);
        QFETCH(int, mode);
        QCOMPARE(TimestampForms::defaultMode(configured), mode);
    }

    void outputNames_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("output");
        // A bare file name is resolved against the current directory, so that row's expected path
        // has to be built at run time.
        const QString cwd = QDir::currentPath();
        QTest::newRow("tsd of a pdf") << "/d/atto.pdf" << int(TimestampTsd) << "/d/atto.pdf.tsd";
        QTest::newRow("m7m") << "/d/atto.pdf" << int(TimestampM7m) << "/d/atto.pdf.m7m";
        QTest::newRow("tsr") << "/d/atto.pdf" << int(TimestampTsr) << "/d/atto.pdf.tsr";
        QTest::newRow("tst") << "/d/atto.pdf" << int(TimestampTst) << "/d/atto.pdf.tst";
        // The other forms append their suffix to the whole name; pdf inserts -timestamped before
        // the last suffix, leaving the earlier dot in atto.v2 alone.
        QTest::newRow("pdf") << "/d/atto.v2.pdf" << int(TimestampPdf)
                             << "/d/atto.v2-timestamped.pdf";
        QTest::newRow("pdf without a folder")
            << "atto.pdf" << int(TimestampPdf) << cwd + "/atto-timestamped.pdf";
        // Mode 0 stands for no selected form, as when no form is offered, and still gives a usable
        // name.
        QTest::newRow("an empty list reads as tsr") << "/d/a" << 0 << "/d/a.tsr";
    }

    void outputNames()
    {
        QFETCH(QString, input);
        QFETCH(int, mode);
        QFETCH(QString, output);
        QCOMPARE(TimestampForms::outputPath(input, mode), output);
    }

    void chosenPathFollowsTheForm()
    {
        QString chosen = QStringLiteral("/out/marca.m7m");
        // Each change starts from the previous result, showing that the suffix is replaced and not
        // stacked: marca.m7m, marca.tsr, marca.tst.
        chosen = TimestampForms::changeSuffix(chosen, TimestampTsr);
        QCOMPARE(chosen, QStringLiteral("/out/marca.tsr"));
        chosen = TimestampForms::changeSuffix(chosen, TimestampTst);
        QCOMPARE(chosen, QStringLiteral("/out/marca.tst"));
        // A path the user chose gets a plain .pdf here, without the -timestamped that outputPath
        // adds.
        QCOMPARE(TimestampForms::changeSuffix(chosen, TimestampPdf),
                 QStringLiteral("/out/marca.pdf"));
        QCOMPARE(TimestampForms::nameFilter(TimestampPdf), QStringLiteral("PDF (*.pdf)"));
        QCOMPARE(TimestampForms::nameFilter(TimestampM7m), QStringLiteral("Attached (*.m7m)"));
        QCOMPARE(TimestampForms::nameFilter(TimestampTst), QStringLiteral("Detached (*.tst)"));
    }

    void tsqOption_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("only");
        QTest::addColumn<int>("option");
        QTest::newRow("send") << false << false << 0;
        // The second flag counts solely when saving is on; alone it gives 0, the same as a plain
        // send.
        QTest::newRow("only without save is ignored") << false << true << 0;
        QTest::newRow("save and send") << true << false << 1;
        QTest::newRow("save only") << true << true << 2;
    }

    void tsqOption()
    {
        QFETCH(bool, save);
        QFETCH(bool, only);
        QFETCH(int, option);
        QCOMPARE(TimestampForms::tsqOption(save, only), option);
    }

    void outcomeTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("messageCode");
        QTest::addColumn<QString>("detail");
        QTest::newRow("-1") << -1 << "x" << 0 << "Errore interno";
        // Accented literals are read as UTF-8 by the row operator, so this source must stay saved
        // in that encoding.
        QTest::newRow("2") << 2 << "" << 0
                           << "Non è stato possibile caricare il modulo di timestamp";
        QTest::newRow("3") << 3 << "" << 0 << "Non è stata rilevata alcuna carta";
        // With message code -1 the message is dropped and the detail is empty, so the full text
        // ends right after the newline of the heading.
        QTest::newRow("10, -1") << 10 << "ignorato" << -1 << "";
        QTest::newRow("10 with a message")
            << 10 << "rifiutata" << 2
            << "Il servizio ha restituito il codice di errore 2\nrifiutata";
        QTest::newRow("25, 60") << 25 << "m" << 60
                                << "Il servizio non appartiene alle identità affidabili.";
        QTest::newRow("25, 77") << 25 << "" << 77
                                << "Impossibile trovare l'elenco dei servizi affidabili.";
        QTest::newRow("25, 100, no message")
            << 25 << "" << 100 << "Si è verificato un errore di connessione 100";
        // A signed request's PIN errors end with the tries the token's flags word leaves.
        QTest::newRow("26, a0") << 26 << "" << 0xA0
                                << "Pin errato\nAttenzione: troppi tentativi errati potrebbero "
                                   "bloccare il PIN!";
        // The message carries the flags word as decimal text: 197632 is 0x30400, which includes
        // the PKCS#11 final-try bit 0x20000. The empty message in the row before gives the general
        // warning.
        QTest::newRow("26, a0, final try")
            << 26 << "197632" << 0xA0
            << "Pin errato\nRimane un solo tentativo disponibile prima del suo blocco!";
        // 263168 is 0x40400, with the PIN-locked bit 0x40000 set.
        QTest::newRow("26, a4") << 26 << "263168" << 0xA4
                                << "Pin bloccato\nEsauriti i tentativi possibili. PIN bloccato!";
        // File failures: the cause in the interface's words, never the C library's.
        QTest::newRow("23, read-only file system")
            << 23 << "Impossibile scrivere il file /m/a.txt.tsd: Read-only file system" << 0
            << "Non è stato possibile salvare il file di output.\nCausa: il disco è protetto da "
               "scrittura (file system di sola lettura)";
        // With no cause after the path there is nothing to translate, so the engine's message is
        // kept whole under the heading.
        QTest::newRow("23, no cause named")
            << 23 << "Impossibile scrivere il file /m/a.txt.tsd" << 0
            << "Non è stato possibile salvare il file di output.\nImpossibile scrivere il file "
               "/m/a.txt.tsd";
        // The [Errno 13] prefix is removed and the cause translated, while the quoted path after
        // it survives.
        QTest::newRow("7, Python's unreadable input")
            << 7 << "File da marcare non leggibile: [Errno 13] Permission denied: '/m/a.txt'" << 0
            << "File da marcare non leggibile: permesso negato: '/m/a.txt'";
        // A PKCS#11 code without its own wording is shown as eight hex digits, zero padded.
        QTest::newRow("26, b0") << 26 << "" << 0xB0 << "Errore PKCS11 (0x000000b0)";
        QTest::newRow("59") << 59 << "" << 0 << "Nessuna carta riconosciuta";
        // Text that matches no known cause passes through unchanged, markup included; nothing is
        // escaped at this level.
        QTest::newRow("7, the engine's text") << 7 << "<b>testo</b>" << 0 << "<b>testo</b>";
    }

    void outcomeTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(int, messageCode);
        QFETCH(QString, detail);
        // The heading is the same for every row, so the table holds just what follows it.
        QCOMPARE(TimestampForms::failureText(code, message, messageCode),
                 QStringLiteral("Non è stato possibile completare la richiesta\n") + detail);
    }
};

// Runs on QCoreApplication, so no display is needed. The moc output is included after the class
// because it defines members of that class.
QTEST_GUILESS_MAIN(TestTimestampForms)
#include "tst_timestampforms.moc"
