/*
 * Builds a real wizard for each test, feeds it through its public fields, slots and signals,
 * presses its buttons, and compares lists, texts, files and emitted signals with fixed
 * expectations. makeWizard() comes first in a test, since the other helpers look inside the wizard
 * it leaves in the member; cleanup() deletes that wizard afterwards. Tests share one temporary
 * folder, which is also the profile, so makeWizard() drops the settings file of the test before. A
 * message box holds up the code that opened it, so a Boxes object must exist before the click that
 * brings the box up. Signal spies too must be made before the step they watch.
 */
#include "encryptoptionspage.h"
#include "encryptpage.h"
#include "encryptwizard.h"
#include "enginestatus.h"
#include "enginestop.h"
#include "folders.h"
#include "qsigntypes.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QResource>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>
#include <memory>

using TestSupport::findByName;
using Keys = QHash<QString, QString>;

namespace {

// The DER bytes are short words, not real certificates; the tests use them to tell one certificate
// from another. The validity dates stay unset unless a test fills them. A tag such as "PKCS11"
// makes the entry count as one from a card.
QCertificate certificate(const QString &name, const QByteArray &der, bool nonRepudiation = false,
                         const QStringList &tags = {}, const QString &label = {})
{
    QCertificate c;
    c.name = name;
    c.data.subject = name;
    c.data.der = der;
    c.data.nonRepudiation = nonRepudiation;
    c.data.tags = tags;
    c.secondLabel = label;
    return c;
}

// Answers the message boxes that open, in order, with the given buttons; records their texts.
struct Boxes {
    // One text per answer given, in order of opening. A box that is left unanswered is not
    // recorded.
    QStringList texts;
    // Used up from the front; a box takes one answer each time it is seen.
    QList<QMessageBox::StandardButton> answers;
    // A member, so that it stops with the object. This is why tests put Boxes in a block of its
    // own when a later box needs other answers.
    QTimer timer;
    // The box runs its own event loop inside the call that opened it, so the test's next line is
    // not reached until the box closes. The timer fires within that loop every 20 ms and presses
    // the button from there.
    explicit Boxes(QList<QMessageBox::StandardButton> answers) : answers(answers)
    {
        QObject::connect(&timer, &QTimer::timeout, [this]() {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // When the answers have run out the box is left open, so one box too many shows as a
            // test that hangs and not as a wrong click. The "this->" is needed because the
            // constructor's parameter hides the member of the same name.
            if (!box || !box->isVisible() || this->answers.isEmpty())
                return;
            texts << box->text();
            // takeFirst() removes the answer even if the box has no such button. The pointer is
            // then null, the box stays, and the next tick tries the next answer.
            QAbstractButton *button = box->button(this->answers.takeFirst());
            if (button)
                button->click();
        });
        timer.start(20);
    }
};

// Creates or overwrites the file, with its folders. False when it cannot be opened or not all
// bytes were written, so callers wrap it in QVERIFY.
bool touch(const QString &path, const QByteArray &data = "dati")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

// The wizard and its pages in process, without the engine: the bridge's answers are the
// wizard's own signals, as the bridge would send them.
class TestEncryptWizard : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // One wizard at a time. Pointers to its widgets taken before another makeWizard() or cleanup()
    // are dangling afterwards.
    std::unique_ptr<EncryptWizard> wizard;

