/*
 * Writes the programs and link files that the launcher's tests use and reads back what a launch
 * left. The script of writeRecorder() leaves one "record-PID" file of key=value lines per run in
 * RECORD_DIR, and readRecords() turns these into Record values. The script writes under a ".part"
 * name and renames the file at its very end, so a reader that skips ".part" gets whole records.
 */
#include "recorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

bool writeRecorder(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The wait for the pid file ends after 250 rounds of 0.02 seconds, about 5 seconds, so a
    // launch that writes no id still leaves a record.
    file.write(R"SH(#!/bin/sh
out="$RECORD_DIR/record-$$"
# The launcher writes the pid file after the start: give it a moment.
if [ -n "$RECORD_PIDFILE" ]; then
  i=0
  while [ ! -s "$RECORD_PIDFILE" ] && [ $i -lt 250 ]; do sleep 0.02; i=$((i+1)); done
fi
{
  printf 'pid=%s\n' "$$"
  printf 'cwd=%s\n' "$(pwd -P)"
  for v in LD_LIBRARY_PATH PYTHONPATH PYTHONHOME INTPLAT RESOURCEDIR RWROOT; do
    printf 'var.%s=%s\n' "$v" "$(printenv "$v")"
  done
  [ -n "$RECORD_PIDFILE" ] && printf 'pidfile=%s\n' "$(cat "$RECORD_PIDFILE" 2>/dev/null)"
  for a in "$@"; do printf 'arg=%s\n' "$a"; done
} > "$out.part"
if [ -n "$RECORD_HOLD" ]; then
  while [ ! -e "$RECORD_HOLD" ]; do sleep 0.02; done
fi
[ -n "$RECORD_TOUCH" ] && printf '[state]\nready=1\n' > "$RECORD_TOUCH"
mv "$out.part" "$out"
)SH");
    file.close();
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ExeOwner);
}

QList<Record> readRecords(const QString &folder)
{
    // QDir::Time puts the newest first; the reversal below gives oldest first.
    QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("record-*")}, QDir::Files, QDir::Time);
    std::reverse(files.begin(), files.end());
    QList<Record> records;
    for (const QFileInfo &info : files) {
        if (info.suffix() == QLatin1String("part"))
            continue;
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        Record record;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            // Split at the first "=" only: "arg=a=b" gives the argument "a=b". The empty piece
            // after the last line end matches no key.
            const QString key = line.section(QLatin1Char('='), 0, 0);
            const QString value = line.section(QLatin1Char('='), 1);
            if (key == QLatin1String("pid"))
                record.pid = value;
            else if (key == QLatin1String("cwd"))
                record.cwd = value;
            else if (key == QLatin1String("arg"))
                record.arguments.append(value);
            else if (key == QLatin1String("pidfile"))
                record.pidFileContent = value;
            else if (key.startsWith(QLatin1String("var.")))
                record.variables.insert(key.mid(4), value);
        }
        records.append(record);
    }
    return records;
}

bool writeLink(const QString &path, const QMap<QString, QVariant> &values)
{
    QSettings link(path, QSettings::IniFormat);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        link.setValue(it.key(), it.value());
    // QSettings may write later; sync() writes now, so that status() covers the write and a reader
    // finds the file.
    link.sync();
    return link.status() == QSettings::NoError;
}
