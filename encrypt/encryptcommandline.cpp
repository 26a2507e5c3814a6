#include "encryptcommandline.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString signAndEncryptOption = QStringLiteral("--signandencrypt");
const QString rootDirOption = QStringLiteral("--rootdir");

void walkFolder(const QString &folder, QSet<QString> &entered,
                const std::function<void(const QString &)> &add)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || entered.contains(canonical))
        return;
    entered.insert(canonical);
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            walkFolder(entry.absoluteFilePath(), entered, add);
        else if (entry.isFile())
            add(QDir::toNativeSeparators(entry.absoluteFilePath()));
    }
}

} // namespace

bool EncryptCommandLine::parse(const QStringList &arguments, EncryptCommandLine &line)
{
    line = EncryptCommandLine();
    if (arguments.size() < 2)
        return false;
    line.signAndEncrypt = arguments.at(1) == signAndEncryptOption;
    int index = line.signAndEncrypt ? 2 : 1;
    if (index >= arguments.size())
        return false;
    if (arguments.at(index) == rootDirOption) {
        ++index;
        if (index + 1 >= arguments.size())
            return false;
        line.rootDir = true;
        line.sourceRoot = arguments.at(index);
        line.destinationRoot = arguments.at(index + 1);
        return true;
    }
    line.files = arguments.mid(index);
    return true;
}

void EncryptCommandLine::walk(const QString &folder,
                              const std::function<void(const QString &)> &add)
{
    QSet<QString> entered;
    walkFolder(folder, entered, add);
}