    // Gives a wizard ready for use but not shown. The returned pointer is owned by the member.
    // Tests that change a setting do so after this call, because the settings file is removed
    // here.
    EncryptWizard *makeWizard(const QStringList &inputs, bool signAndEncrypt = false,
                              QHash<QString, QString> configuration = {})
    {
        // The folder is shared by the tests, so values saved by an earlier one, such as the
        // algorithm or the default folder, would otherwise come back.
        QFile::remove(dir.filePath("default.conf"));
        wizard = std::make_unique<EncryptWizard>();
        wizard->signAndEncrypt = signAndEncrypt;
        for (const QString &input : inputs)
            wizard->addInputFile(input);
        wizard->configuration = configuration;
        // Set before the read below, so that the settings are those of the test's folder and not
        // of the user running the tests.
        wizard->profilePath = QDir(dir.path());
        wizard->readDefaultConfiguration();
        return wizard.get();
    }
    // Null for a list that is not made yet: the directory and file tabs get theirs late, so a test
    // must have shown the tab or waited before using it.
    QListWidget *list(const char *name) const
    {
        return findByName<QListWidget>(wizard.get(), QString::fromLatin1(name));
    }
    void click(const char *name) const
    {
        // click() on a disabled button does nothing, so a wrong state shows in the checks after it
        // and not here.
        findByName<QToolButton>(wizard.get(), QString::fromLatin1(name))->click();
    }
    // The add and remove buttons work on the selected entry, so this goes before them.
    void selectRow(const char *name, int row) const { list(name)->setCurrentRow(row); }
    // The directory tab as the user opens it, once the contacts are in: its first filter
    // row is made when it shows.
    void openDirectoryTab() const
    {
        // A QVERIFY that fails in a helper returns from the helper alone; the test goes on with
        // its next line, though it is already marked as failed.
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        // An empty answer with status 0 is enough to enable the tabs, which are disabled until the
        // contacts are in.
        Q_EMIT wizard->encryptionCertificatesReceived(0, {}, {}, {}, {});
        // Tab indexes used throughout: 0 contacts, 1 directory, 2 file.
        findByName<QTabWidget>(wizard.get(), "tabWidget")->setCurrentIndex(1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::pinEnvironment();
        QVERIFY(dir.isValid());
        // If this fails QtTest skips the tests altogether, so a missing resource file gives one
        // clear failure.
        QVERIFY(QResource::registerResource(TestSupport::suiteDir() + "/Commons/rcc/encrypt.rcc"));
    }
    // QtTest runs this after each test function and after each row of a table, also when it
    // failed, so no window stays open into the next one.
    void cleanup() { wizard.reset(); }

    // The first frame, painted before the sheet is set, is the picture later frames are;
    // the sheet does come.
    void firstFrameLooksAsLaterOnes()
    {
        EncryptWizard *w = makeWizard({dir.filePath("a.txt")});
        w->resize(w->minimumSize());
        w->restart(); // as showing the window does
        TestSupport::verifyFirstFrameLooksAsLaterOnes(*w);
    }

    // The directory and file tabs' contents are made after the window first paints, with
    // no use of them, and moving nothing that shows.
    void otherTabsMadeAfterTheFirstFrame()
    {
        makeWizard({dir.filePath("a.txt")});
        QWidget *page = wizard->recipientPage();
        wizard->show();
        // Lists the visible widgets of the page with class and place. Positions are relative to
        // the page, so a window moved by the desktop makes no difference.
        const auto shown = [page]() {
            QList<QPair<QString, QRect>> places;
            for (QWidget *w : page->findChildren<QWidget *>())
                if (w->isVisible())
                    places.append({QString::fromLatin1(w->metaObject()->className()),
                                   QRect(w->mapTo(page, QPoint(0, 0)), w->size())});
            return places;
        };
        // No event loop has run since show(), so this is the state before the late contents are
        // made, and the two checks that follow find no lists.
        const auto before = shown();
        QVERIFY(!findByName<QListWidget>(page, "listWidget_ldap"));
        QVERIFY(!findByName<QListWidget>(page, "listWidget_file"));
        // This one runs the event loop until the list appears. The file tab's list is then checked
        // without waiting, so both have to be there by that time.
        QTRY_VERIFY(findByName<QListWidget>(page, "listWidget_ldap"));
        QVERIFY(findByName<QListWidget>(page, "listWidget_file"));
        // The layout as any later change lays it out: the other tab shown, the first again.
        auto *tabs = findByName<QTabWidget>(page, "tabWidget");
        // Visits the two late tabs and ends on the first, so that the comparison is made on the
        // same tab as before.
        for (int index : {1, 2, 0}) {
            tabs->setCurrentIndex(index);
            // Handling a layout request in an inner widget can post another one for its parent, so
            // one pass would not settle nested layouts.
            for (int i = 0; i < 4; ++i)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        QCOMPARE(shown(), before);
    }

    // Next follows the chosen list; a non-repudiation certificate is refused with one
    // warning naming it; the same DER from two tabs is chosen once.
    void choosingRecipients()
    {
        makeWizard({dir.filePath("a.txt")});
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        QAbstractButton *next = wizard->button(QWizard::NextButton);
        // Nothing can be chosen while the contact list is still being loaded.
        QVERIFY(!findByName<QTabWidget>(wizard.get(), "tabWidget")->isEnabled());

        // The one certificate with non-repudiation set, and also one from a card, so it tests the
        // refusal and the suffix in the list.
        const QCertificate signer = certificate("Rossi Mario", "sign", true, {"PKCS11"});
        const QCertificate recipient = certificate("Bianchi Anna", "enc");
        const QCertificate other = certificate("Verdi Luigi", "other");
        // Sent as Rossi, Verdi, Bianchi; the next checks expect Bianchi first and Rossi second, so
        // the list sorts by name.
        Q_EMIT wizard->encryptionCertificatesReceived(0, {signer, other, recipient}, {}, {}, {});
        QVERIFY(findByName<QTabWidget>(wizard.get(), "tabWidget")->isEnabled());
        QCOMPARE(list("listWidget_contacts")->item(0)->text(), QString("Bianchi Anna"));
        QCOMPARE(list("listWidget_contacts")->item(1)->text(),
                 QString("Rossi Mario (da smartcard)"));
        // Contacts being there is not enough: the chosen list is still empty.
        QVERIFY(!next->isEnabled());

        // Made before the click, which returns after the warning has been closed.
        Boxes boxes({QMessageBox::Ok});
        // Three contacts, one refused: the other two are still added by the same click, and one
        // box tells of the refusal.
        click("toolButton_add_all");
        QCOMPARE(boxes.texts.size(), 1);
        // The name stands on its own line after a blank one, without the card suffix that the list
        // shows.
        QVERIFY(boxes.texts.first().endsWith("\n\nRossi Mario\n"));
        QCOMPARE(list("listWidget_chosen")->count(), 2);
        QVERIFY(next->isEnabled());

        // The same DER again from a file: not added twice.
        Q_EMIT wizard->certificateFileReceived(certificate("Bianchi Anna", "enc"));
        findByName<QTabWidget>(wizard.get(), "tabWidget")->setCurrentIndex(2);
        // The third tab now holds the copy that came from a file. Pressing add takes the entry of
        // the tab in front, and the chosen count has to stay at two.
        selectRow("listWidget_file", 0);
        click("toolButton_add");
        QCOMPARE(list("listWidget_chosen")->count(), 2);

        // Back and forth: the recipients are the chosen entries of the last pass.
        wizard->next();
        QCOMPARE(wizard->currentId(), int(EncryptWizard::OptionsPage));
        // The recipients are filled on leaving the page.
        QCOMPARE(wizard->recipients.size(), 2);
        wizard->back();
        selectRow("listWidget_chosen", 0);
        click("toolButton_remove");
        wizard->next();
        // One and not three: the second pass replaced the first pass's two recipients and did not
        // add to them.
        QCOMPARE(wizard->recipients.size(), 1);
        wizard->back();
        click("toolButton_remove_all");
        QVERIFY(!next->isEnabled());
    }

    // At the wizard's own size, in both languages, long card entries in the contacts and
    // the chosen list show whole: broken onto more lines, with no sideways bar.
    void cardEntriesFitAtTheDefaultSize_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("it") << "it";
        QTest::newRow("en") << "en";
    }
    void cardEntriesFitAtTheDefaultSize()
    {
        QFETCH(QString, language);
        // The translator must outlive its use by the application, so it is declared before the
        // guard, which runs first at the end.
        QTranslator translator;
        // The texts in the code are Italian, so that language needs no translation file.
        if (language != "it") {
            QVERIFY(translator.load("encrypt_" + language, TestSupport::suiteDir() + "/Commons"));
            // Installed before the wizard is built, because texts set while building it are
            // translated at that moment.
            QCoreApplication::installTranslator(&translator);
        }
        // A failed check returns from the test early; without the guard the English texts would
        // stay on for the tests after it. Removing one that was not installed does no harm.
        auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        makeWizard({dir.filePath("a.txt")});
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        QCOMPARE(wizard->size(), QSize(800, 600));
        const QStringList card{"PKCS11"};
        // Names that are long already, each of which also gets the card suffix in the language
        // under test.
        Q_EMIT wizard->encryptionCertificatesReceived(
            0,
            {certificate("Rossi Mario (encryption)", "e", false, card),
             certificate("Rossi Mario (precedente) (expired)", "p", false, card),
             certificate("Villa Anna (revoked)", "v", false, card)},
            {}, {}, {});
        click("toolButton_add_all");
        // The style sheet comes after the first frame and can change fonts and sizes, so measuring
        // has to wait for it.
        QTRY_VERIFY(wizard->styleSheet().size() > 0);
        for (const char *name : {"listWidget_contacts", "listWidget_chosen"}) {
            QListWidget *view = list(name);
            QTRY_COMPARE(view->count(), 3);
            // Shows that the language under test is really in use; otherwise both rows of the
            // table could pass with the same text.
            QVERIFY(view->item(1)->text().contains(language == "it" ? "(da smartcard)"
                                                                    : "(from smart card)"));
            // A bar can be hidden and the content still be too wide, so its range must be zero as
            // well.
            QTRY_VERIFY2(!view->horizontalScrollBar()->isVisible()
                             && view->horizontalScrollBar()->maximum() == 0,
                         name);
            const QFontMetrics metrics(view->font());
            for (int row = 0; row < view->count(); ++row) {
                const QRect rect = view->visualItemRect(view->item(row));
                // Beside the icon, the text's longest word and all its lines must fit.
                const int room = rect.width() - view->iconSize().width() - 12;
                // Measures the text wrapped at words in the given width, with a height that sets
                // no limit. Wrapping does not cut a word, so the result is wider than the room
                // when one word alone does not fit.
                const QRect needed = metrics.boundingRect(
                    QRect(0, 0, room, 10000), Qt::TextWordWrap, view->item(row)->text());
                // Three things must hold: the row ends inside the view, its longest word fits
                // beside the icon, and the wrapped lines fit in the row's height.
                QVERIFY2(rect.right() <= view->viewport()->width() && needed.width() <= room
                             && needed.height() <= rect.height(),
                         qPrintable(QStringLiteral("%1: \"%2\" needs %3x%4 in %5x%6")
                                        .arg(name, view->item(row)->text())
                                        .arg(needed.width())
                                        .arg(needed.height())
                                        .arg(room)
                                        .arg(rect.height())));
            }
        }
    }

    // A certificate that is out of its validity, here from a file, is no recipient: it is
    // named among those that cannot be used, with the reason.
    void outOfValidityRecipients()
    {
        makeWizard({dir.filePath("a.txt")});
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        Q_EMIT wizard->encryptionCertificatesReceived(0, {}, {}, {}, {});
        // The dates are year, month, day, hour, minute and second without separators:
        // 20150630120000 appears in the warning as 30/06/2015.
        QCertificate expired = certificate("Scaduto Carlo", "old");
        expired.data.notBefore = "20100101000000";
        expired.data.notAfter = "20150630120000";
        QCertificate future = certificate("Futuro Dario", "new");
        // Not valid yet: the start lies in 2999, so here the warning gives the start date and not
        // the end.
        future.data.notBefore = "29990101000000";
        future.data.notAfter = "29991231000000";
        QCertificate valid = certificate("Valido Elio", "ok");
        valid.data.notBefore = "20100101000000";
        valid.data.notAfter = "29991231000000";
        for (const QCertificate &c : {expired, future, valid})
            Q_EMIT wizard->certificateFileReceived(c);
        // "Add all" works on the tab in front, so the file tab has to be shown before the click.
        findByName<QTabWidget>(wizard.get(), "tabWidget")->setCurrentIndex(2);
        Boxes boxes({QMessageBox::Ok});
        click("toolButton_add_all");
        QCOMPARE(boxes.texts.size(), 1);
        // Both certificates stand in one box, in the order they arrived, each with its own reason.
        QCOMPARE(boxes.texts.first(),
                 QString("I seguenti certificati non possono essere usati per la cifratura e non "
                         "sono stati aggiunti:\n\nScaduto Carlo (scaduto il 30/06/2015)\n"
                         "Futuro Dario (valido dal 01/01/2999)\n"));
        // The refused ones do not hold back the valid one, which was added by the same click.
        QCOMPARE(list("listWidget_chosen")->count(), 1);
        QCOMPARE(list("listWidget_chosen")->item(0)->text(), QString("Valido Elio"));
    }

    // The text is the name, then the label in brackets, then the card suffix. The label is shown
    // when the setting is "1" and is cut at its first underscore: "Cifra_token" gives "Cifra".
    void contactTexts_data()
    {
        QTest::addColumn<QString>("ckalabel");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        QTest::newRow("label part shown") << "1"
                                          << "Cifra_token" << QStringList{} << "N (Cifra)";
        // Cut at the underscore nothing is left, and then the brackets are left out too.
        QTest::newRow("label starting with _") << "1"
                                               << "_token" << QStringList{} << "N";
        QTest::newRow("empty label") << "1"
                                     << "" << QStringList{} << "N";
        QTest::newRow("labels off") << "0"
                                    << "Cifra_token" << QStringList{} << "N";
        // The tag is in small letters here and in capitals elsewhere; both count as a card.
        QTest::newRow("card, label and suffix")
            << "1"
            << "Cifra" << QStringList{"pkcs11"} << "N (Cifra) (da smartcard)";
    }
    void contactTexts()
    {
        QFETCH(QString, ckalabel);
        QFETCH(QString, label);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        makeWizard({"a"}, false, {{"encrypt_show_certificate_ckalabel", ckalabel}});
        QCOMPARE(
            wizard->recipientPage()->contactText(certificate("N", "d", false, tags, label), true),
            expected);
    }

    // With the cache on the chosen list is refilled at every reload, also when the card
    // list failed; the failure texts stand above the contacts.
    void cachedContactsAndFailures()
    {
        makeWizard({"a"});
        wizard->cacheContacts = true;
        // Status 1 with an empty contact list, but with one certificate in the cached list, the
        // fourth argument. It must reach the chosen list in spite of the failure.
        Q_EMIT wizard->encryptionCertificatesReceived(1, {}, {}, {certificate("C", "c")}, {});
        QCOMPARE(list("listWidget_chosen")->count(), 1);
        QCOMPARE(findByName<QLabel>(wizard.get(), "label_contacts")->text(),
                 QString("Non è stato possibile caricare i contatti"));
        // The same cached certificate again: the count stays at one because the list is refilled,
        // not added to. Status 5 means nothing found and has a text other than status 1's.
        Q_EMIT wizard->encryptionCertificatesReceived(5, {}, {}, {certificate("C", "c")}, {});
        QCOMPARE(list("listWidget_chosen")->count(), 1);
        QCOMPARE(findByName<QLabel>(wizard.get(), "label_contacts")->text(),
                 QString("Non sono stati trovati contatti"));
    }

    // A right press on a card certificate or on nothing opens no menu; one on a contact
    // opens it, and its actions do nothing once the list was refilled under it.
    void contextMenus()
    {
        makeWizard({"a"});
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        // Sorted by name, the card certificate is row 0 and the contact row 1.
        Q_EMIT wizard->encryptionCertificatesReceived(
            0, {certificate("A card", "k", false, {"Pkcs11"}), certificate("B contact", "p")}, {},
            {}, {});
        // Counts the requests to remove a contact, which is how the test knows whether a menu
        // action did something.
        QSignalSpy removals(wizard->recipientPage(),
                            &EncryptPage::removeCertificateFromOtherPeople);
        QListWidget *contacts = list("listWidget_contacts");
        auto *menu = wizard->recipientPage()->findChild<QMenu *>();
        // A negative row presses near the bottom of the view, below the two entries, where there
        // is none. The press goes to the viewport because that is the widget that gets the mouse
        // in a list.
        const auto press = [&](int row) {
            const QPoint at = row < 0 ? QPoint(5, contacts->viewport()->height() - 3)
                                      : contacts->visualItemRect(contacts->item(row)).center();
            QTest::mousePress(contacts->viewport(), Qt::RightButton, Qt::NoModifier, at);
        };
        press(0);
        QVERIFY(!menu->isVisible());
        press(-1);
        QVERIFY(!menu->isVisible());
        press(1);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        // Refills the list after the menu was opened for the old entry. The contact is the same
        // one, but the entry the menu belonged to is gone.
        Q_EMIT wizard->encryptionCertificatesReceived(0, {certificate("B contact", "p")}, {}, {},
                                                      {});
        // Triggers each action, the removal among them; none of them may act on an entry that no
        // longer exists.
        for (QAction *action : menu->actions())
            action->trigger();
        QCOMPARE(removals.count(), 0);
        // A fresh press ties the menu to the new entry, now at row 0, and the last action, the
        // removal, works again.
        press(0);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        menu->actions().last()->trigger();
        QCOMPARE(removals.count(), 1);
        // After the request the tabs are disabled, as they are while a contact list is awaited.
        QVERIFY(!findByName<QTabWidget>(wizard.get(), "tabWidget")->isEnabled());
    }

    void directorySearch_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("sent");
        QTest::newRow("ldap") << "ldap://ldap.example" << true;
        QTest::newRow("ldaps") << "ldaps://ldap.example" << true;
        QTest::newRow("capitals") << "LDAP://ldap.example" << false;
        QTest::newRow("leading blank") << " ldap://ldap.example" << false;
        QTest::newRow("http") << "http://ldap.example" << false;
    }
    void directorySearch()
    {
        QFETCH(QString, address);
        QFETCH(bool, sent);
        makeWizard({"a"});
        QSignalSpy requests(wizard->recipientPage(), &EncryptPage::getCertificateFromLdap);
        openDirectoryTab();
        // An old result, so that the search can be seen to empty the list.
        Q_EMIT wizard->certificateLdapListReceived(0, {certificate("Old", "o")});
        QCOMPARE(list("listWidget_ldap")->count(), 1);
        auto *box = findByName<QComboBox>(wizard.get(), "comboBox_address");
        box->setEditText(address);
        // Goes into the first filter row, whose attribute is left as it is; that is the "cn" in
        // the filter checked below.
        findByName<QLineEdit>(wizard.get(), "lineEdit_search")->setText("ros");
        // Started for the accepted addresses too: the recorded texts then stay empty, which proves
        // that no box opened.
        Boxes boxes({QMessageBox::Ok});
        findByName<QAbstractButton>(wizard.get(), "pushButton_search")->click();
        QCOMPARE(requests.count(), sent ? 1 : 0);
        QCOMPARE(boxes.texts,
                 sent ? QStringList{} : QStringList{"L'indirizzo inserito non è valido"});
        if (!sent)
            return;
        // The second argument of the request is the filter, built from the typed text with an
        // asterisk on either side.
        QCOMPARE(requests.first().at(1).toString(), QString("(cn=*ros*)"));
        QCOMPARE(list("listWidget_ldap")->count(), 0); // emptied before the answer
        // Disabled until the answer is in, so no second search can start meanwhile.
        QVERIFY(!findByName<QTabWidget>(wizard.get(), "tabWidget")->isEnabled());
        // An answer without results is still an answer: it sets the text and enables the tabs
        // again.
        Q_EMIT wizard->certificateLdapListReceived(5, {});
        QCOMPARE(findByName<QLabel>(wizard.get(), "label_ldap")->text(),
                 QString("Non sono stati trovati risultati."));
        QVERIFY(findByName<QTabWidget>(wizard.get(), "tabWidget")->isEnabled());
    }

