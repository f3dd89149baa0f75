/*
 * Wraps Qt's string converters: the free functions build a new converter for each call, while the
 * classes keep one for repeated use. Where Qt has no windows-1251 converter, Latin-1 is used in
 * its place for both directions.
 */
#include "platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace CodePage {

QString FromSystem(const char* text) { return text ? QString::fromLocal8Bit(text) : QString(); }

QByteArray ToWin1251(const QString& text) { return TWin1251Encoder().Encode(text); }

QString FromWin1251(const QByteArray& bytes) { return TWin1251Decoder().Decode(bytes); }

TWin1251Encoder::TWin1251Encoder() : encoder_("windows-1251", QStringConverter::Flag::Stateless) {}

QByteArray TWin1251Encoder::Encode(const QString& text) {
    return encoder_.isValid() ? QByteArray(encoder_.encode(text)) : text.toLatin1();
}

TWin1251Decoder::TWin1251Decoder() : decoder_("windows-1251", QStringConverter::Flag::Stateless) {}

QString TWin1251Decoder::Decode(const QByteArray& bytes) {
    return decoder_.isValid() ? QString(decoder_.decode(bytes)) : QString::fromLatin1(bytes);
}

bool HoldsWin1251(const QString& text) {
    // A character the code page lacks comes back as a substitute, so the round trip no longer
    // equals the input.
    return FromWin1251(ToWin1251(text)) == text;
}

}  // namespace CodePage
