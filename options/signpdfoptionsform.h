#pragma once

// The "Firma PDF" tab: the visible signature's defaults of the group "pdfoptions" of
// "default.conf" (stamp image, page, size, corner, location, reason, and the subject
// attributes shown in the signature text).

#include "settingsbaseline.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

class QSettings;

namespace Ui {
class SignPdfOptionsForm;
}

class SignPdfOptionsForm : public QWidget {
    Q_OBJECT

public:
    SignPdfOptionsForm(QWidget *parent, QHash<QString, QString> configuration);
    ~SignPdfOptionsForm() override;

    void setSignPdfOptionsForm(QSettings *settings);
    void saveSignPdfOptionsForm(QSettings *settings, QHash<QString, QString> configuration);
    void resetSignPdfOptionsForm();

    int defaultWidth() const { return defaultWidthPercent; }

    // Whether a chosen stamp image keeps within the size and pixel limits; a file that is
    // no image counts as 0 by 0 pixels.
    bool stampWithinLimits(const QString &path) const;

    // Where the device volumes are; tests point them elsewhere.
    static void setVolumesForTesting(const QString &root, const QString &flash);

public Q_SLOTS:
    void onSpinWidthChanged(int value);
    void onSpinHeigthChanged(int value);
    void onThumbButtonClicked();
    void restoreButtonClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    // What a save would write, as the user's controls stand (the stamp as the field shows it).
    SettingsBaseline::Entries entries(const QHash<QString, QString> &configuration) const;
    void setRdn(const QStringList &rdn);

    Ui::SignPdfOptionsForm *ui;
    QHash<QString, QString> configuration;
    QSettings *settings = nullptr;
    SettingsBaseline shown;
    int defaultWidthPercent = 20;
    int defaultHeightPercent = 10;
    qint64 maxStampBytes = 0x200000;
    int maxStampWidth = 1024;
    int maxStampHeight = 768;
};
