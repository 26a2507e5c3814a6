// The certificate store editor on an options page: store entries sorted by their tags,
// the duplicate test, the pending additions and removals, the directory search and its
// status texts, file imports and the details of an entry.

#include "certificatesoptionsform.h"
#include "optionspage.h"
#include "optionsthread.h"
#include "testsupport.h"

#include "qcertificatedlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Builds an entry as the store reports it: a name, an id and tags. The tags alone decide which
// list shows it.
PythonCertificate entry(const QString &name, const QString &id, const QStringList &tags)
{
    PythonCertificate certificate;
    certificate.name = name;
    certificate.id = id;
    certificate.tags = tags;
    return certificate;
}

// Builds a certificate as a file or a search delivers it. The serial goes into the label of the
// field "serialNumber", and the tests match it with the id of a store entry.
QCertificate certificate(const QString &subject, const QString &serial, const QByteArray &der)
{
    QCertificate result;
    result.name = subject;
    result.data.subject = subject;
    result.data.der = der;
    QCertificateField field;
    field.key = QStringLiteral("serialNumber");
    field.label = serial;
    result.data.versionOneFields.insert(field.key, field);
    return result;
}

// Keeps the order of the rows, so comparing the result also checks sorting and where an addition
// lands.
QStringList texts(const QListWidget *list)
{
    QStringList all;
    for (int row = 0; row < list->count(); ++row)
        all << list->item(row)->text();
    return all;
}

// Closes every modal window that opens while it lives, noting the last one: its class
// name, and for a message box its text.
class ModalCloser : public QObject {
public:
    // A modal dialog run by exec() blocks its caller but still runs an event loop, so the timer
    // goes on firing inside it. The closer must therefore exist before the action that opens the
    // dialog.
    ModalCloser()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // The dialog stays active until the queued reject runs; comparing with the last one
            // keeps it from being handled twice.
            if (!modal || modal == last)
                return;
            last = modal;
            seen = QString::fromLatin1(modal->metaObject()->className());
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                seen += QLatin1Char(':') + box->text();
            // Queued, so the dialog closes after this callback has returned. The slot is called by
            // name because the modal is only known as a QWidget here; any QDialog has it.
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        });
        timer.start(10);
    }
    // Holds the latest window only and is never emptied here, so a test that checks for a second
    // dialog clears it first.
    QString seen;

private:
    QTimer timer;
    // Becomes null when the dialog is destroyed, so a new dialog at the same address is not taken
    // for the old one.
    QPointer<QWidget> last;
};

} // namespace

