#pragma once

#include <QString>
#include <QTemporaryDir>

// A throw-away program folder: tests put into it the plug-ins, configuration and programs a case
// needs.
class ProgramFolderFixture {
public:
    ProgramFolderFixture();

    QString Path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

    // Copies a sample model ("ZMR3-16.CML") or a program from the build's program folder.
    void CopyFromProgramFolder(const QString& name, const QString& as = QString());
    // Copies a test-double plug-in ("Failing.CML") from the test plug-ins.
    void CopyTestPlugin(const QString& name, const QString& as = QString());
    void CopySampleModels();
    void WriteFile(const QString& name, const QByteArray& contents);

    static QString BuildProgramFolder();

private:
    void Copy(const QString& from, const QString& to);

    QTemporaryDir dir_;
};
