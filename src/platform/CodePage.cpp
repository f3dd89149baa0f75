#include "platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace CodePage {

QString FromSystem(const char* text) { return text ? QString::fromLocal8Bit(text) : QString(); }

QByteArray ToWin1251(const QString& text) {
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
    return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
}

QString FromWin1251(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    return decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromLatin1(bytes);
}

bool HoldsWin1251(const QString& text) {
    return FromWin1251(ToWin1251(text)) == text;
}

}  // namespace CodePage