    void searchRows()
    {
        makeWizard({"a"});
        Q_EMIT wizard->encryptionCertificatesReceived(0, {}, {}, {}, {});
        QListWidget *rows = list("listWidget_search");
        // Receiving the contacts makes no filter row; opening the tab does.
        QCOMPARE(rows->count(), 0);
        openDirectoryTab();
        QCOMPARE(rows->count(), 1);
        // Shown again, it keeps its one row.
        auto *tabs = findByName<QTabWidget>(wizard.get(), "tabWidget");
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(1);
        QCOMPARE(rows->count(), 1);
        // The rows are widgets with the same object names inside, so the search has to start from
        // the row's own widget and not from the page.
        const auto rowButton = [&](int row, const char *name) {
            return findByName<QToolButton>(rows->itemWidget(rows->item(row)), name);
        };
        rowButton(0, "toolButton_remove")->click(); // the last row stays
        QCOMPARE(rows->count(), 1);
        // Two clicks make three rows. The text typed in the third marks it, so that its place can
        // be followed when another row is put in.
        rowButton(0, "toolButton_add")->click();
        rowButton(1, "toolButton_add")->click();
        findByName<QLineEdit>(rows->itemWidget(rows->item(2)), "lineEdit_search")->setText("third");
        rowButton(0, "toolButton_add")->click();
        QCOMPARE(rows->count(), 4);
        // "+" on the first row put the new one second: the typed row is now the fourth.
        QCOMPARE(findByName<QLineEdit>(rows->itemWidget(rows->item(3)), "lineEdit_search")->text(),
                 QString("third"));
    }

