#pragma once

// Where the programs find their folders (the program folder, the shared resources
// folder), path expansion of the settings, and copying, listing and removing trees.

#include <QDir>
#include <QString>
#include <QStringList>

QDir applicationsWorkingPath();
QDir findCommonResourcesDirPath();
QDir findCommonResourcesDirPath(const QDir &programFolder);
QDir resourcesDirPath(bool common);
QString applicationPath(const QString &name);

// The platform's name in per-platform keys and file names ("load_linux/confpath").
QString getSystemName();

// Whether "%exepath%" is replaced by strExpandPath. Each program sets its own form
// at start-up; the full form is the default.
enum class PathExpansion { Full, KeepExePath };
void setPathExpansion(PathExpansion form);
PathExpansion pathExpansion();

QString strExpandPath(const QString &path);
QString strExpandPath(const QString &path, PathExpansion form);
QDir expandPath(const QString &path);

bool copyDir(const QDir &source, const QDir &target, bool overwrite, bool makeWritable);
// copyDir for the profile: the copied files get 0600, the folders it creates 0700.
bool copyDirOwnerOnly(const QDir &source, const QDir &target, bool overwrite);
// Removes the folder and everything in it; links (the folder itself included) are
// removed as links, never followed.
bool removeDir(const QString &path);
void listDir(const QString &folder, QStringList &list, QString suffix, bool recursive);
