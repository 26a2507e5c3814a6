// Shows one form of the settings program alone, filled from a settings file, so that it
// can be looked at (and photographed) under a real X server:
//   options_formgallery general|proxy|sign|signpdf|encrypt|account [settings file]

#include "encryptoptionsform.h"
#include "generaloptionsform.h"
#include "proxyform.h"
#include "rmconfigureaccountpanel.h"
#include "signoptionsform.h"
#include "signpdfoptionsform.h"

#include "qsigntypes.h"

#include <QApplication>
#include <QResource>
#include <QSettings>

// The first argument picks the form, the second names the settings file, and the third, read only
// for the general form, is the profile folder. A profile therefore needs a settings file before
// it.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Registered before a form is built, so that resource paths looked up in a constructor can
    // already resolve.
    QResource::registerResource(QStringLiteral(SUITE_COMMONS "/rcc/options.rcc"));
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("general");
    // Without a file the settings come from /dev/null and are empty, so the forms show their own
    // defaults.
    QSettings settings(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/dev/null"),
                       QSettings::IniFormat);
    // Only the sign and signpdf forms take this configuration.
    const QHash<QString, QString> all{{"enable_remote_signature", "1"},
                                      {"options_show_input_folder", "1"},
                                      {"sign_pkcs11_custom", "1"},
                                      {"sign_legal", "conf"},
                                      {"sign_algorithm", "conf"},
                                      {"options_show_certificate_revocation_check_option", "1"},
                                      {"options_show_certificate_chain_check_option", "1"},
                                      {"options_show_delete_file_after_sign_check_option", "1"},
                                      {"sign_pades_subject_format", "$RDN_USER_DEFINED$"}};
    // Each branch below sets this, and the form has no parent, so it is deleted by hand at the
    // end.
    QWidget *form = nullptr;
    if (which == QLatin1String("proxy")) {
        auto *proxy = new ProxyForm;
        // The values are fixed here; the settings file is not read for this form.
        proxy->hidePac(true);
        proxy->setOption(ManualProxy, ProxyGeneric);
        proxy->setHost(QStringLiteral("proxy.example.it"), ProxyGeneric);
        proxy->setPort(QStringLiteral("8080"), ProxyGeneric);
        proxy->setOption(SameAsGeneric, ProxyLdap);
        form = proxy;
    } else if (which == QLatin1String("sign")) {
        auto *sign = new SignOptionsForm(nullptr, all);
        sign->setSignOptionConfiguration(&settings, all);
        form = sign;
    } else if (which == QLatin1String("signpdf")) {
        auto *pdf = new SignPdfOptionsForm(nullptr, all);
        pdf->setSignPdfOptionsForm(&settings);
        form = pdf;
    } else if (which == QLatin1String("encrypt")) {
        auto *encrypt = new EncryptOptionsForm;
        encrypt->enableAES128();
        encrypt->setComboBoxEncryptAlgo(QSignTypes::Aes256Cbc);
        form = encrypt;
    } else if (which == QLatin1String("account")) {
        form = new RMConfigureAccountPanel;
    } else {
        // Also reached by an unknown form name. Without a profile argument QDir gets an empty
        // path, which means the current folder.
        auto *general = new GeneralOptionsForm;
        general->setLanguages({QStringLiteral("it_IT"), QStringLiteral("en_US")});
        general->enableOptionStartUpdate(true);
        general->enableOptionStartTSLUpdate(true);
        const QString profile = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
        general->setTSLStatus(QDir(profile));
        general->setUpdateStatus(QDir(profile));
        form = general;
    }
    form->show();
    const int code = app.exec();
    // Deleted while the application and the settings still exist: a widget must not outlive
    // QApplication, and some forms were given a pointer to the settings.
    delete form;
    return code;
}