    // Tab walks the page's fields in the order they stand on the screen, those the other
    // tabs make late included.
    void tabKeyOrder()
    {
        makeWizard({"a"});
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        Q_EMIT wizard->encryptionCertificatesReceived(0, {}, {}, {}, {});
        QWidget *page = wizard->recipientPage();
        // The file and directory tabs' fields join the focus chain when they are made, so the walk
        // has to wait for them.
        QTRY_VERIFY(findByName<QListWidget>(page, "listWidget_file"));
        QWidget *start = findByName<QWidget>(page, "listWidget_contacts");
        QStringList order;
        // Follows the focus chain from the contacts until the chosen list is noted, or all the way
        // round if it is missing. The wizard's own buttons, widgets that Tab does not stop at and
        // unnamed inner widgets are left out.
        for (QWidget *w = start->nextInFocusChain();
             w != start && !order.endsWith("listWidget_chosen"); w = w->nextInFocusChain())
            if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)
                && !w->objectName().isEmpty())
                order << w->objectName();
        QCOMPARE(order,
                 (QStringList{"comboBox_address", "lineEdit_username", "lineEdit_password",
                              "radioButton_or", "radioButton_and", "listWidget_search",
                              "pushButton_search", "listWidget_ldap", "listWidget_file",
                              "pushButton_import", "toolButton_add", "toolButton_remove",
                              "toolButton_add_all", "toolButton_remove_all", "listWidget_chosen"}));

        // And as the key takes it on the directory tab, past the address box's editor.
        QApplication::setActiveWindow(wizard.get());
        // Without an active window there is no focus widget, and the key presses below would have
        // no target.
        QVERIFY(QTest::qWaitForWindowActive(wizard.get()));
        findByName<QTabWidget>(page, "tabWidget")->setCurrentIndex(1);
        findByName<QWidget>(page, "comboBox_address")->setFocus();
        QStringList pressed;
        // The target is asked for anew at each press, since the focus has moved. Fewer names come
        // than in the chain above: fields of hidden tabs are skipped, and of the two radio buttons
        // Tab stops at one.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            pressed << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(pressed, (QStringList{"lineEdit_username", "lineEdit_password", "radioButton_or",
                                       "listWidget_search", "pushButton_search", "listWidget_ldap",
                                       "toolButton_add", "toolButton_remove"}));
    }

    // The address from the settings is put in the box with the first contact list; a later reload
    // neither adds a second entry nor replaces the first, even if the setting has changed.
    void defaultAddressOnce()
    {
        makeWizard({"a"});
        wizard->settings->setValue("encrypt/ldapDefaultAddress", "ldap://first");
        Q_EMIT wizard->encryptionCertificatesReceived(0, {}, {}, {}, {});
        wizard->settings->setValue("encrypt/ldapDefaultAddress", "ldap://second");
        Q_EMIT wizard->encryptionCertificatesReceived(0, {}, {}, {}, {});
        auto *box = findByName<QComboBox>(wizard.get(), "comboBox_address");
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->itemText(0), QString("ldap://first"));
    }

    // With one input the field shows the full output path, with several just the folder. A default
    // folder takes the place of the inputs' own.
    void optionsPage_data()
    {
        QTest::addColumn<int>("inputs");
        QTest::addColumn<bool>("signAndEncrypt");
        QTest::addColumn<QString>("defaultFolder");
        QTest::addColumn<QString>("shown"); // relative to the input folder
        QTest::newRow("one input") << 1 << false << ""
                                   << "in/a0.pdf.p7e";
        QTest::newRow("three inputs") << 3 << false << ""
                                      << "in";
        QTest::newRow("default folder, one input") << 1 << false << "out"
                                                   << "out/a0.pdf.p7e";
        QTest::newRow("default folder, three inputs") << 3 << false << "out"
                                                      << "out";
        QTest::newRow("sign and encrypt shows no output") << 1 << true << "out"
                                                          << "";
    }
    void optionsPage()
    {
        QFETCH(int, inputs);
        QFETCH(bool, signAndEncrypt);
        QFETCH(QString, defaultFolder);
        QFETCH(QString, shown);
        QStringList files;
        for (int i = 0; i < inputs; ++i)
            files << dir.filePath(QString("in/a%1.pdf").arg(i));
        for (const QString &file : files)
            QVERIFY(touch(file));
        makeWizard(files, signAndEncrypt);
        // An empty setting must stay empty; joined to the temporary folder it would become a
        // default folder.
        wizard->settings->setValue("encrypt/default_folder", defaultFolder.isEmpty()
                                                                 ? QString()
                                                                 : dir.filePath(defaultFolder));
        wizard->show();
        // Called directly, so that the page is set up without going through the recipients first.
        wizard->optionsPage()->initializePage();
        auto *field = findByName<QLineEdit>(wizard.get(), "lineEdit_output");
        QWidget *page = wizard->optionsPage();
        // The page is not the one in front, so isVisible() would be false for all its fields.
        // isVisibleTo() tells whether the field would show if the page did.
        QCOMPARE(field->isVisibleTo(page), !signAndEncrypt);
        QCOMPARE(findByName<QCheckBox>(wizard.get(), "checkBox_pem")->isVisibleTo(page),
                 !signAndEncrypt);
        QVERIFY(findByName<QComboBox>(wizard.get(), "comboBox_algorithm")->isVisibleTo(page));
        if (!signAndEncrypt)
            QCOMPARE(field->text(), dir.filePath(shown));

        // The name goes out while the page is validated, so the spy has to be there before.
        QSignalSpy parameters(wizard->optionsPage(), &EncryptOptionsPage::setEncryptionPar);
        QVERIFY(wizard->optionsPage()->validatePage());
        const QString first = parameters.first().at(0).toString();
        // Three cases: one input uses the path in the field; sign and encrypt puts a0.pdf.p7e
        // beside the input although the settings name "out"; several inputs add a0.pdf.p7e to the
        // folder shown.
        if (inputs == 1 && !signAndEncrypt)
            QCOMPARE(first, dir.filePath(shown));
        else if (signAndEncrypt)
            QCOMPARE(first, files.first() + ".p7e");
        else
            QCOMPARE(first, dir.filePath(shown) + "/a0.pdf.p7e");
        // One name even with three inputs: at this point just the first output is settled, and the
        // further ones are named as their turn comes.
        QCOMPARE(wizard->outputFiles, QStringList{first});
        // The rows share these folders, and a file or folder left over could change the output
        // names of the next row.
        QDir(dir.filePath("in")).removeRecursively();
        QDir(dir.filePath("out")).removeRecursively();
    }

    void algorithms()
    {
        // This key adds AES-128 as a third choice; without it the box has two, as the second half
        // of the test shows.
        makeWizard({"a"}, false, {{"encrypt_enable_aes_128", "1"}});
        // The settings were already read in makeWizard(), so they have to be read again after the
        // change.
        wizard->settings->setValue("encrypt/algorithm", 2);
        wizard->readDefaultConfiguration();
        // The page's form is made on its first visit.
        wizard->optionsPage()->initializePage();
        // A second visit to the page must not fill the box again: the count stays at three.
        wizard->optionsPage()->initializePage();
        auto *box = findByName<QComboBox>(wizard.get(), "comboBox_algorithm");
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentText(), QString("AES-128-CBC"));

        // An algorithm not offered selects nothing; going on uses 0.
        makeWizard({"a"});
        // Set again, because makeWizard() removed the settings file. Here 2 stands for an
        // algorithm that is not in the box.
        wizard->settings->setValue("encrypt/algorithm", 2);
        wizard->readDefaultConfiguration();
        wizard->optionsPage()->initializePage();
        // Looked up anew: the earlier box went with the earlier wizard.
        box = findByName<QComboBox>(wizard.get(), "comboBox_algorithm");
        QCOMPARE(box->count(), 2);
        // No entry is chosen in the user's place; the 0 checked below comes from validating the
        // page with nothing selected.
        QCOMPARE(box->currentIndex(), -1);
        QVERIFY(wizard->optionsPage()->validatePage());
        QCOMPARE(wizard->algorithm, 0);
    }

    void overwriteQuestionAndDestroyBox()
    {
        const QString input = dir.filePath("b.pdf");
        QVERIFY(touch(input));
        // The output name of the single input is already taken. The page keeps that name and asks,
        // where several files would get a numbered one.
        QVERIFY(touch(input + ".p7e"));
        makeWizard({input});
        wizard->optionsPage()->initializePage();
        {
            Boxes boxes({QMessageBox::No});
            // No keeps the user on the page, since a page that does not validate cannot be left.
            QVERIFY(!wizard->optionsPage()->validatePage());
            QCOMPARE(boxes.texts, QStringList{"Il file esiste già vuoi sovrascriverlo?"});
        }
        {
            // A new object in its own block, so that the first one's timer has stopped and cannot
            // take this box.
            Boxes boxes({QMessageBox::Yes});
            QVERIFY(wizard->optionsPage()->validatePage());
        }
        auto *destroy = findByName<QCheckBox>(wizard.get(), "checkBox_destroy");
        wizard->show();
        // The box acts on the wizard at each click, in both directions, without waiting for the
        // page to be left.
        destroy->click();
        QVERIFY(wizard->deleteInput);
        destroy->click();
        QVERIFY(!wizard->deleteInput);
    }

    // Three files with the contacts cache: three results, the cache asked once, between
    // the first and the second file; each further file named and sent in order.
    void perFileLoopWithCache()
    {
        const QString a = dir.filePath("loop/a.txt"), b = dir.filePath("loop/b.txt"),
                      c = dir.filePath("loop/c.txt");
        for (const QString &f : {a, b, c})
            QVERIFY(touch(f));
        makeWizard({a, b, c});
        wizard->cacheContacts = true;
        // Set directly in place of the options page, which this test does not visit.
        wizard->outputLocation = dir.filePath("loop/out");
        // One list for all four signals, so that their order among each other is checked and not
        // just their number.
        QStringList events;
        connect(wizard.get(), &EncryptWizard::cacheContactsList, this,
                [&]() { events << "cache"; });
        connect(wizard.get(), &EncryptWizard::setInputFilename, this,
                [&](const QString &f) { events << QFileInfo(f).fileName(); });
        connect(wizard.get(), &EncryptWizard::setEncryptionPar, this,
                [&](const QString &o, QSignTypes::EncryptAlgorithm, bool) {
                    events << QFileInfo(o).fileName();
                });
        connect(wizard.get(), &EncryptWizard::requestEncrypt, this, [&]() { events << "encrypt"; });
        // Ends the first file. With the cache on this asks for the contacts to be saved and starts
        // no file yet.
        wizard->onEncryptEnd(0);
        wizard->onEncryptEnd(0); // the cache's answer
        // A failed second file does not stop the run: its code is kept and the third file is sent.
        wizard->onEncryptEnd(3);
        wizard->onEncryptEnd(0);
        // Four answers give three results, because the second one belonged to the cache.
        QCOMPARE(wizard->results, (QList<int>{0, 3, 0}));
        QCOMPARE(events, (QStringList{"cache", "b.txt", "b.txt.p7e", "encrypt", "c.txt",
                                      "c.txt.p7e", "encrypt"}));
        // The index of the last file; it does not run past the end of the list.
        QCOMPARE(wizard->currentIndex, 2);
    }

    // A failed first file is never destroyed; a destruction that fails asks until the
    // user gives up, and the flag stays false.
    void destroyingOriginals()
    {
        const QString kept = dir.filePath("d/kept.txt");
        QVERIFY(touch(kept));
        // The folder stands in for a file that cannot be destroyed, which makes the destruction
        // fail at each attempt.
        const QString stuck = dir.filePath("d/stuck");
        QVERIFY(QDir().mkpath(stuck)); // a folder cannot be overwritten as a file
        const QString gone = dir.filePath("d/gone.txt");
        QVERIFY(touch(gone));
        makeWizard({kept, stuck, gone});
        wizard->deleteInput = true;
        wizard->outputLocation = dir.filePath("d/out");
        // Two boxes for the same file: the first failure is answered with another try, the second
        // ends the attempts.
        Boxes boxes({QMessageBox::Retry, QMessageBox::Cancel});
        // The encryption failed, so the original is the only copy and is not touched, even though
        // deletion is on; no box opens either.
        wizard->onEncryptEnd(1);
        wizard->onEncryptEnd(0);
        wizard->onEncryptEnd(0);
        // Both boxes come from "stuck"; the other two files ask nothing.
        QCOMPARE(boxes.texts.size(), 2);
        QVERIFY(boxes.texts.first().contains(stuck));
        // One flag per input, in input order, so the page at the end can tell which originals are
        // gone.
        QCOMPARE(wizard->deleted, (QList<bool>{false, false, true}));
        QVERIFY(QFileInfo::exists(kept));
        QVERIFY(!QFileInfo::exists(gone));
    }

    // The button needs three things: more than one file, a run that came from sign, and the
    // setting at "1". Each row after the first takes away one of them.
    void reportButton_data()
    {
        QTest::addColumn<int>("inputs");
        QTest::addColumn<bool>("signAndEncrypt");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("shown");
        QTest::newRow("two files from sign, report on") << 2 << true << "1" << true;
        QTest::newRow("one file") << 1 << true << "1" << false;
        QTest::newRow("not from sign") << 2 << false << "1" << false;
        QTest::newRow("report off") << 2 << true << "0" << false;
    }
    void reportButton()
    {
        QFETCH(int, inputs);
        QFETCH(bool, signAndEncrypt);
        QFETCH(QString, setting);
        QFETCH(bool, shown);
        QStringList files;
        for (int i = 0; i < inputs; ++i)
            files << QString("/in/f%1.p7m").arg(i);
        makeWizard(files, signAndEncrypt, {{"sign_end_report", setting}});
        // The final page tells the fate of each input, so there must be one result for each before
        // it is opened.
        wizard->results = QList<int>(inputs, 0);
        // Starting from the final page and restarting opens it without any encryption having run.
        wizard->setStartId(EncryptWizard::FinalPage);
        wizard->restart();
        wizard->show();
        auto *button = findByName<QPushButton>(wizard.get(), "pushButton_report");
        QVERIFY(button);
        QCOMPARE(button->isVisible(), shown);
        // The work is over, so there is nothing left to cancel.
        QVERIFY(!wizard->button(QWizard::CancelButton)->isVisible());
    }

    // The report lands in the destination root, else beside the first output; a folder
    // it cannot be written to gives a warning naming it, not the success box.
    void reportFile()
    {
        const QString root = dir.filePath("report/dst");
        QVERIFY(QDir().mkpath(root));
        // The angle brackets test that the name reaches the text file as it is, neither taken for
        // markup nor left escaped.
        makeWizard({"/in/a<1>.p7m", "/in/b.p7m"}, true, {{"sign_end_report", "1"}});
        wizard->destinationRoot = root;
        wizard->outputFiles = QStringList{root + "/a<1>.p7m.p7e", root + "/b.p7m.p7e"};
        // One success and one failure, so that both kinds of line are found in the report.
        wizard->results = QList<int>{0, 2};
        wizard->setStartId(EncryptWizard::FinalPage);
        wizard->restart();
        wizard->show();
        auto *button = findByName<QPushButton>(wizard.get(), "pushButton_report");
        {
            Boxes boxes({QMessageBox::Ok});
            button->click();
            QCOMPARE(boxes.texts, QStringList{"Report salvato correttamente"});
        }
        // The file has a fixed name and lies in the destination root, not beside the inputs.
        QFile report(root + "/encryption_report.txt");
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(report.readAll());
        // Plain text from the first character: the heading stands without the tags it has on the
        // page.
        QVERIFY2(text.startsWith("Operazione conclusa"), qPrintable(text));
        QVERIFY(text.contains("Il file /in/a<1>.p7m è stato cifrato correttamente"));
        QVERIFY(text.contains("Non è stato possibile cifrare il file /in/b.p7m"));
        QVERIFY(!text.endsWith('\n'));

        // With no destination root the report goes beside the first output. That folder was not
        // created, so writing fails.
        wizard->destinationRoot.clear();
        wizard->outputFiles = QStringList{dir.filePath("report/missing/a.p7e")};
        // Opens the final page again with the changed paths; the button is looked up again
        // afterwards.
        wizard->restart();
        Boxes boxes({QMessageBox::Ok});
        findByName<QPushButton>(wizard.get(), "pushButton_report")->click();
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts.first().contains(dir.filePath("report/missing")));
    }

    // The default certificates join the chosen ones, even one already chosen, and the
    // first file is sent with the pages before gone.
    void waitPageSendsTheFirstFile()
    {
        makeWizard({"a", "b"});
        const QCertificate chosen = certificate("Bianchi Anna", "enc");
        wizard->recipients = {chosen};
        // Base64 of the bytes, as these certificates are kept in the settings. The first is the
        // one already chosen.
        wizard->defaultCertificates = {QString::fromLatin1(QByteArray("enc").toBase64()),
                                       QString::fromLatin1(QByteArray("other").toBase64())};
        // Entering the page sends the request, so the spy must stand before the restart.
        QSignalSpy requests(wizard.get(), &EncryptWizard::requestEncrypt);
        wizard->setStartId(EncryptWizard::WaitPage);
        wizard->restart();
        // One request for two inputs: the second file waits for the first one's answer.
        QCOMPARE(requests.count(), 1);
        const auto sent = requests.first().at(0).value<QList<QCertificate>>();
        // One chosen and two default ones. Here equal certificates are not merged, unlike in the
        // chosen list of the recipient page.
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.at(1).data.der, QByteArray("enc"));
        QCOMPARE(sent.at(2).data.der, QByteArray("other"));
        // The earlier pages are taken out of the wizard, so the user cannot go back and change
        // recipients or options while files are encrypted.
        QVERIFY(!wizard->page(EncryptWizard::RecipientPage));
        QVERIFY(!wizard->page(EncryptWizard::OptionsPage));
        const QList<QLabel *> labels = wizard->currentPage()->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [](QLabel *l) { return l->text() == "Cifra dei file in corso..."; }));
    }

    // While files are encrypted a close asks first: No goes on, and a run that ends
    // while the question is open hides it and stays on the result page.
    void stopQuestionDuringTheRun()
    {
        makeWizard({dir.filePath("run/a.txt")});
        wizard->setStartId(EncryptWizard::WaitPage);
        // The request sent on entering the page is answered by nobody here, so the run stays under
        // way until the test calls onEncryptEnd().
        wizard->restart();
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        QCOMPARE(wizard->currentId(), int(EncryptWizard::WaitPage));
        {
            Boxes boxes({QMessageBox::No});
            // False means that the window refused to close.
            QVERIFY(!wizard->close());
            QCOMPARE(boxes.texts,
                     QStringList{"L'operazione di cifratura verrà interrotta. Continuare?"});
            QVERIFY(wizard->isVisible());
        }
        // close() below waits in the question's own event loop; the timer fires in there and ends
        // the run with the question still open. No Boxes object is used, so nothing else can close
        // it.
        QTimer::singleShot(100, wizard.get(), [this]() { wizard->onEncryptEnd(0); });
        QVERIFY(!wizard->close()); // returns once the result page has hidden the question
        QCOMPARE(wizard->currentId(), int(EncryptWizard::FinalPage));
        QVERIFY(wizard->isVisible());
        // The question is a box the wizard keeps, so it can be hidden from outside when the run
        // ends.
        QVERIFY(!wizard->stopBox->isVisible());
        QVERIFY(wizard->close()); // on the result page: no question
    }

    // Yes asks the call under way to stop and keeps the window: the call's cancelled
    // answer ends the run, no further file starts, and the result page says the run was
    // stopped and what became of each file.
    void yesStopsTheRunAndTellsIt()
    {
        const QString a = dir.filePath("stop/a.txt"), b = dir.filePath("stop/b.txt");
        for (const QString &f : {a, b})
            QVERIFY(touch(f));
        makeWizard({a, b});
        wizard->outputLocation = dir.filePath("stop/out");
        wizard->setStartId(EncryptWizard::WaitPage);
        wizard->restart();
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        // Made after the restart, so the request for the first file is not counted and any count
        // above zero would be a further file.
        QSignalSpy requests(wizard.get(), &EncryptWizard::requestEncrypt);
        // The stop request is not part of the wizard but shared in the process, so one left over
        // from another test would spoil this one.
        QVERIFY(!EngineStop::requested());
        {
            Boxes boxes({QMessageBox::Yes});
            // Even with Yes the window does not close: it has to stay to show what was done.
            QVERIFY(!wizard->close());
        }
        QVERIFY(wizard->isVisible());
        // The run is still waiting for the call under way; the page changes with its answer and
        // not with the click.
        QCOMPARE(wizard->currentId(), int(EncryptWizard::WaitPage));
        QVERIFY(EngineStop::requested());
        // The cancelled answer of the first file. It must end the run and also clear the request,
        // or the next run would be stopped at once.
        wizard->onEncryptEnd(EngineStatus::Cancelled);
        QVERIFY(!EngineStop::requested());
        QCOMPARE(requests.count(), 0);
        QCOMPARE(wizard->currentId(), int(EncryptWizard::FinalPage));
        const QString text = wizard->findChild<QTextBrowser *>()->toPlainText();
        QVERIFY2(text.contains("Operazione interrotta"), qPrintable(text));
        // The same text for both files: the first was interrupted, the second was not begun.
        for (const QString &f : {a, b})
            QVERIFY2(text.contains("Il file " + f
                                   + " non è stato cifrato: l'operazione è stata interrotta"),
                     qPrintable(text));
        QVERIFY(wizard->close());
    }

    // Each row gives the configuration keys and the module path expected in the request for the
    // certificate list. An empty path means that cards are left out.
    void configuration_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("customModule"); // "sign/pkcs11" of default.conf
        QTest::addColumn<QString>("pkcs11"); // "@" the program folder, "%p" the profile
        QTest::newRow("defaults") << Keys{} << ""
                                  << "@/libVessolk.so";
        // "RELATIVE" is understood in capitals too and puts the program folder before the name.
        QTest::newRow("relative in capitals")
            << Keys{{"sign_pkcs11", "lib.so"}, {"sign_pkcs11_path", "RELATIVE"}} << ""
            << "@/lib.so";
        // With any other value, here "abs", the path is used as it stands.
        QTest::newRow("as given") << Keys{{"sign_pkcs11", "/x/lib.so"}, {"sign_pkcs11_path", "abs"}}
                                  << ""
                                  << "/x/lib.so";
        QTest::newRow("no card certificates") << Keys{{"encrypt_use_smartcard_cert", "0"}} << ""
                                              << "";
        // The user's own module, switched on and present, is used even though card certificates
        // are off.
        QTest::newRow("custom module, even without card certificates")
            << Keys{{"encrypt_use_smartcard_cert", "0"}, {"sign_pkcs11_custom", "1"}} << "custom.so"
            << "%p/custom.so";
        QTest::newRow("custom module switched off")
            << Keys{{"sign_pkcs11_custom", "0"}} << "custom.so"
            << "@/libVessolk.so";
        // A module that is switched on but not on disk is passed over, and the default one is
        // used.
        QTest::newRow("custom module missing") << Keys{{"sign_pkcs11_custom", "1"}} << "missing.so"
                                               << "@/libVessolk.so";
    }
    void configuration()
    {
        QFETCH(Keys, keys);
        QFETCH(QString, customModule);
        QFETCH(QString, pkcs11);
        QTemporaryDir profile;
        // Just this one file exists, which is what makes "missing.so" the missing one.
        QVERIFY(touch(profile.filePath("custom.so")));
        {
            // The block ends before the wizard reads the file: QSettings writes its values out at
            // the latest when it is destroyed.
            QSettings conf(profile.filePath("default.conf"), QSettings::IniFormat);
            if (!customModule.isEmpty())
                conf.setValue("sign/pkcs11", profile.filePath(customModule));
        }
        // Points the wizard to this test's own profile instead of the shared one that makeWizard()
        // set.
        keys.insert("profile_path", profile.path());
        // The empty parts, between the two commas and after the last one, must be dropped: two
        // certificates remain.
        keys.insert("encrypt_default_certs", "QUJD,,REVG,");
        keys.insert("encrypt_ldapaddress", "ldap://seed");
        makeWizard({"a"});
        QSignalSpy lists(wizard.get(), &EncryptWizard::loadCertificateList);
        // Takes the place of the engine's answer at start, with status 0. It applies the keys and
        // asks for the certificate list in the same call.
        wizard->onApplicationLoaded(keys, 0);
        QCOMPARE(lists.count(), 1);
        QString expected = pkcs11;
        // The folders differ from machine to machine and from run to run, so the table holds marks
        // that are replaced here.
        expected.replace('@', resourcesDirPath(false).absolutePath()).replace("%p", profile.path());
        QCOMPARE(lists.first().at(0).toString(), expected);
        QCOMPARE(wizard->defaultCertificates, (QStringList{"QUJD", "REVG"}));
        // The configured address is stored among the user's settings, from where the directory tab
        // takes it.
        QCOMPARE(wizard->settings->value("encrypt/ldapDefaultAddress").toString(),
                 QString("ldap://seed"));
        QVERIFY(wizard->loadingBox->isVisible() || !wizard->isVisible());
    }

    // F5 anywhere reloads the list; the stop question only while files are encrypted.
    void refreshKeyAndStopQuestion()
    {
        makeWizard({"a"});
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        QSignalSpy reloads(wizard.get(), &EncryptWizard::loadCertificateList);
        // Sent to the window itself and not to a list, since the key must work wherever the focus
        // is.
        QTest::keyClick(wizard.get(), Qt::Key_F5);
        QCOMPARE(reloads.count(), 1);
        // No Boxes object is there to answer, so a question at this point would leave the test
        // hanging.
        QVERIFY(wizard->close()); // before the run: no question
        QVERIFY(!wizard->isVisible());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the code moc makes for it is included after
// it.
QTEST_MAIN(TestEncryptWizard)
#include "tst_encryptwizard.moc"