// Each test plays the engine by emitting the page's signals or calling the form's slots, then
// reads the widgets and the pending changes. No worker thread runs, so the answers arrive at once
// and in the order written.
class TestCertificatesForm : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    std::unique_ptr<OptionsPage> page;
    CertificatesOptionsForm *form = nullptr;

    // Finds a widget by its object name, by default a list. A wrong name or type gives null, which
    // the callers do not test for.
    template<typename T = QListWidget> T *child(const char *name)
    {
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    // Tabs in order: 0 trusted, 1 time stamp authorities (tsa), 2 other CAs, 3 contacts. The open
    // tab decides which store name an addition goes under.
    void storeTab(int index)
    {
        child<QTabWidget>("tabWidget_certificateStore")->setCurrentIndex(index);
    }
    // Tab 0 holds the certificates imported from files; the form starts on tab 1.
    void sourceTab(int index)
    {
        child<QTabWidget>("tabWidget_certificateSource")->setCurrentIndex(index);
    }
    // Works like a user's click: a disabled button ignores it. The common base class serves tool
    // buttons and push buttons alike.
    void click(const char *name) { child<QAbstractButton>(name)->click(); }

private Q_SLOTS:
    // Runs before every test and every data row, so no pending change carries over. The address is
    // written before the form is built, since startState expects to find it in the new form.
    void init()
    {
        QSettings settings(work.filePath("default.conf"), QSettings::IniFormat);
        settings.setValue("encrypt/ldapDefaultAddress", "ldap://rubrica.lan");
        page = std::make_unique<OptionsPage>();
        form = new CertificatesOptionsForm(page.get(), &settings);
        form->show();
    }
    void cleanup() { page.reset(); }

    // Nothing is loaded or selected yet, so adding and removing must both be off.
    void startState()
    {
        QCOMPARE(child<QComboBox>("comboBox_ldapAddress")->currentText(),
                 QStringLiteral("ldap://rubrica.lan"));
        QCOMPARE(child<QTabWidget>("tabWidget_certificateStore")->currentIndex(), 0);
        QCOMPARE(child<QTabWidget>("tabWidget_certificateSource")->currentIndex(), 1);
        for (const char *button : {"toolButton_add", "toolButton_add_all", "toolButton_remove"})
            QVERIFY(!child<QToolButton>(button)->isEnabled());
    }

    // The rows fix the order of the tag rules: letter case is ignored, "read_only" blocks removal,
    // "tsa" wins over the plain CA list, and "other_people" wins over "trusted". Either "trusted"
    // or "chain" alone shows the entry nowhere.
    void sorting_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("list"); // empty: shown nowhere
        QTest::addColumn<bool>("removable");
        QTest::newRow("trusted in capitals")
            << QStringList{"TRUSTED", "Chain", "READ_ONLY"} << "listWidget_trusted" << false;
        QTest::newRow("read-only authority")
            << QStringList{"trusted", "chain", "read_only", "tsa"} << "listWidget_tsa" << false;
        QTest::newRow("authority")
            << QStringList{"trusted", "chain", "tsa"} << "listWidget_tsa" << true;
        QTest::newRow("contact before trusted")
            << QStringList{"trusted", "other_people"} << "listWidget_contacts" << true;
        QTest::newRow("other CA") << QStringList{"chain", "trusted"} << "listWidget_otherCa"
                                  << true;
        QTest::newRow("only trusted") << QStringList{"trusted"} << "" << true;
        QTest::newRow("only chain") << QStringList{"chain"} << "" << true;
    }

    // Disabled first to show that the store's answer is what enables the form again.
    void sorting()
    {
        QFETCH(QStringList, tags);
        QFETCH(QString, list);
        form->setEnabled(false);
        form->onCertificateStoreReceived(0, {entry("Voce", "01", tags)});
        QVERIFY(form->isEnabled());
        // Summed over all four lists, so an entry shown in two of them fails the test even if one
        // is the right one.
        int shown = 0;
        for (const char *name : {"listWidget_trusted", "listWidget_tsa", "listWidget_otherCa",
                                 "listWidget_contacts"}) {
            QListWidget *widget = child(name);
            shown += widget->count();
            QCOMPARE(widget->count(), QLatin1String(name) == list ? 1 : 0);
            if (widget->count()) {
                // The remove button follows the open tab and its current row, so the tab is
                // brought forward before the row is chosen.
                child<QTabWidget>("tabWidget_certificateStore")
                    ->setCurrentWidget(widget->parentWidget());
                widget->setCurrentRow(0);
                QTEST(child<QToolButton>("toolButton_remove")->isEnabled(), "removable");
            }
        }
        // For the rows without a list the loop never tests "removable"; only the absence of the
        // entry counts.
        QCOMPARE(shown, list.isEmpty() ? 0 : 1);
    }

    // Follows the other CA list through a sorted filling, an addition and a failed reading.
    void refill()
    {
        const QStringList ca{"trusted", "chain"};
        form->onCertificateStoreReceived(
            0, {entry("Gamma", "3", ca), entry("Alfa", "1", ca), entry("Beta", "2", ca)});
        QCOMPARE(texts(child("listWidget_otherCa")), (QStringList{"Alfa", "Beta", "Gamma"}));
        // An addition stands at the end until the next refill.
        Q_EMIT page->sendFileCertificate(certificate("Aaa", "9", "der-9"));
        storeTab(2);
        sourceTab(0);
        child("listWidget_sourceFile")->setCurrentRow(0);
        click("toolButton_add");
        QCOMPARE(texts(child("listWidget_otherCa")), (QStringList{"Alfa", "Beta", "Gamma", "Aaa"}));
        // An addition made on the other CA tab is filed under "trusted", not under "chain".
        QCOMPARE(form->getAddedCertificates().value("trusted").size(), 1);
        // A failed reading empties the lists and drops what was pending.
        form->onCertificateStoreReceived(3, {entry("Alfa", "1", ca)});
        // The nonzero result counts more than the entry that comes with it: "Alfa" is not shown.
        // The imported certificates are no part of the store and stay.
        QCOMPARE(child("listWidget_otherCa")->count(), 0);
        QVERIFY(form->getAddedCertificates().isEmpty());
        QCOMPARE(child("listWidget_sourceFile")->count(), 1);
    }

    // Two certificates are the same when subject and serial both match, whatever their letter
    // case. Each row gives the sources and how many of them get added.
    void duplicates_data()
    {
        QTest::addColumn<QList<QCertificate>>("sources");
        QTest::addColumn<int>("added");
        // Differs from the stored "Rossi Mario" with id "0a 01" in letter case only.
        const QCertificate same = certificate("rossi mario", "0A 01", "der-a");
        QTest::newRow("stored entry, other case") << QList<QCertificate>{same} << 0;
        QTest::newRow("same subject, other serial")
            << QList<QCertificate>{certificate("Rossi Mario", "0a 02", "der-b")} << 1;
        QTest::newRow("twice in the source")
            << QList<QCertificate>{certificate("Bianchi", "7", "der-c"),
                                   certificate("BIANCHI", "7", "der-c")}
            << 1;
    }

    // The one stored contact is taken off the count, so the list and the pending additions must
    // grow by the same number.
    void duplicates()
    {
        QFETCH(QList<QCertificate>, sources);
        form->onCertificateStoreReceived(0, {entry("Rossi Mario", "0a 01", {"other_people"})});
        for (const QCertificate &source : sources)
            Q_EMIT page->sendFileCertificate(source);
        storeTab(3);
        sourceTab(0);
        click("toolButton_add_all");
        QTEST(child("listWidget_contacts")->count() - 1, "added");
        QTEST(int(form->getAddedCertificates().value("other_people").size()), "added");
        // Adding copies: the source list keeps its rows, whether they were added or skipped as
        // duplicates.
        QCOMPARE(child("listWidget_sourceFile")->count(), sources.size());
    }

    // One stored authority and two imported certificates go through adding, withdrawing and
    // removing, with both pending sets checked on the way.
    void pendingChanges()
    {
        const QCertificate first = certificate("Uno", "1", "der-1");
        const QCertificate second = certificate("Due", "2", "der-2");
        const PythonCertificate stored = entry("Autorità", "5", {"trusted", "chain", "tsa"});
        form->onCertificateStoreReceived(0, {stored});
        Q_EMIT page->sendFileCertificate(first);
        Q_EMIT page->sendFileCertificate(second);
        sourceTab(0);

        storeTab(0);
        // Nothing can be added to the trusted list, even with certificates waiting in the source.
        QVERIFY(!child<QToolButton>("toolButton_add")->isEnabled());
        storeTab(1);
        QVERIFY(child<QToolButton>("toolButton_add")->isEnabled());
        QVERIFY(child<QToolButton>("toolButton_add_all")->isEnabled());
        click("toolButton_add_all");
        // Newest first under each store name.
        QCOMPARE(form->getAddedCertificates().value("tsa"), (QList<QCertificate>{second, first}));

        // "--" with nothing selected does nothing.
        child("listWidget_tsa")->clearSelection();
        // Clearing the selection leaves the current row in place, so that is taken away as well.
        child("listWidget_tsa")->setCurrentItem(nullptr);
        QVERIFY(child<QToolButton>("toolButton_remove")->isEnabled());
        click("toolButton_remove");
        // The stored entry and the two additions are all still there.
        QCOMPARE(child("listWidget_tsa")->count(), 3);

        // A pending addition is withdrawn; a stored entry goes to the removals.
        child("listWidget_tsa")->setCurrentRow(1); // "Uno"
        click("toolButton_remove");
        QCOMPARE(form->getAddedCertificates().value("tsa"), QList<QCertificate>{second});
        // With "Uno" gone the stored entry is at row 0 and "Due" at row 1, so only "Due" is left
        // after this removal.
        child("listWidget_tsa")->setCurrentRow(0); // the stored entry
        click("toolButton_remove");
        QCOMPARE(texts(child("listWidget_tsa")), QStringList{"Due"});
        QCOMPARE(form->getRemovedCertificates().value("tsa").size(), 1);
        QCOMPARE(form->getRemovedCertificates().value("tsa").first().name,
                 QStringLiteral("Autorità"));
        // The entry carries the tag "trusted" too, but its removal is filed only under the store
        // name of the tab it was removed from.
        QVERIFY(form->getRemovedCertificates().value("trusted").isEmpty());
    }

    void search_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("sent");
        QTest::newRow("ldap") << "ldap://rubrica.lan" << true;
        QTest::newRow("ldaps") << "ldaps://rubrica.lan:636" << true;
        QTest::newRow("capitals") << "LDAP://rubrica.lan" << false;
        QTest::newRow("leading blank") << " ldap://rubrica.lan" << false;
        QTest::newRow("no scheme") << "rubrica.lan" << false;
    }

    // A refused address leaves everything as it was; an accepted one sends the request, empties
    // the old results and locks the form until an answer comes.
    void search()
    {
        QFETCH(QString, address);
        QFETCH(bool, sent);
        QSignalSpy requests(form, &CertificatesOptionsForm::getCertificateFromLdap);
        // Puts one old result in the list, so that the two outcomes differ: it stays when the
        // address is refused and goes when the search starts.
        Q_EMIT page->sendLdapCertificates(0, {certificate("Vecchio", "1", "der-old")});
        child<QComboBox>("comboBox_ldapAddress")->setEditText(address);
        child<QLineEdit>("lineEdit_search")->setText(" ros*(mail=x) ");
        // Must stand before the click, which does not return until the warning box has been
        // closed.
        ModalCloser box;
        click("pushButton_search");
        if (!sent) {
            QCOMPARE(box.seen, QStringLiteral("QMessageBox:L'indirizzo inserito non è valido"));
            QCOMPARE(requests.count(), 0);
            QVERIFY(form->isEnabled());
            QCOMPARE(child("listWidget_sourceLdap")->count(), 1);
            return;
        }
        QCOMPARE(requests.count(), 1);
        // The text goes as typed: the engine reads it.
        QCOMPARE(requests.first(), (QVariantList{address, " ros*(mail=x) "}));
        QVERIFY(!form->isEnabled());
        QCOMPARE(child("listWidget_sourceLdap")->count(), 0);
        QCOMPARE(child<QLabel>("label_ldap_loading")->text(),
                 QStringLiteral("Ricerca in corso..."));
        QVERIFY(box.seen.isEmpty());
    }

    // Result 0 means found and 5 means nothing found; the other codes tried, -1 and 2, give the
    // same error text.
    void searchAnswers_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("status");
        QTest::newRow("found") << 0 << 2 << "Clicca 'Cerca' per effettuare una ricerca.";
        QTest::newRow("nothing found") << 5 << 0 << "Non sono stati trovati risultati.";
        QTest::newRow("failed") << -1 << 0 << "Si è verificato un errore nella ricerca.";
        QTest::newRow("other failure") << 2 << 0 << "Si è verificato un errore nella ricerca.";
    }

    // The form is disabled by hand, as a running search leaves it, and every answer must enable it
    // again, failures included.
    void searchAnswers()
    {
        QFETCH(int, result);
        form->setEnabled(false);
        const QList<QCertificate> answer{certificate("Rossi", "1", "d1"),
                                         certificate("Bianchi", "2", "d2")};
        Q_EMIT page->sendLdapCertificates(result, result == 0 ? answer : QList<QCertificate>{});
        QVERIFY(form->isEnabled());
        QTEST(child("listWidget_sourceLdap")->count(), "found");
        QTEST(child<QLabel>("label_ldap_loading")->text(), "status");
        // Results keep the order of the answer, unlike the store lists, which are sorted by name.
        if (result == 0)
            QCOMPARE(texts(child("listWidget_sourceLdap")), (QStringList{"Rossi", "Bianchi"}));
    }

    // The source list takes the same certificate twice; duplicates are only held back when adding
    // to the store.
    void importTwice()
    {
        const QCertificate same = certificate("Rossi", "1", "d1");
        Q_EMIT page->sendFileCertificate(same);
        Q_EMIT page->sendFileCertificate(same);
        QCOMPARE(texts(child("listWidget_sourceFile")), (QStringList{"Rossi", "Rossi"}));
    }

    // An imported certificate is complete, so its dialog opens at once. A store entry has only a
    // name, an id and tags, so the form first asks for its data and opens the dialog when the
    // answer comes.
    void details()
    {
        QSignalSpy requests(form, &CertificatesOptionsForm::getCertificateData);
        form->onCertificateStoreReceived(0,
                                         {entry("Radice", "1", {"trusted", "chain", "read_only"})});
        Q_EMIT page->sendFileCertificate(certificate("Rossi", "1", "d1"));

        ModalCloser dialogs;
        // The signal is emitted directly, which spares the test a simulated double click and its
        // dependence on the desktop's style.
        Q_EMIT child("listWidget_sourceFile")
            ->itemActivated(child("listWidget_sourceFile")->item(0));
        QCOMPARE(dialogs.seen, QStringLiteral("QCertificateDlg"));
        // Emptied so that the check after the store entry can show that no dialog opened before
        // the data came.
        dialogs.seen.clear();
        QCOMPARE(requests.count(), 0);

        Q_EMIT child("listWidget_trusted")->itemActivated(child("listWidget_trusted")->item(0));
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.first().first().value<PythonCertificate>().name,
                 QStringLiteral("Radice"));
        QVERIFY(dialogs.seen.isEmpty());
        form->onCertificateDataReceived(certificate("Radice", "1", "d0"));
        QCOMPARE(dialogs.seen, QStringLiteral("QCertificateDlg"));
    }
};

// Written out instead of using QTEST_MAIN, because the environment has to be set before
// QApplication reads it and the types that travel in signals have to be registered before the
// tests run.
int main(int argc, char *argv[])
{
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    OptionsThread::registerTypes();
    TestCertificatesForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_certificatesform.moc"
