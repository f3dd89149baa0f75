#pragma once

#include <QByteArray>
#include <QString>

// Conversions between the program's texts and the 8-bit code pages of files and plug-ins.
namespace CodePage {

// Text handed over by a shared library in the system's 8-bit code page.
QString FromSystem(const char* text);

// Windows-1251, the code page of the texts stored in project files. Characters that code page
// cannot hold become '?'.
QByteArray ToWin1251(const QString& text);
QString FromWin1251(const QByteArray& bytes);
// Every character of the text has a place in Windows-1251 (and so is read back as written).
bool HoldsWin1251(const QString& text);

}  // namespace CodePage
