// Shows the details dialog for the demo certificates and saves a picture of every tab:
// certificate_preview <folder for the demo certificates> <output folder>.
// Run under Xvfb to see the dialog as users do.

#include "pyembed.h"
#include "qcertificatedlg.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        qWarning("usage: certificate_preview <certificate folder> <output folder>");
        return 2;
    }
    if (!PyEmbed::initialize(QStringLiteral("certificate_preview")))
        return 1;
    const PyEmbed::Object module = PyEmbed::importModule(QStringLiteral("demofiles"));
    const PyEmbed::CallResult listed =
        PyEmbed::call(module, QStringLiteral("demo_certificates"), {args.at(1)});
    const QVariantList certificates = listed.value.toList();
    if (certificates.isEmpty())
        return 1;

    QList<QPair<QString, QCertificateData>> shown;
    for (const QVariant &entry : certificates) {
        const QVariantMap dict = entry.toMap();
        shown << qMakePair(dict.value(QStringLiteral("demo_name")).toString(),
                           QCertificateData::parseCertificate(dict, true));
    }
    // The issuing authority, as the path tab opens it: the general form.
    QCertificateData authority = shown.first().second.chain.value(0);
    authority.chain = shown.first().second.chain.mid(1);
    shown << qMakePair(QStringLiteral("ca"), authority);

    QDir output(args.at(2));
    for (const auto &[name, data] : shown) {
        QCertificateDlg dialog(nullptr);
        dialog.populate(data);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return 1;
        auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QTest::qWait(100);
            dialog.grab().save(output.filePath(QStringLiteral("%1-%2.png").arg(name).arg(tab)));
        }
    }
    PyEmbed::finalize();
    return 0;
}
