// A temporary folder for a test, with helpers to put files in it and read them back.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace common::testing {

// Removed with everything in it when it goes. A folder that cannot be made or a file that cannot
// be written stops the test program with the path and the cause, under GoogleTest and QtTest
// alike: no case runs on a fixture that is not there.
class TestFolder {
  public:
    TestFolder() {
        if (!dir_.isValid()) {
            qFatal("cannot make a test folder: %s", qPrintable(dir_.errorString()));
        }
    }

    QString path() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            qFatal("cannot write %s: %s", qPrintable(file.fileName()),
                   qPrintable(file.errorString()));
        }
    }

    QByteArray read(const QString& name) const {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly)) return "(missing)";
        return file.readAll();
    }

    // The names in the folder, FIFOs and other special files included.
    QStringList entries() const {
        return QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                      QDir::System);
    }

  private:
    QTemporaryDir dir_;
};

}  // namespace common::testing
