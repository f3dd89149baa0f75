#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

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

// The same for many texts in a row, with one converter: making a converter costs far more than
// converting a name.
class TWin1251Encoder {
public:
    TWin1251Encoder();
    QByteArray Encode(const QString& text);

private:
    QStringEncoder encoder_;
};

class TWin1251Decoder {
public:
    TWin1251Decoder();
    QString Decode(const QByteArray& bytes);

private:
    QStringDecoder decoder_;
};

}  // namespace CodePage
